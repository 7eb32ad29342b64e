/*
 * Builds the shared fixture of the report figures and the helpers that drive the report control.
 * ReportBench fills BENCH_ITEM with generated rows and writes a program folder holding
 * dbconfig.cfg with the BENCH alias and the listing definition embedded below. It then makes that
 * folder current through useReportFolder. printReportPdf and previewReport both go through run and
 * differ in the output file they set: a PDF path, or an empty one for the preview, whose dialog a
 * temporary ui backend hands to the caller. statusKb and resetPeakMemory read and restart the
 * process memory figures in /proc.
 */
#include "ReportBench.h"

#include "platform/report/ReportControl.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/report/ConexaoRelatorio.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <stdexcept>

namespace {

// The formula `sistema` here matches the one that run sets, and the header prints it.
const char* const kDefinition = R"({
  "title": "Itens",
  "page": {"size": "A4", "orientation": "landscape"},
  "formulas": {"sistema": "'ZWQ - TALVORA'"},
  "header": ["{@sistema}"],
  "source": {"kind": "query"},
  "columns": [
    {"field": "Item_Id", "title": "Item", "width": 18, "format": "integer"},
    {"field": "Item_Codigo", "title": "Código", "width": 25},
    {"field": "Item_Nome", "title": "Nome", "width": 60},
    {"field": "Loj_Codigo", "title": "Loja", "width": 15, "format": "integer"},
    {"field": "Item_Data", "title": "Data", "width": 35, "format": "datetime"},
    {"field": "Item_Valor", "title": "Valor", "width": 30, "format": "money"},
    {"field": "Item_Status", "title": "Status", "width": 15},
    {"field": "Item_Qtde", "title": "Qtde", "width": 15, "format": "integer"}
  ],
  "totals": ["Item_Valor"]
})";

// The preview is handed to the figure as a user would meet it; nothing else is shown.
class PreviewBackend : public ui::Backend {
public:
    // Only a reference is kept, so the function passed in must outlive the backend;
    // previewReport's parameter does, for the whole call.
    explicit PreviewBackend(const std::function<void(ReportPreview&)>& shown) : m_shown(shown) {}
    ui::Answer message(const ui::Message&) override { return ui::Answer::Ok; }
    // The preview goes to the callback, and Rejected comes back at once, so no modal loop waits
    // for a user.
    int modal(QDialog* form) override
    {
        if (auto* preview = qobject_cast<ReportPreview*>(form))
            m_shown(*preview);
        return QDialog::Rejected;
    }
    void child(QWidget*) override {}
    void busy(bool) override {}

private:
    const std::function<void(ReportPreview&)>& m_shown;
};

} // namespace

ReportBench::ReportBench(int rows)
{
    // The insert has no column list, so its ten values follow BENCH_ITEM's column order. For i = 1
    // it gives code C00000001, store 1, date 2024-02-02 10:01:00, value 0.01 and status PD. Status
    // is NULL when i % 3 = 2, and the observation is NULL when i % 4 = 0.
    const QByteArray insert = "INSERT INTO BENCH_ITEM "
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
        + QByteArray::number(rows)
        + ") SELECT i, printf('C%08d', i), printf('Item de teste numero %d', i), i % 50, "
          "       printf('2024-%02d-%02d 10:%02d:00', 1 + i % 12, 1 + i % 28, i % 60), (i % 10000) / 100.0, "
          "       i / 7.0, CASE i % 3 WHEN 0 THEN 'OK' WHEN 1 THEN 'PD' END, "
          "       CASE WHEN i % 4 > 0 THEN printf('observacao %d', i) END, i % 100 FROM n";
    m_database.exec(insert.constData());
    const QDir folder(m_database.folder());
    folder.mkpath(QStringLiteral("Relatorios"));
    QFile config(folder.filePath(QStringLiteral("dbconfig.cfg")));
    QFile definition(folder.filePath(QStringLiteral("Relatorios/REL_CR_BENCH_SQL.rpt")));
    if (!config.open(QIODevice::WriteOnly) || !definition.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the program folder");
    config.write(("BENCH#" + m_database.connectionString() + "\r\n").toUtf8());
    definition.write(kDefinition);
    config.close();
    definition.close();
    useReportFolder(folder.path());
}

QString ReportBench::query(int rows)
{
    QString sql = QStringLiteral("SELECT Item_Id, Item_Codigo, Item_Nome, Loj_Codigo, Item_Data, Item_Valor, Item_Status, "
                                 "Item_Qtde FROM BENCH_ITEM");
    // When rows is 0 or less, every item is listed; 500 gives "WHERE Item_Id <= 500".
    if (rows > 0)
        sql += QStringLiteral(" WHERE Item_Id <= %1").arg(rows);
    return sql;
}

void useReportFolder(const QString& folder)
{
    // The folder is set first, then the cached connections are dropped, and then the alias is
    // chosen, so the next connect string comes from this folder's dbconfig.cfg.
    qputenv("QUOVEN_HOME", folder.toLocal8Bit());
    sbReiniciarCacheConexao();
    gsSistema = QStringLiteral("BENCH");
}

namespace {

void run(ReportControl& control, const QString& folder, const QString& sql)
{
    // The control is cleared so no setting from an earlier run carries over; setAction last starts
    // the run with all settings in place.
    control.reset();
    control.setReportFileName(QDir(folder).filePath(QStringLiteral("Relatorios/REL_CR_BENCH_SQL.rpt")));
    control.setFormulas(0, QStringLiteral("sistema = 'ZWQ - TALVORA'"));
    control.setSqlQuery(sql);
    control.setWindowState(ReportControl::Maximized);
    control.setConnect(fnConexaoRelatorio());
    control.setAction(ReportControl::kActionRun);
}

} // namespace

int printReportPdf(const QString& folder, const QString& pdf, const QString& sql)
{
    ReportControl control;
    control.setOutputFile(pdf);
    run(control, folder, sql);
    // The page count is that of the run just made.
    return control.lastRun().pages;
}

void previewReport(const QString& folder, const QString& sql, const std::function<void(ReportPreview&)>& shown)
{
    PreviewBackend backend(shown);
    ui::installBackend(&backend);
    ReportControl control;
    control.setOutputFile({});
    // If the run throws, the backend is uninstalled before the stack-local backend is destroyed,
    // so nothing is left pointing at it.
    try {
        run(control, folder, sql);
    } catch (...) {
        ui::installBackend(nullptr);
        throw;
    }
    ui::installBackend(nullptr);
}

qint64 statusKb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key)) + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

void resetPeakMemory()
{
    // Writing 5 to clear_refs resets the peak resident size (VmHWM) to the present one. If the
    // file cannot be opened, nothing is done.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}
