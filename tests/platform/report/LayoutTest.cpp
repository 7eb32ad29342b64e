#include "platform/report/Errors.h"
#include "platform/report/Layout.h"
#include "platform/report/PageSpool.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/PainterCanvas.h"
#include "platform/report/PdfCanvas.h"
#include "platform/report/ReportTestSupport.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

using namespace report;
using dbengine::Column;
using dbengine::ColumnType;

namespace {

// A sales listing grouped by store, as most reports of the system are built.
const char* kSales = R"j({
  "title": "Vendas por Loja",
  "page": {"size": "A4", "orientation": "portrait"},
  "formulas": {"sistema": "'SISTEMA'", "analitico": "True", "periodo": "'(SEM FILTRO)'"},
  "parameters": [{"name": "ADMIN", "prefixed": true, "default": "-1"}],
  "header": ["{@sistema}", {"text": "Período: {@periodo}", "align": "right"}, "Administradora: {?ADMIN}"],
  "source": {"kind": "query"},
  "columns": [
    {"field": "Loja", "title": "Loja", "width": 30},
    {"field": "Data", "title": "Data", "width": 25, "format": "date"},
    {"field": "NSU", "title": "NSU", "width": 25, "when": "{@analitico}"},
    {"field": "Valor", "title": "Valor", "width": 30, "format": "money"}
  ],
  "groups": [{"field": "Loja", "header": "Loja: {Loja}", "footer": "Total da loja {Loja} ({#count} vendas)"}],
  "detail": {"when": "{@analitico}"},
  "totals": ["Valor"]
})j";

// Same order and types as the fields of kSales, so each row given to memoryRows lists store, date,
// NSU and value in this order.
std::vector<Column> salesColumns()
{
    return {{"Loja", ColumnType::Text}, {"Data", ColumnType::DateTime}, {"NSU", ColumnType::Text}, {"Valor", ColumnType::Double}};
}

// Only the day varies, at a fixed time, so the printed dates of one report differ in their day
// field alone.
QDateTime day(int d) { return QDateTime(QDate(2004, 3, d), QTime(10, 30)); }

// Rows 1..count (N, Valor) handed over in blocks of the sizes given, the last size
// repeated, as a database cursor hands them.
class BlockRows : public RowStream {
public:
    // Rows are numbered from 1, so a badRow of 0 puts the out-of-range value on no row.
    BlockRows(int count, std::vector<int> sizes, int badRow = 0) : m_count(count), m_sizes(std::move(sizes)), m_badRow(badRow) {}
    const std::vector<Column>& columns() const override { return m_columns; }
    dbengine::ResultSetPtr next() override
    {
        // m_next past m_count means every row has been handed out, and a null block ends the
        // stream.
        if (m_next > m_count)
            return nullptr;
        // The index is clamped to the last size, so {1, 2047, 5000} gives 1, 2047, 5000, 5000 and
        // so on. m_sizes must not be empty.
        const int size = m_sizes[std::min(m_block++, m_sizes.size() - 1)];
        auto block = std::make_shared<dbengine::ResultSet>(m_columns);
        // The loop stops at the block size or at m_count, whichever comes first, so the last block
        // can be short. With 25000 rows in blocks of 4096, six full blocks hold 24576 rows and the
        // seventh holds 424.
        for (int i = 0; i < size && m_next <= m_count; ++i, ++m_next)
            block->appendRow({qlonglong(m_next), m_next == m_badRow ? 1e300 : 1.5});
        return block;
    }

private:
    // One column list serves every block and columns(), so all blocks share the same shape.
    const std::vector<Column> m_columns{{"N", ColumnType::Integer}, {"Valor", ColumnType::Double}};
    int m_count;
    std::vector<int> m_sizes;
    int m_badRow;
    // Number of the next row to hand out, starting at 1. It is also the value printed in the N
    // column.
    int m_next = 1;
    // Index into m_sizes of the next block. It keeps growing past the end, and the clamp in next()
    // maps it to the last size.
    std::size_t m_block = 0;
};

// Layout takes a vector of streams. Here it holds exactly one BlockRows, owned by the vector and
// then by the Layout it is moved into.
std::vector<std::unique_ptr<RowStream>> blockStreams(int count, std::vector<int> sizes, int badRow = 0)
{
    std::vector<std::unique_ptr<RowStream>> streams;
    streams.push_back(std::make_unique<BlockRows>(count, std::move(sizes), badRow));
    return streams;
}

// The header shows {#pages}, which is known only after the last page, so every page of this report
// depends on the count being filled in late. The Valor total is 1.5 × the number of rows.
const char* kNumbered = R"j({
  "title": "Numerada", "source": {"kind": "query"},
  "header": [{"text": "{#pages} páginas", "align": "right"}],
  "columns": [{"field": "N", "title": "Número", "format": "integer"}, {"field": "Valor", "format": "money"}],
  "totals": ["Valor"]
})j";

// Each test gets a fresh QTemporaryDir, so file names can repeat across tests and leftover files
// are removed with the fixture.
class ReportLayout : public ::testing::Test {
protected:
    // Values as the control makes them: the definition's own, then what a test sets.
    ReportValues valuesOf(const Definition& d, std::map<QString, QVariant> formulas = {})
    {
        // A ReportValues holds the fixed run time, the formula values keyed by lower-cased name,
        // and parameter values and texts taken from the defaults.
        ReportValues v;
        // A fixed run time keeps any printed run time the same from one run to the next.
        v.runAt = QDateTime(QDate(2026, 3, 31), QTime(9, 15));
        // The override map is looked up by the formula's name as the definition writes it, but
        // stored lower-cased. A test must pass "analitico" exactly as kSales spells it.
        for (const FormulaDef& f : d.formulas)
            v.formulas[f.name.toLower()] = formulas.count(f.name) ? formulas[f.name] : f.value;
        // Each parameter's default is dereferenced without a check, so every definition used here
        // must give each parameter a default, as all of them do.
        for (const ParameterDef& p : d.parameters) {
            v.parameters[p.name.toLower()] = *p.defaultValue;
            // The same default is used for the value and for the text shown for it, e.g. "-1" for
            // ADMIN, which prints as "Administradora: -1".
            v.parameterTexts[p.name.toLower()] = *p.defaultValue;
        }
        return v;
    }

    // Renders the whole report into a file in the temporary directory and returns the page count
    // that Layout::render reports. The page count is also checked against the canvas's own count.
    int renderPdf(const Definition& d, const ReportValues& values, dbengine::ResultSetPtr rows, const QString& file)
    {
        // streamsOf turns one result set into the stream vector Layout expects. A null set is
        // passed on as given, as the letter report below does.
        Layout layout(d, values, streamsOf(std::move(rows)));
        QFile out(m_dir.filePath(file));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        // Page size in points from the definition's size and orientation, so the canvas matches
        // the layout's page.
        const QSizeF page = pageSizeInPoints(d);
        PdfCanvas canvas(out, page.width(), page.height(), "Teste");
        const int pages = layout.render(canvas);
        // finish is checked before the counts are compared, so a failed write fails the test even
        // when the page counts agree.
        EXPECT_TRUE(canvas.finish());
        EXPECT_EQ(canvas.pageCount(), pages);
        return pages;
    }

