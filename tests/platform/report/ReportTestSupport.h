#pragma once

#include "dbengine/ResultSet.h"
#include "platform/report/Rows.h"

#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <vector>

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

// A ledger's carried totals ticked page by page: a row is a line that starts with a date and
// ends with `columns` amounts; each page's "A transportar" must be the sum of the rows
// printed up to and including that page, the next page's "Transporte" the same, the first
// page bringing nothing and the last carrying nothing on. What every row adds up to, in
// cents by column, and how many rows were ticked.
struct CarriedTotals {
    std::vector<qint64> cents;
    qint64 rows = 0;
};

inline void expectCarriedPageByPage(const QStringList& pages, int columns, CarriedTotals& out)
{
    const auto cents = [](QString money) { return money.remove(u'.').remove(u',').toLongLong(); };
    const QString money = QStringLiteral(" (-?[\\d.]+,\\d\\d)");
    const QRegularExpression row("^\\d\\d/\\d\\d/\\d{4} .*" + money.repeated(columns) + "$");
    const QRegularExpression carry("^(Transporte|A transportar)" + money.repeated(columns) + "$");
    out.cents.assign(std::size_t(columns), 0);
    out.rows = 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(QStringLiteral("page %1").arg(p + 1).toStdString());
        const QStringList lines = squeezedLines(pages[p]);
        std::optional<std::vector<qint64>> head, foot;
        std::vector<qint64> printed(std::size_t(columns), 0);
        for (const QString& line : lines) {
            if (const QRegularExpressionMatch m = carry.match(line); m.hasMatch()) {
                std::vector<qint64> amounts;
                for (int i = 0; i < columns; ++i)
                    amounts.push_back(cents(m.captured(i + 2)));
                (m.captured(1) == u"Transporte" ? head : foot) = amounts;
            } else if (const QRegularExpressionMatch r = row.match(line); r.hasMatch()) {
                for (int i = 0; i < columns; ++i)
                    printed[std::size_t(i)] += cents(r.captured(i + 1));
                ++out.rows;
            }
        }
        if (p == 0) {
            EXPECT_FALSE(head) << "the first page brings nothing";
        } else {
            ASSERT_TRUE(head) << lines.join('\n').toStdString();
            EXPECT_EQ(*head, out.cents) << "the head brings what the page before carried";
        }
        for (int i = 0; i < columns; ++i)
            out.cents[std::size_t(i)] += printed[std::size_t(i)];
        if (p + 1 < pages.size()) {
            ASSERT_TRUE(foot) << lines.join('\n').toStdString();
            EXPECT_EQ(*foot, out.cents) << "the foot carries the rows printed up to this page";
        } else {
            EXPECT_FALSE(foot) << "the last page carries nothing on";
        }
    }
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

// The output of a poppler tool on a PDF.
inline QString popplerOutput(const QString& tool, QStringList arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A word of a PDF page and its box, in points from the page's top left corner.
struct PdfWord {
    int page = 0; // from 1
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};

inline std::vector<PdfWord> pdfWords(const QString& path)
{
    std::vector<PdfWord> words;
    const QString xhtml = popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    static const QRegularExpression item(QStringLiteral(
        "<page [^>]*>|<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    int page = 0;
    for (auto it = item.globalMatch(xhtml); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QLatin1String("&amp;"), QLatin1String("&")).replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">")).replace(QLatin1String("&quot;"), QLatin1String("\""));
        words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble(), text});
    }
    return words;
}

// The first word with this text (on the page given, 0 for any); a word of nothing when none.
inline PdfWord pdfWord(const std::vector<PdfWord>& words, const QString& text, int page = 0)
{
    for (const PdfWord& w : words) {
        if (w.text == text && (page == 0 || w.page == page))
            return w;
    }
    ADD_FAILURE() << "no word " << text.toStdString();
    return {};
}

