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
