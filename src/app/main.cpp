#include "access/frm_Cad_Opcao_Menu.h"
#include "concil/RegistroConcil.h"
#include "dbengine/Session.h"
#include "manual/RegistroManual.h"
#include "shell/login/mainmod.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A command waiting for a lock that another program holds keeps the windows painted,
    // and closing the program ends the wait (the command then fails with the lock error).
    dbengine::setLockWaitHook([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, [] { dbengine::endLockWaits(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { dbengine::endLockWaits(); });
    // The forms the main menu opens, each subsystem registering its own.
    sbRegistraFormsAcesso();
    sbRegistraFormsConcil();
    sbRegistraFormsManual();
    Main();
    return app.exec();
}
