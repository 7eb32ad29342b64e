#pragma once

#include "platform/report/Definition.h"

#include <QString>
#include <QStringList>

// How wide a text is on a report page, the same for every output: the widths of the
// standard Helvetica fonts for the characters of Windows-1252 (what the fast PDF writer
// draws), and the sans-serif font's own advance for any other character. The preview and
// the printer draw each text into the width measured here, so every output has the same
// layout. Safe to call from several threads at once.
namespace report {

struct FontSpec {
    double size = 8; // points
    bool bold = false;
    bool italic = false;
};

double textWidth(QStringView text, const FontSpec& font);
// The width of a Windows-1252 code (32 to 255) in thousandths of the font size, and the
// table of them from code 32.
unsigned short winAnsiWidth(unsigned char code, bool bold);
const unsigned short* winAnsiWidths(bool bold);

// A text made to fit a width: a smaller font (Shrink, down to 60% of the size) or cut with
// "…" (Mark; also a shrunk text that still does not fit). Never cut without the mark.
struct FittedText {
    QString text;
    FontSpec font;
    bool fits = true; // false: it was cut and carries the mark
};
FittedText fitText(const QString& text, const FontSpec& font, double width, Fit fit);

// The lines of a text broken at blanks to fit a width (a word wider than the width is
// broken where it must be); line breaks in the text are kept.
QStringList wrapText(const QString& text, const FontSpec& font, double width);

} // namespace report
