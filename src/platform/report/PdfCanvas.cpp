#include "platform/report/PdfCanvas.h"

#include "platform/file/Replacement.h"
#include "platform/report/ShortCopy.h"
#include "platform/report/Spares.h"
#include "platform/report/WinAnsi.h"

#include <QDateTime>
#include <QPainter>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <isa-l/igzip_lib.h>

namespace report {

namespace {

// Numbers are written by the library's conversion, two digits at a time, far quicker than
// a general formatting, which matters at hundreds of thousands of texts per report. `p` has
// room for 20 characters.
char* putInteger(char* p, long long value)
{
    return std::to_chars(p, p + 20, value).ptr;
}

// Points with two decimals, the precision a page needs, as whole hundredths.
long long hundredths(double value)
{
    return static_cast<long long>(value * 100 + (value < 0 ? -0.5 : 0.5));
}

char* putHundredths(char* p, long long value)
{
    if (value < 0) {
        *p++ = '-';
        value = -value;
    }
    p = putInteger(p, value / 100);
    const int cents = int(value % 100);
    if (cents) {
        *p++ = '.';
        *p++ = char('0' + cents / 10);
        if (cents % 10)
            *p++ = char('0' + cents % 10);
    }
    return p;
}

void appendNumber(std::string& out, double value)
{
    char buffer[32];
    out.append(buffer, std::size_t(putHundredths(buffer, hundredths(value)) - buffer));
}

void appendInteger(std::string& out, long long value)
{
    char buffer[24];
    out.append(buffer, std::size_t(putInteger(buffer, value) - buffer));
}

long long rounded(double value)
{
    return static_cast<long long>(value < 0 ? value - 0.5 : value + 0.5);
}

QByteArray pdfTextString(const QString& text)
{
    // UTF-16BE with its byte-order mark, written in hexadecimal: any character goes.
    QByteArray out("<FEFF");
    for (QChar c : text)
        out += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    out += '>';
    return out;
}

// The resource name of a font: F1 Helvetica, F2 bold, F3 oblique, F4 bold oblique.
const char* fontName(const FontSpec& font)
{
    static const char* const names[] = {"/F1 ", "/F2 ", "/F3 ", "/F4 "};
    return names[(font.bold ? 1 : 0) + (font.italic ? 2 : 0)];
}

int fontKey(const FontSpec& font)
{
    return int(font.size * 100 + 0.5) * 4 + (font.bold ? 1 : 0) + (font.italic ? 2 : 0);
}

// The most room for compressed bytes that a thread keeps from one page to the next.
constexpr std::size_t kKeptRoom = 256 * 1024;

// ISA-L's fastest level: the streams of a listing shrink to about a third at a fraction of
// what any level of zlib or libdeflate costs on pages of a few kilobytes each, which
// matters at tens of thousands of pages. Appends the compressed bytes (a zlib stream, as
// /FlateDecode reads) to `out`.
void deflate(std::string_view data, std::string& out)
{
    // Room for the data stored as it is, should it not shrink, with the blocks' heads: the
    // thread's own, kept from page to page, since a string made longer is filled first, which
    // on every page would cost half as much as compressing it.
    // A larger item (an image) takes a room of its own, not kept.
    const std::size_t bound = data.size() + data.size() / 16 + 256;
    thread_local std::string kept;
    std::string large;
    std::string& room = bound <= kKeptRoom ? kept : large;
    if (room.size() < bound)
        room.resize(bound);
    isal_zstream stream;
    isal_deflate_stateless_init(&stream);
    stream.level = 0;
    stream.gzip_flag = IGZIP_ZLIB;
    stream.end_of_stream = 1;
    stream.flush = NO_FLUSH;
    stream.next_in = reinterpret_cast<uint8_t*>(const_cast<char*>(data.data()));
    stream.avail_in = uint32_t(data.size());
    stream.next_out = reinterpret_cast<uint8_t*>(room.data());
    stream.avail_out = uint32_t(bound);
    if (data.size() > std::numeric_limits<uint32_t>::max() / 2 || isal_deflate_stateless(&stream) != COMP_OK)
        throw std::runtime_error("compressão do PDF falhou");
    out.append(room.data(), stream.total_out);
}

// A batch is sent to be compressed once it holds this much: a few dozen pages compressed on
// one worker, few enough hand-overs (each wakes a worker) for a report of thousands of pages.
constexpr std::size_t kBatchBytes = 256 * 1024;
// What the file is written in: pieces of about this much, which the file takes as they are
// (a smaller piece would be copied into its own buffer first).
constexpr std::size_t kBufferBytes = 256 * 1024;
// Batches sent and not yet written; more would only hold memory while the workers catch up.
constexpr std::size_t kBatchesWaiting = 8;

// The buffers of the batches: drawn pages, and the same compressed.
Spares<std::string>& drawnRoom()
{
    static Spares<std::string> spares(kBatchesWaiting + 2);
    return spares;
}

Spares<std::string>& packedRoom()
{
    static Spares<std::string> spares(kBatchesWaiting + 2);
    return spares;
}

std::string emptied(std::string buffer)
{
    buffer.clear();
    return buffer;
}

bool isEscaped(unsigned char code)
{
    return code == '(' || code == ')' || code == '\\';
}

// A text of Windows-1252 codes between parentheses, "(", ")" and "\\" escaped, written at
// `begin` (room for twice the text and two); returns the end (begin itself for an empty
// text) and the width it takes.
char* encodeAt(QStringView text, const FontSpec& font, char* begin, double& used, bool& unicode)
{
    char* p = begin;
    *p++ = '(';
    long taken = 0; // thousandths of the font size
    const unsigned short* const widths = winAnsiWidths(font.bold);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        unsigned char code = static_cast<unsigned char>(u);
        if (u < 0x20 || u >= 0x7F) {
            const auto mapped = winAnsiCode(c);
            if (!mapped)
                unicode = true;
            code = mapped.value_or('?');
        }
        taken += code < 32 ? 0 : widths[code - 32];
        if (isEscaped(code))
            *p++ = '\\';
        *p++ = char(code);
    }
    used = double(taken) * font.size / 1000;
    if (p == begin + 1)
        return begin;
    *p++ = ')';
    return p;
}

// Appends the encoded text; returns its width (0 when it shows nothing).
double encode(QStringView text, const FontSpec& font, std::string& out, bool& unicode)
{
    char small[512];
    std::string large;
    const std::size_t room = std::size_t(2 * text.size() + 2);
    if (room > sizeof small)
        large.resize(room);
    char* const begin = room > sizeof small ? large.data() : small;
    double used = 0;
    char* const end = encodeAt(text, font, begin, used, unicode);
    out.append(begin, std::size_t(end - begin));
    return end == begin ? 0 : used;
}

// A mark in the high bits of a width: the text holds a character that is escaped or
// outside printable ASCII.
constexpr long kNotPlain = 1L << 40;

// The width of each byte in the font, kNotPlain for what a plain text cannot hold: one
// lookup a character.
struct PlainWidths {
    long of[256];
};

const PlainWidths& plainWidths(bool b)
{
    static const auto make = [](bool b) {
        PlainWidths table{};
        for (int code = 0; code < 256; ++code) {
            const bool plain = code >= 0x20 && code < 0x7F && code != '(' && code != ')' && code != '\\';
            table.of[code] = plain ? long(winAnsiWidth(static_cast<unsigned char>(code), b)) : kNotPlain;
        }
        return table;
    };
    static const PlainWidths regular = make(false);
    static const PlainWidths bold = make(true);
    return b ? bold : regular;
}

// The width of a text of printable ASCII without "(", ")" or "\\", the most a listing
// shows, which then goes into the stream as it stands, in thousandths of the font size;
// -1 for any other text. `Char`: the bytes of an ASCII cell, or the UTF-16 of a text.
template <typename Char>
long plainWidth(const Char* text, std::size_t length, const PlainWidths& widths)
{
    // Far longer than any box: fitted the long way (and the sum cannot overflow).
    if (length > (1u << 20))
        return -1;
    long taken = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const auto u = static_cast<std::make_unsigned_t<Char>>(text[i]);
        taken += u < 256 ? widths.of[u] : kNotPlain;
    }
    return taken < kNotPlain ? taken : -1;
}

} // namespace

