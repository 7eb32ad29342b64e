#include "access/frm_Cad_Opcao_Menu.h"
#include "concil/RegistroConcil.h"
#include "manual/RegistroManual.h"
#include "shell/login/mainmod.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The forms the main menu opens, each subsystem registering its own.
    sbRegistraFormsAcesso();
    sbRegistraFormsConcil();
    sbRegistraFormsManual();
    Main();
    return app.exec();
}
