#pragma once

#include "platform/ado/Recordset.h"

#include <QDateTime>
#include <QString>

// The hand-over globals of the adjustments: the key of the selected adjustment, together
// with gsCodAdm (administrator) and gdDataSelecao (adjustment date) of SelecaoConcil.h.
extern QString gsAjNumeroRV;      // Aj_Numero_RV
extern QString gsAjIdentificador; // Aj_Identificador
extern QString gsAjLoja;          // Loj_Numero_Loja, as text
extern QDateTime gdAjDataPag;     // PRec_Data_Pag
// The day the adjustment was actually paid when it differs from its forecast payment date
// ("DD/MM/YYYY"), else "": the adjustment detail shows it as the advance-payment date.
// Whoever opens the adjustment detail sets it or clears it for that adjustment.
extern QString gsAjDataPagReal;

// The adjustments list's rows and their total (sum of Aj_Valor_Ajuste, Null as 0). Every
// opener of the list sets both, shows the list, then closes and releases grsAjustes.
extern ado::RecordsetPtr grsAjustes;
extern double gdTotalAjustes;

// The synthetic result set (one row per administrator, store and month of the rental
// adjustments) with its two totals: gdTotalAjustes then holds the sum of Total_de_Ajustes
// and gdTotalEsperado the sum of Valor_Aluguel_Mensal. The inquiry sets them, shows the
// synthetic list, then closes and releases grsAjustesSint.
extern ado::RecordsetPtr grsAjustesSint;
extern double gdTotalEsperado;
