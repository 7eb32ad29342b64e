#pragma once

#include "platform/report/Canvas.h"

#include <QString>
#include <functional>

// A report's PDF file: drawn by the fast writer (standard fonts, compressed streams), or,
// when a text needs characters outside Windows-1252, drawn again through Qt's PDF engine,
// which embeds the subsets of the fonts it uses. The file is written beside the target and
// renamed over it at the end, so that a failure leaves no half a PDF behind. The file beside
// it carries the writing process's id and machine ("<target>.quoven-<pid>@<host>.part"): a
// print that was killed leaves one, and the next print into that folder on that machine (or
// the program's start, for the batch output folder) removes every such file whose process
// is gone.
namespace report {

// The new file of a print, whole beside its target, that has not taken the target's place
// yet: a print that is stopped now drops it and leaves the target as it was.
class PdfPart {
public:
    // Writes the pages, as writePdfFile does, into the file beside `path`.
    PdfPart(const QString& path, const QSizeF& page, const QString& title, const std::function<int(Canvas&)>& draw,
            bool unicode = false);
    // Removes the new file unless it took the target's place.
    ~PdfPart();
    PdfPart(const PdfPart&) = delete;
    PdfPart& operator=(const PdfPart&) = delete;

    int pages() const { return m_pages; }
    // Puts the new file in the target's place with one rename. Throws RunTimeError 31010.
    void replaceTarget();

private:
    QString m_target;
    QString m_partial;
    int m_pages = 0;
    bool m_replaced = false;
};

// `draw` draws every page on the canvas it is given and returns their number; it may be
// called twice. `unicode`: the pages are known to need the engine. Throws RunTimeError
// (31010 when the file cannot be written) and whatever `draw` throws.
int writePdfFile(const QString& path, const QSizeF& page, const QString& title, const std::function<int(Canvas&)>& draw,
                 bool unicode = false);

// Removes the partial files in `folder` written on this machine by a process that has ended.
void removeAbandonedParts(const QString& folder);

} // namespace report
