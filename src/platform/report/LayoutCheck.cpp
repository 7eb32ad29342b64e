#include "platform/report/LayoutCheck.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace report {

namespace {

const QString kMark = QStringLiteral("…");
// How far a glyph reaches above and below its baseline, in font sizes: capitals and
// accents above, descenders below.
constexpr double kAscent = 0.75;
constexpr double kDescent = 0.22;
// What a text may pass its place by before it counts: the rounding of the widths.
constexpr double kTolerance = 0.05;
// How far below a line the next one stands at most, in font sizes (a line of a report
// takes 1.3 to 1.8 of its font size).
constexpr double kNextLine = 2.5;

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
    case Kind::TotalAlone: return QStringLiteral("página %1: total \"%2\" sozinho na sua linha, sob \"%3\"").arg(page).arg(text, other);
    case Kind::EmptyColumn: return QStringLiteral("página %1: título \"%2\" sobre uma coluna que nada preenche").arg(page).arg(text);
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
    checkTotalsAlone();
    if (m_inner)
        m_inner->endPage();
}

void CheckingCanvas::setTextRole(TextRole role)
{
    if (role == TextRole::Heading && m_role != TextRole::Heading)
        ++m_headingBlock;
    m_role = role;
    if (m_inner)
        m_inner->setTextRole(role);
}

std::vector<LayoutFault> CheckingCanvas::faults() const
{
    std::vector<LayoutFault> faults = m_faults;
    // The headings drawn together stand over the same rows: one of them given cells or
    // figures and another given nothing is a column that the rows leave empty. A print
    // without rows fills none; a label of the rows (a group's name) fills the column it
    // starts in, which heads the labels.
    std::set<int> filledBlocks;
    for (const auto& [place, heading] : m_headings) {
        if (m_filled.count(place))
            filledBlocks.insert(heading.block);
    }
    for (const auto& [place, heading] : m_headings) {
        const auto label = m_labelStarts.lower_bound(place.first - qRound64(kTolerance * 100));
        const bool labelled = label != m_labelStarts.end() && *label < place.first + place.second;
        if (!m_filled.count(place) && !labelled && filledBlocks.count(heading.block))
            faults.push_back({LayoutFault::Kind::EmptyColumn, heading.page, heading.text, {}});
    }
    return faults;
}

void CheckingCanvas::drawText(double x, double y, double width, Align align, const QString& text, const FontSpec& font)
{
    if (m_inner)
        m_inner->drawText(x, y, width, align, text, font);
    check(x, y, width, align, text, font);
}

double CheckingCanvas::prepareLine(const std::vector<Box>& boxes, const std::vector<LineText>& texts, const FontSpec& font,
                                   std::string& out) const
{
    const std::size_t start = out.size();
    append(out, std::uint32_t(0));
    // Empty texts too: their box is a column the line fills.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const FittedText fitted = fitText(texts[i].toString(), font, boxes[i].width, boxes[i].fit);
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
    const Place place{qRound64(x * 100), qRound64(width * 100)};
    if (m_role == TextRole::Cell || m_role == TextRole::Total)
        m_filled.insert(place); // an empty value of a row fills its column as well
    const QString trimmed = shown.trimmed();
    if (trimmed.isEmpty())
        return;
    if (m_role == TextRole::Heading)
        m_headings.try_emplace(place, Heading{m_page, m_headingBlock, trimmed});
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
    if (m_role == TextRole::Label)
        m_labelStarts.insert(qRound64(left * 100));
    const Placed placed{left, left + textWidth(trimmed, font), y - font.size * kAscent, y + font.size * kDescent, font.size, trimmed, y, m_role};
    for (const Placed& other : m_placed) {
        if (placed.top >= other.bottom || other.top >= placed.bottom)
            continue;
        const double gap = std::max(placed.left - other.right, other.left - placed.right);
        if (gap < kMinimumGap * std::min(placed.size, other.size))
            m_faults.push_back({LayoutFault::Kind::Overlap, m_page, trimmed, other.text});
    }
    m_placed.push_back(placed);
}

// A line of figures and nothing else right under a line of plain text: the figures of a
// sums line whose label did not fit beside them, or a sums line without a label under a
// text that serves as one. A reader takes figures in a column for the line they stand on.
void CheckingCanvas::checkTotalsAlone()
{
    std::vector<const Placed*> texts;
    texts.reserve(m_placed.size());
    for (const Placed& placed : m_placed)
        texts.push_back(&placed);
    std::stable_sort(texts.begin(), texts.end(), [](const Placed* a, const Placed* b) { return a->baseline < b->baseline; });
    auto only = [&](std::size_t first, std::size_t end, std::initializer_list<TextRole> roles) {
        return std::all_of(texts.begin() + qsizetype(first), texts.begin() + qsizetype(end), [roles](const Placed* p) {
            return std::find(roles.begin(), roles.end(), p->role) != roles.end();
        });
    };
    auto joined = [&](std::size_t first, std::size_t end) {
        QStringList parts;
        for (std::size_t i = first; i < end; ++i)
            parts << texts[i]->text;
        return parts.join(u' ');
    };
    std::size_t above = 0;
    std::size_t aboveEnd = 0;
    for (std::size_t first = 0; first < texts.size();) {
        std::size_t end = first + 1;
        while (end < texts.size() && texts[end]->baseline - texts[first]->baseline < kTolerance)
            ++end;
        const bool rightUnder = aboveEnd > above && texts[first]->baseline - texts[above]->baseline < kNextLine * texts[first]->size;
        if (rightUnder && only(first, end, {TextRole::Total}) && only(above, aboveEnd, {TextRole::Text, TextRole::Label}))
            m_faults.push_back({LayoutFault::Kind::TotalAlone, m_page, joined(first, end), joined(above, aboveEnd)});
        above = first;
        aboveEnd = end;
        first = end;
    }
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