PdfCanvas::PdfCanvas(QIODevice& out, double pageWidth, double pageHeight, const QString& title)
    : m_writer(out), m_width(pageWidth), m_height(pageHeight), m_title(title)
{
    m_buffer.reserve(2 * kBufferBytes);
    m_content = emptied(drawnRoom().take());
    m_content.reserve(kBatchBytes + 16 * 1024);
}

PdfCanvas::~PdfCanvas()
{
    drawnRoom().give(std::move(m_content));
}


void PdfCanvas::writeHead()
{
    // The fonts, with their widths, so that a reader places the glyphs exactly where the
    // layout measured them, whatever font stands in for Helvetica.
    m_headWritten = true;
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    m_offsets = {0, 0}; // the catalogue and the page tree, written last
    static const char* const names[] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"};
    for (int f = 0; f < 4; ++f) {
        QByteArray widths;
        for (int code = 32; code <= 255; ++code)
            widths += QByteArray::number(winAnsiWidth(static_cast<unsigned char>(code), f % 2 == 1)) + ' ';
        const int id = newObject();
        write(QByteArray::number(id) + " 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /" + names[f]
              + " /Encoding /WinAnsiEncoding /FirstChar 32 /LastChar 255 /Widths [" + widths + "] >>\nendobj\n");
    }
}

