#pragma once

#include "platform/report/Canvas.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>

// Draws the pages with a QPainter: on a printer, on Qt's PDF engine (which embeds the fonts
// a text outside Windows-1252 needs) or on an image of the preview. Each text is drawn into
// the width the layout measured for it, so the page looks as its PDF does.
namespace report {

class PainterCanvas : public Canvas {
public:
    // The painter is active on `device`; the first page is the one the device starts with.
    // `pointScale` is device pixels per point; `device` may be null for a single page
    // (an image), whose beginPage only clears it.
    PainterCanvas(QPainter& painter, QPagedPaintDevice* device, double pointScale);
    PainterCanvas(QPainter& painter, QPagedPaintDevice& device);

    void beginPage() override;
    void endPage() override {}
    void drawText(double x, double y, double width, Align align, const QString& text, const FontSpec& font) override;
    void drawLine(double x1, double y1, double x2, double y2, double thickness) override;
    void drawRect(double x, double y, double width, double height, double thickness, const QColor& fill) override;
    void drawImage(double x, double y, double width, double height, const ReportImagePtr& image) override;

private:
    const QFont& fontFor(const FontSpec& spec);

    QPainter& m_painter;
    QPagedPaintDevice* m_device;
    double m_scale; // device pixels per point
    bool m_firstPage = true;
    QFont m_font;
    FontSpec m_fontSpec{-1, false, false};
};

} // namespace report
