#pragma once

#include "platform/ado/Recordset.h"

#include <QDialog>

class GradeDados;
class QDateTimeEdit;
class QPushButton;

// "Interfaces de Entrada": the input processors, one per file origin (CNC_CONS_OR), and a
// date and time; "&Agendar" schedules a pending run of the current origin's processor at
// that moment (SP_CNC_EXEC_PROC_INC, see InterfacesExportados.h) and leaves the dialog as it
// was, for the next one. An origin without an executable cannot be scheduled.
class frmIntEntrada : public QDialog {
    Q_OBJECT
public:
    explicit frmIntEntrada(QWidget* parent = nullptr);

    GradeDados* dgEntrada;
    QDateTimeEdit* dtpDataExec;
    QPushButton* cmdExecutar;
    QPushButton* cmdCancelar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmdExecutar_Click();

    ado::RecordsetPtr m_rs;
};
