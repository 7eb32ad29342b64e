#pragma once

#include "platform/file/Replacement.h"
#include "platform/report/Canvas.h"
#include "platform/ui/Progress.h"

#include <QString>
#include <functional>
#include <optional>

// A report's PDF file: drawn by the fast writer (standard fonts, compressed streams), or,
// when a text needs characters outside Windows-1252, drawn again through Qt's PDF engine,
// which embeds the subsets of the fonts it uses. The file replaces the one of that name as
// every file of the user is replaced (userfile::Replacement): a failure or a cancel leaves
// the old one as it was.
namespace report {

// The new file of a print, whole, that has not taken the target's place yet: a print that
// is stopped now drops it and leaves the target as it was.
class PdfPart {
public:
    // Writes the pages, as writePdfFile does, as the new content of `path`.
    PdfPart(const QString& path, const QSizeF& page, const QString& title, const std::function<int(Canvas&)>& draw,
            bool unicode = false);
    ~PdfPart();
    PdfPart(const PdfPart&) = delete;
    PdfPart& operator=(const PdfPart&) = delete;

    int pages() const { return m_pages; }
    // Puts the new file in the target's place. Throws RunTimeError 31010.
    void replaceTarget();

private:
    QString m_target;
    std::optional<userfile::Replacement> m_file;
    int m_pages = 0;
};

// Refuses, as writePdfFile does (RunTimeError 31010), a file of a database named as the PDF,
// without opening it: what the print dialog asks before it lets its output file be named.
void refuseDatabaseTarget(const QString& path);

// `draw` draws every page on the canvas it is given and returns their number; it may be
// called twice. `unicode`: the pages are known to need the engine. Throws RunTimeError
// (31010 when the file cannot be written, with the system's cause) and whatever `draw`
// throws.
int writePdfFile(const QString& path, const QSizeF& page, const QString& title, const std::function<int(Canvas&)>& draw,
                 bool unicode = false);

// The same as a long task: the pages are drawn and the new file written on a thread of
// their own while this one keeps the task's progress window; the new file takes the old
// one's place here, once the writing has ended, so that a cancel seen until then leaves the
// old file (RunTimeError 31014 "Impressão cancelada.") and one that comes after finds the
// print done. `stop`, called on this thread at the cancel, makes `draw` end soon. Without
// a task, writePdfFile under the busy pointer.
int writePdfFile(const QString& path, const QSizeF& page, const QString& title, const std::function<int(Canvas&)>& draw,
                 bool unicode, ui::LongTask* task, const std::function<void()>& stop);

} // namespace report
