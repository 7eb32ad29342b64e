#pragma once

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
