#include "platform/report/PdfCanvas.h"

#include "platform/report/WinAnsi.h"

#include <QDateTime>
#include <cmath>
#include <limits>

namespace report {

namespace {

// Advance widths (thousandths of the font size) of the standard Helvetica and
// Helvetica-Bold fonts for the WinAnsi codes 32 to 255, as the standard metrics of the PDF base
// fonts give them.
const unsigned short kHelvetica[224] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584, 0,
    556, 0, 222, 556, 333, 1000, 556, 556, 333, 1000, 667, 333, 1000, 0, 611, 0,
    0, 222, 222, 333, 333, 350, 556, 1000, 333, 1000, 500, 333, 944, 0, 500, 667,
    278, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556, 584, 333, 737, 333,
    400, 584, 333, 333, 333, 578, 537, 278, 333, 333, 365, 556, 834, 834, 834, 611,
    667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 500, 556, 556, 556, 556, 278, 278, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 584, 611, 556, 556, 556, 556, 500, 556, 500,
};
const unsigned short kHelveticaBold[224] = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584, 0,
    556, 0, 278, 556, 500, 1000, 556, 556, 333, 1000, 667, 333, 1000, 0, 611, 0,
    0, 278, 278, 500, 500, 350, 556, 1000, 333, 1000, 556, 333, 944, 0, 500, 667,
    278, 333, 556, 556, 556, 556, 280, 556, 333, 737, 370, 556, 584, 333, 737, 333,
    400, 584, 333, 333, 333, 611, 556, 278, 333, 333, 365, 556, 834, 834, 834, 611,
    722, 722, 722, 722, 722, 722, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 556, 556, 556, 556, 556, 278, 278, 278, 278,
    611, 611, 611, 611, 611, 611, 611, 584, 611, 611, 611, 611, 611, 556, 611, 556,
};

double charWidth(unsigned char code, const FontSpec& font)
{
    const unsigned short* table = font.bold ? kHelveticaBold : kHelvetica;
    return code < 32 ? 0 : table[code - 32] * font.size / 1000.0;
}

// Points with two decimals, the precision a page needs; far quicker than a general
// number conversion, which matters at hundreds of thousands of texts per report.
void appendNumber(std::string& out, double value)
{
    char buffer[32];
    char* end = buffer + sizeof buffer;
    char* p = end;
    auto hundredths = static_cast<long long>(value * 100 + (value < 0 ? -0.5 : 0.5));
    const bool negative = hundredths < 0;
    if (negative)
        hundredths = -hundredths;
    const int cents = int(hundredths % 100);
    if (cents) {
        if (cents % 10)
            *--p = char('0' + cents % 10);
        *--p = char('0' + cents / 10);
        *--p = '.';
    }
    long long whole = hundredths / 100;
    do {
        *--p = char('0' + whole % 10);
        whole /= 10;
    } while (whole);
    if (negative)
        *--p = '-';
    out.append(p, std::size_t(end - p));
}

void appendInteger(std::string& out, long long value)
{
    char buffer[24];
    char* end = buffer + sizeof buffer;
    char* p = end;
    const bool negative = value < 0;
    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        *--p = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (negative)
        *--p = '-';
    out.append(p, std::size_t(end - p));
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

} // namespace

PdfCanvas::PdfCanvas(QIODevice& out, double pageWidth, double pageHeight, const QString& title)
    : m_out(out), m_width(pageWidth), m_height(pageHeight), m_title(title)
{
    m_content.reserve(64 * 1024);
    m_writer = std::thread([this] { writerLoop(); });
}

PdfCanvas::~PdfCanvas()
{
    stopWriter();
}

