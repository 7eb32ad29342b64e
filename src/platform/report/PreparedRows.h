#pragma once

#include "platform/report/LayoutData.h"

#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <string_view>

// The detail lines of a long report, formatted, fitted and made ready for the canvas ahead
// of drawing: the worker pool prepares the next blocks of rows while the layout draws the
// block at hand, and only a few blocks exist at any time. For parts whose detail lines are
// plain cells of their rows, read first (the rows of every position are at hand).
namespace report {

class PreparedRows {
public:
    static constexpr std::size_t kBlockRows = 2048;

    PreparedRows(const Canvas& canvas, const std::vector<RowRef>& order, const std::vector<layout::Column>& columns,
                 const FontSpec& font);
    ~PreparedRows();

    // The prepared line of the row at `position` in the printing order, and where it
    // starts. Rethrows what a worker raised (a value beyond the range of the numbers).
    std::string_view line(std::size_t position, double& x);

private:
    struct Line {
        std::size_t offset;
        std::size_t length;
        double x;
    };
    struct Block {
        std::string bytes;
        std::vector<Line> lines;
    };

    Block prepare(std::size_t block);

    const Canvas& m_canvas;
    const std::vector<RowRef>& m_order;
    const std::vector<layout::Column>& m_columns;
    const FontSpec m_font;
    const std::size_t m_ahead;
    std::vector<Canvas::Box> m_boxes;
    std::deque<std::future<Block>> m_pending;
    std::mutex m_spareMutex;
    std::vector<Block> m_spare;
    std::size_t m_next = 0;
    Block m_current;
    std::size_t m_currentIndex = std::size_t(-1);
};

} // namespace report
