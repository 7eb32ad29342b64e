/*
 * Sets pt_BR as the default locale on every call. It loads and installs the qtbase translator only
 * until one succeeds; the static pointer records that success.
 */
#include "shell/Traducoes.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void sbCarregaTraducoes()
{
    static QTranslator* qtbase = nullptr;
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    if (qtbase)
        return;
    auto* traducao = new QTranslator(QCoreApplication::instance());
    if (traducao->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(traducao)) {
        qtbase = traducao;
    } else {
        // A translator that failed to load or install is deleted, so a later call tries again.
        delete traducao;
    }
}
