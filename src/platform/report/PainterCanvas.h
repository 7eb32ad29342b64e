#pragma once

#include "platform/report/Canvas.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>

// Draws the pages with a QPainter, on a printer or on the print preview.
namespace report {

class PainterCanvas : public Canvas {
public:
    // The painter is active on `device`; the first page is the one the device starts with.
    PainterCanvas(QPainter& painter, QPagedPaintDevice& device);

    void beginPage() override;
    void endPage() override {}
    double textWidth(const QString& text, const FontSpec& font) override;
    void drawText(double x, double y, double width, Align align, const QString& text, const FontSpec& font) override;
    void drawLine(double x1, double y1, double x2, double y2, double thickness) override;

private:
    const QFont& fontFor(const FontSpec& spec);

    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    double m_scale; // device pixels per point
    bool m_firstPage = true;
    QFont m_font;
    FontSpec m_fontSpec{-1, false};
};

} // namespace report
