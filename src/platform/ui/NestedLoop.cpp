#include "platform/ui/NestedLoop.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>
#include <utility>

namespace ui {

namespace {

int depth = 0;
QList<QPointer<QObject>> postponed;
// The modal forms the running loops show, the innermost last.
QList<QPointer<QDialog>> shownForms;

bool isPostponed(const QObject* object)
{
    return std::any_of(postponed.cbegin(), postponed.cend(),
                       [object](const QPointer<QObject>& p) { return p.data() == object; });
}

// Swallows the deferred deletion of a kept window while a nested loop runs and keeps the
// window for the end of the outermost one.
class Postponer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::DeferredDelete || depth == 0)
            return false;
        if (isPostponed(object))
            return true;
        postponed.append(object);
        // A form's MDI frame goes with it when it is deleted; it closes now instead of
        // standing empty until then.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(object->parent()); frame && frame->isVisible())
            frame->close();
        // Its modal lists and boxes have no one left to answer, nor what was shown over the
        // first of them: they end as Escape would end them, the innermost first, and so do
        // the loops that wait on them.
        const QList<QDialog*> own = object->findChildren<QDialog*>();
        qsizetype first = shownForms.size();
        for (QDialog* dialog : own) {
            if (const qsizetype at = shownForms.indexOf(dialog); at >= 0 && dialog->isVisible())
                first = std::min(first, at);
        }
        const QList<QPointer<QDialog>> over = shownForms.mid(first);
        for (auto it = over.crbegin(); it != over.crend(); ++it) {
            if (*it && (*it)->isVisible())
                (*it)->reject();
        }
        for (QDialog* dialog : own) {
            if (dialog->isVisible())
                dialog->reject();
        }
        return true;
    }
};

Postponer* postponer()
{
    static QPointer<Postponer> instance;
    if (!instance)
        instance = new Postponer(QCoreApplication::instance());
    return instance;
}

} // namespace

NestedLoop::NestedLoop()
{
    ++depth;
}

NestedLoop::NestedLoop(QDialog* shown)
    : NestedLoop()
{
    shownForms.append(shown);
    m_shows = true;
}

NestedLoop::~NestedLoop()
{
    if (m_shows)
        shownForms.removeLast();
    if (--depth > 0)
        return;
    // Deleted when control is back in the loop that ran the waiting code's handler; a new
    // event rather than deleteLater(), which a deletion asked for once may ignore.
    const QList<QPointer<QObject>> windows = std::exchange(postponed, {});
    for (const QPointer<QObject>& window : windows) {
        if (window)
            QCoreApplication::postEvent(window, new QDeferredDeleteEvent());
    }
}

void keepUntilLoopsEnd(QObject* window)
{
    if (window)
        window->installEventFilter(postponer());
}

bool isClosing(const QObject* widget)
{
    for (const QObject* o = widget; o; o = o->parent()) {
        if (isPostponed(o))
            return true;
    }
    return false;
}

} // namespace ui
