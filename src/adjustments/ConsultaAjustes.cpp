/*
 * Turns a FiltroAjustes and its ApoioAjustes into the adjustments query text. sqlAjustes collects
 * the conditions in a ClausulasSQL, in a fixed order: the ones shared by both views first, then
 * the synthetic or the analytic ones. It then writes the head, the optional join with the user's
 * administrators, the conditions and the order. Every helper only returns text, and the dialect
 * follows from the connection string through fnTipoBanco and the FuncSQL helpers.
 */
#include "adjustments/ConsultaAjustes.h"

#include "concil/ConsultaConcil.h"
#include "shell/data/ConfigConexao.h"
#include "shell/regional/Regional.h"
#include "shell/sql/ClausulasSQL.h"
#include "shell/sql/FuncSQL.h"

#include <QDateTime>

namespace {

// This is the one escape character in LIKE patterns; it is itself escaped when the typed text
// holds it.
const QString kEscape = QStringLiteral("\\");

// Both ends are passed at midnight, and comHora goes straight to fnSQLEntreDatas. The callers pass
// true for Aj_Data_Ajuste and Conc_Data_Transacao, and false for DATA_PAGAMENTO.
QString periodoDatas(const QString& cs, const QString& coluna, const PeriodoAjustes& periodo, bool comHora)
{
    return QLatin1Char(' ')
        + fnSQLEntreDatas(cs, coluna, QDateTime(periodo.inicio, QTime(0, 0)), QDateTime(periodo.fim, QTime(0, 0)),
                          comHora);
}

// Month columns are compared as "yyyy/MM" text, so the days of the period are dropped. For
// example, a period from the 5th of March to the 20th of May becomes the texts YYYY/03 to YYYY/05
// of that year.
QString periodoMeses(const QString& cs, const QString& coluna, const PeriodoAjustes& periodo)
{
    const QString formato = QStringLiteral("yyyy/MM");
    return QLatin1Char(' ') + fnSQLEntre(cs, coluna, periodo.inicio.toString(formato), periodo.fim.toString(formato));
}

// The open status is a code of blanks, stored as such or left Null. The column compared
// with the code matches stored blanks on both servers (SQL Server ignores trailing blanks,
// Oracle pads a CHAR column), where RTRIM would give Null on Oracle and miss them; RTRIM's
// Null test catches Null and whatever other run of blanks a row holds.
QString termoAberto(const QString& coluna, const QString& codigo)
{
    return QStringLiteral(" (") + coluna + QStringLiteral(" = ") + fnAspas(codigo) + QStringLiteral(" OR RTRIM(") + coluna
        + QStringLiteral(") IS NULL) ");
}

// A blank or empty code is handled by termoAberto, and "CO" is taken as both codes CM and 00. Any
// other code is compared with the column's trailing blanks removed.
QString termoStatus(const QString& coluna, const QString& codigo)
{
    const QString aparada = QStringLiteral("RTRIM(") + coluna + QLatin1Char(')');
    if (regional::apara(codigo).isEmpty())
        return termoAberto(coluna, codigo);
    if (codigo == QLatin1String("CO"))
        return QLatin1Char(' ') + aparada + QStringLiteral(" IN ('CM', '00')");
    return QLatin1Char(' ') + aparada + QStringLiteral(" = ") + fnAspas(codigo) + QLatin1Char(' ');
}

void termosComuns(ClausulasSQL& t, const FiltroAjustes& f, const ApoioAjustes& a)
{
    // A chosen administrator takes the place of the user's restriction. Without one, the superuser
    // gets no condition here, and neither does a same-base user, who is restricted by the join in
    // sqlAjustes instead.
    if (!f.adm.isEmpty())
        t.adiciona(QStringLiteral(" aj.Adm_Codigo_Admin = ") + fnAspas(f.adm) + QLatin1Char(' '));
    else if (!a.superUsuario && !a.mesmaBase)
        // A user linked to no administrator sees nothing: IN (NULL) matches no row where an
        // empty IN () would be refused by the database.
        t.adiciona(QStringLiteral(" aj.Adm_Codigo_Admin IN (") + (a.listaAdm.isEmpty() ? QStringLiteral("NULL") : a.listaAdm)
                   + QStringLiteral(") "));
    if (!f.loja.isEmpty())
        t.adiciona(QStringLiteral(" Loj_Numero_Loja IN (") + a.hierarquiaLoja + QLatin1Char(')'));
    if (!f.tipoAjuste.isEmpty())
        t.adiciona(QStringLiteral(" TA_Codigo = ") + fnAspas(f.tipoAjuste) + QLatin1Char(' '));
}

void termosAnaliticos(ClausulasSQL& t, const FiltroAjustes& f, const ApoioAjustes& a, const QString& cs)
{
    if (!f.produto.isEmpty())
        t.adiciona(QStringLiteral(" Prod_Codigo = ") + fnAspas(f.produto) + QLatin1Char(' '));
    // With an exporter, the flag (Null read as 0) is bit-tested against the exporter's mask, and
    // f.exportados gives the sense of the test. Without an exporter, any non-Null flag counts as
    // exported.
    if (f.filtroExportacao) {
        if (!f.exportador.isEmpty())
            t.adiciona(QLatin1Char(' ')
                       + fnSQLBitTeste(cs, fnSQLNulo(cs, QStringLiteral("Aj_Flag_Exportado"), QStringLiteral("0")),
                                       fnMascaraExportador(f.exportador), f.exportados));
        else
            t.adiciona(f.exportados ? QStringLiteral(" Not Aj_Flag_Exportado IS Null ")
                                    : QStringLiteral(" Aj_Flag_Exportado IS Null "));
    }
    if (f.pagamento.ativo)
        t.adiciona(periodoDatas(cs, QStringLiteral("DATA_PAGAMENTO"), f.pagamento, false));
    if (f.ajuste.ativo)
        t.adiciona(periodoDatas(cs, QStringLiteral("Aj_Data_Ajuste"), f.ajuste, true));
    if (f.transacao.ativo)
        t.adiciona(periodoDatas(cs, QStringLiteral("Conc_Data_Transacao"), f.transacao, true));
    if (!f.rvOriginal.isEmpty())
        t.adiciona(fnSQLComecaCom(cs, QStringLiteral("Aj_RV_Original"), f.rvOriginal));
    if (!f.lojaOriginal.isEmpty())
        t.adiciona(QStringLiteral(" Aj_Loja_Original IN (") + a.hierarquiaLojaOriginal + QLatin1Char(')'));
    if (!f.numCartao.isEmpty())
        t.adiciona(fnSQLComecaCom(cs, QStringLiteral("Aj_Num_Cartao"), f.numCartao));
    if (!f.nsuAdmin.isEmpty())
        t.adiciona(fnSQLComecaCom(cs, QStringLiteral("Conc_NSU_Admin"), f.nsuAdmin));
    if (!f.status.isEmpty())
        t.adiciona(termoStatus(QStringLiteral("Aj_Conc_Admin_Mov_Financ"), f.status));
}

// The synthetic view is filtered only by months and by the revision status. Product, export,
// transaction period, original store and the typed beginnings do not apply to it.
void termosSinteticos(ClausulasSQL& t, const FiltroAjustes& f, const QString& cs)
{
    if (f.pagamento.ativo)
        t.adiciona(periodoMeses(cs, QStringLiteral("MES_PAG"), f.pagamento));
    if (f.ajuste.ativo)
        t.adiciona(periodoMeses(cs, QStringLiteral("MES_MOV"), f.ajuste));
    if (f.status.isEmpty())
        return;
    // The pending status is one blank: found on both dialects as the open MF status is.
    if (regional::apara(f.status).isEmpty())
        t.adiciona(termoAberto(QStringLiteral("STATUS_REVISAO"), f.status));
    else
        t.adiciona(QStringLiteral(" RTRIM(STATUS_REVISAO) = ") + fnAspas(f.status) + QLatin1Char(' '));
}

} // namespace

