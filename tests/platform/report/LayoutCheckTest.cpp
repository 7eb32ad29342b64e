// The layout check: what a print draws, read back as a reader would find it, a text cut
// with its mark, a number running into the text beside it, figures alone under their label,
// a heading over a column nothing fills, the long listings drawn as prepared lines
// included; and a cross table of months whose bounds give nothing.
#include "platform/report/Layout.h"
#include "platform/report/LayoutCheck.h"
#include "platform/report/ReportTestSupport.h"

#include <gtest/gtest.h>
#include <map>

using namespace report;
using dbengine::Column;
using dbengine::ColumnType;

namespace {

// Every text a layout draws, in order.
class TextsCanvas : public MeasuringCanvas {
public:
    void drawText(double, double, double, Align, const QString& text, const FontSpec&) override { texts << text; }
    QStringList texts;
};

// A canvas that takes prepared lines, as the PDF writer does: it keeps the lines it drew.
class PreparingCanvas : public MeasuringCanvas {
public:
    bool preparesLines() const override { return true; }
    double prepareLine(const std::vector<Box>& boxes, const std::vector<LineText>& texts, const FontSpec&, std::string& out) const override
    {
        out += texts.front().toString().toStdString();
        return boxes.front().x;
    }
    void drawPreparedLine(double, double, std::string_view line, const FontSpec&) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

ReportValues valuesAt()
{
    ReportValues v;
    v.runAt = QDateTime(QDate(2026, 3, 31), QTime(9, 15));
    return v;
}

std::vector<LayoutFault::Kind> kindsOf(const std::vector<LayoutFault>& faults)
{
    std::vector<LayoutFault::Kind> kinds;
    for (const LayoutFault& f : faults)
        kinds.push_back(f.kind);
    return kinds;
}

} // namespace

TEST(LayoutCheck, FindsTheTextsCutAndTheTextsThatRunIntoEachOther)
{
    struct Case {
        const char* name;
        const char* columns;
        std::vector<LayoutFault::Kind> faults;
    };
    const Case cases[] = {
        {"apart", R"([{"field": "Nome", "width": 60}, {"field": "Loja", "width": 20}, {"field": "NSU", "width": 20, "format": "integer"}])", {}},
        {"a name cut", R"([{"field": "Nome", "width": 20, "fit": "mark"}])", {LayoutFault::Kind::Cut}},
        // A number set to the right of its column meets the text set to the left of the next.
        {"a number against a text", R"([{"field": "Nome", "width": 60}, {"field": "NSU", "width": 20, "format": "integer"}, {"field": "Loja", "width": 20, "title": " "}])",
         {LayoutFault::Kind::Overlap}},
        {"a code read from the left", R"([{"field": "Nome", "width": 60}, {"field": "NSU", "width": 20, "format": "integer", "align": "left"}, {"field": "Loja", "width": 20}])", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Definition d = parseDefinition(QString(R"({"source": {"kind": "query"}, "pageFooter": "", "countLine": "", "columns": %1})").arg(c.columns).toUtf8(),
                                             "REL_CR_CHECAGEM_SQL.rpt");
        const ReportValues values = valuesAt();
        Layout layout(d, values,
                      streamsOf(memoryRows({{"Nome", ColumnType::Text}, {"NSU", ColumnType::Integer}, {"Loja", ColumnType::Text}},
                                           {{"Administradora de Cartões do Brasil", 1234567LL, "Centro"}})));
        CheckingCanvas check;
        layout.render(check);
        EXPECT_EQ(kindsOf(check.faults()), c.faults);
        for (const LayoutFault& f : check.faults())
            EXPECT_FALSE(f.describe().isEmpty());
    }
}

// What a reader meets in the sums and the headings: figures pushed to a line of their own
// under their label, and headings over columns that the print never fills; and the
// layouts that read right, which the check leaves alone.
TEST(LayoutCheck, FindsTotalsAloneUnderTheirLabelAndHeadingsOverColumnsNothingFills)
{
    using K = LayoutFault::Kind;
    struct Case {
        const char* name;
        const char* entries;
        bool rows;
        std::vector<LayoutFault::Kind> faults;
    };
    const char* const figure = R"({"field": "Valor", "title": "Valor", "width": 30, "format": "money"})";
    const Case cases[] = {
        {"the labels beside their figures", R"("columns": [{"field": "Nome", "width": 60}, %1], "groups": [{"field": "Loja", "footer": "Total da loja {Loja}"}])",
         true, {}},
        // The summary of an analytic layout: its only column at the left edge.
        {"the figures at the left edge, no room for their labels",
         R"("columns": [%1], "detail": {"when": "False"}, "groups": [{"field": "Loja", "footer": "Total da loja {Loja}"}])", true,
         {K::TotalAlone, K::TotalAlone, K::TotalAlone}},
        {"a label on a line of its own over a sums line without one",
         R"("columns": [{"field": "Nome", "width": 60}, %1], "groups": [{"field": "Loja", "footer": ["Total da loja {Loja}", {"text": "", "sums": true}]}])",
         true, {K::TotalAlone, K::TotalAlone}},
        {"the room of the labels kept by a column without heading",
         R"("columns": [{"value": "''", "width": 60}, %1], "detail": {"when": "False"}, "groups": [{"field": "Loja", "footer": "Total da loja {Loja}"}])",
         true, {}},
        {"headings over the detail lines that never print",
         R"("columns": [{"value": "''", "width": 60}, {"field": "Nome", "width": 30}, {"field": "Obs", "width": 20}, %1], "detail": {"when": "False"})",
         true, {K::EmptyColumn, K::EmptyColumn}},
        // The names of the groups fill the column they start in, which heads them.
        {"a heading over the labels of the groups",
         R"("columns": [{"field": "Nome", "title": "Loja", "width": 60}, {"field": "Obs", "width": 20}, %1], "detail": {"when": "False"},
            "groups": [{"field": "Loja", "footer": "Total da loja {Loja}"}])",
         true, {K::EmptyColumn}},
        {"a column whose values are all empty", R"("columns": [{"field": "Nome", "width": 60}, {"field": "Obs", "width": 20}, %1])", true, {}},
        {"detail lines for some rows only",
         R"("columns": [{"field": "Nome", "width": 60}, {"field": "Obs", "width": 20}, %1], "detail": {"when": "{Valor} > 100"})", true, {}},
        {"no rows, a line of the page under one column",
         R"("columns": [{"field": "Nome", "width": 60}, {"field": "Obs", "width": 20}, %1], "header": [{"cells": [{"column": "Nome", "text": "Anos anteriores"}]}])",
         false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Definition d = parseDefinition(
            QString(R"({"source": {"kind": "query"}, "pageFooter": "", "countLine": "", "sortByGroups": false, "totals": ["Valor"], %1})")
                .arg(QString::fromUtf8(c.entries).arg(QLatin1String(figure)))
                .toUtf8(),
            "REL_CR_CHECAGEM_SQL.rpt");
        const ReportValues values = valuesAt();
        const std::vector<Column> columns{{"Nome", ColumnType::Text}, {"Loja", ColumnType::Text}, {"Obs", ColumnType::Text}, {"Valor", ColumnType::Double}};
        Layout layout(d, values,
                      streamsOf(c.rows ? memoryRows(columns, {{"Ana", "Centro", QVariant(), 150.25}, {"Bia", "Centro", QVariant(), 20.0},
                                                              {"Caio", "Norte", QVariant(), 99.5}})
                                       : memoryRows(columns, {})));
        CheckingCanvas check;
        layout.render(check);
        EXPECT_EQ(kindsOf(check.faults()), c.faults);
        for (const LayoutFault& f : check.faults())
            EXPECT_FALSE(f.describe().isEmpty());
    }
}

// A long listing goes out as prepared lines through the check as it does without it, and the
// check reads each of their texts: a number touching the text beside it, a name cut, a
// column that every line fills with nothing.
TEST(LayoutCheck, ReadsTheTextsOfPreparedLines)
{
    const Definition d = parseDefinition(R"({"source": {"kind": "query"}, "pageFooter": "", "countLine": "", "sort": ["Nome"],
        "columns": [{"field": "Nome", "width": 30, "fit": "mark"}, {"field": "NSU", "width": 20, "format": "integer"}, {"field": "Loja", "width": 20, "title": " "},
                    {"field": "Obs", "width": 20}]})",
                                         "REL_CR_CHECAGEM_SQL.rpt");
    constexpr int kRows = 1500;
    auto rows = std::make_shared<dbengine::ResultSet>(
        std::vector<Column>{{"Nome", ColumnType::Text}, {"NSU", ColumnType::Integer}, {"Loja", ColumnType::Text}, {"Obs", ColumnType::Text}});
    for (int i = 0; i < kRows; ++i)
        rows->appendRow({QStringLiteral("Administradora de Cartões %1").arg(i, 4, 10, QLatin1Char('0')), 1234567LL, "Centro", QVariant()});
    const ReportValues values = valuesAt();
    Layout layout(d, values, streamsOf(rows));
    PreparingCanvas inner;
    CheckingCanvas check(&inner);
    layout.render(check);
    ASSERT_EQ(inner.lines.size(), std::size_t(kRows));
    EXPECT_EQ(inner.lines.front(), "Administradora de Cartões 0000") << "the wrapped canvas gets its own form of the line";
    std::map<LayoutFault::Kind, int> counts;
    for (const LayoutFault& f : check.faults())
        ++counts[f.kind];
    EXPECT_EQ(counts[LayoutFault::Kind::Cut], kRows);
    EXPECT_EQ(counts[LayoutFault::Kind::Overlap], kRows);
    EXPECT_EQ(counts[LayoutFault::Kind::Overflow], 0);
    EXPECT_EQ(counts[LayoutFault::Kind::EmptyColumn], 0) << "a column empty in every row is still filled by the lines";
}