void PdfCanvas::sendBatch()
{
    if (m_items.empty())
        return;
    std::vector<std::size_t> ends;
    for (const Item& item : m_items)
        ends.push_back(item.end);
    Batch batch;
    batch.packed = WorkerPool::shared().start([raw = std::move(m_content), ends = std::move(ends), out = emptied(packedRoom().take())]() mutable {
        Packed packed;
        packed.bytes = std::move(out);
        packed.bytes.reserve(raw.size() / 3);
        std::size_t start = 0;
        for (const std::size_t end : ends) {
            deflate(std::string_view(raw).substr(start, end - start), packed.bytes);
            packed.ends.push_back(packed.bytes.size());
            start = end;
        }
        packed.drawn = std::move(raw);
        return packed;
    });
    batch.items = std::move(m_items);
    m_batches.push_back(std::move(batch));
    m_items.clear();
    m_content = emptied(drawnRoom().take());
    m_content.reserve(kBatchBytes + 16 * 1024);
    m_pageStart = 0;
    writeBatches(false);
}

void PdfCanvas::writeBatches(bool all)
{
    while (!m_batches.empty() && (all || m_batches.size() > kBatchesWaiting || m_batches.front().packed.ready())) {
        Batch batch = std::move(m_batches.front());
        m_batches.pop_front();
        Packed packed;
        try {
            packed = batch.packed.take();
        } catch (const std::exception&) {
            fail(userfile::systemCause(ENOMEM)); // no memory to compress in: the file is reported unwritten
            continue;
        }
        if (!m_headWritten)
            writeHead();
        std::size_t start = 0;
        for (std::size_t i = 0; i < batch.items.size(); ++i) {
            const std::string_view bytes = std::string_view(packed.bytes).substr(start, packed.ends[i] - start);
            if (batch.items[i].kind == Item::Kind::Page)
                writePage(bytes);
            else
                writeImage(batch.items[i], bytes);
            start = packed.ends[i];
        }
        packedRoom().give(std::move(packed.bytes));
        drawnRoom().give(std::move(packed.drawn));
    }
}

void PdfCanvas::write(std::string_view bytes)
{
    // Gathered, and handed to the device in large pieces.
    m_buffer.append(bytes);
    m_written += qint64(bytes.size());
    if (m_buffer.size() >= kBufferBytes)
        flush();
}

