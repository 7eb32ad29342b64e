#pragma once

#include "platform/ado/Recordset.h"
#include "shell/export/ArquivoExportacao.h"
#include "shell/widgets/ModeloRecordset.h"

#include <QDialog>
#include <vector>

class GradeDados;
class QPushButton;
class QStatusBar;

// The list of the manual-reconciliation inquiry, "Listagem - Conciliação Manual": binds its
// grid to grsConcManuais in the view gbytVisualizar (both set by the inquiry before the
// modal show), opens one reconciliation in frmConcilManual_Det with the keys of its row
// (Se&lecionar, Enter, a double click), sorts by a column header and exports the list.
class frmConsConcilManualGrid : public QDialog {
    Q_OBJECT
public:
    explicit frmConsConcilManualGrid(QWidget* parent = nullptr);

    GradeDados* dgConcilManuais;
    QStatusBar* stBar;
    QPushButton* cmdSelecionar;
    QPushButton* cmdExportar;
    QPushButton* cmdAjuda;
    QPushButton* cmdSair;

    // The grid columns of a result's fields, in the result's order: the presentation of each
    // known field, the others hidden.
    static std::vector<ColunaGrade> fnColunasGrade(const ado::Recordset& rs);
    // The export columns: every field with an export name.
    static std::vector<ColunaExportacao> fnColunasExportacao();

    // Writes the list to the file: header of export names, numbers and dates bare (dates
    // "DD/MM/YYYY HH:MM:SS"), texts in double quotes, nothing trimmed; shows the outcome.
    void sbExportaArquivo(const QString& caminho);

private:
    void Form_Load();
    void cmdSelecionar_Click();
    void cmdExportar_Click();

    ado::RecordsetPtr m_rs;
};