// A backslash goes before each special character and before the backslash itself. For example, on
// SQL Server "10_[a" becomes 10\_\[a% followed by ESCAPE '\'. Text with no special character keeps
// a plain LIKE.
QString fnSQLComecaCom(const QString& cs, const QString& coluna, const QString& texto)
{
    // Oracle refuses an escape character before anything but "%", "_" and itself.
    QString especiais = QStringLiteral("%_");
    // Type 0 is taken as SQL Server here, where "[" opens a character class inside LIKE.
    if (fnTipoBanco(cs) == 0)
        especiais += u'[';
    QString padrao;
    bool escapou = false;
    for (const QChar c : texto) {
        if (especiais.contains(c) || c == kEscape.at(0)) {
            padrao += kEscape;
            escapou = true;
        }
        padrao += c;
    }
    QString termo = QLatin1Char(' ') + coluna + QStringLiteral(" LIKE ") + fnAspas(padrao + u'%') + QLatin1Char(' ');
    if (escapou)
        termo += QStringLiteral("ESCAPE ") + fnAspas(kEscape) + QLatin1Char(' ');
    return termo;
}

QString sqlAjustes(const FiltroAjustes& f, const ApoioAjustes& a, const QString& cs)
{
    const bool sintetica = f.visao == VisaoAjustes::Sintetica;
    ClausulasSQL t;
    termosComuns(t, f, a);
    if (sintetica)
        termosSinteticos(t, f, cs);
    else
        termosAnaliticos(t, f, a, cs);

    // REVISAO is 'ANALISADO' for 'A' and 'PENDENTE' for one blank; any other STATUS_REVISAO gives
    // Null.
    QString sql = sintetica ? QStringLiteral("          SELECT aj.*, CASE STATUS_REVISAO WHEN 'A' THEN 'ANALISADO' WHEN ' ' "
                                             "THEN 'PENDENTE' END AS REVISAO")
                                  + QStringLiteral("  FROM VW_AJUSTES_GRID2 aj")
                            : QStringLiteral("          SELECT aj.*") + QStringLiteral("  FROM VW_AJUSTES_GRID aj");
    sql += QStringLiteral("  ");
    // The join applies when no administrator is chosen, the user is not the superuser and the
    // links lie in the business base. That is the complement of the IN list in termosComuns, so a
    // non-superuser without a chosen administrator is restricted by exactly one of the two.
    const bool juncao = f.adm.isEmpty() && !a.superUsuario && a.mesmaBase;
    if (juncao)
        sql += fnSQLNoLock(cs) + QStringLiteral(", CNC_Usuario_Admin usu ")
            + QStringLiteral(" WHERE UPPER(usu.usu_nome_usuario) = UPPER(") + fnAspas(a.usuario) + QLatin1Char(')')
            + QStringLiteral(" AND aj.Adm_Codigo_Admin = usu.Adm_Codigo_Admin ");
    // The join already opens the WHERE, so the conditions follow it with AND; without the join
    // they open it. When there are no conditions, nothing is added.
    if (!t.texto().isEmpty())
        sql += (juncao ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + t.texto();
    return sql + (sintetica ? QStringLiteral(" ORDER BY MES_MOV ") : QStringLiteral(" ORDER BY Aj_Data_Ajuste "));
}
