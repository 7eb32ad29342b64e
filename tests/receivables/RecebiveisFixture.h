#pragma once

#include "support/DatabaseFixture.h"
#include "support/JanelaPrincipal.h"
#include "support/UiScript.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <memory>

// The receivables of a small business on a fresh database, the clock on 10/04/2024:
// - administrators 01 "Cartão Alfa" and 02 "Rede Beta"; stores 10 "Matriz" > 11 "Filial
//   Norte", 20 "Avulsa" and 40000 "Loja Grande"; product CC "Crédito"; the login "ana"
//   linked to administrator 01 only, her profile granted the receivables' options;
// - forecasts (bank 341 unless said):
//     RV1 of 01 at store 11, RO 05/03/2024, due 04/04/2024, single payment, gross 100,00,
//       net 92,00, forecast 92,00, adjusted 90,00, credit 92,00, MF open, MB Null;
//     RV2 of 01 at store 11, RO 06/03/2024, due 05/04/2024 but paid on 04/04/2024,
//       instalment 1/3, gross 50,00, net 48,00, adjusted 48,00, credit 48,00, MF "00",
//       MB "00", sent to the bank on 03/04/2024;
//     RV9 of 02 at store 20, RO 05/03/2024, due 04/04/2024, bank 1, gross 70,00, net 68,00,
//       MF "ZZ" (a code without a description), MB Null;
//     RV4 of 01 at store 40000, RO 05/03/2024, due 04/04/2024, gross 10,00;
// - receipts: 01 at store 11 on 04/04/2024 through bank 341, credit 140,00, MB open, from the
//   processed file 1 "BANCO0404.TXT", reconciled by hand once as MB ("bia", justification
//   "Acerto de valor", "Crédito visto") and once as MF; 02 at store 20 on 04/04/2024
//   through bank 1, credit 68,00, MB Null, from the processed file 7 that no row holds;
// - adjustments of RV1: AJ1 -2,00 (MF open) and AJ2 0,00 (MF "CM");
// - the sale 1001 of 01 at store 11 on 05/03/2024 10:00 under RV1 (one parcel of 100,00
//   due 04/04/2024 for the administrator and the store), sales reconciled ("00"); the sale
//   1002 of 01 at store 11 on 05/03/2024 11:00, no summary, one parcel of 30,00 the store
//   expects on 04/04/2024, sales open.
class RecebiveisFixture : public DatabaseFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs in on an alias and opens the main window with its menu for the login.
    void entra(const QString& login, const char* alias);
    // Chooses the menu item of an option code and gives the form it opened.
    template <class F> F* abre(int codigo)
    {
        if (!m_principal || !m_principal->escolhe(codigo))
            return nullptr;
        return m_principal->formAtivo<F>();
    }
    // A user whose profile is granted the codes in the alias, linked to administrator 01.
    void criaUsuario(const QString& login, const QList<int>& codigos, const char* alias) const;

    QString coluna(const QString& sql) const;
    // The lines of an export file (in its single-byte code page), CR LF taken off.
    QStringList linhasArquivo(const QString& caminho) const;

    template <class W = QWidget> static W* campo(QWidget* form, const char* nome)
    {
        W* w = form->findChild<W*>(QLatin1String(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    static void clica(QWidget* botao) { QTest::mouseClick(botao, Qt::LeftButton); }
    // Fills the export dialog with the path and presses its "&Exportar".
    static void exportaPara(QDialog& dialogo, const QString& caminho);

    UiScript ui;
    std::unique_ptr<JanelaPrincipal> m_principal;
};
