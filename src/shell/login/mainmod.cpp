#include "shell/login/mainmod.h"

#include "shell/data/cConexaoSQL.h"
#include "shell/login/frmLogin.h"

#include <QGuiApplication>
#include <QScreen>

void Main()
{
    goConexao = std::make_unique<cConexaoSQL>();
    auto* login = new frmLogin();
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
    if (QScreen* tela = QGuiApplication::primaryScreen()) {
        QRect area = login->frameGeometry();
        area.moveCenter(tela->availableGeometry().center());
        login->move(area.topLeft());
    }
}
