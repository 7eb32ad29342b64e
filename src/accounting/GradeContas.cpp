/*
 * Shows the accounts of each event as a grid, one row per event and one column per account
 * position, and converts the whole grid to and from the stored text through serializaContas and
 * fnContaDoEvento. Cells are never opened for editing: keystrokes are applied to the current cell
 * directly, creating its item when needed. defineForma must set the dimensions before preenche,
 * since preenche fills only the rows and columns that exist. Gaining focus emits focado.
 */
#include "accounting/GradeContas.h"

#include "accounting/TextoContas.h"

#include <QHeaderView>
#include <QKeyEvent>

GradeContas::GradeContas(const QString& objectName, QWidget* parent)
    : QTableWidget(0, 0, parent)
{
    setObjectName(objectName);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab and Shift+Tab go on to the next and the previous control; the arrows move between cells.
    setTabKeyNavigation(false);
}

void GradeContas::defineForma(int eventos, int contas)
{
    setRowCount(eventos);
    setColumnCount(contas);
    // Header labels are 1-based, so row 0 is "Evento 1".
    for (int i = 0; i < eventos; ++i)
        setVerticalHeaderItem(i, new QTableWidgetItem(QStringLiteral("Evento %1").arg(i + 1)));
    for (int j = 0; j < contas; ++j) {
        auto* cabecalho = new QTableWidgetItem(QStringLiteral("Conta %1").arg(j + 1));
        cabecalho->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setHorizontalHeaderItem(j, cabecalho);
    }
}

QString GradeContas::texto() const
{
    QList<QStringList> eventos;
    for (int i = 0; i < rowCount(); ++i) {
        QStringList celulas;
        for (int j = 0; j < columnCount(); ++j)
            celulas << (item(i, j) ? item(i, j)->text() : QString());
        eventos << celulas;
    }
    return contabil::serializaContas(eventos);
}

void GradeContas::preenche(const QString& texto)
{
    // Clearing first means an account missing from the text leaves its cell empty instead of
    // keeping an old code.
    limpa();
    for (int i = 0; i < rowCount(); ++i)
        for (int j = 0; j < columnCount(); ++j) {
            // The lookup takes the column (position) before the row (event).
            const QString codigo = contabil::fnContaDoEvento(j, i, texto);
            if (!codigo.isEmpty())
                setItem(i, j, new QTableWidgetItem(codigo));
        }
}

void GradeContas::limpa()
{
    clearContents();
}

QTableWidgetItem* GradeContas::celulaAtual()
{
    // A grid without event rows or position columns has no cell to write.
    const int i = currentRow();
    const int j = currentColumn();
    if (i < 0 || j < 0 || i >= rowCount() || j >= columnCount())
        return nullptr;
    // The item is created on demand so that typing into a never-filled cell has something to
    // write.
    if (!item(i, j))
        setItem(i, j, new QTableWidgetItem);
    return item(i, j);
}

void GradeContas::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const int i = currentRow();
        const int j = currentColumn();
        // Enter moves down the column, then to the top of the next column; on the last cell it
        // stays where it is.
        if (i + 1 < rowCount())
            setCurrentCell(i + 1, j);
        else if (j + 1 < columnCount())
            setCurrentCell(0, j + 1);
        return;
    }
    const QString tecla = event->text();
    const bool backspace = event->key() == Qt::Key_Backspace;
    // Keys with no single printable character, other than Backspace, such as the arrows, go to the
    // table's own handling.
    if (!backspace && (tecla.size() != 1 || !tecla.at(0).isPrint())) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    QTableWidgetItem* celula = celulaAtual();
    if (!celula)
        return;
    const QChar c = backspace ? QChar() : tecla.at(0);
    if (backspace) {
        // Backspace removes the last character only when the cell holds more than whitespace.
        if (!celula->text().trimmed().isEmpty())
            celula->setText(celula->text().chopped(1));
    } else if (c == u'.') {
        celula->setText(QString());
    } else if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
        celula->setText(celula->text() + c);
    }
}

void GradeContas::keyReleaseEvent(QKeyEvent* event)
{
    // Delete empties the current cell when the key is released, and the release does not reach the
    // base class.
    if (event->key() == Qt::Key_Delete) {
        if (QTableWidgetItem* celula = celulaAtual())
            celula->setText(QString());
        return;
    }
    QTableWidget::keyReleaseEvent(event);
}

void GradeContas::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    // The signal is emitted after the base class has handled the focus.
    emit focado();
}
