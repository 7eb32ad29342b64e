#include "app/Formularios.h"
#include "shell/Traducoes.h"
#include "shell/login/mainmod.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    sbCarregaTraducoes();
    sbRegistraForms();
    Main();
    const int codigo = app.exec();
    sbDescarregaPrograma();
    return codigo;
}
