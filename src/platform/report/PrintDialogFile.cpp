#include "platform/report/PrintDialogFile.h"

#include "platform/ui/NestedLoop.h"
#include "platform/ui/Ui.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace report {

namespace {

QString qtText(const char* text, const QString& file)
{
    return QCoreApplication::translate("QPrintDialog", text).arg(file);
}

// Whether the file may be written, as Qt's dialog would have said, from its status and its
// folder's.
bool writable(const QString& file, const QString& title)
{
    const QByteArray path = QFile::encodeName(file);
    struct stat st {};
    const bool exists = !path.isEmpty() && ::stat(path.constData(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        ui::msgBox(qtText("%1 is a directory.\nPlease choose a different file name.", file), ui::Buttons::Ok,
                   ui::Icon::Exclamation, title);
        return false;
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    if (path.isEmpty() || ::faccessat(AT_FDCWD, exists ? path.constData() : folder.constData(), W_OK, AT_EACCESS) != 0) {
        ui::msgBox(qtText("File %1 is not writable.\nPlease choose a different file name.", file), ui::Buttons::Ok,
                   ui::Icon::Exclamation, title);
        return false;
    }
    return !exists
           || ui::msgBox(qtText("%1 already exists.\nDo you want to overwrite it?", file), ui::Buttons::YesNo,
                         ui::Icon::Question, title, 2)
                  == ui::Answer::Yes;
}

} // namespace

void judgeOutputFileUnopened(QPrintDialog& dialog, std::function<bool(const QString& file)> accepts)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    auto* output = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!buttons || !output)
        return;
    // Qt's own judge runs when its button box accepts: it is put aside for this one.
    QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, output, accepts = std::move(accepts)] {
        if (!output->isEnabled()) {
            if (!QMetaObject::invokeMethod(&dialog, "_q_checkFields"))
                dialog.accept();
            return;
        }
        const QString file = output->text();
        // The boxes are nested loops: the window under the dialog may have gone meanwhile.
        if (accepts(file) && writable(file, dialog.windowTitle()) && !ui::isClosing(&dialog))
            dialog.accept();
    });
}

} // namespace report
