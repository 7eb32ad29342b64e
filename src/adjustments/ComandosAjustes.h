#pragma once

#include "platform/ado/Recordset.h"

#include <QDateTime>
#include <QString>

// The key of one adjustment and the command texts that carry it. The key is always
// written in one order and form: administrator, RV number, adjustment day and forecast
// payment day ("DD/MM/YYYY"), each quoted; the store number bare; the identifier quoted.
// Texts go through fnAspas and the store is written from its parsed number, so no value
// changes what the command does.
namespace ajustes {

struct ChaveAjuste {
    QString adm;
    QString numeroRV;
    QDateTime dataAjuste;
    QDateTime dataPag; // forecast payment day (PRec_Data_Pag)
    QString loja;
    QString identificador;

    // The key of the selected adjustment (gsCodAdm, gsAjNumeroRV, gdDataSelecao,
    // gdAjDataPag, gsAjLoja, gsAjIdentificador).
    static ChaveAjuste daSelecao();
    // The key of the current row of a list or detail of adjustments (Adm_Codigo_Admin,
    // Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja, Aj_Identificador).
    static ChaveAjuste daLinha(const ado::Recordset& rs);
};

namespace comando {

// procedimento + " " + the six arguments. Run-time error 13 for a store that is no whole
// number.
QString comChave(const QString& procedimento, const ChaveAjuste& chave);

} // namespace comando
} // namespace ajustes
