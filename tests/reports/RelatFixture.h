#pragma once

#include "support/DatabaseFixture.h"
#include "support/JanelaPrincipal.h"
#include "support/UiScript.h"

#include <memory>

class frmRelat;

// The reports form over a small business, opened from the main menu:
//
//   administrators 01 "Cartão Alfa" and 02 "Rede Beta"; stores 10 "Matriz" > 11 "Filial
//   Norte", and 20 "Avulsa"; products CC "Crédito" and CD "Débito"; plan types 01, 02, 03;
//   exporter 3 "EXP SAP"; justification 1 "Acordo"; the login "ana" linked to 01 only.
//   Sales (id, admin, day, store, product, plan, store value / administrator value, MV, MF,
//   MB, export flag, payment due):
//     1 01 05/03/2024 10:00 11 CC 01   100,00 /   100,00  00  CM  open  8    05/04/2024
//     2 01 06/03/2024 11:00 11 CC 03   150,00 /   140,00  DV  open Null Null 06/04/2024
//     3 02 07/03/2024 09:00 20 CD 01    80,00 /    80,00  CM  00  CM    2    08/03/2024
//     4 02 31/03/2024 23:00 20 CC 03    10,00 /    12,00  open Null -  Null 30/04/2024 (store/TEF "CM")
//     5 01 02/04/2024 08:00 10 CD 01    55,55 /    55,55  Null -   -   Null 02/05/2024
//     6 01 10/02/2024 12:00 10 CC 01 1.234,56 / 1.234,56  00  -    -   10   10/03/2024
//   Adjustments: 01 at 11 -100,00 "Estorno" 08/03/2024 10:00 and 35,00 "Aluguel" 01/03/2024;
//   02 at 20 20,00 "Aluguel" 09/03/2024.
//   Anticipations (admin, store, product, due, paid, gross, fee, discount, net):
//     01 11 CC 10/04/2024 12/03/2024 1.000,00 30,00 15,00 955,00
//     01 10 CD 10/05/2024 01/04/2024   500,00 10,00  5,00 485,00
//     02 20 CC 20/04/2024 20/03/2024   200,00  4,00  2,00 194,00
// The clock stands at 25/03/2024 09:00.
class RelatFixture : public DatabaseFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs in and opens the main window; then "Relatórios" from its menu.
    void entra(const QString& login, const char* alias = kSqlServerAlias);
    frmRelat* abreRelatorios();
    // Copies the report definitions of the stems into the program's "Relatorios" folder,
    // as the installer does: each as its "_SQL" and "_ORA" file.
    void instalaRelatorios(const QStringList& stems);

    UiScript script;
    std::unique_ptr<JanelaPrincipal> principal;
};
