/*
 * Keyboard-only editing for a table of short codes. event() claims, at the ShortcutOverride stage,
 * each key that trata() says the grid answers, so that key then reaches keyPressEvent instead of a
 * form shortcut or default button. keyPressEvent hands navigation to the table, turns modified
 * Delete and Insert into row requests, and edits the current cell through texto() and
 * defineTexto(), which read a missing item as empty and create it on first write. Focus and
 * selection changes go to AcessoGrade before the base view handles them.
 */
#include "registers/stores/GradeTeclado.h"

#include "shell/widgets/AcessoGrade.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace cadlojas {

namespace {

bool letraOuDigito(const QString& texto)
{
    // A key with no text, or one that produces several characters, is never a letter or digit.
    if (texto.size() != 1)
        return false;
    const char16_t c = texto.at(0).unicode();
    // Only the ASCII ranges count, so "é" or "Ç" returns false.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool comModificador(const QKeyEvent* e)
{
    // Any one of Shift, Ctrl or Alt is enough; Meta alone does not count.
    return e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

} // namespace

GradeTeclado::GradeTeclado(Regras regras, QWidget* parent)
    : QTableWidget(parent)
    , m_regras(regras)
{
    AcessoGrade::serve(this, model());
    // No editor ever opens, so every change to a cell's text goes through keyPressEvent.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab and Backtab leave the grid for the next widget instead of moving between cells.
    setTabKeyNavigation(false);
    verticalHeader()->setVisible(false);
}

QString GradeTeclado::texto(int linha, int coluna) const
{
    const QTableWidgetItem* celula = item(linha, coluna);
    return celula ? celula->text() : QString();
}

void GradeTeclado::defineTexto(int linha, int coluna, const QString& texto)
{
    QTableWidgetItem* celula = item(linha, coluna);
    if (!celula) {
        celula = new QTableWidgetItem;
        celula->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setItem(linha, coluna, celula);
    }
    celula->setText(texto);
}

// A screen reader is told of the cell by the grid's own interface (QTableView's events number
// the cells as the interface does not).
void GradeTeclado::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    AcessoGrade::focoMudou(this, current);
    QAbstractItemView::currentChanged(current, previous);
}

void GradeTeclado::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    AcessoGrade::selecaoMudou(this, selected, deselected);
    QAbstractItemView::selectionChanged(selected, deselected);
}

// The keys the grid answers itself: the form's default button must not take Enter, nor its
// shortcuts the letters, while the grid has the focus.
bool GradeTeclado::trata(const QKeyEvent* e) const
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Period:
        return true;
    default:
        return letraOuDigito(e->text());
    }
}

bool GradeTeclado::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride && trata(static_cast<QKeyEvent*>(e))) {
        // Accepting the override makes Qt deliver the key as an ordinary key press to the grid.
        e->accept();
        return true;
    }
    return QTableWidget::event(e);
}

void GradeTeclado::moveComEnter()
{
    const int linha = currentRow();
    const int coluna = currentColumn();
    if (linha < 0 || coluna < 0)
        return;
    // With 3 rows, Enter at (2,1) goes to (0,2); at the last row of the last column the current
    // cell stays where it is.
    if (linha + 1 < rowCount())
        setCurrentCell(linha + 1, coluna);
    else if (coluna + 1 < columnCount())
        setCurrentCell(0, coluna + 1);
}

void GradeTeclado::keyPressEvent(QKeyEvent* e)
{
    const int linha = currentRow();
    const int coluna = currentColumn();
    // With primeiraEditavel 2, a cell in column 1 takes no characters, but it still answers Enter,
    // navigation and the row requests.
    const bool editavel = linha >= 0 && coluna >= m_regras.primeiraEditavel;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveComEnter();
        return;
    case Qt::Key_Delete:
        if (comModificador(e))
            emit pedeExcluirLinha();
        else if (editavel && m_regras.deleteApaga) {
            defineTexto(linha, coluna, QString());
            emit celulaVazia(linha, coluna);
        }
        return;
    case Qt::Key_Insert:
        if (comModificador(e))
            emit pedeIncluirLinha();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        QTableWidget::keyPressEvent(e);
        return;
    default:
        break;
    }
    if (!editavel)
        return;
    const QString atual = texto(linha, coluna);
    if (e->key() == Qt::Key_Backspace) {
        // A cell holding only blanks counts as empty: its text is left unchanged and only the
        // signal goes out.
        if (atual.trimmed().isEmpty())
            emit celulaVazia(linha, coluna);
        else
            defineTexto(linha, coluna, atual.left(atual.size() - 1));
    } else if (e->text() == QLatin1String(".")) {
        defineTexto(linha, coluna, QString());
        emit celulaVazia(linha, coluna);
    } else if (letraOuDigito(e->text()) && (m_regras.maximo <= 0 || atual.size() < m_regras.maximo)) {
        defineTexto(linha, coluna, atual + e->text());
    }
}

} // namespace cadlojas
