#include "platform/ui/InputNames.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextEdit>

namespace ui {

namespace {

// A check box or an option without a caption of its own.
bool isBareTick(const QWidget* widget)
{
    const auto* tick = qobject_cast<const QAbstractButton*>(widget);
    return tick && (qobject_cast<const QCheckBox*>(tick) || qobject_cast<const QRadioButton*>(tick)) && tick->text().isEmpty();
}

// A list the user picks or ticks rows in (not a grid of results).
bool isList(QWidget* widget)
{
    if (!qobject_cast<QAbstractItemView*>(widget))
        return false;
    const QAccessibleInterface* list = QAccessible::queryAccessibleInterface(widget);
    return list && list->role() == QAccessible::List;
}

bool isInput(QWidget* widget)
{
    if (qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) || isBareTick(widget)
        || isList(widget))
        return true;
    // The box inside a combo or a spin box is heard as part of it.
    return qobject_cast<const QLineEdit*>(widget) && !qobject_cast<const QComboBox*>(widget->parentWidget())
           && !qobject_cast<const QAbstractSpinBox*>(widget->parentWidget());
}

QString withoutAccessKey(const QString& text)
{
    return QString(text).replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
}

QWidget* widgetOf(const QLayoutItem* item)
{
    return item ? item->widget() : nullptr;
}

// A label that shows a text (not a picture, not a value still to come).
QLabel* textLabel(const QLayoutItem* item)
{
    auto* label = qobject_cast<QLabel*>(widgetOf(item));
    return label && !withoutAccessKey(label->text()).trimmed().isEmpty() ? label : nullptr;
}

// Where a widget or a layout stands: the layout that holds it and its index there.
struct Place {
    QLayout* layout = nullptr;
    int index = -1;
};

// The layout, among the layout and those inside it, that holds the item sought.
template <class Sought> Place find(QLayout* layout, Sought sought)
{
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (sought(item))
            return {layout, i};
        if (const Place inner = find(item->layout(), sought); inner.layout)
            return inner;
    }
    return {};
}

Place placeOf(QWidget* widget)
{
    QWidget* parent = widget->parentWidget();
    return parent ? find(parent->layout(), [widget](QLayoutItem* item) { return item->widget() == widget; }) : Place{};
}

bool isRow(const QLayout* layout)
{
    const auto* box = qobject_cast<const QBoxLayout*>(layout);
    return box && (box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft);
}

// The item next to the one at index in a box layout, spacing and stretch passed over.
QLayoutItem* nextTo(const QLayout& box, int index, int step)
{
    for (int i = index + step; i >= 0 && i < box.count(); i += step)
        if (!box.itemAt(i)->spacerItem())
            return box.itemAt(i);
    return nullptr;
}

struct Cell {
    int row = 0, column = 0, rows = 0, columns = 0;
};

Cell cellOf(const QGridLayout& grid, int index)
{
    Cell cell;
    grid.getItemPosition(index, &cell.row, &cell.column, &cell.rows, &cell.columns);
    return cell;
}

// The item just before (step -1) or just after (step 1) on the input's row: the cell beside
// it in a grid, the item beside it in a row, the row's label in a form layout.
QLayoutItem* besideOnRow(const Place& place, int step)
{
    if (auto* grid = qobject_cast<QGridLayout*>(place.layout)) {
        const Cell cell = cellOf(*grid, place.index);
        const int column = step < 0 ? cell.column - 1 : cell.column + cell.columns;
        return column >= 0 ? grid->itemAtPosition(cell.row, column) : nullptr;
    }
    if (isRow(place.layout))
        return nextTo(*place.layout, place.index, step);
    if (auto* form = qobject_cast<QFormLayout*>(place.layout); form && step < 0) {
        int row = 0;
        QFormLayout::ItemRole role = QFormLayout::LabelRole;
        form->getItemPosition(place.index, &row, &role);
        return role == QFormLayout::FieldRole ? form->itemAt(row, QFormLayout::LabelRole) : nullptr;
    }
    return nullptr;
}

