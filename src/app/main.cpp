#include "access/frm_Cad_Opcao_Menu.h"
#include "registers/stores/RegistroCadastrosLojas.h"
#include "shell/login/mainmod.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The forms the main menu opens, each subsystem registering its own.
    sbRegistraFormsAcesso();
    sbRegistraFormsCadastrosLojas();
    Main();
    return app.exec();
}
