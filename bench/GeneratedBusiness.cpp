#include "GeneratedBusiness.h"

#include "Figure.h"
#include "generator/VolumeGenerator.h"

#include <QDir>
#include <QElapsedTimer>

GeneratedBusiness::GeneratedBusiness()
    : database(QStringLiteral(QUOVEN_SOURCE_TREE "/database"))
{
    volume::Opcoes opcoes;
    opcoes.transacoes = kTransactions;
    opcoes.ate = kUntil;
    QElapsedTimer timer;
    timer.start();
    rows = volume::gerar(file(), opcoes).linhas;
    seconds = double(timer.nsecsElapsed()) / 1e9;
    benchNote(QStringLiteral("generated %1 transactions, %2 rows in %3 s").arg(kTransactions).arg(rows).arg(seconds, 0, 'f', 1));
}

QString GeneratedBusiness::file() const
{
    return QDir(database.folder()).filePath(QStringLiteral("dados/bench.db"));
}

const GeneratedBusiness& generatedBusiness()
{
    static const GeneratedBusiness business;
    return business;
}
