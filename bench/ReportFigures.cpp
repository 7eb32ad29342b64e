// The report engine's PDF figure, against the client's own reading in the same run:
//   report_pdf  a 50,000-row, 8-column report written to PDF by the report control (its own
//               connection, the query, every page, streams compressed), against reading the
//               same rows into the client's recordset through cConexaoSQL on an open
//               connection (goal <= 2.5).
// A note gives the memory the report takes beyond the rows' result set and the file's size.

#include "Figure.h"
#include "ReportBench.h"

#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kRows = 50000;
constexpr int kRounds = 5;

FigureResult reportPdf()
{
    const ReportBench bench(kRows);
    const QString sql = ReportBench::query();
    const QString pdf = QDir(bench.folder()).filePath(QStringLiteral("bench.pdf"));
    cConexaoSQL conexao;
    int records = 0;
    const auto client = [&] { records = conexao.ExecutarQuerySQL(sql, fnStrConexao(gsSistema, false))->recordCount(); };
    int pages = 0;
    const auto report = [&] { pages = printReportPdf(bench.folder(), pdf, sql); };
    const Timings timings = bestOfBoth(kRounds, report, client);
    benchNote(QStringLiteral("%1 rows, %2 pages (%3 KB of PDF): report %4 ms, client recordset %5 ms")
                  .arg(records).arg(pages).arg(QFileInfo(pdf).size() / 1024)
                  .arg(timings.ours * 1e3, 0, 'f', 1).arg(timings.baseline * 1e3, 0, 'f', 1));

    const auto rows = bench.database().openSession()->execute(sql).rows;
    const qint64 before = statusKb("VmRSS:");
    resetPeakMemory();
    report();
    const qint64 peak = statusKb("VmHWM:");
    benchNote(QStringLiteral("memory: the rows' result set holds %1 KB; the report's peak above the memory before it: %2 KB")
                  .arg(qint64(rows->memoryUsage() / 1024)).arg(peak - before));
    return {timings.ratio(), 2.5};
}

const FigureRegistration registration("report_pdf", reportPdf);

} // namespace
