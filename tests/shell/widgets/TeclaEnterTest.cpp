// Enter in a form with a default button: the drop-down list keeps the key only while its list
// is open or its typed text is being completed; otherwise the button runs, after an editable
// list has taken its typed text as its entry.

#include "shell/widgets/TeclaEnter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// One step of a case: optional typing, then one key press, then the checks.
struct Passo {
    QString digita;                // typed into the list before the key
    Qt::Key tecla;                 // then this key
    // Key_Enter with KeypadModifier is the keypad's Enter, checked alongside Return.
    Qt::KeyboardModifiers modificador;
    // The count is cumulative over the case's steps.
    int cliques;                   // the button's clicks so far
    QString escolhido;             // the list's chosen entry afterwards
};

struct Caso {
    const char* nome;
    bool editavel;
    QStringList itens;
    std::vector<Passo> passos;
};

const Caso kCasos[] = {
    {"closed list: Down chooses, Enter runs the button",
     false,
     {"Norte", "Sul"},
     {{"", Qt::Key_Down, Qt::NoModifier, 0, "Norte"}, {"", Qt::Key_Return, Qt::NoModifier, 1, "Norte"},
      {"", Qt::Key_Enter, Qt::KeypadModifier, 2, "Norte"}}},
    {"open list: Enter only chooses, the next runs the button",
     false,
     {"Norte", "Sul"},
     {{"", Qt::Key_F4, Qt::NoModifier, 0, ""}, {"", Qt::Key_Down, Qt::NoModifier, 0, ""},
      {"", Qt::Key_Return, Qt::NoModifier, 0, "Sul"}, {"", Qt::Key_Return, Qt::NoModifier, 1, "Sul"}}},
    {"empty list: Enter runs the button", false, {}, {{"", Qt::Key_Return, Qt::NoModifier, 1, ""}}},
    {"inline completion: Enter takes it, the next runs the button",
     true,
     {"Norte", "Sul"},
     {{"No", Qt::Key_Return, Qt::NoModifier, 0, "Norte"}, {"", Qt::Key_Return, Qt::NoModifier, 1, "Norte"}}},
    {"a whole typed entry: Enter takes it and runs the button with it",
     true,
     {"Norte", "Sul"},
     {{"Sul", Qt::Key_Return, Qt::NoModifier, 1, "Sul"}}},
};

} // namespace

TEST(TeclaEnter, ListaGuardaOEnterSoAbertaOuCompletando)
{
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        QWidget form;
        auto* lista = new QComboBox(&form);
        lista->setEditable(caso.editavel);
        // NoInsert keeps typed text from adding items, so an editable list's entry is always one
        // of its items or none.
        lista->setInsertPolicy(QComboBox::NoInsert);
        lista->addItems(caso.itens);
        // Starting with no entry lets the first Down or the typed text show as the change.
        lista->setCurrentIndex(-1);
        auto* botao = new QPushButton(QStringLiteral("Localizar"), &form);
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(lista);
        layout->addWidget(botao);
        sbEnterClica(&form, botao);
        int cliques = 0;
        QString lido;
        QObject::connect(botao, &QPushButton::clicked, [&] {
            ++cliques;
            // The entry is recorded at click time, so the check below can tell whether the list
            // took its typed text before the button ran.
            lido = lista->currentIndex() < 0 ? QString() : lista->itemText(lista->currentIndex());
        });
        form.show();
        QApplication::setActiveWindow(&form);
        // Key clicks reach the focus widget and the default-button handling only in an active
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        lista->setFocus();

        for (const Passo& passo : caso.passos) {
            if (!passo.digita.isEmpty())
                QTest::keyClicks(lista, passo.digita);
            // While the popup is open the keys go to its view, as a real keyboard's would.
            // Otherwise they go to the focused widget, which for an editable list is its line
            // edit.
            QWidget* alvo = lista->view()->isVisible() ? static_cast<QWidget*>(lista->view()) : QApplication::focusWidget();
            QTest::keyClick(alvo, passo.tecla, passo.modificador);
            EXPECT_EQ(cliques, passo.cliques) << "after key " << passo.tecla;
            const QString escolhido = lista->currentIndex() < 0 ? QString() : lista->itemText(lista->currentIndex());
            EXPECT_EQ(escolhido, passo.escolhido);
            // Once the button has run, the entry it saw must equal the step's expected entry,
            // which no later step of a case changes.
            if (cliques > 0) {
                EXPECT_EQ(lido, passo.escolhido) << "the button read the entry before the list took it";
            }
        }
    }
}
