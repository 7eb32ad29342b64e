/*
 * Sets up the client's data layer and user interface on the generated business for the figures
 * that run forms. The constructor writes the QUOVEN_SQL alias into the generated base's
 * dbconfig.cfg and clears the connection and configuration caches. It then opens goConexao, sets
 * the system and the user, and installs this object as the UI backend. The destructor undoes those
 * steps in reverse order. modal shows each dialog offscreen, hands it to aoMostrar and closes it.
 */
#include "ClienteGerado.h"

#include "GeneratedBusiness.h"

#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/funcs/Configuracao.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <stdexcept>

ClienteGerado::ClienteGerado(const GeneratedBusiness& business)
    : m_home("QUOVEN_HOME", business.database.folder())
    , m_registry("QUOVEN_REGISTRY", QDir(business.database.folder()).filePath(QStringLiteral("registry.reg")))
{
    QFile config(QDir(business.database.folder()).filePath(QStringLiteral("dbconfig.cfg")));
    if (!config.open(QIODevice::WriteOnly))
        throw std::runtime_error("dbconfig.cfg cannot be written");
    config.write(QStringLiteral("QUOVEN_SQL#%1\r\n").arg(business.database.connectionString()).toUtf8());
    config.close();
    // Both caches are cleared so that nothing read for an earlier client or database is reused.
    sbReiniciarCacheConexao();
    sbLimpaCacheConfig();
    gbStartLog = false;
    goConexao = std::make_unique<cConexaoSQL>();
    gsSistema = QStringLiteral("QUOVEN_SQL");
    gsUsuario = QStringLiteral("Raizu");
    // From here on, message boxes and modal forms go through this object until the destructor
    // installs nullptr.
    ui::installBackend(this);
}

ClienteGerado::~ClienteGerado()
{
    ui::installBackend(nullptr);
    goConexao.reset();
    sbReiniciarCacheConexao();
    sbLimpaCacheConfig();
}

QString ClienteGerado::strConexao() const
{
    return fnStrConexao(gsSistema, false);
}

ui::Answer ClienteGerado::message(const ui::Message&)
{
    // Every message box is answered with Ok.
    return ui::Answer::Ok;
}

// Processing the events after show paints the form's first screen before aoMostrar inspects it.
// The form is hidden again and Rejected is always returned.
int ClienteGerado::modal(QDialog* form)
{
    form->show();
    QApplication::processEvents();
    if (aoMostrar)
        aoMostrar(*form);
    form->hide();
    return QDialog::Rejected;
}

void ClienteGerado::child(QWidget*)
{
}

void ClienteGerado::busy(bool)
{
}
