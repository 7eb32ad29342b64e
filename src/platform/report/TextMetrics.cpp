/*
 * Measures text in points for the report's layout, fits it into a width, and breaks it into lines.
 * Printable ASCII characters and characters with a Windows-1252 code take their widths from two
 * fixed tables, the bold one for a bold font. Any other character is measured once with Qt at a
 * size of 1000 pixels and cached per thread and weight. fitText and wrapText both build on
 * textWidth, and each compares against the width with a tolerance of 0.01.
 */
#include "platform/report/TextMetrics.h"

#include "platform/report/WinAnsi.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

namespace report {

namespace {

// Advance widths (thousandths of the font size) of the standard Helvetica and
// Helvetica-Bold fonts for the WinAnsi codes 32 to 255, as the standard metrics of the PDF base
// fonts give them; the oblique fonts have the same widths.
const unsigned short kHelvetica[224] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584, 0,
    556, 0, 222, 556, 333, 1000, 556, 556, 333, 1000, 667, 333, 1000, 0, 611, 0,
    0, 222, 222, 333, 333, 350, 556, 1000, 333, 1000, 500, 333, 944, 0, 500, 667,
    278, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556, 584, 333, 737, 333,
    400, 584, 333, 333, 333, 578, 537, 278, 333, 333, 365, 556, 834, 834, 834, 611,
    667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 500, 556, 556, 556, 556, 278, 278, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 584, 611, 556, 556, 556, 556, 500, 556, 500,
};
const unsigned short kHelveticaBold[224] = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584, 0,
    556, 0, 278, 556, 500, 1000, 556, 556, 333, 1000, 667, 333, 1000, 0, 611, 0,
    0, 278, 278, 500, 500, 350, 556, 1000, 333, 1000, 556, 333, 944, 0, 500, 667,
    278, 333, 556, 556, 556, 556, 280, 556, 333, 737, 370, 556, 584, 333, 737, 333,
    400, 584, 333, 333, 333, 611, 556, 278, 333, 333, 365, 556, 834, 834, 834, 611,
    722, 722, 722, 722, 722, 722, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 556, 556, 556, 556, 556, 278, 278, 278, 278,
    611, 611, 611, 611, 611, 611, 611, 584, 611, 611, 611, 611, 611, 556, 611, 556,
};

// A character outside Windows-1252, in thousandths of the font size, as the sans-serif
// font that draws it advances.
double otherWidth(QStringView character, bool bold)
{
    // A cache per thread needs no lock; slot 0 is for regular text, slot 1 for bold.
    thread_local QHash<QString, double> widths[2];
    QHash<QString, double>& cache = widths[bold ? 1 : 0];
    const QString key = character.toString();
    const auto found = cache.constFind(key);
    if (found != cache.cend())
        return *found;
    QFont font(QStringLiteral("Helvetica"));
    font.setStyleHint(QFont::SansSerif);
    // At 1000 pixels the advance comes out in thousandths of the size, the same unit as the
    // tables.
    font.setPixelSize(1000);
    font.setBold(bold);
    const double width = QFontMetricsF(font).horizontalAdvance(key);
    cache.insert(key, width);
    return width;
}

const QString kMark = QStringLiteral("…");

} // namespace

const unsigned short* winAnsiWidths(bool bold)
{
    return bold ? kHelveticaBold : kHelvetica;
}

unsigned short winAnsiWidth(unsigned char code, bool bold)
{
    // Codes below 32 have no width; the rest index the table from 32, so code 65 reads entry 33.
    return code < 32 ? 0 : (bold ? kHelveticaBold : kHelvetica)[code - 32];
}

double textWidth(QStringView text, const FontSpec& font)
{
    const unsigned short* table = font.bold ? kHelveticaBold : kHelvetica;
    double thousandths = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // Printable ASCII indexes the table directly, sparing the Windows-1252 lookup for most
        // characters.
        if (u >= 0x20 && u < 0x7F) {
            thousandths += table[u - 32];
            continue;
        }
        if (const auto code = winAnsiCode(text[i])) {
            thousandths += *code < 32 ? 0 : table[*code - 32];
            continue;
        }
        // A surrogate pair is measured as one character, and the loop then skips its low half.
        const bool pair = QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        thousandths += otherWidth(text.mid(i, pair ? 2 : 1), font.bold);
        if (pair)
            ++i;
    }
    // The sum is in thousandths of the size: 5560 at size 10 gives 55.6 points.
    return thousandths * font.size / 1000.0;
}

FittedText fitText(const QString& text, const FontSpec& font, double width, Fit fit)
{
    FittedText out{text, font, true};
    const double needed = textWidth(text, font);
    // The 0.01 margin absorbs rounding, so a text that fits exactly is not cut.
    if (needed <= width + 0.01)
        return out;
    if (fit == Fit::Shrink) {
        // Shrinking scales the size by width over need, and 0.999 keeps it just inside: a need of
        // 120 in a width of 90 takes size 10 to 7.4925.
        const double factor = width / needed;
        if (factor >= 0.6) {
            out.font.size = font.size * factor * 0.999;
            return out;
        }
        // Below 60% the size stops at 0.6, and a text still too wide at that size falls through to
        // cutting in the smaller font.
        out.font.size = font.size * 0.6;
        if (textWidth(text, out.font) <= width + 0.01)
            return out;
    }
    // Cut where the text with its mark fits.
    out.fits = false;
    // Characters are dropped from the end, each one's width subtracted, until the kept text plus
    // the mark fits; with no room at all, only the mark is left.
    const double markWidth = textWidth(kMark, out.font);
    qsizetype keep = text.size();
    double used = textWidth(text, out.font);
    while (keep > 0 && used + markWidth > width + 0.01) {
        --keep;
        used -= textWidth(QStringView(text).mid(keep, 1), out.font);
    }
    // trimmed removes blanks at both ends before the mark is added.
    out.text = text.left(keep).trimmed() + kMark;
    return out;
}

QStringList wrapText(const QString& text, const FontSpec& font, double width)
{
    // Most texts are one line that fits, as it stands (broken into words, a text that
    // starts with a blank would lose it).
    if (!text.contains(u'\n') && !text.startsWith(u' ') && textWidth(text, font) <= width + 0.01)
        return {text};
    QStringList lines;
    // Each newline starts a paragraph; words are split on single spaces and packed onto a line
    // while the line still fits.
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        for (QString word : paragraph.split(u' ')) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (textWidth(candidate, font) <= width + 0.01) {
                line = candidate;
                continue;
            }
            // The line so far is closed before the word that did not fit on it.
            if (!line.isEmpty())
                lines << line;
            // A word wider than the whole width goes on by pieces.
            while (textWidth(word, font) > width + 0.01 && word.size() > 1) {
                // The search goes down from one character fewer than the word for the longest
                // piece that fits, keeping at least one character so the loop always advances.
                qsizetype n = word.size() - 1;
                while (n > 1 && textWidth(QStringView(word).left(n), font) > width + 0.01)
                    --n;
                lines << word.left(n);
                word = word.mid(n);
            }
            // The rest of the word, which fits, starts the next line.
            line = word;
        }
        // Every paragraph adds its last line, even an empty one, so blank lines in the text are
        // kept.
        lines << line;
    }
    return lines;
}

} // namespace report
