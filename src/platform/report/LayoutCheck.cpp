#include "platform/report/LayoutCheck.h"

#include <algorithm>

namespace report {

namespace {

const QString kMark = QStringLiteral("…");
// How far a glyph reaches above and below its baseline, in font sizes: capitals and
// accents above, descenders below.
constexpr double kAscent = 0.75;
constexpr double kDescent = 0.22;
// What a text may pass its place by before it counts: the rounding of the widths.
constexpr double kTolerance = 0.05;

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
        if (gap < std::min(placed.size, other.size))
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
