/*
 * Builds, from plain filter values, the SQL texts and report formulas of the processed-files
 * inquiry, the missing-files report and the discard-log filter. The functions return text only;
 * the connection text is read only by helpers such as fnSQLEntreDatas, fnSQLDono and fnSQLNoLock.
 * The log search takes its view, store column and date columns from fonteSQL and gathers its terms
 * in a TermosLog. It then picks one of three WHERE shapes depending on who searches. Both report
 * formula sets share periodo, which keeps a period only when both texts read as dates.
 */
#include "files/ConsultaArqProc.h"

#include "shell/data/ConfigConexao.h"
#include "shell/regional/Regional.h"
#include "shell/sql/FuncSQL.h"

#include <QStringList>
#include <optional>

namespace {

// Already quoted, so it drops into a formula as a value.
const QString kSemFiltro = QStringLiteral("'(SEM FILTRO)'");

QString aparado(const QString& texto)
{
    return regional::apara(texto);
}

// Day, month and year of a date text as the report's DateTime writes them, or nothing
// when the text is no date.
std::optional<QDate> dataTexto(const QString& texto)
{
    // The time of the text is dropped: only the day reaches the formulas.
    const auto data = regional::paraData(texto);
    if (!data)
        return std::nullopt;
    return data->date();
}

// Both ends must read as dates; one blank or unreadable end turns the whole period into (SEM
// FILTRO).
QString periodo(const FiltroRelArqProc& f)
{
    const auto inicio = dataTexto(f.inicio);
    const auto fim = dataTexto(f.fim);
    if (!inicio || !fim)
        return QStringLiteral("periodo = ") + kSemFiltro;
    return QStringLiteral("periodo = 'de ") + regional::formatDate(*inicio, QStringLiteral("dd/mm/yyyy"))
        + QStringLiteral(" ate ") + regional::formatDate(*fim, QStringLiteral("dd/mm/yyyy")) + QLatin1Char('\'');
}

// With hora "0,0,0" a day gives "   DateTime (Y, M, D,0,0,0)". QString::arg writes the month and
// day without leading zeros.
QString dateTime(const QDate& d, const char* hora)
{
    return QStringLiteral("   DateTime (%1, %2, %3,%4)").arg(d.year()).arg(d.month()).arg(d.day()).arg(QLatin1String(hora));
}

// The terms of a log search, joined as the filter joins them: " " while the list is
// still blank, " AND " after.
class TermosLog {
public:
    void adiciona(const QString& termo)
    {
        // Adding "a" and then "b" gives " a AND b": the test trims, so the first term never gets
        // AND.
        m_texto += (aparado(m_texto).isEmpty() ? QStringLiteral(" ") : QStringLiteral(" AND ")) + termo;
    }
    const QString& texto() const { return m_texto; }
    bool vazio() const { return aparado(m_texto).isEmpty(); }

private:
    QString m_texto;
};

// Holds what one discard source differs in. cabeca is its SELECT through FROM. colunaLoja is an
// open "… IN (" that the hierarchy and a closing parenthesis complete. comHora is passed to
// fnSQLEntreDatas and is true only for transactions.
struct FonteSQL {
    QString cabeca;
    QString colunaLoja;
    QString colunaMovimento; // "" when the source has none
    QString colunaPagamento; // "" when the source has none
    bool comHora;
};

FonteSQL fonteSQL(FonteLog fonte, const QString& cs)
{
    const QString inicio = QStringLiteral("            SELECT GRID.*, ADM_NOME_ADMINISTRADORA AS NOME_ADMINISTRADORA");
    switch (fonte) {
    case FonteLog::Transacoes:
        return {inicio + QStringLiteral(", ") + fnSQLDono(cs, QStringLiteral("FN_VALORVALIDO"))
                    + QStringLiteral("(CSINT_VALOR_TEF, CSINT_VALOR_ADMIN, CSINT_VALOR_LOJA) AS VALOR_VALIDO")
                    + QStringLiteral("  FROM VW_APROC_DESC_CONCIL GRID"),
                QStringLiteral("LOJ_NUMERO_LOJA_CONCIL IN ("), QStringLiteral("CONC_DATA_TRANSACAO"), {}, true};
    case FonteLog::Previsoes:
        return {inicio
                    + QStringLiteral(", CASE WHEN PRec_Valor_Previsto = 0 THEN PRec_Valor_Credito ELSE PRec_Valor_Previsto "
                                     "END AS VALOR")
                    + QStringLiteral("  FROM VW_APROC_DESC_PREC GRID"),
                QStringLiteral("LOJ_NUMERO_LOJA_PREC IN ("), QStringLiteral("PRec_Data_RO"), QStringLiteral("PRec_Data_Pag"),
                false};
    case FonteLog::Ajustes:
        return {inicio + QStringLiteral("  FROM VW_APROC_DESC_AJUSTES GRID"), QStringLiteral("LOJ_NUMERO_LOJA_AJ IN ("),
                QStringLiteral("AJ_DATA_AJUSTE"), QStringLiteral("PREC_DATA_PAG"), false};
    // Errors share the receipts view: both leave the switch and reach the last return.
    case FonteLog::Erros:
    case FonteLog::Recebimentos: break;
    }
    return {inicio + QStringLiteral("  FROM VW_APROC_DESC_REC GRID"), QStringLiteral("LOJ_NUMERO_LOJA_REC IN ("), {},
            QStringLiteral("REC_DATA_PAG"), false};
}

} // namespace

