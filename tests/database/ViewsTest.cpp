/*
 * Checks the database views the inquiries read by running each inquiry's own SQL text against the
 * NegocioFixture data, once for SQL Server and once for Oracle. Each test builds a table of cases.
 * A case pairs a query text with a key column, the values that column must hold, and the columns
 * the result must carry. A loop runs each text through rows, reads the key with coluna, and asks
 * faltando for the requested columns that are absent, expecting an empty list. Text that differs
 * by dialect is chosen by oracle() branches or spliced in by the fixture's semLock, periodo and
 * dono helpers.
 */
#include "NegocioFixture.h"

// Every view as its inquiry reads it: the inquiry's own SQL text with one of its filters,
// in both dialects, giving the rows the filter picks and every column the inquiry reads.
class ViewsTest : public NegocioFixture {};

// Every TEST_P below runs twice, once per listed dialect. Inside a run, oracle() picks the
// matching SQL spelling, such as NVL against ISNULL or TO_CHAR against CONVERT, so each case's
// text is valid for the engine under test.
INSTANTIATE_TEST_SUITE_P(Dialetos, ViewsTest, ::testing::Values(dbengine::Dialect::SqlServer, dbengine::Dialect::Oracle));

namespace {

// The transaction list's row shape: shown, selected, exported and reconciled by mode "C".
const QStringList kLinhaTransacao = {
    "NSU_Admin", "Conc_NSU_Admin", "Adm_Codigo_Admin", "Conc_Data_Transacao", "Adm_Nome_Administradora", "Loj_Numero_Loja",
    "Loj_Nome_Loja", "Valor_Valido", "CSint_Numero_Parcelas", "CSint_Tipo_Plano", "CSint_Status_Tef", "CSint_Status_Adm",
    "Conc_Admin_Mov_Vendas", "Conc_Admin_Mov_Financ", "Conc_Admin_Mov_Banco", "CSint_Conc_Loja_Tef", "Conc_Admin_Evt_Fut",
    "CSint_Status_DV_Valor", "CSint_Status_DV_Taxa", "CSint_Status_DV_Pag", "Origem_Admin", "Origem_Loja", "Origem_Tef",
    "Mod_Descricao", "CSint_Valor_Loja", "CSint_Valor_Admin", "CSint_Valor_Tef", "CSint_Info_Transacao",
    "CSint_AProc_Origem_Loja", "CSint_AProc_Origem_Vendas", "CSint_AProc_Origem_Financ", "CSint_AProc_Origem_Banco",
    "CSint_AProc_Origem_Evt_Fut", "CSint_AProc_Origem_Tef", "CSint_Codigo_Resposta", "CDet_Numero_RV", "Prod_Codigo",
    "CSint_PDV", "CDet_Operador_PDV", "CDet_Ident_Terminal", "CSint_Data_Contabil", "CDet_Data_Terminal",
    "CSint_Tipo_Captura", "CDet_Modo_Entrada", "CDet_Modalidade_Pagto", "CDet_Cod_Processamento",
    "InstF_Codigo_Inst_Financ", "CDet_Valor_Acrescimo", "CSint_Codigo_Autorizacao"};

// Takes base by value, so appending to it leaves the shared kLinhaTransacao list untouched and
// each case gets its own extended list. For example, the 49 names of kLinhaTransacao plus the
// first case's 8 extras give a 57-name list.
QStringList mais(QStringList base, const QStringList& extras)
{
    // QStringList's operator<< with a list appends every element of extras in order; duplicates
    // are kept.
    return base << extras;
}

} // namespace

