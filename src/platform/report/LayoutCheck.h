#pragma once

#include "platform/report/Canvas.h"

#include <QString>
#include <vector>

// Checks what a print draws, for whoever lays reports out: a text cut with its mark ("…"),
// a text wider than the place it was given, and two texts of a page that run into each
// other: their boxes stand closer than the least gap a reader needs between two texts of
// one line, an em of the smaller font (a blank apart still reads as one text). It draws
// nothing itself: it hands every call on to the canvas it wraps, when there is one. A
// canvas that takes prepared lines gets them through the check as well, so that a checked
// print goes the way an unchecked one goes and its prepared lines are checked text by text.
namespace report {

struct LayoutFault {
    enum class Kind { Cut, Overflow, Overlap };
    Kind kind = Kind::Cut;
    int page = 0; // from 1
    QString text;
    QString other; // the text it runs into (Overlap)

    QString describe() const;
};

class CheckingCanvas : public Canvas {
public:
    explicit CheckingCanvas(Canvas* inner = nullptr) : m_inner(inner) {}

    // The least room between two texts of one line, in ems of the smaller font.
    static constexpr double kMinimumGap = 1.0;

    void beginPage() override;
    void endPage() override;
    void drawText(double x, double y, double width, Align align, const QString& text, const FontSpec& font) override;
    void drawLine(double x1, double y1, double x2, double y2, double thickness) override;
    void drawRect(double x, double y, double width, double height, double thickness, const QColor& fill) override;
    void drawImage(double x, double y, double width, double height, const ReportImagePtr& image) override;
    bool preparesLines() const override { return m_inner && m_inner->preparesLines(); }
    double prepareLine(const std::vector<Box>& boxes, const std::vector<QString>& texts, const FontSpec& font,
                       std::string& out) const override;
    void drawPreparedLine(double x, double y, std::string_view line, const FontSpec& font) override;
    bool fillsPageCount() const override { return m_inner && m_inner->fillsPageCount(); }

    const std::vector<LayoutFault>& faults() const { return m_faults; }

private:
    struct Placed {
        double left, right, top, bottom, size;
        QString text;
    };

    void check(double x, double y, double width, Align align, const QString& text, const FontSpec& font);

    Canvas* m_inner;
    int m_page = 0;
    std::vector<Placed> m_placed; // the texts of the page at hand
    std::vector<LayoutFault> m_faults;
};

} // namespace report
