#pragma once

#include "support/DatabaseFixture.h"
#include "support/JanelaPrincipal.h"
#include "support/UiScript.h"

#include <QDateTime>
#include <QStringList>
#include <memory>

// Exports, interfaces, scheduled runs and the clean-up job of a small business, the clock
// on 15/03/2024 10:30:
//   administrator 01 "Cartão Alfa"; stores 10 "Matriz" and 11 "Filial Norte";
//   sale 1 (NSU 1001, 05/03/2024 10:00, store 11, 100,00) and sale 2 (NSU 1002, 06/03/2024
//     11:00, store 10, 3 parcels of 50,00); adjustment 1 (RV1, 05/03/2024, store 11,
//     "AJ1", -90,00);
//   exporters CONTAB (local, its program exporter() once a test writes it), ERP (local, no
//     program) and LEGADO (not local);
//   exported files: CONTAB 7 "CONT7.TXT" at 14/03/2024 23:59:59, movement 01/03 to
//     10/03/2024, by "bia", status "OK", records 10 sent / 8 accepted, documents 5 / Null,
//     1.234,56 / 1.000,00, carrying sale 1 whole, parcel 2 of sale 2 and adjustment 1;
//     CONTAB 8 "CONT8.TXT" at 15/03/2024 00:00:00, records 3 / 5, documents 2 / 4, value
//     10,00 / Null, no user, nothing carried; ERP 1 "ERP1.TXT" at 01/03/2024 10:00;
//   origins AD "Vendas Adm" (program /opt/conciliacao/bin/procvend) and LJ "Vendas Lojas"
//     (no program);
//   scheduled runs: 1 AD pending 15/03 12:00; 2 AD running 15/03 08:00; 3 LJ finished
//     15/03 03:00; 4 AD cancelled 16/03 01:00; 5 AD pending 10/03 (before the day);
//   clean-up definition 1 "Descartes" with tables 1 CNC_DESC_CONCIL and 2
//     CNC_ERROS_GENERICOS; its runs 1 on 14/03/2024 03:00:05-03:07:10 (no message) and 2
//     on 10/03/2024 (message "Tempo limite"), with their table runs and traces.
class ExportadosFixture : public DatabaseFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static const QDateTime kAgora;

    void entra(const QString& login, const char* alias = kSqlServerAlias);

    template <class W = QWidget> static W* campo(QWidget* form, const char* nome)
    {
        W* w = form->findChild<W*>(QLatin1String(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    static void clica(QWidget* form, const char* botao);
    static void escolhe(QWidget* form, const char* combo, const QString& texto);

    // A stand-in exporter at the path: a script that writes the arguments it received,
    // one a line, into the file registo().
    void escreveExportador(const QString& caminho) const;
    QString registo() const;
    QStringList argumentosRecebidos() const;

    UiScript ui;
    std::unique_ptr<JanelaPrincipal> principal;
};
