#pragma once

#include "platform/report/Definition.h"

#include <QString>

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
