#pragma once

#include <QStringList>
#include <QTableWidget>

// The fee grid of the accounting data (flgTarifa): a fixed column "#P" and five rate columns;
// row 0 is the cash row "A Vista", row n - 1 the rates of a sale in n instalments. Cells
// are not edited in place: a key typed on a cell writes it like a cash register, two
// implied decimals; Enter moves down the column and on to the next one; Delete zeroes the
// cell; Insert and Delete with Shift, Ctrl or Alt add and remove the last row. Every change
// of a rate or a row says alterado().
class GradeTarifa : public QTableWidget {
    Q_OBJECT
public:
    explicit GradeTarifa(QWidget* parent = nullptr);

    // sbIncluiLinhaTarifa / sbExcluiLinhaTarifa (never below the cash row).
    void incluiLinha();
    void excluiLinha();
    // Only the cash row, every rate "0,00" (without saying alterado()).
    void reinicia();
    // Rows up to n instalments (sbMontaLinhasTarifa).
    void montaLinhas(int parcelas);
    // The rates of a row as shown ("1.234,56"); row 0 the cash row.
    QStringList linha(int linha) const;
    void defineLinha(int linha, const QStringList& taxas);
    QList<QStringList> linhas() const;
    void defineTaxa(int linha, int coluna, const QString& texto);

signals:
    void alterado();
    void focado(); // the grid got the focus

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void adicionaLinha();
};