    QString path(const QString& file) const { return m_dir.filePath(file); }

    QTemporaryDir m_dir;
};

} // namespace

// Rows come in unsorted, with one row lacking both store and value. The groups print sorted, and
// the null value counts as 0,00 in the sums. Centro sums 1000.00 + 0.50 = 1.000,50 and Norte sums
// 10.10 + 5.05 = 15,15. The grand total is 0 + 1000.50 + 15.15 = 1.015,65, and the record count of
// 5 includes the row without a store.
TEST_F(ReportLayout, PrintsGroupsSubtotalsTotalsAndTheRecordCount)
{
    const Definition d = parseDefinition(kSales, "REL_CR_VENDAS_SQL.rpt");
    const auto rows = memoryRows(salesColumns(), {
        {QString("Norte"), day(2), QString("111"), 10.10},
        {QString("Centro"), day(1), QString("222"), 1000.00},
        {QString("Norte"), day(3), QString("333"), 5.05},
        {QString("Centro"), day(4), QString("444"), 0.5},
        {QVariant(QMetaType(QMetaType::QString)), day(5), QString("555"), QVariant(QMetaType(QMetaType::Double))},
    });
    // Asserted first so that the line-by-line comparison below covers a single page.
    ASSERT_EQ(renderPdf(d, valuesOf(d), rows, "vendas.pdf"), 1);
    // The expected lines put single spaces between cells, so the comparison relies on
    // squeezedLines reducing the gaps between drawn texts.
    const QStringList lines = squeezedLines(pdfText(path("vendas.pdf")));
    const QStringList expected = {
        "Vendas por Loja",
        "SISTEMA",
        "Período: (SEM FILTRO)",
        "Administradora: -1",
        "Loja Data NSU Valor",
        "Loja:", // the rows without a store come first, grouped under an empty name
        "05/03/2004 555",
        "Total da loja (1 vendas) 0,00",
        "Loja: Centro",
        "Centro 01/03/2004 222 1.000,00",
        "Centro 04/03/2004 444 0,50",
        "Total da loja Centro (2 vendas) 1.000,50",
        "Loja: Norte",
        "Norte 02/03/2004 111 10,10",
        "Norte 03/03/2004 333 5,05",
        "Total da loja Norte (2 vendas) 15,15",
        "Total geral 1.015,65",
        "Total de registros: 5",
        "Página 1 de 1",
    };
    // Exact equality fixes the order of groups and rows, the number format with a dot for
    // thousands and a comma for decimals, and every header and footer line.
    EXPECT_EQ(lines, expected);
}

// With analitico set to False, the detail's "when" hides every row line and the NSU column's
// "when" hides its heading. The group footers and the grand total still print.
TEST_F(ReportLayout, SyntheticVariantHidesDetailsAndItsColumns)
{
    const Definition d = parseDefinition(kSales, "REL_CR_VENDAS_SQL.rpt");
    const auto rows = memoryRows(salesColumns(), {
        {QString("Centro"), day(1), QString("222"), 1000.00},
        {QString("Centro"), day(4), QString("444"), 0.5},
    });
    // The override goes through valuesOf, so only analitico changes and sistema and periodo keep
    // the definition's values.
    renderPdf(d, valuesOf(d, {{"analitico", false}}), rows, "sintetico.pdf");
    const QString text = pdfText(path("sintetico.pdf"));
    EXPECT_TRUE(text.contains("Total da loja Centro (2 vendas)"));
    EXPECT_TRUE(text.contains("1.000,50"));
    EXPECT_FALSE(text.contains("222")) << "no detail lines";
    EXPECT_FALSE(text.contains("NSU")) << "the hidden column has no heading";
}

// Rows 1 to 100 fall in group 1 and rows 101 to 150 in group 2. newPage starts each group on a
// fresh page, and the title, headings and page footer repeat on each page.
TEST_F(ReportLayout, RepeatsHeadingsOnEveryPageAndNumbersThePages)
{
    const Definition d = parseDefinition(R"j({
      "title": "Lista", "source": {"kind": "query"},
      "columns": [{"field": "N", "title": "Número", "format": "integer"}],
      "groups": [{"field": "G", "header": "Grupo {G}", "newPage": true}]
    })j", "REL_CR_LISTA_SQL.rpt");
    auto rows = std::make_shared<dbengine::ResultSet>(std::vector<Column>{{"N", ColumnType::Integer}, {"G", ColumnType::Integer}});
    for (int i = 1; i <= 150; ++i)
        rows->appendRow({qlonglong(i), qlonglong(i <= 100 ? 1 : 2)});
    const int pages = renderPdf(d, valuesOf(d), rows, "lista.pdf");
    const QStringList text = pdfPages(path("lista.pdf"));
    ASSERT_EQ(text.size(), pages);
    // Group 1 alone needs at least two pages and group 2 starts a third, so fewer than three pages
    // means a page break was lost.
    ASSERT_GE(pages, 3) << "100 rows do not fit one page, and group 2 starts its own";
    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(text[p].contains("Lista"));
        EXPECT_TRUE(text[p].contains("Número"));
        EXPECT_TRUE(text[p].contains(QString("Página %1 de %2").arg(p + 1).arg(pages)));
    }
    // The header of group 2 is on the last page and not on the one before it. So group 2 began on
    // a new page and its 50 rows fit on that page.
    EXPECT_TRUE(squeezedLines(text[pages - 1]).contains("Grupo 2"));
    EXPECT_FALSE(text[pages - 2].contains("Grupo 2"));
    // The count line comes once, after the last group, and counts the rows of both groups.
    EXPECT_TRUE(text[pages - 1].contains("Total de registros: 150"));
}

