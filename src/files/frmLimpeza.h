#pragma once

#include "platform/ado/Recordset.h"

#include <QWidget>

class GradeDados;
class QComboBox;
class QDateTimeEdit;
class QPushButton;

// "Limpeza de Tabelas": what the database's clean-up job is set to do and what it did, an
// MDI child of which there is one at a time. The user picks a kind of inquiry (the row
// counts of the tables only on SQL Server), for the logs a first day, and "Localizar" shows
// the rows (ConsultaLimpeza.h) with every column under its own name. "&Limpar" resets the
// choice and empties the grid.
class frmLimpeza : public QWidget {
    Q_OBJECT
public:
    explicit frmLimpeza(QWidget* parent = nullptr);

    QComboBox* cmbTipoConsulta;
    QDateTimeEdit* dtpInicio;
    QPushButton* cmdLocalizar;
    GradeDados* dgConsulta;
    QPushButton* cmdLimpar;
    QPushButton* cmdAjuda;
    QPushButton* cmdSair;

    // Enables the date picker, and only it.
    void EnabCad(bool habilitado);

    const ado::RecordsetPtr& consulta() const { return rsConsulta; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cmbTipoConsulta_Click();
    void cmdLocalizar_Click();
    void cmdLimpar_Click();
    void semResultado();

    ado::RecordsetPtr rsConsulta;
    bool m_posicionado = false;
};
