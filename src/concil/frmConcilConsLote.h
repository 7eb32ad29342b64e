#pragma once

#include "concil/ConsultaLote.h"

#include <QWidget>

class ComboDados;
class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;

// "Consulta - Conciliação de Lotes de Transações": the filter form of the lot inquiry, an
// MDI child of which there is one at a time (menu "Por &Lote" in lot mode). The user narrows
// the lots by administrator, store (with its hierarchy), product, capture type, status and
// lot period; "Localizar" lists them (frmConcilConsLoteGrid) with the totals of the store's
// and the administrator's values, from where a lot opens in its detail. The form counts as
// an open window (giFormsAbertos) from the moment it is built, whatever its load does.
class frmConcilConsLote : public QWidget {
    Q_OBJECT
public:
    explicit frmConcilConsLote(QWidget* parent = nullptr);

    FiltroLote filtro() const;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void montaTela();
    void carrega();
    void cmdLocalizar_Click();
    void cmdLimpar_Click();
    void chkPeriodo_Click();

    QTabWidget* tabCons;
    ComboDados* dcAdmin;
    ComboDados* dcLoja;
    ComboDados* dcProduto;
    ComboDados* dcConcMV;
    ComboDados* dcCaptura;
    QCheckBox* chkPeriodo;
    QDateEdit* dtpInicio;
    QDateEdit* dtpFinal;
    QLabel* lblDe;
    QLabel* lblAte;
    QPushButton* cmdLocalizar;
    QPushButton* cmdLimpar;
    QPushButton* cmdSair;
    QPushButton* cmdAjuda;
    bool m_posicionado = false;
};
