#include "platform/ui/Ui.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(ui::appTitle());
    auto* area = new QMdiArea(&window);
    window.setCentralWidget(area);
    ui::setMdiArea(area);
    window.showMaximized();
    return app.exec();
}
