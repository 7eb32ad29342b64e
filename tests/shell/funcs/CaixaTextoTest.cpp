/*
 * Checks three input helpers. fnMascaraCartao trims blanks, cuts the number at its first "=", and
 * keeps six leading and four trailing characters around asterisks; a number of ten or fewer
 * characters comes back unchanged. sbSelecionaTexto focuses a line edit and selects all of its
 * text, and refuses a box that is hidden or disabled. sbLimpaMascara empties a masked box and
 * keeps its mask. The fixture lays out two edits on a shown, active form so the focus tests can
 * tell which edit holds the focus.
 */
#include "platform/error/RunTimeError.h"
#include "shell/funcs/CaixaTexto.h"
#include "shell/funcs/MascaraCartao.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

// Traced cases: 16 characters give 6 + 6 asterisks + 4. Eleven give 6 + 1 + 4. The trimmed
// "4111111111111=…" keeps the 13 characters before "=", giving 6 + 3 + 4. A leading "=" leaves
// nothing.
TEST(MascaraCartao, KeepsSixAndFourAroundAsterisks)
{
    const struct {
        const char* numero;
        const char* esperado;
    } cases[] = {
        {"4111111111111111", "411111******1111"},
        {"1234567890", "1234567890"},                 // exactly 10 stays as it is
        {"  4111111111111=49121010000  ", "411111***1111"}, // cut at "=", blanks trimmed
        {"=4111111111111111", ""},
        {"12345678901", "123456*8901"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fnMascaraCartao(c.numero, 6, 4), c.esperado) << c.numero;
    // Asking for two and two still masks as six and four.
    EXPECT_EQ(fnMascaraCartao("4111111111111111", 2, 2), "411111******1111"); // the counts are fixed
}

class CaixaTexto : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&form);
        outra = new QLineEdit(&form);
        caixa = new QLineEdit(&form);
        layout->addWidget(outra);
        layout->addWidget(caixa);
        form.show();
        form.activateWindow();
        // Focus and selection checks mean nothing on an inactive window, so the fixture stops here
        // if activation never comes.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // Focus starts on outra, so any focus caixa later has came from the call under test.
        outra->setFocus();
    }

    QWidget form;
    QLineEdit* outra = nullptr;
    QLineEdit* caixa = nullptr;
};

TEST_F(CaixaTexto, SelecionaTextoFocusesAndSelectsAll)
{
    caixa->setText("Loja Centro");
    caixa->setCursorPosition(3);
    // The cursor sits at 3 before the call, so a selection starting at 0 shows the helper selected
    // the whole text itself.
    sbSelecionaTexto(caixa);
    EXPECT_TRUE(caixa->hasFocus());
    EXPECT_EQ(caixa->selectionStart(), 0);
    EXPECT_EQ(caixa->selectedText(), "Loja Centro");
}

TEST_F(CaixaTexto, SelecionaTextoRefusedByAHiddenOrDisabledBox)
{
    caixa->setEnabled(false);
    EXPECT_THROW(sbSelecionaTexto(caixa), RunTimeError);
    caixa->setEnabled(true);
    caixa->hide();
    try {
        sbSelecionaTexto(caixa);
        FAIL() << "a hidden box took the focus";
    } catch (const RunTimeError& e) {
        // A hidden box raises error number 5, and the focus stays with outra.
        EXPECT_EQ(e.number(), 5);
    }
    EXPECT_TRUE(outra->hasFocus());
}

TEST_F(CaixaTexto, LimpaMascaraEmptiesAndKeepsTheMask)
{
    caixa->setInputMask("99/99/9999;_");
    caixa->setFocus();
    // The cursor goes back to the first mask slot so the typed digits fill the date from its
    // start.
    caixa->setCursorPosition(0);
    QTest::keyClicks(caixa, "31122024");
    ASSERT_EQ(caixa->text(), "31/12/2024");
    sbLimpaMascara(caixa);
    EXPECT_EQ(caixa->inputMask(), "99/99/9999;_");
    // An emptied masked box shows the mask's blank character in every slot.
    EXPECT_EQ(caixa->displayText(), "__/__/____");
    caixa->setCursorPosition(0);
    // Typing after the clear still formats through the mask, which proves the clear did not drop
    // it.
    QTest::keyClicks(caixa, "01022025");
    EXPECT_EQ(caixa->text(), "01/02/2025");
}
