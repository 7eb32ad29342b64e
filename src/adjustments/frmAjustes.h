#pragma once

#include "platform/ado/Recordset.h"

#include <QDialog>

class GradeDados;
class QPushButton;
class QStatusBar;

// The analytic list of the administrators' adjustments, one row per adjustment, captioned
// by its opener ("Listagem - Conciliação/Ajustes (Analítico)"; "Ajustes" when none is
// given). It never queries by itself: the opener builds and totals the rows and hands them
// over in grsAjustes and gdTotalAjustes (SelecaoAjustes.h), shows the list modally, then
// closes and releases grsAjustes.
//
// The list works on the opener's recordset itself: a header click sorts it (ascending at
// every click), and the export, the detail and the reconciliation of every row follow
// that order. "&Selecionar" (or a double click) hands the row's key to the adjustment
// detail (frmAjustes_Det); "&Conciliar", allowed by option 4512, reconciles every row
// (frmConcilManualAjustes in mode "C") or opens the mass grid of adjustments
// (frmConcilMassaAjustes, through the form registry); "&Exportar" writes the rows to a
// ";"-separated file with the product name and NSU of each adjustment looked up
// (CNC_CONS_AJ_DET, by the adjustment's forecast payment date, which is part of its key).
// After a reconciliation the rows stay as they were loaded: the dialogs tell the user to
// repeat the query.
class frmAjustes : public QDialog {
    Q_OBJECT
public:
    explicit frmAjustes(const QString& caption = QStringLiteral("Ajustes"), QWidget* parent = nullptr);

    GradeDados* grade() const { return dgCons; }

private:
    void cmdSelecionar_Click();
    void cmdConciliar_Click();
    void cmdExportar_Click();

    ado::RecordsetPtr m_rs;
    GradeDados* dgCons;
    QStatusBar* stBar;
    QPushButton* cmdSelecionar;
    QPushButton* cmdConciliar;
    QPushButton* cmdExportar;
    QPushButton* cmdAjuda;
    QPushButton* cmdSair;
};

// The export file of a list of adjustments, from its first row in its current order; the
// recordset is left after its last row. Run-time errors of the file or the look-up reach
// the caller (sbExecutaExportacao shows them).
class ArquivoExportacao;
void sbExportaAjustes(ArquivoExportacao& arquivo, ado::Recordset& rs);
