#pragma once

#include "platform/report/Canvas.h"

#include <QString>
#include <map>
#include <set>
#include <utility>
#include <vector>

// Checks what a print draws, for whoever lays reports out: a text cut with its mark ("…"),
// a text wider than the place it was given, two texts of a page that run into each
// other (their boxes stand closer than the least gap a reader needs between two texts of
// one line, an em of the smaller font: a blank apart still reads as one text), a sums
// line whose figures stand alone on their line under a line of text (their label, pushed
// above them), and a column heading over a column that nothing of the print fills (no
// cell of a detail line, no figure of a sums line, no label starting in it) while a
// column headed with it takes cells or figures: the rows printed, and left it empty. It
// draws nothing itself: it hands every call on to the canvas it wraps, when there is one.
// A canvas that takes prepared lines gets them through the check as well, so that a
// checked print goes the way an unchecked one goes and its prepared lines are checked
// text by text.
namespace report {

struct LayoutFault {
    enum class Kind { Cut, Overflow, Overlap, TotalAlone, EmptyColumn };
    Kind kind = Kind::Cut;
    int page = 0; // from 1
    QString text;
    QString other; // the text it runs into (Overlap), the line above the figures (TotalAlone)

    QString describe() const;
};

class CheckingCanvas : public Canvas {
public:
    explicit CheckingCanvas(Canvas* inner = nullptr) : m_inner(inner) {}

    // The least room between two texts of one line, in ems of the smaller font.
    static constexpr double kMinimumGap = 1.0;

    void beginPage() override;
    void endPage() override;
    void drawText(double x, double y, double width, Align align, const QString& text, const FontSpec& font) override;
    void drawLine(double x1, double y1, double x2, double y2, double thickness) override;
    void drawRect(double x, double y, double width, double height, double thickness, const QColor& fill) override;
    void drawImage(double x, double y, double width, double height, const ReportImagePtr& image) override;
    bool preparesLines() const override { return m_inner && m_inner->preparesLines(); }
    double prepareLine(const std::vector<Box>& boxes, const std::vector<LineText>& texts, const FontSpec& font,
                       std::string& out) const override;
    void drawPreparedLine(double x, double y, std::string_view line, const FontSpec& font) override;
    bool fillsPageCount() const override { return m_inner && m_inner->fillsPageCount(); }
    void setTextRole(TextRole role) override;

    // What the print drawn so far shows, the empty columns included.
    std::vector<LayoutFault> faults() const;

private:
    struct Placed {
        double left, right, top, bottom, size;
        QString text;
        double baseline;
        TextRole role;
    };
    // A column's place on the page, in hundredths of a point: where its heading, its
    // cells and its figures are drawn.
    using Place = std::pair<qint64, qint64>;
    struct Heading {
        int page;  // where it first showed
        int block; // the headings drawn together with it
        QString text;
    };

    void check(double x, double y, double width, Align align, const QString& text, const FontSpec& font);
    void checkTotalsAlone();

    Canvas* m_inner;
    int m_page = 0;
    TextRole m_role = TextRole::Text;
    std::vector<Placed> m_placed; // the texts of the page at hand
    std::vector<LayoutFault> m_faults;
    int m_headingBlock = 0;
    std::map<Place, Heading> m_headings; // each column heading once, as it first showed
    std::set<Place> m_filled;            // the places that a cell or a figure was drawn in
    std::set<qint64> m_labelStarts;      // where the labels among the rows start
};

} // namespace report
