#pragma once

#include "support/DatabaseFixture.h"
#include "support/JanelaPrincipal.h"
#include "support/UiScript.h"

#include <memory>

// The adjustments of February and March 2024, for the synthetic list and the report:
//
//   administrators 01 "Cartão Alfa" and 02 "Rede Beta"; stores 10 "Matriz" > 11 "Filial
//   Norte", and 20 "Avulsa"; the login "ana" linked to administrator 01 only; adjustment
//   types "AL" (POS/PIN rental) and "CB" (chargeback); store 11 rents 2 terminals of 01 at
//   35,00 (70,00 a month);
//   rentals of 01 at store 11: RV1 29/02/2024 23:00 (35,00, open), RV2 10/02/2024 (35,00,
//     "CM"), both paid 10/03/2024; RV3 01/03/2024 (35,00, open) paid 10/04/2024;
//   rental of 02 at store 20: RV5 09/03/2024 (20,00, Null status) paid 10/04/2024;
//   chargebacks of 01 at store 11 on the sales NSU 1001 (RV4 08/03/2024 -100,00, "00",
//     exported by exporter 3) and NSU 1002 (RV6 20/03/2024 -50,00, open, never exported);
//   the rental RV5 names the sale NSU 2001 of 02 at store 20 as well.
//   Sales: 1001 (01, 05/03/2024 10:00, store 11, 100,00), 1002 (01, 06/03/2024 11:00,
//   store 11, 150,00), 2001 (02, 07/03/2024 09:00, store 20, 80,00), 3001 (02, 07/03/2024
//   12:00, store 20, 10,00, no adjustment).
class AjustesRelFixture : public DatabaseFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs in and opens the main window, the program's forms registered.
    void entra(const QString& login, const char* alias = kSqlServerAlias);
    // A form of the registry replaced by a modal stand-in named after it.
    static void registraSubstituto(const QString& nome);

    UiScript script;
    std::unique_ptr<JanelaPrincipal> principal;
};
