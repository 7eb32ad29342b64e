// The account text and the entry rules of the accounting data form, as tables of cases.

#include "accounting/EntradaContabil.h"
#include "accounting/TextoContas.h"

#include <gtest/gtest.h>

using namespace contabil;

// The cases run both ways: the grid is joined into text, then the text is counted. Events are the
// ';' parts and codes the '#' parts. Empty or blank cells drop out, yet an empty row keeps its
// ';', so three empty rows give ";;". One empty row gives "", which counts 0 events. The position
// count is the widest event and never falls below 1.
TEST(TextoContasTest, GradeETextoNosDoisSentidos)
{
    struct Caso {
        QList<QStringList> grade;
        const char* texto;
        int eventos;
        int posicoes;
    };
    const Caso casos[] = {
        {{{"11", "12"}, {"21", ""}}, "11#12;21", 2, 2},
        {{{"11", "", "13"}}, "11#13", 1, 2},
        {{{"11"}, {""}, {"31"}}, "11;;31", 3, 1},
        {{{""}, {"21"}}, ";21", 2, 1},
        {{{"11"}, {" "}}, "11;", 2, 1},
        {{{""}, {""}, {""}}, ";;", 3, 1},
        {{{"", ""}}, "", 0, 1},
        {{}, "", 0, 1},
        {{{"A1", "B2", "C3"}, {"D4"}}, "A1#B2#C3;D4", 2, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(serializaContas(c.grade), c.texto);
        EXPECT_EQ(qtdEventos(c.texto), c.eventos);
        EXPECT_EQ(fnQtdSubContas(c.texto), c.posicoes);
    }
    // Position comes first, then event. Event 1 of "11#12;21" has only position 0, so position 1
    // gives an empty code, as does event 3 of a text with three events.
    EXPECT_EQ(fnContaDoEvento(1, 0, "11#12;21"), "12");
    EXPECT_EQ(fnContaDoEvento(1, 1, "11#12;21"), "");
    EXPECT_EQ(fnContaDoEvento(0, 2, "11;;31"), "31");
    EXPECT_EQ(fnContaDoEvento(0, 3, "11;;31"), "");
    EXPECT_EQ(fnContaDoEvento(0, 0, ""), "");
}

TEST(EntradaContabilTest, CelulaDeTarifaComoCaixaRegistradora)
{
    struct Caso {
        const char* antes;
        QChar tecla;
        const char* depois;
    };
    // Digits enter from the right, backspace drops the last one, '.' clears to zero and any other
    // key changes nothing. At the widest value a further digit is refused.
    const Caso casos[] = {
        {"0,00", u'1', "0,01"}, {"0,01", u'2', "0,12"}, {"0,12", u'5', "1,25"},
        {"1,25", u'\b', "0,12"}, {"1,25", u'.', "0,00"}, {"1,25", u'a', "1,25"},
        {"1.234,56", u'7', "12.345,67"}, {"0,00", u'\b', "0,00"},
        {"9.999.999.999.999,99", u'9', "9.999.999.999.999,99"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.antes);
        EXPECT_EQ(teclaTarifa(c.antes, c.tecla), c.depois);
    }
}

TEST(EntradaContabilTest, JurosEDias)
{
    EXPECT_EQ(teclaJuros("12", u'.'), QChar(u','));
    EXPECT_EQ(teclaJuros("1,2", u','), std::nullopt);
    EXPECT_EQ(teclaJuros("1", u'x'), std::nullopt);
    EXPECT_EQ(juroAposTecla("123"), "123,00");
    EXPECT_EQ(juroAposTecla("5,257"), "5,26");
    EXPECT_EQ(juroAposTecla("5,25"), "5,25");
    EXPECT_EQ(juroAposTecla("12"), "12");

    struct Caso {
        const char* texto;
        bool faixa;
        const char* mensagem;
    };
    // The numeric check holds with or without the range flag. The 1 to 31 range applies only with
    // the flag, on the value with its decimals, so 0,5 fails and 1,5 passes.
    const Caso casos[] = {
        {"ab", false, "Os dados não são numéricos!"}, {"45", false, ""}, {"", true, ""},
        {"0", true, "O Dia deve ser entre 1 e 31."}, {"32", true, "O Dia deve ser entre 1 e 31."},
        {"-1", true, "O Dia deve ser entre 1 e 31."}, {"31", true, ""}, {"0,5", true, "O Dia deve ser entre 1 e 31."},
        {"1,5", true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(verificaDia(c.texto, c.faixa), c.mensagem);
    }
    // 255 is the largest count accepted, and a decimal count is cut to its whole part.
    EXPECT_EQ(diasRotativo("255"), 255);
    EXPECT_EQ(diasRotativo("256"), std::nullopt);
    EXPECT_EQ(diasRotativo("2,5"), 2);
}
