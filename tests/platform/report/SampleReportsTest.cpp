// The sample definitions of reports/exemplos, one per group of what the format can say,
// printed to PDF through the report control and read back: their texts, where they stand
// on the page, their fonts, shading and images.
#include "platform/folder/ProgramFolder.h"
#include "platform/report/Definition.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportTestSupport.h"
#include "support/DatabaseFixture.h"
#include "support/QtPrinters.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>

using namespace report;

namespace {

const char* const kSales = "SELECT * FROM TESTE_VENDAS ORDER BY Id";

class SampleReports : public DatabaseFixture {
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        installDefinitions(qEnvironmentVariable("QUOVEN_SOURCE_DIR") + "/reports/exemplos", path("Relatorios"));
        exec("CREATE TABLE TESTE_VENDAS (Id INTEGER PRIMARY KEY, Loja VARCHAR(30), Admin VARCHAR(20), Data DATETIME, "
             "Valor NUMERIC(12,2), Parcelas INTEGER, Taxa NUMERIC(12,2))");
        exec("INSERT INTO TESTE_VENDAS VALUES "
             "(1, 'Centro', 'VISA', '2004-01-15 10:00:00', 50.00, 1, 1.00),"
             "(2, 'Centro', 'MASTER', '2004-01-20 11:00:00', 150.00, 3, 3.00),"
             "(3, 'Norte', 'VISA', '2004-03-05 09:00:00', 1200.00, 10, 24.00),"
             "(4, 'Norte', 'AMEX', '2004-03-10 14:00:00', 180.00, 2, 3.60),"
             "(5, 'Centro', 'VISA', '2004-04-02 08:30:00', -5.00, 1, 0.00),"
             "(6, 'Açaí Mix', 'MASTER', '2004-04-15 16:00:00', 99.99, 1, 2.00)");
    }

    // Prints a sample to a PDF of the program folder and returns its path.
    QString print(const QString& stem, const QString& sql = {}, const std::map<int, QString>& parameters = {})
    {
        ReportControl control;
        control.reset();
        control.setOutputFile(path(stem + ".pdf"));
        control.setReportFileName(programPath(QStringLiteral("Relatorios/%1_SQL.rpt").arg(stem)));
        for (const auto& [slot, entry] : parameters)
            control.setParameterFields(slot, entry);
        control.setSqlQuery(sql);
        control.setWindowState(ReportControl::Maximized);
        control.setConnect(QStringLiteral("DSN=dados;UID=%1;PWD=%2;DSQ=quoven;").arg(login(), password()));
        control.setAction(ReportControl::kActionRun);
        return control.lastRun().outputFile;
    }
};

// The lines of a PDF's text whose runs of blanks are one blank.
QStringList linesOf(const QString& pdf)
{
    return squeezedLines(pdfText(pdf));
}

void expectInOrder(const QStringList& lines, const QStringList& expected)
{
    qsizetype at = 0;
    for (const QString& line : expected) {
        const qsizetype found = lines.indexOf(line, at);
        EXPECT_GE(found, at) << "missing or out of order: " << line.toStdString() << "\n" << lines.join('\n').toStdString();
        if (found >= 0)
            at = found + 1;
    }
}

} // namespace

TEST_F(SampleReports, ComputedFieldsSortHighlightAndFormatTheLines)
{
    const QString pdf = print("REL_CR_EXEMPLO_CAMPOS", kSales);
    // Sorted by the computed net value, from the largest; dates, texts, conditions and
    // number formats worked out per line.
    expectInOrder(linesOf(pdf), {
        "Código Mês Vencimento Valor Líquido Parc. Faixa",
        "VIS-0003 Março/2004 04/04/2004 R$ 1.200,00 1.170,000 10 alta",
        "AME-0004 Março/2004 09/04/2004 R$ 180,00 175,500 02 média",
        "MAS-0002 Janeiro/2004 19/02/2004 R$ 150,00 146,250 03 média",
        "MAS-0006 Abril/2004 15/05/2004 R$ 99,99 97,490 01 baixa",
        "VIS-0001 Janeiro/2004 14/02/2004 R$ 50,00 48,750 01 baixa",
        "VIS-0005 Abril/2004 02/05/2004 (R$ 5,00) -4,875 01 baixa",
        "Total geral R$ 1.674,99",
    });
    // The refund's line is shaded and in italics; the large sale's in bold.
    const QStringList fonts = pdfFonts(pdf);
    EXPECT_TRUE(fonts.contains("Helvetica-Oblique")) << fonts.join(", ").toStdString();
    EXPECT_TRUE(fonts.contains("Helvetica-Bold"));
    const std::vector<PdfWord> words = pdfWords(pdf);
    const PdfWord refund = pdfWord(words, "VIS-0005");
    const PdfWord plain = pdfWord(words, "VIS-0001");
    const QImage page = pdfPageImage(pdf, 1);
    const QColor shaded = page.pixelColor(int(refund.xMax + 4), int((refund.yMin + refund.yMax) / 2));
    EXPECT_EQ(shaded.red(), 255);
    EXPECT_NEAR(shaded.green(), 0xD0, 3);
    EXPECT_EQ(page.pixelColor(int(plain.xMax + 4), int((plain.yMin + plain.yMax) / 2)), QColor(Qt::white));
    // Numbers stand at the right of their columns, texts at the left.
    EXPECT_NEAR(pdfWord(words, "1.170,000").xMax, pdfWord(words, "-4,875").xMax, 1);
    EXPECT_NEAR(pdfWord(words, "alta").xMin, pdfWord(words, "baixa").xMin, 1);
}

