/*
 * A modal preview dialog that shows a report's pages while they are still being laid out. A thread
 * started by the constructor renders the layout into m_spool, whose listener posts a queued
 * pagesChanged call to the dialog's thread on each change; pagesChanged shows the first page,
 * refreshes the navigation and closes the dialog if the layout failed. A page is drawn by
 * replaying the spool onto a QImage at the zoom's scale; printing and the PDF export first wait
 * for the whole layout, then replay every page onto a printer or a PDF writer. stopLayout cancels
 * and joins the thread and runs in the destructor, before the layout the thread reads goes. Print
 * and export errors go through perform, which shows them in message boxes.
 */
#include "platform/report/ReportPreview.h"

#include "platform/report/Errors.h"
#include "platform/report/PainterCanvas.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/PrintDialogFile.h"
#include "platform/ui/Progress.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <atomic>
#include <memory>

using namespace report;

namespace {

QToolButton* button(QWidget* parent, const char* name, const QString& text, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(tip);
    return b;
}

// Shows an error's number and description in a critical message box under a fixed title.
void showError(std::int32_t number, const QString& description)
{
    ui::msgBox(QStringLiteral("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\n\nErro (%1): %2")
                   .arg(number).arg(description), ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Erro"));
}

} // namespace

ReportPreview::ReportPreview(Layout& layout, const Definition& definition, const QString& title, QWidget* parent)
    : QDialog(parent), m_layout(layout), m_definition(definition)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto* bar = new QHBoxLayout;
    m_first = button(this, "cmdPrimeira", QStringLiteral("|<"), QStringLiteral("Primeira página"));
    m_previous = button(this, "cmdAnterior", QStringLiteral("<"), QStringLiteral("Página anterior"));
    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("txtPagina"));
    // The range is 1 to 1 until pages arrive; updateNavigation widens it.
    m_pageBox->setRange(1, 1);
    m_pagesLabel = new QLabel(this);
    m_pagesLabel->setObjectName(QStringLiteral("lblPaginas"));
    m_next = button(this, "cmdProxima", QStringLiteral(">"), QStringLiteral("Próxima página"));
    m_last = button(this, "cmdUltima", QStringLiteral(">|"), QStringLiteral("Última página"));
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("cboZoom"));
    // No label stands beside the page box and the zoom list: they are named by what they hold.
    m_pageBox->setAccessibleName(QStringLiteral("Página"));
    m_zoom->setAccessibleName(QStringLiteral("Zoom"));
    // Item data 0 means fit to the page width; every other item holds its percent.
    m_zoom->addItem(QStringLiteral("Largura da página"), 0);
    for (const int percent : {50, 75, 100, 150, 200})
        m_zoom->addItem(QStringLiteral("%1%").arg(percent), percent);
    auto* print = button(this, "cmdImprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprimir o relatório"));
    auto* pdf = button(this, "cmdExportarPdf", QStringLiteral("PDF"), QStringLiteral("Gravar o relatório em PDF"));
    auto* close = button(this, "cmdFechar", QStringLiteral("Fechar"), QStringLiteral("Fechar a visualização"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblSituacao"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_first, m_previous, m_pageBox, m_pagesLabel, m_next, m_last, m_zoom, print, pdf, close})
        bar->addWidget(w);
    bar->addWidget(m_status, 1);

    m_pageView = new QLabel;
    m_pageView->setObjectName(QStringLiteral("lblPagina"));
    m_pageView->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_pageView);
    m_scroll->setWidgetResizable(true);
    m_scroll->setAlignment(Qt::AlignCenter);
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addLayout(bar);
    layoutBox->addWidget(m_scroll, 1);

    connect(m_first, &QToolButton::clicked, this, [this] { showPage(0); });
    // showPage ignores indexes out of range, so these need no checks of their own: "previous" on
    // the first page does nothing.
    connect(m_previous, &QToolButton::clicked, this, [this] { showPage(m_shown - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { showPage(m_shown + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { showPage(pageCount() - 1); });
    // Only a page other than the one shown is rendered, so typing the current number draws nothing
    // again.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int value) {
        if (value - 1 != m_shown)
            showPage(value - 1);
    });
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] { render(); });
    connect(print, &QToolButton::clicked, this, [this] { this->print(); });
    connect(pdf, &QToolButton::clicked, this, [this] { savePdf(); });
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    resize(900, 700);
    // Run before the thread starts: the buttons start disabled and the label reads "de 0+".
    updateNavigation();

    // The listener runs on the layout's thread; the queued call moves the work onto the dialog's
    // thread, where the widgets may be touched.
    m_spool.setListener([this] { QMetaObject::invokeMethod(this, "pagesChanged", Qt::QueuedConnection); });
    // Started last, after every widget exists, because the first notice already reaches them.
    m_thread = std::thread([this] {
        try {
            m_layout.render(m_spool);
        } catch (const Layout::Cancelled&) {
        } catch (...) {
            m_failure = std::current_exception();
        }
        // Reached in every case, so the spool is marked finished even after a cancel or a failure
        // and the waits on it end.
        m_spool.finish();
    });
}

