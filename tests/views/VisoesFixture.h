#pragma once

#include "support/DatabaseFixture.h"
#include "support/JanelaPrincipal.h"
#include "support/UiScript.h"

#include <memory>

class GradeDados;
class QDialog;

// The card business of 2023 and 2024 that the management views total:
//
//   administrators 01 "Cartão Alfa" and 02 "Rede Beta"; stores 10 "Matriz" > 11 "Filial
//   Norte", 20 "Avulsa" and 40000 "Loja Grande"; the login "ana" linked to 01 only;
//   products "CC" (credit) and "SV" (a service: Prod_Tipo_Receita 'T').
//   Sales (movement day -> payment day, gross / net):
//     1  01 store 11 CC 10/03/2024 -> 10/04/2024  100,00 /   97,00
//     2  01 store 11 CC 15/03/2024 -> 16/03/2024  200,00 /  194,00
//     3  02 store 20 CC 12/03/2024 -> 15/03/2024   50,00 /   48,50
//     4  02 store 20 CC 16/03/2024 -> 16/04/2024   80,00 /   77,60
//     5  02 store 40000 CC 01/03/2024 -> 01/05/2024 1.000,01 / 970,01
//     6  01 store 11 CC 05/11/2023 -> 05/12/2023  300,00 /  291,00
//     7  01 store 11 SV 20/01/2024 -> 20/02/2024   10,00 /    9,50 (fee 0,50)
//     8  01 store 11 SV 01/06/2023 -> 01/07/2023   20,00 /   18,00 (fee 2,00)
//     9  02 store 20 SV 05/03/2024 -> 05/04/2024    4,00 /    3,60 (fee 0,40)
//    10  02 store 20 CC 15/01/2024 -> 15/02/2024   40,00 /   38,80
//   Adjustments (day -> payment day): 01 store 11 CC 10/03/2024 -> 10/04/2024 -5,00 (the
//   group of sale 1); 02 store 20 CC 01/03/2024 -> 01/04/2024 7,00 (no sale that day);
//   01 store 11 SV 20/01/2024 -> 20/02/2024 1,00.
//   Credits of the forecasts (RO day): 01 store 11 05/11/2023 250,00; 01 store 11
//   10/03/2024 97,00; 02 store 20 12/03/2024 48,50; 02 store 20 01/02/2024 10,00 (a month
//   without sales).
class VisoesFixture : public DatabaseFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs in and opens the main window, the program's forms registered.
    void entra(const QString& login, const char* alias = kSqlServerAlias);
    // The report files of the views installed into the program folder's "Relatorios", and
    // the Oracle data source of the reports naming the Oracle alias.
    void instalaRelatorios();

    // The texts the grid shows, row by row.
    static QList<QStringList> linhas(const GradeDados* grade);
    static QString painel(const QWidget* form);
    static void clica(QWidget* botao);
    static void exportaPara(QDialog& dialogo, const QString& caminho);
    // The lines of an export file (in its single-byte code page), CR LF taken off.
    QStringList linhasArquivo(const QString& caminho) const;

    UiScript script;
    std::unique_ptr<JanelaPrincipal> principal;
};