void PdfCanvas::write(const QByteArray& bytes)
{
    write(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

void PdfCanvas::write(const char* text)
{
    write(std::string_view(text));
}

void PdfCanvas::flush()
{
    m_writer.write(m_buffer);
    m_buffer.reserve(2 * kBufferBytes);
}

void PdfCanvas::fail(const QString& reason)
{
    if (m_failure.isEmpty())
        m_failure = reason;
}

int PdfCanvas::newObject()
{
    m_offsets.push_back(m_written);
    return int(m_offsets.size());
}

void PdfCanvas::writeStream(int object, std::string_view entries, std::string_view bytes)
{
    std::string head;
    appendInteger(head, object);
    head += " 0 obj\n<< ";
    head += entries;
    head += "/Length ";
    appendInteger(head, qint64(bytes.size()));
    head += " >>\nstream\n";
    write(head);
    write(bytes);
    write("\nendstream\nendobj\n");
}

void PdfCanvas::writeImage(const Item& item, std::string_view pixels)
{
    const int object = newObject();
    std::string entries = "/Type /XObject /Subtype /Image /Width ";
    appendInteger(entries, item.imageWidth);
    entries += " /Height ";
    appendInteger(entries, item.imageHeight);
    entries += " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode ";
    writeStream(object, entries, pixels);
    m_imageObjects[item.imageId] = object;
}

void PdfCanvas::writePage(std::string_view content)
{
    const int contents = newObject();
    writeStream(contents, "/Filter /FlateDecode ", content);
    // The page's count texts: a stream written at the end, its object number taken now.
    const int index = int(m_pageObjects.size());
    const std::size_t first = m_countWritten;
    while (m_countWritten < m_countTexts.size() && m_countTexts[m_countWritten].page == index)
        ++m_countWritten;
    if (m_countWritten > first) {
        m_offsets.push_back(0);
        m_countStreams.push_back({int(m_offsets.size()), first, m_countWritten});
    }
    const int page = newObject();
    std::string object;
    appendInteger(object, page);
    object += " 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    appendNumber(object, m_width);
    object += ' ';
    appendNumber(object, m_height);
    object += "] /Resources << /Font << /F1 3 0 R /F2 4 0 R /F3 5 0 R /F4 6 0 R >>";
    if (!m_imageObjects.empty()) {
        object += " /XObject << ";
        for (const auto& [id, imageObject] : m_imageObjects) {
            object += "/Im";
            appendInteger(object, id);
            object += ' ';
            appendInteger(object, imageObject);
            object += " 0 R ";
        }
        object += ">>";
    }
    object += " >> /Contents ";
    if (m_countWritten > first) {
        object += '[';
        appendInteger(object, contents);
        object += " 0 R ";
        appendInteger(object, m_countStreams.back().object);
        object += " 0 R]";
    } else {
        appendInteger(object, contents);
        object += " 0 R";
    }
    object += " >>\nendobj\n";
    write(object);
    m_pageObjects.push_back(page);
}

void PdfCanvas::beginPage()
{
    m_pageStart = m_content.size();
    m_inText = false;
    m_leading = 0;
    m_lineOpen = false;
    m_fontKey = -1;
}

void PdfCanvas::endPage()
{
    closeText();
    if (m_unicode)
        throw UnicodeText();
    ++m_pagesEnded;
    Item page;
    page.end = m_content.size();
    m_items.push_back(page);
    if (m_content.size() >= kBatchBytes)
        sendBatch();
}

void PdfCanvas::closeLine()
{
    if (m_lineOpen) {
        m_content += "] TJ\n";
        m_lineOpen = false;
    }
}

void PdfCanvas::closeText()
{
    closeLine();
    if (m_inText) {
        m_content += "ET\n";
        m_inText = false;
    }
}

void PdfCanvas::drawText(double x, double y, double width, Align align, const QString& text, const FontSpec& font)
{
    if (text.contains(QChar(kPageCountMark))) {
        // The rest of the text must print with the standard fonts as well.
        m_encoded.clear();
        bool unicode = false;
        encode(QString(text).remove(QChar(kPageCountMark)), font, m_encoded, unicode);
        if (unicode)
            m_unicode = true;
        m_countTexts.push_back({m_pagesEnded, x, y, width, align, text, font});
        return;
    }
    m_encoded.clear();
    bool unicode = false;
    const double used = encode(text, font, m_encoded, unicode);
    if (unicode)
        m_unicode = true;
    if (m_encoded.empty())
        return;
    x = alignedX(x, width, used, align);
    const int key = fontKey(font);
    // The texts of one line in one font go into one array, each placed by the gap from
    // where the last one ended: far fewer bytes than a position for every text.
    if (m_lineOpen && key == m_fontKey && y == m_lineY && x >= m_penX - 0.005) {
        const double gap = (x - m_penX) * 1000 / font.size;
        if (gap > 0.005) {
            m_content += ' ';
            appendNumber(m_content, -gap);
        }
    } else {
        moveText(x, y, font);
        m_content += '[';
        m_lineOpen = true;
        m_lineY = y;
    }
    m_content += m_encoded;
    m_penX = x + used;
}

void PdfCanvas::moveText(double x, double y, const FontSpec& font)
{
    closeLine();
    startText(font);
    // Each line starts from the one before it (from the corner of the page after BT): a
    // short move instead of a whole position, and for the lines of a listing, one under
    // the other at the same distance, the move to the next line (T*) once its leading is
    // set (TD). Positions and leading are kept in hundredths, so the moves add up to the
    // position exactly.
    const long long lineX = hundredths(x);
    const long long lineY = hundredths(m_height - y);
    const long long down = m_startY - lineY;
    if (lineX == m_startX && down > 0 && down == m_leading) {
        // The move of nearly every line: its three bytes put in place, not copied in.
        m_content.push_back('T');
        m_content.push_back('*');
        m_content.push_back(' ');
    } else {
        char buffer[48];
        char* p = putHundredths(buffer, lineX - m_startX);
        *p++ = ' ';
        p = putHundredths(p, lineY - m_startY);
        if (lineX == m_startX && down > 0) {
            p = std::copy_n(" TD ", 4, p);
            m_leading = down;
        } else {
            p = std::copy_n(" Td ", 4, p);
        }
        m_content.append(buffer, std::size_t(p - buffer));
    }
    m_startX = lineX;
    m_startY = lineY;
}

void PdfCanvas::startText(const FontSpec& font)
{
    if (!m_inText) {
        m_content += "BT\n";
        m_inText = true;
        m_startX = 0;
        m_startY = 0;
    }
    const int key = fontKey(font);
    if (key != m_fontKey) {
        m_fontKey = key;
        m_content += fontName(font);
        appendNumber(m_content, font.size);
        m_content += " Tf\n";
    }
}

double PdfCanvas::prepareLine(const std::vector<Box>& boxes, const std::vector<LineText>& texts, const FontSpec& font,
                              std::string& out) const
{
    // One text array for the line: each text placed by its gap (whole thousandths of the
    // font size) from where the one before it ended; a text shrunk to fit its box steps out
    // of the array into its own font and back. The line is written in a room of the thread
    // large enough for all of it, then appended at once.
    std::size_t room = 16;
    for (const LineText& text : texts)
        room += 2 * (text.ascii ? text.bytes.size() : std::size_t(text.text.size())) + 80;
    thread_local std::vector<char> line;
    if (line.size() < room)
        line.resize(room);
    char* const begin = line.data();
    char* p = begin;
    *p++ = '[';
    double first = std::numeric_limits<double>::quiet_NaN();
    double pen = 0;
    bool unicode = false;
    const PlainWidths& widths = plainWidths(font.bold);
    const double points = font.size / 1000; // of a thousandth of the font size
    const double thousandths = 1000 / font.size;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const LineText& cell = texts[i];
        const std::size_t length = cell.ascii ? cell.bytes.size() : std::size_t(cell.text.size());
        if (length == 0)
            continue;
        // Most texts are plain and fit their box as they are: copied straight in.
        const long plain = cell.ascii ? plainWidth(cell.bytes.data(), length, widths) : plainWidth(cell.text.utf16(), length, widths);
        const double plainUsed = double(plain) * points;
        if (plain >= 0 && plainUsed <= boxes[i].width + 0.01) {
            const double x = alignedX(boxes[i].x, boxes[i].width, plainUsed, boxes[i].align);
            if (std::isnan(first)) {
                first = x;
            } else {
                *p++ = ' ';
                p = putInteger(p, rounded((pen - x) * thousandths));
            }
            *p++ = '(';
            if (cell.ascii)
                p = copyShort(p, cell.bytes.data(), length);
            else
                p = std::transform(cell.text.utf16(), cell.text.utf16() + length, p, [](char16_t c) { return char(c); });
            *p++ = ')';
            pen = x + plainUsed;
            continue;
        }
        const QString text = cell.toString();
        FontSpec shown = font;
        thread_local std::string encoded;
        encoded.clear();
        double used = encode(text, font, encoded, unicode);
        if (used > boxes[i].width + 0.01) {
            const FittedText fitted = fitText(text, font, boxes[i].width, boxes[i].fit);
            shown = fitted.font;
            encoded.clear();
            used = encode(fitted.text, fitted.font, encoded, unicode);
        }
        if (encoded.empty())
            continue;
        const double x = alignedX(boxes[i].x, boxes[i].width, used, boxes[i].align);
        if (std::isnan(first)) {
            first = x;
        } else {
            *p++ = ' ';
            p = putInteger(p, rounded((pen - x) * thousandths));
        }
        const bool shrunk = shown.size != font.size;
        if (shrunk) {
            p = std::copy_n("] TJ ", 5, p);
            p = std::copy_n(fontName(shown), 4, p);
            p = putHundredths(p, hundredths(shown.size));
            p = std::copy_n(" Tf [", 5, p);
        }
        // A fitted text is never longer than the text itself.
        p = std::copy(encoded.begin(), encoded.end(), p);
        if (shrunk) {
            p = std::copy_n("] TJ ", 5, p);
            p = std::copy_n(fontName(font), 4, p);
            p = putHundredths(p, hundredths(font.size));
            p = std::copy_n(" Tf [", 5, p);
        }
        pen = x + used;
    }
    if (unicode)
        m_unicode = true;
    if (std::isnan(first))
        return first;
    p = std::copy_n("] TJ\n", 5, p);
    out.append(begin, std::size_t(p - begin));
    return first;
}

void PdfCanvas::drawPreparedLine(double x, double y, std::string_view line, const FontSpec& font)
{
    if (line.empty())
        return;
    moveText(x, y, font);
    m_content.append(line.data(), line.size());
}

void PdfCanvas::drawLine(double x1, double y1, double x2, double y2, double thickness)
{
    closeText();
    appendNumber(m_content, thickness);
    m_content += " w ";
    appendNumber(m_content, x1);
    m_content += ' ';
    appendNumber(m_content, m_height - y1);
    m_content += " m ";
    appendNumber(m_content, x2);
    m_content += ' ';
    appendNumber(m_content, m_height - y2);
    m_content += " l S\n";
}

void PdfCanvas::drawRect(double x, double y, double width, double height, double thickness, const QColor& fill)
{
    closeText();
    auto rect = [&] {
        appendNumber(m_content, x);
        m_content += ' ';
        appendNumber(m_content, m_height - y - height);
        m_content += ' ';
        appendNumber(m_content, width);
        m_content += ' ';
        appendNumber(m_content, height);
        m_content += " re ";
    };
    if (fill.isValid()) {
        m_content += "q ";
        for (const double c : {fill.redF(), fill.greenF(), fill.blueF()}) {
            appendNumber(m_content, c);
            m_content += ' ';
        }
        m_content += "rg ";
        rect();
        m_content += "f Q\n";
    }
    if (thickness > 0) {
        appendNumber(m_content, thickness);
        m_content += " w ";
        rect();
        m_content += "S\n";
    }
}

void PdfCanvas::drawImage(double x, double y, double width, double height, const ReportImagePtr& image)
{
    if (!image || image->image.isNull())
        return;
    if (m_imagesQueued.insert(image->id).second) {
        // Transparent parts on white paper.
        QImage rgb(image->image.size(), QImage::Format_RGB888);
        rgb.fill(Qt::white);
        {
            QPainter painter(&rgb);
            painter.drawImage(0, 0, image->image);
        }
        // The pixels go into the batch ahead of the page, which is not ended yet.
        std::string pixels;
        pixels.reserve(std::size_t(rgb.width() * rgb.height() * 3));
        for (int row = 0; row < rgb.height(); ++row)
            pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(row)), std::size_t(rgb.width() * 3));
        std::string page = m_content.substr(m_pageStart);
        m_content.resize(m_pageStart);
        m_content += pixels;
        Item item;
        item.kind = Item::Kind::Image;
        item.end = m_content.size();
        item.imageId = image->id;
        item.imageWidth = rgb.width();
        item.imageHeight = rgb.height();
        m_items.push_back(item);
        m_pageStart = m_content.size();
        m_content += page;
    }
    closeText();
    m_content += "q ";
    appendNumber(m_content, width);
    m_content += " 0 0 ";
    appendNumber(m_content, height);
    m_content += ' ';
    appendNumber(m_content, x);
    m_content += ' ';
    appendNumber(m_content, m_height - y - height);
    m_content += " cm /Im";
    appendInteger(m_content, image->id);
    m_content += " Do Q\n";
}