TEST_F(SampleReports, ValueRangesGroupAndSummariseTheirSales)
{
    const QString pdf = print("REL_CR_EXEMPLO_FAIXAS", kSales);
    const QStringList lines = linesOf(pdf);
    // Bands 100 wide, in the order of their values; headers count their sales ahead.
    expectInOrder(lines, {
        "De -100,00 a -0,01 (1 vendas)",
        "Faixa das vendas pequenas",
        "5 VISA -5,00 -5,00 -0,30%",
        "Subtotal -5,00",
        "De 0,00 a 99,99 (2 vendas)",
        "Faixa das vendas pequenas",
        "1 VISA 50,00 45,00 2,99%",
        "6 MASTER 99,99 144,99 5,97%",
        "Subtotal 149,99",
        "Média 75,00; mínimo 50,00; máximo 99,99; administradoras 2; parte do total 8,95%",
        "De 100,00 a 199,99 (2 vendas)",
        "2 MASTER 150,00 294,99 8,96%",
        "4 AMEX 180,00 474,99 10,75%",
        "Subtotal 330,00",
        "De 1.200,00 a 1.299,99 (1 vendas)",
        "3 VISA 1.200,00 1.674,99 71,64%",
        "Subtotal 1.200,00",
        "Acima da média geral",
        "Total geral 1.674,99",
        "Total de registros: 6",
        "Taxa média: 2,01%",
        "Vendas acima de R$ 1.000,00: 1",
    });
    // The conditional lines show where their condition holds only.
    EXPECT_EQ(lines.count("Acima da média geral"), 1);
    EXPECT_EQ(lines.count("Faixa das vendas pequenas"), 2);

    // Another width, from the form: the bands follow.
    ReportControl control;
    control.setOutputFile(path("faixas.pdf"));
    control.setReportFileName(programPath("Relatorios/REL_CR_EXEMPLO_FAIXAS_SQL.rpt"));
    control.setFormulas(1, "ValorSalto = 1000");
    control.setSqlQuery(kSales);
    control.setConnect(QStringLiteral("DSN=dados;UID=%1;PWD=%2;DSQ=quoven;").arg(login(), password()));
    control.setAction(ReportControl::kActionRun);
    expectInOrder(linesOf(path("faixas.pdf")), {"De -1.000,00 a -0,01 (1 vendas)", "De 0,00 a 999,99 (4 vendas)",
                                                "De 1.000,00 a 1.999,99 (1 vendas)"});
}