TEST_F(ReportLayout, AColumnTitleThatReadsTheRowAtHandChangesFromPageToPage)
{
    // Titles that are the same on every page are fitted once for the whole print; one that
    // shows a field shows that of the row at hand on each page.
    const Definition d = parseDefinition(R"j({
      "title": "Lista", "source": {"kind": "query"},
      "formulas": {"rotulo": "'Valor'"},
      "columns": [{"field": "N", "title": "Lote {G}", "format": "integer"}, {"field": "V", "title": "{@rotulo}"}],
      "groups": [{"field": "G", "header": "Grupo {G}", "newPage": true}]
    })j", "REL_CR_LISTA_SQL.rpt");
    // V repeats N, so the column titled by the constant formula still has data on every row.
    auto rows = std::make_shared<dbengine::ResultSet>(
        std::vector<Column>{{"N", ColumnType::Integer}, {"G", ColumnType::Integer}, {"V", ColumnType::Integer}});
    for (int i = 1; i <= 150; ++i)
        rows->appendRow({qlonglong(i), qlonglong(i <= 100 ? 1 : 2), qlonglong(i)});
    const int pages = renderPdf(d, valuesOf(d), rows, "lotes.pdf");
    const QStringList text = pdfPages(path("lotes.pdf"));
    ASSERT_EQ(text.size(), pages);
    ASSERT_GE(pages, 3);
    // "{@rotulo}" gives the same title, Valor, on every page.
    for (int p = 0; p < pages; ++p)
        EXPECT_TRUE(text[p].contains("Valor")) << p;
    // The title "Lote {G}" is filled from the row at hand, so the pages of group 1 show "Lote 1"
    // and the last page, group 2's, shows "Lote 2".
    EXPECT_TRUE(text[pages - 2].contains("Lote 1"));
    EXPECT_FALSE(text[pages - 2].contains("Lote 2"));
    EXPECT_TRUE(text[pages - 1].contains("Lote 2"));
}

TEST_F(ReportLayout, NoDataAndNoSourceReports)
{
    // noData holds a formula reference, so the no-data text is filled in like any other text.
    const Definition list = parseDefinition(R"j({
      "title": "Lista", "source": {"kind": "query"}, "noData": "Nada a listar para {@sistema}.",
      "formulas": {"sistema": "'ZWQ'"},
      "columns": [{"field": "N"}], "totals": ["N"]
    })j", "REL_CR_LISTA_SQL.rpt");
    // A result set with its column but no rows: the layout prints the noData text and a record
    // count of 0.
    renderPdf(list, valuesOf(list), memoryRows({{"N", ColumnType::Integer}}, {}), "vazio.pdf");
    const QStringList empty = squeezedLines(pdfText(path("vazio.pdf")));
    EXPECT_TRUE(empty.contains("Nada a listar para ZWQ."));
    EXPECT_TRUE(empty.contains("Total de registros: 0"));
    // Totals are defined, but with no rows no grand total line is drawn.
    EXPECT_FALSE(empty.join(' ').contains("Total geral"));

    // A letter: its body only, wrapped to the page, with the parameters filled in.
    const Definition letter = parseDefinition(R"j({
      "parameters": [{"name": "@CIDADE", "default": "São Paulo"}, {"name": "@VALOR", "default": "1.234,56"}],
      "source": {"kind": "none"}, "pageFooter": "",
      "body": [{"text": "{?@CIDADE}, 31 de março de 2026", "align": "right"}, "",
               "Confirmamos o valor pendente de R$ {?@VALOR} em nome da empresa, conforme os registros que constam de nossos arquivos nesta data, para fins de auditoria."]
    })j", "REL_CR_CARTA_SQL.rpt");
    // "none" as the source takes no rows, so nullptr is passed. The empty pageFooter drops the
    // page-number line, and the whole body fits on one page.
    ASSERT_EQ(renderPdf(letter, valuesOf(letter), nullptr, "carta.pdf"), 1);
    const QStringList lines = squeezedLines(pdfText(path("carta.pdf")));
    ASSERT_GE(lines.size(), 3) << lines.join('\n').toStdString();
    // The right-aligned line with the city parameter filled in comes first, and nothing from the
    // page header or footer comes before it.
    EXPECT_EQ(lines[0], "São Paulo, 31 de março de 2026");
    // The empty body entry yields no text to extract, so the paragraph begins at lines[1] with the
    // value parameter filled in.
    EXPECT_TRUE(lines[1].startsWith("Confirmamos o valor pendente de R$ 1.234,56"));
    EXPECT_TRUE(lines.last().endsWith("para fins de auditoria.")) << "the long paragraph wraps onto more lines";
}

TEST_F(ReportLayout, PainterOutputShowsTheSameReport)
{
    // The preview and the printer draw through a painter; a painter on a PDF writer shows
    // what they get.
    const Definition d = parseDefinition(kSales, "REL_CR_VENDAS_SQL.rpt");
    // One row gives one group. Its subtotal and the grand total are both 1.000,00.
    const auto rows = memoryRows(salesColumns(), {{QString("Centro"), day(1), QString("222"), 1000.00}});
    const ReportValues values = valuesOf(d);
    Layout layout(d, values, streamsOf(rows));
    QPdfWriter writer(path("painter.pdf"));
    // Zero margins make the writer's page the full page, so the PainterCanvas coordinates line up
    // with those PdfCanvas uses.
    writer.setPageSize(QPageSize(d.pageSize));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    // The canvas draws through the painter and takes the page breaks from the writer.
    PainterCanvas canvas(painter, writer);
    EXPECT_EQ(layout.render(canvas), 1);
    // Ending the painter completes the document that QPdfWriter writes, so the file is whole
    // before pdfText reads it.
    painter.end();
    const QStringList lines = squeezedLines(pdfText(path("painter.pdf")));
    EXPECT_TRUE(lines.contains("Vendas por Loja"));
    EXPECT_TRUE(lines.contains("Centro 01/03/2004 222 1.000,00"));
    EXPECT_TRUE(lines.contains("Total geral 1.000,00"));
}

TEST_F(ReportLayout, RefusesColumnsTheDataDoesNotHave)
{
    // The data below has only Loja. columns[1] of kSales, Data, is the first field in the
    // definition that the data lacks.
    const Definition d = parseDefinition(kSales, "REL_CR_VENDAS_SQL.rpt");
    const ReportValues values = valuesOf(d);
    try {
        // The check runs in the Layout constructor, so the failure comes before any page is
        // rendered. Reaching the next line means the constructor did not throw.
        Layout layout(d, values, streamsOf(memoryRows({{"Loja", ColumnType::Text}}, {})));
        ADD_FAILURE() << "accepted";
    } catch (const RunTimeError& e) {
        // A field missing from the data is reported as a formula error, and the message names the
        // entry of the definition and the field.
        EXPECT_EQ(e.number(), kErrFormula);
        EXPECT_TRUE(e.description().contains("columns[1], posição 1: o campo {Data} não está nos dados")) << e.description().toStdString();
    }
}