// The word a line shows right after the words of `label` (the figure a sums line prints
// beside its label), on the first line that starts so; a word of nothing, and a failure,
// when no line does or nothing follows the label on its own line. Words are matched by
// their places, not by the order poppler reads them in.
inline PdfWord pdfWordAfter(const std::vector<PdfWord>& words, const QStringList& label)
{
    const auto sameLine = [](const PdfWord& a, const PdfWord& b) { return a.page == b.page && std::abs(a.yMax - b.yMax) < 1; };
    // The word nearest to the right of `word` on its line, if any.
    const auto nextTo = [&](const PdfWord& word) -> const PdfWord* {
        const PdfWord* next = nullptr;
        for (const PdfWord& w : words) {
            if (sameLine(w, word) && w.xMin > word.xMax && (!next || w.xMin < next->xMin))
                next = &w;
        }
        return next;
    };
    for (const PdfWord& first : words) {
        if (label.isEmpty() || first.text != label.first())
            continue;
        const PdfWord* at = &first;
        for (qsizetype k = 1; at && k < label.size(); ++k) {
            at = nextTo(*at);
            if (at && at->text != label[k])
                at = nullptr;
        }
        if (!at)
            continue;
        if (const PdfWord* next = nextTo(*at))
            return *next;
        ADD_FAILURE() << "nothing beside " << label.join(u' ').toStdString() << " on its line";
        return {};
    }
    ADD_FAILURE() << "no line " << label.join(u' ').toStdString();
    return {};
}

// Each expected line is a line of `lines`, in their order.
inline void expectLinesInOrder(const QStringList& lines, const QStringList& expected)
{
    qsizetype at = 0;
    for (const QString& line : expected) {
        const qsizetype found = lines.indexOf(line, at);
        if (found < 0) {
            ADD_FAILURE() << "no line \"" << line.toStdString() << "\" after line " << at << " in\n" << lines.join(u'\n').toStdString();
            return;
        }
        at = found + 1;
    }
}

// Money and counts as a report of ours writes them: 1.234,56 and 1.234.
inline QString reportMoney(double value)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value, 'f', 2);
}
inline QString reportCount(qlonglong value)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value);
}

// The total lines of a listing grouped by store and by administrator under it, each with
// the sum of its rows beside its label, as they print: "Total de <administrator>: <n>
// transações <sum>" for each, "Total da loja <store>: ..." after a store's, "Total geral
// <sum>" last. `groups`: a row per administrator of a store, in the order printed, of the
// store's number and name, the administrator's name, the count of rows and their sum.
inline QStringList totalsByStoreAndAdministrator(const dbengine::ResultSet& groups)
{
    QStringList lines;
    qlonglong storeCount = 0;
    double storeSum = 0;
    double all = 0;
    for (int r = 0; r < groups.rowCount(); ++r) {
        const qlonglong count = groups.value(r, 3).toLongLong();
        const double sum = groups.value(r, 4).toDouble();
        lines << QStringLiteral("Total de %1: %2 transações %3").arg(groups.value(r, 2).toString(), reportCount(count), reportMoney(sum));
        storeCount += count;
        storeSum += sum;
        all += sum;
        if (r + 1 == groups.rowCount() || groups.value(r + 1, 0) != groups.value(r, 0)) {
            lines << QStringLiteral("Total da loja %1: %2 transações %3").arg(groups.value(r, 1).toString(), reportCount(storeCount), reportMoney(storeSum));
            storeCount = 0;
            storeSum = 0;
        }
    }
    lines << QStringLiteral("Total geral ") + reportMoney(all);
    return lines;
}

// A summary printed as its analytic layout prints its totals: the grand total's figure
// beside its label and where the analytic layout has it, every line of `totals` in order.
inline void expectTotalsAsTheAnalytic(const QString& analyticPdf, const QString& summaryPdf, const QStringList& totals)
{
    const QStringList grand = {QStringLiteral("Total"), QStringLiteral("geral")};
    EXPECT_NEAR(pdfWordAfter(pdfWords(summaryPdf), grand).xMax, pdfWordAfter(pdfWords(analyticPdf), grand).xMax, 0.5)
        << "where the analytic layout has its figures";
    expectLinesInOrder(squeezedLines(pdfText(summaryPdf)), totals);
}

// The names of the fonts a PDF uses, with "(embedded)" after the embedded ones.
inline QStringList pdfFonts(const QString& path)
{
    QStringList fonts;
    const QStringList lines = popplerOutput(QStringLiteral("pdffonts"), {path}).split(u'\n');
    for (const QString& line : lines.mid(2)) {
        const QStringList cells = line.simplified().split(u' ');
        if (cells.size() < 5)
            continue;
        // name type [encoding] emb sub uni object ID: "emb" is the fifth field from the end
        fonts << cells[0] + (cells.value(cells.size() - 5) == u"yes" ? QStringLiteral(" (embedded)") : QString());
    }
    return fonts;
}

inline int pdfImageCount(const QString& path)
{
    return int(popplerOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split(u'\n', Qt::SkipEmptyParts).size()) - 2;
}

// A page of the PDF as an image of 72 pixels per inch: a pixel per point.
inline QImage pdfPageImage(const QString& path, int page)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("pagina"));
    popplerOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                               QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), path, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}