// Six inquiry texts over the transaction, parcel, modality and forecast views. Each is checked for
// the NSUs it picks, their instalment text and valid value, in the order its ORDER BY sets, plus
// the columns the list reads.
TEST_P(ViewsTest, TransactionViewsGiveTheListRowShapeUnderTheInquiryFilters)
{
    // Shared head of the transaction-list texts. Numero_Parcelas keeps CSint_Numero_Parcelas only
    // for plan '03' and is NULL otherwise. The constant CParc_Numero_Parcela of 0 gives these rows
    // the parcel column the parcel view carries. In the first case, NSU 1001 is expected as "" and
    // NSU 1002 as "3", so only 1002's row is plan '03'.
    const QString cabecaTransacao = QStringLiteral(
        "          SELECT grid.*, case when CSint_Tipo_Plano = '03' then CSint_Numero_Parcelas else Null end as "
        "Numero_Parcelas, 0 AS CParc_Numero_Parcela");
    // Restricts the rows to the administrators linked to user ANA, compared case-insensitively
    // through UPPER on both sides. semLock() goes right after the view alias and before the comma
    // join. The text ends in " AND ", so a caller must append a further condition, here the period
    // filter, or the SQL is incomplete.
    const QString juncaoUsuario = semLock()
                                  + QStringLiteral(", CNC_Usuario_Admin usu  WHERE UPPER(usu.usu_nome_usuario) = UPPER('ANA')"
                                                   " AND grid.Adm_Codigo_Admin = usu.Adm_Codigo_Admin  AND ");
    // One inquiry case. nsus, parcelas and valores are compared position by position with the
    // result rows. colunas names the columns that must be present, whatever their values.
    struct Caso {
        QString sql;
        QStringList nsus;      // Conc_NSU_Admin of the rows, in order
        QStringList parcelas;  // Numero_Parcelas of the rows
        QStringList valores;   // Valor_Valido
        QStringList colunas;
    };
    // The parcel case selects only grid.* yet requires Numero_Parcelas and CParc_Numero_Parcela,
    // so that view must supply both itself; its "2/3" is the view's own text. The open-MV case
    // accepts a blank or NULL sales code through the NVL/ISNULL with two blanks plus IS NULL. It
    // expects NSUs 2001 and -1, valued 80 and 20. The lot case formats conc_data_lote as
    // DD/MM/YYYY in both dialects (TO_CHAR mask, CONVERT style 103) before comparing it with
    // '05/03/2024'.
    const Caso casos[] = {
        // Transaction view, ordinary user: administrator 01 only, March.
        {cabecaTransacao + "  FROM VW_Concil_Sintetica_GRID  grid  " + juncaoUsuario
             + periodo(" Conc_Data_Transacao", "01/03/2024", "31/03/2024") + " ORDER BY Conc_Data_Transacao ",
         {"1001", "1002"}, {"", "3"}, {"100", "149"},
         mais(kLinhaTransacao, {"CSint_Data_Prev_Pag", "CDet_Data_Pag_RV", "CSint_NSU_Tef", "CDet_Maquineta",
                                "CSint_Flag_Exportado", "conc_data_lote", "Numero_Parcelas", "CParc_Numero_Parcela"})},
        // Parcel view: every parcel of the store hierarchy 10 expected in May.
        {"          SELECT grid.*  FROM VW_Concil_GRID  grid   WHERE  Loj_Numero_Loja IN (10,11,12)AND "
             + periodo(" CParc_Data_Prev_Pag", "01/05/2024", "31/05/2024") + " ORDER BY Conc_Data_Transacao ",
         {"1002"}, {"2/3"}, {"50"}, mais(kLinhaTransacao, {"Numero_Parcelas", "CParc_Numero_Parcela", "CParc_Data_Contabil"})},
        // Modality view: the cash part of the sale paid two ways.
        {cabecaTransacao + "  FROM VW_Concil_Modalidade_GRID  grid   WHERE  CDet_Modalidade_Pagto = '01' ORDER BY Conc_Data_Transacao ",
         {"2001"}, {""}, {"50"}, mais(kLinhaTransacao, {"CParc_Data_Prev_Pag", "CParc_Data_Contabil"})},
        // Open MV, blank code, as the inquiry writes it for the open status.
        {cabecaTransacao + "  FROM VW_Concil_Sintetica_GRID  grid   WHERE  ("
             + (oracle() ? QStringLiteral("NVL(Conc_Admin_Mov_Vendas,'  ')") : QStringLiteral("ISNULL(Conc_Admin_Mov_Vendas,'  ')"))
             + " = '  ' OR Conc_Admin_Mov_Vendas IS NULL) ORDER BY Conc_Data_Transacao ",
         {"2001", "-1"}, {"", ""}, {"80", "20"}, kLinhaTransacao},
        // The lot road: the transactions of a lot, approved by the administrator.
        {"          SELECT distinct vw.*     , case when CSint_Tipo_Plano = '03' then CSint_Numero_Parcelas else Null end as "
         "Numero_Parcelas, 0 AS CParc_Numero_Parcela  FROM VW_Concil_Sintetica_GRID vw"
             + semLock() + " WHERE "
             + (oracle() ? QStringLiteral(" TO_CHAR(vw.conc_data_lote, 'DD/MM/YYYY') ")
                         : QStringLiteral(" CONVERT(CHAR(10), vw.conc_data_lote, 103) "))
             + "= '05/03/2024'   AND vw.Loj_Numero_Loja = 11   AND vw.Adm_Codigo_Admin = '01'   AND vw.CSint_Tipo_Captura = '01'"
               "   AND vw.Prod_Codigo = 'CC'   AND "
             + (oracle() ? QStringLiteral("NVL(vw.Conc_Admin_Mov_Vendas, '  ')") : QStringLiteral("ISNULL(vw.Conc_Admin_Mov_Vendas, '  ')"))
             + " <> 'EM'   AND vw.CSint_Status_Adm = 'C' ORDER BY vw.Conc_Data_Transacao",
         {"1001"}, {""}, {"100"}, kLinhaTransacao},
        // The transactions of a forecast: its summary number and dates.
        {"          SELECT distinct vw.*  FROM VW_CONCIL_GRID_PREC vw WHERE vw.adm_codigo_admin = '01'   AND vw.cdet_numero_rv = 'RV2'"
         "   AND vw.loj_numero_loja = 12   AND "
             + (oracle() ? QStringLiteral("vw.cdet_data_rv = TO_DATE('06/03/2024', 'DD/MM/YYYY')   AND vw.cdet_data_pag_rv = "
                                          "TO_DATE('06/05/2024', 'DD/MM/YYYY')")
                         : QStringLiteral("vw.cdet_data_rv = CONVERT(DATETIME, '06/03/2024', 103)   AND vw.cdet_data_pag_rv = "
                                          "CONVERT(DATETIME, '06/05/2024', 103)"))
             + " ORDER BY vw.conc_data_transacao",
         {"1002"}, {"3"}, {"50"}, mais(kLinhaTransacao, {"cdet_data_rv", "cdet_data_pag_rv", "CParc_Numero_Parcela"})},
    };
    // EXPECT rather than ASSERT lets every case run even after one fails. Streaming the SQL text
    // into each message shows which case, in which dialect, went wrong.
    for (const Caso& caso : casos) {
        // rows returns a result handle that may be null; the later tests check it before use (rs
        // && ...).
        const auto rs = rows(caso.sql);
        EXPECT_EQ(coluna(rs, "Conc_NSU_Admin"), caso.nsus) << caso.sql.toStdString();
        EXPECT_EQ(coluna(rs, "Numero_Parcelas"), caso.parcelas) << caso.sql.toStdString();
        EXPECT_EQ(coluna(rs, "Valor_Valido"), caso.valores) << caso.sql.toStdString();
        // faltando lists the requested names the result lacks, so an empty list means every column
        // the inquiry reads is present.
        EXPECT_EQ(faltando(rs, caso.colunas), QStringList()) << caso.sql.toStdString();
    }
}