TEST_F(ReportLayout, FiftyThousandRowsStreamIntoPages)
{
    const Definition d = parseDefinition(R"j({
      "title": "Transações", "page": {"orientation": "landscape"}, "source": {"kind": "query"},
      "columns": [
        {"field": "Id", "width": 20, "format": "integer"}, {"field": "Loja", "width": 40},
        {"field": "Data", "width": 35, "format": "datetime"}, {"field": "NSU", "width": 30},
        {"field": "Admin", "width": 25}, {"field": "Status", "width": 20},
        {"field": "Parcelas", "width": 20, "format": "integer"}, {"field": "Valor", "width": 35, "format": "money"}
      ],
      "totals": ["Valor"]
    })j", "REL_CR_TRANSACOES_SQL.rpt");
    // Eight typed columns, so the line for each row carries every format the report uses: integer,
    // date-time and money.
    auto rows = std::make_shared<dbengine::ResultSet>(std::vector<Column>{
        {"Id", ColumnType::Integer}, {"Loja", ColumnType::Text}, {"Data", ColumnType::DateTime}, {"NSU", ColumnType::Text},
        {"Admin", ColumnType::Text}, {"Status", ColumnType::Text}, {"Parcelas", ColumnType::Integer}, {"Valor", ColumnType::Double}});
    const int count = 50000;
    // Room for all 50000 rows is reserved, so appending does not reallocate the storage as it
    // grows.
    rows->reserve(count);
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
    for (int i = 1; i <= count; ++i) {
        // For i = 50000: 50000 mod 97 = 45, 50000 mod 7 = 6, 50000 mod 12 + 1 = 9 and NSU 950000.
        // 50000 minutes past the start is 34 days and 17 h 20 min later, which prints the time
        // 01:20:00.
        rows->appendRow({qlonglong(i), QString("Loja %1").arg(i % 97), start.addSecs(i * 60), QString::number(900000 + i),
                         QString("ADM%1").arg(i % 7), QString("CM"), qlonglong(i % 12 + 1), 1.25});
    }
    const int pages = renderPdf(d, valuesOf(d), rows, "grande.pdf");
    const QStringList text = pdfPages(path("grande.pdf"));
    ASSERT_EQ(text.size(), pages);
    // Landscape pages of single-line rows: 50000 rows need well over 500 pages.
    EXPECT_GT(pages, 500);
    EXPECT_TRUE(squeezedLines(text.first()).contains("1 Loja 1 01/01/2026 08:01:00 900001 ADM1 CM 2 1,25"));
    const QStringList last = squeezedLines(text.last());
    EXPECT_TRUE(last.contains("50000 Loja 45 05/02/2026 01:20:00 950000 ADM6 CM 9 1,25"));
    // 50000 × 1.25 = 62.500,00. The record count uses the thousands separator too.
    EXPECT_TRUE(last.contains("Total geral 62.500,00"));
    EXPECT_TRUE(last.contains("Total de registros: 50.000"));
    EXPECT_TRUE(last.contains(QString("Página %1 de %1").arg(pages)));
    // One text array a line, every page's stream compressed: written plainly, a line of
    // these rows takes about a hundred bytes.
    QFile file(path("grande.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // One compressed content stream per page. The exact count also shows that no other object in
    // the file uses this filter.
    EXPECT_EQ(bytes.count("/Filter /FlateDecode"), pages);
    // Under 60 bytes per row on average, where plain text would take about a hundred per line.
    EXPECT_LT(bytes.size(), 60 * count);
}

TEST_F(ReportLayout, GroupsAndSortsTextsInTheOrderOfTheLanguage)
{
    // Empty pageFooter, countLine and group footer drop those lines. What is left is the group
    // header lines and one client per row.
    const Definition d = parseDefinition(R"j({
      "source": {"kind": "query"}, "pageFooter": "", "countLine": "",
      "columns": [{"field": "Cliente", "width": 40}],
      "groups": [{"field": "Loja", "header": "Loja {Loja}", "footer": ""}],
      "sort": [{"field": "Cliente", "order": "desc"}]
    })j", "REL_CR_LOJAS_SQL.rpt");
    const auto rows = memoryRows({{"Loja", ColumnType::Text}, {"Cliente", ColumnType::Text}}, {
        {QString("Zebra"), QString("b")}, {QString("avenida"), QString("a")}, {QString("Açaí"), QString("ana")},
        {QString("Açaí"), QString("Álvaro")}, {QString("Ábaco"), QString("x")}, {QString("Élan"), QString("y")},
        {QString("Abacate"), QString("z")}, {QString("Açaí"), QString("Bruno")},
    });
    renderPdf(d, valuesOf(d), rows, "lojas.pdf");
    // Stores follow the language's order, in which accents and case decide only between otherwise
    // equal words: Abacate, Ábaco, Açaí, avenida, Élan, Zebra. Inside Açaí the clients are sorted
    // descending, so Bruno, ana, Álvaro.
    const QStringList expected = {"Loja Abacate", "z", "Loja Ábaco", "x", "Loja Açaí", "Bruno", "ana", "Álvaro",
                                  "Loja avenida", "a", "Loja Élan", "y", "Loja Zebra", "b"};
    QStringList lines = squeezedLines(pdfText(path("lojas.pdf")));
    // The column heading and any line that reads just Total are removed, so only group headers and
    // detail lines are compared.
    lines.removeAll("Cliente");
    lines.removeAll("Total");
    EXPECT_EQ(lines, expected);
}

