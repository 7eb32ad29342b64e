#pragma once

#include "platform/ado/Recordset.h"

#include <QDialog>

class GradeDados;
class QPushButton;
class QStatusBar;

// The forecasts (ROs) of one receipt, "Listagem - Previsão de Recebimentos": the list the
// receipt detail opens on grsPRecRecebimento and its four totals. It runs no query: it
// shows the handed rows (the same recordset, not a copy) with their count and totals,
// sorts them by a header click, opens the forecast detail of the current row
// ("Se&lecionar" or a double click) and writes the export file.
class frmRecConsGrid : public QDialog {
    Q_OBJECT
public:
    explicit frmRecConsGrid(QWidget* parent = nullptr);

    GradeDados* dgCons;
    QStatusBar* stBar;
    QPushButton* cmdSelecionar;
    QPushButton* cmdExportar;
    QPushButton* cmdAjuda;
    QPushButton* cmdSair;

private:
    void Form_Load();
    void cmdSelecionar_Click();
    void cmdExportar_Click();

    ado::RecordsetPtr m_rs;
};
