#pragma once

#include "platform/report/Definition.h"

#include <QString>
#include <string>
#include <string_view>
#include <vector>

// What the page layout draws on: a PDF file of its own or a QPainter (preview, printer).
// Coordinates are points (1/72 inch) from the top left corner of the page; y grows down.
namespace report {

struct FontSpec {
    double size = 8; // points
    bool bold = false;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void beginPage() = 0;
    virtual void endPage() = 0;

    virtual double textWidth(const QString& text, const FontSpec& font) = 0;
    // Draws text on the baseline y inside [x, x + width], aligned there and cut to fit.
    virtual void drawText(double x, double y, double width, Align align, const QString& text, const FontSpec& font) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, double thickness) = 0;

    // A canvas that can take whole lines made ready ahead of drawing, on other threads,
    // says so; the layout then prepares the detail lines of long reports in parallel.
    struct Box {
        double x;
        double width;
        Align align;
    };
    virtual bool preparesLines() const { return false; }
    // Appends the canvas's own form of a line of texts, one per box, each cut to fit its
    // box, to `out`, and returns where the line starts (NaN when no text shows). Safe to
    // call from several threads at once.
    virtual double prepareLine(const std::vector<Box>&, const std::vector<QString>&, const FontSpec&, std::string&) const
    {
        return 0;
    }
    // Draws a prepared line on the baseline y, as drawText would draw its texts.
    virtual void drawPreparedLine(double, double, std::string_view, const FontSpec&) {}
};

// Measures like the canvas it stands for and draws nothing: the layout runs through it
// once to count the pages when a text shows {#pages}.
class MeasuringCanvas : public Canvas {
public:
    explicit MeasuringCanvas(Canvas& real) : m_real(real) {}
    void beginPage() override {}
    void endPage() override {}
    double textWidth(const QString& text, const FontSpec& font) override { return m_real.textWidth(text, font); }
    void drawText(double, double, double, Align, const QString&, const FontSpec&) override {}
    void drawLine(double, double, double, double, double) override {}

private:
    Canvas& m_real;
};

} // namespace report