// The label over the input: alone on the grid's row above it, or just before it (or before
// the row it stands in) in a column.
QLabel* labelAbove(const Place& place)
{
    if (auto* grid = qobject_cast<QGridLayout*>(place.layout)) {
        const Cell cell = cellOf(*grid, place.index);
        QLabel* label = cell.row > 0 ? textLabel(grid->itemAtPosition(cell.row - 1, cell.column)) : nullptr;
        for (int column = 0; label && column < grid->columnCount(); ++column)
            if (QLayoutItem* item = grid->itemAtPosition(cell.row - 1, column); item && item->widget() != label)
                return nullptr;
        return label;
    }
    if (qobject_cast<QBoxLayout*>(place.layout) && !isRow(place.layout))
        return textLabel(nextTo(*place.layout, place.index, -1));
    if (isRow(place.layout)) {
        QWidget* owner = place.layout->parentWidget();
        const auto isThisRow = [&](QLayoutItem* item) { return item == place.layout; };
        const Place row = owner ? find(owner->layout(), isThisRow) : Place{};
        if (row.layout && row.layout != place.layout)
            return labelAbove(row);
    }
    return nullptr;
}

// A grid row that a label starts and inputs go on (with the label over the input's column,
// when the grid is a table with a heading row): "Número de Registros: Aceito".
QString rowAndColumn(const Place& place)
{
    auto* grid = qobject_cast<QGridLayout*>(place.layout);
    if (!grid)
        return {};
    const Cell cell = cellOf(*grid, place.index);
    const auto first = [&](int row, int column, int rowStep, int columnStep) -> QLabel* {
        for (; row >= 0 && column >= 0; row += rowStep, column += columnStep) {
            QWidget* widget = widgetOf(grid->itemAtPosition(row, column));
            if (widget && !isInput(widget))
                return textLabel(grid->itemAtPosition(row, column));
        }
        return nullptr;
    };
    QLabel* row = first(cell.row, cell.column - 1, 0, -1);
    if (!row)
        return {};
    QLabel* column = first(cell.row - 1, cell.column, -1, 0);
    return withoutAccessKey(row->text()) + (column ? QLatin1Char(' ') + withoutAccessKey(column->text()) : QString());
}

// A check box whose caption leads to the input ("Do arquivo:", "Data da Transação, de:").
QString leadingCheckBox(const Place& place)
{
    auto* box = qobject_cast<QCheckBox*>(widgetOf(besideOnRow(place, -1)));
    const QString caption = box ? withoutAccessKey(box->text()).trimmed() : QString();
    return caption.endsWith(u':') ? caption : QString();
}

// The label that starts a row of inputs, for an input after the first ("Diferença Lj. X Adm.
// de:" before a choice and a value), with the unit after the input ("R$").
QString rowOfInputs(const Place& place)
{
    // In a table with a heading row, its row's label and its column's name it.
    if (auto* grid = qobject_cast<QGridLayout*>(place.layout)) {
        const Cell cell = cellOf(*grid, place.index);
        for (int row = cell.row - 1; row >= 0; --row)
            if (QWidget* over = widgetOf(grid->itemAtPosition(row, cell.column)); over && !isInput(over))
                return {};
    }
    Place before = place;
    QLayoutItem* item = besideOnRow(place, -1);
    int passed = 0;
    for (; item && item->widget() && isInput(item->widget()); item = besideOnRow(before, -1), ++passed)
        before = placeOf(item->widget());
    const QLabel* row = passed > 0 ? textLabel(item) : nullptr;
    if (!row)
        return {};
    const QLabel* unit = textLabel(besideOnRow(place, 1));
    return withoutAccessKey(row->text()) + (unit ? QLatin1Char(' ') + withoutAccessKey(unit->text()) : QString());
}

