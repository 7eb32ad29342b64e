#include "shell/regional/Regional.h"

#include <gtest/gtest.h>

using namespace regional;

TEST(Regional, NumberPatternsUseTheBrazilianMarks)
{
    const struct {
        double valor;
        const char* padrao;
        const char* esperado;
    } cases[] = {
        {1234.5, "#,##0.00", "1.234,50"},
        {1234567, "#,##0", "1.234.567"},
        {1234567.891, "###,###,##0.00", "1.234.567,89"},
        {0.5, "#,##0.00", "0,50"},
        {-1234.5, "#,##0.00", "-1.234,50"},
        {-0.001, "0.00", "0,00"},            // rounds to nothing: no sign
        {2.5, "0", "3"},                      // a half away from zero
        {-2.5, "0", "-3"},
        {1.005, "0.00", "1,01"},              // 15 significant digits, not the binary value
        {0.125, "0.00", "0,13"},
        {999.995, "#,##0.00", "1.000,00"},    // carry through every digit
        {12.3, "0.0#", "12,3"},
        {12.345, "0.0#", "12,35"},
        {7, "000", "007"},
        {0, "#,##0", "0"},
        {0.25, "0%", "25%"},
        {12345678, "00000000000", "00012345678"},
        {5, "#", "5"},
        {-5, "0;(0)", "(5)"},
        {0, "0.00;(0.00);\"zero\"", "zero"},
        // A negative that rounds to nothing under its own section shows as the same amount
        // above zero: a sum that misses 0 by a hair has neither a sign nor the parentheses
        // (the zero section is for 0 itself, as for 0,001); half a cent is a real negative.
        {-2.8e-14, "#,##0.00;(#,##0.00)", "0,00"},
        {-0.004, "0.00;-0.00", "0,00"},
        {-0.005, "0.00;(0.00)", "(0,01)"},
        {-0.001, "0.00;(0.00);\"zero\"", "0,00"},
        {0.001, "0.00;(0.00);\"zero\"", "0,00"},
        {1234.5, "\"R$ \"#,##0.00", "R$ 1.234,50"},
        {1234.5, "", "1234,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.valor, QString::fromUtf8(c.padrao)), QString::fromUtf8(c.esperado)) << c.valor << " " << c.padrao;
}

TEST(Regional, LocalNotationPatternsOfDisplayFormats)
{
    EXPECT_EQ(formatNumberLocal(1234.5, "#.##0,00"), "1.234,50");
    EXPECT_EQ(formatNumberLocal(1234.5, "0,00"), "1234,50");
    EXPECT_EQ(formatNumberLocal(-1234.5, "\"R$ \"#.##0,00"), "-R$ 1.234,50");
    EXPECT_EQ(formatNumberLocal(-1234.5, "#.##0,00;(#.##0,00)"), "(1.234,50)");
    EXPECT_EQ(formatNumberLocal(0.3 - (0.1 + 0.2), "#.##0,00;(#.##0,00)"), "0,00");
    EXPECT_EQ(formatNumberLocal(1.5, "\"a.b,\"0,0"), "a.b,1,5"); // quoted text keeps its marks
}

TEST(Regional, PlainTextAndCurrency)
{
    EXPECT_EQ(textoNumero(1234.5), "1234,5");
    EXPECT_EQ(textoNumero(-0.25), "-0,25");
    EXPECT_EQ(textoNumero(100), "100");
    EXPECT_EQ(textoNumero(0.1 + 0.2), "0,3");
    EXPECT_EQ(textoNumero(1e16), "1E+16");
    EXPECT_EQ(moeda(1234.5), "R$ 1.234,50");
    EXPECT_EQ(moeda(-0.1), "-R$ 0,10");
    EXPECT_EQ(moeda(0), "R$ 0,00");
    EXPECT_DOUBLE_EQ(arredonda(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(arredonda(-0.5), -1);
    EXPECT_DOUBLE_EQ(arredonda(1234.4999), 1234);
}

TEST(Regional, DatePatternsAndNames)
{
    const QDateTime d(QDate(2005, 3, 7), QTime(14, 5, 9));
    const struct {
        const char* padrao;
        const char* esperado;
    } cases[] = {
        {"dd/mm/yyyy", "07/03/2005"},
        {"DD/MM/YYYY HH:MM:SS", "07/03/2005 14:05:09"},
        {"dd/mm/yyyy hh:mm:ss", "07/03/2005 14:05:09"},
        {"ddmmyyyy", "07032005"},
        {"yyyymmdd", "20050307"},
        {"d/m/yy", "7/3/05"},
        {"hh:nn", "14:05"},
        {"mm:ss", "05:09"},
        {"mmm/yyyy", "mar/2005"},
        {"dd \"de\" mmmm \"de\" yyyy", "07 de março de 2005"},
        {"dddd", "segunda-feira"},
        {"ddd", "seg"},
        {"hh:mm AM/PM", "02:05 PM"},
        {"h:nn am/pm", "2:05 pm"},
        {"h:mm A/P", "2:05 P"},
        {"hh a/p", "02 p"},
        {"hh:mm:ss AMPM", "02:05:09 PM"},
        {"w", "2"},
        {"ww", "11"},
        {"ww/yyyy", "11/2005"},
        {"q", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDate(d, QString::fromUtf8(c.padrao)), QString::fromUtf8(c.esperado)) << c.padrao;
    // Twelve-hour clocks: midnight and noon are 12; weeks begin on Sunday, the first one
    // holding the first of January.
    EXPECT_EQ(formatDate(QDateTime(QDate(2005, 1, 1), QTime(0, 30)), "hh:mm AM/PM ww w"), "12:30 AM 1 7");
    EXPECT_EQ(formatDate(QDateTime(QDate(2005, 1, 2), QTime(12, 0)), "h:mm am/pm ww w"), "12:00 pm 2 1");
    EXPECT_EQ(formatDate(QDateTime(QDate(2004, 12, 31), QTime(23, 0)), "h A/P ww"), "11 P 53");
    // A year of fewer digits is written as it stands, in the commands' patterns too.
    EXPECT_EQ(formatDate(QDateTime(QDate(999, 1, 2), QTime(3, 4, 5)), "dd/mm/yyyy hh:mm:ss"), "02/01/999 03:04:05");
    EXPECT_EQ(nomeMes(2), QString::fromUtf8("fevereiro"));
    EXPECT_EQ(nomeMes(12, true), "dez");
    EXPECT_EQ(nomeMes(13), "");
    EXPECT_EQ(dataGeral(d), "07/03/2005 14:05:09");
    EXPECT_EQ(dataGeral(QDateTime(QDate(2005, 3, 7), QTime(0, 0))), "07/03/2005");
}

// The commands' two date forms, written without the general formatter, at the edges of
// days, months, years and hours; a date they cannot hold (no four-digit year, invalid or
// null) goes to the general formatter and comes out as it writes it.
TEST(Regional, CommandDatesAtTheEdges)
{
    const struct {
        QDateTime data;
        const char* dia;
        const char* diaHora;
    } cases[] = {
        {QDateTime(QDate(2024, 1, 1), QTime(0, 0)), "01/01/2024", "01/01/2024 00:00:00"},
        {QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)), "31/12/2023", "31/12/2023 23:59:59"},
        {QDateTime(QDate(2024, 2, 29), QTime(23, 0)), "29/02/2024", "29/02/2024 23:00:00"},
        {QDateTime(QDate(2000, 3, 1), QTime(0, 0, 1)), "01/03/2000", "01/03/2000 00:00:01"},
        {QDateTime(QDate(1000, 10, 9), QTime(9, 8, 7)), "09/10/1000", "09/10/1000 09:08:07"},
        {QDateTime(QDate(9999, 12, 31), QTime(12, 30)), "31/12/9999", "31/12/9999 12:30:00"},
        {QDateTime(QDate(2024, 11, 30), QTime(23, 59, 59, 999)), "30/11/2024", "30/11/2024 23:59:59"},
        {QDateTime(QDate(999, 12, 31), QTime(23, 0)), "31/12/999", "31/12/999 23:00:00"},
        {QDateTime(QDate(10000, 1, 1), QTime(0, 0)), "01/01/10000", "01/01/10000 00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diaHora);
        EXPECT_EQ(formatDate(c.data, "dd/mm/yyyy"), c.dia);
        EXPECT_EQ(formatDate(c.data, "dd/mm/yyyy hh:mm:ss"), c.diaHora);
        char texto[19];
        for (const bool comHora : {false, true}) {
            const int n = escreveDiaDoComando(c.data, comHora, texto);
            const QString esperado = QString::fromLatin1(comHora ? c.diaHora : c.dia);
            // Written where it is the same text; left to the general formatter where it is not.
            EXPECT_TRUE(n == 0 || QString::fromLatin1(texto, n) == esperado) << comHora;
            EXPECT_EQ(n == 0, c.data.date().year() < 1000 || c.data.date().year() > 9999) << comHora;
        }
    }
    char texto[19];
    for (const QDateTime& semData : {QDateTime(), QDateTime(QDate(), QTime(10, 0)), QDateTime(QDate(2024, 2, 30), QTime())}) {
        EXPECT_EQ(escreveDiaDoComando(semData, false, texto), 0);
        EXPECT_EQ(escreveDiaDoComando(semData, true, texto), 0);
    }
    // A null date keeps the general formatter's text.
    EXPECT_EQ(formatDate(QDateTime(), "dd/mm/yyyy"), "00/00/0");
    EXPECT_EQ(formatDate(QDateTime(), "dd/mm/yyyy hh:mm:ss"), "00/00/0 -1:-1:-1");
}

TEST(Regional, DefaultTextOfValues)
{
    EXPECT_EQ(textoValor(QVariant()), "");
    EXPECT_EQ(textoValor(QVariant(qlonglong(42))), "42");
    EXPECT_EQ(textoValor(QVariant(12.5)), "12,5");
    EXPECT_EQ(textoValor(QVariant(QDateTime(QDate(2024, 1, 31), QTime(0, 0)))), "31/01/2024");
    EXPECT_EQ(textoValor(QVariant(QStringLiteral("  x "))), "  x ");
    EXPECT_EQ(textoValor(QVariant(true)), "Verdadeiro");
}

TEST(Regional, NumericTestsAndReading)
{
    const struct {
        const char* texto;
        bool numerico;
        double valor;
    } cases[] = {
        {"12,5", true, 12.5},
        {" 1.234,56 ", true, 1234.56},
        {"1234", true, 1234},
        {"-3", true, -3},
        {"3-", true, -3},
        {"(3,5)", true, -3.5},
        {"R$ 10,00", true, 10},
        {",5", true, 0.5},
        {"1,5E2", true, 150},
        {"12.5", true, 125}, // "." only groups thousands
        {"&H1F", true, 31},
        {"&HFFFF", true, -1},
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {"1,2,3", false, 0},
        {"12a", false, 0},
        {"-", false, 0},
        {"1E", false, 0},
    };
    for (const auto& c : cases) {
        const auto numero = paraNumero(QString::fromUtf8(c.texto));
        EXPECT_EQ(ehNumerico(QString::fromUtf8(c.texto)), c.numerico) << c.texto;
        if (c.numerico && numero) {
            EXPECT_DOUBLE_EQ(*numero, c.valor) << c.texto;
        }
    }
}

// Amounts typed in the regional form, read exactly: points group thousands in threes, the
// comma marks the decimals; anything else is no amount.
TEST(Regional, AmountsInTheRegionalForm)
{
    const struct {
        const char* digitado;
        const char* decimal; // nullptr: no amount
    } casos[] = {{"2.000", "2000"}, {"1.000,50", "1000.50"}, {"1,5", "1.5"}, {"100,50", "100.50"}, {" 007 ", "7"},
                 {"-2,25", "-2.25"}, {"-0,00", "0.00"}, {"+3", "3"}, {"12.345.678,9", "12345678.9"},
                 {"123456789012345678,99", "123456789012345678.99"}, {"1.5", nullptr}, {"1.00", nullptr},
                 {"2,000.50", nullptr}, {"1.0000", nullptr}, {"1,2,3", nullptr}, {"R$ 5", nullptr}, {"", nullptr},
                 {"abc", nullptr}, {"1 OR 1=1", nullptr}, {",5", nullptr}};
    for (const auto& c : casos) {
        const auto valor = valorDecimal(QString::fromUtf8(c.digitado));
        if (c.decimal)
            EXPECT_EQ(valor.value_or("(none)"), c.decimal) << c.digitado;
        else
            EXPECT_FALSE(valor) << c.digitado;
    }
}

TEST(Regional, LeadingNumberStopsAtTheFirstOtherCharacter)
{
    const struct {
        const char* texto;
        double valor;
    } cases[] = {
        {"12.5", 12.5}, {"12,5", 12}, {" 1 2 3 abc", 123}, {"", 0}, {"abc", 0}, {"-0.75x", -0.75},
        {"1e3", 1000}, {"2D2", 200}, {"1e", 1}, {"&HFF", 255}, {".5", 0.5}, {"7.", 7},
        // Up to four hexadecimal digits make a 16-bit number, up to eight a 32-bit one.
        {"&HFFFF", -1}, {"&H7FFF", 32767}, {"&H8000", -32768}, {"&H10000", 65536}, {"&hFFFFFFFF", -1},
        {"&H80000000", -2147483648.0}, {"&H7FFFFFFF", 2147483647}, {"&O177777", -1}, {"&o17", 15}, {"&H", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(numeroInicial(QString::fromUtf8(c.texto)), c.valor) << c.texto;
}

TEST(Regional, DatesAreReadDayFirst)
{
    EXPECT_EQ(paraData("01/03/2000"), QDateTime(QDate(2000, 3, 1), QTime(0, 0)));
    EXPECT_EQ(paraData("1-3-05 8:30"), QDateTime(QDate(2005, 3, 1), QTime(8, 30)));
    EXPECT_EQ(paraData("31/12/99 23:59:59"), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)));
    // ISO dates, as the database writes them, with or without a time.
    EXPECT_EQ(paraData("2024-03-05"), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(paraData(" 2024-03-05 14:30:15 "), QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
    EXPECT_EQ(paraData("2024-3-5T08:30"), QDateTime(QDate(2024, 3, 5), QTime(8, 30)));
    EXPECT_FALSE(ehData("2024-02-30"));
    EXPECT_FALSE(ehData("31/02/2024"));
    EXPECT_FALSE(ehData("2024-01-31x"));
    EXPECT_FALSE(ehData(""));
    EXPECT_TRUE(ehData("29/02/2024"));
}

TEST(Regional, TrimTakesBlanksOnly)
{
    const struct {
        const char* texto;
        const char* tudo;
        const char* esquerda;
        const char* direita;
    } cases[] = {
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"\t a \t", "\t a \t", "\t a \t", "\t a \t"},
        {" \tx\n ", "\tx\n", "\tx\n ", " \tx\n"},
        {"    ", "", "", ""},
        {"", "", "", ""},
        {"ab", "ab", "ab", "ab"},
        {"  ab", "ab", "ab", "  ab"},
        {"ab  ", "ab", "ab  ", "ab"},
    };
    for (const auto& c : cases) {
        const QString texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(apara(texto), QString::fromUtf8(c.tudo)) << c.texto;
        EXPECT_EQ(aparaEsquerda(texto), QString::fromUtf8(c.esquerda)) << c.texto;
        EXPECT_EQ(aparaDireita(texto), QString::fromUtf8(c.direita)) << c.texto;
    }
}
