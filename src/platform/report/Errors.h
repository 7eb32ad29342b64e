#pragma once

#include "platform/error/RunTimeError.h"

// The run-time errors of the report control, as the printing forms show them in their
// error box.
namespace report {

enum ErrorNumber : std::int32_t {
    kErrReportFile = 31001,     // no report file, or it cannot be read
    kErrDefinition = 31002,     // the report file is not a valid definition
    kErrFormulaName = 31003,    // a formula entry names a formula the report does not have
    kErrFormulaValue = 31004,   // a formula entry is not "name = value" with a valid value
    kErrParameterName = 31005,  // a parameter entry names a parameter the report does not have
    kErrParameterValue = 31006, // a parameter entry is malformed, its value is invalid or missing
    kErrSelection = 31007,      // the selection formula is wrong or does not fit the report
    kErrDataSource = 31008,     // the connection or the query of the report failed
    kErrProperty = 31009,       // a property was given a value it does not take
    kErrOutput = 31010,         // the PDF file could not be written
    kErrFormula = 31011,        // a formula of the report is wrong or failed on a row (with its position)
    kErrReadOnly = 31012,       // the report's query is not one statement that only reads
    kErrValueRange = 31013,     // a value of the rows is beyond what the report's numbers hold
    kErrCancelled = 31014,      // the user stopped the print
};

inline RunTimeError reportError(std::int32_t number, const QString& description)
{
    return RunTimeError(number, QStringLiteral("ReportControl"), description);
}

} // namespace report
