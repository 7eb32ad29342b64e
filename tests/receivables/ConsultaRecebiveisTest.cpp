/*
 * Checks the exact SQL text that the receivables builders produce from a filter, a user support
 * and a connection string, in both the SQL Server and the Oracle dialect. Each case starts from a
 * default filter and a superuser support, lets a lambda change either one, and compares the
 * builder's output for each connection string with the expected text. The store-view test builds
 * its expected text from a shared head, joins of open sales and placeholders that it fills per
 * dialect. Later tests cover the forecast report's file name, SQL and formulas, and the command
 * texts of the details, including the inputs that must raise error 13.
 */
#include "platform/error/RunTimeError.h"
#include "receivables/ComandosRecebiveis.h"
#include "receivables/ConsultaRecebiveis.h"
#include "support/QtPrinters.h"

#include <functional>
#include <gtest/gtest.h>

using namespace recebiveis;

namespace {

// One connection string per dialect. The kOra texts expect NVL, TO_DATE and no lock hints, while
// the kSql texts expect ISNULL, CONVERT with style 103 and WITH (NOLOCK).
const QString kSql = QStringLiteral("Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=conc");
const QString kOra = QStringLiteral("Provider=MSDAORA.1;Data Source=conc;User ID=u");

// The whole of March 2024. In the receipts and forecast texts the SQL Server end becomes
// '31/03/2024 23:59:59.997' so the last day is included, while the Oracle end stays the bare date.
const Periodo kMarco{true, QDate(2024, 3, 1), QDate(2024, 3, 31)};

// The base support of every case. With it no user join and no administrator list appear, so only
// the filter shapes the WHERE clause.
ApoioRecebiveis superUsuario()
{
    return {QStringLiteral("Raizu"), true, true, {}, {}};
}

// An ordinary user; with mesmaBase False his administrators come as a list.
ApoioRecebiveis ana(bool mesmaBase, const QString& lista = {})
{
    // When mesmaBase is false and the list is empty, the expected texts become "Adm_Codigo_Admin
    // IN (NULL)". That text still runs and matches no row.
    return {QStringLiteral("ana"), false, mesmaBase, lista, {}};
}

// One expected text per dialect. nome is streamed with each failed expectation so the failing case
// can be identified.
template <class Filtro> struct Caso {
    const char* nome;
    std::function<void(Filtro&, ApoioRecebiveis&)> prepara;
    QString sqlServer;
    QString oracle = {}; // "" when the text is the same in both dialects
};

// Runs each case against both connection strings. The builder is any callable taking (filter,
// support, connection string) and returning the text.
template <class Filtro, class Builder> void confere(const std::vector<Caso<Filtro>>& casos, Builder builder)
{
    for (const Caso<Filtro>& caso : casos) {
        Filtro f;
        ApoioRecebiveis a = superUsuario();
        // prepara may replace the whole support, as the ana(...) cases do, so the superuser
        // support is only the starting point.
        caso.prepara(f, a);
        EXPECT_EQ(builder(f, a, kSql), caso.sqlServer) << caso.nome;
        // An empty oracle text falls back to sqlServer, so cases whose text does not depend on the
        // dialect give it once.
        EXPECT_EQ(builder(f, a, kOra), caso.oracle.isEmpty() ? caso.sqlServer : caso.oracle) << caso.nome;
    }
}

// The leading and inner blanks are part of the builder's output and must match exactly, because
// the comparison is character for character.
const QString kRecebimento = QStringLiteral("               SELECT *     FROM VW_Recebimento_GRID grid");
// A forecast row with instalment 0 shows Numero_Parcela as Null, and the adjustment status is also
// exposed as MF.
const QString kPrevisao = QStringLiteral(
    "               SELECT DISTINCT grid.*, PRec_Conc_Admin_Mov_Financ AS MF, case when PRec_Numero_Parcela = 0 then "
    "Null else PRec_Numero_Parcela end as Numero_Parcela     FROM VW_Previsao_Recebimento_GRID grid");
// The five conditions that tie a forecast row to its adjustment are joined by runs of 44 blanks.
// They match administrator, RO number to RV number, RO date to adjustment date, store, and payment
// date. The analysed and pending cases expect them at the end, after a trailing AND.
const QString kLigaAjustes = QStringLiteral("     grid.Adm_Codigo_Admin = aj.Adm_Codigo_Admin") + QString(44, u' ')
    + QStringLiteral("and grid.PRec_Numero_RO = aj.Aj_Numero_RV") + QString(44, u' ')
    + QStringLiteral("and grid.PRec_Data_RO = aj.Aj_Data_Ajuste") + QString(44, u' ')
    + QStringLiteral("and grid.Loj_Numero_Loja = aj.Loj_Numero_Loja") + QString(44, u' ')
    + QStringLiteral("and grid.PRec_Data_Pag = aj.PRec_Data_Pag");

} // namespace

