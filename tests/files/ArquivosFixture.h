#pragma once

#include "support/DatabaseFixture.h"
#include "support/JanelaPrincipal.h"
#include "support/UiScript.h"

#include <QDateTime>
#include <QStringList>
#include <memory>

class frmArqProc;

// The processed files of one week, the clock on Friday 15/03/2024 10:30:
//   origins AD "Vendas Adm" (one file for the chain, Monday to Friday), LJ "Vendas Lojas"
//   (one per store, Sunday, Monday, Wednesday, Friday), FS "Fim de Semana" (one per store,
//   Saturday and Sunday), SA "Sem Agenda" (no schedule);
//   stores 10 "Matriz" > 11 "Filial D'Oeste" and 12 "Filial Fechada" (inactive); 20 "Avulsa";
//   administrator 01 "Cartão Alfa", product CC "Crédito"; the login "ana" linked to 01,
//   "bia" linked to none.
//   Files (origin, store, movement, sequence, processing sequence, status):
//     F1 AD 10 11/03/2024 1 1 E, with discards of every source and one error
//     F2 AD 10 13/03/2024 3 1 P, nothing discarded
//     F3 LJ 11 11/03/2024 1 1 R, one error only
//     F4 LJ 10 13/03/2024 14:00 2 1, no status
//     F5 LJ 12 11/03/2024 1 1 A (the inactive store)
//     F6 LJ 20 15/03/2024 1 1 P
//   F1's discards: transactions 1 (01, store 11, card "4000001234567890=2512", valid 12,34)
//   and 2 (unknown administrator 09 and store 9011, card "12345", only the terminal's
//   1.000,10); forecast 1 (credit 98,00, forecast 0); adjustment 1 (-45,50, card
//   5555666677778888, unknown reason ZZ); receipt 1 (1.234,56); error 1.
class ArquivosFixture : public DatabaseFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static const QDateTime kAgora;

    void entra(const QString& login = QStringLiteral("Raizu"), const char* alias = kSqlServerAlias);
    // "Resultados > Arquivos Processados" (option 4200), the form it opened.
    frmArqProc* abreConsulta();

    template <class W = QWidget> static W* campo(QWidget* form, const char* nome)
    {
        W* w = form->findChild<W*>(QLatin1String(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    static void clica(QWidget* form, const char* botao);
    // Chooses the row of a combo whose shown text is the text ("" for no choice).
    static void escolhe(QWidget* form, const char* combo, const QString& texto);
    // The text of a read-only box.
    static QString caixa(QWidget* form, const char* nome);
    // The texts a grid shows, row by row, its cells joined by "|".
    static QStringList linhasGrade(QWidget* form, const char* grade);
    // Sets the period pickers of the inquiry (date and time of the clock).
    static void periodo(QWidget* form, const QDate& inicio, const QDate& fim);

    QStringList linhasArquivo(const QString& caminho) const;

    UiScript ui;
    std::unique_ptr<JanelaPrincipal> principal;
};