TEST_F(ReportLayout, AValueTooWideForItsColumnIsNeverCutSilently)
{
    // Four columns, each too narrow for its value: text is cut, Obs wraps, the money value must
    // stay whole, and Codigo fits as it is.
    const Definition d = parseDefinition(R"j({
      "source": {"kind": "query"}, "pageFooter": "", "countLine": "",
      "columns": [
        {"field": "Nome", "width": 25},
        {"field": "Obs", "width": 30, "fit": "wrap"},
        {"field": "Valor", "width": 14, "format": "money"},
        {"field": "Codigo", "width": 20}
      ]
    })j", "REL_CR_LARGOS_SQL.rpt");
    const auto rows = memoryRows({{"Nome", ColumnType::Text}, {"Obs", ColumnType::Text}, {"Valor", ColumnType::Double}, {"Codigo", ColumnType::Text}}, {
        {QString("Supermercados Brasileiros Reunidos"), QString("uma observação longa que não cabe numa linha"), 123456789.12, QString("X1")},
    });
    renderPdf(d, valuesOf(d), rows, "largos.pdf");
    const QString text = pdfText(path("largos.pdf"));
    // A money value that does not fit is drawn smaller, never cut, so all of its digits are
    // printed.
    EXPECT_TRUE(text.contains("123.456.789,12")) << "the number shrinks, whole:\n" << text.toStdString();
    // Text that does not fit and has no fit rule is cut and ends with the ellipsis mark.
    EXPECT_TRUE(text.contains("Supermercados…")) << "a text cut shows its mark:\n" << text.toStdString();
    for (const char* word : {"uma", "observação", "longa", "que", "não", "cabe", "numa", "linha"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << " lost from the wrapped text";
    const std::vector<PdfWord> words = pdfWords(path("largos.pdf"));
    const PdfWord number = pdfWord(words, "123.456.789,12");
    const PdfWord code = pdfWord(words, "X1");
    // Taller extents mean a larger font: the number's box is lower than the normal-size code
    // beside it.
    EXPECT_LT(number.yMax - number.yMin, code.yMax - code.yMin) << "drawn smaller";
    // A larger y is lower on the page here. The last word of the wrap starts below the first
    // word's line, with 0.5 pt of tolerance.
    EXPECT_GT(pdfWord(words, "linha").yMin, pdfWord(words, "uma").yMax - 0.5) << "the text goes on below";
}

namespace {

// Rows made block after block, as a cursor gives them, counting the blocks handed out.
class CountedRows : public RowStream {
public:
    // Hands out blocks full blocks of rowsPerBlock rows each; unlike BlockRows, no block is short.
    CountedRows(int blocks, int rowsPerBlock) : m_blocks(blocks), m_rows(rowsPerBlock) {}
    const std::vector<Column>& columns() const override { return m_columns; }
    dbengine::ResultSetPtr next() override
    {
        // Once m_blocks blocks have been handed out, the stream ends with a null block.
        if (m_handed == m_blocks)
            return nullptr;
        auto block = std::make_shared<dbengine::ResultSet>(m_columns);
        for (int i = 0; i < m_rows; ++i)
            block->appendRow({qlonglong(m_handed * m_rows + i + 1), 1.0});
        // Counted after the block is filled, so handed() is the number of blocks already returned
        // to the layout.
        ++m_handed;
        return block;
    }
    int handed() const { return m_handed; }

private:
    std::vector<Column> m_columns{{"N", ColumnType::Integer}, {"Valor", ColumnType::Double}};
    int m_blocks;
    int m_rows;
    int m_handed = 0;
};

// The texts a page draws.
class TextsOf : public Canvas {
public:
    // Cleared at each beginPage, so after replaying one page it holds just that page's texts, in
    // drawing order.
    QStringList texts;
    void beginPage() override { texts.clear(); }
    void endPage() override {}
    // Only the string is kept. Position, width, alignment and font are dropped.
    void drawText(double, double, double, Align, const QString& text, const FontSpec&) override { texts << text; }
    void drawLine(double, double, double, double, double) override {}
    void drawRect(double, double, double, double, double, const QColor&) override {}
    void drawImage(double, double, double, double, const ReportImagePtr&) override {}
};

} // namespace

TEST_F(ReportLayout, ThePreviewLaysPagesOutAsTheRowsComeAndFillsInThePageCount)
{
    const Definition d = parseDefinition(R"j({
      "title": "Lista", "source": {"kind": "query"},
      "columns": [{"field": "N", "format": "integer"}, {"field": "Valor", "format": "money"}],
      "totals": ["Valor"]
    })j", "REL_CR_LISTA_SQL.rpt");
    // 20 blocks of 500 rows make 10000 rows and far more than 100 pages.
    auto rows = std::make_unique<CountedRows>(20, 500);
    // A reference taken before ownership moves into the streams. It stays valid while the layout
    // holds the stream, which is for the rest of the test.
    const CountedRows& counted = *rows;
    std::vector<std::unique_ptr<RowStream>> streams;
    streams.push_back(std::move(rows));
    const ReportValues values = valuesOf(d);
    // Deferred: pages are laid out and spooled as rows come in, before the total page count is
    // known.
    Layout layout(d, values, std::move(streams), Layout::PageCount::Deferred);
    PageSpool spool;
    int blocksAtFirstPage = -1;
    QStringList firstPageThen;
    // The guard on blocksAtFirstPage makes the capture happen once, at the first listener call
    // that finds a page in the spool.
    spool.setListener([&] {
        if (blocksAtFirstPage < 0 && spool.pageCount() >= 1) {
            blocksAtFirstPage = counted.handed();
            TextsOf page;
            // Page 0 is replayed while the render is still running, to see what the preview shows
            // at that moment.
            spool.replay(0, page);
            firstPageThen = page.texts;
        }
    });
    const int pages = layout.render(spool);
    spool.finish();
    // Only one block had been read when the first page appeared, so the layout does not read every
    // row before it emits a page.
    EXPECT_EQ(blocksAtFirstPage, 1) << "the first page came from the first block of rows";
    // Before the count is known, the footer shows the pages so far followed by "+".
    EXPECT_TRUE(firstPageThen.contains("Página 1 de 1+")) << firstPageThen.join(" | ").toStdString();
    ASSERT_EQ(spool.pageCount(), pages);
    EXPECT_GT(pages, 100);
    TextsOf last;
    spool.replay(pages - 1, last);
    // After the render, the last page shows the final count in both places.
    EXPECT_TRUE(last.texts.contains(QString("Página %1 de %1").arg(pages)));
    EXPECT_TRUE(last.texts.contains("10.000,00")) << "the total of every row";
    // The layout counted every row from all 20 blocks: 20 × 500.
    EXPECT_EQ(layout.recordCount(), 10000);
}

TEST_F(ReportLayout, ATextOutsideWindows1252SendsTheWholeReportThroughQtsEngine)
{
    const Definition d = parseDefinition(R"j({
      "title": "Clientes", "source": {"kind": "query"},
      "columns": [{"field": "N", "format": "integer"}, {"field": "Nome", "width": 50}]
    })j", "REL_CR_CLIENTES_SQL.rpt");
    // Row 1040 holds letters outside the Windows-1252 set. The test expects the whole report, not
    // just that row, to be written with embedded fonts.
    auto rows = std::make_shared<dbengine::ResultSet>(std::vector<Column>{{"N", ColumnType::Integer}, {"Nome", ColumnType::Text}});
    // Enough rows for the lines made ready ahead on other threads, the odd one near the end.
    for (int i = 1; i <= 1050; ++i)
        rows->appendRow({qlonglong(i), i == 1040 ? QString("Cliente Ωmega Łódź") : QString("Cliente %1").arg(i)});
    const ReportValues values = valuesOf(d);
    Layout layout(d, values, streamsOf(rows));
    // writePdfFile takes the target path, page size and title, calls the callback with its canvas,
    // and returns the page count the callback gives.
    const int pages = writePdfFile(path("clientes.pdf"), pageSizeInPoints(d), "Clientes",
                                   [&](Canvas& canvas) { return layout.render(canvas); });
    const QStringList text = pdfPages(path("clientes.pdf"));
    ASSERT_EQ(text.size(), pages);
    EXPECT_TRUE(squeezedLines(text.first()).contains("1 Cliente 1"));
    // The odd text comes out unchanged, so it was drawn with fonts that cover its letters.
    EXPECT_TRUE(text.join('\n').contains("1040 Cliente Ωmega Łódź"));
    EXPECT_TRUE(squeezedLines(text.last()).contains(QString("Página %1 de %1").arg(pages)));
    const QStringList fonts = pdfFonts(path("clientes.pdf"));
    // Every font listed for the file must be embedded.
    EXPECT_TRUE(std::all_of(fonts.begin(), fonts.end(), [](const QString& f) { return f.endsWith("(embedded)"); }))
        << fonts.join(", ").toStdString();
}

