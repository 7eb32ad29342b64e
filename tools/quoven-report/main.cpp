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
#include "platform/file/Replacement.h"
#include "platform/report/Definition.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/ComboNames.h"
#include "platform/ui/ListedFiles.h"

#include <QApplication>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr auto kUsage = "usage: quoven-report install <definitions folder> <Relatorios folder>\n"
                        "       quoven-report print <report file> [-o file.pdf] [-c connect] [-t title]\n"
                        "                           [-f \"name = value\"]... [-p \"name;value;true\"]... [-q sql] [-s formula]\n"
                        "                           [--check]   (with -o: lists the texts cut or running into others,\n"
                        "                                        totals alone under their label, headings over empty columns)\n";

// Writes what the tool says whole on `stream` (STDOUT_FILENO, STDERR_FILENO); false when
// it could not (a full disk, a closed pipe): the command then failed, which the standard
// error says where it can.
bool say(int stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(stream, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            if (stream != STDERR_FILENO)
                say(STDERR_FILENO, QStringLiteral("Erro: não foi possível escrever na saída padrão: %1\n")
                                       .arg(userfile::systemCause(error)));
            return false;
        }
        done += n;
    }
    return true;
}

int usage()
{
    say(STDERR_FILENO, QString::fromUtf8(kUsage));
    return 2;
}

int install(const QStringList& args)
{
    if (args.size() != 2)
        return usage();
    QString written;
    try {
        for (const QString& file : report::installDefinitions(args[0], args[1]))
            written += file + u'\n';
    } catch (const report::DefinitionError& e) {
        say(STDERR_FILENO, e.message() + u'\n');
        return 1;
    }
    return say(STDOUT_FILENO, written) ? 0 : 1;
}

// Whether `file` is where the standard output goes (/dev/stdout, the file it is redirected to).
bool writesToStandardOutput(const QString& file)
{
    struct stat named {};
    struct stat out {};
    return ::stat(QFile::encodeName(file).constData(), &named) == 0 && ::fstat(STDOUT_FILENO, &out) == 0
           && named.st_dev == out.st_dev && named.st_ino == out.st_ino;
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
        if (option == u"-o") {
            // An empty name would open the preview, which a script without a display never
            // sees end.
            if (value.isEmpty())
                return usage();
            control.setOutputFile(value);
        }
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
        say(STDERR_FILENO, QStringLiteral("Erro (%1): %2\n").arg(QString::number(e.number()), e.description()));
        return 1;
    }
    const auto& run = control.lastRun();
    // A PDF written to the standard output (-o /dev/stdout) is followed by nothing there.
    QString said;
    if (!run.outputFile.isEmpty())
        said += QStringLiteral("%1: %2 registros, %3 páginas\n")
                     .arg(run.outputFile, QString::number(run.records), QString::number(run.pages));
    for (const QString& fault : run.layoutFaults)
        said += fault + u'\n';
    if (!say(!run.outputFile.isEmpty() && writesToStandardOutput(run.outputFile) ? STDERR_FILENO : STDOUT_FILENO, said))
        return 1;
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

// The platforms of the displays the environment names (the X display first, the Wayland one
// first in a Wayland session), then the offscreen one: a display that does not answer (an X server gone, a stale
// DISPLAY of a closed session) leaves the program on the offscreen platform, where it says
// so, instead of aborting inside Qt. Empty when no display is named.
QByteArray previewPlatforms()
{
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!x11 && !wayland)
        return {};
    QByteArrayList platforms;
    if (x11)
        platforms << "xcb";
    if (wayland) {
        if (qgetenv("XDG_SESSION_TYPE") == "wayland")
            platforms.prepend("wayland");
        else
            platforms << "wayland";
    }
    platforms << "offscreen";
    return platforms.join(';');
}

void refuseWithoutDisplay()
{
    say(STDERR_FILENO, QStringLiteral("Erro: não há tela para a visualização do relatório; use -o <arquivo.pdf>.\n"));
}

} // namespace

int main(int argc, char** argv)
{
    // Ctrl-C, a kill or a closed terminal takes the hidden file of the PDF being written.
    userfile::removeTemporariesOnSignals({SIGINT, SIGTERM, SIGHUP});
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    if (given.value(0) == u"--help" || given.value(0) == u"-h") {
        return say(STDOUT_FILENO, QString::fromUtf8(kUsage)) ? 0 : 1;
    }
    bool needsDisplay = false;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        needsDisplay = given.value(0) == u"print" && opensPreview(given.mid(1));
        const QByteArray platforms = needsDisplay ? previewPlatforms() : QByteArrayLiteral("offscreen");
        if (platforms.isEmpty()) {
            refuseWithoutDisplay();
            return 2;
        }
        qputenv("QT_QPA_PLATFORM", platforms);
    }
    QApplication app(argc, argv);
    ui::keepListedFilesClosed();
    ui::nameCombosByLabel();
    if (needsDisplay && QGuiApplication::platformName() == u"offscreen") {
        refuseWithoutDisplay();
        return 2;
    }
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
