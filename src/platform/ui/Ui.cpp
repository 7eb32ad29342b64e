#include "platform/ui/Ui.h"

#include "dbengine/ReleaseMemory.h"
#include "platform/ui/DesktopBackend.h"
#include "platform/ui/IconButtons.h"
#include "platform/ui/InputNames.h"
#include "platform/ui/NestedLoop.h"

#include <QMdiArea>
#include <QPointer>
#include <QTimer>

namespace ui {

namespace {

DesktopBackend& desktop()
{
    static DesktopBackend backend;
    return backend;
}

Backend* installed = nullptr;
QPointer<QMdiArea> area;

Backend& current()
{
    return installed ? *installed : desktop();
}

// A window closed: once the handler that showed it has released the results it listed
// (back in the event loop), their memory goes back to the system.
void releaseAfterClose()
{
    static bool pending = false;
    if (pending)
        return;
    pending = true;
    QTimer::singleShot(0, [] {
        pending = false;
        dbengine::releaseMemory();
    });
}

} // namespace

QString appTitle()
{
    return QStringLiteral("ZWQ - Talvora");
}

Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title, int defaultButton)
{
    const NestedLoop loop;
    return current().message({text, buttons, icon, title.isEmpty() ? appTitle() : title, defaultButton});
}

int showModal(QDialog* form)
{
    nameIconButtons(form);
    nameInputs(form);
    const NestedLoop loop(form);
    const int answer = current().modal(form);
    releaseAfterClose();
    return answer;
}

void showChild(QWidget* form)
{
    nameIconButtons(form);
    nameInputs(form);
    QObject::connect(form, &QObject::destroyed, [] { releaseAfterClose(); });
    current().child(form);
    // The form, its MDI frame and the main window holding them all go with a close.
    keepUntilLoopsEnd(form);
    keepUntilLoopsEnd(form->parentWidget());
    keepUntilLoopsEnd(form->window());
}

void setMdiArea(QMdiArea* mdi)
{
    area = mdi;
}

QMdiArea* mdiArea()
{
    return area.data();
}

void setBusy(bool busy)
{
    current().busy(busy);
}

void installBackend(Backend* backend)
{
    installed = backend;
}

} // namespace ui
