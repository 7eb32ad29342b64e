/*
 * Checks the status bar's six panels, numbered from 1: its object name, today's date as dd/MM/yyyy
 * in panel 5, non-empty panel 6, panels 3–6 one logical inch wide with panel 2 wider than panel 1,
 * settable text, and a double-click signal that carries each panel's number.
 */
#include "shell/mdi/StatusBar.h"

#include <QDate>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(StatusBarTest, SixPanelsWithLiveDateAndDoubleClickByPanel)
{
    StatusBar barra;
    barra.resize(900, 24);
    barra.show();
    EXPECT_EQ(barra.objectName(), "sbMDI");
    EXPECT_EQ(barra.panelText(5), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_FALSE(barra.panelText(6).isEmpty());
    const int polegada = barra.logicalDpiX();
    for (int i = 3; i <= 6; ++i)
        EXPECT_EQ(barra.panel(i)->width(), polegada) << i;
    EXPECT_GT(barra.panel(2)->width(), barra.panel(1)->width());

    barra.setPanelText(3, "PROD");
    EXPECT_EQ(barra.panelText(3), "PROD");

    QSignalSpy cliques(&barra, &StatusBar::panelDblClick);
    for (int i = 1; i <= 6; ++i)
        QTest::mouseDClick(barra.panel(i), Qt::LeftButton);
    ASSERT_EQ(cliques.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(cliques[i][0].toInt(), i + 1);
}
