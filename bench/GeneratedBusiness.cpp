#include "GeneratedBusiness.h"

#include "Figure.h"
#include "generator/VolumeGenerator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <stdexcept>

GeneratedBusiness::GeneratedBusiness()
    : database(QStringLiteral(QUOVEN_SOURCE_TREE "/database"))
{
    volume::Opcoes opcoes;
    opcoes.transacoes = kTransactions;
    opcoes.ate = kUntil;
    // A developer working on one figure keeps the business between runs (the file is made
    // again when it is missing; the copy is brought to the tree's database/ folder).
    const QString kept = qEnvironmentVariable("QUOVEN_BENCH_BUSINESS");
    if (!kept.isEmpty() && QFileInfo::exists(kept)) {
        database.replaceWith(kept);
        benchNote(QStringLiteral("business copied from %1").arg(kept));
        return;
    }
    QElapsedTimer timer;
    timer.start();
    rows = volume::gerar(file(), opcoes).linhas;
    seconds = double(timer.nsecsElapsed()) / 1e9;
    benchNote(QStringLiteral("generated %1 transactions, %2 rows in %3 s").arg(kTransactions).arg(rows).arg(seconds, 0, 'f', 1));
    if (!kept.isEmpty() && !QFile::copy(file(), kept))
        throw std::runtime_error("the business cannot be kept");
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
