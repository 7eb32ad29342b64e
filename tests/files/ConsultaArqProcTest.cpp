// The texts of the processed-files inquiry, of its report and of the discard-log filter,
// from plain filter values, in both dialects.

#include "files/ConsultaArqProc.h"
#include "shell/sql/FuncSQL.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The SQL Server and Oracle connection texts. Each expectation builds its dialect parts from the
// same text, so the tests check where the parts go, not how each dialect writes them.
const QString kSql = QStringLiteral("Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=conc");
const QString kOra = QStringLiteral("Provider=MSDAORA.1;Data Source=conc;User ID=u");
// Both ends carry a time of day, 10:30, which the period fragment receives as it stands.
const QDateTime kInicio(QDate(2024, 3, 1), QTime(10, 30));
const QDateTime kFim(QDate(2024, 3, 15), QTime(10, 30));

QString periodo(const QString& cs)
{
    // The date fragment the inquiry must append, built by the same helper with the same column
    // text and blanks.
    return fnSQLEntreDatas(cs, QStringLiteral(" AProc_Data_Movimento "), kInicio, kFim, true);
}

} // namespace

TEST(ConsultaArqProc, SearchTextOfTheFiltersInBothDialects)
{
    // Each case names a filter, sets it on a fresh filter and gives the expected text for a
    // connection.
    struct Caso {
        const char* nome;
        std::function<void(FiltroArqProc&)> prepara;
        std::function<QString(const QString&)> texto;
    };
    // The WHERE ends with one blank; each condition brings its own leading blank.
    const QString base = QStringLiteral("SELECT * FROM VW_Arquivos_Proc_GRID WHERE ");
    // With the defaults nothing is chosen, and the text ends after the view name with a single
    // blank and no WHERE.
    const Caso casos[] = {
        {"nothing chosen, no period: no WHERE", [](FiltroArqProc&) {},
         [](const QString&) { return QStringLiteral("SELECT * FROM VW_Arquivos_Proc_GRID "); }},
        {"only the period, the whole days of both ends", [](FiltroArqProc& f) { f.intervalo = true; },
         [&](const QString& cs) { return base + periodo(cs); }},
        {"every filter, joined by AND without blanks, the origin quoted",
         [](FiltroArqProc& f) {
             f.origem = QStringLiteral("A'");
             f.hierarquia = QStringLiteral("10,11,12");
             f.situacao = 0;
             f.intervalo = true;
         },
         [&](const QString& cs) {
             // The origin "A'" becomes 'A''' with its apostrophe doubled, and situacao 0 gives
             // Loj_Ind_Ativa 'N'. The final AND meets the period fragment without a blank, because
             // the fragment brings its own.
             return base + QStringLiteral(" Or_Codigo = 'A''' AND Loj_Numero_Loja in (10,11,12) AND Loj_Ind_Ativa = 'N' AND")
                 + periodo(cs);
         }},
        {"active stores", [](FiltroArqProc& f) { f.situacao = 1; },
         [&](const QString&) { return base + QStringLiteral(" Loj_Ind_Ativa = 'S' "); }},
    };
    // Every case runs under both connections, so four cases give eight checks.
    for (const QString& cs : {kSql, kOra}) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.nome);
            // Only the two ends are set before the case; the rest keeps the defaults, which choose
            // nothing.
            FiltroArqProc f;
            f.inicio = kInicio;
            f.fim = kFim;
            caso.prepara(f);
            EXPECT_EQ(sqlArquivosProcessados(f, cs), caso.texto(cs)) << cs.toStdString();
        }
    }
}