// Reads one transaction's name, status and origin columns in a single pass, checking that the view
// resolves codes to names, such as administrator 01 to "Cartão Alfa".
TEST_P(ViewsTest, TransactionRowsCarryTheirStatusesOriginsAndNames)
{
    // The NSU is compared as a number, unquoted, unlike the quoted codes elsewhere.
    const auto rs = rows("SELECT * FROM VW_Concil_Sintetica_GRID WHERE Conc_NSU_Admin = 1001");
    // Stops the test unless exactly one row came back, since the reads below take only the first
    // value of each column.
    ASSERT_TRUE(rs && rs->rowCount() == 1);
    // Paired by position with esperados: nomes[i] must read esperados[i], for example Origem_Admin
    // reads "*" and CDet_Numero_RV reads "RV1".
    const QStringList nomes = {"Adm_Nome_Administradora", "Loj_Nome_Loja", "Conc_Admin_Mov_Vendas", "CSint_Conc_Loja_Tef",
                               "Origem_Admin", "Origem_Loja", "Origem_Tef", "Mod_Descricao", "CDet_Numero_RV"};
    const QStringList esperados = {"Cartão Alfa", "Filial Norte", "00", "00", "*", "*", "*", "Cartão de Crédito", "RV1"};
    // Collects the first value of each named column. QStringList::value(0) on an empty list gives
    // an empty string, so a missing column shows up as a mismatch in the comparison rather than as
    // an out-of-range read.
    QStringList lidos;
    for (const QString& nome : nomes)
        lidos << coluna(rs, nome).value(0);
    EXPECT_EQ(lidos, esperados);
    // The open code comes back as two blanks.
    EXPECT_EQ(coluna(rs, "Conc_Admin_Mov_Financ"), QStringList({"  "}));
}

