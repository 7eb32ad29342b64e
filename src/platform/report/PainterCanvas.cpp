#include "platform/report/PainterCanvas.h"

#include <QFontMetricsF>

namespace report {

PainterCanvas::PainterCanvas(QPainter& painter, QPagedPaintDevice& device)
    : m_painter(painter), m_device(device), m_scale(device.logicalDpiX() / 72.0)
{
    m_font.setFamily(QStringLiteral("Helvetica"));
    m_font.setStyleHint(QFont::SansSerif);
}

void PainterCanvas::beginPage()
{
    if (!m_firstPage)
        m_device.newPage();
    m_firstPage = false;
}

const QFont& PainterCanvas::fontFor(const FontSpec& spec)
{
    if (spec.size != m_fontSpec.size || spec.bold != m_fontSpec.bold) {
        m_fontSpec = spec;
        m_font.setPointSizeF(spec.size);
        m_font.setBold(spec.bold);
        m_painter.setFont(m_font);
    }
    return m_font;
}

double PainterCanvas::textWidth(const QString& text, const FontSpec& font)
{
    return QFontMetricsF(fontFor(font), &m_device).horizontalAdvance(text) / m_scale;
}

void PainterCanvas::drawText(double x, double y, double width, Align align, const QString& text, const FontSpec& font)
{
    const QFontMetricsF metrics(fontFor(font), &m_device);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, width * m_scale);
    const double used = metrics.horizontalAdvance(shown) / m_scale;
    if (align == Align::Right)
        x += width - used;
    else if (align == Align::Center)
        x += (width - used) / 2;
    m_painter.drawText(QPointF(x * m_scale, y * m_scale), shown);
}

void PainterCanvas::drawLine(double x1, double y1, double x2, double y2, double thickness)
{
    m_painter.setPen(QPen(Qt::black, thickness * m_scale));
    m_painter.drawLine(QPointF(x1 * m_scale, y1 * m_scale), QPointF(x2 * m_scale, y2 * m_scale));
}

} // namespace report
