#pragma once

#include "platform/report/Canvas.h"

#include <QElapsedTimer>
#include <QTemporaryFile>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// The pages of a report as the layout draws them for the preview: each finished page is
// written, compressed, into a temporary file, and any page can be drawn again from there
// on another canvas (the preview's image of it, the printer, a PDF). Memory holds the
// page being drawn and an index of the pages, whatever the report's length.
//
// The layout draws on one thread while others read the pages finished so far. A text
// that shows the page count ({#pages}) holds kPageCountMark, which a page drawn again
// replaces with the count (followed by "+" while the layout goes on).
namespace report {

class PageSpool : public Canvas {
public:
    PageSpool();
    ~PageSpool() override;

    // Drawing side (the layout's thread).
    void beginPage() override;
    void endPage() override;
    void drawText(double x, double y, double width, Align align, const QString& text, const FontSpec& font) override;
    void drawLine(double x1, double y1, double x2, double y2, double thickness) override;
    void drawRect(double x, double y, double width, double height, double thickness, const QColor& fill) override;
    void drawImage(double x, double y, double width, double height, const ReportImagePtr& image) override;
    // The layout ended (or stopped); no page comes after this.
    void finish();
    // Called on the drawing thread when the first page is done, then now and again as
    // pages come, and when the layout finishes.
    void setListener(std::function<void()> listener) { m_listener = std::move(listener); }

    // Reading side (any thread).
    int pageCount() const;
    bool finished() const;
    // A text of the report needs characters outside Windows-1252.
    bool hasUnicode() const;
    // Draws page `index` (from 0) on the target, between its beginPage and endPage.
    void replay(int index, Canvas& target) const;

private:
    void put(const void* data, std::size_t size);
    template <typename T>
    void put(T value) { put(&value, sizeof value); }
    void putPoints(double value);
    void notify(bool always);

    mutable std::mutex m_mutex;
    mutable QTemporaryFile m_file;
    std::vector<std::pair<qint64, qint64>> m_index; // offset and size of each page
    std::map<int, ReportImagePtr> m_images;
    bool m_finished = false;
    bool m_unicode = false;
    std::string m_page; // the page being drawn
    std::function<void()> m_listener;
    QElapsedTimer m_sinceNotice;
};

} // namespace report
