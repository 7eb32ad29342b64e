#pragma once

#include "platform/ado/Recordset.h"

#include <QDialog>

class ComboDados;
class QDateEdit;
class QLabel;
class QPushButton;
class QStatusBar;

// "Filtro dos Lotes para Conciliação Manual": opened by the mass grid's "&Filtros" while it
// shows a lot (gbMassaLote). It replaces the grid's transactions (grsConsulta) by those of
// the lot's administrator, store and product (the lot globals) over a range of lot days, of
// one capture type or of all, and totals them in gdValorTotal. Every opening starts from
// the lot's own day and capture type. A search that finds nothing, "Sai&r" and Esc put
// back the rows the grid had; closing the window otherwise leaves grsConsulta as it is.
// The form registry holds it as "frmFiltroLote" (modal).
class frmFiltroLote : public QDialog {
    Q_OBJECT
public:
    explicit frmFiltroLote(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void carrega();
    void cmdLimpar_Click();
    void cmdLocalizar_Click();
    void cmdSair_Click();

    ComboDados* dcCaptura;
    QDateEdit* dtpInicialMovTrs;
    QDateEdit* dtpFinalMovTrs;
    QLabel* lblDeMovTrs;
    QLabel* lblAteMovTrs;
    QPushButton* cmdLocalizar;
    QPushButton* cmdLimpar;
    QPushButton* cmdSair;
    QPushButton* cmdAjuda;
    QStatusBar* stBar;

    ado::RecordsetPtr rsConsultaAnterior;
};
