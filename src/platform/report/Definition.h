#pragma once

#include "platform/report/Format.h"
#include "platform/report/Formula.h"
#include "platform/report/Template.h"

#include <QColor>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// A report definition file: a JSON text of our own, kept under "Relatorios" as
// REL_CR_<stem>_SQL.rpt and REL_CR_<stem>_ORA.rpt; reports/README.md describes the format.
namespace report {

enum class Dialect { SqlServer, Oracle };

class DefinitionError : public std::runtime_error {
public:
    explicit DefinitionError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

enum class Align { Left, Center, Right };

// What a value too wide for its place becomes: a smaller font, more lines, or cut with "…".
enum class Fit { Shrink, Wrap, Mark };

// Where a report gets its rows.
enum class SourceKind {
    Query, // the whole SELECT that the printing form hands over
    Sql,   // the definition's own query, with {?parameter} and {@formula} marks
    Table, // a table or view, filtered by the selection formula
    None,  // no data: a page made of the header and body lines (a letter, say)
};

using Condition = std::shared_ptr<const FormulaNode>; // null: always

// A font over the one a line would have: what is not given stays.
struct FontChoice {
    std::optional<double> size;
    std::optional<bool> bold;
    std::optional<bool> italic;
};

// A piece of a line placed under a column (or at a position of its own).
struct Cell {
    QString column;          // the column it stands under
    double x = 0;            // or millimetres from the left margin, with its width
    double width = 0;
    TextTemplate text;       // what it prints: a text, or
    Condition value;         // a formula's value in `format`
    Format format;
    std::optional<Align> align;
    std::optional<Fit> fit;
};

struct Line {
    enum class Kind { Text, Parts, Cells, Image, Rule, Space };
    Kind kind = Kind::Text;
    TextTemplate text;                  // Text: across the page
    TextTemplate left, center, right;   // Parts: on one line
    std::vector<Cell> cells;            // Cells
    QString image;                      // Image: a file beside the definition
    double imageWidth = 0, imageHeight = 0; // millimetres
    double space = 0;                   // Space: millimetres
    Align align = Align::Left;
    FontChoice font;
    Condition when;
    bool box = false;                   // a frame around the line
    bool ruleAbove = false;
    bool ruleBelow = false;
    std::optional<QColor> background;
    bool sums = false;                  // the line carries the summed columns of its group or report
};

enum class ParameterType { Text, Number, Date };

struct ParameterDef {
    QString name;     // as the form sends it in this file's dialect ("@LOJA" or "LOJA")
    QString declared; // as the definition declares it, without the dialect's prefix
    ParameterType type = ParameterType::Text;
    std::optional<QString> defaultValue;
};

struct FormulaDef {
    QString name;
    QVariant value; // the definition's own value, used when the form sets none
};

struct ColumnDef {
    QString field;      // a column of the rows or a computed field
    Condition value;    // or a formula (a running total, say)
    TextTemplate title; // a line break makes a heading of two lines
    double width = 25;  // millimetres
    Align align = Align::Left;
    Format format;
    Condition when;     // decided once per print: the column is there or not
    Fit fit = Fit::Mark;
};

struct ComputedField {
    QString name;
    Condition formula;
};

struct SortKey {
    QString field;
    bool descending = false;
};

struct GroupDef {
    QString field;           // a column or a computed field
    bool descending = false;
    std::vector<Line> header; // printed when the group starts
    std::vector<Line> footer; // printed when it ends
    QStringList sums;         // fields summed on the footer's sums line
    bool newPage = false;
    bool repeatHeader = false; // the header again on each page the group continues on
    TextTemplate continued;    // that header's text
};

struct Highlight {
    Condition when;
    FontChoice font;
    std::optional<QColor> background;
};

struct CarryForward {
    QStringList columns;
    TextTemplate bottom; // at the foot of a page the rows go on from
    TextTemplate top;    // at the head of the next page
};

// A format chosen once per print: the first whose condition holds (a parameter that says
// what the figures are: quantities, amounts).
struct FormatChoice {
    Condition when;
    Format format;
};

struct CrosstabDef {
    QString rowField;
    TextTemplate rowTitle;
    TextTemplate rowLabel;
    double rowWidth = 40;
    QString columnField;
    TextTemplate columnTitle;
    double columnWidth = 20;
    Condition monthsFrom; // when given: a column for every month between the two dates
    Condition monthsTo;
    Condition value;      // a formula of summaries over the rows of a cell
    Format format;        // unless one of `formats` holds
    std::vector<FormatChoice> formats;
    TextTemplate totalTitle; // empty: no totals
};

// One data source of a report and what it prints: the report's own, and each section.
struct Part {
    bool main = true;
    SourceKind kind = SourceKind::None;
    QString table;      // Table
    QString selection;  // Table: the definition's own selection formula
    QString orderBy;    // Table: fields of the ORDER BY, each with ASC or DESC
    QString sql;        // Sql: this dialect's text
    QString around;     // Query: this dialect's statement over the form's, which stands at {query}

    std::vector<Line> heading; // a section's lines before its rows
    bool newPage = false;      // a section that starts on a page of its own
    std::vector<ComputedField> fields;
    std::vector<ColumnDef> columns;
    std::vector<SortKey> sort;
    std::vector<GroupDef> groups;
    std::vector<Line> opening; // once, under the column headings, before the first row
    bool sortByGroups = true;
    Condition detailWhen;
    FontChoice detailFont;
    std::vector<Highlight> highlights;
    QStringList totals;
    TextTemplate totalLabel;
    TextTemplate countLine;
    std::vector<Line> summary; // after the totals
    TextTemplate noData;
    std::optional<CrosstabDef> crosstab;
    std::optional<CarryForward> carryForward;

    bool readsData() const { return kind != SourceKind::None; }
};

struct Definition {
    QString path;
    Dialect dialect = Dialect::SqlServer;
    TextTemplate title;
    TextTemplate windowTitle; // the preview's title when the form gives none
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    bool landscape = false;
    double marginMm = 10;
    double fontSize = 8; // points, of the detail lines

    std::vector<FormulaDef> formulas;
    std::vector<ParameterDef> parameters;

    std::vector<Line> header;     // under the title, on every page
    std::vector<Line> body;       // once, before the rows
    std::vector<Line> pageFooter; // at the foot of every page
    std::vector<Part> parts;      // in the order they print; one is the main part

    Part& main();
    const Part& main() const;
    const FormulaDef* formula(const QString& name) const;
    // By the name as sent in this dialect, or as declared.
    const ParameterDef* parameter(const QString& name) const;
};

// Reads and checks a definition; its dialect is the file's own "dialect" entry, else the
// one its name ends with ("_ORA" Oracle, anything else SQL Server). Throws DefinitionError.
Definition loadDefinition(const QString& path);
Definition parseDefinition(const QByteArray& json, const QString& path);

// Copies the report definitions of a source folder into a "Relatorios" folder: a file
// named for its dialect (..._SQL.rpt, ..._ORA.rpt) as it is, any other .rpt file into both
// dialect files (a definition whose dialects differ only by the parameters' prefix and
// by the "sql" entry needs one source), and the images beside them. Returns the files
// written. Throws DefinitionError.
QStringList installDefinitions(const QString& sourceFolder, const QString& targetFolder);

} // namespace report