// Receipt search texts, one case for each way the filter or the user narrows the view.
TEST(ConsultaRecebiveis, ReceiptsTextOfEachFilterInBothDialects)
{
    using F = FiltroRecebimentos;
    // %1 is the lock hint after the user-admin table: " WITH (NOLOCK) " for SQL Server and nothing
    // for Oracle.
    const QString juncao = QStringLiteral("        , CNC_Usuario_Admin usu%1    WHERE UPPER(usu.usu_nome_usuario) = "
                                          "UPPER('ana')      and grid.Adm_Codigo_Admin = usu.Adm_Codigo_Admin ");
    confere<F>(
        {
            {"superuser, nothing chosen: the head alone", [](F&, ApoioRecebiveis&) {}, kRecebimento},
            {"administrator, store hierarchy, blank MB status",
             [](F& f, ApoioRecebiveis& a) {
                 // The chosen store is 10, but the expected text uses the support's hierarchy, IN
                 // (10,11), rather than the store alone.
                 f.adm = QStringLiteral("01");
                 f.loja = QStringLiteral("10");
                 // Two blanks are a status value in their own right and are compared as is, with a
                 // Null status read as ''.
                 f.concMB = QStringLiteral("  ");
                 a.hierarquiaLoja = QStringLiteral("10,11");
             },
             kRecebimento + QStringLiteral("    WHERE  grid.Adm_Codigo_Admin = '01' AND Loj_Numero_Loja IN (10,11) AND "
                                           "ISNULL(Rec_Concil_Bancaria,'') = '  '"),
             kRecebimento + QStringLiteral("    WHERE  grid.Adm_Codigo_Admin = '01' AND Loj_Numero_Loja IN (10,11) AND "
                                           "NVL(Rec_Concil_Bancaria,'') = '  '")},
            {"payment period, bare dates",
             [](F& f, ApoioRecebiveis&) { f.pagamento = kMarco; },
             kRecebimento + QStringLiteral("    WHERE  Rec_Data_Pag BETWEEN CONVERT(DATETIME, '01/03/2024', 103)     AND "
                                           "CONVERT(DATETIME, '31/03/2024 23:59:59.997', 103)"),
             kRecebimento + QStringLiteral("    WHERE  Rec_Data_Pag BETWEEN TO_DATE('01/03/2024', 'DD/MM/YYYY HH24:MI:SS')"
                                           "     AND TO_DATE('31/03/2024', 'DD/MM/YYYY HH24:MI:SS')")},
            {"ordinary user on the shared base: the join, whatever the administrator",
             [](F& f, ApoioRecebiveis& a) {
                 // Replacing the support with an ordinary user on the shared base brings in the
                 // CNC_Usuario_Admin join. The chosen administrator is still added afterwards with
                 // AND.
                 a = ana(true);
                 f.adm = QStringLiteral("02");
             },
             kRecebimento + juncao.arg(QStringLiteral(" WITH (NOLOCK) ")) + QStringLiteral(" AND  grid.Adm_Codigo_Admin = '02'"),
             kRecebimento + juncao.arg(QString()) + QStringLiteral(" AND  grid.Adm_Codigo_Admin = '02'")},
            {"ordinary user apart, no administrator: the list",
             [](F&, ApoioRecebiveis& a) { a = ana(false, QStringLiteral("'01','03'")); },
             kRecebimento + QStringLiteral("    WHERE  grid.Adm_Codigo_Admin IN ('01','03')")},
            {"ordinary user apart linked to none: no row rather than a refused text",
             [](F&, ApoioRecebiveis& a) { a = ana(false); },
             kRecebimento + QStringLiteral("    WHERE  grid.Adm_Codigo_Admin IN (NULL)")},
            {"a quote in a code is one literal",
             [](F& f, ApoioRecebiveis&) { f.adm = QStringLiteral("0'1"); },
             kRecebimento + QStringLiteral("    WHERE  grid.Adm_Codigo_Admin = '0''1'")},
        },
        sqlRecebimentos);
}