void PdfCanvas::writeCountStreams()
{
    // Short texts: plainly written, a stream each is smaller than compressed.
    const QString count = QString::number(m_pagesEnded);
    std::string content;
    std::string encoded;
    QString text;
    for (const CountStream& stream : m_countStreams) {
        content = "BT\n";
        for (std::size_t i = stream.first; i < stream.end; ++i) {
            const CountText& t = m_countTexts[i];
            text = t.text;
            text.replace(QChar(kPageCountMark), count);
            encoded.clear();
            bool unicode = false;
            FontSpec font = t.font;
            double used = encode(text, font, encoded, unicode);
            if (used > t.width + 0.01) {
                // Measured with the mark, the text grew past its room: it shrinks to fit.
                const FittedText fitted = fitText(text, t.font, t.width, Fit::Shrink);
                font = fitted.font;
                encoded.clear();
                used = encode(fitted.text, font, encoded, unicode);
            }
            if (encoded.empty())
                continue;
            content += fontName(font);
            appendNumber(content, font.size);
            content += " Tf 1 0 0 1 ";
            appendNumber(content, alignedX(t.x, t.width, used, t.align));
            content += ' ';
            appendNumber(content, m_height - t.y);
            content += " Tm ";
            content += encoded;
            content += " Tj\n";
        }
        content += "ET\n";
        m_offsets[std::size_t(stream.object) - 1] = m_written;
        writeStream(stream.object, {}, content);
    }
}

