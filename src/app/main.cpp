#include "app/Formularios.h"
#include "dbengine/Session.h"
#include "platform/file/Replacement.h"
#include "platform/ui/ComboNames.h"
#include "platform/ui/ListedFiles.h"
#include "platform/ui/NestedLoop.h"
#include "shell/Traducoes.h"
#include "shell/login/mainmod.h"

#include <QApplication>
#include <csignal>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::keepListedFilesClosed();
    ui::nameCombosByLabel();
    sbCarregaTraducoes();
    // A command of the windows' thread waiting for a lock that another program holds keeps
    // the windows painted, and closing the program ends the wait (the command then fails
    // with the lock error); the engine calls this on that thread only.
    dbengine::setLockWaitHook([] {
        const ui::NestedLoop laco;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, [] { dbengine::endLockWaits(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { dbengine::endLockWaits(); });
    // What prints into the batch output folder left when the program was stopped; a stop
    // now (the session ending, a kill) takes the hidden files of the prints and exports
    // being written with it.
    userfile::removeAbandoned(qEnvironmentVariable("QUOVEN_REPORT_OUTPUT"));
    userfile::removeTemporariesOnSignals({SIGINT, SIGTERM, SIGHUP});
    sbRegistraForms();
    Main();
    const int codigo = app.exec();
    sbDescarregaPrograma();
    return codigo;
}