TEST_F(SampleReports, CrossTableHasAColumnForEveryMonthOfThePeriod)
{
    const QString pdf = print("REL_CR_EXEMPLO_EVOLUCAO");
    const QStringList lines = linesOf(pdf);
    expectInOrder(lines, {
        "Visualizar por: Valor Bruto",
        "Período: 01/01/2004 a 30/04/2004",
        "Loja Jan Fev Mar Abr Total",
        "2004 2004 2004 2004",
        "Açaí Mix 0,00 0,00 0,00 99,99 99,99",   // stores in the order of the language
        "Centro 200,00 0,00 0,00 -5,00 195,00",
        "Norte 0,00 0,00 1.380,00 0,00 1.380,00",
        "Total 200,00 0,00 1.380,00 94,99 1.674,99",
        "Vendas do período: 1.674,99 em 6 vendas",
    });
    // The month headings are two lines, one under the other in each column.
    const std::vector<PdfWord> words = pdfWords(pdf);
    const PdfWord march = pdfWord(words, "Mar");
    bool yearBelow = false;
    for (const PdfWord& w : words)
        yearBelow = yearBelow || (w.text == "2004" && w.yMin > march.yMax && std::abs(w.xMax - march.xMax) < 1);
    EXPECT_TRUE(yearBelow);

    // A shorter period: fewer columns.
    print("REL_CR_EXEMPLO_EVOLUCAO", {}, {{0, "@DATA_INICIAL;01/03/2004;true"}, {1, "@DATA_FINAL;31/03/2004 ;true"}});
    expectInOrder(linesOf(path("REL_CR_EXEMPLO_EVOLUCAO.pdf")), {"Loja Mar Total", "Norte 1.380,00 1.380,00", "Total 1.380,00 1.380,00"});

    // Counted instead of summed: the figures in their own format.
    print("REL_CR_EXEMPLO_EVOLUCAO", {}, {{2, "@TIPO_DADOS;0;true"}, {3, "@TIPO_VISUALIZACAO;Quantidade;true"}});
    expectInOrder(linesOf(path("REL_CR_EXEMPLO_EVOLUCAO.pdf")),
                  {"Visualizar por: Quantidade", "Açaí Mix 0 0 0 1 1", "Centro 2 0 0 1 3", "Norte 0 0 2 0 2", "Total 2 0 2 2 6",
                   "Vendas do período: 1.674,99 em 6 vendas"});
}

TEST_F(SampleReports, SummaryBlockAndDetailListReadTwoSources)
{
    const QString pdf = print("REL_CR_EXEMPLO_RESUMO", kSales, {{0, "@TITULO_VALOR;Valor\ncobrado;true"}});
    const QStringList lines = linesOf(pdf);
    expectInOrder(lines, {
        "Resumo por administradora",
        "Administradora Vendas Total",
        "AMEX 1 180,00",
        "MASTER 2 249,99",
        "VISA 3 1.245,00",
        "Todas 1.674,99",
        "Nº Loja Administradora Valor",
        "cobrado",
        "1 Centro VISA 50,00",
        "6 Açaí Mix MASTER 99,99",
        "Total de registros: 6",
        "Fim do relatório",
    });
    const std::vector<PdfWord> words = pdfWords(pdf);
    // Left and right texts on one line of the page header.
    const PdfWord issued = pdfWord(words, "Emitido");
    const PdfWord page = pdfWord(words, "Página");
    EXPECT_NEAR(issued.yMin, page.yMin, 0.5);
    EXPECT_GT(page.xMin, 400);
    // The column title given by the form, on two lines.
    const PdfWord valor = pdfWord(words, "Valor");
    const PdfWord cobrado = pdfWord(words, "cobrado");
    EXPECT_GT(cobrado.yMin, valor.yMax - 0.5);
    EXPECT_NEAR(cobrado.xMax, valor.xMax, 1);
    // The heading's box frames it; the closing line is small and in italics.
    const PdfWord heading = pdfWord(words, "Resumo");
    const QImage image = pdfPageImage(pdf, 1);
    int darkest = 255;
    for (int y = int(heading.yMin) - 1; y > int(heading.yMin) - 8; --y)
        darkest = std::min(darkest, image.pixelColor(int(heading.xMin) + 5, y).lightness());
    EXPECT_LT(darkest, 230) << "no frame above the heading";
    EXPECT_TRUE(pdfFonts(pdf).contains("Helvetica-Oblique"));
    const PdfWord end = pdfWord(words, "Fim");
    EXPECT_LT(end.yMax - end.yMin, heading.yMax - heading.yMin);
}

