#pragma once

#include "support/DatabaseFixture.h"
#include "support/JanelaPrincipal.h"
#include "support/UiScript.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

class frmConcilCons;

// The reconciliation inquiry on a small business of March 2024, with the hands of a user:
//
//   administrators 01 "Cartão Alfa" and 02 "Rede Beta"; stores 10 "Matriz" > 11 "Filial
//   Norte", and 20 "Avulsa"; the login "ana" linked to administrator 01 only;
//   transaction 1: NSU 1001, adm 01, 05/03/2024 10:00, store 11, 100,00, sales reconciled
//     automatically, from the administrator's file 1 and the store's file 2, card
//     4000001234567890, entry mode 020, institution 0341, two manual reconciliations of MV;
//   transaction 2: NSU 1002, adm 01, 06/03/2024 11:00, store 11, instalments 3 x 50,00,
//     MV divergent in value, entry mode 999 (no legend), no modality, institution 0033 (one
//     the register lacks), a manual reconciliation of MF of its first parcel;
//   transaction 3: NSU -5, adm 02, 05/03/2024 12:00:30, store 20, 80,00, open, status TEF
//     "d", a short card number, a blank entry mode, paid two ways (01 50,00 and 04 30,00).
//
// The clock stands at 15/03/2024 10:30. The main window is opened for a login in an alias
// with entra(); the inquiry is opened through its menu item with abreConsulta().
class ConcilFixture : public DatabaseFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static const QDateTime kAgora;

    // Logs in and opens the main window with its menu evaluated for the login, the
    // program's forms registered (the stand-ins that the test registered stay).
    void entra(const QString& login, const char* alias = kSqlServerAlias);
    // Closes the main window with its children, as leaving the program does.
    void fechaJanela();
    // Chooses the inquiry's menu item ("Resultados > Consulta Conciliação", or "Resultados >
    // Conciliação > Por Transação/Parcela" in lot mode) and gives the form it opened in the
    // MDI area.
    frmConcilCons* abreConsulta();

    void config(int id, const QString& valor) const;

    // A form of the registry replaced by a modal stand-in named after it; the driver runs
    // while it is shown (UiScript::onModal must be scripted for it).
    void registraSubstituto(const QString& nome);

    template <class W = QWidget> static W* campo(QWidget* form, const char* nome)
    {
        W* w = form->findChild<W*>(QLatin1String(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    static void digita(QWidget* form, const char* caixa, const QString& texto);
    // Moves the focus away from the box, as a click elsewhere does.
    static void sai(QWidget* form, const char* caixa);
    static void clica(QWidget* form, const char* botao);
    // Chooses the row of a data combo whose shown text is the text ("" for no choice).
    static void escolhe(QWidget* form, const char* combo, const QString& texto);
    // Unticks the four period boxes, which the form opens ticked on today.
    static void semPeriodos(QWidget* form);

    // The rows of a file written by the program, as text of the single-byte code page.
    QStringList linhasArquivo(const QString& caminho) const;

    UiScript script;
    std::unique_ptr<JanelaPrincipal> principal;
};
