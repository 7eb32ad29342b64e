#pragma once

#include "BenchDatabase.h"

#include <QString>
#include <functional>
#include <memory>

class ReportControl;
class ReportPreview;

// What the report figures share: a program folder on a bench database of `rows` items, the
// alias BENCH in its dbconfig.cfg and the listing REL_CR_BENCH_SQL.rpt in "Relatorios"
// (eight columns, a total, the page count in the page footer).
class ReportBench {
public:
    explicit ReportBench(int rows);

    QString folder() const { return m_database.folder(); }
    const BenchDatabase& database() const { return m_database; }
    // SELECT of the listing's columns, over the first `rows` items (all when 0).
    static QString query(int rows = 0);

private:
    BenchDatabase m_database;
};

// The listing of a report folder printed by the report control, as a printing form drives
// it: into a PDF file (returns the pages), or into the preview window, which `shown` gets
// as soon as it is made, drives as a user would and leaves to be closed.
int printReportPdf(const QString& folder, const QString& pdf, const QString& sql);
void previewReport(const QString& folder, const QString& sql, const std::function<void(ReportPreview&)>& shown);

// Makes a report folder the program folder of this process (its alias for the shell's
// connect strings): a child process of the benchmark uses its parent's.
void useReportFolder(const QString& folder);

// Kilobytes of a line of /proc/self/status ("VmRSS:", "VmHWM:"); 0 where there is none.
qint64 statusKb(const char* key);
// Lets the peak of the resident memory start again from the present (Linux).
void resetPeakMemory();
