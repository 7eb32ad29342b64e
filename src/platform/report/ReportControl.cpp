/*
 * Turns the properties a form sets on the control into one run of a report. run reads the
 * definition file, fills ReportValues with the report's formulas overridden by the formula slots
 * and with a typed value for every parameter, builds the data requests of the parts that read
 * data, and lays the report out either into the preview dialog or into a PDF file. Slots are kept
 * in ordered maps, so entries apply in slot order and a later slot naming the same formula or
 * parameter wins. Every check throws a reportError before any data is opened, and m_lastRun
 * changes only when a run ends without throwing.
 */
#include "platform/report/ReportControl.h"

#include "dbengine/Session.h"
#include "platform/folder/ProgramFolder.h"
#include "platform/report/DataSource.h"
#include "platform/report/Errors.h"
#include "platform/report/Layout.h"
#include "platform/report/LayoutCheck.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Progress.h"
#include "platform/ui/Ui.h"

#include <QDir>
#include <QFileInfo>
#include <exception>
#include <functional>
#include <optional>

using namespace report;

namespace {

QString fileLabel(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Only negative slots are refused; any slot from 0 up is accepted, with no upper bound.
void requireSlot(int slot)
{
    if (slot < 0)
        throw reportError(kErrProperty, QStringLiteral("Índice %1 inválido: os índices começam em 0.").arg(slot));
}

// An empty entry erases the slot instead of storing it, so the report's own value applies again
// and reading the slot back gives an empty string.
void setSlot(std::map<int, QString>& entries, int slot, const QString& entry)
{
    requireSlot(slot);
    if (entry.isEmpty())
        entries.erase(slot);
    else
        entries[slot] = entry;
}

// An unset slot reads as an empty string, the same as a cleared one.
QString slotValue(const std::map<int, QString>& entries, int slot)
{
    const auto it = entries.find(slot);
    return it == entries.end() ? QString() : it->second;
}

Definition readDefinition(const QString& fileName)
{
    // A blank or whitespace-only name is refused before the file system is asked anything.
    if (fileName.trimmed().isEmpty())
        throw reportError(kErrReportFile, QStringLiteral("Nenhum arquivo de relatório foi informado."));
    // The forms may write the folder separator of the old platform.
    QString path = fileName;
    // Backslashes are swapped only when the name as given does not exist, so an existing path is
    // used as it is; "rel\vendas.rpt" becomes "rel/vendas.rpt" only if the first is not found.
    if (!QFileInfo::exists(path))
        path.replace(u'\\', u'/');
    if (!QFileInfo(path).isFile())
        throw reportError(kErrReportFile, QStringLiteral("O arquivo de relatório %1 não foi encontrado.").arg(fileName));
    try {
        return loadDefinition(path);
    } catch (const DefinitionError& e) {
        // The message names the file by its file name alone, not its folder.
        throw reportError(kErrDefinition, QStringLiteral("O arquivo de relatório %1 é inválido: %2").arg(fileLabel(path), e.message()));
    }
}

void applyFormulas(const Definition& d, const std::map<int, QString>& entries, ReportValues& values)
{
    // The report's own values go in first so that the slots below can replace them; keys are
    // lower-cased, so a formula is matched whatever case the entry uses.
    for (const FormulaDef& f : d.formulas)
        values.formulas[f.name.toLower()] = f.value;
    for (const auto& [slot, entry] : entries) {
        // The split is at the first "=", so the value may hold "=" itself: "total = 'a=b'" gives
        // the name "total" and the value " 'a=b'".
        const qsizetype eq = entry.indexOf(u'=');
        if (eq < 0)
            throw reportError(kErrFormulaValue, QStringLiteral("A fórmula %1 (\"%2\") não tem a forma nome = valor.").arg(slot).arg(entry));
        const QString name = entry.left(eq).trimmed();
        const FormulaDef* f = d.formula(name);
        if (!f)
            throw reportError(kErrFormulaName, QStringLiteral("O relatório %1 não tem a fórmula %2.").arg(fileLabel(d.path), name));
        try {
            // The key is the definition's own name for the formula, not the name as the entry
            // wrote it.
            values.formulas[f->name.toLower()] = parseFormulaValue(entry.mid(eq + 1));
        } catch (const FormulaError& e) {
            throw reportError(kErrFormulaValue, QStringLiteral("Valor inválido na fórmula %1, posição %2: %3.")
                                                    .arg(name).arg(e.position()).arg(e.message()));
        }
    }
}

// The value of a parameter field as its type reads it: numbers bare, with "." before the
// decimals, read exactly (an amount keeps its cents however large); dates "DD/MM/YYYY"
// (the blank that some entries end in does not count); texts as they are.
QVariant typedParameter(const ParameterDef& p, const QString& text)
{
    // A number is read first as a whole qlonglong ("12" gives 12) and only then as a Decimal
    // ("12.50"); anything neither reads falls through to the error below.
    const QString trimmed = text.trimmed();
    switch (p.type) {
    case ParameterType::Number: {
        bool ok = false;
        const qlonglong whole = trimmed.toLongLong(&ok);
        if (ok)
            return whole;
        if (const auto number = Decimal::fromText(trimmed))
            return QVariant::fromValue(*number);
        break;
    }
    case ParameterType::Date: {
        const QDate date = QDate::fromString(trimmed, QStringLiteral("dd/MM/yyyy"));
        if (date.isValid())
            return QDateTime(date, QTime(0, 0));
        break;
    }
    case ParameterType::Text:
        // A text keeps its blanks: the untrimmed text is returned.
        return text;
    }
    // Only numbers and dates reach this point, since a text always returns above.
    throw reportError(kErrParameterValue, QStringLiteral("O valor \"%1\" do parâmetro %2 não é %3.")
                                              .arg(text, p.name, p.type == ParameterType::Number ? QStringLiteral("um número")
                                                                                                : QStringLiteral("uma data DD/MM/AAAA")));
}

void applyParameters(const Definition& d, const std::map<int, QString>& entries, ReportValues& values)
{
    std::map<QString, QString> given;
    for (const auto& [slot, entry] : entries) {
        // name;value;true - the value lies between the first and the last ";", so that a
        // value holding ";" (an address, say) stays whole.
        const qsizetype first = entry.indexOf(u';');
        const qsizetype last = entry.lastIndexOf(u';');
        if (first < 0)
            throw reportError(kErrParameterValue, QStringLiteral("O parâmetro %1 (\"%2\") não tem a forma nome;valor;true.").arg(slot).arg(entry));
        const QString tail = entry.mid(last + 1).trimmed();
        const bool flagged = last > first && (tail.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                                              || tail.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
        const QString name = entry.left(first).trimmed();
        const QString value = flagged ? entry.mid(first + 1, last - first - 1) : entry.mid(first + 1);
        const ParameterDef* p = nullptr;
        // The loop does not stop at a match: when two parameters differ only in case, the last one
        // wins.
        for (const ParameterDef& candidate : d.parameters) {
            if (candidate.name.compare(name, Qt::CaseInsensitive) == 0)
                p = &candidate;
        }
        if (!p)
            throw reportError(kErrParameterName, QStringLiteral("O relatório %1 não tem o parâmetro %2.").arg(fileLabel(d.path), name));
        // A later slot naming the same parameter replaces the value of an earlier one.
        given[p->name.toLower()] = value;
    }
    // Every parameter of the definition must end with a value, given by a slot or by its default;
    // one with neither stops the run.
    for (const ParameterDef& p : d.parameters) {
        const auto it = given.find(p.name.toLower());
        const std::optional<QString> text = it != given.end() ? std::optional<QString>(it->second) : p.defaultValue;
        if (!text)
            throw reportError(kErrParameterValue, QStringLiteral("O parâmetro %1 do relatório %2 não recebeu valor.").arg(p.name, fileLabel(d.path)));
        values.parameters[p.name.toLower()] = typedParameter(p, *text);
        // The kept text is trimmed for numbers and dates but not for texts, matching what
        // typedParameter reads.
        values.parameterTexts[p.name.toLower()] = p.type == ParameterType::Text ? *text : text->trimmed();
    }
}

// An output file set on the control wins; otherwise the folder in the environment variable gets
// the report's complete base name with ".pdf", so "/r/vendas.final.rpt" gives "vendas.final.pdf"
// there. An empty result means a preview.
QString batchOutput(const QString& outputFile, const QString& reportFile)
{
    if (!outputFile.isEmpty())
        return outputFile;
    const QString folder = qEnvironmentVariable("QUOVEN_REPORT_OUTPUT");
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QFileInfo(reportFile).completeBaseName() + QStringLiteral(".pdf"));
}

struct PreviewResult {
    int pages = 0;
    qint64 records = 0;
};

PreviewResult preview(Layout& layout, const Definition& d, const QString& title, int windowState)
{
    ReportPreview dialog(layout, d, title);
    dialog.setWindowState(windowState == ReportControl::Maximized ? Qt::WindowMaximized
                          : windowState == ReportControl::Minimized ? Qt::WindowMinimized
                                                                     : Qt::WindowNoState);
    ui::showModal(&dialog);
    // Read before stopLayout, which cancels the layout: a failure is rethrown only when the layout
    // ended by itself, not when the user closed the preview before it was done.
    const bool complete = dialog.laidOut();
    dialog.stopLayout();
    if (complete && dialog.failure())
        std::rethrow_exception(dialog.failure());
    // The page count is that of the pages laid out so far, fewer than the report's own when the
    // preview was closed early.
    return {dialog.pageCount(), layout.recordCount()};
}

} // namespace

ReportControl::ReportControl(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("rptRelatorio")); // the name the printing forms give it
}