// Eight cases over the lot, detailed transaction, manual reconciliation, grouped reconciliation
// views. Each checks one key column in result order and a set of required columns.
TEST_P(ViewsTest, LotsReportAndManualReconciliationViewsUnderTheirFilters)
{
    // chave names the column whose values identify the rows; esperados lists them in the order the
    // query returns them.
    struct Caso {
        QString sql;
        QString chave;          // column identifying the rows
        QStringList esperados;  // its values in order
        QStringList colunas;
    };
    // In the lot case, a lot whose store and administrator values are equal gets STATUS_CONC '00'
    // and a NULL DIF_VALORES; any other lot gets two blanks and VALOR_ADMIN minus VALOR_LOJA. The
    // expected {"00", "  "} means the earlier lot by CONC_DATA_LOTE balances and the later one
    // does not. RTRIM lets a reconciliation type stored with trailing blanks equal 'MV'. In the
    // grouped case, PorcentagemTotal divides by a fixed 4: counts 3 and 1 give 300/4 = 75 and
    // 100/4 = 25.
    const Caso casos[] = {
        {"          SELECT grid.*,  CASE WHEN ABS(VALOR_LOJA - VALOR_ADMIN) <= 0.00 THEN '00' ELSE '  ' END AS STATUS_CONC"
         "     , CASE WHEN ABS(VALOR_LOJA - VALOR_ADMIN) <= 0.00 THEN Null ELSE VALOR_ADMIN - VALOR_LOJA END AS DIF_VALORES"
         "  FROM VW_CONCIL_LOTE grid   WHERE  Loj_Numero_Loja IN (10,11,12)AND "
             + periodo(" CONC_DATA_LOTE", "01/03/2024", "31/03/2024") + " ORDER BY CONC_DATA_LOTE ",
         "STATUS_CONC", {"00", "  "},
         {"Adm_Codigo_Admin", "Adm_Nome_Administradora", "Loj_Numero_Loja", "Loj_Nome_Loja", "Prod_Codigo",
          "Prod_Nome_Produto", "CLOTE_TIPO_CAPTURA", "CONC_DATA_LOTE", "VALOR_LOJA", "VALOR_ADMIN", "DIF_VALORES"}},
        {"SELECT * FROM VW_Concil_Sintetica_DET WHERE Adm_Codigo_Admin = '01'  AND "
             + periodo("Conc_Data_Transacao", "01/03/2024", "31/03/2024")
             + " ORDER BY Loj_Numero_Loja ASC, Adm_Codigo_Admin ASC, CSint_Status_Tef ASC",
         "Conc_NSU_Admin", {"1001", "1002"},
         {"CSint_Conc_Admin_Mov_Vendas", "CSint_Conc_Admin_Mov_Financ", "CSint_Conc_Admin_Mov_Banco", "CSint_Conc_Admin_Evt_Fut",
          "CSint_Conc_Loja_Tef", "CSint_Status_DV_Taxa", "CSint_Status_DV_Valor", "CSint_Status_DV_Pag", "CSint_Data_Contabil",
          "CSint_NSU_Tef", "CSint_Info_Transacao", "CDet_Numero_RV", "CDet_Maquineta", "CSint_PDV", "CSint_Numero_Parcelas",
          "CSint_Tipo_Plano", "Valor_Valido", "CSint_Tipo_Captura", "CSint_Codigo_Resposta", "Origem_Admin", "Origem_Loja",
          "Origem_Tef", "CSint_Flag_Exportado"}},
        {"          SELECT cman_id_conciliacao, adm_nome_administradora, loj_nome_loja, data_hora_incl, nsu_admin"
         "     , conc_data_transacao, numero_parcelas, valor_valido, tcon_tipo_conciliacao, cman_status_conciliacao"
         "     , cman_status_dv, usuario_incl, just_desc, grid.adm_codigo_admin, csint_numero_parcelas, conc_nsu_admin"
         "  FROM VW_CONS_CONCIL_MANUAL_TRANS grid  , CNC_Usuario_Admin usu "
             + semLock() + " WHERE UPPER(usu.usu_nome_usuario) = UPPER('Ana') AND grid.adm_codigo_admin = usu.adm_codigo_admin  AND "
             + " RTRIM(grid.tcon_tipo_conciliacao) = 'MV' AND grid.cman_status_conciliacao = 'CM'  AND "
             + periodo("grid.data_movimento", "01/03/2024", "31/03/2024") + " ORDER BY grid.data_movimento ",
         "conc_nsu_admin", {"1001"}, {"just_desc", "numero_parcelas"}},
        {"          SELECT cman_id_conciliacao, adm_nome_administradora, loj_nome_loja, data_hora_incl, nsu_admin"
         "     , conc_data_transacao, numero_parcelas, valor_valido, tcon_tipo_conciliacao, cman_status_conciliacao"
         "     , cman_status_dv, usuario_incl, just_desc, grid.adm_codigo_admin, csint_numero_parcelas, conc_nsu_admin"
         "  FROM VW_CONS_CONCIL_MANUAL_PARC grid   WHERE  grid.loj_numero_loja IN (10,11,12)  AND  grid.prod_codigo = 'CC'"
         " ORDER BY grid.data_movimento ",
         "numero_parcelas", {"1/3"}, {"csint_numero_parcelas", "valor_valido"}},
        {"          SELECT cman_id_conciliacao, adm_nome_administradora, loj_nome_loja, data_hora_incl, aj_numero_rv"
         "     , aj_data_ajuste, prec_data_pag, aj_identificador, aj_valor_ajuste, tcon_tipo_conciliacao"
         "     , cman_status_conciliacao, cman_status_dv, usuario_incl, just_desc, grid.adm_codigo_admin, loj_numero_loja"
         "  FROM VW_CONS_CONCIL_MANUAL_AJ grid   WHERE  grid.usuario_incl = 'bia'  AND  grid.just_codigo = 2"
         " ORDER BY grid.data_movimento ",
         "aj_identificador", {"AJ2"}, {"aj_valor_ajuste", "prec_data_pag"}},
        {"          SELECT cman_id_conciliacao, adm_nome_administradora, loj_nome_loja,  data_hora_incl, rec_data_pag"
         "     , rec_valor_credito, tcon_tipo_conciliacao, cman_status_conciliacao, cman_status_dv, usuario_incl"
         "     , just_desc, grid.adm_codigo_admin, loj_numero_loja, rec_banco  FROM VW_CONS_CONCIL_MANUAL_REC grid   WHERE  "
             + periodo("grid.data_hora_incl", "01/04/2024", "30/04/2024") + " ORDER BY grid.data_movimento ",
         "rec_banco", {"341"}, {"rec_valor_credito"}},
        {"         SELECT just_desc AS Descricao, COUNT(just_codigo) AS Ocorrencias, ((COUNT(just_codigo) * 100) / 4) AS"
         " PorcentagemTotal  FROM VW_CONCIL_AGRUPADA VW WHERE  VW.Adm_Codigo_Admin = '01' AND VW.CMan_Status_Conciliacao = 'CM'"
         " GROUP BY just_desc",
         "Ocorrencias", {"3", "1"}, {"Descricao", "PorcentagemTotal"}},
        {"SELECT CORREC.Usuario_Incl, CORREC.just_codigo, CORREC.just_desc, ADMIN.Adm_Nome_Administradora"
         " , CORREC.TCon_Tipo_Conciliacao, CORREC.ValorValido  FROM VW_CONCIL_AGRUPADA CORREC, CNC_Administradora ADMIN"
             + semLock() + " WHERE CORREC.Adm_Codigo_Admin = ADMIN.Adm_Codigo_Admin  AND  CORREC.Status_Conciliacao = 'CM'"
             " ORDER BY CORREC.Usuario_Incl, ADMIN.Adm_Nome_Administradora, CORREC.just_desc",
         "Usuario_Incl", {"ana", "ana", "bia", "bia"}, {"ValorValido", "TCon_Tipo_Conciliacao"}},
    };
    // Compares keys in the order returned, so each case's expected list follows its ORDER BY.
    for (const Caso& caso : casos) {
        const auto rs = rows(caso.sql);
        EXPECT_EQ(coluna(rs, caso.chave), caso.esperados) << caso.sql.toStdString();
        EXPECT_EQ(faltando(rs, caso.colunas), QStringList()) << caso.sql.toStdString();
    }
}

