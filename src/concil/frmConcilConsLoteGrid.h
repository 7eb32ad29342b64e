#pragma once

#include "platform/ado/Recordset.h"

#include <QDialog>

class GradeDados;
class QLabel;
class QPushButton;
class QStatusBar;

// "Listagem - Conciliação/Lotes de Transações": the lots of the last lot search
// (grsConsultaLote) with their number and the totals of the store's and the
// administrator's values (gdValorTotalLoja, gdValorTotalAdm), which the lot inquiry sets
// before it shows the list modally. "Se&lecionar" or a double click copies the lot into the
// lot globals (SelecaoConcil.h) and opens its detail (frmLote_Det); a header click sorts.
class frmConcilConsLoteGrid : public QDialog {
    Q_OBJECT
public:
    explicit frmConcilConsLoteGrid(QWidget* parent = nullptr);

private:
    void cmdSelecionar_Click();

    ado::RecordsetPtr m_rs;
    GradeDados* dgCons;
    QStatusBar* stBar;
    QPushButton* cmdSelecionar;
    QPushButton* cmdSair;
    QPushButton* cmdAjuda;
};