TEST_F(ReportLayout, RowsReadInBlocksOfAnySizePrintInTheirOrderUnderTheirPageCount)
{
    // Lines are made ready in blocks of their own while the rows come in blocks of other
    // sizes; the page count goes into the header and the footer after the last page.
    const Definition d = parseDefinition(kNumbered, "REL_CR_NUMERADA_SQL.rpt");
    const int count = 9000;
    // 1500 divides 9000. 4096 leaves a short last block of 808. {1, 2047, 5000} gives 1 + 2047 +
    // 5000 = 7048 and then a last block of 1952.
    for (const std::vector<int>& sizes : {std::vector<int>{1500}, {4096}, {1, 2047, 5000}}) {
        // The trace value is the block size, or -1 for the case with mixed sizes.
        SCOPED_TRACE(sizes.size() == 1 ? sizes[0] : -1);
        const ReportValues values = valuesOf(d);
        Layout layout(d, values, blockStreams(count, sizes));
        const int pages = writePdfFile(path("numerada.pdf"), pageSizeInPoints(d), "Numerada",
                                       [&](Canvas& canvas) { return layout.render(canvas); });
        const QStringList text = pdfPages(path("numerada.pdf"));
        ASSERT_EQ(text.size(), pages);
        ASSERT_GT(pages, 100);
        int expected = 1;
        // expected advances only on the line "n 1,50" for the next n in page order. A missing or
        // out-of-order row leaves it short of count + 1.
        for (int p = 0; p < pages; ++p) {
            const QStringList lines = squeezedLines(text[p]);
            // The header's count is filled in on every page, not just those laid out after the
            // last row was read.
            ASSERT_TRUE(lines.contains(QString("%1 páginas").arg(pages))) << p;
            ASSERT_TRUE(lines.contains(QString("Página %1 de %2").arg(p + 1).arg(pages))) << p;
            for (const QString& line : lines) {
                if (line == QString("%1 1,50").arg(expected))
                    ++expected;
            }
        }
        EXPECT_EQ(expected, count + 1) << "every row once, in its order";
        // 9000 × 1.5 = 13.500,00, whatever the block sizes.
        EXPECT_TRUE(squeezedLines(text.last()).contains("Total geral 13.500,00"));
        // The count texts keep their places: right-aligned on the margin, as any other text.
        const std::vector<PdfWord> words = pdfWords(path("numerada.pdf"));
        // The "páginas" word on the first page and on the last page. Their right edges must match,
        // though the count is written after every page is laid out.
        const PdfWord first = pdfWord(words, "páginas", 1);
        const PdfWord last = pdfWord(words, "páginas", pages);
        EXPECT_NEAR(first.xMax, last.xMax, 0.5);
        // Right-aligned text ends 2 pt inside the margin. The margin is converted to points as mm
        // × 72 / 25.4, so 10 mm would be about 28.35 pt.
        EXPECT_NEAR(first.xMax, pageSizeInPoints(d).width() - d.marginMm * 72 / 25.4 - 2, 1.5);
    }
}

TEST_F(ReportLayout, AValueOutOfRangeInALineMadeReadyAheadFailsThePrintAndLeavesNoFile)
{
    // No total: the value reaches no sum drawn on the layout's own thread first.
    const Definition d = parseDefinition(R"j({
      "title": "Falha", "source": {"kind": "query"},
      "columns": [{"field": "N", "format": "integer"}, {"field": "Valor", "format": "money"}]
    })j", "REL_CR_FALHA_SQL.rpt");
    // In an early block of lines, a late one, and the last, short one.
    for (const int bad : {3000, 20000, 24999}) {
        SCOPED_TRACE(bad);
        const ReportValues values = valuesOf(d);
        // One stream of 25000 rows in blocks of 4096, with 1e300 on the bad row.
        Layout layout(d, values, blockStreams(25000, {4096}, bad));
        try {
            writePdfFile(path("falha.pdf"), pageSizeInPoints(d), "Falha", [&](Canvas& canvas) { return layout.render(canvas); });
            ADD_FAILURE() << "printed";
        } catch (const RunTimeError& e) {
            // The out-of-range value is reported as the range error, with Valor named in the
            // message.
            EXPECT_EQ(e.number(), kErrValueRange);
            EXPECT_TRUE(e.description().contains("Valor")) << e.description().toStdString();
        }
        // filter matches any name containing "falha.pdf", so it also finds the hidden partial file
        // that writePdfFile names after the target.
        EXPECT_TRUE(QDir(path("")).entryList(QDir::Files | QDir::Hidden).filter("falha.pdf").isEmpty())
            << "neither the file nor its part is left";
    }
}

TEST_F(ReportLayout, APrintRemovesThePartialFilesOfPrintsThatWereStopped)
{
    const Definition d = parseDefinition(R"j({
      "title": "Partes", "source": {"kind": "query"},
      "columns": [{"field": "N", "format": "integer"}, {"field": "Valor", "format": "money"}]
    })j", "REL_CR_PARTES_SQL.rpt");
    // A process that has ended, and one that runs: the writers of two other prints.
    QProcess ended;
    // "true" exits at once, so its pid, once it has finished, names a writer that no longer runs.
    ended.start("true");
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    QProcess running;
    // sleep keeps a live pid for the length of the print. It is killed after the print ends.
    running.start("sleep", {"60"});
    ASSERT_TRUE(running.waitForStarted());
    const QString host = QSysInfo::machineHostName();
    // This process's pid@host, the writer name carried by this program's own partial files.
    const QString own = QString::number(QCoreApplication::applicationPid()) + "@" + host;
    const QString partes[] = {
        ".antigo.pdf.quoven-" + QString::number(endedPid) + "@" + host + ".1.tmp",            // killed: removed
        ".outro.pdf.quoven-" + QString::number(running.processId()) + "@" + host + ".1.tmp",  // printing now: kept
        ".mesmo.pdf.quoven-" + own + ".7.tmp",                                              // this program's own: kept
        ".rede.pdf.quoven-" + QString::number(endedPid) + "@outra-maquina.1.tmp",           // another machine's: kept
        "velho.pdf.quoven-" + QString::number(endedPid) + "@" + host + ".part",              // named as earlier: removed
        "partes.pdf.part",                                   // a download of a browser, say: kept
    };
    // Each leftover is written with a cut PDF start, so each looks like an unfinished print.
    for (const QString& parte : partes) {
        QFile f(path(parte));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 cut");
    }
    const ReportValues values = valuesOf(d);
    // Ten rows in one block: a short print, so the cleanup and naming are what is checked.
    Layout layout(d, values, blockStreams(10, {10}));
    bool partialNamed = false;
    writePdfFile(path("partes.pdf"), pageSizeInPoints(d), "Partes", [&](Canvas& canvas) {
        // While the render runs, this print's partial file already exists in the folder, named
        // after the target with this process's pid@host and a counter.
        partialNamed = !QDir(path("")).entryList({".partes.pdf.quoven-" + own + ".*.tmp"}, QDir::Files | QDir::Hidden).isEmpty();
        return layout.render(canvas);
    });
    running.kill();
    running.waitForFinished();
    EXPECT_TRUE(partialNamed) << "the file being written names its writer";
    // The finished print is under its final name.
    EXPECT_TRUE(QFile::exists(path("partes.pdf")));
    // QDir::Name sorts the dotted names first: .mesmo, .outro, .rede, then partes.pdf.part. That
    // is why the expected list is not in declaration order.
    QStringList left = QDir(path("")).entryList({"*.part", "*.tmp"}, QDir::Files | QDir::Hidden, QDir::Name);
    EXPECT_EQ(left.join(' ').toStdString(),
              QStringList({partes[2], partes[1], partes[3], partes[5]}).join(' ').toStdString());
}

