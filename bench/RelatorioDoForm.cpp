/*
 * Times one report of the reports form printed to PDF against a raw read of the same rows on the
 * generated business file. It first lays out a program folder beside the database. The report's
 * definition is copied from the source tree as `stem`_SQL.rpt under Relatorios, and dbconfig.cfg
 * maps the alias RELATORIO to the database's connect string. QUOVEN_HOME is then pointed at that
 * folder, the connection cache is reset and the alias is selected. The plan and the DSN are built
 * once, outside the timing, so each timed round only runs the plan through one ReportControl or
 * reads `sqlCru` with leTudoCru.
 */
#include "RelatorioDoForm.h"

#include "GeneratedBusiness.h"
#include "LeituraCrua.h"

#include "dbengine/DatabaseHandle.h"
#include "platform/report/ReportControl.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/report/ConexaoRelatorio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

constexpr int kRounds = 3;

} // namespace

FigureResult relatorioContraCru(const char* figura, const char* stem, int codigo, const relat::FiltrosRelat& filtros,
                                const char* sqlCru, double limite)
{
    const GeneratedBusiness& business = generatedBusiness();
    const QDir pasta(business.database.folder());
    pasta.mkpath(QStringLiteral("Relatorios"));
    const QString definicao = pasta.filePath(QStringLiteral("Relatorios/%1_SQL.rpt").arg(QLatin1String(stem)));
    // QFile::copy does not overwrite an existing file, so a definition left by an earlier run is
    // removed first.
    QFile::remove(definicao);
    QFile config(pasta.filePath(QStringLiteral("dbconfig.cfg")));
    if (!QFile::copy(QStringLiteral(QUOVEN_SOURCE_TREE "/reports/%1.rpt").arg(QLatin1String(stem)), definicao)
        || !config.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the program folder");
    // The alias written here is the one that gsSistema selects a few lines below.
    config.write(("RELATORIO#" + business.database.connectionString() + "\r\n").toUtf8());
    config.close();
    // This order is needed: the folder is set first, then the cached connections are dropped, and
    // then the alias is chosen.
    qputenv("QUOVEN_HOME", pasta.path().toLocal8Bit());
    sbReiniciarCacheConexao();
    gsSistema = QStringLiteral("RELATORIO");

    const relat::PlanoRelatorio plano =
        relat::fnPlanoRelatorio(codigo, filtros, QStringLiteral("@"), fnStrConexao(gsSistema, false), std::nullopt);
    const QString pdf = pasta.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(figura)));
    ReportControl controle;
    controle.setOutputFile(pdf);
    const QString dsn = fnConexaoRelatorioDSN();

    const auto raw = dbengine::DatabaseHandle::open(business.file(), false);
    LeituraCrua cru;
    const Timings timings = bestOfBoth(
        kRounds, [&] { relat::sbExecutaPlano(&controle, plano, QStringLiteral("_SQL"), dsn); },
        [&] { cru = leTudoCru(raw->db(), QByteArray(sqlCru)); });
    // The counts come from the last round of each side, and both sides read the same rows, so they
    // must match.
    if (controle.lastRun().records != cru.linhas)
        throw std::runtime_error(QStringLiteral("%1: the report read %2 rows, the raw reading found %3")
                                     .arg(QLatin1String(figura)).arg(controle.lastRun().records).arg(cru.linhas).toStdString());
    benchNote(QStringLiteral("%1: %2 rows, %3 pages (%4 KB): report %5 ms, raw reading %6 ms")
                  .arg(QLatin1String(figura)).arg(cru.linhas).arg(controle.lastRun().pages).arg(QFileInfo(pdf).size() / 1024)
                  .arg(timings.ours * 1e3, 0, 'f', 1).arg(timings.baseline * 1e3, 0, 'f', 1));
    return {timings.ratio(), limite};
}
