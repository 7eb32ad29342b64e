#pragma once

#include "platform/report/LayoutData.h"

#include <QSizeF>
#include <atomic>
#include <functional>
#include <memory>

// Lays a report out on pages: the title, header lines and column headings on every page,
// the body once, then each part of the report (its heading, its rows with their group
// headers and footers, computed fields, highlighted lines and summaries, its totals and
// summary lines, or its cross table), and the page footer.
//
// Rows stream onto the canvas block after block, so nothing but the page at hand and the
// block at hand is held, unless the report must read its rows first: to sort them, or to
// print a summary before the rows it sums (a group's total in its header, a share of the
// grand total on each line). Rows that may print twice (a PDF: counted ahead, or printed
// again through Qt's engine) are kept as they are read. Held rows keep the compact form
// the database gave them.
//
// Errors: a definition that does not fit its rows (a field they lack, a summary of a group
// that does not exist) raises RunTimeError 31011 when the layout is made; a formula that
// fails on a row (a text added to a number) raises it while the pages are drawn.
namespace report {

QSizeF pageSizeInPoints(const Definition& definition);

class PreparedRows;

class Layout {
public:
    // How {#pages} is known: from a first pass that counts the pages (a PDF, written once
    // from its first page), or written as the page-count mark and filled in when a page is
    // drawn again (the preview, which shows its first page at once). A canvas that fills
    // the mark in itself (the fast PDF writer) needs no first pass either way.
    enum class PageCount { Measured, Deferred };

    // One stream per part that reads data, in the order of the definition's parts.
    Layout(const Definition& definition, const ReportValues& values, std::vector<std::unique_ptr<RowStream>> streams,
           PageCount pageCount = PageCount::Measured);
    ~Layout();

    // Draws every page; returns the number of pages. Throws RunTimeError; a cancelled
    // layout throws Cancelled.
    int render(Canvas& canvas);
    // Asks a render running on another thread to stop at the next row.
    void cancel() { m_cancelled = true; }
    struct Cancelled {};

    qint64 recordCount() const { return m_records; }
    // The window title the definition gives, filled in (empty when it gives none).
    QString windowTitle() const;
    QString title() const;

private:
    friend class PartBinder;
    friend class LayoutContext;

    struct GroupState {
        RowRef first;
        qint64 count = 0;
        Value key;
        bool headerDone = false;
    };
    enum class Phase { Heading, Rows, Footer, Done };

    // Construction (LayoutCompile.cpp).
    void compilePart(layout::Part& part);
    void compileField(layout::Part& part, int index, int position);
    layout::Text compileText(const TextTemplate& text, const QString& where, layout::Part* part, int site);
    layout::Band compileBand(const std::vector<Line>& lines, const QString& where, layout::Part* part, int site);
    layout::Formula compileFormula(const FormulaNode& node, const QString& where, layout::Part* part, int site);
    ReportImagePtr image(const QString& file);
    void compileCrosstab(layout::Part& part);

    // Rows (LayoutRows.cpp).
    void load(layout::Part& part);
    // Reads the next block of rows of a part that holds its rows; false at their end.
    bool readBlock(layout::Part& part);
    // Reads until the part holds `count` rows, or all there are.
    void holdRows(layout::Part& part, std::size_t count);
    bool prepares(const layout::Part& part, const Canvas& canvas) const;
    bool nextRow(layout::Part& part, std::size_t& position, RowRef& row);
    RowRef firstRow(layout::Part& part);
    void prepass(layout::Part& part);
    std::vector<Value> groupKeys(layout::Part& part);

    // Drawing (Layout.cpp).
    void run(Canvas& canvas, bool measuring);
    void runPart(layout::Part& part);
    void openGroup(layout::Part& part, std::size_t level, const RowRef& row, const Value& key);
    void closeGroup(layout::Part& part, std::size_t level);
    // Adds the row at hand to the part's summaries: the carried sums, or all the others.
    void accumulate(layout::Part& part, bool carried);
    void add(Accumulator& accumulator, const layout::Summary& summary) const;
    // Adds the row's cell where the summary sums a column of numbers; false for any other.
    bool addHeldNumber(Accumulator& accumulator, const Expr& argument) const;
    void resetScope(layout::Part& part, int scope);
    void detail(layout::Part& part, std::size_t position);
    void partFooter(layout::Part& part);
    void newPage();
    void finishPage();
    void ensureSpace(double height);
    void pageHeader();
    void columnHeadings(layout::Part& part);
    void carryLine(const layout::Part& part, const layout::Text& label);
    void band(const layout::Band& band, int style, double indent = 0, qint64 count = -1);
    double lineHeight(const layout::LineSpec& line, const FontSpec& font, double leading, const QString& text) const;
    void drawLine(const layout::LineSpec& line, int style, double indent, qint64 count);
    void sumsLine(const QString& label, const std::vector<int>& sums, const FontSpec& font, bool carried);
    QString fill(const layout::Text& text, qint64 count = -1) const;
    Value evaluate(const layout::Formula& formula) const;
    Value evaluateIn(const layout::Formula& formula, const EvalContext& context) const;
    bool holds(const std::optional<layout::Formula>& condition) const;
    Value summaryValue(int index, bool live) const;
    void checkCancelled() const;
    FontSpec detailFont(const layout::Part& part) const;

    // The cross table (Crosstab.cpp).
    void runCrosstab(layout::Part& part);

    const Definition& m_def;
    const ReportValues& m_values;
    const PageCount m_pageCountMode;
    std::vector<std::unique_ptr<layout::Part>> m_parts; // one per part of the definition
    layout::Band m_header;
    layout::Band m_body;
    layout::Band m_pageFooter;
    layout::Text m_title;
    layout::Text m_windowTitle;
    std::map<QString, ReportImagePtr> m_images;
    bool m_usesPageCount = false;
    std::atomic<bool> m_cancelled{false};

    // While drawing.
    Canvas* m_canvas = nullptr;
    bool m_measuring = false;
    QSizeF m_page;
    double m_margin = 0;
    double m_y = 0;
    double m_bottom = 0;
    double m_footerHeight = 0;
    int m_pageNumber = 0;
    int m_pageCount = 0;
    bool m_pageOpen = false;
    bool m_countAfter = false; // {#pages} drawn as the mark, filled in after the last page
    bool m_contentOnPage = false; // something below the page's header: a break may come before the next thing
    bool m_inFooter = false;      // drawing the foot of the page: no break
    const std::vector<int>* m_bandSums = nullptr; // what a sums line of the band at hand sums
    qint64 m_records = 0;

    layout::Part* m_part = nullptr; // the part being drawn
    Phase m_phase = Phase::Done;
    std::unique_ptr<class LayoutContext> m_context;
    std::unique_ptr<class LayoutContext> m_pageContext; // the page's own lines read the main part's row at hand
    layout::Part* m_main = nullptr;
    const EvalContext* m_override = nullptr;      // what formulas read instead, in a cross table
    std::function<void()> m_tableHeading;         // a cross table's heading, again on each of its pages
    std::vector<GroupState> m_groups;
    std::vector<Accumulator> m_accumulators; // per summary of the part
    std::vector<int> m_instance;             // per scope: which instance of it is open
    qint64 m_partRecords = 0;
    std::unique_ptr<PreparedRows> m_prepared;
    QString m_cell; // the text of the cell being drawn, its room kept from cell to cell
};

} // namespace report
