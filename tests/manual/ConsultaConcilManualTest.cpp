/*
 * Checks the SQL text that manual::sqlConcilManual builds from a FiltroConcilManual, once for each
 * connection string given as the parameter. Each case builds its filter through a small lambda.
 * The expected string is put together from the shared SELECT, join and ORDER BY fragments, and its
 * period terms come from fnSQLEntreDatas with the same connection string, so no date syntax is
 * written out here. A second test checks that each visualisation index from 0 to 3 picks its own
 * view.
 */
#include "manual/ConsultaConcilManual.h"
#include "shell/sql/FuncSQL.h"

#include <gtest/gtest.h>

using manual::FiltroConcilManual;

namespace {

// A default-constructed filter expects this transactions view. The receipts case (iVisualizar = 3)
// expects kSelectRec instead.
const QString kSelectTrans =
    QStringLiteral("          SELECT cman_id_conciliacao, adm_nome_administradora, loj_nome_loja, data_hora_incl, nsu_admin"
                   "     , conc_data_transacao, numero_parcelas, valor_valido, tcon_tipo_conciliacao, cman_status_conciliacao"
                   "     , cman_status_dv, usuario_incl, just_desc, grid.adm_codigo_admin, csint_numero_parcelas, conc_nsu_admin"
                   "  FROM VW_CONS_CONCIL_MANUAL_TRANS grid");
const QString kSelectRec =
    QStringLiteral("          SELECT cman_id_conciliacao, adm_nome_administradora, loj_nome_loja,  data_hora_incl, rec_data_pag"
                   "     , rec_valor_credito, tcon_tipo_conciliacao, cman_status_conciliacao, cman_status_dv, usuario_incl"
                   "     , just_desc, grid.adm_codigo_admin, loj_numero_loja, rec_banco"
                   "  FROM VW_CONS_CONCIL_MANUAL_REC grid");
// Every expected text ends with this clause. Its leading blank is the only separator after the
// last term.
const QString kOrdem = QStringLiteral(" ORDER BY grid.data_movimento ");
// The restriction is a pair of extra FROM table and WHERE condition. Expected texts put this join
// right after the SELECT's two blanks, before " WHERE ".
const QString kJuncao = QStringLiteral(", CNC_Usuario_Admin usu");
const QString kCondicaoJuncao =
    QStringLiteral("UPPER(usu.usu_nome_usuario) = UPPER('ana') AND grid.Adm_Codigo_Admin = usu.Adm_Codigo_Admin");

// One period serves both date filters; entre passes the start of each day.
const QDate kDe(2024, 3, 1);
const QDate kAte(2024, 3, 31);

} // namespace

class ConsultaConcilManualTest : public ::testing::TestWithParam<const char*> {
protected:
    // The two instantiated strings differ in their provider, which is what makes them two
    // dialects.
    QString cs() const { return QString::fromLatin1(GetParam()); }
    QString entre(const char* coluna) const
    {
        return fnSQLEntreDatas(cs(), QString::fromLatin1(coluna), kDe.startOfDay(), kAte.startOfDay(), true);
    }
};

