/*
 * Tests the report chooser dialog. Each show is modal through UiScript, with a scripted hand
 * acting on the dialog, and `Relat` is read afterwards. It holds the chosen row index, or -1 for
 * OK with no selection, Cancel or the close box. One dialog is reused across shows, so the list
 * and selection persist, and a fresh dialog starts again from the two lines.
 */
#include "reports/frmRelatOpts.h"
#include "support/UiScript.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Looks the button up by its object name, so a renamed button gives a null pointer here.
QPushButton* botao(frmRelatOpts& d, const char* nome)
{
    return d.findChild<QPushButton*>(QLatin1String(nome));
}

// Shows the chooser modally with the user's hands on it; the answer it leaves.
int escolhe(frmRelatOpts& opcoes, UiScript& script, const std::function<void(frmRelatOpts&)>& maos)
{
    // The hands are registered before `showModal`, so they act while the dialog is up; the
    // function then returns whatever `Relat` holds.
    script.onModal([&](QDialog&) { maos(opcoes); });
    ui::showModal(&opcoes);
    return opcoes.Relat;
}

} // namespace

TEST(frmRelatOpts, AnswersThePositionOfTheLineChosen)
{
    UiScript script;
    {
        frmRelatOpts opcoes;
        EXPECT_EQ(opcoes.windowTitle(), "Relatórios");
        ASSERT_EQ(opcoes.lstRelat->count(), 2);
        EXPECT_EQ(opcoes.lstRelat->item(0)->text(), "Relatório Analítico");
        EXPECT_EQ(opcoes.lstRelat->item(1)->text(), "Relatório Sintético");
        EXPECT_EQ(escolhe(opcoes, script, [](frmRelatOpts& d) { QTest::mouseClick(botao(d, "cmdOK"), Qt::LeftButton); }), -1)
            << "OK with no line selected";
        EXPECT_EQ(escolhe(opcoes, script, [](frmRelatOpts& d) {
                      d.lstRelat->setCurrentRow(1);
                      QTest::mouseClick(botao(d, "cmdOK"), Qt::LeftButton);
                      EXPECT_FALSE(d.isVisible());
                  }),
                  1);
        // The same dialog was just answered with row 1, which is why its current row is still 1
        // here.
        EXPECT_EQ(escolhe(opcoes, script, [](frmRelatOpts& d) {
                      EXPECT_EQ(d.lstRelat->currentRow(), 1) << "still loaded, with its selection";
                      QTest::mouseClick(botao(d, "cmdCancelar"), Qt::LeftButton);
                  }),
                  -1);
        EXPECT_EQ(escolhe(opcoes, script, [](frmRelatOpts& d) {
                      const QRect linha = d.lstRelat->visualItemRect(d.lstRelat->item(0));
                      // A single click first makes row 0 current, so the double click that follows
                      // lands on that selected line.
                      QTest::mouseClick(d.lstRelat->viewport(), Qt::LeftButton, {}, linha.center());
                      QTest::mouseDClick(d.lstRelat->viewport(), Qt::LeftButton, {}, linha.center());
                  }),
                  0)
            << "a double click answers at once";
        EXPECT_EQ(escolhe(opcoes, script, [](frmRelatOpts& d) { d.close(); }), -1) << "the close box";
        // The first chooser's list is altered before it goes out of scope, so the new chooser
        // below shows that lines are not shared between instances.
        opcoes.lstRelat->clear();
        opcoes.lstRelat->addItems({"A", "B", "C"});
    }
    frmRelatOpts outra;
    EXPECT_EQ(outra.lstRelat->count(), 2) << "a new chooser starts from the two lines";
    EXPECT_EQ(outra.lstRelat->currentRow(), -1);
}