// Forecast search texts. Here the date periods, the adjustment filter and the single or instalment
// filter also shape the text.
TEST(ConsultaRecebiveis, ForecastTextOfEachFilterInBothDialects)
{
    using F = FiltroPrevisao;
    // The March period in each dialect, reused for the RO-date and payment-date conditions below.
    const QString marcoSql = QStringLiteral("BETWEEN CONVERT(DATETIME, '01/03/2024', 103)     AND CONVERT(DATETIME, "
                                            "'31/03/2024 23:59:59.997', 103)");
    const QString marcoOra = QStringLiteral("BETWEEN TO_DATE('01/03/2024', 'DD/MM/YYYY HH24:MI:SS')     AND "
                                            "TO_DATE('31/03/2024', 'DD/MM/YYYY HH24:MI:SS')");
    confere<F>(
        {
            {"superuser, nothing chosen: the head alone", [](F&, ApoioRecebiveis&) {}, kPrevisao},
            {"RO prefix as a literal, store, statuses: MB Null as '', MF Null as two blanks",
             [](F& f, ApoioRecebiveis& a) {
                 // The RO becomes a LIKE prefix: "12'3" turns into '12''3%', with the quote
                 // doubled and % appended.
                 f.ro = QStringLiteral("12'3");
                 f.loja = QStringLiteral("40000");
                 a.hierarquiaLoja = QStringLiteral("40000");
                 // The two statuses read Null differently: MB as '' and MF as two blanks. So a
                 // blank filter matches a Null MF but not a Null MB.
                 f.concMB = QStringLiteral("  ");
                 f.concMF = QStringLiteral("  ");
             },
             kPrevisao + QStringLiteral("    WHERE  grid.Loj_Numero_Loja IN (40000) AND grid.PRec_Numero_RO LIKE '12''3%' AND "
                                        "ISNULL(PRec_Concil_Bancaria,'') = '  ' AND ISNULL(PRec_Conc_Admin_Mov_Financ,'  ') = '  '"),
             kPrevisao + QStringLiteral("    WHERE  grid.Loj_Numero_Loja IN (40000) AND grid.PRec_Numero_RO LIKE '12''3%' AND "
                                        "NVL(PRec_Concil_Bancaria,'') = '  ' AND NVL(PRec_Conc_Admin_Mov_Financ,'  ') = '  '")},
            {"both periods, the payment on the real date; adjusted summaries; single payments",
             [](F& f, ApoioRecebiveis&) {
                 // With the default date type, the payment period applies to PRec_Data_Pag_Real.
                 // Ajustados expects a rounded difference of at least 0.01, and AVista expects
                 // instalment number 0.
                 f.movimento = kMarco;
                 f.pagamento = kMarco;
                 f.ajustes = FiltroAjustes::Ajustados;
                 f.tipoRV = TipoRV::AVista;
             },
             kPrevisao + QStringLiteral("    WHERE   PRec_Data_RO ") + marcoSql + QStringLiteral(" AND  PRec_Data_Pag_Real ")
                 + marcoSql
                 + QStringLiteral(" AND ROUND(ABS(PRec_Valor_Ajustado - PRec_Valor_Previsto), 2) >= 0.01  AND "
                                  "(grid.PRec_Numero_Parcela = 0) "),
             kPrevisao + QStringLiteral("    WHERE   PRec_Data_RO ") + marcoOra + QStringLiteral(" AND  PRec_Data_Pag_Real ")
                 + marcoOra
                 + QStringLiteral(" AND ROUND(ABS(PRec_Valor_Ajustado - PRec_Valor_Previsto), 2) >= 0.01  AND "
                                  "(grid.PRec_Numero_Parcela = 0) ")},
            {"analysed summaries: the adjustment table, its links, and the periods on the view's columns",
             [](F& f, ApoioRecebiveis&) {
                 // Prevista moves the payment period onto grid.PRec_Data_Pag. Analisados adds
                 // CNC_AJUSTES and its links with a non-blank adjustment status, and Parcelado
                 // expects instalment number above 0.
                 f.pagamento = kMarco;
                 f.tipoData = TipoDataPagamento::Prevista;
                 f.ajustes = FiltroAjustes::Analisados;
                 f.tipoRV = TipoRV::Parcelado;
             },
             kPrevisao + QStringLiteral(", CNC_AJUSTES aj WITH (NOLOCK)     WHERE   grid.PRec_Data_Pag ") + marcoSql
                 + QStringLiteral(" AND ISNULL(Aj_Conc_Admin_Mov_Financ,'  ') <> '  '  AND (grid.PRec_Numero_Parcela > 0)  AND ")
                 + kLigaAjustes,
             kPrevisao + QStringLiteral(", CNC_AJUSTES aj    WHERE   grid.PRec_Data_Pag ") + marcoOra
                 + QStringLiteral(" AND NVL(Aj_Conc_Admin_Mov_Financ,'  ') <> '  '  AND (grid.PRec_Numero_Parcela > 0)  AND ")
                 + kLigaAjustes},
            {"pending summaries of an ordinary user on the shared base: the join without a lock hint",
             [](F& f, ApoioRecebiveis& a) {
                 // Pendentes expects a blank adjustment status. In SQL Server the hint goes on
                 // CNC_AJUSTES only; the user join that follows has none.
                 a = ana(true);
                 f.ajustes = FiltroAjustes::Pendentes;
             },
             kPrevisao + QStringLiteral(", CNC_AJUSTES aj WITH (NOLOCK) ")
                 + QStringLiteral("        , CNC_Usuario_Admin usu    WHERE UPPER(usu.usu_nome_usuario) = UPPER('ana')      "
                                  "and grid.Adm_Codigo_Admin = usu.Adm_Codigo_Admin  AND  ISNULL(Aj_Conc_Admin_Mov_Financ,'  ') = '  '  AND ")
                 + kLigaAjustes,
             kPrevisao + QStringLiteral(", CNC_AJUSTES aj")
                 + QStringLiteral("        , CNC_Usuario_Admin usu    WHERE UPPER(usu.usu_nome_usuario) = UPPER('ana')      "
                                  "and grid.Adm_Codigo_Admin = usu.Adm_Codigo_Admin  AND  NVL(Aj_Conc_Admin_Mov_Financ,'  ') = '  '  AND ")
                 + kLigaAjustes},
            {"ordinary user apart linked to none",
             [](F&, ApoioRecebiveis& a) { a = ana(false); },
             kPrevisao + QStringLiteral("    WHERE  grid.Adm_Codigo_Admin IN (NULL)")},
        },
        sqlPrevisao);
}

