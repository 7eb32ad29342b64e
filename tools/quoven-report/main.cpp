// quoven-report: installs report definitions and prints a report from the command line,
// through the same report control the forms hold.
//
//   quoven-report --help
//   quoven-report install <definitions folder> <Relatorios folder>
//   quoven-report print <report file> [options]
//       -o <file.pdf>        write a PDF instead of opening the preview window
//       -c <connect string>  e.g. "DSN=QUOVEN_SQL;UID=...;PWD=...;DBQ=quoven"
//       -t <window title>
//       -f "name = value"    a formula (repeatable; slots in the order given)
//       -p "name;value;true" a parameter field (repeatable)
//       -q <sql>             the SQL query that replaces the report's own
//       -s <formula>         the selection formula that replaces the report's own
// The program folder (dbconfig.cfg, datasources.cfg) is QUOVEN_HOME, as for the client.
// Only the preview window needs a display: whatever else the tool does runs on Qt's
// offscreen platform unless QT_QPA_PLATFORM names another.
#include "platform/error/RunTimeError.h"
#include "platform/report/Definition.h"
#include "platform/report/ReportControl.h"

#include <QApplication>
#include <QTextStream>

namespace {

constexpr auto kUsage = "usage: quoven-report install <definitions folder> <Relatorios folder>\n"
                        "       quoven-report print <report file> [-o file.pdf] [-c connect] [-t title]\n"
                        "                           [-f \"name = value\"]... [-p \"name;value;true\"]... [-q sql] [-s formula]\n"
                        "                           [--check]   (with -o: lists the texts cut or running into others,\n"
                        "                                        totals alone under their label, headings over empty columns)\n";

int usage()
{
    QTextStream(stderr) << kUsage;
    return 2;
}

int install(const QStringList& args)
{
    if (args.size() != 2)
        return usage();
    try {
        for (const QString& file : report::installDefinitions(args[0], args[1]))
            QTextStream(stdout) << file << '\n';
    } catch (const report::DefinitionError& e) {
        QTextStream(stderr) << e.message() << '\n';
        return 1;
    }
    return 0;
}

int print(QStringList args)
{
    if (args.isEmpty())
        return usage();
    ReportControl control;
    control.reset();
    control.setLayoutCheck(args.removeAll(QStringLiteral("--check")) > 0);
    control.setReportFileName(args[0]);
    int formula = 0;
    int parameter = 0;
    for (int i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return usage();
        const QString& option = args[i];
        const QString& value = args[i + 1];
        if (option == u"-o")
            control.setOutputFile(value);
        else if (option == u"-c")
            control.setConnect(value);
        else if (option == u"-t")
            control.setWindowTitle(value);
        else if (option == u"-f")
            control.setFormulas(formula++, value);
        else if (option == u"-p")
            control.setParameterFields(parameter++, value);
        else if (option == u"-q")
            control.setSqlQuery(value);
        else if (option == u"-s")
            control.replaceSelectionFormula(value);
        else
            return usage();
    }
    control.setWindowState(ReportControl::Maximized);
    try {
        control.setAction(ReportControl::kActionRun);
    } catch (const RunTimeError& e) {
        QTextStream(stderr) << "Erro (" << e.number() << "): " << e.description() << '\n';
        return 1;
    }
    const auto& run = control.lastRun();
    if (!run.outputFile.isEmpty())
        QTextStream(stdout) << run.outputFile << ": " << run.records << " registros, " << run.pages << " páginas\n";
    for (const QString& fault : run.layoutFaults)
        QTextStream(stdout) << fault << '\n';
    return run.layoutFaults.isEmpty() ? 0 : 1;
}

// Whether `print` with these arguments opens the preview window: no -o among its options
// and no batch output folder.
bool opensPreview(QStringList args)
{
    args.removeAll(QStringLiteral("--check"));
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"-o")
            return false;
    }
    return qEnvironmentVariableIsEmpty("QUOVEN_REPORT_OUTPUT");
}

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv)
{
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    if (given.value(0) == u"--help" || given.value(0) == u"-h") {
        QTextStream(stdout) << kUsage;
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const bool preview = given.value(0) == u"print" && opensPreview(given.mid(1));
        if (!preview)
            qputenv("QT_QPA_PLATFORM", "offscreen");
        else if (!hasDisplay()) {
            QTextStream(stderr) << "Erro: não há tela para a visualização do relatório; use -o <arquivo.pdf>.\n";
            return 2;
        }
    }
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    if (command == u"install")
        return install(args);
    if (command == u"print")
        return print(args);
    return usage();
}
