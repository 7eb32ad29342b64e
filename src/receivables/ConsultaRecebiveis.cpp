/*
 * Builds the SELECT texts of the receivables searches (receipts, forecasts, the store view) and
 * the query and formulas of the forecast report, from filter structs and the user's access data in
 * ApoioRecebiveis. Each search gathers its conditions in a Filtro. A non-super user on the
 * business base then gets a join with CNC_Usuario_Admin on their name, with the conditions after
 * it; anyone else gets the conditions after WHERE. Without a chosen administrator, only a
 * non-super user off that base is limited by the IN list from listaAdm. Date ranges, Null
 * replacement and locking hints come from dialect helpers keyed by the connection text cs.
 */
#include "receivables/ConsultaRecebiveis.h"

#include "shell/data/ConfigConexao.h"
#include "shell/regional/Regional.h"
#include "shell/sql/FuncSQL.h"
#include "shell/sql/ValorSQL.h"

#include <QDateTime>

namespace recebiveis {

namespace {

// Forty-four blanks between the conditions of the adjustments join in sqlPrevisao; they only space
// the text.
const QString kEspera44 = QString(44, u' ');

// The conditions of a search, each after its joiner: " " while the text is still blank,
// " AND " afterwards.
class Filtro {
public:
    void adiciona(const QString& termo)
    {
        // The test trims the text, so a term that is only blanks leaves the next one after " ".
        // Adding "a = 1" and then "b = 2" gives " a = 1 AND b = 2".
        m_texto += (regional::apara(m_texto).isEmpty() ? QStringLiteral(" ") : QStringLiteral(" AND ")) + termo;
    }
    const QString& texto() const { return m_texto; }
    // True while only blank terms were added; comJuncao and onde use it to choose between a joiner
    // and nothing.
    bool vazio() const { return regional::apara(m_texto).isEmpty(); }

private:
    QString m_texto;
};

// Both ends of the period are taken at midnight; how the last day and the times are treated is
// left to fnSQLEntreDatas and comHora.
QString entreDatas(const QString& cs, const QString& coluna, const Periodo& periodo, bool comHora)
{
    return fnSQLEntreDatas(cs, coluna, QDateTime(periodo.inicio, QTime(0, 0)), QDateTime(periodo.fim, QTime(0, 0)),
                           comHora);
}

// The user's administrators when they must be listed: a user linked to none sees nothing
// (IN (NULL) matches no row where an empty IN () would be refused by the database).
QString listaAdm(const ApoioRecebiveis& apoio)
{
    return apoio.listaAdm.isEmpty() ? QStringLiteral("NULL") : apoio.listaAdm;
}

// Only a non-super user on the business base is limited by the join; a super user is never limited
// by administrator unless the filter names one.
bool juncaoUsuario(const ApoioRecebiveis& a)
{
    return !a.superUsuario && a.mesmaBase;
}

// The join with the user's administrators of the business base, then the filter after
// " AND " (after juntorVazio when there is no filter).
QString comJuncao(const ApoioRecebiveis& a, const QString& noLock, const QString& colunaUsuario, const Filtro& filtro,
                  const QString& juntorVazio = {})
{
    // The user's name is compared in upper case on both sides. When the filter is blank,
    // juntorVazio (empty by default) ends the text, and texto() adds only its blanks.
    return QStringLiteral("        , CNC_Usuario_Admin usu") + noLock + QStringLiteral("    WHERE UPPER(") + colunaUsuario
        + QStringLiteral(") = UPPER(") + fnAspas(a.usuario) + QStringLiteral(")")
        + QStringLiteral("      and grid.Adm_Codigo_Admin = usu.Adm_Codigo_Admin ")
        + (filtro.vazio() ? juntorVazio : QStringLiteral(" AND ")) + filtro.texto();
}

QString onde(const Filtro& filtro)
{
    // A blank filter gives no WHERE at all, so the view is read whole.
    return filtro.vazio() ? QString() : QStringLiteral("    WHERE ") + filtro.texto();
}

QString numeroSQL(double valor)
{
    // Up to 15 significant digits in 'g' form: 5 gives "5", 0.25 gives "0.25", and very large or
    // small values take exponent notation.
    return QString::number(valor, 'g', 15);
}

// "Resumos Ajustados": the adjusted value differs from the forecast value by a cent at
// least, either way.
QString resumoAjustado()
{
    // The trailing blank keeps the next joiner apart from the number.
    return fnSQLDiferencaCentavos(QStringLiteral("PRec_Valor_Ajustado"), QStringLiteral("PRec_Valor_Previsto"))
        + QStringLiteral(" >= 0.01 ");
}

QString formulaPeriodo(const QString& nome, const Periodo& periodo)
{
    // An inactive period prints '(SEM FILTRO)'; an active one prints both days in the short
    // regional form, as dataRO = 'de <start> ate <end>'.
    if (!periodo.ativo)
        return nome + QStringLiteral(" = '(SEM FILTRO)'");
    return nome + QStringLiteral(" = 'de ") + regional::dataCurta(periodo.inicio) + QStringLiteral(" ate ")
        + regional::dataCurta(periodo.fim) + QStringLiteral("'");
}

QString formulaTexto(const QString& nome, const QString& valor)
{
    // An empty value prints '(SEM FILTRO)', and any other value is quoted with fnAspas.
    return nome + QStringLiteral(" = ") + (valor.isEmpty() ? QStringLiteral("'(SEM FILTRO)'") : fnAspas(valor));
}

// The joins of the store view with its open sales: counted per administrator, store and
// movement day, and per summary of that day, over the sales the search can reach (the
// administrator, stores and movement period it filters on: the status of a day depends on
// all its sales, so no other filter narrows them).
QString vendasPendentes(const FiltroPrevisaoLoja& f, const ApoioRecebiveis& a, const QString& cs)
{
    // The administrator and store conditions repeat the outer filter's, so the counts cover the
    // same administrators and stores. A user on the business base is limited only by the outer
    // join.
    QString restricao;
    if (!f.adm.isEmpty())
        restricao += QStringLiteral(" AND t.Adm_Codigo_Admin = ") + fnAspas(f.adm);
    else if (!a.superUsuario && !a.mesmaBase)
        restricao += QStringLiteral(" AND t.Adm_Codigo_Admin IN (") + listaAdm(a) + QStringLiteral(")");
    if (!f.loja.isEmpty())
        restricao += QStringLiteral(" AND t.Loj_Numero_Loja IN (") + a.hierarquiaLoja + QStringLiteral(")");
    // comHora is true here, as in the outer filter on grid.data_transacao, so the counted days
    // match the rows they join to.
    if (f.movimento.ativo)
        restricao += QStringLiteral(" AND ") + entreDatas(cs, QStringLiteral("t.CSint_Data_Contabil"), f.movimento, true);
    // A sale is open when its status is neither '00' nor 'CM'; a Null status reads as two blanks,
    // so it is open too.
    const QString aberta =
        QStringLiteral(" WHERE COALESCE(t.CSint_Conc_Admin_Mov_Vendas, '  ') NOT IN ('00', 'CM')") + restricao;
    const QString dia = QStringLiteral("t.Adm_Codigo_Admin, t.Loj_Numero_Loja, t.CSint_Data_Contabil");
    // %1 takes each subquery's alias: both join on administrator, store and movement day, and pvr
    // also on the summary number.
    const QString junta = QStringLiteral(".Adm_Codigo_Admin = grid.Adm_Codigo_Admin AND %1.Loj_Numero_Loja = "
                                         "grid.Loj_Numero_Loja AND %1.CSint_Data_Contabil = grid.data_transacao");
    // LEFT JOINs keep grid rows that have no open sale; their Pendentes is Null, Null > 0 is not
    // true, and the status CASE then gives 'C'.
    return QStringLiteral("     LEFT JOIN (SELECT ") + dia + QStringLiteral(", COUNT(*) AS Pendentes FROM CNC_CONCIL_TRANSACAO t")
        + aberta + QStringLiteral(" GROUP BY ") + dia + QStringLiteral(") pvd ON pvd") + junta.arg(QStringLiteral("pvd"))
        + QStringLiteral("     LEFT JOIN (SELECT ") + dia
        + QStringLiteral(", d.CDet_Numero_RV, COUNT(*) AS Pendentes FROM CNC_CONCIL_TRANSACAO t JOIN CNC_CONCIL_DETALHE d ON "
                         "d.Conc_Id = t.Conc_Id")
        + aberta + QStringLiteral(" GROUP BY ") + dia + QStringLiteral(", d.CDet_Numero_RV) pvr ON pvr")
        + junta.arg(QStringLiteral("pvr")) + QStringLiteral(" AND pvr.CDet_Numero_RV = grid.PRec_Numero_RO");
}

} // namespace

QString sqlRecebimentos(const FiltroRecebimentos& f, const ApoioRecebiveis& a, const QString& cs)
{
    Filtro filtro;
    // A chosen administrator narrows on its own. Without one, a non-super user off the business
    // base is limited to listaAdm, and one on the base by the join below.
    if (!f.adm.isEmpty())
        filtro.adiciona(QStringLiteral("grid.Adm_Codigo_Admin = ") + fnAspas(f.adm));
    else if (!a.superUsuario && !a.mesmaBase)
        filtro.adiciona(QStringLiteral("grid.Adm_Codigo_Admin IN (") + listaAdm(a) + QStringLiteral(")"));
    // The store box only switches this condition on: the stores listed are a.hierarquiaLoja, not
    // the text in f.loja.
    if (!f.loja.isEmpty())
        filtro.adiciona(QStringLiteral("Loj_Numero_Loja IN (") + a.hierarquiaLoja + QStringLiteral(")"));
    // A Null bank reconciliation status compares as '', so choosing '' also finds rows never
    // reconciled.
    if (!f.concMB.isEmpty())
        filtro.adiciona(fnSQLNulo(cs, QStringLiteral("Rec_Concil_Bancaria"), QStringLiteral("''")) + QStringLiteral(" = ")
                        + fnAspas(f.concMB));
    if (f.pagamento.ativo)
        filtro.adiciona(entreDatas(cs, QStringLiteral("Rec_Data_Pag"), f.pagamento, false));

    const QString cabecalho = QStringLiteral("               SELECT *") + QStringLiteral("     FROM VW_Recebimento_GRID grid");
    // The receipts view is read with fnSQLNoLock on the user table; the forecast search below
    // passes no hint.
    if (juncaoUsuario(a))
        return cabecalho + comJuncao(a, fnSQLNoLock(cs), QStringLiteral("usu.usu_nome_usuario"), filtro);
    return cabecalho + onde(filtro);
}

QString sqlPrevisao(const FiltroPrevisao& f, const ApoioRecebiveis& a, const QString& cs)
{
    // Only Analisados and Pendentes read CNC_AJUSTES; Ajustados compares two of the view's own
    // columns and needs no join.
    const bool ajustes = f.ajustes == FiltroAjustes::Analisados || f.ajustes == FiltroAjustes::Pendentes;
    // With the adjustment table joined, the payment date names a column both tables carry:
    // the periods name the view's.
    const QString periodoDe = ajustes ? QStringLiteral(" grid.") : QStringLiteral(" ");

    Filtro filtro;
    if (!f.adm.isEmpty())
        filtro.adiciona(QStringLiteral("grid.Adm_Codigo_Admin = ") + fnAspas(f.adm));
    else if (!a.superUsuario && !a.mesmaBase)
        filtro.adiciona(QStringLiteral("grid.Adm_Codigo_Admin IN (") + listaAdm(a) + QStringLiteral(")"));
    if (!f.loja.isEmpty())
        filtro.adiciona(QStringLiteral("grid.Loj_Numero_Loja IN (") + a.hierarquiaLoja + QStringLiteral(")"));
    // The RO box matches as a prefix: "123" finds "123", "1234" and so on.
    if (!f.ro.isEmpty())
        filtro.adiciona(QStringLiteral("grid.PRec_Numero_RO LIKE ") + fnAspas(f.ro + u'%'));
    if (!f.concMB.isEmpty())
        filtro.adiciona(fnSQLNulo(cs, QStringLiteral("PRec_Concil_Bancaria"), QStringLiteral("''")) + QStringLiteral(" = ")
                        + fnAspas(f.concMB));
    // A Null movement status compares as two blanks, the open status, so choosing two blanks finds
    // open and never-set rows alike.
    if (!f.concMF.isEmpty())
        filtro.adiciona(fnSQLNulo(cs, QStringLiteral("PRec_Conc_Admin_Mov_Financ"), QStringLiteral("'  '"))
                        + QStringLiteral(" = ") + fnAspas(f.concMF));
    if (f.movimento.ativo)
        filtro.adiciona(entreDatas(cs, periodoDe + QStringLiteral("PRec_Data_RO"), f.movimento, false));
    if (f.pagamento.ativo)
        filtro.adiciona(entreDatas(cs,
                                   periodoDe
                                       + (f.tipoData == TipoDataPagamento::Prevista ? QStringLiteral("PRec_Data_Pag")
                                                                                    : QStringLiteral("PRec_Data_Pag_Real")),
                                   f.pagamento, false));
    // Nenhum adds nothing, and the two adjustment states test the joined table's status, with Null
    // read as two blanks.
    switch (f.ajustes) {
    case FiltroAjustes::Ajustados:
        filtro.adiciona(resumoAjustado());
        break;
    case FiltroAjustes::Analisados:
        filtro.adiciona(fnSQLNulo(cs, QStringLiteral("Aj_Conc_Admin_Mov_Financ"), QStringLiteral("'  '"))
                        + QStringLiteral(" <> '  ' "));
        break;
    case FiltroAjustes::Pendentes:
        filtro.adiciona(fnSQLNulo(cs, QStringLiteral("Aj_Conc_Admin_Mov_Financ"), QStringLiteral("'  '"))
                        + QStringLiteral(" = '  ' "));
        break;
    case FiltroAjustes::Nenhum: break;
    }
    // Parcel number 0 marks an à vista summary, and any higher number an instalment.
    if (f.tipoRV == TipoRV::AVista)
        filtro.adiciona(QStringLiteral("(grid.PRec_Numero_Parcela = 0) "));
    else if (f.tipoRV == TipoRV::Parcelado)
        filtro.adiciona(QStringLiteral("(grid.PRec_Numero_Parcela > 0) "));

    // DISTINCT keeps one row per view row when the adjustments join yields several matches;
    // Numero_Parcela turns parcel 0 into Null.
    QString sql = QStringLiteral("               SELECT DISTINCT grid.*, PRec_Conc_Admin_Mov_Financ AS MF, case when "
                                 "PRec_Numero_Parcela = 0 then Null else PRec_Numero_Parcela end as Numero_Parcela")
        + QStringLiteral("     FROM VW_Previsao_Recebimento_GRID grid");
    if (ajustes) {
        sql += QStringLiteral(", CNC_AJUSTES aj") + fnSQLNoLock(cs);
        // The join conditions are added to the filter, so with adjustments the filter is never
        // blank and a WHERE or the user join always follows.
        filtro.adiciona(QStringLiteral("     grid.Adm_Codigo_Admin = aj.Adm_Codigo_Admin") + kEspera44
                        + QStringLiteral("and grid.PRec_Numero_RO = aj.Aj_Numero_RV") + kEspera44
                        + QStringLiteral("and grid.PRec_Data_RO = aj.Aj_Data_Ajuste") + kEspera44
                        + QStringLiteral("and grid.Loj_Numero_Loja = aj.Loj_Numero_Loja") + kEspera44
                        + QStringLiteral("and grid.PRec_Data_Pag = aj.PRec_Data_Pag"));
    }
    if (juncaoUsuario(a))
        return sql + comJuncao(a, QString(), QStringLiteral("usu.usu_nome_usuario"), filtro);
    return sql + onde(filtro);
}

RelatorioPrevisao fnRelatorioPrevisao(const FiltroPrevisao& f, const ApoioRecebiveis& a, int layout,
                                      const QString& tituloAplicacao, const QString& cs)
{
    // Layouts 1 and 2 pick the store report files; any other value picks the first.
    static const QString kArquivos[] = {QStringLiteral("REL_CR_PREVISAO_RECEB"), QStringLiteral("REL_CR_PREVISAO_RECEB_LOJA"),
                                        QStringLiteral("REL_CR_PREVISAO_RECEB_LOJA_SINT")};
    RelatorioPrevisao r;
    r.arquivo = kArquivos[layout == 1 || layout == 2 ? layout : 0];

    // Empty when the payment period is inactive: then no date term is added, and the label falls
    // back to 'DATA PAGTO.:'.
    const QString colunaPagamento = !f.pagamento.ativo                          ? QString()
        : f.tipoData == TipoDataPagamento::Prevista                              ? QStringLiteral("PRec_Data_Pag")
                                                                                 : QStringLiteral("PRec_Data_Pag_Real");
    // Each slot holds one report formula, "name = 'value'"; the report reads them by name.
    r.formulas[0] = QStringLiteral("sistema = ") + fnAspas(tituloAplicacao.toUpper());
    // The administrator's name is printed only when a code was chosen, even if admNome holds text.
    r.formulas[1] = formulaTexto(QStringLiteral("administradora"), f.adm.isEmpty() ? QString() : f.admNome);
    // With a blank RO box, slot 2 keeps whatever RelatorioPrevisao holds by default.
    if (!regional::apara(f.ro).isEmpty())
        r.formulas[2] = QStringLiteral("ro = ") + fnAspas(f.ro);
    r.formulas[3] = formulaPeriodo(QStringLiteral("dataRO"), f.movimento);
    r.formulas[4] = formulaTexto(QStringLiteral("MF"), f.concMF.isEmpty() ? QString() : f.concMFDescricao);
    r.formulas[5] = formulaTexto(QStringLiteral("MB"), f.concMB.isEmpty() ? QString() : f.concMBDescricao);
    r.formulas[6] = f.tipoRV == TipoRV::AVista      ? QStringLiteral("frml_tiporv = 'À VISTA'")
        : f.tipoRV == TipoRV::Parcelado             ? QStringLiteral("frml_tiporv = 'PARCELADO'")
                                                    : QStringLiteral("frml_tiporv = '(SEM FILTRO)'");
    r.formulas[7] = formulaPeriodo(QStringLiteral("dataPag"), f.pagamento);
    r.formulas[8] = colunaPagamento.toUpper() == QLatin1String("PREC_DATA_PAG_REAL")
        ? QStringLiteral("labelDataPag = 'DATA PAG. REAL:'")
        : QStringLiteral("labelDataPag = 'DATA PAGTO.:'");

    // The report is one plain SELECT on the view, so a non-super user on the business base is
    // limited by a subquery on CNC_Usuario_Admin instead of a join. The administrator, RO and
    // store boxes are tested trimmed.
    QStringList termos;
    if (!regional::apara(f.adm).isEmpty())
        termos << QStringLiteral("Adm_Codigo_Admin = ") + fnAspas(f.adm) + QLatin1Char(' ');
    else if (!a.superUsuario && a.mesmaBase)
        termos << QStringLiteral("Adm_Codigo_Admin IN (SELECT usu.Adm_Codigo_Admin FROM CNC_Usuario_Admin usu WHERE "
                                 "UPPER(usu.usu_nome_usuario) = UPPER(")
                + fnAspas(a.usuario) + QStringLiteral(")) ");
    else if (!a.superUsuario)
        termos << QStringLiteral("Adm_Codigo_Admin IN (") + listaAdm(a) + QStringLiteral(") ");
    if (!regional::apara(f.ro).isEmpty())
        termos << QStringLiteral("PRec_Numero_RO LIKE ") + fnAspas(f.ro + u'%') + QLatin1Char(' ');
    if (!regional::apara(f.loja).isEmpty())
        termos << QStringLiteral("Loj_Numero_Loja IN (") + a.hierarquiaLoja + QStringLiteral(") ");
    if (!f.concMB.isEmpty())
        termos << fnSQLNulo(cs, QStringLiteral("PRec_Concil_Bancaria"), QStringLiteral("''")) + QStringLiteral(" = ")
                + fnAspas(f.concMB) + QLatin1Char(' ');
    // A Null MF status reads as the open status, two blanks, as in the search.
    if (!f.concMF.isEmpty())
        termos << fnSQLNulo(cs, QStringLiteral("PRec_Conc_Admin_Mov_Financ"), QStringLiteral("'  '")) + QStringLiteral(" = ")
                + fnAspas(f.concMF) + QLatin1Char(' ');
    if (f.tipoRV == TipoRV::AVista)
        termos << QStringLiteral("PRec_Numero_Parcela = 0");
    else if (f.tipoRV == TipoRV::Parcelado)
        termos << QStringLiteral("PRec_Numero_Parcela > 0");
    // Only Ajustados reaches the report; Analisados and Pendentes test CNC_AJUSTES, which this
    // query never joins.
    if (f.ajustes == FiltroAjustes::Ajustados)
        termos << resumoAjustado();
    if (f.movimento.ativo)
        termos << entreDatas(cs, QStringLiteral("PRec_Data_RO"), f.movimento, false);
    if (f.pagamento.ativo)
        termos << entreDatas(cs, colunaPagamento, f.pagamento, false);

    // With no terms the join is empty and no WHERE is written.
    const QString condicao = termos.join(QStringLiteral(" and "));
    r.sql = QStringLiteral("SELECT * FROM VW_PREVISAO_RECEBIMENTO_GRID");
    if (!regional::apara(condicao).isEmpty())
        r.sql += QStringLiteral(" WHERE ") + condicao;
    // Layout 0 orders by administrator and real payment date, and every other value by store, then
    // administrator.
    r.sql += layout == 0 ? QStringLiteral(" ORDER BY ADM_CODIGO_ADMIN, PREC_DATA_PAG_REAL")
                         : QStringLiteral(" ORDER BY LOJ_NUMERO_LOJA, ADM_CODIGO_ADMIN");
    return r;
}

QString sqlPrevisaoLoja(const FiltroPrevisaoLoja& f, const ApoioRecebiveis& a, const QString& cs)
{
    // The sales status of a row (what fn_StatusConciliacaoVendas gives for it): ' ' while a
    // sale of its administrator, store and movement day (of its summary, when it has one)
    // is still open, 'C' otherwise. It is read from the open sales counted once per day
    // (pvd) and per summary of the day (pvr), joined, instead of a call per row.
    const QString status = QStringLiteral("CASE WHEN (CASE WHEN grid.PRec_Numero_RO IS NULL THEN pvd.Pendentes ELSE "
                                          "pvr.Pendentes END) > 0 THEN ' ' ELSE 'C' END");
    // The store's net against the administrator's, to the cent: a row whose values are equal
    // to the cent has no difference, and one of exactly the bound meets it.
    const QString diferenca = fnSQLDiferencaCentavos(
        QStringLiteral("grid.valor_liquido_loja"),
        QStringLiteral("(CASE WHEN grid.PRec_Numero_RO IS NULL THEN grid.valor_liquido_adm ELSE grid.valor_liquido_rv END)"));
    Filtro filtro;
    if (!f.adm.isEmpty())
        filtro.adiciona(QStringLiteral("grid.Adm_Codigo_Admin = ") + fnAspas(f.adm));
    else if (!a.superUsuario && !a.mesmaBase)
        filtro.adiciona(QStringLiteral("grid.Adm_Codigo_Admin IN (") + listaAdm(a) + QStringLiteral(")"));
    if (!f.loja.isEmpty())
        filtro.adiciona(QStringLiteral("grid.Loj_Numero_Loja IN (") + a.hierarquiaLoja + QStringLiteral(")"));
    if (!f.ro.isEmpty())
        filtro.adiciona(QStringLiteral("PRec_Numero_RO = ") + fnAspas(f.ro));
    // A minimum of 0 becomes 1: NoMinimo with 0 gives ">= 1", and the other choice with 5 gives
    // "<= 5". Both then add "<> 0", so rows with no difference never show.
    if (f.divergencia != Divergencia::Nenhuma) {
        if (f.divergencia == Divergencia::NoMinimo)
            filtro.adiciona(diferenca + QStringLiteral(" >= ") + numeroSQL(f.diferenca == 0 ? 1 : f.diferenca));
        else
            filtro.adiciona(diferenca + QStringLiteral(" <= ") + numeroSQL(f.diferenca));
        filtro.adiciona(QLatin1Char(' ') + diferenca + QStringLiteral(" <> 0"));
    }
    // The status CASE is repeated in the condition because the select's alias MV cannot be used in
    // WHERE.
    if (f.concMV == ConcVendas::Conciliado)
        filtro.adiciona(status + QStringLiteral(" = 'C'"));
    else if (f.concMV == ConcVendas::Pendente)
        filtro.adiciona(status + QStringLiteral(" = ' '"));
    if (!f.concMF.isEmpty())
        filtro.adiciona(fnSQLNulo(cs, QStringLiteral("PRec_Conc_Admin_Mov_Financ"), QStringLiteral("'  '"))
                        + QStringLiteral(" = ") + fnAspas(f.concMF));
    if (!f.concMB.isEmpty())
        filtro.adiciona(fnSQLNulo(cs, QStringLiteral("PRec_Concil_Bancaria"), QStringLiteral("''")) + QStringLiteral(" = ")
                        + fnAspas(f.concMB));
    // The movement period is compared with times (comHora), like the open sales counts in
    // vendasPendentes.
    if (f.movimento.ativo)
        filtro.adiciona(entreDatas(cs, QStringLiteral("grid.data_transacao"), f.movimento, true));
    if (f.pagtoLoja.ativo)
        filtro.adiciona(entreDatas(cs, QStringLiteral("grid.data_pagamento"), f.pagtoLoja, false));
    if (!f.produto.isEmpty())
        filtro.adiciona(QStringLiteral(" grid.Prod_Codigo = ") + fnAspas(f.produto));
    // The administrator's payment period is always taken on the real payment date, unlike
    // sqlPrevisao, where tipoData chooses.
    if (f.pagtoAdm.ativo)
        filtro.adiciona(entreDatas(cs, QStringLiteral("grid.PRec_Data_Pag_Real"), f.pagtoAdm, false));

    // Numero_Parcela joins the parcel and the parcel count with '/' through the dialect's
    // concatenation, and the CASE gives Null for parcel 0. Without a summary date the
    // administrator's values are those of the day; otherwise they are the summary's.
    QString sql = QStringLiteral("               SELECT grid.Adm_Codigo_Admin, grid.Adm_Nome_Administradora, "
                                 "grid.Loj_Numero_Loja, grid.Loj_Nome_Loja")
        + QStringLiteral("        , grid.data_transacao, grid.PRec_Data_Pag, grid.PRec_Data_Pag_Real, grid.Prod_Codigo, "
                         "grid.Prod_Nome_Produto, grid.PRec_Numero_RO")
        + QStringLiteral("        , ") + status + QStringLiteral(" as MV")
        + QStringLiteral("        , grid.PRec_Conc_Admin_Mov_Financ as PRec_Conc_MovFinanc, grid.data_pagamento")
        + QStringLiteral("        , grid.PRec_Concil_Bancaria, grid.PRec_Data_RO, grid.valor_credito")
        + QStringLiteral("        , grid.valor_bruto_loja, grid.valor_liquido_loja")
        + QStringLiteral("        , CASE") + QStringLiteral("          WHEN grid.PRec_Numero_Parcela = 0 THEN NULL")
        + QStringLiteral("          ELSE ") + fnSQLConverteTexto(cs, QStringLiteral("grid.PRec_Numero_Parcela"))
        + QStringLiteral(" END") + QString(10, u' ') + fnSQLConcatena(cs) + QStringLiteral(" '/' ") + fnSQLConcatena(cs)
        + QLatin1Char(' ') + QString(10, u' ') + fnSQLConverteTexto(cs, QStringLiteral("grid.PRec_Numero_Parcelas"))
        + QStringLiteral(" AS Numero_Parcela")
        + QStringLiteral("        , CASE WHEN grid.PRec_Data_RO IS NULL THEN grid.valor_bruto_adm ELSE grid.valor_bruto_rv "
                         "END AS valor_bruto_adm")
        + QStringLiteral("        , CASE WHEN grid.PRec_Data_RO IS NULL THEN grid.valor_liquido_adm ELSE "
                         "grid.valor_liquido_rv END AS valor_liquido_adm")
        + QStringLiteral("        , grid.valor_liquido_loja - CASE WHEN grid.PRec_Data_RO IS NULL THEN grid.valor_liquido_adm "
                         "ELSE grid.valor_liquido_rv END AS difLojaAdm")
        + QStringLiteral("     FROM VW_LJ_PREVISAO_RECEBTO_GRID grid") + vendasPendentes(f, a, cs);
    // Here juntorVazio is " ", so a blank filter still ends the join with a blank before the ORDER
    // BY.
    if (juncaoUsuario(a))
        sql += comJuncao(a, fnSQLNoLock(cs), QStringLiteral("usu.Usu_Nome_Usuario"), filtro, QStringLiteral(" "));
    else
        sql += onde(filtro);
    // The same order follows either branch: by administrator, then by store.
    return sql + QStringLiteral("    ORDER BY grid.adm_codigo_admin, grid.loj_numero_loja");
}

} // namespace recebiveis
