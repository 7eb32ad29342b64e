#pragma once

#include "platform/ado/Recordset.h"

#include <QDialog>

class GradeDados;
class QPushButton;

// "Interfaces de Saída": the exporters that run on this machine (CNC_CONS_ARQS with the
// local flag); "&Executar" or a double click starts the current one's program with the
// login, password and alias of the session as its arguments (InterfacesExportados.h),
// without a shell between, and leaves the dialog open. A path that names no program that
// may be run is refused with a message; a program that does not start shows the error box.
class frmIntSaida : public QDialog {
    Q_OBJECT
public:
    explicit frmIntSaida(QWidget* parent = nullptr);

    GradeDados* dgSaida;
    QPushButton* cmdExecutar;
    QPushButton* cmdCancelar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmdExecutar_Click();

    ado::RecordsetPtr m_rs;
};
