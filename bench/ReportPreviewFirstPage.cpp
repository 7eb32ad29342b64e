// The preview's first page, against the same report's first page over few rows:
//   report_preview_first_page  the time from the print (the report control's run) to the
//               first page shown in the preview window, for a 1,000,000-row report, against
//               the same for a 1,000-row report (goal <= 2).
// The preview lays the pages out on a thread of its own and shows the first page as soon as
// it is done: the rows after it cost the first page nothing.

#include "Figure.h"
#include "ReportBench.h"

#include "platform/report/ReportPreview.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kRows = 1000000;
constexpr int kFew = 1000;
constexpr int kRounds = 5;

// Seconds from the print to the first page on screen.
double firstPage(const ReportBench& bench, int rows, int& pages)
{
    QElapsedTimer timer;
    double shown = -1;
    timer.start();
    previewReport(bench.folder(), ReportBench::query(rows == kRows ? 0 : rows), [&](ReportPreview& preview) {
        preview.show();
        while (!preview.firstPageShown()) {
            if (preview.laidOut() && preview.pageCount() == 0)
                throw std::runtime_error("the preview showed no page");
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        shown = double(timer.nsecsElapsed()) / 1e9;
        pages = preview.pageCount();
        preview.hide();
    });
    return shown;
}

FigureResult reportPreviewFirstPage()
{
    const ReportBench bench(kRows);
    int pagesMany = 0;
    int pagesFew = 0;
    firstPage(bench, kRows, pagesMany); // warm caches up
    firstPage(bench, kFew, pagesFew);
    double many = 1e300;
    double few = 1e300;
    for (int i = 0; i < kRounds; ++i) {
        few = std::min(few, firstPage(bench, kFew, pagesFew));
        many = std::min(many, firstPage(bench, kRows, pagesMany));
    }
    benchNote(QStringLiteral("first page shown: %1 ms for %2 rows (%3 pages laid out by then), %4 ms for %5 rows")
                  .arg(many * 1e3, 0, 'f', 1).arg(kRows).arg(pagesMany).arg(few * 1e3, 0, 'f', 1).arg(kFew));
    return {many / few, 2};
}

const FigureRegistration registration("report_preview_first_page", reportPreviewFirstPage);

} // namespace
