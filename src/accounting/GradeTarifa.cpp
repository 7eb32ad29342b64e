/*
 * Builds the fee grid as a table that opens no editor, so cells change only through this file's
 * handlers. keyPressEvent hands each typed character, with Backspace as '\b', to
 * contabil::teclaTarifa and writes back the text it returns. keyReleaseEvent zeroes a cell on
 * Delete and adds or removes the last row when Insert or Delete comes with a modifier.
 * adicionaLinha only appends at the end, so row r is always the rate of r + 1 instalments and row
 * 0 is "A Vista". alterado comes from incluiLinha, excluiLinha and the key handlers, never from
 * reinicia, montaLinhas or defineTaxa.
 */
#include "accounting/GradeTarifa.h"

#include "accounting/EntradaContabil.h"
#include "platform/ui/Ui.h"
#include "shell/widgets/LarguraTexto.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {

// The text of a zero rate; it fills each new cell and stands in for a missing cell or a missing
// list entry.
const QString kZero = QStringLiteral("0,00");

// Each cell, headings included, is enabled and selectable but not editable, so only setText in
// this file changes it; negrito is used for the "#P" labels and the headings.
QTableWidgetItem* celula(const QString& texto, Qt::Alignment alinhamento, bool negrito = false)
{
    auto* item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alinhamento | Qt::AlignVCenter);
    if (negrito) {
        QFont fonte = item->font();
        fonte.setBold(true);
        item->setFont(fonte);
    }
    return item;
}

} // namespace

GradeTarifa::GradeTarifa(QWidget* parent)
    : QTableWidget(0, 6, parent)
{
    setObjectName(QStringLiteral("flgTarifa"));
    // No in-place editor ever opens; keyPressEvent writes the cells itself.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab and Shift+Tab go on to the next and the previous control; the arrows move between cells.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    const QStringList titulos{QStringLiteral("#P"), QStringLiteral("Tarifa (R$)"), QStringLiteral("Desconto (%)"),
                              QStringLiteral("Advaloren (%)"), QStringLiteral("Advaloren2 (%)"),
                              QStringLiteral("Adv.c/Juros (%)")};
    for (int c = 0; c < titulos.size(); ++c) {
        auto* cabecalho = celula(titulos.at(c), c == 0 ? Qt::AlignHCenter : Qt::AlignRight, true);
        setHorizontalHeaderItem(c, cabecalho);
    }
    // Widths in the proportion of 700 to 1450 twips, wide enough for their headings in bold;
    // the grid shows all six side by side.
    QFont negrito = horizontalHeader()->font();
    negrito.setBold(true);
    const QFontMetrics medida(negrito);
    // Column 0 must fit "A Vista" in bold, the widest label it holds, plus 24 pixels of padding,
    // and is never narrower than 56.
    setColumnWidth(0, std::max(56, medida.horizontalAdvance(QStringLiteral("A Vista")) + 24));
    // Each rate column is at least 110 pixels, or its bold heading plus 24 pixels if that is
    // wider.
    for (int c = 1; c < 6; ++c)
        setColumnWidth(c, std::max(110, medida.horizontalAdvance(titulos.at(c)) + 24));
    // horizontalHeader()->length() is the sum of the six widths just set.
    largura::fnGradeMostraColunas(*this, horizontalHeader()->length());
    reinicia();
}

// Appends one row after the last. Row 0 is labelled "A Vista" and any other row r is labelled r +
// 1, so the third row (r = 2) shows "3". Its five rates start at "0,00", and the current cell
// moves to the last rate column of the new row.
void GradeTarifa::adicionaLinha()
{
    const int r = rowCount();
    insertRow(r);
    setItem(r, 0, celula(r == 0 ? QStringLiteral("A Vista") : QString::number(r + 1), Qt::AlignHCenter, true));
    for (int c = 1; c < 6; ++c)
        setItem(r, c, celula(kZero, Qt::AlignRight));
    setCurrentCell(r, 5);
}

void GradeTarifa::incluiLinha()
{
    adicionaLinha();
    emit alterado();
}

// With fewer than two rows it returns, so the cash row is never removed; otherwise only the last
// row goes.
void GradeTarifa::excluiLinha()
{
    if (rowCount() < 2)
        return;
    removeRow(rowCount() - 1);
    emit alterado();
}

// Drops every row and rebuilds the cash row alone, without emitting alterado.
void GradeTarifa::reinicia()
{
    setRowCount(0);
    adicionaLinha();
}