TEST_F(ReportLayout, APrintReplacesTheOldPdfInOneRename)
{
    const Definition d = parseDefinition(R"j({
      "title": "Troca", "source": {"kind": "query"},
      "columns": [{"field": "N", "format": "integer"}, {"field": "Valor", "format": "money"}]
    })j", "REL_CR_TROCA_SQL.rpt");
    // Bytes that only the earlier file holds, so reading them later shows the old file was still
    // in place.
    const QByteArray old = "%PDF-1.4 the print before";
    {
        QFile f(path("troca.pdf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    // What happens to the folder's names while the new file takes the old one's place: a
    // program stopped at any moment leaves one of the two whole, never none.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Only deletions and names moved into the folder are watched. A rename onto troca.pdf shows as
    // IN_MOVED_TO for that name.
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(path("")).constData(), IN_DELETE | IN_MOVED_TO), 0);
    QByteArray during;
    const ReportValues values = valuesOf(d);
    Layout layout(d, values, blockStreams(10, {10}));
    writePdfFile(path("troca.pdf"), pageSizeInPoints(d), "Troca", [&](Canvas& canvas) {
        QFile f(path("troca.pdf"));
        // Read in the middle of the print, before the render draws anything, so it sees the old
        // file.
        if (f.open(QIODevice::ReadOnly))
            during = f.readAll();
        return layout.render(canvas);
    });
    QStringList deleted, movedIn;
    // Aligned for inotify_event, so each event header can be read in place from the buffer.
    alignas(inotify_event) char buffer[16384];
    // Each read returns whole events. Once the queue is empty, the non-blocking read returns -1
    // and the loop ends.
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // An event with len 0 is about the watched folder itself and has no name.
            const QString name = event->len ? QFile::decodeName(event->name) : QString();
            (event->mask & IN_DELETE ? deleted : movedIn) << name;
            // Each record is a header followed by len bytes of name, padding included, so this
            // steps to the next record.
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    EXPECT_EQ(during, old) << "the old file stays whole while the new one is written";
    // No delete event for troca.pdf: the new file replaced the old one by rename, not by delete
    // and then create.
    EXPECT_FALSE(deleted.contains("troca.pdf")) << "the old file was deleted before the new one took its place";
    EXPECT_TRUE(movedIn.contains("troca.pdf")) << movedIn.join(' ').toStdString();
    EXPECT_TRUE(pdfText(path("troca.pdf")).contains("Troca"));
    // The partial file was renamed away, so no .tmp is left in the folder.
    EXPECT_TRUE(QDir(path("")).entryList({"*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ReportLayout, AnOddTextFarIntoRowsReadInBlocksSendsEveryRowThroughQtsEngine)
{
    // The first print stops at the page of the odd text, the rows past the next two blocks
    // of lines not read yet; the second goes on reading where the first stopped.
    const Definition d = parseDefinition(R"j({
      "title": "Clientes", "source": {"kind": "query"},
      "columns": [{"field": "N", "format": "integer"}, {"field": "Nome", "width": 50}]
    })j", "REL_CR_CLIENTES_SQL.rpt");
    // Blocks of 700 rows up to row 6000, the last block short (8 × 700 = 5600, then 400). Row 1200
    // falls in the second block.
    class Clientes : public RowStream {
    public:
        const std::vector<Column>& columns() const override { return m_columns; }
        dbengine::ResultSetPtr next() override
        {
            if (m_next > 6000)
                return nullptr;
            auto block = std::make_shared<dbengine::ResultSet>(m_columns);
            // The odd text replaces the name on row 1200 only. Every other row reads "Cliente n".
            for (int i = 0; i < 700 && m_next <= 6000; ++i, ++m_next)
                block->appendRow({qlonglong(m_next), m_next == 1200 ? QString("Cliente Ωmega") : QString("Cliente %1").arg(m_next)});
            return block;
        }

    private:
        const std::vector<Column> m_columns{{"N", ColumnType::Integer}, {"Nome", ColumnType::Text}};
        int m_next = 1;
    };
    std::vector<std::unique_ptr<RowStream>> streams;
    streams.push_back(std::make_unique<Clientes>());
    const ReportValues values = valuesOf(d);
    Layout layout(d, values, std::move(streams));
    const int pages = writePdfFile(path("clientes.pdf"), pageSizeInPoints(d), "Clientes",
                                   [&](Canvas& canvas) { return layout.render(canvas); });
    const QStringList text = pdfPages(path("clientes.pdf"));
    ASSERT_EQ(text.size(), pages);
    const QString all = text.join('\n');
    EXPECT_TRUE(all.contains("1200 Cliente Ωmega"));
    // Rows on either side of the odd one and up to the end. The trailing newline keeps row 1 from
    // matching the line of row 10.
    for (const int n : {1, 1199, 1201, 4096, 4097, 6000})
        EXPECT_TRUE(all.contains(QString("%1 Cliente %1\n").arg(n))) << n;
    EXPECT_TRUE(squeezedLines(text.last()).contains(QString("Página %1 de %1").arg(pages)));
    EXPECT_TRUE(squeezedLines(text.last()).contains("Total de registros: 6.000"));
    // Every row was counted once, though the print went through the rows more than once.
    EXPECT_EQ(layout.recordCount(), 6000);
}

TEST_F(ReportLayout, TheOpeningLinesStandOnceBetweenTheColumnHeadingsAndTheFirstRow)
{
    // A balance brought forward: its amount under the column it belongs to, on the first
    // page only, while the headings repeat on every page.
    const Definition d = parseDefinition(R"j({
      "title": "Saldo", "source": {"kind": "query"},
      "formulas": {"anterior": "1234567.89"},
      "columns": [{"field": "N", "title": "Número", "format": "integer"}, {"field": "Valor", "title": "Valor", "format": "money"}],
      "opening": [{"cells": [{"column": "N", "text": "Ano anterior"}, {"column": "Valor", "value": "{@anterior}", "format": "money"}]}],
      "totals": ["Valor"]
    })j", "REL_CR_SALDO_SQL.rpt");
    const ReportValues values = valuesOf(d);
    // 200 rows in blocks of 64 fill more than one page, so the second page shows whether the
    // opening lines repeat.
    Layout layout(d, values, blockStreams(200, {64}));
    const int pages = writePdfFile(path("saldo.pdf"), pageSizeInPoints(d), "Saldo", [&](Canvas& canvas) { return layout.render(canvas); });
    ASSERT_GT(pages, 1);
    const QStringList text = pdfPages(path("saldo.pdf"));
    const QStringList first = squeezedLines(text.first());
    const qsizetype headings = first.indexOf("Número Valor");
    ASSERT_GE(headings, 0) << first.join('\n').toStdString();
    // The opening line comes right after the headings and before the first row. The formula
    // 1234567.89 is printed with the column's money format.
    EXPECT_EQ(first.value(headings + 1), "Ano anterior 1.234.567,89");
    EXPECT_EQ(first.value(headings + 2), "1 1,50");
    const QStringList second = squeezedLines(text[1]);
    EXPECT_TRUE(second.contains("Número Valor"));
    // All text after the first page, which must not hold the opening line again.
    EXPECT_FALSE(text.join('\n').mid(text.first().size()).contains("Ano anterior"));
    // The amount stands under its column, right-aligned with the rows' values.
    const std::vector<PdfWord> words = pdfWords(path("saldo.pdf"));
    // The right edges of the opening amount and of the first row's value match within 0.5 pt on
    // the first page.
    EXPECT_NEAR(pdfWord(words, "1.234.567,89", 1).xMax, pdfWord(words, "1,50", 1).xMax, 0.5);

    // A section (or a cross table) says where its lines go; a misspelt entry is refused.
    EXPECT_THROW(parseDefinition(R"j({"source": {"kind": "query"}, "columns": [{"field": "N"}],
                                      "opening": [{"cells": [{"column": "N", "txt": "x"}]}]})j", "REL_CR_X_SQL.rpt"),
                 DefinitionError);
}

TEST_F(ReportLayout, AValueOutOfRangeIsTheRangeErrorWhereverTheReportMeetsIt)
{
    // The row of 1e300 reaches a total, a computed field, a summary line, a condition: each
    // stops the print with the range error, as the reference of the format says, not with
    // the error of a formula that failed.
    struct Case {
        // Label for SCOPED_TRACE.
        const char* name;
        // JSON entries inserted into the definition after its title and source.
        const char* entries;
        // Text the error message must contain, naming the definition entry that met the value.
        const char* where;
    };
    const Case cases[] = {
        // A wrapped column is drawn on the layout's thread: the total meets the value first.
        {"a total", R"("columns": [{"field": "N"}, {"field": "Valor", "fit": "wrap"}], "totals": ["Valor"])", "columns[1]"},
        {"a computed field", R"("fields": {"Dobro": "{Valor} * 2"}, "columns": [{"field": "N"}, {"field": "Dobro"}])", "fields.Dobro"},
        {"a summary line", R"("columns": [{"field": "N"}], "summary": ["Soma {=Sum({Valor}):money}"])", "summary"},
        {"a detail condition", R"("columns": [{"field": "N"}], "detail": {"when": "{Valor} > 0"})", "detail.when"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entries are placed by QString::arg into an object that already has title and source,
        // then parsed as UTF-8.
        const Definition d = parseDefinition(QString(R"({"title": "Falha", "source": {"kind": "query"}, %1})").arg(c.entries).toUtf8(),
                                             "REL_CR_FALHA_SQL.rpt");
        const ReportValues values = valuesOf(d);
        // 300 rows in blocks of 100, with the bad row 150 in the second block.
        Layout layout(d, values, blockStreams(300, {100}, 150));
        try {
            writePdfFile(path("falha.pdf"), pageSizeInPoints(d), "Falha", [&](Canvas& canvas) { return layout.render(canvas); });
            ADD_FAILURE() << "printed";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.number(), kErrValueRange) << e.description().toStdString();
            // The message names where the value was met, so each case shows the place the range
            // error came from.
            EXPECT_TRUE(e.description().contains(c.where)) << e.description().toStdString();
        }
    }
}

TEST_F(ReportLayout, TheSummaryUnderACrossTableSumsTheRowsOfTheTable)
{
    const Definition d = parseDefinition(R"j({
      "title": "Evolução", "source": {"kind": "query"},
      "fields": {"Mes": "Date(Year({Data}), Month({Data}), 1)"},
      "crosstab": {"rows": {"field": "Loja"}, "columns": {"field": "Mes", "title": "{=MonthName({Mes}, True)}"},
                   "value": "Sum({Valor})", "format": "money"},
      "countLine": "Vendas: {#count}",
      "summary": ["Total vendido: {=Sum({Valor}):money} em {=Count()} vendas, média {=Average({Valor}):money}"]
    })j", "REL_CR_EVOLUCAO_SQL.rpt");
    const ReportValues values = valuesOf(d);
    // Centro has one sale in each of two months, 100.00 and 50.25, and Norte one sale of 10.00, so
    // the table has two month columns.
    renderPdf(d, values,
              memoryRows(salesColumns(), {{"Centro", day(1), "1", 100.0}, {"Centro", QDateTime(QDate(2004, 4, 2), QTime()), "2", 50.25},
                                          {"Norte", day(9), "3", 10.0}}),
              "evolucao.pdf");
    const QStringList lines = squeezedLines(pdfText(path("evolucao.pdf")));
    // The row for Centro shows each month and its row total: 100,00 + 50,25 = 150,25.
    EXPECT_TRUE(lines.contains("Centro 100,00 50,25 150,25")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("Vendas: 3"));
    // The summary counts the source rows, not the table's cells: 100 + 50.25 + 10 = 160,25 over 3
    // sales, and 160.25 / 3 = 53.4166…, printed as 53,42.
    EXPECT_TRUE(lines.contains("Total vendido: 160,25 em 3 vendas, média 53,42")) << lines.join('\n').toStdString();
}
