#pragma once

#include "support/DatabaseFixture.h"
#include "support/JanelaPrincipal.h"
#include "support/UiScript.h"

#include <QDateTime>
#include <QStringList>
#include <memory>

class frmAjustesCons;

// The adjustments of a small business, the clock on 15/03/2024 10:30:
//   administrators 01 "Cartão Alfa" and 02 "Rede Beta"; stores 10 "Matriz" > 11 "Filial
//   Norte", and 20 "Avulsa"; products CC "Crédito" and CD "Débito"; types AL "ALUGUEL DE
//   POS/PIN" and CB "CHARGEBACK"; exporters CONTAB (number 3) and ERP (number 1); the login
//   "ana" linked to administrator 01 only; store 11 rents 2 POS of 45,00 from 01.
//   AJ1: 01, RV1, 05/03/2024 10:00, store 11, due and paid 04/04/2024, -90,00, rental, CC,
//        MF Null, never exported; original store 10, NSU 1001 of 04/03/2024 09:00, original
//        RV "R5%1", card 4000001234567890, letter of 06/03/2024 "03/2024" "N1";
//   AJ2: 01, RV1, 31/03/2024 23:00, store 11, due 04/04/2024 but paid 02/04/2024, -10,00,
//        chargeback, CC, MF two blanks, exported by CONTAB (file 7), NSU 10025, original RV
//        "R501", card "12345";
//   AJ3: 02, RV9, 10/03/2024 08:00, store 20, due and paid 10/04/2024, 5,50, rental, CD, MF
//        "00", exported by ERP;
//   AJ4: 01, RV2, 15/02/2024 12:00, store 10, due and paid 15/03/2024, -90,00, rental, no
//        product, MF "CM": reconciled by hand as MF by "bia" ("Acerto de valor",
//        "Conferido"), then as MB ("Outro").
class AjustesFixture : public DatabaseFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static const QDateTime kAgora;

    // Logs in and opens the main window with the program's forms registered.
    void entra(const QString& login, const char* alias = kSqlServerAlias);
    // "Resultados > Consulta Ajustes", the form it opened in the MDI area.
    frmAjustesCons* abreConsulta();

    template <class W = QWidget> static W* campo(QWidget* form, const char* nome)
    {
        W* w = form->findChild<W*>(QLatin1String(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    static void digita(QWidget* form, const char* caixa, const QString& texto);
    static void clica(QWidget* form, const char* botao);
    // Chooses the row of a data combo whose shown text is the text ("" for no choice).
    static void escolhe(QWidget* form, const char* combo, const QString& texto);
    // Unticks the two period boxes, which the form opens ticked on today.
    static void semPeriodos(QWidget* form);

    QString coluna(const QString& sql) const;
    QStringList linhasArquivo(const QString& caminho) const;

    UiScript ui;
    std::unique_ptr<JanelaPrincipal> principal;
};
