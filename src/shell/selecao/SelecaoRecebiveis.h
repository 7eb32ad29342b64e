#pragma once

#include "platform/ado/Recordset.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The hand-over globals of receivables. Each opener sets what the form it opens reads, then
// shows it modally; the writer of each group is named beside it.

// The key of the selected receipt, written by the forms that open the receipt detail and
// read again by the receipt dialog.
extern QString gsRecAdm;     // administrator code
extern QString gsRecLoja;    // store number, as text
extern QString gsRecDataPag; // payment date, as text "DD/MM/YYYY"
extern qint16 giRecBanco;    // bank

// The key of the selected forecast, written by every form that opens the forecast detail
// (the dates as texts that read as dates).
extern QString gsPRecAdm;
extern QString gsPRecNumeroRO;
extern QString gsPRecDataRO;
extern QString gsPRecDataPag;
extern QString gsPRecLoja;

// The forecasts of a receipt and their totals (rounded to cents), written by the receipt
// detail for the forecast list and the forecast mass grid, with the mass grid's search:
// the period (both the receipt's payment date), the administrator, the store hierarchy as
// a comma list and the bank.
extern ado::RecordsetPtr grsPRecRecebimento;
extern double gdblTotPRecBruto;
extern double gdblTotPRecLiquido;
extern double gdblTotPRecAjustado;
extern double gdblTotPRecCredito;
extern QDateTime gdRecDataIni;
extern QDateTime gdRecDataFim;
extern QString gsRecAdmMassa;
extern QString gsRecLojasMassa;
extern qint16 gsRecBancoMassa;

// The store-view inquiry's result and its totals (sums without rounding, Null as 0), read
// by its list while it is open; the inquiry releases the result when the list returns.
extern ado::RecordsetPtr grsPrevRecLoja;
extern double gdblTotBrutoLoja;
extern double gdblTotLiqLoja;
extern double gdblTotBrutoAdm;
extern double gdblTotLiqAdm;
extern double gdblTotCreditoLoja;