bool PdfCanvas::finish()
{
    if (m_pagesEnded == 0) {
        beginPage();
        endPage();
    }
    sendBatch();
    writeBatches(true);
    writeCountStreams();
    m_offsets[0] = m_written;
    write("1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    m_offsets[1] = m_written;
    std::string pages = "2 0 obj\n<< /Type /Pages /Kids [";
    pages.reserve(pages.size() + 12 * m_pageObjects.size() + 64);
    for (int page : m_pageObjects) {
        appendInteger(pages, page);
        pages += " 0 R ";
    }
    pages += "] /Count ";
    appendInteger(pages, qint64(m_pageObjects.size()));
    pages += " >>\nendobj\n";
    write(pages);
    const int info = newObject();
    write(QByteArray::number(info) + " 0 obj\n<< /Title " + pdfTextString(m_title) + " /Producer "
          + pdfTextString(QStringLiteral("Quoven")) + " /CreationDate (D:"
          + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ") >>\nendobj\n");
    const qint64 xref = m_written;
    std::string table = "xref\n0 ";
    table.reserve(20 * (m_offsets.size() + 2));
    appendInteger(table, qint64(m_offsets.size() + 1));
    table += "\n0000000000 65535 f \n";
    for (qint64 offset : m_offsets) {
        char number[24];
        const auto length = std::size_t(putInteger(number, offset) - number);
        if (length < 10)
            table.append(10 - length, '0');
        table.append(number, length);
        table += " 00000 n \n";
    }
    write(table);
    write("trailer\n<< /Size " + QByteArray::number(qsizetype(m_offsets.size() + 1)) + " /Root 1 0 R /Info "
          + QByteArray::number(info) + " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    flush();
    const QString written = m_writer.finish();
    if (!written.isEmpty())
        fail(written);
    return m_failure.isEmpty();
}

} // namespace report
