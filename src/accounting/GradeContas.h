#pragma once

#include <QTableWidget>

// An account grid of the accounting data (flgContasCredito, flgContasDebito): one row per
// accounting event ("Evento n"), one column per account position ("Conta n"), each cell one
// account code of letters and digits. Cells are written by the keyboard only: a letter or
// digit is appended, "." empties the cell, Backspace takes the last character off, Enter
// moves down the column and on to the next one, Delete empties the cell.
class GradeContas : public QTableWidget {
    Q_OBJECT
public:
    explicit GradeContas(const QString& objectName, QWidget* parent = nullptr);

    // The grid's shape: `eventos` rows and `contas` position columns, labelled.
    void defineForma(int eventos, int contas);
    // The account text of the grid (fnSerializaContas).
    QString texto() const;
    // Every code of the text written from position 1 on (sbPreencheGridContas); every cell
    // is emptied first, so no code stays twice.
    void preenche(const QString& texto);
    void limpa();

signals:
    void focado();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QTableWidgetItem* celulaAtual();
};