void PdfCanvas::stopWriter()
{
    if (!m_writer.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    m_writer.join();
}

void PdfCanvas::writerLoop()
{
    // The file's head: the fonts, with their widths, so that a reader places the glyphs
    // exactly where the layout measured them, whatever font stands in for Helvetica.
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    m_offsets = {0, 0}; // the catalogue and the page tree, written last
    for (const bool bold : {false, true}) {
        QByteArray widths;
        for (const unsigned short w : bold ? kHelveticaBold : kHelvetica)
            widths += QByteArray::number(w) + ' ';
        const int id = newObject();
        write(QByteArray::number(id) + " 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /"
              + (bold ? "Helvetica-Bold" : "Helvetica") + " /Encoding /WinAnsiEncoding /FirstChar 32 /LastChar 255 /Widths ["
              + widths + "] >>\nendobj\n");
    }
    for (;;) {
        std::string page;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_queue.empty() || m_closing; });
            if (m_queue.empty())
                return;
            page = std::move(m_queue.front());
            m_queue.pop_front();
        }
        m_changed.notify_all();
        writePage(page);
        page.clear();
        std::lock_guard lock(m_mutex);
        m_spare.push_back(std::move(page));
    }
}

void PdfCanvas::write(const QByteArray& bytes)
{
    if (m_out.write(bytes) != bytes.size())
        m_ok = false;
    m_written += bytes.size();
}

int PdfCanvas::newObject()
{
    m_offsets.push_back(m_written);
    return int(m_offsets.size());
}

void PdfCanvas::writePage(const std::string& content)
{
    const int contents = newObject();
    write(QByteArray::number(contents) + " 0 obj\n<< /Length " + QByteArray::number(qsizetype(content.size()))
          + " >>\nstream\n");
    write(QByteArray::fromRawData(content.data(), qsizetype(content.size())));
    write("\nendstream\nendobj\n");
    const int page = newObject();
    std::string box;
    appendNumber(box, m_width);
    box += ' ';
    appendNumber(box, m_height);
    write(QByteArray::number(page) + " 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 "
          + QByteArray::fromStdString(box) + "] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents "
          + QByteArray::number(contents) + " 0 R >>\nendobj\n");
    m_pageObjects.push_back(page);
}

void PdfCanvas::beginPage()
{
    m_content.clear();
    m_inText = false;
    m_lineOpen = false;
    m_fontKey = -1;
}

void PdfCanvas::endPage()
{
    closeText();
    ++m_pagesEnded;
    std::unique_lock lock(m_mutex);
    // Some pages may wait; more would only hold memory while the writer catches up.
    m_changed.wait(lock, [this] { return m_queue.size() < 64; });
    m_queue.push_back(std::move(m_content));
    if (!m_spare.empty()) {
        m_content = std::move(m_spare.back());
        m_spare.pop_back();
    } else {
        m_content = std::string();
        m_content.reserve(64 * 1024);
    }
    lock.unlock();
    m_changed.notify_all();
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

double PdfCanvas::textWidth(const QString& text, const FontSpec& font)
{
    double width = 0;
    for (QChar c : text)
        width += charWidth(toWinAnsi(c), font);
    return width;
}

void PdfCanvas::drawText(double x, double y, double width, Align align, const QString& text, const FontSpec& font)
{
    m_encoded.clear();
    const double used = encode(text, font, width, m_encoded);
    if (m_encoded.empty())
        return;
    if (align == Align::Right)
        x += width - used;
    else if (align == Align::Center)
        x += (width - used) / 2;
    const int key = int(font.size * 100 + 0.5) * 2 + (font.bold ? 1 : 0);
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
    m_content += "1 0 0 1 ";
    appendNumber(m_content, x);
    m_content += ' ';
    appendNumber(m_content, m_height - y);
    m_content += " Tm ";
}

void PdfCanvas::startText(const FontSpec& font)
{
    if (!m_inText) {
        m_content += "BT\n";
        m_inText = true;
    }
    const int key = int(font.size * 100 + 0.5) * 2 + (font.bold ? 1 : 0);
    if (key != m_fontKey) {
        m_fontKey = key;
        m_content += font.bold ? "/F2 " : "/F1 ";
        appendNumber(m_content, font.size);
        m_content += " Tf\n";
    }
}

// WinAnsi codes between parentheses, "(", ")" and "\\" escaped, cut where the text would
// pass the width, written at `begin` (room for twice the text and two); returns the end
// (begin itself for a text that shows nothing) and the width taken.
char* PdfCanvas::encodeAt(const QString& text, const FontSpec& font, double width, char* begin, double& used)
{
    char* p = begin;
    *p++ = '(';
    const unsigned short* table = font.bold ? kHelveticaBold : kHelvetica;
    const double limit = (width + 0.01) * 1000 / font.size;
    double taken = 0; // thousandths of the font size
    const char16_t* const chars = reinterpret_cast<const char16_t*>(text.utf16());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = chars[i];
        const unsigned char code = u >= 0x20 && u < 0x7F ? static_cast<unsigned char>(u) : toWinAnsi(QChar(u));
        const double w = code < 32 ? 0 : table[code - 32];
        if (taken + w > limit)
            break;
        taken += w;
        if (code == '(' || code == ')' || code == '\\')
            *p++ = '\\';
        *p++ = char(code);
    }
    used = taken * font.size / 1000;
    if (p == begin + 1)
        return begin;
    *p++ = ')';
    return p;
}

