#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Visualizar - Arquivos Processados": one processed file, read-only, by the processed-file
// key (SelecaoArqProc.h): its name, dates, origin, store, sequence, counts and status.
// "&Log" gathers the file's discards of the four sources and its processing errors into the
// log hand-over and opens the discard-log list (frmLogDescartes); it releases the five
// result sets when the list returns, or when a read fails.
//
// A key that finds no file leaves the form unshown: abre() shows it only when it was found,
// or when the load failed (after the error box, with the boxes filled so far).
// A Null value shows an empty box (the file of an origin that sends one file for the whole
// chain has no store name).
class frmArqProc_Det : public QDialog {
    Q_OBJECT
public:
    explicit frmArqProc_Det(QWidget* parent = nullptr);

    // Loads the form for the key and shows it modally unless no file was found.
    static void abre(QWidget* parent);
    bool mostrar() const { return m_mostrar; }

private:
    void carrega();
    void cmdLog_Click();

    QLineEdit* txtNomeArq;
    QLineEdit* txtDataEntrada;
    QLineEdit* txtDataMov;
    QLineEdit* txtNomeOrigem;
    QLineEdit* txtNomeLoja;
    QLineEdit* txtSeq;
    QLineEdit* txtArqsProc;
    QLineEdit* txtArqsDesc;
    QLineEdit* txtStatus;
    QPushButton* cmdLog;
    QPushButton* cmdAjuda;
    QPushButton* cmdSair;
    bool m_mostrar = false;
};
