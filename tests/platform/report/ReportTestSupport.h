#pragma once

#include "dbengine/ResultSet.h"
#include "platform/report/Rows.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>

// The text of a PDF as a reader sees it, page after page (pages end with a form feed),
// columns kept in place.
inline QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString() << ": " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QStringList pdfPages(const QString& path)
{
    QStringList pages = pdfText(path).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The lines of a text with their runs of blanks made one blank, for comparing rows.
inline QStringList squeezedLines(const QString& text)
{
    QStringList out;
    for (const QString& line : text.split(u'\n')) {
        const QString s = line.simplified();
        if (!s.isEmpty())
            out << s;
    }
    return out;
}

inline dbengine::ResultSetPtr memoryRows(std::vector<dbengine::Column> columns,
                                         std::initializer_list<std::vector<QVariant>> rows)
{
    auto result = std::make_shared<dbengine::ResultSet>(std::move(columns));
    for (const auto& row : rows)
        result->appendRow(row);
    return result;
}

// The rows of a report without a database: one stream, or none for a report without data.
inline std::vector<std::unique_ptr<report::RowStream>> streamsOf(dbengine::ResultSetPtr rows)
{
    std::vector<std::unique_ptr<report::RowStream>> streams;
    if (rows)
        streams.push_back(report::RowStream::of(std::move(rows)));
    return streams;
}
