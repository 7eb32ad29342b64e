#pragma once

#include "manual/ConsultaConcilManual.h"

#include <QWidget>

class ComboDados;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The manual-reconciliation inquiry, "Consulta - Conciliações Manuais (Analítico)": the
// user picks a view (transactions, parcels, adjustments, receipts) and any filters and
// presses Localizar; the rows found go to the list frmConsConcilManualGrid through
// grsConcManuais and gbytVisualizar. A child window of the main window, opened from
// "Resultados > Conciliações Manuais > Analítico" (option 4410); it only reads.
class frmConsConcilManual : public QWidget {
    Q_OBJECT
public:
    explicit frmConsConcilManual(QWidget* parent = nullptr);

    QTabWidget* tabCons;
    QComboBox* cboVisualizar;
    ComboDados* dcAdmin;
    ComboDados* dcLoja;
    ComboDados* dcProduto;
    ComboDados* dcConcMV;
    QComboBox* cboTipoDivergencia;
    ComboDados* dcConcMF;
    ComboDados* dcConcMB;
    ComboDados* dcConcEF;
    ComboDados* dcConcLT;
    QCheckBox* chkPeriodo;
    QLabel* lblDe;
    QDateEdit* dtpInicio;
    QLabel* lblAte;
    QDateEdit* dtpFinal;
    QCheckBox* chkPeriodoCMan;
    QLabel* Label23;
    QDateEdit* dtpInicioCMan;
    QLabel* Label24;
    QDateEdit* dtpFinalCMan;
    QLineEdit* txtNsuAdmin;
    ComboDados* dcJust;
    ComboDados* dcUsuario;
    QPushButton* cmdLocalizar;
    QPushButton* cmdLimpar;
    QPushButton* cmdSair;

    // The filters as they stand, read from the controls.
    manual::FiltroConcilManual filtro() const;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Form_Load();
    void regraMV();
    void chkPeriodo_Click();
    void chkPeriodoCMan_Click();
    void cboVisualizar_Validate();
    void cmdLimpar_Click();
    void cmdLocalizar_Click();

    int m_iVisaoAplicada = -1; // the view whose rules the filters follow
    bool m_posicionado = false;
};
