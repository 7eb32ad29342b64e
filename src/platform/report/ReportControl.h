#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <optional>
#include <vector>

// The report control that every printing form holds (objectName "rptRelatorio"). A form
// uses it in one order: reset, window title, report file, formulas and parameter fields by
// slot, the SQL query or a replaced selection formula, window state, connect string, and
// action 3, which runs the report: into a maximized preview window from which the user
// prints, or into a PDF file in batch use (an output file set on the control, or the
// environment variable QUOVEN_REPORT_OUTPUT naming a folder).
//
// Every failure is a RunTimeError (numbers in report/Errors.h) for the form's error box.
class ReportControl : public QObject {
    Q_OBJECT
public:
    enum WindowState { Normal = 0, Minimized = 1, Maximized = 2 };
    static constexpr int kActionRun = 3;

    explicit ReportControl(QObject* parent = nullptr);
    ~ReportControl() override;

    // Clears everything a print set: title, file, formulas, parameters, query, selection
    // formula, window state and connect string. The output file stays.
    void reset();

    void setWindowTitle(const QString& title) { m_windowTitle = title; }
    QString windowTitle() const { return m_windowTitle; }

    void setReportFileName(const QString& path) { m_reportFileName = path; }
    QString reportFileName() const { return m_reportFileName; }

    // "name = value", the value written as the formula language reads it ('text', 12,
    // True). An empty entry clears the slot; a slot left empty keeps the report's own value.
    void setFormulas(int slot, const QString& entry);
    QString formulas(int slot) const;

    // "name;value;true": the name as the report file of the dialect names it (with "@" on
    // SQL Server for most), the value as text, which may end in a blank.
    void setParameterFields(int slot, const QString& entry);
    QString parameterFields(int slot) const;

    // A whole SELECT that takes the place of the report's own query.
    void setSqlQuery(const QString& sql) { m_sqlQuery = sql; }
    QString sqlQuery() const { return m_sqlQuery; }

    // A selection formula that takes the place of the report's own; an empty one selects all.
    void replaceSelectionFormula(const QString& formula) { m_selection = formula; }
    std::optional<QString> selectionFormula() const { return m_selection; }

    void setWindowState(int state);
    int windowState() const { return m_windowState; }

    // An ODBC-style connect string; never logged nor shown (it carries the password).
    void setConnect(const QString& connect) { m_connect = connect; }
    QString connect() const { return m_connect; }

    // 3 runs the report; any other value is refused.
    void setAction(int action);

    // Batch use: the PDF file that a run writes instead of opening the preview.
    void setOutputFile(const QString& path) { m_outputFile = path; }
    QString outputFile() const { return m_outputFile; }

    // Batch use: the run also checks what it draws for texts that are cut, wider than their
    // place or running into each other, totals alone under their label and headings over
    // columns nothing fills (report/LayoutCheck.h), into RunInfo::layoutFaults.
    void setLayoutCheck(bool check) { m_layoutCheck = check; }

    // What the last run did, for the program's own checks and for tests.
    struct RunInfo {
        QString reportFile;
        QString windowTitle;      // the title the preview or the PDF got
        QString outputFile;       // the PDF written; empty after a preview
        QString sql;              // the query sent to the database; empty without data
        std::vector<QVariant> sqlParameters;
        int records = 0;
        int pages = 0;
        QStringList layoutFaults; // with the layout check only
    };
    const RunInfo& lastRun() const { return m_lastRun; }

private:
    void run();

    QString m_windowTitle;
    QString m_reportFileName;
    std::map<int, QString> m_formulas;
    std::map<int, QString> m_parameters;
    QString m_sqlQuery;
    std::optional<QString> m_selection;
    int m_windowState = Normal;
    QString m_connect;
    QString m_outputFile;
    bool m_layoutCheck = false;
    RunInfo m_lastRun;
};
