// The preview's memory, against the same report's over few rows:
//   report_preview_memory  the peak resident memory of a process that prints a
//               1,000,000-row report into the preview window, lets it lay out every page,
//               shows the last one and closes it, against the same for a 1,000-row report
//               (goal <= 3).
// Each preview runs in a fresh process (quoven-bench --child report_preview), so both count
// the same program and nothing of the other. The rows stream through the layout a block at a
// time and the pages go to the spool on disk: the window holds the page on screen.

#include "Figure.h"
#include "ReportBench.h"

#include "platform/report/ReportPreview.h"

#include <QTextStream>
#include <stdexcept>

namespace {

constexpr int kRows = 1000000;
constexpr int kFew = 1000;

// In the child: folder and rows; prints "<peak KB> <KB before the print> <pages>".
int previewChild(const QStringList& arguments)
{
    const QString folder = arguments.value(0);
    const int rows = arguments.value(1).toInt();
    useReportFolder(folder);
    const qint64 before = statusKb("VmRSS:");
    int pages = 0;
    previewReport(folder, ReportBench::query(rows == kRows ? 0 : rows), [&](ReportPreview& preview) {
        preview.show();
        preview.waitUntilLaidOut();
        if (preview.failure())
            std::rethrow_exception(preview.failure());
        preview.showPage(preview.pageCount() - 1);
        pages = preview.pageCount();
        preview.hide();
    });
    QTextStream(stdout) << statusKb("VmHWM:") << ' ' << before << ' ' << pages << '\n';
    return 0;
}

const ChildRegistration child("report_preview", previewChild);

struct Peak {
    qint64 peak = 0;
    qint64 before = 0;
    int pages = 0;
};

Peak measure(const ReportBench& bench, int rows)
{
    const QStringList out = runChild("report_preview", {bench.folder(), QString::number(rows)}).trimmed().split(u' ');
    if (out.size() != 3)
        throw std::runtime_error("the preview's process gave no measure");
    return {out[0].toLongLong(), out[1].toLongLong(), out[2].toInt()};
}

FigureResult reportPreviewMemory()
{
    const ReportBench bench(kRows);
    const Peak few = measure(bench, kFew);
    const Peak many = measure(bench, kRows);
    benchNote(QStringLiteral("peak memory of the preview's process: %1 KB for %2 rows (%3 pages), %4 KB for %5 rows (%6 pages); "
                             "above the memory before the print: %7 KB and %8 KB")
                  .arg(many.peak).arg(kRows).arg(many.pages).arg(few.peak).arg(kFew).arg(few.pages)
                  .arg(many.peak - many.before).arg(few.peak - few.before));
    return {double(many.peak) / double(few.peak), 3};
}

const FigureRegistration registration("report_preview_memory", reportPreviewMemory);

} // namespace