ReportControl::~ReportControl() = default;

// The output file and the layout check are left as they were.
void ReportControl::reset()
{
    m_windowTitle.clear();
    m_reportFileName.clear();
    m_formulas.clear();
    m_parameters.clear();
    m_sqlQuery.clear();
    m_selection.reset();
    m_windowState = Normal;
    m_connect.clear();
}

void ReportControl::setFormulas(int slot, const QString& entry)
{
    setSlot(m_formulas, slot, entry);
}

QString ReportControl::formulas(int slot) const
{
    return slotValue(m_formulas, slot);
}

void ReportControl::setParameterFields(int slot, const QString& entry)
{
    setSlot(m_parameters, slot, entry);
}

QString ReportControl::parameterFields(int slot) const
{
    return slotValue(m_parameters, slot);
}

void ReportControl::setWindowState(int state)
{
    // Only 0, 1 and 2 are accepted.
    if (state < Normal || state > Maximized)
        throw reportError(kErrProperty, QStringLiteral("Estado de janela %1 inválido: use 0, 1 ou 2.").arg(state));
    m_windowState = state;
}

void ReportControl::setAction(int action)
{
    // Any other value throws without running anything.
    if (action != kActionRun)
        throw reportError(kErrProperty, QStringLiteral("Ação %1 não suportada: use 3 para executar o relatório.").arg(action));
    run();
}