// Seven cases over the receivables, forecast, store-forecast and adjustment views. Their keys are
// compared as sets rather than in order.
TEST_P(ViewsTest, ReceivablesAndAdjustmentViewsUnderTheirFilters)
{
    // NVL and ISNULL both take (value, replacement), so only the function name changes between
    // dialects. It is spliced in front of "(Aj_Conc_Admin_Mov_Financ,'  ')" to treat a NULL code
    // as two blanks, that is, as still pending.
    const QString nulo = oracle() ? QStringLiteral("NVL") : QStringLiteral("ISNULL");
    // Same case shape as the other tests. An empty colunas, as in the pending-adjustments case,
    // leaves only the key check, since faltando then has nothing to report.
    struct Caso {
        QString sql;
        QString chave;
        QStringList esperados;
        QStringList colunas;
    };
    // The forecast cases keep only parcels above 0, so their Numero_Parcela CASE never yields NULL
    // here. The store-forecast case takes valor_bruto_adm and the liquid difference from the RV
    // columns whenever PRec_Data_RO is set. The fn_StatusConciliacaoVendas call appears both as
    // column MV and in the WHERE, and only store 11 has status 'C'. In the last case, REVISAO maps
    // 'A' to ANALISADO and a single blank to PENDENTE; any other value yields NULL. Its BETWEEN
    // has equal bounds, so it picks just the month '2024/04'.
    const Caso casos[] = {
        {"               SELECT *     FROM VW_Recebimento_GRID grid        , CNC_Usuario_Admin usu" + semLock()
             + "    WHERE UPPER(usu.usu_nome_usuario) = UPPER('ana')      and grid.Adm_Codigo_Admin = usu.Adm_Codigo_Admin  AND "
             + periodo("Rec_Data_Pag", "01/04/2024", "30/04/2024"),
         "Credito", {"48", "92"},
         {"Adm_Codigo_Admin", "Adm_Nome_Administradora", "Loj_Numero_Loja", "Loj_Nome_Loja", "Rec_Data_Pag", "Rec_Banco",
          "Rec_Concil_Bancaria", "Ajustado", "Credito", "Rec_Valor_Credito", "Rec_Info_Recebimento"}},
        {"               SELECT DISTINCT grid.*, PRec_Conc_Admin_Mov_Financ AS MF, case when PRec_Numero_Parcela = 0 then Null"
         " else PRec_Numero_Parcela end as Numero_Parcela     FROM VW_Previsao_Recebimento_GRID grid    WHERE grid.PRec_Numero_RO"
         " LIKE 'RV%' AND (grid.PRec_Numero_Parcela > 0) ",
         "Parcela_de_a", {"1/3", "2/3"},
         {"PRec_Data_Pag_Real", "PRec_Conc_Admin_Mov_Financ", "PRec_Concil_Bancaria", "PRec_Valor_Bruto", "PRec_Valor_Liquido",
          "PRec_Valor_Ajustado", "PRec_Valor_Credito", "PRec_Valor_Encargos", "PRec_Valor_Comissao", "PRec_Valor_Rejeitado",
          "PRec_Valor_Previsto", "PRec_Numero_Parcelas", "MF", "Numero_Parcela"}},
        // Forecasts whose adjustments are still pending.
        {"               SELECT DISTINCT grid.*, PRec_Conc_Admin_Mov_Financ AS MF, case when PRec_Numero_Parcela = 0 then Null"
         " else PRec_Numero_Parcela end as Numero_Parcela     FROM VW_Previsao_Recebimento_GRID grid, CNC_AJUSTES aj"
             + semLock() + "    WHERE      grid.Adm_Codigo_Admin = aj.Adm_Codigo_Admin and grid.PRec_Numero_RO = aj.Aj_Numero_RV"
             " and grid.PRec_Data_RO = aj.Aj_Data_Ajuste and grid.Loj_Numero_Loja = aj.Loj_Numero_Loja and grid.PRec_Data_Pag ="
             " aj.PRec_Data_Pag AND "
             + nulo + "(Aj_Conc_Admin_Mov_Financ,'  ') = '  ' ",
         "PRec_Numero_RO", {"RV1"}, {}},
        {"               SELECT grid.Adm_Codigo_Admin, grid.Adm_Nome_Administradora, grid.Loj_Numero_Loja, grid.Loj_Nome_Loja"
         "        , grid.data_transacao, grid.PRec_Data_Pag, grid.PRec_Data_Pag_Real, grid.Prod_Codigo, grid.Prod_Nome_Produto,"
         " grid.PRec_Numero_RO        , grid.PRec_Conc_Admin_Mov_Financ as PRec_Conc_MovFinanc, grid.data_pagamento"
         "        , grid.PRec_Concil_Bancaria, grid.PRec_Data_RO, grid.valor_credito        , grid.valor_bruto_loja,"
         " grid.valor_liquido_loja        , CASE WHEN grid.PRec_Data_RO IS NULL THEN grid.valor_bruto_adm ELSE grid.valor_bruto_rv"
         " END AS valor_bruto_adm        , grid.valor_liquido_loja - CASE WHEN grid.PRec_Data_RO IS NULL THEN grid.valor_liquido_adm"
         " ELSE grid.valor_liquido_rv END AS difLojaAdm     FROM VW_LJ_PREVISAO_RECEBTO_GRID grid    WHERE "
             + periodo("grid.data_transacao", "01/03/2024", "31/03/2024") + " AND  grid.Prod_Codigo = 'CC'"
             + "    ORDER BY grid.adm_codigo_admin, grid.loj_numero_loja",
         "data_pagamento", {"2024-04-04T00:00:00.000", "2024-04-05T00:00:00.000", "2024-05-05T00:00:00.000", "2024-06-05T00:00:00.000"},
         {"PRec_Conc_MovFinanc", "valor_bruto_adm", "difLojaAdm"}},
        // The sales status of the store's receivables, in the select and in the filter.
        {"               SELECT grid.Adm_Codigo_Admin, grid.Loj_Numero_Loja, grid.data_pagamento        , "
             + dono("fn_StatusConciliacaoVendas( grid.Adm_Codigo_Admin, grid.data_transacao, grid.Loj_Numero_Loja,"
                    " grid.PRec_Numero_RO)")
             + " as MV     FROM VW_LJ_PREVISAO_RECEBTO_GRID grid    WHERE "
             + dono("fn_StatusConciliacaoVendas( grid.Adm_Codigo_Admin, grid.data_transacao, grid.Loj_Numero_Loja,"
                    " grid.PRec_Numero_RO)")
             + " = 'C' AND grid.Adm_Codigo_Admin = '01'    ORDER BY grid.adm_codigo_admin, grid.loj_numero_loja",
         "Loj_Numero_Loja", {"11"}, {"MV"}},
        {"          SELECT aj.*  FROM VW_AJUSTES_GRID aj" + semLock()
             + ", CNC_Usuario_Admin usu  WHERE UPPER(usu.usu_nome_usuario) = UPPER('ANA') AND aj.Adm_Codigo_Admin ="
               " usu.Adm_Codigo_Admin  AND  Loj_Numero_Loja IN (10,11)AND "
             + periodo("DATA_PAGAMENTO", "01/04/2024", "03/04/2024") + " ORDER BY Aj_Data_Ajuste ",
         "Aj_Identificador", {"AJ2"},
         {"Adm_Nome_Administradora", "Aj_Numero_RV", "Aj_Data_Ajuste", "PRec_Data_Pag", "Data_Pagamento", "Loj_Nome_Loja",
          "Aj_Loja_Original", "LOJ_NOME_LOJA_ORIGINAL", "Aj_Valor_Ajuste", "Aj_Conc_Admin_Mov_Financ", "MOT_DESCRICAO",
          "TA_Codigo", "TA_DESCRICAO", "Prod_Codigo", "Aj_Flag_Exportado", "Conc_Data_Transacao", "Aj_RV_Original",
          "Aj_Num_Cartao", "Conc_NSU_Admin"}},
        {"          SELECT aj.*, CASE STATUS_REVISAO WHEN 'A' THEN 'ANALISADO' WHEN ' ' THEN 'PENDENTE' END AS REVISAO"
         "  FROM VW_AJUSTES_GRID2 aj   WHERE  TA_Codigo = 'AL' AND MES_PAG BETWEEN '2024/04' AND '2024/04' ORDER BY MES_MOV ",
         "REVISAO", {"PENDENTE"},
         {"Adm_Nome_Administradora", "Loj_Nome_Loja", "MES_MOV", "MES_PAG", "STATUS_REVISAO", "Total_de_Ajustes",
          "Valor_Aluguel_Mensal", "STATUS_ATUAL"}},
    };
    for (const Caso& caso : casos) {
        const auto rs = rows(caso.sql);
        QStringList valores = coluna(rs, caso.chave);
        // Only the data_pagamento key is rewritten. Each row's value is read as a date-time and
        // formatted as ISO text with milliseconds, for example "2024-04-04T00:00:00.000", so the
        // expectation does not depend on coluna's own text for dates. The rs check also guards
        // against a null result.
        if (caso.chave == QLatin1String("data_pagamento"))
            for (int r = 0; rs && r < rs->rowCount(); ++r)
                valores[r] = rs->value(r, rs->columnIndex(caso.chave)).toDateTime().toString(Qt::ISODateWithMs);
        // Most of these texts set no order: the rows are compared as a set.
        QStringList esperados = caso.esperados;
        // Both lists are sorted with the same string order, so only the multiset of values counts.
        // Duplicates are kept, and "100" would sort before "48" on both sides alike.
        valores.sort();
        esperados.sort();
        EXPECT_EQ(valores, esperados) << caso.sql.toStdString();
        EXPECT_EQ(faltando(rs, caso.colunas), QStringList()) << caso.sql.toStdString();
    }
}

