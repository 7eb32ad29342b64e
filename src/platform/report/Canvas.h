#pragma once

#include "platform/report/Definition.h"
#include "platform/report/TextMetrics.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What the page layout draws on: a PDF file of its own, a QPainter (preview, printer, Qt's
// PDF engine), or the page spool of the preview. Coordinates are points (1/72 inch) from
// the top left corner of the page; y grows down. Texts come already fitted to their places
// (TextMetrics); a canvas places them by the widths TextMetrics gives.
namespace report {

// Stands for the page count ({#pages}) in a text drawn before the last page is known, on a
// canvas that fills it in afterwards.
constexpr char16_t kPageCountMark = 0xE000;

// An image of a report (a letterhead), read once and drawn on any page.
struct ReportImage {
    int id = 0; // unique within one print
    QImage image;
};
using ReportImagePtr = std::shared_ptr<const ReportImage>;

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void beginPage() = 0;
    virtual void endPage() = 0;

    // Draws text on the baseline y inside [x, x + width], aligned there.
    virtual void drawText(double x, double y, double width, Align align, const QString& text, const FontSpec& font) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, double thickness) = 0;
    // A rectangle: its frame (thickness 0: none) and its filling (invalid colour: none).
    virtual void drawRect(double x, double y, double width, double height, double thickness, const QColor& fill) = 0;
    virtual void drawImage(double x, double y, double width, double height, const ReportImagePtr& image) = 0;

    // A canvas that can take whole lines made ready ahead of drawing, on other threads,
    // says so; the layout then prepares the detail lines of long reports in parallel.
    struct Box {
        double x;
        double width;
        Align align;
        Fit fit;
    };
    // A text of such a line: the plain ASCII bytes its cell was written as (most cells of a
    // listing, kept by whoever prepares the line), else the text.
    struct LineText {
        bool ascii = false;
        std::string_view bytes;
        QString text;

        QString toString() const { return ascii ? QString::fromLatin1(bytes.data(), qsizetype(bytes.size())) : text; }
    };
    virtual bool preparesLines() const { return false; }
    // Appends the canvas's own form of a line of texts, one per box, each fitted to its
    // box, to `out`, and returns where the line starts (NaN when no text shows). Safe to
    // call from several threads at once.
    virtual double prepareLine(const std::vector<Box>&, const std::vector<LineText>&, const FontSpec&, std::string&) const
    {
        return 0;
    }
    // Draws a prepared line on the baseline y, as drawText would draw its texts.
    virtual void drawPreparedLine(double, double, std::string_view, const FontSpec&) {}

    // A canvas that puts the page count into the texts holding kPageCountMark once its last
    // page is done says so: the layout then draws those texts with the mark and counts no
    // pages ahead.
    virtual bool fillsPageCount() const { return false; }

    // What the texts drawn next are to a reader, for a canvas that checks layouts
    // (LayoutCheck.h): column headings, the cells of a detail line, the figures of a sums
    // line, the labels among the rows (group headers and footers, the label of a sums
    // line, a cell set under a column), or any other text (the page's own lines, say).
    // The layout says it before it draws them, and goes back to Text after; the other
    // canvases take no notice.
    enum class TextRole { Text, Heading, Cell, Total, Label };
    virtual void setTextRole(TextRole) {}
};

// The role of the texts a canvas is given while it lives.
class TextRoleScope {
public:
    TextRoleScope(Canvas& canvas, Canvas::TextRole role) : m_canvas(canvas) { canvas.setTextRole(role); }
    ~TextRoleScope() { m_canvas.setTextRole(Canvas::TextRole::Text); }
    TextRoleScope(const TextRoleScope&) = delete;
    TextRoleScope& operator=(const TextRoleScope&) = delete;

private:
    Canvas& m_canvas;
};

// Draws nothing: the layout runs through it once to count the pages when a text shows
// {#pages}.
class MeasuringCanvas : public Canvas {
public:
    void beginPage() override {}
    void endPage() override {}
    void drawText(double, double, double, Align, const QString&, const FontSpec&) override {}
    void drawLine(double, double, double, double, double) override {}
    void drawRect(double, double, double, double, double, const QColor&) override {}
    void drawImage(double, double, double, double, const ReportImagePtr&) override {}
};

// The x at which a text of `used` points starts inside [x, x + width] when aligned so.
inline double alignedX(double x, double width, double used, Align align)
{
    if (align == Align::Right)
        return x + width - used;
    if (align == Align::Center)
        return x + (width - used) / 2;
    return x;
}

} // namespace report
