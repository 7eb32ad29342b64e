/*
 * Gives cneMenu its web-facing calls: InitMenu hands off to acesso::menu, the two HTML builders
 * ignore their arguments and return empty text, and fnPaginaWeb marks page programs with "T" or
 * "F".
 */
#include "access/MenusAbertos.h"
#include "access/cneMenu.h"
#include "shell/regional/Regional.h"

QString cneMenu::InitMenu()
{
    return acesso::menu::InitMenu();
}

QString cneMenu::HtmlMenu(QString, QString, QString, QString)
{
    return QString();
}

QString cneMenu::HtmlMenuSuspenso(QString, QString, QString, QString)
{
    return QString();
}

QString cneMenu::fnPaginaWeb(const QString& sPrograma)
{
    const QString programa = regional::apara(sPrograma);
    // This is a substring test on the regional::apara result, so ".html" and ".aspx" also give
    // "T"; a program with neither gives "F".
    return programa.contains(QLatin1String(".asp")) || programa.contains(QLatin1String(".htm")) ? QStringLiteral("T")
                                                                                                : QStringLiteral("F");
}
