/*
 * Records each page the layout draws as a packed sequence of typed records, compresses it with
 * zlib when the page ends and appends it to a temporary file, keeping only each page's offset and
 * size in memory. The drawing thread calls beginPage, the draw methods and endPage for every page,
 * then finish. A mutex guards the index, the image map and the flags that readers on other threads
 * consult. replay reads one stored page back, decodes its records with a Cursor and forwards them
 * to another canvas, putting the page count where the count mark stands.
 */
#include "platform/report/PageSpool.h"

#include "platform/report/WinAnsi.h"

#include <QDir>
#include <cstring>
#include <stdexcept>
#include <zlib.h>

namespace report {

namespace {

// The first byte of every record; replay throws on any other byte, so a new kind of record needs
// both a writer here and a case in replay.
enum Record : char { TextRecord = 'T', LineRecord = 'L', RectRecord = 'R', ImageRecord = 'I' };

// Reads the records of a page back.
class Cursor {
public:
    // Keeps a reference, not a copy: the page string must outlive the cursor.
    explicit Cursor(const std::string& bytes) : m_bytes(bytes) {}
    bool atEnd() const { return m_pos >= m_bytes.size(); }
    template <typename T>
    T get()
    {
        T value;
        // memcpy rather than a cast, since records are packed byte after byte and a value may
        // start at any alignment.
        std::memcpy(&value, m_bytes.data() + m_pos, sizeof value);
        m_pos += sizeof value;
        return value;
    }
    // Coordinates are stored as whole hundredths of a point in 32 bits, so a stored 1234 reads
    // back as 12.34.
    double points() { return get<qint32>() / 100.0; }
    QString text(std::size_t length)
    {
        const QString t = QString::fromUtf8(m_bytes.data() + m_pos, qsizetype(length));
        m_pos += length;
        return t;
    }

private:
    const std::string& m_bytes;
    std::size_t m_pos = 0;
};

} // namespace

// The file is opened here so that failing to create it throws at construction rather than at the
// first page; the notice timer starts counting from here as well.
PageSpool::PageSpool()
    : m_file(QDir::temp().filePath(QStringLiteral("quoven-relatorio-XXXXXX.pag")))
{
    if (!m_file.open())
        throw std::runtime_error("não foi possível criar o arquivo temporário das páginas");
    m_sinceNotice.start();
}

PageSpool::~PageSpool() = default;

void PageSpool::put(const void* data, std::size_t size)
{
    m_page.append(static_cast<const char*>(data), size);
}

void PageSpool::putPoints(double value)
{
    // Rounds to the nearest hundredth: 12.345 becomes 1235 and replays as 12.35.
    put(qint32(std::lround(value * 100)));
}

void PageSpool::beginPage()
{
    // Only the page in memory is reset; pages already in the file and their index stay as they
    // are.
    m_page.clear();
}

void PageSpool::endPage()
{
    // compressBound gives room for any input, so compress2 fails only on an error, not for lack of
    // space; level 1 favours speed over size.
    uLongf size = compressBound(uLong(m_page.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(m_page.data()), uLong(m_page.size()), 1) != Z_OK)
        throw std::runtime_error("falha ao guardar a página");
    packed.resize(size);
    {
        std::lock_guard lock(m_mutex);
        // Seeking and writing under the lock keeps them from interleaving with replay's seek and
        // read, which share the same file position.
        const qint64 offset = m_file.size();
        m_file.seek(offset);
        if (m_file.write(packed.data(), qint64(packed.size())) != qint64(packed.size()))
            throw std::runtime_error("falha ao gravar a página no arquivo temporário");
        m_index.emplace_back(offset, qint64(packed.size()));
    }
    // The first page notifies at once so that a preview can show something; later pages go through
    // the 150 ms throttle.
    notify(m_index.size() == 1);
}

void PageSpool::notify(bool always)
{
    if (!m_listener)
        return;
    // While pages come every few milliseconds, the listener runs at most about once every 150 ms
    // unless `always` is set.
    if (always || m_sinceNotice.elapsed() >= 150) {
        m_sinceNotice.restart();
        m_listener();
    }
}

void PageSpool::finish()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock so that a replay on another thread reads it together with the count
        // and drops the plus sign.
        m_finished = true;
    }
    notify(true);
}

int PageSpool::pageCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_index.size());
}

bool PageSpool::finished() const
{
    std::lock_guard lock(m_mutex);
    return m_finished;
}

bool PageSpool::hasUnicode() const
{
    std::lock_guard lock(m_mutex);
    return m_unicode;
}

