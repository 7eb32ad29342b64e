#pragma once

#include <QTableWidget>

namespace cadlojas {

// A grid of codes written with the keyboard alone, cell by cell, as the output-file and
// origin-code registers keep them: there is no in-cell editor. In an editable column
// (from `primeiraEditavel` on) a letter or digit is appended to the current cell (up to
// `maximo` characters when it is above 0), "." empties the cell, Backspace takes its last
// character off (an empty cell tells celulaVazia instead) and, where `deleteApaga` is set,
// Delete empties it too. Enter moves one row down, and from the last row to the first row
// of the next column. Blanks, punctuation and accented letters never enter a cell. A screen
// reader sees it as it sees the data grid (AcessoGrade): its hidden columns are not there.
class GradeTeclado : public QTableWidget {
    Q_OBJECT
public:
    struct Regras {
        int primeiraEditavel = 1;
        int maximo = 0;
        bool deleteApaga = false;
    };

    explicit GradeTeclado(Regras regras, QWidget* parent = nullptr);

    QString texto(int linha, int coluna) const;
    void defineTexto(int linha, int coluna, const QString& texto);

signals:
    // "." or Delete emptied the cell, or Backspace was pressed on an empty one.
    void celulaVazia(int linha, int coluna);
    // Delete or Insert with Shift, Ctrl or Alt held.
    void pedeExcluirLinha();
    void pedeIncluirLinha();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    bool trata(const QKeyEvent* e) const;
    void moveComEnter();

    Regras m_regras;
};

} // namespace cadlojas
