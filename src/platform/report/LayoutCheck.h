#pragma once

#include "platform/report/Canvas.h"

#include <QString>
#include <vector>

// Checks what a print draws, for whoever lays reports out: a text cut with its mark ("…"),
// a text wider than the place it was given, and two texts of a page that run into each
// other (their boxes touch, or stand closer than an em of the smaller font on one line).
// It draws nothing itself: it hands every call on to the canvas it wraps, when there is
// one, and takes no prepared lines, so that every text of the print passes through it.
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

    void beginPage() override;
    void endPage() override;
    void drawText(double x, double y, double width, Align align, const QString& text, const FontSpec& font) override;
    void drawLine(double x1, double y1, double x2, double y2, double thickness) override;
    void drawRect(double x, double y, double width, double height, double thickness, const QColor& fill) override;
    void drawImage(double x, double y, double width, double height, const ReportImagePtr& image) override;
    bool fillsPageCount() const override { return m_inner && m_inner->fillsPageCount(); }

    const std::vector<LayoutFault>& faults() const { return m_faults; }

private:
    struct Placed {
        double left, right, top, bottom, size;
        QString text;
    };

    Canvas* m_inner;
    int m_page = 0;
    std::vector<Placed> m_placed; // the texts of the page at hand
    std::vector<LayoutFault> m_faults;
};

} // namespace report