void PageSpool::drawText(double x, double y, double width, Align align, const QString& text, const FontSpec& font)
{
    if (text.isEmpty())
        return;
    QString check = text;
    // The mark becomes digits on replay, so it must not by itself make the text count as outside
    // Windows-1252.
    check.remove(QChar(kPageCountMark));
    if (!isWinAnsi(check)) {
        std::lock_guard lock(m_mutex);
        m_unicode = true;
    }
    const QByteArray utf8 = text.toUtf8();
    put(TextRecord);
    putPoints(x);
    putPoints(y);
    putPoints(width);
    // One byte for alignment and style: align in the two low bits, bold 4, italic 8; align 1 with
    // italic gives 9, which replay splits back with 9 & 3 = 1 and 9 & 8.
    put(quint8(int(align) | (font.bold ? 4 : 0) | (font.italic ? 8 : 0)));
    putPoints(font.size);
    // The length prefix lets replay take exactly these UTF-8 bytes; the count mark stays in the
    // stored text.
    put(quint32(utf8.size()));
    put(utf8.constData(), std::size_t(utf8.size()));
}

void PageSpool::drawLine(double x1, double y1, double x2, double y2, double thickness)
{
    put(LineRecord);
    for (const double v : {x1, y1, x2, y2, thickness})
        putPoints(v);
}

void PageSpool::drawRect(double x, double y, double width, double height, double thickness, const QColor& fill)
{
    put(RectRecord);
    for (const double v : {x, y, width, height, thickness})
        putPoints(v);
    // An invalid fill is stored as 0 with a flag byte of 0 and replays as an invalid QColor,
    // meaning no fill; the flag tells it apart from a valid transparent black.
    put(quint32(fill.isValid() ? fill.rgba() : 0));
    put(quint8(fill.isValid() ? 1 : 0));
}

void PageSpool::drawImage(double x, double y, double width, double height, const ReportImagePtr& image)
{
    if (!image)
        return;
    {
        std::lock_guard lock(m_mutex);
        // Pages store only the id, and replay finds the image here; emplace keeps the first image
        // registered under an id.
        m_images.emplace(image->id, image);
    }
    put(ImageRecord);
    for (const double v : {x, y, width, height})
        putPoints(v);
    put(qint32(image->id));
}

void PageSpool::replay(int index, Canvas& target) const
{
    std::string page;
    QString count;
    std::map<int, ReportImagePtr> images;
    {
        std::lock_guard lock(m_mutex);
        if (index < 0 || index >= int(m_index.size()))
            return;
        const auto [offset, size] = m_index[std::size_t(index)];
        std::string packed(std::size_t(size), '\0');
        m_file.seek(offset);
        if (m_file.read(packed.data(), size) != size)
            throw std::runtime_error("falha ao ler a página do arquivo temporário");
        // The uncompressed size is not stored, so the buffer starts at 64 KiB and grows fourfold
        // on each Z_BUF_ERROR: 64 KiB, 256 KiB, 1 MiB.
        uLongf length = 64 * 1024;
        for (;;) {
            page.resize(length);
            const int rc = uncompress(reinterpret_cast<Bytef*>(page.data()), &length, reinterpret_cast<const Bytef*>(packed.data()), uLong(size));
            if (rc == Z_OK)
                break;
            if (rc != Z_BUF_ERROR)
                throw std::runtime_error("página guardada danificada");
            length = uLongf(page.size() * 4);
        }
        // uncompress has set length to the bytes it actually produced.
        page.resize(length);
        // With 12 pages while the layout still runs this gives "12+", and "12" once finish has
        // been called.
        count = QString::number(m_index.size()) + (m_finished ? QString() : QStringLiteral("+"));
        // Copied so that the drawing below runs without holding the lock, which leaves the drawing
        // thread free to go on.
        images = m_images;
    }
    target.beginPage();
    Cursor c(page);
    while (!c.atEnd()) {
        switch (c.get<char>()) {
        case TextRecord: {
            const double x = c.points(), y = c.points(), width = c.points();
            const quint8 flags = c.get<quint8>();
            FontSpec font;
            font.size = c.points();
            font.bold = flags & 4;
            font.italic = flags & 8;
            QString text = c.text(c.get<quint32>());
            text.replace(QChar(kPageCountMark), count);
            target.drawText(x, y, width, Align(flags & 3), text, font);
            break;
        }
        case LineRecord: {
            const double x1 = c.points(), y1 = c.points(), x2 = c.points(), y2 = c.points(), thickness = c.points();
            target.drawLine(x1, y1, x2, y2, thickness);
            break;
        }
        case RectRecord: {
            const double x = c.points(), y = c.points(), width = c.points(), height = c.points(), thickness = c.points();
            const QRgb rgba = c.get<quint32>();
            const bool filled = c.get<quint8>() != 0;
            target.drawRect(x, y, width, height, thickness, filled ? QColor::fromRgba(rgba) : QColor());
            break;
        }
        case ImageRecord: {
            const double x = c.points(), y = c.points(), width = c.points(), height = c.points();
            const auto found = images.find(c.get<qint32>());
            // An id with no stored image is skipped.
            if (found != images.end())
                target.drawImage(x, y, width, height, found->second);
            break;
        }
        default:
            throw std::runtime_error("página guardada danificada");
        }
    }
    target.endPage();
}

} // namespace report
