#pragma once

#include "platform/ado/Recordset.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The hand-over globals of manual reconciliation: what an opener puts here before it shows a
// reconciliation dialog, what a dialog hands back in mode "S", and what the manual-
// reconciliation inquiry hands to its list and detail.

// The mode of a reconciliation dialog, set by its opener just before the modal show:
// "U" one item named by the selection globals, "C" every row of grsConcilSel, "S" hand the
// user's choices back in the gsMassa* globals only. Compared exactly: anything else is refused.
extern QString gsModoConcil;
// Mode "C": the very recordset the opener's grid shows (not a copy); the dialog walks it
// from its first row and leaves it after its last.
extern ado::RecordsetPtr grsConcilSel;

// Mode "S" hand-over. Every dialog sets gsMassaConfirmado to "N" when it loads and to "S"
// only on a confirmation in mode "S"; an opener goes on only when it reads "S".
extern QString gsMassaConfirmado;
extern QString gsMassaTipos;         // the ticked type codes in list order, joined with ","
extern QString gsMassaStatus;        // SC_Codigo chosen
extern QString gsMassaJustificativa; // just_codigo chosen, as text
extern QString gsMassaDescricao;     // the description as typed
extern QString gsMassaUsuario;       // a copy of gsUsuario
// Filled by the transaction dialog only:
extern QString gsMassaData;          // its reconciliation date, "YYYYMMDD"
extern qint16 giMassaOpcao1;         // header-date flag: always 0
extern qint32 glMassaOpcao2;         // always 0
extern qint32 glMassaOpcao3;         // always 0
extern QString gsMassaCampoDV;       // "VL", "TX", "VE" or ""
extern bool gvMassaAlteraLote;       // "Alterar Dados de Lote na Transação" ticked
extern QDateTime gvMassaDataLote;    // the lot date
extern QString gvMassaTipoCaptura;   // the capture-type code (tc_codigo)

// The manual-reconciliation inquiry's result (owned by the inquiry, which releases it when
// its list returns), the view it was made in (0 transactions, 1 parcels, 2 adjustments,
// 3 receipts) and the reconciliation chosen in the list (its header id, as text).
extern ado::RecordsetPtr grsConcManuais;
extern quint8 gbytVisualizar;
extern QString gsIdConciliacao;
