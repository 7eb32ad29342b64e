#include "platform/report/PdfCanvas.h"
#include "platform/report/ReportTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

// A text drawn on a page, left-aligned from (x, y): y is its baseline from the page's top.
struct Drawn {
    int page;
    double x, y;
    QString text;
    double size;
    bool bold;
};

} // namespace

TEST(PdfCanvas, EveryTextStandsWhereItWasDrawnWhateverWasDrawnBeforeIt)
{
    // The writer places a line from the line before it: below it at the same distance, back
    // to the left, up the page, after a rule or a filled box, on a new page. Every text must
    // still stand where it was drawn, to the hundredth of a point.
    const std::vector<Drawn> drawn = {
        {1, 100, 50, "Titulo", 13, true},   {1, 40, 100, "Um", 8, false},        {1, 40, 110.8, "Dois", 8, false},
        {1, 40, 121.6, "Tres", 8, false},   {1, 40, 132.4, "Quatro", 8, false},  {1, 52.5, 143.2, "Recuo", 8, false},
        {1, 40, 154, "Cinco", 8, false},    {1, 40, 164.8, "Seis", 8, false},    {1, 40, 175.6, "Sete", 8, false},
        {1, 40, 20.25, "Acima", 8, false},  {1, 300.33, 20.25, "Lado", 8, false}, {2, 40, 100, "Outra", 8, false},
        {2, 40, 110.8, "Pagina", 8, false}, {2, 40, 115.1, "Perto", 8, false},   {2, 40, 125.9, "Longe", 8, false},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath("posicoes.pdf");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        PdfCanvas canvas(out, 595, 842, "Posições");
        int page = 0;
        for (const Drawn& d : drawn) {
            if (d.page != page) {
                if (page)
                    canvas.endPage();
                canvas.beginPage();
                page = d.page;
            }
            if (d.text == "Quatro")
                canvas.drawLine(30, 125, 500, 125, 0.5);
            if (d.text == "Sete")
                canvas.drawRect(30, 166, 100, 12, 0, QColor(230, 230, 230));
            canvas.drawText(d.x, d.y, 200, Align::Left, d.text, {d.size, d.bold, false});
        }
        canvas.endPage();
        ASSERT_TRUE(canvas.finish());
    }
    // The reader's box of a word stands at a fixed distance from its baseline for a font
    // size: each word is compared with the first of its size.
    const std::vector<PdfWord> words = pdfWords(file);
    ASSERT_EQ(words.size(), drawn.size());
    std::map<double, double> below; // font size -> the box's bottom less the baseline
    for (const Drawn& d : drawn) {
        const PdfWord w = pdfWord(words, d.text, d.page);
        EXPECT_NEAR(w.xMin, d.x, 0.006) << d.text.toStdString();
        const double offset = w.yMax - d.y;
        const auto [first, inserted] = below.emplace(d.size, offset);
        if (!inserted) {
            EXPECT_NEAR(offset, first->second, 0.006) << d.text.toStdString();
        }
    }
}

TEST(PdfCanvas, APreparedLineShowsEachTextInItsBox)
{
    // Plain texts go into a prepared line as they stand; a text with "(", ")" or "\\",
    // a letter beyond ASCII, a text too wide for its box (shrunk or cut and marked) take
    // the long way. Each must show whole and in its place, whether its cell came as a text
    // or as the ASCII bytes of a quick cell.
    const std::vector<Canvas::Box> boxes = {
        {40, 80, Align::Left, Fit::Mark},   {130, 50, Align::Right, Fit::Mark},  {190, 80, Align::Left, Fit::Mark},
        {280, 60, Align::Center, Fit::Mark}, {350, 40, Align::Left, Fit::Mark},  {400, 45, Align::Left, Fit::Shrink},
    };
    const QStringList cells = {"Loja (Centro)", "1.234,56", "C:\\Dados\\", "Café", "Administradora Norte", "Recebimentos"};
    for (const bool asBytes : {false, true}) {
        SCOPED_TRACE(asBytes ? "ASCII cells as bytes" : "cells as texts");
        std::vector<Canvas::LineText> texts(std::size_t(cells.size()));
        std::vector<std::string> bytes(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const QString& cell = cells[qsizetype(i)];
            texts[i].ascii = asBytes && cell.toLatin1() == cell.toUtf8();
            bytes[i] = cell.toStdString();
            if (texts[i].ascii)
                texts[i].bytes = bytes[i];
            else
                texts[i].text = cell;
        }
        QTemporaryDir dir;
        const QString file = dir.filePath("linha.pdf");
        const FontSpec font{8, false, false};
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            PdfCanvas canvas(out, 595, 842, "Linha");
            canvas.beginPage();
            std::string line;
            const double x = canvas.prepareLine(boxes, texts, font, line);
            canvas.drawPreparedLine(x, 100, line, font);
            canvas.endPage();
            ASSERT_TRUE(canvas.finish());
        }
        const std::vector<PdfWord> words = pdfWords(file);
        EXPECT_NEAR(pdfWord(words, "Loja").xMin, 40, 0.01);
        EXPECT_EQ(pdfWord(words, "(Centro)").text, "(Centro)");
        EXPECT_NEAR(pdfWord(words, "1.234,56").xMax, 180, 0.05) << "right-aligned in its box";
        EXPECT_NEAR(pdfWord(words, "C:\\Dados\\").xMin, 190, 0.01);
        const PdfWord cafe = pdfWord(words, "Café");
        EXPECT_NEAR((cafe.xMin + cafe.xMax) / 2, 310, 0.05) << "centred in its box";
        const PdfWord cut = pdfWord(words, "Administ…");
        EXPECT_NEAR(cut.xMin, 350, 0.01);
        EXPECT_LE(cut.xMax, 390.01) << "cut to its box, with the mark";
        const PdfWord shrunk = pdfWord(words, "Recebimentos");
        EXPECT_NEAR(shrunk.xMin, 400, 0.01);
        EXPECT_LE(shrunk.xMax, 445.01) << "shrunk into its box";
        EXPECT_LT(shrunk.yMax - shrunk.yMin, cafe.yMax - cafe.yMin) << "in a smaller font";
    }
}
