#include "shell/login/mainmod.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Main();
    return app.exec();
}