TEST(ConsultaArqProc, ReportFormulasAndSelectionFollowTheControls)
{
    // An empty report filter. The four formulas, numbered 0 to 3, all read (SEM FILTRO) except the
    // system, which is put in capitals, and the selection is empty.
    FiltroRelArqProc nada;
    const auto semFiltro = std::vector<std::pair<int, QString>>{{0, "sistema = 'ZWQ - TALVORA'"},
                                                                 {1, "administradora = '(SEM FILTRO)'"},
                                                                 {2, "loja = '(SEM FILTRO)'"},
                                                                 {3, "periodo = '(SEM FILTRO)'"}};
    EXPECT_EQ(formulasArqProc(nada, QStringLiteral("ZWQ - Talvora")), semFiltro);
    EXPECT_EQ(formulasNaoProc(nada, QStringLiteral("ZWQ - Talvora")), semFiltro);
    EXPECT_EQ(selecaoArqProc(nada), QString());

    // The fields, as their uses below show: origin code, origin name, store number, store name,
    // and the first and last days as dd/MM/yyyy text.
    const FiltroRelArqProc f{QStringLiteral("LJ"), QStringLiteral("Vendas D'Lojas"), QStringLiteral("10"),
                             QStringLiteral("Filial D'Oeste"), QStringLiteral("01/03/2024"), QStringLiteral("05/03/2024")};
    // The processed-files report shows the store number bare and the origin name quoted with its
    // apostrophe doubled; the period reads "de ... ate ...".
    EXPECT_EQ(formulasArqProc(f, QStringLiteral("ZWQ - Talvora")),
              (std::vector<std::pair<int, QString>>{{0, "sistema = 'ZWQ - TALVORA'"},
                                                    {1, "administradora = 'Vendas D''Lojas'"},
                                                    {2, "loja = 10"},
                                                    {3, "periodo = 'de 01/03/2024 ate 05/03/2024'"}}));
    // The missing-files report names the store instead, quoted with its apostrophe doubled.
    EXPECT_EQ(formulasNaoProc(f, QStringLiteral("ZWQ - Talvora"))[2].second, QStringLiteral("loja = 'Filial D''Oeste'"));
    // Only the chosen store, not its hierarchy; the store situation plays no part.
    EXPECT_EQ(selecaoArqProc(f), QStringLiteral("{VW_Arquivos_Proc_GRID.Or_Codigo} = 'LJ' and "
                                                "{VW_Arquivos_Proc_GRID.Loj_Numero_Loja} = 10 and "
                                                "{VW_Arquivos_Proc_GRID.AProc_Data_Movimento} in   DateTime (2024, 3, 1,0,0,0) "
                                                "to   DateTime (2024, 3, 5,23,59,59)"));
}