class Namer {
public:
    explicit Namer(QWidget* window)
        : m_window(window)
    {
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->buddy()) {
                m_named.insert(label->buddy());
                if (isInput(label->buddy())) {
                    m_naming.insert(label);
                    nameTypingBox(label->buddy(), label->text());
                }
            }
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!isInput(widget))
                continue;
            if (!widget->accessibleName().isEmpty())
                nameTypingBox(widget, widget->accessibleName());
            else if (!m_named.contains(widget))
                m_inputs << widget;
        }
    }

    // Each way in turn, over the inputs still without a name: a label goes to the input it
    // stands before ahead of one it stands after or over.
    void run()
    {
        byLabel([](const Place& place) { return textLabel(besideOnRow(place, -1)); });
        // A box of inputs on a labelled row ("Qtd. de Eventos:" before the count and its
        // arrows) has them all named by that label.
        for (QWidget* input : unnamed())
            if (QWidget* box = input->parentWidget(); box != m_window)
                if (QLabel* label = textLabel(besideOnRow(placeOf(box), -1))) {
                    name(input, label->text());
                    m_naming.insert(label);
                }
        // A check box or an option is named by the label beside it, not by the row it stands on.
        byText([](const Place& place) {
            QWidget* input = widgetOf(place.layout ? place.layout->itemAt(place.index) : nullptr);
            return isBareTick(input) ? QString() : rowOfInputs(place);
        });
        byLabel([](const Place& place) { return textLabel(besideOnRow(place, 1)); });
        byText(leadingCheckBox);
        // A check box whose caption is the choice of a list beside it hears that choice, as it
        // changes ("Data Pagto. Real" or "Data Pagto." for a payment period).
        for (QWidget* input : unnamed())
            if (auto* choice = qobject_cast<QComboBox*>(widgetOf(besideOnRow(placeOf(input), 1)));
                isBareTick(input) && choice && !choice->isEditable()) {
                name(input, choice->currentText());
                QObject::connect(choice, &QComboBox::currentTextChanged, input,
                                 [input](const QString& text) { input->setAccessibleName(text); });
            }
        byText(rowAndColumn);
        byLabel(labelAbove);
    }

private:
    QList<QWidget*> unnamed() const
    {
        QList<QWidget*> list;
        for (QWidget* input : m_inputs)
            if (!m_named.contains(input))
                list << input;
        return list;
    }

    template <class Find> void byLabel(Find find)
    {
        for (QWidget* input : unnamed()) {
            QLabel* label = find(placeOf(input));
            if (!label || m_naming.contains(label))
                continue;
            m_naming.insert(label);
            // A label with an access key would pass its Alt+letter to a buddy.
            // Qt's lists are heard by their accessible name alone.
            if (!label->buddy() && label->parentWidget() == input->parentWidget() && !label->text().contains(u'&')
                && !isList(input)) {
                label->setBuddy(input);
                m_named.insert(input);
                nameTypingBox(input, label->text());
            } else {
                name(input, label->text());
            }
        }
    }

    template <class Find> void byText(Find find)
    {
        for (QWidget* input : unnamed())
            if (const QString text = find(placeOf(input)); !text.isEmpty())
                name(input, text);
    }

    void name(QWidget* input, const QString& text)
    {
        input->setAccessibleName(withoutAccessKey(text));
        m_named.insert(input);
        nameTypingBox(input, text);
    }

    // A combo that takes typing hands the reader its box while the user types in it.
    static void nameTypingBox(QWidget* input, const QString& text)
    {
        auto* combo = qobject_cast<QComboBox*>(input);
        if (combo && combo->lineEdit() && combo->lineEdit()->accessibleName().isEmpty())
            combo->lineEdit()->setAccessibleName(withoutAccessKey(text));
    }

    QWidget* m_window;
    QList<QWidget*> m_inputs;
    QSet<QWidget*> m_named;
    QSet<QLabel*> m_naming;
};

} // namespace

void nameInputs(QWidget* window)
{
    Namer(window).run();
}

} // namespace ui
