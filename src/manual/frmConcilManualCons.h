#pragma once

#include "manual/ConsultaEstatistico.h"
#include "platform/ado/Recordset.h"

#include <QWidget>

class ComboDados;
class GradeDados;
class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QStatusBar;

// The justification statistics, "Conciliações Manuais - Estatístico": the manual
// reconciliations counted by justification under the filters the user sets (administrator,
// store, justification, status, operator, period of transaction dates), one row per
// justification with its occurrences, its share of the filtered count and of the whole,
// and the print of the underlying rows as REL_CR_JUSTIFICATIVAS. A child window of the
// main window, opened from "Resultados > Conciliações Manuais > Estatístico" (option
// 4420); it only reads, and covers only the administrators the user may see.
class frmConcilManualCons : public QWidget {
    Q_OBJECT
public:
    explicit frmConcilManualCons(QWidget* parent = nullptr);

    ComboDados* dcAdmin;
    ComboDados* dcJust;
    ComboDados* dcLoja;
    ComboDados* dcConc;
    ComboDados* dcUsuario;
    QCheckBox* chkPeriodo;
    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QPushButton* cmdLocalizar;
    QPushButton* cmdImprime;
    QPushButton* cmdLimpar;
    QPushButton* cmdSair;
    QPushButton* cmdAjuda;
    GradeDados* dgLista;
    QStatusBar* statBar;
    QLabel* statBarPainel1;
    QLabel* statBarPainel2;

    // The filters as they stand, read from the controls.
    manual::FiltroEstatistico filtro() const;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Form_Load();
    void chkPeriodo_Click();
    void cmdLocalizar_Click();
    void cmdImprime_Click();
    void cmdLimpar_Click();
    // Drops the result: an empty grid and empty status panels.
    void limpaResultado();

    ado::RecordsetPtr m_rsResultado;
    bool m_posicionado = false;
};
