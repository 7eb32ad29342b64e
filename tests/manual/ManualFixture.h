#pragma once

#include "support/DatabaseFixture.h"
#include "support/UiScript.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStringList>
#include <QTest>

// A small business on a fresh database, the run logged in on one of the two aliases, the
// clock on 05/03/2024 10:00:00:
// - administrator 01 "Cartão Alfa", stores 10 "Matriz" > 11 "Filial Norte", product CC,
//   justifications 1 "Acerto de valor" and 2 "Venda cancelada";
// - February 2024 closed in the accounting, every other month open;
// - transactions of administrator 01, store 11, every status open unless said:
//     1001 on 05/03/2024 10:00:00, single payment, paid by the administrator on 04/04/2024;
//     1002 on 06/03/2024 11:00:00, three instalments (plan 03), paid 05/04, 06/05, 05/06;
//     1003 on 07/03/2024 12:00:00, MV and MF reconciled automatically ("00"), exported,
//          paid on 10/02/2024 (a closed month);
//     1004 on 08/03/2024 09:00:00, no detail record, expected on 08/04/2024;
// - adjustments of RV "RV1" (05/03/2024, paid 04/04/2024): "AJ1" and "AJ2", and "AJ3" paid
//   on 15/02/2024 (closed);
// - a receipt of 92,00 on 04/04/2024 through bank 341, settling the forecast RV1.
// Logs this process in on `alias` as `usuario`, on a connection of its own: the fixture's
// runs, and the processes a test starts as other workstations.
void sbEntraNoAlias(const QString& alias, const QString& usuario = QStringLiteral("Raizu"));

class ManualFixture : public DatabaseFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs the run in on the alias of the dialect.
    void entra(dbengine::Dialect dialeto, const QString& usuario = QStringLiteral("Raizu"));

    // The rows that say what a write left behind: headers, links and every status column,
    // one text per row, in a fixed order. Two snapshots are equal when nothing was written.
    QStringList retrato() const;
    // The values of one column of a query, joined by "|".
    QString coluna(const QString& sql) const;

    template <class T = QWidget> static T* w(QWidget* form, const char* nome)
    {
        T* achado = form->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_TRUE(achado) << nome;
        return achado;
    }
    // Moves the focus as a click on the control would (running the rules of the control the
    // focus leaves).
    static void foca(QWidget* controle)
    {
        QApplication::setActiveWindow(controle->window());
        controle->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }

    // Types the text key by key into the focused box (any character, accents included).
    static void digita(QWidget* caixa, const QString& texto)
    {
        for (const QChar c : texto) {
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(caixa, &tecla);
        }
    }

    UiScript ui;
};
