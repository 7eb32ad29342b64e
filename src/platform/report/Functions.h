#pragma once

#include "platform/report/Value.h"

#include <QString>
#include <vector>

// The functions of the report formula language, by name (without regard to case).
//
// Texts:   Length(t)  Left(t, n)  Right(t, n)  Mid(t, start [, n])  Trim(t)  UpperCase(t)
//          LowerCase(t)  Replace(t, old, new)  ToText(x [, format])  ToNumber(t)
// Numbers: Abs(x)  Round(x [, places])  Truncate(x [, places])  Floor(x [, step])
// Dates:   Year(d)  Month(d)  Day(d)  MonthName(d or month [, short])  DayOfWeek(d)
//          DateAdd(interval, n, d)  DateDiff(interval, d1, d2)  Date(d)  Date(y, m, d)
//          CurrentDate()   (intervals: 'd' days, 'm' months, 'yyyy' years)
// Others:  IsNull(x)  Coalesce(x, y)
// Summaries (over the rows of a group or of the report; see Expression.h):
//          Sum(x)  Count()  Count(x)  Average(x)  Minimum(x)  Maximum(x)  DistinctCount(x)
//          RunningSum(x)  RunningCount()  - each with an optional last argument naming the
//          scope: 'report' or the field of a group.
namespace report {

enum class Function {
    Length, Left, Right, Mid, Trim, UpperCase, LowerCase, Replace, ToText, ToNumber,
    Abs, Round, Truncate, Floor,
    Year, Month, Day, MonthName, DayOfWeek, DateAdd, DateDiff, Date, CurrentDate,
    IsNull, Coalesce,
    Sum, Count, Average, Minimum, Maximum, DistinctCount, RunningSum, RunningCount,
};

struct FunctionInfo {
    const char* name;
    Function function;
    int minArgs;
    int maxArgs;
    bool summary;
};

// nullptr for a name that is no function.
const FunctionInfo* findFunction(const QString& name);

// Applies a function that is not a summary to its arguments; `position` is where the call
// stands, for the messages. `today` answers CurrentDate. Throws FormulaError.
Value callFunction(Function function, const std::vector<Value>& args, int position, const Value& today);

// The month's name in Brazilian Portuguese, capitalised ("Março"; short: "Mar").
QString monthName(int month, bool abbreviated);

} // namespace report
