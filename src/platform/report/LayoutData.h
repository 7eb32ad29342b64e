#pragma once

#include "platform/report/Canvas.h"
#include "platform/report/Definition.h"
#include "platform/report/Expression.h"
#include "platform/report/Rows.h"

#include <QDateTime>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// What the layout makes of a definition before it prints: every text, condition and
// formula bound to the columns of its rows, the summaries each place reads, and the state
// the rows leave as they go by. Only the layout's files use it.
namespace report {

// The values of one print: the definition's formulas and parameters with what the form
// set over them. Keys are the names in lower case (parameters: as sent in the dialect).
struct ReportValues {
    std::map<QString, QVariant> formulas;
    std::map<QString, QVariant> parameters;     // typed: what queries and conditions compare
    std::map<QString, QString> parameterTexts;  // as the form sent them: what the pages show
    QDateTime runAt;
};

namespace layout {

// A compiled formula and the entry of the definition it comes from, for the messages.
struct Formula {
    Expr expr;
    QString where;
};

struct Text {
    enum class Special { None, Page, Pages, Count, Date, Time };
    struct Piece {
        QString literal;
        std::optional<Formula> formula; // a field, a formula, a parameter or an expression
        Special special = Special::None;
        Format format;
    };
    std::vector<Piece> pieces;
    bool isEmpty() const { return pieces.empty(); }
    bool usesPageCount() const;
    // The same on every page: literals and constant formulas alone.
    bool isFixed() const;
};

struct CellSpec {
    int column = -1;   // the visible column it stands under; -1: its own place
    bool hidden = false; // under a column that is not printed
    double x = 0;      // points
    double width = 0;
    Text text;
    std::optional<Formula> value;
    Format format;
    Align align = Align::Left;
    Fit fit = Fit::Mark;
};

struct LineSpec {
    const Line* def = nullptr;
    Text text, left, center, right;
    std::vector<CellSpec> cells;
    std::optional<Formula> when;
    ReportImagePtr image;
};

struct Band {
    std::vector<LineSpec> lines;
};

struct Column {
    const ColumnDef* def = nullptr;
    Formula value;
    int source = -1; // a column of the rows read as it is, when the value is that alone
    dbengine::ColumnType type = dbengine::ColumnType::Text;
    Text title;
    double x = 0;
    double width = 0;
};

struct Summary {
    SummaryKind kind = SummaryKind::Count;
    Formula argument;
    int scope = 0; // 0: the part's rows; g + 1: group g
    bool onSumsLine = false; // read by sums lines only, whose height it does not change
    bool carried = false;    // a page's carried sum: takes a row once the row is on its page
};

struct Group {
    const GroupDef* def = nullptr;
    Formula key;
    Band header;
    Band footer;
    Text continued;
    std::vector<int> sums; // per visible column: the summary of its sum, or -1
};

struct Highlight {
    Formula when;
    FontChoice font;
    std::optional<QColor> background;
};

struct Crosstab {
    const CrosstabDef* def = nullptr;
    Formula rowKey;
    Formula columnKey;
    Text rowTitle;
    Text rowLabel;
    Text columnTitle;  // read with the column's key as its field
    Text totalTitle;
    Formula value;     // its summaries read the cell
    std::vector<Summary> summaries;
    std::vector<Formula> formatWhen; // per entry of the definition's formats
    std::optional<Formula> monthsFrom;
    std::optional<Formula> monthsTo;
};

// One data source and all that prints from it, ready to run.
struct Part {
    const report::Part* def = nullptr;
    std::unique_ptr<RowStream> stream;
    std::vector<dbengine::Column> columns; // of the rows
    std::vector<QString> fieldNames;
    std::vector<Formula> fields;           // computed, by index
    std::vector<char> fieldState;          // while compiling: 0 not yet, 1 under way, 2 done
    std::vector<Column> visible;
    std::vector<Group> groups;
    std::vector<std::pair<Formula, bool>> sort; // after the groups; true: descending
    std::optional<Formula> detailWhen;
    std::vector<Highlight> highlights;
    Band heading;
    Band opening;                 // under the column headings, before the first row
    std::vector<int> totals;      // per visible column: the summary of its sum, or -1
    std::vector<int> carry;       // per visible column: its running sum for the carried lines, or -1
    Text totalLabel, countLine, noData, carryBottom, carryTop;
    Band summary;
    std::vector<Summary> summaries;
    std::unique_ptr<Crosstab> crosstab;
    bool needsPrepass = false;     // some place reads a summary before its scope ends
    bool showHeadings = false;
    // The lines of each column's heading, fitted once when no title changes from page to
    // page: a long listing shows them on thousands of pages.
    std::optional<std::vector<std::vector<FittedText>>> headings;
    bool preparable = false;       // its detail lines are plain cells (made ready ahead)

    // The rows when they are held: all read first (sorted, summarised ahead), or kept as
    // they are read (printed twice). `loaded`: every row is held.
    bool materialize = false;
    bool loaded = false;
    HeldRows order;
    dbengine::ResultSetPtr block; // streaming: the block at hand
    int blockRow = 0;
    // Per summary: its value at the end of each instance of its scope, from the first pass.
    std::vector<std::vector<Value>> finished;
};

} // namespace layout
} // namespace report
