#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// One performance figure: the time (or size) of our code divided by that of its baseline,
// measured in the same run, and the bound it must stay within.
struct FigureResult {
    double ratio = 0;
    double bound = 0;
};

// A figure registers itself from its own file:
//
//   static const FigureRegistration registration("engine_call", [] { ...; return FigureResult{r, 3}; });
//
// quoven-bench runs every registered figure (or those named on its command line) in name
// order, and ends its output with one line per figure:
//   <figure> ratio <value> (goal <= <bound>)
struct FigureRegistration {
    FigureRegistration(const char* name, std::function<FigureResult()> run);
};

// Prints a line of detail (times, sizes) before the figure lines.
void benchNote(const QString& text);

// The shortest run in seconds of ours and of the baseline, run in turns `rounds` times
// each, so that a busy moment of the machine falls on both alike. `beforeOurs`, untimed,
// runs before each run of ours (what the program does between two actions of the user).
struct Timings {
    double ours = 0;
    double baseline = 0;
    double ratio() const { return ours / baseline; }
};
Timings bestOfBoth(int rounds, const std::function<void()>& ours, const std::function<void()>& baseline,
                   const std::function<void()>& beforeOurs = {});

// Some figures measure a process of their own (its memory from the start): they register a
// child routine and run this program again as
//   quoven-bench --child <name> <arguments>
// which runs the routine and ends with its result. The routine prints what it measured on
// the standard output.
struct ChildRegistration {
    ChildRegistration(const char* name, std::function<int(const QStringList&)> run);
};
// Runs a child routine in a process of its own; returns what it printed. Throws
// std::runtime_error when it fails.
QString runChild(const char* name, const QStringList& arguments);
