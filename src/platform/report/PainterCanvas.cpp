/*
 * Plays the canvas calls on a QPainter, turning points into device pixels with one scale factor.
 * beginPage moves the paged device on except for its first page; the font is cached by size and
 * style so that the painter's font changes only when the spec does, and each text is stretched or
 * squeezed horizontally to the width the layout measured.
 */
#include "platform/report/PainterCanvas.h"

#include <QFontMetricsF>

namespace report {

PainterCanvas::PainterCanvas(QPainter& painter, QPagedPaintDevice* device, double pointScale)
    : m_painter(painter), m_device(device), m_scale(pointScale)
{
    // The style hint lets Qt pick a sans-serif substitute where Helvetica is not installed.
    m_font.setFamily(QStringLiteral("Helvetica"));
    m_font.setStyleHint(QFont::SansSerif);
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
}

// At 600 dpi the scale is 600 / 72, about 8.33 pixels per point.
PainterCanvas::PainterCanvas(QPainter& painter, QPagedPaintDevice& device)
    : PainterCanvas(painter, &device, device.logicalDpiX() / 72.0)
{
}

void PainterCanvas::beginPage()
{
    // The device already starts on a page, so newPage is called only from the second page on; with
    // no device nothing happens.
    if (!m_firstPage && m_device)
        m_device->newPage();
    m_firstPage = false;
}

const QFont& PainterCanvas::fontFor(const FontSpec& spec)
{
    // m_fontSpec starts at size -1, so the first call always sets the font.
    if (spec.size != m_fontSpec.size || spec.bold != m_fontSpec.bold || spec.italic != m_fontSpec.italic) {
        m_fontSpec = spec;
        // At least one pixel: a 0.05 pt font at scale 1 would otherwise round to 0.
        m_font.setPixelSize(std::max(1, int(std::lround(spec.size * m_scale))));
        m_font.setBold(spec.bold);
        m_font.setItalic(spec.italic);
        m_painter.setFont(m_font);
    }
    return m_font;
}

void PainterCanvas::drawText(double x, double y, double width, Align align, const QString& text, const FontSpec& font)
{
    if (text.isEmpty())
        return;
    // Alignment uses the layout's own measure, so texts sit where they do in the PDF and not where
    // the substitute font's width would put them.
    const double measured = textWidth(text, font);
    x = alignedX(x, width, measured, align);
    const QFontMetricsF metrics(fontFor(font));
    const double drawn = metrics.horizontalAdvance(text);
    m_painter.setPen(Qt::black);
    // A zero advance would divide by zero in the scale below, so such a text is drawn as it is.
    if (drawn <= 0) {
        m_painter.drawText(QPointF(x * m_scale, y * m_scale), text);
        return;
    }
    // The font that stands for Helvetica here is wider or narrower: squeeze or stretch the
    // text into the width the layout gave it.
    m_painter.save();
    m_painter.translate(x * m_scale, y * m_scale);
    // A text measured at 50 pt on scale 2 should take 100 px; drawn at 110 px it gets a factor of
    // about 0.91.
    m_painter.scale(measured * m_scale / drawn, 1.0);
    m_painter.drawText(QPointF(0, 0), text);
    m_painter.restore();
}

void PainterCanvas::drawLine(double x1, double y1, double x2, double y2, double thickness)
{
    m_painter.setPen(QPen(Qt::black, thickness * m_scale));
    m_painter.drawLine(QPointF(x1 * m_scale, y1 * m_scale), QPointF(x2 * m_scale, y2 * m_scale));
}

void PainterCanvas::drawRect(double x, double y, double width, double height, double thickness, const QColor& fill)
{
    const QRectF rect(x * m_scale, y * m_scale, width * m_scale, height * m_scale);
    // The fill comes first so that the outline is drawn over it.
    if (fill.isValid())
        m_painter.fillRect(rect, fill);
    if (thickness > 0) {
        m_painter.setPen(QPen(Qt::black, thickness * m_scale));
        // NoBrush keeps drawRect from filling with a brush left over from earlier painting.
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(rect);
    }
}

void PainterCanvas::drawImage(double x, double y, double width, double height, const ReportImagePtr& image)
{
    if (image && !image->image.isNull())
        m_painter.drawImage(QRectF(x * m_scale, y * m_scale, width * m_scale, height * m_scale), image->image);
}

} // namespace report
