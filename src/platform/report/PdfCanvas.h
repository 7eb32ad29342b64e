#pragma once

#include "platform/report/Canvas.h"

#include <QByteArray>
#include <QIODevice>
#include <string>
#include <vector>

// Writes the pages straight into a PDF file as they are finished: the standard Helvetica
// fonts (nothing to embed), one compressed content stream per page, nothing of a finished
// page kept in memory. A long report comes out far faster than through a painter, which
// places and writes every glyph on its own.
namespace report {

class PdfCanvas : public Canvas {
public:
    // Page size in points. Nothing is written until the first page begins.
    PdfCanvas(QIODevice& out, double pageWidth, double pageHeight, const QString& title);

    void beginPage() override;
    void endPage() override;
    double textWidth(const QString& text, const FontSpec& font) override;
    void drawText(double x, double y, double width, Align align, const QString& text, const FontSpec& font) override;
    void drawLine(double x1, double y1, double x2, double y2, double thickness) override;

    // Writes the page tree, the document information and the cross-reference table.
    // Returns false when the device could not take everything.
    bool finish();
    int pageCount() const { return int(m_pageObjects.size()); }

private:
    int newObject();
    void write(const QByteArray& bytes);
    void closeText();

    QIODevice& m_out;
    double m_width;
    double m_height;
    QString m_title;
    bool m_ok = true;
    bool m_started = false;
    qint64 m_written = 0;
    std::vector<qint64> m_offsets; // by object number - 1
    std::vector<int> m_pageObjects;
    std::string m_content;         // the page being drawn
    QByteArray m_encoded;          // scratch for one text
    bool m_inText = false;
    int m_fontKey = -1;            // size * 10 * 2 + bold of the font set in the stream
};

} // namespace report