// Store forecast view texts, which carry a computed sales status, instalment text and differences.
TEST(ConsultaRecebiveis, StoreViewTextOfEachFilterInBothDialects)
{
    using F = FiltroPrevisaoLoja;
    // The sales status, read from the open sales of the day and of its summary, joined.
    const QString status = QStringLiteral("CASE WHEN (CASE WHEN grid.PRec_Numero_RO IS NULL THEN pvd.Pendentes ELSE "
                                          "pvr.Pendentes END) > 0 THEN ' ' ELSE 'C' END");
    // The joins of the open sales, narrowed by `restricao` (after each WHERE).
    const auto juncoes = [](const QString& restricao) {
        // An open sale is one whose status, with Null read as two blanks, is neither '00' nor
        // 'CM'. restricao narrows the open sales by the same filters as the outer query.
        const QString aberta = QStringLiteral(" WHERE COALESCE(t.CSint_Conc_Admin_Mov_Vendas, '  ') NOT IN ('00', 'CM')")
            + restricao;
        // pvd counts the open sales of the day per administrator and store. pvr also groups by RV
        // number, so a row with an RO uses its own summary's count, and a row without one uses the
        // day's.
        return QStringLiteral("     LEFT JOIN (SELECT t.Adm_Codigo_Admin, t.Loj_Numero_Loja, t.CSint_Data_Contabil, COUNT(*) AS "
                              "Pendentes FROM CNC_CONCIL_TRANSACAO t")
            + aberta
            + QStringLiteral(" GROUP BY t.Adm_Codigo_Admin, t.Loj_Numero_Loja, t.CSint_Data_Contabil) pvd ON "
                             "pvd.Adm_Codigo_Admin = grid.Adm_Codigo_Admin AND pvd.Loj_Numero_Loja = grid.Loj_Numero_Loja AND "
                             "pvd.CSint_Data_Contabil = grid.data_transacao     LEFT JOIN (SELECT t.Adm_Codigo_Admin, "
                             "t.Loj_Numero_Loja, t.CSint_Data_Contabil, d.CDet_Numero_RV, COUNT(*) AS Pendentes FROM "
                             "CNC_CONCIL_TRANSACAO t JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id")
            + aberta
            + QStringLiteral(" GROUP BY t.Adm_Codigo_Admin, t.Loj_Numero_Loja, t.CSint_Data_Contabil, d.CDet_Numero_RV) pvr ON "
                             "pvr.Adm_Codigo_Admin = grid.Adm_Codigo_Admin AND pvr.Loj_Numero_Loja = grid.Loj_Numero_Loja AND "
                             "pvr.CSint_Data_Contabil = grid.data_transacao AND pvr.CDet_Numero_RV = grid.PRec_Numero_RO");
    };
    // The head differs by dialect only in the instalment text: TO_CHAR with || for Oracle,
    // CONVERT(VARCHAR) with + for SQL Server. For example, instalment 2 of 3 reads "2 / 3".
    const auto cabecalho = [status](const QString& cs) {
        const bool ora = cs == kOra;
        const QString texto = ora ? QStringLiteral(" TO_CHAR(grid.PRec_Numero_Parcela) ")
                                  : QStringLiteral(" CONVERT(VARCHAR, grid.PRec_Numero_Parcela) ");
        const QString total = ora ? QStringLiteral(" TO_CHAR(grid.PRec_Numero_Parcelas) ")
                                  : QStringLiteral(" CONVERT(VARCHAR, grid.PRec_Numero_Parcelas) ");
        const QString mais = ora ? QStringLiteral(" || ") : QStringLiteral(" + ");
        return QStringLiteral("               SELECT grid.Adm_Codigo_Admin, grid.Adm_Nome_Administradora, grid.Loj_Numero_Loja, "
                              "grid.Loj_Nome_Loja        , grid.data_transacao, grid.PRec_Data_Pag, grid.PRec_Data_Pag_Real, "
                              "grid.Prod_Codigo, grid.Prod_Nome_Produto, grid.PRec_Numero_RO        , ")
            + status
            + QStringLiteral(" as MV        , grid.PRec_Conc_Admin_Mov_Financ as PRec_Conc_MovFinanc, "
                             "grid.data_pagamento        , grid.PRec_Concil_Bancaria, grid.PRec_Data_RO, grid.valor_credito"
                             "        , grid.valor_bruto_loja, grid.valor_liquido_loja        , CASE          WHEN "
                             "grid.PRec_Numero_Parcela = 0 THEN NULL          ELSE ")
            + texto + QStringLiteral(" END") + QString(10, u' ') + mais + QStringLiteral(" '/' ") + mais + QLatin1Char(' ')
            + QString(10, u' ') + total
            + QStringLiteral(" AS Numero_Parcela        , CASE WHEN grid.PRec_Data_RO IS NULL THEN grid.valor_bruto_adm ELSE "
                             "grid.valor_bruto_rv END AS valor_bruto_adm        , CASE WHEN grid.PRec_Data_RO IS NULL THEN "
                             "grid.valor_liquido_adm ELSE grid.valor_liquido_rv END AS valor_liquido_adm        , "
                             "grid.valor_liquido_loja - CASE WHEN grid.PRec_Data_RO IS NULL THEN grid.valor_liquido_adm ELSE "
                             "grid.valor_liquido_rv END AS difLojaAdm     FROM VW_LJ_PREVISAO_RECEBTO_GRID grid");
    };
    // The order that closes every store-view text, whatever the filter.
    const QString fim = QStringLiteral("    ORDER BY grid.adm_codigo_admin, grid.loj_numero_loja");
    // The absolute difference between the store's net value and the administrator's. The RV value
    // is used when the row has an RO, and the administrator value otherwise.
    const QString abs = QStringLiteral("ROUND(ABS(grid.valor_liquido_loja - (CASE WHEN grid.PRec_Numero_RO IS NULL THEN "
                                       "grid.valor_liquido_adm ELSE grid.valor_liquido_rv END)), 2)");
    // Like Caso, but the expected text is split so one case can fill both the outer WHERE and the
    // open-sales restriction. %2 stands for the lock hint and %3 for the period.
    struct CasoLoja {
        const char* nome;
        std::function<void(F&, ApoioRecebiveis&)> prepara;
        QString resto; // after the head and the joins; %4 stands for the status
        QString restricao = {}; // of the open sales joined
    };
    // The first case has empty resto and restricao, so its expected text is the head, the
    // unrestricted joins and the order.
    const CasoLoja casos[] = {
        {"superuser, nothing chosen", [](F&, ApoioRecebiveis&) {}, {}},
        {"at least 0: the bound is 1", [](F& f, ApoioRecebiveis&) { f.divergencia = Divergencia::NoMinimo; },
         QStringLiteral("    WHERE  ") + abs + QStringLiteral(" >= 1 AND  ") + abs + QStringLiteral(" <> 0")},
        {"at least 15", [](F& f, ApoioRecebiveis&) {
             // NoMinimo with the default difference gives the bound 1, as the first case shows; 15
             // is kept as 15. Both add "<> 0", so rows with no difference are left out.
             f.divergencia = Divergencia::NoMinimo;
             f.diferenca = 15;
         },
         QStringLiteral("    WHERE  ") + abs + QStringLiteral(" >= 15 AND  ") + abs + QStringLiteral(" <> 0")},
        {"at most 5, exact RO as typed, pending sales", [](F& f, ApoioRecebiveis&) {
             // Here the RO must equal the typed text exactly, not act as a LIKE prefix, and its
             // leading blank is kept. Pendente compares the computed status to ' '.
             f.divergencia = Divergencia::NoMaximo;
             f.diferenca = 5;
             f.ro = QStringLiteral(" RV'1");
             f.concMV = ConcVendas::Pendente;
         },
         QStringLiteral("    WHERE  PRec_Numero_RO = ' RV''1' AND ") + abs + QStringLiteral(" <= 5 AND  ") + abs
             + QStringLiteral(" <> 0 AND %4 = ' '")},
        {"administrator and store: the open sales narrowed alike", [](F& f, ApoioRecebiveis& a) {
             // The administrator and the store hierarchy appear twice: on grid in the outer WHERE
             // and on t inside both open-sales subqueries.
             f.adm = QStringLiteral("01");
             f.loja = QStringLiteral("10");
             a.hierarquiaLoja = QStringLiteral("10,11");
         },
         QStringLiteral("    WHERE  grid.Adm_Codigo_Admin = '01' AND grid.Loj_Numero_Loja IN (10,11)"),
         QStringLiteral(" AND t.Adm_Codigo_Admin = '01' AND t.Loj_Numero_Loja IN (10,11)")},
        {"ordinary user on the shared base with nothing chosen: the join and its joiner",
         [](F&, ApoioRecebiveis& a) { a = ana(true); },
         QStringLiteral("        , CNC_Usuario_Admin usu%2    WHERE UPPER(usu.Usu_Nome_Usuario) = UPPER('ana')      and "
                        "grid.Adm_Codigo_Admin = usu.Adm_Codigo_Admin  ")},
        {"product and the store's three periods",
         [](F& f, ApoioRecebiveis&) {
             // The movement period applies to data_transacao, with the Oracle end at 23:59:59, and
             // to the open sales' CSint_Data_Contabil. The product condition follows it.
             f.produto = QStringLiteral("CC");
             f.movimento = kMarco;
         },
         QStringLiteral("    WHERE  grid.data_transacao BETWEEN %3 AND  grid.Prod_Codigo = 'CC'"),
         QStringLiteral(" AND t.CSint_Data_Contabil BETWEEN %3")},
    };
    // Every case is checked in both dialects, and the dialect name is appended to the failure
    // message.
    for (const CasoLoja& caso : casos) {
        for (const QString& cs : {kSql, kOra}) {
            F f;
            ApoioRecebiveis a = superUsuario();
            caso.prepara(f, a);
            const bool ora = cs == kOra;
            // A plain replace leaves text without the placeholder unchanged and fills every
            // occurrence. The inserted texts contain no %, so the order of the replacements does
            // not change the result.
            QString resto = juncoes(caso.restricao) + caso.resto;
            resto.replace(QStringLiteral("%4"), status);
            resto.replace(QStringLiteral("%2"), ora ? QString() : QStringLiteral(" WITH (NOLOCK) "));
            resto.replace(QStringLiteral("%3"),
                          ora ? QStringLiteral("TO_DATE('01/03/2024 00:00:00', 'DD/MM/YYYY HH24:MI:SS')     AND "
                                               "TO_DATE('31/03/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS')")
                              : QStringLiteral("CONVERT(DATETIME, '01/03/2024 00:00:00', 103)     AND CONVERT(DATETIME, "
                                               "'31/03/2024 23:59:59.997', 103)"));
            // The full expected text is the head for this dialect, then the joins and the case's
            // conditions, then the fixed order.
            EXPECT_EQ(sqlPrevisaoLoja(f, a, cs), cabecalho(cs) + resto + fim) << caso.nome << (ora ? " (Oracle)" : "");
        }
    }
}