// The text of each filter: the view's SELECT and its two blanks, the administrator
// restriction, the terms joined by "AND" (their own blanks around them), the order.
TEST_P(ConsultaConcilManualTest, TextoDeCadaFiltro)
{
    // Turns a mutating lambda into a finished filter, so each case stays a const aggregate entry.
    const auto filtro = [](auto&& ajusta) {
        FiltroConcilManual f;
        ajusta(f);
        return f;
    };
    const struct {
        const char* caso;
        FiltroConcilManual filtro;
        QString esperado;
    } casos[] = {
        {"superuser, nothing chosen", filtro([](FiltroConcilManual&) {}), kSelectTrans + "  " + kOrdem},
        {"user whose access tables share the base",
         filtro([](FiltroConcilManual& f) { f.restricao = {kJuncao, kCondicaoJuncao}; }),
         kSelectTrans + "  " + kJuncao + " WHERE " + kCondicaoJuncao + " " + kOrdem},
        {"the same with both periods",
         filtro([](FiltroConcilManual& f) {
             f.restricao = {kJuncao, kCondicaoJuncao};
             // Both periods on: data_movimento comes first and data_hora_incl second, joined by
             // "AND " with no blank before it.
             f.bPeriodo = f.bPeriodoCMan = true;
             f.dtInicio = f.dtInicioCMan = kDe;
             f.dtFinal = f.dtFinalCMan = kAte;
         }),
         kSelectTrans + "  " + kJuncao + " WHERE " + kCondicaoJuncao + " " + " AND " + " " + entre("grid.data_movimento")
             + "AND " + entre("grid.data_hora_incl") + kOrdem},
        {"administrator chosen", filtro([](FiltroConcilManual& f) { f.sAdm = QStringLiteral("01"); }),
         kSelectTrans + "  " + " WHERE " + " grid.adm_codigo_admin = '01' " + kOrdem},
        {"user of a separate access base, linked to none",
         filtro([](FiltroConcilManual& f) {
             // An empty join with an IN (NULL) condition: only the condition follows WHERE, and
             // the store list comes after it.
             f.restricao = {QString(), QStringLiteral("grid.Adm_Codigo_Admin IN (NULL)")};
             f.sLojas = QStringLiteral("10,11");
         }),
         kSelectTrans + "  " + " WHERE " + " grid.Adm_Codigo_Admin IN (NULL) " + "AND" + " grid.loj_numero_loja IN (10,11) "
             + kOrdem},
        {"MV divergent in the due date, then MF",
         filtro([](FiltroConcilManual& f) {
             f.sStatusMV = QStringLiteral("DV");
             // With MV status DV, divergence type 2 adds cman_status_dv = 'VE' right after the MV
             // term.
             f.iTipoDivergencia = 2;
             // A status of two blanks still yields an MF term that compares the blanks literally.
             f.sStatusMF = QStringLiteral("  ");
         }),
         kSelectTrans + "  " + " WHERE " + " RTRIM(grid.tcon_tipo_conciliacao) = 'MV' AND grid.cman_status_conciliacao = 'DV' "
             + "AND" + " grid.cman_status_dv = 'VE' " + "AND"
             + " RTRIM(grid.tcon_tipo_conciliacao) = 'MF' AND grid.cman_status_conciliacao = '  ' " + kOrdem},
        {"divergence without MV DV is left out",
         filtro([](FiltroConcilManual& f) {
             f.sStatusMV = QStringLiteral("CM");
             // MV status CM: the expected text holds no cman_status_dv term.
             f.iTipoDivergencia = 0;
         }),
         kSelectTrans + "  " + " WHERE " + " RTRIM(grid.tcon_tipo_conciliacao) = 'MV' AND grid.cman_status_conciliacao = 'CM' "
             + kOrdem},
        {"justification, author, NSU and product, quotes doubled",
         filtro([](FiltroConcilManual& f) {
             f.sJust = QStringLiteral("2");
             // The quote in the author and the NSU comes out doubled. The justification is
             // expected unquoted, and the NSU as a prefix LIKE.
             f.sUsuario = QStringLiteral("o'neil");
             f.sNsu = QStringLiteral("12'3");
             f.sProduto = QStringLiteral("CC");
         }),
         kSelectTrans + "  " + " WHERE " + " grid.just_codigo = 2" + "AND" + " grid.usuario_incl = 'o''neil' " + "AND"
             + " grid.conc_nsu_admin LIKE '12''3%' " + "AND" + " grid.prod_codigo = 'CC'" + kOrdem},
        {"receipts view", filtro([](FiltroConcilManual& f) { f.iVisualizar = 3; f.sStatusMB = QStringLiteral("CM"); }),
         kSelectRec + "  " + " WHERE " + " RTRIM(grid.tcon_tipo_conciliacao) = 'MB' AND grid.cman_status_conciliacao = 'CM' "
             + kOrdem},
    };
    // A failure message names the case that broke.
    for (const auto& caso : casos)
        EXPECT_EQ(manual::sqlConcilManual(caso.filtro, cs()), caso.esperado) << caso.caso;
}

TEST_P(ConsultaConcilManualTest, ViewsDeCadaVisualizacao)
{
    const char* const views[] = {"VW_CONS_CONCIL_MANUAL_TRANS grid", "VW_CONS_CONCIL_MANUAL_PARC grid",
                                 "VW_CONS_CONCIL_MANUAL_AJ grid", "VW_CONS_CONCIL_MANUAL_REC grid"};
    // Index order must match the views array above: 0 transactions through 3 receipts.
    for (int visao = 0; visao < 4; ++visao) {
        FiltroConcilManual f;
        f.iVisualizar = visao;
        EXPECT_TRUE(manual::sqlConcilManual(f, cs()).contains(QLatin1String(views[visao]))) << visao;
    }
}

INSTANTIATE_TEST_SUITE_P(Dialetos, ConsultaConcilManualTest,
                         ::testing::Values("Provider=SQLOLEDB;Data Source=dados", "Provider=MSDAORA;Data Source=dados"));