ReportPreview::~ReportPreview()
{
    stopLayout();
}

void ReportPreview::stopLayout()
{
    // A second call, as from the destructor after an explicit one, returns here.
    if (!m_thread.joinable())
        return;
    m_layout.cancel();
    m_thread.join();
    // Cleared only after the join, so the thread never finds the listener changing under it.
    m_spool.setListener({});
}

int ReportPreview::pageCount() const
{
    return m_spool.pageCount();
}

bool ReportPreview::laidOut() const
{
    return m_spool.finished();
}

void ReportPreview::waitUntilLaidOut()
{
    // Pumps events while waiting so that the window keeps drawing and the queued notices run; the
    // sleep keeps the loop from spinning.
    while (!m_spool.finished()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    // Delivers the last notice queued before the spool was marked finished.
    QCoreApplication::processEvents();
}

void ReportPreview::pagesChanged()
{
    // The layout's thread leaves its failure before it marks the spool finished.
    if (laidOut() && m_failure) {
        m_status->setText(QStringLiteral("Erro ao montar o relatório."));
        // The dialog closes with the failure kept in m_failure, for the caller to rethrow.
        reject();
        return;
    }
    // The first page shows as soon as one exists.
    if (m_shown < 0 && pageCount() > 0)
        showPage(0);
    else if (laidOut() && m_shown >= 0)
        render(); // the page count is known now
    updateNavigation();
}

void ReportPreview::updateNavigation()
{
    const int pages = pageCount();
    const bool done = laidOut();
    m_pageBox->blockSignals(true);
    m_pageBox->setRange(1, std::max(1, pages));
    m_pageBox->setValue(m_shown + 1);
    m_pageBox->blockSignals(false);
    m_pagesLabel->setText(QStringLiteral("de %1%2").arg(pages).arg(done ? QString() : QStringLiteral("+")));
    m_status->setText(done ? QString() : QStringLiteral("Montando as páginas..."));
    m_first->setEnabled(m_shown > 0);
    m_previous->setEnabled(m_shown > 0);
    // With 5 pages and page index 3 shown, 4 < 5 and "next" is enabled; at index 4 it is not.
    m_next->setEnabled(m_shown + 1 < pages);
    m_last->setEnabled(m_shown + 1 < pages);
}

void ReportPreview::showPage(int index)
{
    if (index < 0 || index >= pageCount())
        return;
    m_shown = index;
    render();
    updateNavigation();
}

double ReportPreview::scale() const
{
    const QSizeF page = pageSizeInPoints(m_definition);
    const int percent = m_zoom->currentData().toInt();
    // At 100% and 96 dots per inch the scale is 96 / 72, about 1.33 pixels per point.
    if (percent > 0)
        return percent / 100.0 * logicalDpiX() / 72.0;
    // Fit to width leaves 20 pixels spare and never goes below 200; a 820-pixel viewport and a
    // 595-point page give 800 / 595, about 1.34.
    const int room = std::max(200, m_scroll->viewport()->width() - 20);
    return room / page.width();
}

void ReportPreview::render()
{
    if (m_shown < 0)
        return;
    const QSizeF page = pageSizeInPoints(m_definition);
    const double s = scale();
    // The image size is truncated to whole pixels.
    m_image = QImage(QSize(int(page.width() * s), int(page.height() * s)), QImage::Format_RGB32);
    m_image.fill(Qt::white);
    QPainter painter(&m_image);
    PainterCanvas canvas(painter, nullptr, s);
    m_spool.replay(m_shown, canvas);
    painter.end();
    m_pageView->setPixmap(QPixmap::fromImage(m_image));
}

void ReportPreview::exportPdf(const QString& path)
{
    waitUntilLaidOut();
    if (m_failure)
        std::rethrow_exception(m_failure);
    // The task ends before its error goes on: the preview says itself how the write ended,
    // and no notice of a cancel is left for the next error box.
    std::exception_ptr failure;
    {
        const std::unique_ptr<ui::LongTask> task = ui::startLongTask(QStringLiteral("Gravando o PDF..."));
        // Set by the progress window's cancel and read between pages, so a cancel stops after the
        // page in hand.
        std::atomic<bool> stopped{false};
        try {
            report::writePdfFile(path, pageSizeInPoints(m_definition), windowTitle(), [this, &stopped](Canvas& canvas) {
                const int pages = m_spool.pageCount();
                for (int i = 0; i < pages && !stopped; ++i)
                    m_spool.replay(i, canvas);
                return pages;
            }, m_spool.hasUnicode(), task.get(), [&stopped] { stopped = true; });
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void ReportPreview::printTo(QPrinter& printer)
{
    waitUntilLaidOut();
    if (m_failure)
        std::rethrow_exception(m_failure);
    // Full page with zero margins and the definition's page size and orientation.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(m_definition.pageSize), m_definition.landscape ? QPageLayout::Landscape
                                                                                               : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    // A printer that will not start the job gives an output error naming the printer.
    if (!painter.begin(&printer))
        throw reportError(kErrOutput, QStringLiteral("Não foi possível imprimir o relatório: a impressora %1 não aceitou o trabalho.")
                                          .arg(printer.printerName()));
    PainterCanvas canvas(painter, printer);
    for (int i = 0; i < m_spool.pageCount(); ++i)
        m_spool.replay(i, canvas);
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    // refuseDatabaseTarget refuses by throwing; perform shows why, accepted stays false and the
    // dialog stays open.
    judgeOutputFileUnopened(dialog, [this](const QString& file) {
        bool accepted = false;
        perform([&] {
            refuseDatabaseTarget(file);
            accepted = true;
        });
        return accepted;
    });
    if (ui::showModal(&dialog) != QDialog::Accepted)
        return;
    // A print into a PDF file is the PDF button's write: Qt's printer would write straight
    // into the old file.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        perform([&] { exportPdf(printer.outputFileName()); });
        return;
    }
    perform([&] {
        // The busy pointer shows while every page is replayed onto the printer.
        const ui::BusyPointer busy;
        printTo(printer);
    });
}

void ReportPreview::savePdf()
{
    QFileDialog dialog(this, QStringLiteral("Gravar em PDF"), QString(), QStringLiteral("PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("dlgGravarPdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets ".pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (ui::showModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    perform([&] { exportPdf(dialog.selectedFiles().constFirst()); });
}

void ReportPreview::perform(const std::function<void()>& job)
{
    // Only RunTimeError and std::exception are caught; a cancel is shown as information with its
    // own text, any other error with its number.
    try {
        job();
    } catch (const RunTimeError& e) {
        if (e.number() == kErrCancelled)
            ui::msgBox(e.description(), ui::Buttons::Ok, ui::Icon::Information);
        else
            showError(e.number(), e.description());
    } catch (const std::exception& e) {
        showError(kErrOutput, QString::fromLocal8Bit(e.what()));
    }
}