void ReportControl::run()
{
    // A print that takes long shows the progress window with "Cancelar": the reading of its
    // rows and, for a PDF, the writing.
    std::unique_ptr<ui::LongTask> task = ui::startLongTask();
    // Definition, formulas and parameters are read in this order, and each may throw before any
    // data is opened.
    const Definition d = readDefinition(m_reportFileName);
    ReportValues values;
    values.runAt = QDateTime::currentDateTime();
    applyFormulas(d, m_formulas, values);
    applyParameters(d, m_parameters, values);

    std::vector<DataRequest> requests;
    for (const Part& part : d.parts) {
        DataRequest request = dataRequest(d, part, values, m_sqlQuery, m_selection);
        // A request is built for every part, but only those of parts that read data go to openRows
        // and into RunInfo.
        if (part.readsData())
            requests.push_back(std::move(request));
    }
    const QString output = batchOutput(m_outputFile, d.path);
    Layout layout(d, values, openRows(d, requests, m_connect),
                  output.isEmpty() ? Layout::PageCount::Deferred : Layout::PageCount::Measured);
    // The title falls back from the control's own, to the layout's window title, to the layout's
    // title, to the report file's base name.
    QString title = m_windowTitle;
    if (title.isEmpty())
        title = layout.windowTitle();
    if (title.isEmpty())
        title = layout.title();
    if (title.isEmpty())
        title = QFileInfo(d.path).completeBaseName();

    RunInfo info;
    info.reportFile = d.path;
    info.windowTitle = title;
    info.outputFile = output;
    // The SQL of several requests is joined with newlines and their parameters put one after the
    // other in the same order.
    for (const DataRequest& request : requests) {
        if (!info.sql.isEmpty())
            info.sql += u'\n';
        info.sql += request.sql;
        info.sqlParameters.insert(info.sqlParameters.end(), request.parameters.begin(), request.parameters.end());
    }
    if (output.isEmpty()) {
        task.reset(); // the preview shows its pages as they are laid out, and stops when closed
        const PreviewResult shown = preview(layout, d, title, m_windowState);
        info.pages = shown.pages;
        // The record count is narrowed to int.
        info.records = int(shown.records);
    } else {
        // A cancel from the progress window reaches the layout through layout.cancel.
        info.pages = writePdfFile(output, pageSizeInPoints(d), title, [&](Canvas& canvas) {
            if (!m_layoutCheck)
                return layout.render(canvas);
            CheckingCanvas checking(&canvas);
            const int pages = layout.render(checking);
            // Cleared on each pass, so if the callback runs more than once only the faults of the
            // last pass stay.
            info.layoutFaults.clear();
            for (const LayoutFault& fault : checking.faults())
                info.layoutFaults << fault.describe();
            return pages;
        }, false, task.get(), [&] { layout.cancel(); });
        info.records = int(layout.recordCount());
    }
    // Only a run that ends without throwing gets here; a failed run leaves the previous RunInfo in
    // place.
    m_lastRun = info;
}