TEST(ConsultaArqProc, DiscardSearchTextOfEachSourceAndUser)
{
    // The adjustments header, with its leading blanks exactly as the code writes them.
    const QString cabecaAj = QStringLiteral("            SELECT GRID.*, ADM_NOME_ADMINISTRADORA AS NOME_ADMINISTRADORA"
                                            "  FROM VW_APROC_DESC_AJUSTES GRID");
    const QDate d1(2024, 3, 1), d2(2024, 3, 10), d3(2024, 4, 1), d4(2024, 4, 30);
    // Builds one column's date fragment from midnight of both days, passing hora through as the
    // helper's last flag.
    const auto entre = [](const QString& cs, const char* coluna, QDate a, QDate b, bool hora) {
        return fnSQLEntreDatas(cs, QLatin1String(coluna), QDateTime(a, QTime(0, 0)), QDateTime(b, QTime(0, 0)), hora);
    };
    FiltroLog ambos;
    ambos.movimento = {true, d1, d2};
    ambos.pagamento = {true, d3, d4};
    // Judged by use, the second field marks the superuser, the third says the user's administrator
    // links are in this base, and the last holds the list for links kept elsewhere.
    const ApoioLog raizu{QStringLiteral("Raizu"), true, true, {}};
    for (const QString& cs : {kSql, kOra}) {
        // The adjustments text with both periods on: AJ_DATA_AJUSTE for the movement,
        // PREC_DATA_PAG for the payment, joined by AND.
        SCOPED_TRACE(cs.toStdString());
        // The superuser: no restriction; both periods of the adjustments.
        EXPECT_EQ(sqlLogDescartes(FonteLog::Ajustes, ambos, raizu, cs),
                  cabecaAj + QStringLiteral("    WHERE  ") + entre(cs, "AJ_DATA_AJUSTE", d1, d2, false) + QStringLiteral(" AND ")
                      + entre(cs, "PREC_DATA_PAG", d3, d4, false));
        // Transactions always by their movement, with the time of day; receipts by payment.
        FiltroLog nenhum;
        // Both periods off. Transactions still filter on CONC_DATA_TRANSACAO with the time flag
        // set, and receipts filter on REC_DATA_PAG.
        nenhum.movimento = {false, d1, d2};
        nenhum.pagamento = {false, d3, d4};
        const QString transacoes = sqlLogDescartes(FonteLog::Transacoes, nenhum, raizu, cs);
        // Transactions add the owner-qualified FN_VALORVALIDO to the select list, so only the two
        // ends of their text are checked.
        EXPECT_TRUE(transacoes.startsWith(QStringLiteral("            SELECT GRID.*, ADM_NOME_ADMINISTRADORA AS NOME_ADMINISTRADORA, ")
                                          + fnSQLDono(cs, QStringLiteral("FN_VALORVALIDO"))));
        EXPECT_TRUE(transacoes.endsWith(QStringLiteral("    WHERE  ") + entre(cs, "CONC_DATA_TRANSACAO", d1, d2, true)));
        EXPECT_TRUE(sqlLogDescartes(FonteLog::Recebimentos, nenhum, raizu, cs)
                        .endsWith(QStringLiteral("FROM VW_APROC_DESC_REC GRID    WHERE  ") + entre(cs, "REC_DATA_PAG", d3, d4, false)));

        // Only the payment period is on, with an administrator and a store hierarchy chosen.
        FiltroLog soPagamento = nenhum;
        soPagamento.pagamento.ativo = true;
        soPagamento.adm = QStringLiteral("01");
        soPagamento.hierarquia = QStringLiteral("10,11");
        // A user whose links live in the base: the join, and the chosen administrator too.
        const ApoioLog ana{QStringLiteral("an'a"), false, true, {}};
        // The user name is compared in capitals on both sides, with its apostrophe doubled. The
        // link join and the chosen administrator both apply, then the stores through
        // LOJ_NUMERO_LOJA_AJ, then the payment period.
        EXPECT_EQ(sqlLogDescartes(FonteLog::Ajustes, soPagamento, ana, cs),
                  cabecaAj + QStringLiteral("        , CNC_Usuario_Admin usu") + fnSQLNoLock(cs)
                      + QStringLiteral("    WHERE UPPER(usu.usu_nome_usuario) = UPPER('an''a')      and grid.Adm_Codigo_Admin = "
                                       "usu.Adm_Codigo_Admin  AND  grid.Adm_Codigo_Admin = '01' AND LOJ_NUMERO_LOJA_AJ IN (10,11) AND ")
                      + entre(cs, "PREC_DATA_PAG", d3, d4, false));
        // Links in another base: the user's list, or no row at all for a user linked to none.
        FiltroLog semAdm = soPagamento;
        semAdm.adm.clear();
        semAdm.hierarquia.clear();
        // With no administrator chosen and the links kept elsewhere, the user's list goes into the
        // IN as it stands.
        EXPECT_EQ(sqlLogDescartes(FonteLog::Ajustes, semAdm, ApoioLog{QStringLiteral("ana"), false, false, QStringLiteral("'01','02'")}, cs),
                  cabecaAj + QStringLiteral("    WHERE  grid.Adm_Codigo_Admin IN ('01','02') AND ")
                      + entre(cs, "PREC_DATA_PAG", d3, d4, false));
        // An empty list becomes IN (NULL), which matches no row.
        EXPECT_TRUE(sqlLogDescartes(FonteLog::Ajustes, semAdm, ApoioLog{QStringLiteral("bia"), false, false, {}}, cs)
                        .contains(QStringLiteral("grid.Adm_Codigo_Admin IN (NULL)")));
    }
}
