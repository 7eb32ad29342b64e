#pragma once

#include "dbengine/ResultSet.h"
#include "platform/report/Canvas.h"
#include "platform/report/Definition.h"

#include <QDateTime>
#include <QSizeF>
#include <map>

// Lays a report out on pages: title and header lines and column headings on every page,
// the body once, the rows with their group headers and subtotals, the grand totals and
// record count, the page footer. Rows stream onto the canvas page after page, so nothing
// but the page at hand is held beyond the rows themselves.
namespace report {

// The values of one print: the definition's formulas and parameters with what the form
// set over them. Keys are the names in lower case (parameters: as sent in the dialect).
struct ReportValues {
    std::map<QString, QVariant> formulas;
    std::map<QString, QVariant> parameters;     // typed: what queries and conditions compare
    std::map<QString, QString> parameterTexts;  // as the form sent them: what the pages show
    QDateTime runAt;
};

QSizeF pageSizeInPoints(const Definition& definition);

class Layout {
public:
    // `rows` is null for a report without data. Throws DefinitionError when a column,
    // group or total names a field that the rows do not have.
    Layout(const Definition& definition, const ReportValues& values, dbengine::ResultSetPtr rows);

    // Draws every page; returns the number of pages.
    int render(Canvas& canvas);

    int recordCount() const { return m_rows ? m_rows->rowCount() : 0; }
    // The window title the definition gives, filled in (empty when it gives none).
    QString windowTitle() const;
    QString title() const;

private:
    struct Column {
        const ColumnDef* def;
        int source; // column of the rows
        dbengine::ColumnType type;
        double x;
        double width;
    };
    struct GroupState {
        int source;       // column of the group's field
        int firstRow = -1;
        qint64 count = 0;
        std::vector<Amount> sums; // by visible column
        std::vector<bool> summed;
    };

    QVariant valueOf(const TextTemplate::Piece& piece, int row, qint64 count) const;
    QString fill(const TextTemplate& text, int row = -1, qint64 count = 0) const;
    bool condition(const Condition& when) const;

    void run(Canvas& canvas, bool measuring);
    void newPage();
    void finishPage();
    void ensureSpace(double height);
    void pageHeader();
    void columnHeadings();
    void bodyLines();
    void groupHeader(std::size_t level, int row);
    void groupFooter(std::size_t level);
    void detail(int row);
    void totals();
    void sumLine(const TextTemplate& label, int row, qint64 count, const std::vector<Amount>& sums,
                 const std::vector<bool>& summed);
    void addTo(std::vector<Amount>& sums, const std::vector<bool>& summed, int row) const;

    const Definition& m_def;
    const ReportValues& m_values;
    dbengine::ResultSetPtr m_rows;
    std::vector<int> m_order;
    QString m_cell; // the text of the cell being drawn, its room kept from cell to cell
    std::vector<Column> m_columns;
    std::vector<GroupState> m_groups;
    std::vector<bool> m_totalSummed;
    std::vector<Amount> m_totals;
    bool m_showDetail = true;
    bool m_showHeadings = false;
    bool m_usesPageCount = false;

    // Page state while drawing.
    Canvas* m_canvas = nullptr;
    bool m_measuring = false;
    QSizeF m_page;
    double m_margin = 0;
    double m_y = 0;
    double m_bottom = 0; // lowest baseline of the page's content
    int m_pageNumber = 0;
    int m_pageCount = 0;
    bool m_pageOpen = false;
    bool m_groupOnPage = false;
};

} // namespace report
