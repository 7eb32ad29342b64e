#include "platform/report/LayoutCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace report {

namespace {

const QString kMark = QStringLiteral("…");
// How far a glyph reaches above and below its baseline, in font sizes: capitals and
// accents above, descenders below.
constexpr double kAscent = 0.75;
constexpr double kDescent = 0.22;
// What a text may pass its place by before it counts: the rounding of the widths.
constexpr double kTolerance = 0.05;

// A prepared line carries the check's own record of its texts ahead of the wrapped
// canvas's form of it: the record's length, then each text shown, as the text fitted to
// its box (the same fitting as a line drawn text by text) with its box and font.
struct PreparedText {
    double x, width, size;
    std::uint8_t align, bold, italic;
    std::uint32_t length; // UTF-16 units that follow
};

template <class T> void append(std::string& out, const T& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T> T take(std::string_view& in)
{
    T value;
    std::memcpy(&value, in.data(), sizeof value);
    in.remove_prefix(sizeof value);
    return value;
}

} // namespace

QString LayoutFault::describe() const
{
    switch (kind) {
    case Kind::Cut: return QStringLiteral("página %1: texto cortado \"%2\"").arg(page).arg(text);
    case Kind::Overflow: return QStringLiteral("página %1: texto maior que o seu lugar \"%2\"").arg(page).arg(text);
    case Kind::Overlap: return QStringLiteral("página %1: \"%2\" encosta em \"%3\"").arg(page).arg(text, other);
    }
    return {};
}

void CheckingCanvas::beginPage()
{
    ++m_page;
    m_placed.clear();
    if (m_inner)
        m_inner->beginPage();
}

void CheckingCanvas::endPage()
{
    if (m_inner)
        m_inner->endPage();
}

void CheckingCanvas::drawText(double x, double y, double width, Align align, const QString& text, const FontSpec& font)
{
    if (m_inner)
        m_inner->drawText(x, y, width, align, text, font);
    check(x, y, width, align, text, font);
}

double CheckingCanvas::prepareLine(const std::vector<Box>& boxes, const std::vector<QString>& texts, const FontSpec& font,
                                   std::string& out) const
{
    const std::size_t start = out.size();
    append(out, std::uint32_t(0));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (texts[i].isEmpty())
            continue;
        const FittedText fitted = fitText(texts[i], font, boxes[i].width, boxes[i].fit);
        append(out, PreparedText{boxes[i].x, boxes[i].width, fitted.font.size, std::uint8_t(boxes[i].align), fitted.font.bold,
                                 fitted.font.italic, std::uint32_t(fitted.text.size())});
        out.append(reinterpret_cast<const char*>(fitted.text.utf16()), std::size_t(fitted.text.size()) * sizeof(char16_t));
    }
    const auto record = std::uint32_t(out.size() - start - sizeof(std::uint32_t));
    std::memcpy(out.data() + start, &record, sizeof record);
    return m_inner->prepareLine(boxes, texts, font, out);
}

void CheckingCanvas::drawPreparedLine(double x, double y, std::string_view line, const FontSpec& font)
{
    const std::uint32_t length = take<std::uint32_t>(line);
    std::string_view record = line.substr(0, length);
    line.remove_prefix(length);
    m_inner->drawPreparedLine(x, y, line, font);
    while (!record.empty()) {
        const auto t = take<PreparedText>(record);
        QString text(qsizetype(t.length), Qt::Uninitialized);
        std::memcpy(text.data(), record.data(), t.length * sizeof(char16_t));
        record.remove_prefix(t.length * sizeof(char16_t));
        check(t.x, y, t.width, Align(t.align), text, {t.size, t.bold != 0, t.italic != 0});
    }
}

void CheckingCanvas::check(double x, double y, double width, Align align, const QString& text, const FontSpec& font)
{
    // The page count is filled in later: measured as the widest count it may become.
    QString shown = text;
    shown.replace(QChar(kPageCountMark), QStringLiteral("999"));
    const QString trimmed = shown.trimmed();
    if (trimmed.isEmpty())
        return;
    if (trimmed.endsWith(kMark))
        m_faults.push_back({LayoutFault::Kind::Cut, m_page, trimmed, {}});
    const double used = textWidth(shown, font);
    if (used > width + kTolerance)
        m_faults.push_back({LayoutFault::Kind::Overflow, m_page, trimmed, {}});
    // The ink of the text: the blanks before it take no room beside another text.
    qsizetype blanks = 0;
    while (shown[blanks].isSpace())
        ++blanks;
    const double lead = textWidth(QStringView(shown).left(blanks), font);
    const double left = alignedX(x, width, used, align) + lead;
    const Placed placed{left, left + textWidth(trimmed, font), y - font.size * kAscent, y + font.size * kDescent, font.size, trimmed};
    for (const Placed& other : m_placed) {
        if (placed.top >= other.bottom || other.top >= placed.bottom)
            continue;
        const double gap = std::max(placed.left - other.right, other.left - placed.right);
        if (gap < kMinimumGap * std::min(placed.size, other.size))
            m_faults.push_back({LayoutFault::Kind::Overlap, m_page, trimmed, other.text});
    }
    m_placed.push_back(placed);
}

void CheckingCanvas::drawLine(double x1, double y1, double x2, double y2, double thickness)
{
    if (m_inner)
        m_inner->drawLine(x1, y1, x2, y2, thickness);
}

void CheckingCanvas::drawRect(double x, double y, double width, double height, double thickness, const QColor& fill)
{
    if (m_inner)
        m_inner->drawRect(x, y, width, height, thickness, fill);
}

void CheckingCanvas::drawImage(double x, double y, double width, double height, const ReportImagePtr& image)
{
    if (m_inner)
        m_inner->drawImage(x, y, width, height, image);
}

} // namespace report
