#include "shell/login/mainmod.h"

#include "platform/ui/NestedLoop.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/login/frmLogin.h"
#include "shell/selecao/Selecoes.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

void Main()
{
    goConexao = std::make_unique<cConexaoSQL>();
    auto* login = new frmLogin();
    login->setAttribute(Qt::WA_DeleteOnClose);
    ui::keepUntilLoopsEnd(login);
    login->show();
    if (QScreen* tela = QGuiApplication::primaryScreen()) {
        QRect area = login->frameGeometry();
        area.moveCenter(tela->availableGeometry().center());
        login->move(area.topLeft());
    }
}

void sbDescarregaPrograma()
{
    // The program's own windows have no owner (the main window owns the forms); Qt's own
    // popups belong to the widgets that made them and go with them.
    QList<QPointer<QWidget>> janelas;
    for (QWidget* janela : QApplication::topLevelWidgets())
        if (!janela->parent())
            janelas << janela;
    for (const QPointer<QWidget>& janela : janelas)
        delete janela.data();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    sbLiberaSelecoes();
    goConexao.reset();
}
