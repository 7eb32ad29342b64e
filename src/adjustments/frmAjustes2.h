#pragma once

#include "platform/ado/Recordset.h"

#include <QDialog>

class GradeDados;
class QPushButton;
class QStatusBar;

// "Listagem - Conciliação/Ajustes (Sintético)": the monthly totals of the POS/PIN rental
// adjustments, one row per administrator, store and month, beside the rental the store's
// contracts expect. A modal list that runs no query of its own to show its rows.
//
// Hand-over from the adjustments query, set before the list is shown (SelecaoAjustes.h):
//   grsAjustesSint   the synthetic rows (the grid shows that same recordset, not a copy);
//                    the query keeps it and closes it when the list returns
//   gdTotalAjustes   the sum of their TOTAL_DE_AJUSTES
//   gdTotalEsperado  the sum of their VALOR_ALUGUEL_MENSAL
// The status bar shows the row count and both sums, written once at load.
//
// "&Selecionar" (or a double click) drills down to the adjustments of the current row's
// administrator, store, type, movement month and payment month: it reads them into
// grsAjustes with their total in gdTotalAjustes, shows the analytic list "frmAjustes"
// (through the form registry) and closes and releases grsAjustes when that returns.
class frmAjustes2 : public QDialog {
    Q_OBJECT
public:
    explicit frmAjustes2(QWidget* parent = nullptr);

    GradeDados* dgCons;
    QPushButton* cmdSelecionar;
    QPushButton* cmdAjuda;
    QPushButton* cmdSair;
    QStatusBar* stBar;

private:
    void Form_Load();
    void cmdSelecionar_Click();

    ado::RecordsetPtr m_rs;
};
