#pragma once

#include <QString>
#include <QtGlobal>

// The hand-over globals of receivables: the key of the selected receipt, written by the
// forms that open the receipt detail and read again by the receipt dialog.
extern QString gsRecAdm;     // administrator code
extern QString gsRecLoja;    // store number, as text
extern QString gsRecDataPag; // payment date, as text "DD/MM/YYYY"
extern qint16 giRecBanco;    // bank
