#include "platform/ui/ListedFiles.h"

#include <QApplication>
#include <QEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMimeDatabase>
#include <QPointer>

namespace ui {

namespace {

// A file's icon by its status, and its type by its name: Qt's own provider asks the MIME
// database, which opens every file whose name does not settle its type (the database, its
// "-wal" and "-shm") to read its first bytes.
class NameOnlyIcons : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return icon(Drive);
        return icon(info.isDir() ? Folder : File);
    }

    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info); // a folder, a drive, a link to nothing: by its status
        const QMimeType mime = m_types.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeDatabase m_types;
};

// Gives every file system model the icons above before it lists anything: a model lists a
// folder on the event loop, which runs once its window shows, and every widget of a window
// is polished before the window shows.
class ListedFilesGuard : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish)
            provide(watched);
        return false;
    }

private:
    // The models `owner` holds, and those of the objects it holds that are no widgets (a
    // completer's): a widget is polished on its own.
    void provide(QObject* owner)
    {
        for (QObject* child : owner->children()) {
            if (auto* model = qobject_cast<QFileSystemModel*>(child)) {
                if (model->iconProvider() != &m_icons)
                    model->setIconProvider(&m_icons);
            } else if (!child->isWidgetType()) {
                provide(child);
            }
        }
    }

    NameOnlyIcons m_icons;
};

} // namespace

void keepListedFilesClosed()
{
    static QPointer<ListedFilesGuard> guard;
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    if (guard || !qApp)
        return;
    guard = new ListedFilesGuard(qApp);
    qApp->installEventFilter(guard);
}

} // namespace ui
