#pragma once

#include "platform/report/Canvas.h"
#include "platform/report/QueuedWriter.h"
#include "platform/report/WorkerPool.h"

#include <QIODevice>
#include <atomic>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Writes the pages straight into a PDF file as they are finished: the standard Helvetica
// fonts (nothing to embed), one content stream per page, compressed, nothing of a written
// page kept in memory. A long report comes out far faster than through a painter, which
// places and writes every glyph on its own. The finished pages go in batches to the worker
// pool to be compressed while the next ones are drawn; the drawing thread puts each batch
// in the file in its turn, and compresses it itself when no worker has come to it, so only
// a few batches ever wait. The file's writes go on a thread of their own (QueuedWriter):
// the drawing never waits on the disk.
//
// A text that shows the page count (kPageCountMark) goes into a small stream of its own
// beside its page's, written at the end with the count, so the pages need not be counted
// ahead.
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
    // Page size in points. Nothing is written until the first batch of pages is compressed.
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
    double prepareLine(const std::vector<Box>& boxes, const std::vector<LineText>& texts, const FontSpec& font,
                       std::string& out) const override;
    void drawPreparedLine(double x, double y, std::string_view line, const FontSpec& font) override;
    bool fillsPageCount() const override { return true; }

    // Writes the page tree, the document information and the cross-reference table.
    // Returns false when the device could not take everything; failure() says why.
    bool finish();
    // The system's text for the first thing that went wrong ("No space left on device").
    QString failure() const { return m_failure; }
    int pageCount() const { return m_pagesEnded; }

private:
    // What a batch holds, in the order it is written.
    struct Item {
        enum class Kind { Page, Image } kind = Kind::Page;
        std::size_t end = 0; // where its bytes end in the batch
        int imageId = 0;
        int imageWidth = 0;
        int imageHeight = 0;
    };
    // Compressed, each item's bytes one after the other; and the room the batch was drawn
    // in, empty, to draw another batch in.
    struct Packed {
        std::string bytes;
        std::vector<std::size_t> ends;
        std::string drawn;
    };
    struct Batch {
        Task<Packed> packed;
        std::vector<Item> items;
    };
    // A text that shows the page count, drawn when the count is known.
    struct CountText {
        int page; // from 0
        double x, y, width;
        Align align;
        QString text;
        FontSpec font;
    };
    // The stream of a page's count texts: its object and its texts in m_countTexts.
    struct CountStream {
        int object;
        std::size_t first, end;
    };

    void sendBatch();
    // Writes the batches whose compression is done; all of them, or enough that only a few
    // wait, when `all` is false.
    void writeBatches(bool all);
    void writeHead();
    void writeCountStreams();
    void writePage(std::string_view content);
    // A stream object: its dictionary's entries, each followed by a blank, then its length.
    void writeStream(int object, std::string_view entries, std::string_view bytes);
    void writeImage(const Item& item, std::string_view pixels);
    int newObject();
    void write(std::string_view bytes);
    void write(const QByteArray& bytes);
    void write(const char* text);
    void flush();
    // Keeps the first reason the file cannot be whole.
    void fail(const QString& reason);

    void closeLine();
    void closeText();
    void startText(const FontSpec& font);
    // Closes the open text array and starts a text line at (x, y) in the font.
    void moveText(double x, double y, const FontSpec& font);

    QueuedWriter m_writer;
    double m_width;
    double m_height;
    QString m_title;
    QString m_failure;             // empty while everything was written
    qint64 m_written = 0;          // given to write(), the buffer's bytes included
    std::string m_buffer;          // written, not yet handed to the writer
    std::vector<qint64> m_offsets; // by object number - 1
    std::vector<int> m_pageObjects;
    std::map<int, int> m_imageObjects; // image id -> object number

    std::string m_content;         // the pages of the batch being drawn
    std::size_t m_pageStart = 0;   // where the page being drawn starts in it
    std::vector<Item> m_items;     // of the batch being drawn
    std::deque<Batch> m_batches;   // sent to be compressed, not yet written
    std::vector<CountText> m_countTexts;
    std::size_t m_countWritten = 0; // the count texts whose page is written
    std::vector<CountStream> m_countStreams;
    bool m_headWritten = false;
    int m_pagesEnded = 0;
    std::set<int> m_imagesQueued;
    mutable std::atomic<bool> m_unicode{false};
    std::string m_encoded;         // scratch for one text
    bool m_inText = false;
    bool m_lineOpen = false;       // a TJ array is open
    double m_lineY = 0;            // its baseline
    double m_penX = 0;             // where its last text ended
    int m_fontKey = -1;            // the font set in the stream (size and style)
    long long m_startX = 0;        // where the text line starts, in hundredths of a point
    long long m_startY = 0;
    long long m_leading = 0;       // between text lines (TL), in hundredths of a point
};

} // namespace report