// Only adds rows, never removes them. With 3 rows and parcelas 6 it adds the rows labelled 4, 5
// and 6; a parcelas at or below rowCount does nothing. Updates stay off while the rows are added,
// so the grid repaints once.
void GradeTarifa::montaLinhas(int parcelas)
{
    setUpdatesEnabled(false);
    for (int n = rowCount() + 1; n <= parcelas; ++n)
        adicionaLinha();
    setUpdatesEnabled(true);
}

// The texts of columns 1 to 5, with "0,00" for any cell that is missing; a row out of range gives
// five "0,00".
QStringList GradeTarifa::linha(int r) const
{
    QStringList taxas;
    for (int c = 1; c < 6; ++c)
        taxas << (item(r, c) ? item(r, c)->text() : kZero);
    return taxas;
}

// A list shorter than five is padded with "0,00" and any extra entries are ignored; a row that
// does not exist is left untouched through defineTaxa.
void GradeTarifa::defineLinha(int r, const QStringList& taxas)
{
    for (int c = 1; c < 6; ++c)
        defineTaxa(r, c, taxas.value(c - 1, kZero));
}

QList<QStringList> GradeTarifa::linhas() const
{
    QList<QStringList> todas;
    for (int r = 0; r < rowCount(); ++r)
        todas << linha(r);
    return todas;
}

// Writes nothing when the cell does not exist, so a row must already be built, for example by
// montaLinhas, before its rates are set.
void GradeTarifa::defineTaxa(int r, int c, const QString& texto)
{
    if (QTableWidgetItem* i = item(r, c))
        i->setText(texto);
}

void GradeTarifa::keyPressEvent(QKeyEvent* event)
{
    const int r = currentRow();
    const int c = currentColumn();
    // With no current cell, or on the "#P" column, the key is handled as usual.
    if (r < 0 || c < 1) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool backspace = event->key() == Qt::Key_Backspace;
    const QString texto = event->text();
    // Backspace becomes the character '\b' so that teclaTarifa can treat it like any other key;
    // otherwise the first character of the key's text is used.
    const QChar tecla = backspace ? QChar(u'\b') : texto.isEmpty() ? QChar() : texto.at(0);
    // Keys that produce no printable text, other than Enter and Backspace, keep their usual
    // behaviour.
    if (!enter && !backspace && (texto.isEmpty() || !tecla.isPrint())) {
        QTableWidget::keyPressEvent(event); // the arrows and the like move as usual
        return;
    }
    // On the cash row, columns 4 and 5 (Advaloren2 and Adv.c/Juros) accept nothing. Any writing
    // key, Enter included, shows the message and puts back "0,00" without emitting alterado.
    if (r == 0 && c >= 4) {
        ui::msgBox(QStringLiteral("Não será aceito valor para 'Advaloren2/Advaloren com Juros' À Vista."), ui::Buttons::Ok,
                   ui::Icon::Information, QStringLiteral("Atenção!"));
        defineTaxa(r, c, kZero);
        setFocus();
        return;
    }
    // Enter moves down the column, and from the last row it goes to the top of the next column. On
    // the last row of the last column it stays where it is.
    if (enter) {
        if (r + 1 < rowCount())
            setCurrentCell(r + 1, c);
        else if (c + 1 < columnCount())
            setCurrentCell(0, c + 1);
        return;
    }
    const QString antes = item(r, c)->text();
    // The new text is whatever teclaTarifa makes of the old text and the key; alterado is emitted
    // only when the text actually changed.
    const QString depois = contabil::teclaTarifa(antes, tecla);
    item(r, c)->setText(depois);
    if (depois != antes)
        emit alterado();
}

void GradeTarifa::keyReleaseEvent(QKeyEvent* event)
{
    // Any one of Shift, Ctrl or Alt counts as a modifier.
    const bool comModificador = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // These row commands work on key release and act on the last row whatever cell is current.
    if (event->key() == Qt::Key_Delete && comModificador) {
        excluiLinha();
    } else if (event->key() == Qt::Key_Insert && comModificador) {
        incluiLinha();
    } else if (event->key() == Qt::Key_Delete && currentRow() >= 0 && currentColumn() >= 1) {
        defineTaxa(currentRow(), currentColumn(), kZero);
        emit alterado();
    } else {
        QTableWidget::keyReleaseEvent(event);
    }
}

// focado is emitted after the base class has handled the focus.
void GradeTarifa::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    emit focado();
}
