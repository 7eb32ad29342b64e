#pragma once

#include "platform/report/Format.h"
#include "platform/report/Formula.h"
#include "platform/report/Template.h"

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

// Where a report gets its rows.
enum class SourceKind {
    Query, // the whole SELECT that the printing form hands over
    Sql,   // the definition's own query, with {?parameter} and {@formula} marks
    Table, // a table or view, filtered by the selection formula
    None,  // no data: a page made of the header and body lines (a letter, say)
};

using Condition = std::shared_ptr<const FormulaNode>; // null: always

struct Line {
    TextTemplate text;
    Align align = Align::Left;
    bool bold = false;
    Condition when;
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
    QString field;
    QString title;
    double width = 25; // millimetres
    Align align = Align::Left;
    ValueFormat format = ValueFormat::Automatic;
    Condition when;
};

struct GroupDef {
    QString field;
    TextTemplate header; // printed when the group starts
    TextTemplate footer; // printed beside the group's subtotals
    QStringList sums;    // fields summed per group
    bool newPage = false;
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

    SourceKind kind = SourceKind::None;
    QString table;         // Table
    QString selection;     // Table: the definition's own selection formula
    QString orderBy;       // Table: column list of the ORDER BY
    QString sql;           // Sql: this dialect's text

    std::vector<Line> header; // under the title, on every page
    std::vector<Line> body;   // once, before the rows
    std::vector<ColumnDef> columns;
    std::vector<GroupDef> groups;
    bool sortByGroups = true;
    Condition detailWhen;      // detail lines shown
    QStringList totals;        // fields summed for the whole report
    TextTemplate totalLabel;   // beside the grand totals
    TextTemplate countLine;    // after the totals; empty: none
    TextTemplate noData;       // instead of the rows when there are none
    TextTemplate pageFooter;   // bottom right of every page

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
// by the "sql" entry needs one source). Returns the files written. Throws DefinitionError.
QStringList installDefinitions(const QString& sourceFolder, const QString& targetFolder);

} // namespace report
