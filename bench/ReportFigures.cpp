// The report engine's figure, against the client's own reading in the same run:
//   report_pdf  a 50,000-row, 8-column report written to PDF by the report control (its own
//               connection, the query, every page), against reading the same rows into the
//               client's recordset through cConexaoSQL on an open connection (goal <= 3).
// A note gives the memory the report takes beyond the rows' result set: the pages go to the
// file as they are finished, so it stays small whatever the number of pages.

#include "BenchDatabase.h"
#include "Figure.h"

#include "platform/report/ReportControl.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/report/ConexaoRelatorio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kRows = 50000;
constexpr int kRounds = 5;

const char* const kSql = "SELECT Item_Id, Item_Codigo, Item_Nome, Loj_Codigo, Item_Data, Item_Valor, Item_Status, "
                         "Item_Qtde FROM BENCH_ITEM";

const char* const kDefinition = R"({
  "title": "Itens",
  "page": {"size": "A4", "orientation": "landscape"},
  "formulas": {"sistema": "'ZWQ - TALVORA'"},
  "header": ["{@sistema}"],
  "source": {"kind": "query"},
  "columns": [
    {"field": "Item_Id", "title": "Item", "width": 18, "format": "integer"},
    {"field": "Item_Codigo", "title": "Código", "width": 25},
    {"field": "Item_Nome", "title": "Nome", "width": 60},
    {"field": "Loj_Codigo", "title": "Loja", "width": 15, "format": "integer"},
    {"field": "Item_Data", "title": "Data", "width": 35, "format": "datetime"},
    {"field": "Item_Valor", "title": "Valor", "width": 30, "format": "money"},
    {"field": "Item_Status", "title": "Status", "width": 15},
    {"field": "Item_Qtde", "title": "Qtde", "width": 15, "format": "integer"}
  ],
  "totals": ["Item_Valor"]
})";

// Kilobytes of a line of /proc/self/status ("VmRSS", "VmHWM"); 0 where there is none.
qint64 statusKb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key)) + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Lets the peak of the resident memory start again from the present (Linux).
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

FigureResult reportPdf()
{
    const BenchDatabase database;
    database.exec("INSERT INTO BENCH_ITEM "
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
                  "SELECT i, printf('C%08d', i), printf('Item de teste numero %d', i), i % 50, "
                  "       printf('2024-%02d-%02d 10:%02d:00', 1 + i % 12, 1 + i % 28, i % 60), (i % 10000) / 100.0, "
                  "       i / 7.0, CASE i % 3 WHEN 0 THEN 'OK' WHEN 1 THEN 'PD' END, "
                  "       CASE WHEN i % 4 > 0 THEN printf('observacao %d', i) END, i % 100 FROM n");

    // The program folder of a client on that database: its alias, the report file.
    const QDir folder(database.folder());
    qputenv("QUOVEN_HOME", folder.path().toLocal8Bit());
    QFile config(folder.filePath(QStringLiteral("dbconfig.cfg")));
    QFile definition(folder.filePath(QStringLiteral("Relatorios/REL_CR_BENCH_SQL.rpt")));
    folder.mkpath(QStringLiteral("Relatorios"));
    if (!config.open(QIODevice::WriteOnly) || !definition.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the program folder");
    config.write(("BENCH#" + database.connectionString() + "\r\n").toUtf8());
    config.close();
    definition.write(kDefinition);
    definition.close();
    sbReiniciarCacheConexao();
    gsSistema = QStringLiteral("BENCH");

    const QString sql = QLatin1String(kSql);
    const QString pdf = folder.filePath(QStringLiteral("bench.pdf"));
    cConexaoSQL conexao;
    int records = 0;
    const auto client = [&] { records = conexao.ExecutarQuerySQL(sql, fnStrConexao(gsSistema, false))->recordCount(); };
    int pages = 0;
    const auto report = [&] {
        ReportControl crystalReport;
        crystalReport.setOutputFile(pdf);
        crystalReport.reset();
        crystalReport.setReportFileName(folder.filePath(QStringLiteral("Relatorios/REL_CR_BENCH_SQL.rpt")));
        crystalReport.setFormulas(0, QStringLiteral("sistema = 'ZWQ - TALVORA'"));
        crystalReport.setSqlQuery(sql);
        crystalReport.setWindowState(ReportControl::Maximized);
        crystalReport.setConnect(fnConexaoRelatorio());
        crystalReport.setAction(ReportControl::kActionRun);
        pages = crystalReport.lastRun().pages;
        if (crystalReport.lastRun().records != kRows)
            throw std::runtime_error("the report did not read every row");
    };
    const Timings timings = bestOfBoth(kRounds, report, client);
    benchNote(QStringLiteral("%1 rows, %2 pages (%3 KB of PDF): report %4 ms, client recordset %5 ms")
                  .arg(records).arg(pages).arg(QFileInfo(pdf).size() / 1024)
                  .arg(timings.ours * 1e3, 0, 'f', 1).arg(timings.baseline * 1e3, 0, 'f', 1));

    const auto rows = database.openSession()->execute(sql).rows;
    const qint64 before = statusKb("VmRSS:");
    resetPeak();
    report();
    const qint64 peak = statusKb("VmHWM:");
    benchNote(QStringLiteral("memory: the rows' result set holds %1 KB; the report's peak above the memory before it: %2 KB")
                  .arg(qint64(rows->memoryUsage() / 1024)).arg(peak - before));
    return {timings.ratio(), 3};
}

const FigureRegistration registration("report_pdf", reportPdf);

} // namespace
