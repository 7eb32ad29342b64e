#include "reports/frmRelatOpts.h"
#include "support/UiScript.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// What the chooser answers: the chosen line, at once on a double click; -1 for OK with no
// line, Cancela and the close box; a new chooser offers the design lines again.
TEST(frmRelatOpts, AnswersTheChosenLineOrMinusOne)
{
    UiScript ui;
    const auto pergunta = [&](const std::function<void(frmRelatOpts&)>& usuario, bool linhasProprias = false) {
        frmRelatOpts opcoes;
        if (linhasProprias) {
            opcoes.lstRelat->clear();
            opcoes.lstRelat->addItems({"A", "B", "C"});
        }
        EXPECT_EQ(opcoes.lstRelat->currentRow(), -1);
        ui.onModal([&](QDialog&) { usuario(opcoes); });
        ui::showModal(&opcoes);
        return int(opcoes.Relat);
    };
    EXPECT_EQ(pergunta(
                  [](frmRelatOpts& o) {
                      o.lstRelat->setCurrentRow(2);
                      QTest::mouseClick(o.cmdOK, Qt::LeftButton);
                  },
                  true),
              2);
    EXPECT_EQ(pergunta([](frmRelatOpts& o) {
                  emit o.lstRelat->itemDoubleClicked(o.lstRelat->item(1));
                  EXPECT_FALSE(o.isVisible());
              }),
              1);
    EXPECT_EQ(pergunta([](frmRelatOpts& o) { QTest::mouseClick(o.cmdOK, Qt::LeftButton); }), -1);
    EXPECT_EQ(pergunta([](frmRelatOpts& o) {
                  o.lstRelat->setCurrentRow(0);
                  QTest::mouseClick(o.cmdCancelar, Qt::LeftButton);
              }),
              -1);
    EXPECT_EQ(pergunta([](frmRelatOpts& o) {
                  o.lstRelat->setCurrentRow(0);
                  o.close();
                  EXPECT_EQ(o.lstRelat->count(), 2);
              }),
              -1);
}