TEST_F(SampleReports, LedgerCarriesItsTotalsAndGroupHeadingsAcrossPages)
{
    exec("CREATE TABLE TESTE_DIARIO (Id INTEGER PRIMARY KEY, Admin VARCHAR(20), Data DATETIME, Valor NUMERIC(12,2))");
    exec("INSERT INTO TESTE_DIARIO WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 145) "
         "SELECT i, CASE WHEN i <= 140 THEN 'VISA' ELSE 'MASTER' END, '2004-03-01 00:00:00', 10.0 FROM n");
    const QString pdf = print("REL_CR_EXEMPLO_DIARIO", "SELECT * FROM TESTE_DIARIO ORDER BY Id");
    const QStringList pages = pdfPages(pdf);
    ASSERT_GE(pages.size(), 3);
    const QStringList first = squeezedLines(pages[0]);
    const QStringList second = squeezedLines(pages[1]);
    // The page header shows the field of the first row on each page.
    EXPECT_TRUE(first.contains("(SISTEMA) Administradora: MASTER")) << first.join('\n').toStdString();
    EXPECT_TRUE(second.contains("(SISTEMA) Administradora: VISA")) << second.join('\n').toStdString();
    // What the foot of a page carries is what the head of the next brings.
    QString carried;
    for (const QString& line : first) {
        if (line.startsWith("A transportar "))
            carried = line.mid(14);
    }
    ASSERT_FALSE(carried.isEmpty()) << first.join('\n').toStdString();
    expectInOrder(second, {"Data Lançamento Valor", "Transporte " + carried, "Administradora VISA (continuação)"});
    EXPECT_FALSE(squeezedLines(pages.last()).join('\n').contains("A transportar")) << "the last page carries nothing on";
    EXPECT_TRUE(squeezedLines(pages.last()).contains("Total geral 1.450,00"));
}

TEST_F(SampleReports, EachPageCarriesTheSumOfTheRowsItAndThePagesBeforeItPrinted)
{
    // Values that tell every row apart, over several pages and two groups.
    exec("CREATE TABLE TESTE_DIARIO (Id INTEGER PRIMARY KEY, Admin VARCHAR(20), Data DATETIME, Valor NUMERIC(12,2))");
    exec("INSERT INTO TESTE_DIARIO WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
         "SELECT i, CASE WHEN i <= 170 THEN 'VISA' ELSE 'MASTER' END, '2004-03-01 00:00:00', i * 10 + i / 100.0 FROM n");
    const QString pdf = print("REL_CR_EXEMPLO_DIARIO", "SELECT * FROM TESTE_DIARIO ORDER BY Id");
    const QStringList pages = pdfPages(pdf);
    ASSERT_GE(pages.size(), 4);
    CarriedTotals carried;
    expectCarriedPageByPage(pages, 1, carried);
    ASSERT_EQ(carried.cents.size(), 1u);
    EXPECT_EQ(carried.rows, 400);
    EXPECT_EQ(carried.cents.front(), 400 * 401 / 2 * 1001) << "every row ticked once";
    EXPECT_TRUE(squeezedLines(pages.last()).contains("Total geral 802.802,00"));
}

TEST_F(SampleReports, LetterPrintsItsLetterheadAndAnyText)
{
    const std::map<int, QString> letter = {{0, "@CIDADE;São Paulo;true"}, {1, "@DATA_ATUAL;31 de março de 2026;true"},
                                           {2, "@NOME_ADMINISTRADORA;Administradora Exemplo ;true"}, {3, "@VALOR;1.234,56;true"}};
    QString pdf = print("REL_CR_EXEMPLO_CARTA", {}, letter);
    expectInOrder(linesOf(pdf), {"São Paulo, 31 de março de 2026", "À Administradora Exemplo",
                                 "Confirmamos o valor pendente de R$ 1.234,56.", "Atenciosamente,"});
    EXPECT_EQ(pdfImageCount(pdf), 1);
    EXPECT_TRUE(pdfFonts(pdf).contains("Helvetica-Bold")) << "Windows-1252 texts: the standard fonts";
    const std::vector<PdfWord> words = pdfWords(pdf);
    EXPECT_NEAR(pdfWord(words, "2026").xMax, 595.28 - 28.35 - 2, 1.5) << "the date stands at the right margin";

    // A name outside Windows-1252 prints as it is: the engine embeds a font that has it.
    std::map<int, QString> unicode = letter;
    unicode[2] = "@NOME_ADMINISTRADORA;Łódź Płatności Ωmega ;true";
    pdf = print("REL_CR_EXEMPLO_CARTA", {}, unicode);
    expectInOrder(linesOf(pdf), {"São Paulo, 31 de março de 2026", "À Łódź Płatności Ωmega", "Atenciosamente,"});
    EXPECT_EQ(pdfImageCount(pdf), 1);
    const QStringList fonts = pdfFonts(pdf);
    EXPECT_TRUE(std::all_of(fonts.begin(), fonts.end(), [](const QString& f) { return f.endsWith("(embedded)"); }))
        << fonts.join(", ").toStdString();
}