// The report reads the inquiry's filters: its conditions, its formulas, its order by layout,
// and the same administrators and blank-status reading as the search.
TEST(ConsultaRecebiveis, ForecastReportOfTheFilters)
{
    // The report takes the filter, the support, a layout number, a system name and a connection
    // string.
    FiltroPrevisao semFiltro;
    // With no filter and layout 1, the file is REL_CR_PREVISAO_RECEB_LOJA, ordered by store then
    // administrator.
    const RelatorioPrevisao nada = fnRelatorioPrevisao(semFiltro, superUsuario(), 1, QStringLiteral("Zwq - Talvora"), kSql);
    EXPECT_EQ(nada.arquivo, QStringLiteral("REL_CR_PREVISAO_RECEB_LOJA"));
    EXPECT_EQ(nada.sql, QStringLiteral("SELECT * FROM VW_PREVISAO_RECEBIMENTO_GRID ORDER BY LOJ_NUMERO_LOJA, ADM_CODIGO_ADMIN"));
    // Nine formulas in fixed positions. The system name is upper-cased, each unset filter reads
    // '(SEM FILTRO)', and the RO slot is an empty string when no RO is chosen.
    EXPECT_EQ(QStringList(nada.formulas.begin(), nada.formulas.end()),
              QStringList({"sistema = 'ZWQ - TALVORA'", "administradora = '(SEM FILTRO)'", "", "dataRO = '(SEM FILTRO)'",
                           "MF = '(SEM FILTRO)'", "MB = '(SEM FILTRO)'", "frml_tiporv = '(SEM FILTRO)'",
                           "dataPag = '(SEM FILTRO)'", "labelDataPag = 'DATA PAGTO.:'"}));
    // Layout 2 keeps layout 1's SQL and order and only switches the file to the _SINT report.
    EXPECT_EQ(fnRelatorioPrevisao(semFiltro, superUsuario(), 2, {}, kSql).sql, nada.sql);
    EXPECT_EQ(fnRelatorioPrevisao(semFiltro, superUsuario(), 2, {}, kSql).arquivo,
              QStringLiteral("REL_CR_PREVISAO_RECEB_LOJA_SINT"));

    FiltroPrevisao f;
    f.adm = QStringLiteral("01");
    f.admNome = QStringLiteral("D'Alva");
    f.ro = QStringLiteral("R'1");
    f.loja = QStringLiteral("10");
    f.concMF = QStringLiteral("  ");
    f.concMFDescricao = QStringLiteral("Em aberto");
    f.movimento = kMarco;
    f.pagamento = kMarco;
    f.tipoRV = TipoRV::Parcelado;
    f.ajustes = FiltroAjustes::Ajustados;
    ApoioRecebiveis a = superUsuario();
    a.hierarquiaLoja = QStringLiteral("10,11");
    // Layout 0 gives REL_CR_PREVISAO_RECEB, with conditions joined by "and" and ordered by
    // administrator then real payment date. The dates take the Oracle form, as in the search.
    const RelatorioPrevisao r = fnRelatorioPrevisao(f, a, 0, QStringLiteral("x"), kOra);
    EXPECT_EQ(r.arquivo, QStringLiteral("REL_CR_PREVISAO_RECEB"));
    EXPECT_EQ(r.sql, QStringLiteral("SELECT * FROM VW_PREVISAO_RECEBIMENTO_GRID WHERE Adm_Codigo_Admin = '01'  and "
                                    "PRec_Numero_RO LIKE 'R''1%'  and Loj_Numero_Loja IN (10,11)  and "
                                    "NVL(PRec_Conc_Admin_Mov_Financ,'  ') = '  '  and PRec_Numero_Parcela > 0 and "
                                    "ROUND(ABS(PRec_Valor_Ajustado - PRec_Valor_Previsto), 2) >= 0.01  and PRec_Data_RO BETWEEN "
                                    "TO_DATE('01/03/2024', 'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('31/03/2024', "
                                    "'DD/MM/YYYY HH24:MI:SS') and PRec_Data_Pag_Real BETWEEN TO_DATE('01/03/2024', "
                                    "'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('31/03/2024', 'DD/MM/YYYY HH24:MI:SS') "
                                    "ORDER BY ADM_CODIGO_ADMIN, PREC_DATA_PAG_REAL"));
    // The formulas from position 1 on. Quotes are doubled as in SQL, MF shows concMFDescricao
    // rather than the code, and the payment label reflects the real payment date.
    EXPECT_EQ(QStringList(r.formulas.begin() + 1, r.formulas.end()),
              QStringList({"administradora = 'D''Alva'", "ro = 'R''1'", "dataRO = 'de 01/03/2024 ate 31/03/2024'",
                           "MF = 'Em aberto'", "MB = '(SEM FILTRO)'", "frml_tiporv = 'PARCELADO'",
                           "dataPag = 'de 01/03/2024 ate 31/03/2024'", "labelDataPag = 'DATA PAG. REAL:'"}));

    // An ordinary user's report covers his administrators, as his search does.
    EXPECT_EQ(fnRelatorioPrevisao(semFiltro, ana(true), 0, {}, kSql).sql,
              QStringLiteral("SELECT * FROM VW_PREVISAO_RECEBIMENTO_GRID WHERE Adm_Codigo_Admin IN (SELECT "
                             "usu.Adm_Codigo_Admin FROM CNC_Usuario_Admin usu WHERE UPPER(usu.usu_nome_usuario) = "
                             "UPPER('ana'))  ORDER BY ADM_CODIGO_ADMIN, PREC_DATA_PAG_REAL"));
    // As in the search, an ordinary user apart with no administrators gives IN (NULL) rather than
    // an unrestricted report.
    EXPECT_EQ(fnRelatorioPrevisao(semFiltro, ana(false), 0, {}, kSql).sql,
              QStringLiteral("SELECT * FROM VW_PREVISAO_RECEBIMENTO_GRID WHERE Adm_Codigo_Admin IN (NULL)  ORDER BY "
                             "ADM_CODIGO_ADMIN, PREC_DATA_PAG_REAL"));
}

