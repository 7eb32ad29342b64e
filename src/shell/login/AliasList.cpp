#include "shell/login/AliasList.h"

#include "platform/folder/ConfigFile.h"
#include "shell/data/ConfigConexao.h"
#include "shell/regional/Regional.h"

QStringList fnListaAliases()
{
    QStringList aliases;
    for (const QString& linha : fnLinhasDbConfig()) {
        if (regional::apara(linha).isEmpty())
            continue;
        // A line that the resolver would not take as an entry offers nothing to connect to.
        const QString alias = configAlias(linha);
        if (alias.isEmpty() || regional::apara(alias).toUpper() == QLatin1String("CTRACESSO"))
            continue;
        aliases << alias;
    }
    return aliases;
}