TEST(LayoutCheck, AMonthBoundThatGivesNothingStandsForTheFirstOrLastMonthWithRows)
{
    const Definition d = parseDefinition(R"j({
      "source": {"kind": "query"},
      "fields": {"Mes": "Date(Year({Data}), Month({Data}), 1)"},
      "crosstab": {"rows": {"field": "Loja"},
                   "columns": {"field": "Mes", "title": "{=MonthName({Mes}, True)}", "months": {"from": "IF False THEN CurrentDate()", "to": "IF False THEN CurrentDate()"}},
                   "value": "Count()", "format": "number", "total": "Total"}
    })j", "REL_CR_MESES_SQL.rpt");
    const ReportValues values = valuesAt();
    Layout layout(d, values,
                  streamsOf(memoryRows({{"Loja", ColumnType::Text}, {"Data", ColumnType::DateTime}},
                                       {{"Centro", QDateTime(QDate(2004, 1, 20), QTime(10, 0))}, {"Centro", QDateTime(QDate(2004, 4, 2), QTime(10, 0))}})));
    TextsCanvas canvas;
    layout.render(canvas);
    // January to April, February and March without rows.
    EXPECT_TRUE(canvas.texts.join(u' ').contains("Jan Fev Mar Abr Total")) << canvas.texts.join(u'|').toStdString();
    EXPECT_TRUE(canvas.texts.join(u' ').contains("Centro 1 0 0 1 2")) << canvas.texts.join(u'|').toStdString();
}
