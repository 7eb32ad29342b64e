/*
 * Checks the pure helpers that turn stored codes into what the reconciliation shows: status
 * letters into legends, entry modes and transaction types into names, card data masked by product,
 * card validity dates and institution numbers.
 */
#include "concil/LegendasConcil.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

// Letters are trimmed, so " A " still reads Andamento, but case counts: "d" has its own legend and
// "a" falls to Indefinido. A blank or null status gives an empty legend.
TEST(LegendasConcil, TransactionStatusTrimmedAndCaseSensitive)
{
    const struct {
        QVariant status;
        const char* legenda;
    } casos[] = {
        {QStringLiteral("A"), "Andamento"},  {QStringLiteral(" A "), "Andamento"}, {QStringLiteral("R"), "Rejeitada"},
        {QStringLiteral("C"), "Aprovada"},   {QStringLiteral("D"), "Desfeita"},    {QStringLiteral("d"), "Desfeita CTF"},
        {QStringLiteral("P"), "Pendente"},   {QStringLiteral("X"), "Cancelada"},   {QStringLiteral("E"), "Estornada"},
        {QStringLiteral("a"), "Indefinido"}, {QStringLiteral("Z"), "Indefinido"},  {QStringLiteral("  "), ""},
        {QVariant(), ""},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(fnLegendaStatusTransacao(caso.status), QString::fromUtf8(caso.legenda)) << caso.status.toString().toStdString();
}

TEST(LegendasConcil, EntryModeAndTransactionType)
{
    EXPECT_EQ(fnLegendaModoEntrada("010"), "Digitado");
    EXPECT_EQ(fnLegendaModoEntrada("020"), "Magnética");
    EXPECT_EQ(fnLegendaModoEntrada("030"), "Leitura Barras");
    // Only exact three-character codes match; any other code comes back unchanged.
    EXPECT_EQ(fnLegendaModoEntrada("20 "), "20 ") << "compared untrimmed, shown as it stands";
    EXPECT_EQ(fnLegendaTipoTransacao("01"), std::optional<QString>("Ajuste"));
    EXPECT_EQ(fnLegendaTipoTransacao("02"), std::optional<QString>("Aluguel de POS"));
    EXPECT_EQ(fnLegendaTipoTransacao("03"), std::optional<QString>("Capturado"));
    EXPECT_EQ(fnLegendaTipoTransacao("04"), std::optional<QString>("Liquidação (venda)"));
    EXPECT_EQ(fnLegendaTipoTransacao("05"), std::nullopt) << "the box keeps what it had";
    EXPECT_EQ(fnLegendaTipoTransacao("1"), std::nullopt);
}

// The first six and last four characters stay and the ones between become asterisks. Sixteen
// characters give six asterisks, nineteen give nine, and eleven under TF give one.
TEST(LegendasConcil, CardMaskingByProduct)
{
    const struct {
        const char* info;
        const char* produto;
        const char* mostrado;
    } casos[] = {
        {"4000001234567890", "CC", "400000******7890"},
        {"4000001234567890", "", "400000******7890"},
        {"40000012345", "TF", "400000*2345"},
        {"4000001234567890", "CD", "400000******7890"},    // 16 characters under any product
        {"4000001234567890123", "CD", "400000*********0123"}, // 19
        {"400000123456", "CD", "400000123456"},            // 12 digits: shown unchanged
        {"12345678=2512101", "CD", "12345678"},            // cut before "=", too short to mask
        {"40000012345D678", "CD", "400000*****D678"},      // a capital D marks track data
        {" 999 ", "CD", " 999 "},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(fnInfoTransacaoExibida(caso.info, caso.produto), caso.mostrado) << caso.info << " " << caso.produto;
}

TEST(LegendasConcil, CardValidityAndInstitutionNumber)
{
    // The stored YYMM is shown as MM/YY: "2512" becomes "12/25".
    EXPECT_EQ(fnValidadeCartao("2512"), "12/25");
    EXPECT_EQ(fnValidadeCartao("0103"), "03/01");
    // Leading spaces are skipped and digits are read up to the first other character, so " 33A"
    // gives 33. With no leading digit the result is 0.
    EXPECT_EQ(fnNumeroInstituicao("007"), 7);
    EXPECT_EQ(fnNumeroInstituicao("0341"), 341);
    EXPECT_EQ(fnNumeroInstituicao(" 33A"), 33);
    EXPECT_EQ(fnNumeroInstituicao("X1"), 0);
    EXPECT_EQ(fnNumeroInstituicao(""), 0);
}