// Eleven cases over the file-processing, file-description, export summary and accounting report
// views. Each checks one key column in result order and its required columns.
TEST_P(ViewsTest, FileAndManagementViewsUnderTheirFilters)
{
    struct Caso {
        QString sql;
        QString chave;
        QStringList esperados;
        QStringList colunas;
    };
    // Columns common to the four description views of processed files. NOME_ADMINISTRADORA is the
    // alias those four queries give ADM_NOME_ADMINISTRADORA, so it is present only because the
    // text selects it. Each case adds its own names to this list with QStringList's operator+.
    const QStringList arquivo = {"Or_Codigo", "OR_NOME", "Loj_Numero_Loja", "LOJ_NOME_LOJA", "AProc_Data_Movimento",
                                 "AProc_Num_Seq_Arquivo", "AProc_Num_Seq_Proc", "Adm_Codigo_Admin", "ADM_NOME_ADMINISTRADORA",
                                 "NOME_ADMINISTRADORA"};
    // The VW_APROC_DESC_PREC case shows PRec_Valor_Previsto unless it is 0, then
    // PRec_Valor_Credito; the expected "12" is whichever applies. The export sums split on
    // Res_Tipo: 0 for the totals and 1 for the per-store adjustments. In the summary case, the
    // correlated subquery adds the type-1 liquid values of the same store, movement day and
    // payment day. Only the first of the four type-0 groups has any, so the other three yield
    // NULL, expected as empty strings.
    const Caso casos[] = {
        {"SELECT * FROM VW_Arquivos_Proc_GRID WHERE  Or_Codigo = 'LJ' AND Loj_Ind_Ativa = 'S' AND "
             + periodo(" AProc_Data_Movimento ", "05/03/2024", "05/03/2024"),
         "AProc_Nome_Arquivo", {"LJ11_0305.TXT"},
         {"Or_Nome", "Loj_Nome_Loja", "AProc_Data_Entrada", "SArq_Descricao", "AProc_Num_Seq_Arquivo", "AProc_Num_Seq_Proc"}},
        {"            SELECT GRID.*, ADM_NOME_ADMINISTRADORA AS NOME_ADMINISTRADORA, " + dono("FN_VALORVALIDO")
             + "(CSINT_VALOR_TEF, CSINT_VALOR_ADMIN, CSINT_VALOR_LOJA) AS VALOR_VALIDO  FROM VW_APROC_DESC_CONCIL GRID    WHERE  "
             + periodo("CONC_DATA_TRANSACAO", "01/03/2024", "31/03/2024"),
         "DConc_Ocorrencia", {"Loja não cadastrada"},
         arquivo + QStringList{"DConc_Sequencial", "DConc_Data_Ocorrencia", "Conc_NSU_Admin", "LOJ_NOME_LOJA_CONCIL",
                               "Loj_Numero_Loja_Concil", "VALOR_VALIDO", "PROD_NOME_PRODUTO", "TP_DESCRICAO",
                               "CDet_Validade_Cartao"}},
        {"            SELECT GRID.*, ADM_NOME_ADMINISTRADORA AS NOME_ADMINISTRADORA, CASE WHEN PRec_Valor_Previsto = 0 THEN"
         " PRec_Valor_Credito ELSE PRec_Valor_Previsto END AS VALOR  FROM VW_APROC_DESC_PREC GRID        , CNC_Usuario_Admin usu"
             + semLock() + "    WHERE UPPER(usu.usu_nome_usuario) = UPPER('ana')      and grid.Adm_Codigo_Admin = usu.Adm_Codigo_Admin  AND "
             + "LOJ_NUMERO_LOJA_PREC IN (10,11,12) AND " + periodo("PRec_Data_RO", "01/03/2024", "31/03/2024"),
         "VALOR", {"12"}, arquivo + QStringList{"DPRec_Sequencial", "DPrec_Ocorrencia", "LOJ_NOME_LOJA_PREC", "PRec_Numero_RO"}},
        {"            SELECT GRID.*, ADM_NOME_ADMINISTRADORA AS NOME_ADMINISTRADORA  FROM VW_APROC_DESC_AJUSTES GRID    WHERE  "
             + periodo("AJ_DATA_AJUSTE", "05/03/2024", "05/03/2024"),
         "DAj_Ocorrencia", {"Motivo desconhecido"},
         arquivo + QStringList{"DAj_Sequencial", "LOJ_NOME_LOJA_AJ", "Aj_Valor_Ajuste", "MOT_DESCRICAO", "Mot_Codigo"}},
        {"            SELECT GRID.*, ADM_NOME_ADMINISTRADORA AS NOME_ADMINISTRADORA  FROM VW_APROC_DESC_REC GRID    WHERE  "
             + periodo("REC_DATA_PAG", "05/03/2024", "05/03/2024"),
         "Rec_Valor_Credito", {"7"}, arquivo + QStringList{"DRec_Sequencial", "LOJ_NOME_LOJA_REC", "Rec_Info_Recebimento"}},
        {"SELECT SUM(RExp.Res_Valor_Bruto) Tot_Bruto , SUM(RExp.Res_Valor_Liquido) Tot_Tarifa  FROM VW_RESUMO_EXP RExp, CNC_Produto"
         " Prod WHERE RExp.Prod_Codigo = Prod.Prod_Codigo AND RExp.Adm_Codigo_Admin = '01' AND RExp.Res_Tipo = 0",
         "Tot_Bruto", {"250"}, {"Tot_Tarifa"}},
        {"SELECT Res.LOJ_NUMERO_LOJA LOJ_NUMERO_LOJA , SUM(Res.RES_VALOR_BRUTO) Valor_Bruto , SUM(Res.RES_TARIFA) Valor_Tarifa"
         " FROM VW_RESUMO_EXP Res INNER JOIN CNC_LOJA Loj ON RES.LOJ_NUMERO_LOJA = LOJ.LOJ_NUMERO_LOJA WHERE Res.RES_TIPO = 1"
         " GROUP BY Res.LOJ_NUMERO_LOJA ORDER BY Res.LOJ_NUMERO_LOJA",
         "Valor_Bruto", {"-8"}, {"Valor_Tarifa"}},
        // The receivables summary puts its day into the text as "DD/MM/YYYY", unconverted: the
        // view's dates compare with it as dates.
        {"SELECT Res.LOJ_NUMERO_LOJA LOJ_NUMERO_LOJA , Loj.LOJ_NOME_LOJA LOJ_NOME_LOJA , SUM(Res.RES_VALOR_BRUTO) Valor_Bruto ,"
         " SUM(Res.RES_VALOR_LIQUIDO) Valor_Liq , SUM(Res.RES_TARIFA) Valor_Tarifa , (SELECT SUM(RES2.RES_VALOR_LIQUIDO) FROM"
         " VW_RESUMO_EXP Res2 WHERE Res2.RES_TIPO = 1 AND Res2.LOJ_NUMERO_LOJA = Res.LOJ_NUMERO_LOJA AND Res2.RES_DATA_MOV ="
         " Res.RES_DATA_MOV AND Res2.RES_DATA_PAG = Res.RES_DATA_PAG AND Res2.RES_DATA_MOV <= '15/03/2024' AND"
         " Res2.RES_DATA_PAG  > '15/03/2024' GROUP BY Res2.LOJ_NUMERO_LOJA, Res2.RES_DATA_MOV, Res2.RES_DATA_PAG) Valor_Ajuste ,"
         " Res.Res_Data_Mov , Res.Res_Data_Pag FROM VW_RESUMO_EXP Res INNER JOIN CNC_LOJA Loj ON RES.LOJ_NUMERO_LOJA ="
         " LOJ.LOJ_NUMERO_LOJA WHERE Res.RES_TIPO = 0 AND Res.RES_DATA_MOV <= '15/03/2024' AND Res.RES_DATA_PAG  > '15/03/2024'"
         " GROUP BY Res.LOJ_NUMERO_LOJA, Loj.LOJ_NOME_LOJA, Res.Res_Data_Mov, Res.Res_Data_Pag ORDER BY Res.LOJ_NUMERO_LOJA,"
         " Res.Res_Data_Mov, Res.Res_Data_Pag",
         "Valor_Ajuste", {"-5", "", "", ""}, {"Valor_Bruto", "Valor_Liq", "Valor_Tarifa", "Res_Data_Mov", "Res_Data_Pag"}},
        {"SELECT * FROM VW_REL_PREVISAO_CONTABIL WHERE Adm_Codigo_Admin = '01' AND Loj_Numero_loja = 12 AND Mov_Financ = '  '",
         "CParc_Numero_Parcela", {"2", "3"}, {"Data_Trans", "Data_Pag"}},
        {"SELECT * FROM VW_REL_DIARIO_AUX_LIQ_ADM WHERE Adm_Codigo_Admin = '01' AND Loj_Numero_loja = 12",
         "PRec_Numero_Parcela", {"1", "2"}, {"DataPrevPrimLiq"}},
        {"SELECT * FROM VW_REL_DIARIO_AUX_RECB_TEF WHERE Adm_Codigo_Admin = '01'", "Conc_NSU_Admin", {"1001"},
         {"Conc_Data_Transacao", "Loj_Numero_loja"}},
    };
    // Compares keys in the order returned, as in the lots test; the SQL text in each message tells
    // the failing case apart.
    for (const Caso& caso : casos) {
        const auto rs = rows(caso.sql);
        EXPECT_EQ(coluna(rs, caso.chave), caso.esperados) << caso.sql.toStdString();
        EXPECT_EQ(faltando(rs, caso.colunas), QStringList()) << caso.sql.toStdString();
    }
}