// Texts of the detail commands, built from the values of a selected row.
TEST(ConsultaRecebiveis, CommandTextsOfTheDetails)
{
    using namespace recebiveis::comando;
    // The payment date "2024-04-04 00:00:00" comes out as '04/04/2024', and the store number goes
    // unquoted.
    EXPECT_EQ(precGrid("01", "11", "RV1", "05/03/2024", "2024-04-04 00:00:00"),
              QStringLiteral("CNC_CONS_PREC_GRID '01'        , 11        , 'RV1'        , '05/03/2024'        , '04/04/2024'"));
    // The adjustments keep the RV number in 12 characters.
    EXPECT_EQ(ajGrid("", "01", "RV12", "05/03/2024", "04/04/2024", "11"),
              QStringLiteral("CNC_CONS_AJ_GRID            '01'         , 'RV12        '         , '05/03/2024'         , "
                             "'04/04/2024'         , 11         , NULL"));
    // A non-empty first date selects CNC_CONS_AJ_GRID_PAG_FIXA with that date first. The
    // 14-character RV is cut to its first 12, just as "RV12" is padded to 12.
    EXPECT_EQ(ajGrid("02/04/2024", "01", "ABCDEFGHIJKLMN", "05/03/2024", "04/04/2024", "11"),
              QStringLiteral("CNC_CONS_AJ_GRID_PAG_FIXA '02/04/2024',            '01'         , 'ABCDEFGHIJKL'         , "
                             "'05/03/2024'         , '04/04/2024'         , 11         , NULL"));
    // Here the RV is only trimmed, so all 14 characters stay, and the dates go through CONVERT for
    // the SQL Server connection.
    EXPECT_EQ(sqlTransacoesPrevisao("01", " ABCDEFGHIJKLMN ", "11", "05/03/2024", "04/04/2024", kSql),
              QStringLiteral("          SELECT distinct vw.*  FROM VW_CONCIL_GRID_PREC vw WHERE vw.adm_codigo_admin = '01'   "
                             "AND vw.cdet_numero_rv = 'ABCDEFGHIJKLMN'   AND vw.loj_numero_loja = 11   AND vw.cdet_data_rv = "
                             "CONVERT(DATETIME, '05/03/2024', 103)   AND vw.cdet_data_pag_rv = CONVERT(DATETIME, '04/04/2024', "
                             "103) ORDER BY vw.conc_data_transacao"));
    // The store and the last value, 341, go unquoted as numbers.
    EXPECT_EQ(recGrid("01", "11", "04/04/2024", "341"),
              QStringLiteral("CNC_CONS_REC_GRID '01'       , 11       , '04/04/2024'       , 341"));
    const QDateTime dia(QDate(2024, 4, 4), QTime(0, 0));
    // A QDateTime is written as a day/month/year date in quotes.
    EXPECT_EQ(cmanRec("01", dia, "11"), QStringLiteral("CNC_CONS_CMAN_REC '01'       , '04/04/2024'       , 11"));
    // The one date fills both date parameters, and the store list goes inside IN(...) unquoted.
    EXPECT_EQ(precRecebimento(dia, "01", "10,11", "341"),
              QStringLiteral("CNC_CONS_PREC_RECEBIMENTO '04/04/2024'              , '04/04/2024'              , '01'"
                             "              , IN(10,11)              , 341"));
    EXPECT_EQ(precLoja("CC", "01", "11", dia, QDateTime(QDate(2024, 3, 5), QTime(0, 0))),
              QStringLiteral("CNC_CONS_PREC_LOJA 'CC'       , '01'       , 11       , '04/04/2024'       , '05/03/2024'"));

    // Nothing but a number goes bare; an empty date box is no date.
    for (const auto& falha : std::vector<std::function<void()>>{
             [] { precGrid("01", "11; DROP", "RV1", "05/03/2024", "04/04/2024"); },
             [] { recGrid("01", "11", "04/04/2024", "1 OR 1=1"); },
             [] { sqlTransacoesPrevisao("01", "RV1", "11", "", "04/04/2024", kSql); },
         }) {
        // Each call must throw. If it returns, ADD_FAILURE records it and the loop moves on to the
        // next input.
        try {
            falha();
            ADD_FAILURE() << "no error";
        } catch (const RunTimeError& erro) {
            // Every rejected input, whether a store or number that is not a number or an empty
            // date, raises the same error number, 13.
            EXPECT_EQ(erro.number(), 13);
        }
    }
}
