// quoven-bench [figure ...]: runs the performance figures; exits 1 when one is out of bounds.
// quoven-bench --child <name> [argument ...]: a figure's routine in a process of its own.

#include "Figure.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <exception>
#include <map>

namespace {

// Figures by name, in a function-local static so registration objects in other sources find it
// built whatever the order of static initialisation. `std::map` keeps names sorted, so figures run
// and print in name order.
std::map<QString, std::function<FigureResult()>>& figures()
{
    static std::map<QString, std::function<FigureResult()>> registered;
    return registered;
}

// Child routines by name, kept the same way as the figures.
std::map<QString, std::function<int(const QStringList&)>>& children()
{
    static std::map<QString, std::function<int(const QStringList&)>> registered;
    return registered;
}

} // namespace

FigureRegistration::FigureRegistration(const char* name, std::function<FigureResult()> run)
{
    // Registering a name again replaces the earlier routine.
    figures()[QString::fromLatin1(name)] = std::move(run);
}

ChildRegistration::ChildRegistration(const char* name, std::function<int(const QStringList&)> run)
{
    children()[QString::fromLatin1(name)] = std::move(run);
}

QString runChild(const char* name, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Starts this same executable with "--child <name>" and the arguments, so `main` hands over to
    // the child registry. Standard error is forwarded; standard output is collected and returned.
    process.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child"), QString::fromLatin1(name)} + arguments);
    // No timeout. A failed start, a crash or a non-zero exit code all become a `runtime_error`,
    // which `main` reports as a failed figure.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(std::string("the child process ") + name + " failed");
    return QString::fromUtf8(process.readAllStandardOutput());
}

void benchNote(const QString& text)
{
    // Flushed so the note appears in order even when standard output is a pipe.
    std::printf("  %s\n", qPrintable(text));
    std::fflush(stdout);
}

Timings bestOfBoth(int rounds, const std::function<void()>& ours, const std::function<void()>& baseline,
                   const std::function<void()>& beforeOurs)
{
    const auto seconds = [](const std::function<void()>& action) {
        QElapsedTimer timer;
        timer.start();
        action();
        return double(timer.nsecsElapsed()) / 1e9;
    };
    // Each action runs once untimed before the timed rounds.
    ours(); // warm caches up
    baseline();
    // Starting high lets the first round set both minima; with `rounds` at zero or below, both
    // stay at 1e300.
    Timings best{1e300, 1e300};
    for (int i = 0; i < rounds; ++i) {
        best.baseline = std::min(best.baseline, seconds(baseline));
        // Runs untimed between the baseline and ours in every round.
        if (beforeOurs)
            beforeOurs();
        best.ours = std::min(best.ours, seconds(ours));
    }
    return best;
}

int main(int argc, char** argv)
{
    // Some figures paint widgets: offscreen, unless a platform is asked for.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Child mode: argument 2 names the routine and the rest goes to it. An unknown name exits 2;
    // an exception prints its message and exits 1.
    if (app.arguments().value(1) == u"--child") {
        const auto child = children().find(app.arguments().value(2));
        if (child == children().end())
            return 2;
        try {
            return child->second(app.arguments().mid(3));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
    }
    // With no arguments every figure runs; otherwise only the named ones.
    const QStringList wanted = app.arguments().mid(1);
    QStringList unknown = wanted;
    std::vector<std::pair<QString, FigureResult>> results;
    for (const auto& [name, run] : figures()) {
        if (!wanted.isEmpty() && !wanted.contains(name))
            continue;
        // Names still left in `unknown` after the loop matched no figure.
        unknown.removeAll(name);
        std::printf("%s\n", qPrintable(name));
        try {
            results.emplace_back(name, run());
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s failed: %s\n", qPrintable(name), error.what());
            // The first failing figure ends the run, skipping the remaining figures and the
            // summary.
            return 1;
        }
    }
    // Unknown names are reported only after the matching figures have run, and they make the exit
    // code 1.
    if (!unknown.isEmpty()) {
        std::fprintf(stderr, "unknown figure: %s\n", qPrintable(unknown.join(u' ')));
        return 1;
    }
    bool within = true;
    for (const auto& [name, result] : results) {
        std::printf("%s ratio %.2f (goal <= %g)\n", qPrintable(name), result.ratio, result.bound);
        // Every ratio is printed, even after one is out of bounds. A ratio of 1.30 against a bound
        // of 1.2 makes the exit code 1.
        within = within && result.ratio <= result.bound;
    }
    return within ? 0 : 1;
}
