#include "platform/ui/Ui.h"

#include "platform/ui/DesktopBackend.h"
#include "platform/ui/IconButtons.h"

#include <QMdiArea>
#include <QPointer>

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

} // namespace

QString appTitle()
{
    return QStringLiteral("ZWQ - Talvora");
}

Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title, int defaultButton)
{
    return current().message({text, buttons, icon, title.isEmpty() ? appTitle() : title, defaultButton});
}

int showModal(QDialog* form)
{
    nameIconButtons(form);
    return current().modal(form);
}

void showChild(QWidget* form)
{
    nameIconButtons(form);
    current().child(form);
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
