#pragma once

#include "platform/report/Layout.h"
#include "platform/report/PageSpool.h"

#include <QDialog>
#include <QImage>
#include <QString>
#include <exception>
#include <functional>
#include <thread>

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;

// The window a report opens in: its pages one at a time, each drawn when it is shown. The
// layout runs on a thread of its own and puts every finished page into a page spool on
// disk, so the first page shows while the rest is laid out and the window holds the page
// on screen, not the report. Printing and saving a PDF draw the pages from the spool one
// after the other, once the layout has ended.
//
// A failure of the layout closes the window; failure() gives it to the report control,
// which raises it for the form's error box.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(report::Layout& layout, const report::Definition& definition, const QString& title, QWidget* parent = nullptr);
    ~ReportPreview() override;

    int pageCount() const;     // pages laid out so far
    bool laidOut() const;      // the layout has ended
    // Runs the event loop until the layout has ended (or failed).
    void waitUntilLaidOut();
    // Stops the layout (when it still runs) and waits for its thread.
    void stopLayout();
    std::exception_ptr failure() const { return m_failure; }
    bool firstPageShown() const { return m_shown >= 0; }

    int currentPage() const { return m_shown; } // from 0; -1 before the first
    void showPage(int index);
    const QImage& pageImage() const { return m_image; }

    // Writes every page into a PDF file under the progress window: the fast writer, or Qt's
    // PDF engine when a text needs characters outside Windows-1252. The file replaces the
    // one of that name only whole. Throws RunTimeError (31014 when the user cancelled).
    void exportPdf(const QString& path);
    void printTo(QPrinter& printer);

private slots:
    void pagesChanged();

private:
    void render();
    void updateNavigation();
    void print();
    void savePdf();
    // Runs what the user asked (a print, a PDF) and says how it failed: a notice for a
    // cancel, the error box for an error.
    void perform(const std::function<void()>& job);
    double scale() const;

    report::Layout& m_layout;
    const report::Definition& m_definition;
    report::PageSpool m_spool;
    std::thread m_thread;
    std::exception_ptr m_failure;
    int m_shown = -1;
    QImage m_image;

    QToolButton* m_first = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pagesLabel = nullptr;
    QComboBox* m_zoom = nullptr;
    QLabel* m_status = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_pageView = nullptr;
};
