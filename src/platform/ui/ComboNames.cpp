#include "platform/ui/ComboNames.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace ui {

namespace {

class AccessibleCombo : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleCombo(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
    }

    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return value();
        if (type != QAccessible::Name || !combo()->accessibleName().isEmpty() || labelled())
            return QAccessibleWidget::text(type);
        // Without a name or a label of its own: the title of the frame it stands alone in, else
        // the choice it shows (the nearest text the user sees for it), rather than the title
        // of a frame that holds other inputs too.
        if (const QString title = aloneInFrame(); !title.isEmpty())
            return title;
        return value().isEmpty() ? QAccessibleWidget::text(type) : value();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = isValid() && combo()->view()->isVisible();
        return state;
    }

    int childCount() const override { return combo()->isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QObject* object = child ? child->object() : nullptr;
        if (!object)
            return -1;
        if (object == combo()->view())
            return 0;
        return combo()->isEditable() && object == combo()->lineEdit() ? 1 : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QLineEdit* box = combo()->isEditable() ? combo()->lineEdit() : nullptr;
        return box && box->isVisible() && box->rect().contains(box->mapFromGlobal(QPoint(x, y))) ? child(1) : nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    QString localizedActionDescription(const QString& action) const override
    {
        if (action == showMenuAction() || action == pressAction())
            return QComboBox::tr("Open the combo box selection popup"); // in Qt's own translation
        return QAccessibleWidget::localizedActionDescription(action);
    }

    // Either opens the list, or closes it when open.
    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The text: the choice shown, with no caret and no selection.
    void selection(int, int* start, int* end) const override
    {
        *start = 0;
        *end = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}

    QString text(int start, int end) const override
    {
        const QString shown = value();
        if (end < 0 || end > shown.size())
            end = shown.size();
        return start >= 0 && start < end ? shown.mid(start, end - start) : QString();
    }

    int characterCount() const override { return value().size(); }

    QRect characterRect(int offset) const override
    {
        if (QAccessibleTextInterface* box = typingBox())
            return box->characterRect(offset);
        const QString shown = value();
        if (offset < 0 || offset >= shown.size())
            return {};
        const QRect field = shownField();
        const QFontMetrics metrics = combo()->fontMetrics();
        return QRect(field.left() + metrics.horizontalAdvance(shown.left(offset)), field.center().y() - metrics.height() / 2,
                     metrics.horizontalAdvance(shown.at(offset)), metrics.height());
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        if (QAccessibleTextInterface* box = typingBox())
            return box->offsetAtPoint(point);
        for (int offset = 0; offset < characterCount(); ++offset)
            if (characterRect(offset).contains(point))
                return offset;
        return -1;
    }

    // One run without attributes: the whole text.
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = offset < 0 ? -1 : 0;
        *end = offset < 0 ? -1 : characterCount();
        return {};
    }

private:
    // Whether a label beside it names it, where Qt looks for one.
    bool labelled() const
    {
        const QWidget* parent = combo()->parentWidget();
        const QList<QLabel*> labels = parent ? parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly) : QList<QLabel*>();
        return std::any_of(labels.begin(), labels.end(), [this](const QLabel* label) { return label->buddy() == combo(); });
    }

    // The title of the frame it stands in, when nothing else in it takes the focus.
    QString aloneInFrame() const
    {
        const auto* frame = qobject_cast<const QGroupBox*>(combo()->parentWidget());
        if (!frame)
            return {};
        for (const QWidget* other : frame->findChildren<QWidget*>())
            if (other != combo() && !combo()->isAncestorOf(other) && other->focusPolicy() != Qt::NoFocus)
                return {};
        return QString(frame->title()).replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    }

    QString value() const { return combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText(); }

    // A combo that takes typing shows its text in its typing box.
    QAccessibleTextInterface* typingBox() const
    {
        QLineEdit* box = combo()->lineEdit();
        QAccessibleInterface* accessible = box ? QAccessible::queryAccessibleInterface(box) : nullptr;
        return accessible ? accessible->textInterface() : nullptr;
    }

    // Where the combo shows its choice, on the screen.
    QRect shownField() const
    {
        QStyleOptionComboBox option;
        option.initFrom(combo());
        const QRect field =
            combo()->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo());
        return QRect(combo()->mapToGlobal(field.topLeft()), field.size());
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // Asked by its own class name first, a subclass could still have a reader of its own.
    auto* combo = className == QLatin1String("QComboBox") ? qobject_cast<QComboBox*>(object) : nullptr;
    return combo ? new AccessibleCombo(combo) : nullptr;
}

} // namespace

void nameCombosByLabel()
{
    static const bool installed = (QAccessible::installFactory(&factory), true);
    Q_UNUSED(installed);
}

} // namespace ui
