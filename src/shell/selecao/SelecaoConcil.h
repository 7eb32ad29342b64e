#pragma once

#include <QDateTime>
#include <QString>

// The hand-over globals of the reconciliation inquiry: the key of the selected transaction
// and the lot it was reached from.

// The selected transaction: administrator NSU as text, administrator code, date and time.
extern QString gsNSUAdm;
extern QString gsCodAdm;
extern QDateTime gdDataSelecao;
// Its number of parcels as text (CSint_Numero_Parcelas), or the parcel count of a parcel.
extern QString gsNumParcelas;
// Its plan type (CSint_Tipo_Plano, "03" instalments), written by the transaction detail.
extern QString gsTipoPlano;

// The lot: its date as text and capture type; the transaction detail's "&Manual" puts the
// transaction's own there. gbMassaLote is True only while a lot's mass grid is shown.
extern QString gsLoteData;
extern QString gsLoteTipoCaptura;
extern bool gbMassaLote;
