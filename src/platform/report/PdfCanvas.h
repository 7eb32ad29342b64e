#pragma once

#include "platform/report/Canvas.h"

#include <QByteArray>
#include <QIODevice>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Writes the pages straight into a PDF file as they are finished: the standard Helvetica
// fonts (nothing to embed), one content stream per page, nothing of a finished page kept in
// memory. A long report comes out far faster than through a painter, which places and
// writes every glyph on its own. The streams are not compressed: compressing took longer
// than all the rest of a long report, for a file about a quarter the size. A writer thread
// writes each finished page while the next ones are drawn; only a few pages wait for it.
namespace report {

class PdfCanvas : public Canvas {
public:
    // Page size in points. Nothing is written until the first page begins.
    PdfCanvas(QIODevice& out, double pageWidth, double pageHeight, const QString& title);
    ~PdfCanvas() override;
    PdfCanvas(const PdfCanvas&) = delete;
    PdfCanvas& operator=(const PdfCanvas&) = delete;

    void beginPage() override;
    void endPage() override;
    double textWidth(const QString& text, const FontSpec& font) override;
    void drawText(double x, double y, double width, Align align, const QString& text, const FontSpec& font) override;
    void drawLine(double x1, double y1, double x2, double y2, double thickness) override;
    bool preparesLines() const override { return true; }
    double prepareLine(const std::vector<Box>& boxes, const std::vector<QString>& texts, const FontSpec& font,
                       std::string& out) const override;
    void drawPreparedLine(double x, double y, std::string_view line, const FontSpec& font) override;

    // Writes the page tree, the document information and the cross-reference table.
    // Returns false when the device could not take everything.
    bool finish();
    int pageCount() const { return m_pagesEnded; }

private:
    // The writer thread's side: it alone touches the file until finish() has joined it.
    void writerLoop();
    void writePage(const std::string& content);
    int newObject();
    void write(const QByteArray& bytes);
    void stopWriter();

    void closeLine();
    void closeText();
    void startText(const FontSpec& font);
    // Closes the open text array and puts the text position at (x, y) in the font.
    void moveText(double x, double y, const FontSpec& font);
    // A PDF string of the text cut to the width; returns the width it takes (0: nothing).
    static double encode(const QString& text, const FontSpec& font, double width, std::string& out);
    static char* encodeAt(const QString& text, const FontSpec& font, double width, char* begin, double& used);

    QIODevice& m_out;
    double m_width;
    double m_height;
    QString m_title;
    bool m_ok = true;
    qint64 m_written = 0;
    std::vector<qint64> m_offsets; // by object number - 1
    std::vector<int> m_pageObjects;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_queue; // finished pages not yet written
    std::vector<std::string> m_spare; // buffers of written pages, for the next ones
    bool m_closing = false;
    std::thread m_writer;

    int m_pagesEnded = 0;
    std::string m_content;         // the page being drawn
    std::string m_encoded;         // scratch for one text
    bool m_inText = false;
    bool m_lineOpen = false;       // a TJ array is open
    double m_lineY = 0;            // its baseline
    double m_penX = 0;             // where its last text ended
    int m_fontKey = -1;            // size * 10 * 2 + bold of the font set in the stream
};

} // namespace report