double PdfCanvas::encode(const QString& text, const FontSpec& font, double width, std::string& out)
{
    // Built on the stack (a cell's text is short) and appended in one piece.
    char small[512];
    std::string large;
    const std::size_t room = std::size_t(2 * text.size() + 2);
    if (room > sizeof small)
        large.resize(room);
    char* const begin = room > sizeof small ? large.data() : small;
    double used = 0;
    char* const end = encodeAt(text, font, width, begin, used);
    out.append(begin, std::size_t(end - begin));
    return end == begin ? 0 : used;
}

double PdfCanvas::prepareLine(const std::vector<Box>& boxes, const std::vector<QString>& texts, const FontSpec& font,
                              std::string& out) const
{
    // One text array for the line: each text placed by its gap (whole thousandths of the
    // font size, a few thousandths of a point) from where the one before it ended.
    const std::size_t start = out.size();
    out += '[';
    double first = std::numeric_limits<double>::quiet_NaN();
    double pen = 0;
    char small[512];
    std::string large;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const std::size_t room = std::size_t(2 * texts[i].size() + 2);
        if (room > sizeof small && large.size() < room)
            large.resize(room);
        char* const begin = room > sizeof small ? large.data() : small;
        double used = 0;
        char* const end = encodeAt(texts[i], font, boxes[i].width, begin, used);
        if (end == begin)
            continue;
        double x = boxes[i].x;
        if (boxes[i].align == Align::Right)
            x += boxes[i].width - used;
        else if (boxes[i].align == Align::Center)
            x += (boxes[i].width - used) / 2;
        if (std::isnan(first)) {
            first = x;
        } else {
            out += ' ';
            appendInteger(out, std::llround(-(x - pen) * 1000 / font.size));
        }
        out.append(begin, std::size_t(end - begin));
        pen = x + used;
    }
    if (std::isnan(first)) {
        out.resize(start);
        return first;
    }
    out += "] TJ\n";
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

bool PdfCanvas::finish()
{
    if (m_pagesEnded == 0) {
        beginPage();
        endPage();
    }
    stopWriter();
    m_offsets[0] = m_written;
    write("1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    m_offsets[1] = m_written;
    QByteArray kids;
    for (int page : m_pageObjects)
        kids += QByteArray::number(page) + " 0 R ";
    write("2 0 obj\n<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(qsizetype(m_pageObjects.size()))
          + " >>\nendobj\n");
    const int info = newObject();
    write(QByteArray::number(info) + " 0 obj\n<< /Title " + pdfTextString(m_title) + " /Producer "
          + pdfTextString(QStringLiteral("Quoven")) + " /CreationDate (D:"
          + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ") >>\nendobj\n");
    const qint64 xref = m_written;
    QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size() + 1)) + "\n0000000000 65535 f \n";
    for (qint64 offset : m_offsets)
        table += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    write(table);
    write("trailer\n<< /Size " + QByteArray::number(qsizetype(m_offsets.size() + 1)) + " /Root 1 0 R /Info "
          + QByteArray::number(info) + " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    return m_ok;
}

} // namespace report
