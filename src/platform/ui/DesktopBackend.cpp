#include "platform/ui/DesktopBackend.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStyle>
#include <algorithm>
#include <vector>

namespace ui {

namespace {

// Keeps an MDI window as large as its form needs: whenever the form's layout changes (a
// grid widening to show its columns after a search), the window grows to the form's
// minimum size; it never shrinks on its own.
class FollowsForm : public QObject {
public:
    FollowsForm(QWidget* form, QMdiSubWindow* window)
        : QObject(form)
        , m_window(window)
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) {
            const auto* form = static_cast<QWidget*>(object);
            const QSize missing = form->minimumSizeHint().expandedTo(form->minimumSize()) - form->size();
            if (missing.width() > 0 || missing.height() > 0)
                m_window->resize(m_window->size() + missing.expandedTo(QSize(0, 0)));
        }
        return false;
    }

private:
    QMdiSubWindow* m_window;
};

std::vector<std::pair<QMessageBox::StandardButton, Answer>> buttonsOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return {{QMessageBox::Ok, Answer::Ok}};
    case Buttons::OkCancel: return {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::AbortRetryIgnore:
        return {{QMessageBox::Abort, Answer::Abort}, {QMessageBox::Retry, Answer::Retry}, {QMessageBox::Ignore, Answer::Ignore}};
    case Buttons::YesNoCancel:
        return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}, {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::YesNo: return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
    case Buttons::RetryCancel: return {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
    }
    return {{QMessageBox::Ok, Answer::Ok}};
}

QMessageBox::Icon iconOf(Icon icon)
{
    switch (icon) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The window manager elides a title that its window is too narrow for, and a box is only as
// wide as its text and buttons: an empty row as wide as the title keeps it whole. The title
// is measured in the frame's bold type, with room for the window's icon and up to three
// frame buttons beside it.
void widenToTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int frameButton = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    const int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + 4 * frameButton;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// A box is as tall as its text: a long list (the items a run could not write) would push its
// buttons off the screen. Qt sizes the box for its text as it shows it, at a width that
// depends on the text (its longest line, wrapped at a soft limit, a word too long for it
// broken at a hard one, the title's room); only then is the text measured, as the box lays it
// out. One taller than two thirds of the screen scrolls within that height instead, at the
// width it was laid out at, and the box is sized and placed again; a text that fits is left
// as it is.
class CaixaNaTela : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* evento) override
    {
        QMessageBox::showEvent(evento);
        if (!rolaTextoAlto())
            return;
        QEvent pedido(QEvent::LayoutRequest); // Qt sizes the box again, around the scrolling text
        QCoreApplication::sendEvent(this, &pedido);
        adjustPosition(parentWidget());
    }

private:
    bool rolaTextoAlto()
    {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const int index = grid && label ? grid->indexOf(label) : -1;
        if (index < 0)
            return false; // shown before: it scrolls already
        grid->activate();
        const int highest = screen()->availableGeometry().height() * 2 / 3;
        if (label->height() <= highest)
            return false;
        const int width = label->width();
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        grid->removeWidget(label);
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("scrTexto"));
        scroll->setFrameShape(QFrame::NoFrame);
        // Lines wrap within it; only a word wider than the box scrolls sideways.
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setWidgetResizable(true);
        scroll->setWidget(label);
        scroll->setMinimumSize(width + scroll->verticalScrollBar()->sizeHint().width(), highest);
        grid->addWidget(scroll, row, column, rowSpan, columnSpan);
        scroll->show();
        return true;
    }
};

} // namespace

std::unique_ptr<QMessageBox> messageBox(const Message& message, QWidget* parent)
{
    // The system's texts break lines with a bare carriage return, which a label does not.
    QString text = message.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto box = std::make_unique<CaixaNaTela>(iconOf(message.icon), message.title, text, QMessageBox::NoButton, parent);
    const auto buttons = buttonsOf(message.buttons);
    for (const auto& [standard, answer] : buttons)
        box->addButton(standard);
    const std::size_t defaultIndex = std::size_t(qBound(1, message.defaultButton, int(buttons.size()))) - 1;
    box->setDefaultButton(buttons[defaultIndex].first);
    widenToTitle(*box);
    return box;
}

Answer DesktopBackend::message(const Message& message)
{
    const auto box = messageBox(message, QApplication::activeWindow());
    const auto clicked = QMessageBox::StandardButton(box->exec());
    const auto buttons = buttonsOf(message.buttons);
    for (const auto& [standard, answer] : buttons) {
        if (standard == clicked)
            return answer;
    }
    // Escape on a box without Cancel answers its last button, as the old boxes did.
    return buttons.back().second;
}

int DesktopBackend::modal(QDialog* form)
{
    return form->exec();
}

void DesktopBackend::child(QWidget* form)
{
    if (QMdiArea* area = mdiArea()) {
        QMdiSubWindow* window = area->addSubWindow(form);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // The window cannot be made smaller than the form's minimum, and a form that goes
        // by any way (its own close, a failed load) takes its window with it: no empty
        // frame stays behind in the area and in its window list.
        if (window->layout())
            window->layout()->setSizeConstraint(QLayout::SetMinimumSize);
        QObject::connect(form, &QObject::destroyed, window, &QWidget::close, Qt::QueuedConnection);
        new FollowsForm(form, window);
        window->show();
        form->show();
        area->setActiveSubWindow(window);
        return;
    }
    form->show();
}

void DesktopBackend::busy(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace ui