QString sqlArquivosProcessados(const FiltroArqProc& f, const QString& cs)
{
    QString s;
    QString c = QStringLiteral("SELECT * FROM VW_Arquivos_Proc_GRID WHERE ");
    // The first term follows the "SELECT … WHERE " head and each later one follows "AND". Every
    // term brings its own spaces, giving " Or_Codigo = … AND Loj_Numero_Loja in (…) ".
    const auto peca = [&](const QString& texto) {
        s += c + texto;
        c = QStringLiteral("AND");
    };
    if (!f.origem.isEmpty())
        peca(QStringLiteral(" Or_Codigo = ") + fnAspas(f.origem) + QLatin1Char(' '));
    if (!f.hierarquia.isEmpty())
        peca(QStringLiteral(" Loj_Numero_Loja in (") + f.hierarquia + QStringLiteral(") "));
    // Any situacao from 0 up other than 1, not only 0, filters inactive stores ('N').
    if (f.situacao >= 0)
        peca(QStringLiteral(" Loj_Ind_Ativa = ") + (f.situacao == 1 ? QStringLiteral("'S'") : QStringLiteral("'N'"))
             + QLatin1Char(' '));
    if (f.intervalo)
        peca(fnSQLEntreDatas(cs, QStringLiteral(" AProc_Data_Movimento "), f.inicio, f.fim, true));
    // With no term at all, the view is returned without WHERE.
    return s.isEmpty() ? QStringLiteral("SELECT * FROM VW_Arquivos_Proc_GRID ") : s;
}

std::vector<std::pair<int, QString>> formulasArqProc(const FiltroRelArqProc& f, const QString& sistema)
{
    // The administrator is tested by its code but printed by its name. The store is printed as a
    // number through fnNumeroSQL.
    return {
        {0, QStringLiteral("sistema = ") + fnAspas(sistema.toUpper())},
        {1, QStringLiteral("administradora = ") + (aparado(f.origemCodigo).isEmpty() ? kSemFiltro : fnAspas(f.origemNome))},
        {2, QStringLiteral("loja = ") + (aparado(f.lojaNumero).isEmpty() ? kSemFiltro : fnNumeroSQL(f.lojaNumero))},
        {3, periodo(f)},
    };
}

