#pragma once

#include "platform/report/LayoutData.h"
#include "platform/report/Spares.h"
#include "platform/report/WorkerPool.h"

#include <deque>
#include <string>
#include <string_view>

// The detail lines of a long report, formatted, fitted and made ready for the canvas ahead
// of drawing: the worker pool prepares the next blocks of rows while the layout draws the
// block at hand, and only a few blocks exist at any time. A block no worker has started
// when the layout comes to it is prepared by the layout itself, so that a busy pool (or a
// busy machine) never leaves the layout waiting for work nobody does. For parts whose
// detail lines are plain cells of their rows, held as they are read: a block is made ready
// once all its rows are held.
namespace report {

class PreparedRows {
public:
    static constexpr std::size_t kBlockRows = 2048;

    // `order` lives as long as this and changes only by rows added at its end.
    PreparedRows(const Canvas& canvas, const HeldRows& order, const std::vector<layout::Column>& columns, const FontSpec& font);
    ~PreparedRows();
    PreparedRows(const PreparedRows&) = delete;
    PreparedRows& operator=(const PreparedRows&) = delete;

    // The prepared line of the row at `position` in the printing order, and where it
    // starts; the rows of its block are held. Rethrows what the preparation raised (a value beyond the range of the numbers).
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

    void start();
    Block prepare(const std::vector<HeldRows::Span>& spans);
    // Blocks drawn, kept empty for the next ones (of this print or a later one).
    static Spares<Block>& spares();

    const Canvas& m_canvas;
    const HeldRows& m_order;
    const std::vector<layout::Column>& m_columns;
    const FontSpec m_font;
    const std::size_t m_ahead;
    std::vector<Canvas::Box> m_boxes;
    std::deque<Task<Block>> m_pending;
    std::size_t m_next = 0;
    Block m_current;
    std::size_t m_currentIndex = std::size_t(-1);
};

} // namespace report
