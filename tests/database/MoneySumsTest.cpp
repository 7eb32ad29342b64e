#include "NegocioFixture.h"

// Amounts the views add up come out exact to the cent: parcels, fees, adjustments and
// rentals whose floating sum misses its decimal total by a hair (0,10 + 0,20 is not 0,30
// in binary, 0,10 + 0,20 - 0,30 is not 0) give the total itself, so that equal amounts
// compare equal and amounts that cancel out add up to exactly nothing.
class MoneySumsTest : public NegocioFixture {};

INSTANTIATE_TEST_SUITE_P(Dialetos, MoneySumsTest, ::testing::Values(dbengine::Dialect::SqlServer, dbengine::Dialect::Oracle));

TEST_P(MoneySumsTest, ViewTotalsAreExactToTheCent)
{
    // Store 20 in July: two service sales of administrator 02 due the same day (gross 0,10
    // and 0,20, net 0,03 and 0,06: fees 0,07 and 0,14), three rental adjustments of
    // administrator 01 that cancel out, and its rental contracts of 3 x 0,10 and 1 x 0,30.
    exec(R"sql(
INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja, Prod_Codigo,
    CSint_Valor_Admin, CSint_Valor_Loja, CSint_Numero_Parcelas, CSint_Data_Contabil) VALUES
    (90, 9001, '02', '2024-07-01 10:00:00', 20, 'TX', 0.10, 0.10, 1, '2024-07-01 00:00:00'),
    (91, 9002, '02', '2024-07-01 11:00:00', 20, 'TX', 0.20, 0.20, 1, '2024-07-01 00:00:00');
INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Valor_Parcela, CParc_Valor_Liquido, CParc_Data_Prev_Pag) VALUES
    (90, 1, 0.10, 0.03, '2024-08-01 00:00:00'),
    (91, 1, 0.20, 0.06, '2024-08-01 00:00:00');
INSERT INTO CNC_AJUSTES (Aj_Id, Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja, Aj_Identificador,
    Aj_Data_Pagamento, Aj_Valor_Ajuste, Mot_Codigo, Prod_Codigo) VALUES
    (90, '01', 'RV9', '2024-07-02 00:00:00', '2024-08-02 00:00:00', 20, 'AJ90', '2024-08-02 00:00:00', 0.10, 'M1', 'CC'),
    (91, '01', 'RV9', '2024-07-02 00:00:00', '2024-08-02 00:00:00', 20, 'AJ91', '2024-08-02 00:00:00', 0.20, 'M1', 'CC'),
    (92, '01', 'RV9', '2024-07-02 00:00:00', '2024-08-02 00:00:00', 20, 'AJ92', '2024-08-02 00:00:00', -0.30, 'M1', 'CC');
INSERT INTO CNC_ALUGUEL_POS (Adm_Codigo_Admin, Loj_Numero_Loja, APOS_Numero_Contrato, APOS_Quantidade_POS, APOS_Valor_Unitario) VALUES
    ('01', 20, 'C7', 3, 0.10), ('01', 20, 'C8', 1, 0.30);
)sql");

    const QString vendas = QStringLiteral(" FROM VW_RESUMO_EXP WHERE Loj_Numero_Loja = 20 AND Prod_Codigo = 'TX' AND Res_Tipo = 0");
    const QString ajustes = QStringLiteral(" FROM VW_RESUMO_EXP WHERE Loj_Numero_Loja = 20 AND Res_Tipo = 1");
    const QString aluguel = QStringLiteral(" FROM VW_AJUSTES_GRID2 WHERE Loj_Numero_Loja = 20");
    const struct {
        QString sql;
        double total;
    } casos[] = {
        {"SELECT Res_Valor_Bruto" + vendas, 0.30},
        {"SELECT Res_Valor_Liquido" + vendas, 0.21}, // a service product's net is its fee
        {"SELECT Res_Tarifa" + vendas, 0.21},
        {"SELECT Res_Valor_Bruto" + ajustes, 0},
        {"SELECT Res_Valor_Liquido" + ajustes, 0},
        {"SELECT TOTAL_DE_AJUSTES" + aluguel, 0},
        {"SELECT VALOR_ALUGUEL_MENSAL" + aluguel, 0.60},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql.toStdString());
        const dbengine::ResultSetPtr rs = rows(c.sql);
        ASSERT_EQ(rs->rowCount(), 1);
        EXPECT_EQ(rs->value(0, 0).toDouble(), c.total);
    }
}

// The administrator's values of the store's receivables share the sale's administrator value
// out over its parcels to the cent: a sale of whole amounts (kept as integers) keeps the
// cents of its share, and a share of exactly half a cent goes away from zero, a negative
// parcel's alike.
TEST_P(MoneySumsTest, TheStoreViewSharesTheAdministratorsValueToTheCent)
{
    // Store 20, administrator 02, product TX, each sale on a day of its own and without a
    // summary: its administrator's values are its share of the sale's.
    exec(R"sql(
INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja, Prod_Codigo,
    CSint_Valor_Admin, CSint_Valor_Loja, CSint_Numero_Parcelas, CSint_Data_Contabil) VALUES
    (90, 9001, '02', '2024-06-03 10:00:00', 20, 'TX', 99.00, 100.00, 1, '2024-06-03 00:00:00'),
    (91, 9002, '02', '2024-06-04 10:00:00', 20, 'TX', 196.93, 193.10, 1, '2024-06-04 00:00:00'),
    (92, 9003, '02', '2024-06-05 10:00:00', 20, 'TX', 196.93, 193.10, 1, '2024-06-05 00:00:00');
INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Valor_Parcela, CParc_Valor_Liquido, CParc_Data_Prev_Pag) VALUES
    (90, 1, 100.00, 98.00, '2024-07-03 00:00:00'),
    (91, 1, 96.55, 193.10, '2024-07-04 00:00:00'),
    (92, 1, -96.55, -96.55, '2024-07-05 00:00:00');
)sql");

    const dbengine::ResultSetPtr rs = rows(QStringLiteral(
        "SELECT valor_bruto_loja, valor_bruto_adm, valor_liquido_loja, valor_liquido_adm FROM VW_LJ_PREVISAO_RECEBTO_GRID "
        "WHERE Loj_Numero_Loja = 20 AND Prod_Codigo = 'TX' ORDER BY data_transacao"));
    const std::vector<std::vector<double>> esperado = {
        {100.00, 99.00, 98.00, 97.02},   // 99,00 x 98,00 / 100,00, not 97,00
        {96.55, 98.47, 193.10, 196.93},  // 196,93 x 96,55 / 193,10 = 98,465
        {-96.55, -98.47, -96.55, -98.47},
    };
    ASSERT_EQ(rs->rowCount(), int(esperado.size()));
    for (int r = 0; r < rs->rowCount(); ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(rs->value(r, c).toDouble(), esperado[r][c]) << "row " << r << ", column " << c;
}
