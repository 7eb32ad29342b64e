#pragma once

#include <QDialog>
#include <QtGlobal>

class QListWidget;
class QPushButton;

// "Relatórios": the chooser with which a form asks which variant of its report to print.
// It knows nothing of the reports: it offers "Relatório Analítico" (0) and "Relatório
// Sintético" (1), or the lines its caller puts in lstRelat instead, and answers the
// position of the line chosen in Relat.
//
//   frmRelatOpts opcoes;                 // loaded: the two lines, none selected
//   ui::showModal(&opcoes);
//   switch (opcoes.Relat) { ... }        // -1: nothing chosen, nothing to print
//
// "&OK" and a double click on a line answer the selected line (-1 when none is) and hide
// the chooser, which stays loaded with its selection; "&Cancela", Esc and the close box
// answer -1. A caller that keeps the object shows it again with the last selection; a new
// object starts again from the two lines.
class frmRelatOpts : public QDialog {
    Q_OBJECT
public:
    explicit frmRelatOpts(QWidget* parent = nullptr);

    qint16 Relat = -1;
    QListWidget* lstRelat;

    void reject() override;

private:
    void cmdOK_Click();

    QPushButton* cmdOK;
    QPushButton* cmdCancelar;
};