QString selecaoArqProc(const FiltroRelArqProc& f)
{
    QStringList termos;
    if (!aparado(f.origemCodigo).isEmpty())
        termos << QStringLiteral("{VW_Arquivos_Proc_GRID.Or_Codigo} = ") + fnAspas(f.origemCodigo);
    if (!aparado(f.lojaNumero).isEmpty())
        termos << QStringLiteral("{VW_Arquivos_Proc_GRID.Loj_Numero_Loja} = ") + fnNumeroSQL(f.lojaNumero);
    const auto inicio = dataTexto(f.inicio);
    const auto fim = dataTexto(f.fim);
    // The period runs from 0,0,0 of the first day to 23,59,59 of the last. With no term at all the
    // result is "", which selects every file.
    if (inicio && fim)
        termos << QStringLiteral("{VW_Arquivos_Proc_GRID.AProc_Data_Movimento} in") + dateTime(*inicio, "0,0,0")
                + QStringLiteral(" to") + dateTime(*fim, "23,59,59");
    return termos.join(QStringLiteral(" and "));
}

std::vector<std::pair<int, QString>> formulasNaoProc(const FiltroRelArqProc& f, const QString& sistema)
{
    // Unlike formulasArqProc, both filters here are tested and printed by name, and the store is
    // quoted as text.
    return {
        {0, QStringLiteral("sistema = ") + fnAspas(sistema.toUpper())},
        {1, QStringLiteral("administradora = ") + (aparado(f.origemNome).isEmpty() ? kSemFiltro : fnAspas(f.origemNome))},
        {2, QStringLiteral("loja = ") + (aparado(f.lojaNome).isEmpty() ? kSemFiltro : fnAspas(f.lojaNome))},
        {3, periodo(f)},
    };
}

QString sqlLogDescartes(FonteLog fonte, const FiltroLog& f, const ApoioLog& a, const QString& cs)
{
    const FonteSQL fs = fonteSQL(fonte, cs);
    TermosLog termos;
    // A chosen administrator always wins. Otherwise only a non-superuser whose links are outside
    // this base is bound to listaAdm.
    if (!f.adm.isEmpty()) {
        termos.adiciona(QStringLiteral("grid.Adm_Codigo_Admin = ") + fnAspas(f.adm));
    } else if (!a.superUsuario && !a.mesmaBase) {
        // A user linked to no administrator sees nothing, rather than an empty IN () that
        // the database refuses.
        termos.adiciona(QStringLiteral("grid.Adm_Codigo_Admin IN (") + (a.listaAdm.isEmpty() ? QStringLiteral("NULL") : a.listaAdm)
                        + QLatin1Char(')'));
    }
    if (!f.hierarquia.isEmpty())
        termos.adiciona(fs.colunaLoja + f.hierarquia + QLatin1Char(')'));
    // Both days are taken at midnight, and fs.comHora goes to fnSQLEntreDatas unchanged.
    const auto entre = [&](const QString& coluna, const PeriodoLog& p) {
        termos.adiciona(fnSQLEntreDatas(cs, coluna, QDateTime(p.inicio, QTime(0, 0)), QDateTime(p.fim, QTime(0, 0)), fs.comHora));
    };
    switch (fonte) {
    case FonteLog::Transacoes: entre(fs.colunaMovimento, f.movimento); break;
    case FonteLog::Previsoes:
    case FonteLog::Ajustes:
        if (f.movimento.ativo)
            entre(fs.colunaMovimento, f.movimento);
        if (f.pagamento.ativo)
            entre(fs.colunaPagamento, f.pagamento);
        break;
    case FonteLog::Erros:
    case FonteLog::Recebimentos: entre(fs.colunaPagamento, f.pagamento); break;
    }
    // A non-superuser whose links live in this base is joined to CNC_Usuario_Admin by the
    // upper-cased login, which limits the rows to that user's administrators. Any terms follow
    // that WHERE after " AND ".
    if (!a.superUsuario && a.mesmaBase)
        return fs.cabeca + QStringLiteral("        , CNC_Usuario_Admin usu") + fnSQLNoLock(cs)
            + QStringLiteral("    WHERE UPPER(usu.usu_nome_usuario) = UPPER(") + fnAspas(a.usuario) + QLatin1Char(')')
            + QStringLiteral("      and grid.Adm_Codigo_Admin = usu.Adm_Codigo_Admin ")
            + (termos.vazio() ? QString() : QStringLiteral(" AND ")) + termos.texto();
    // With no term the head is returned as is, without WHERE.
    if (termos.vazio())
        return fs.cabeca;
    return fs.cabeca + QStringLiteral("    WHERE ") + termos.texto();
}
