#pragma once

#include "platform/report/Canvas.h"

#include <QIODevice>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// Writes the pages straight into a PDF file as they are finished: the standard Helvetica
// fonts (nothing to embed), one content stream per page, compressed, nothing of a finished
// page kept in memory. A long report comes out far faster than through a painter, which
// places and writes every glyph on its own. A writer thread compresses and writes each
// finished page while the next ones are drawn; only a few pages wait for it.
//
// The standard fonts draw Windows-1252 only: a text with any other character makes the
// page's end throw UnicodeText, and the report is written again through Qt's PDF engine.
namespace report {

class UnicodeText : public std::exception {
public:
    const char* what() const noexcept override { return "text outside Windows-1252"; }
};

class PdfCanvas : public Canvas {
public:
    // Page size in points. Nothing is written until the first page begins.
    PdfCanvas(QIODevice& out, double pageWidth, double pageHeight, const QString& title);
    ~PdfCanvas() override;
    PdfCanvas(const PdfCanvas&) = delete;
    PdfCanvas& operator=(const PdfCanvas&) = delete;

    void beginPage() override;
    void endPage() override;
    void drawText(double x, double y, double width, Align align, const QString& text, const FontSpec& font) override;
    void drawLine(double x1, double y1, double x2, double y2, double thickness) override;
    void drawRect(double x, double y, double width, double height, double thickness, const QColor& fill) override;
    void drawImage(double x, double y, double width, double height, const ReportImagePtr& image) override;
    bool preparesLines() const override { return true; }
    double prepareLine(const std::vector<Box>& boxes, const std::vector<QString>& texts, const FontSpec& font,
                       std::string& out) const override;
    void drawPreparedLine(double x, double y, std::string_view line, const FontSpec& font) override;

    // Writes the page tree, the document information and the cross-reference table.
    // Returns false when the device could not take everything.
    bool finish();
    int pageCount() const { return m_pagesEnded; }

private:
    struct Item {
        enum class Kind { Page, Image } kind = Kind::Page;
        std::future<std::string> bytes; // a page's compressed content, or an image's compressed pixels
        int imageId = 0;
        int imageWidth = 0;
        int imageHeight = 0;
    };

    // The writer thread's side: it alone touches the file until finish() has joined it.
    void writerLoop();
    void writePage(const std::string& content);
    void writeImage(const Item& item, const std::string& pixels);
    int newObject();
    void write(const QByteArray& bytes);
    void stopWriter();
    void enqueue(Item item);

    void closeLine();
    void closeText();
    void startText(const FontSpec& font);
    // Closes the open text array and puts the text position at (x, y) in the font.
    void moveText(double x, double y, const FontSpec& font);

    QIODevice& m_out;
    double m_width;
    double m_height;
    QString m_title;
    bool m_ok = true;
    qint64 m_written = 0;
    std::vector<qint64> m_offsets; // by object number - 1
    std::vector<int> m_pageObjects;
    std::map<int, int> m_imageObjects; // image id -> object number

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Item> m_queue; // finished pages and images not yet written
    bool m_closing = false;
    std::thread m_writer;

    int m_pagesEnded = 0;
    std::set<int> m_imagesQueued;
    mutable std::atomic<bool> m_unicode{false};
    std::string m_content;         // the page being drawn
    std::string m_encoded;         // scratch for one text
    bool m_inText = false;
    bool m_lineOpen = false;       // a TJ array is open
    double m_lineY = 0;            // its baseline
    double m_penX = 0;             // where its last text ended
    int m_fontKey = -1;            // the font set in the stream (size and style)
};

} // namespace report
