#pragma once

#include "platform/ado/Recordset.h"

#include <QDialog>

class GradeDados;
class QPushButton;
class QStatusBar;

// The store-view list, "Listagem - Previsão de Recebimentos - Visão Loja": the rows the
// store-view inquiry handed over (grsPrevRecLoja, the same recordset) with their count and
// five totals. "Se&lecionar" (or a double click) opens the forecast detail of a row that
// carries an administrator's summary, else, or when the summary is not found and the user
// asks for them, the transactions behind the row in the shared transaction list. It writes
// nothing but its export file.
class frmPrecLojaConsGrid : public QDialog {
    Q_OBJECT
public:
    explicit frmPrecLojaConsGrid(QWidget* parent = nullptr);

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
    void transacoes();

    ado::RecordsetPtr m_rs;
};
