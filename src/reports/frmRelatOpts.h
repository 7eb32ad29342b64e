#pragma once

#include <QDialog>
#include <QtGlobal>

class QListWidget;
class QPushButton;

// The report-variant chooser, "Relatórios": the print button of an inquiry asks with it
// which variant of its report to print. It lists "Relatório Analítico" and "Relatório
// Sintético", or the lines a caller puts in their place (clear lstRelat, add its own), with
// no line chosen. "&OK", or a double click on a line, answers the chosen line's position
// (-1 when none is chosen) and closes; "&Cancela" and the window's close box answer -1.
//
//   frmRelatOpts opcoes;
//   ui::showModal(&opcoes);
//   if (opcoes.Relat == -1) return;   // nothing to print
class frmRelatOpts : public QDialog {
    Q_OBJECT
public:
    explicit frmRelatOpts(QWidget* parent = nullptr);

    qint16 Relat = -1;

    QListWidget* lstRelat;
    QPushButton* cmdOK;
    QPushButton* cmdCancelar;

    void reject() override;

private:
    void cmdOK_Click();
    void ajustaLista();
};
