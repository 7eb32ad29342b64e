// The grid recordsets of the views from their statements' rows: running balances kept to
// the cent over many rows, and the totalised services after a failed opening statement.

#include "views/frmPosicaoContasRecData.h"
#include "views/frmVisaoTotalizada.h"

#include <gtest/gtest.h>

using namespace visoes;

namespace {

ado::Recordset resultado(std::vector<dbengine::Column> colunas, const std::vector<std::vector<QVariant>>& linhas)
{
    auto rs = std::make_shared<dbengine::ResultSet>(std::move(colunas));
    for (const auto& l : linhas)
        rs->appendRow(l);
    return ado::Recordset(rs);
}

QString texto(ado::Recordset& rs, const char* campo)
{
    return textoGradeValor(rs.field(QLatin1String(campo)));
}

} // namespace

// 50,000 groups whose balance is a floating 0,01 each: the running balance ends on 500,00
// exactly, and the total row sums every cent.
TEST(GradesVisoes, PositionRunningBalanceKeepsEveryCent)
{
    using dbengine::ColumnType;
    std::vector<std::vector<QVariant>> linhas;
    const int n = 50000;
    for (int i = 0; i < n; ++i)
        linhas.push_back({qlonglong(11), QStringLiteral("Filial"), QStringLiteral("2024-03-10 00:00:00"),
                          QStringLiteral("2024-04-10 00:00:00"), 0.11, 0.07, QVariant(), 0.03});
    ado::Recordset r = resultado({{"LOJ_NUMERO_LOJA", ColumnType::Integer},
                                  {"LOJ_NOME_LOJA", ColumnType::Text},
                                  {"Res_Data_Mov", ColumnType::Text},
                                  {"Res_Data_Pag", ColumnType::Text},
                                  {"Valor_Bruto", ColumnType::Double},
                                  {"Valor_Tarifa", ColumnType::Double},
                                  {"Valor_Ajuste", ColumnType::Double},
                                  {"Valor_Liq", ColumnType::Double}},
                                 linhas);
    const ado::RecordsetPtr grade = gradePosicao(r);
    ASSERT_EQ(grade->recordCount(), n + 1);
    grade->moveFirst();
    EXPECT_EQ(grade->field(QStringLiteral("res_data_mov")).toDateTime().date(), QDate(2024, 3, 10));
    EXPECT_EQ(texto(*grade, "ajuste"), QStringLiteral("0,00")) << "a Null adjustment reads as 0";
    grade->setAbsolutePosition(n);
    EXPECT_EQ(texto(*grade, "saldo_final"), QStringLiteral("500,00"));
    grade->moveLast();
    EXPECT_EQ(grade->field(QStringLiteral("loja")).toString(), QStringLiteral("0"));
    EXPECT_EQ(grade->field(QStringLiteral("loj_nome_loja")).toString(), QStringLiteral("Total: "));
    EXPECT_EQ(texto(*grade, "valor"), QStringLiteral("5.500,00"));
    EXPECT_EQ(texto(*grade, "tarifa"), QStringLiteral("3.500,00"));
    EXPECT_EQ(texto(*grade, "liquido"), QStringLiteral("1.500,00"));
    EXPECT_TRUE(grade->field(QStringLiteral("saldo_final")).isNull());
}

// A failed opening statement leaves the year-before row without its fee and counts the
// months from nothing, not from an earlier search; the total row follows its rule.
TEST(GradesVisoes, TotalisedServicesOpeningAndTotalRow)
{
    using dbengine::ColumnType;
    const std::vector<dbengine::Column> colunas{
        {"Tot_Bruto", ColumnType::Double}, {"Tot_Tarifa", ColumnType::Double}, {"Res_Mes", ColumnType::Integer}};
    ado::Recordset meses = resultado(colunas, {{10.0, 0.5, qlonglong(1)}, {4.0, 0.4, qlonglong(3)}});

    GradeTotalizada g = gradeTotalizada(2005, std::nullopt, meses);
    g.grade->moveFirst();
    EXPECT_EQ(g.grade->field(QStringLiteral("ref")).toString(), QStringLiteral("2004"));
    EXPECT_TRUE(g.grade->field(QStringLiteral("tarifa_acumulada")).isNull());
    g.grade->moveNext();
    EXPECT_EQ(g.grade->field(QStringLiteral("ref")).toString(), QStringLiteral("janeiro/2005"));
    EXPECT_EQ(texto(*g.grade, "tarifa_acumulada"), QStringLiteral("0,50"));
    EXPECT_EQ(g.tarifaAcumulada.grade(), QStringLiteral("0,90"));
    EXPECT_EQ(g.meses, 2);

    g = gradeTotalizada(2005, Valor::de(QVariant(2.0)), meses);
    g.grade->moveLast();
    EXPECT_EQ(g.grade->field(QStringLiteral("ref")).toString(), QStringLiteral("Total: "));
    EXPECT_EQ(texto(*g.grade, "valor"), QStringLiteral("14,00"));
    EXPECT_EQ(texto(*g.grade, "tarifa_acumulada"), QStringLiteral("2,90"));

    // Refunds only: no total row, and the months are still counted.
    ado::Recordset estornos = resultado(colunas, {{-3.0, -0.3, qlonglong(2)}});
    g = gradeTotalizada(2005, Valor(), estornos);
    EXPECT_EQ(g.grade->recordCount(), 2);
    EXPECT_EQ(g.meses, 1);
}
