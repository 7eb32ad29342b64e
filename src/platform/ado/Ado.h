#pragma once

#include <QString>
#include <vector>

// The values of the data-access layer that the program passes and tests, with the numbers
// the old ADO library gave them, so that code written against those numbers keeps meaning.
namespace ado {

enum ObjectState { adStateClosed = 0, adStateOpen = 1 };
enum CursorLocation { adUseServer = 2, adUseClient = 3 };
enum CommandType { adCmdText = 1, adCmdStoredProc = 4 };
enum ExecuteOption { adOptionUnspecified = -1, adExecuteNoRecords = 128 };

enum DataType {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adIUnknown = 13,
    adDecimal = 14,
    adTinyInt = 16,
    adBigInt = 20,
    adChar = 129,
    adNumeric = 131,
    adDBDate = 133,
    adDBTime = 134,
    adDBTimeStamp = 135,
    adVarChar = 200,
    adLongVarChar = 201,
};

// Run-time error numbers that the layer raises.
constexpr int adErrItemNotFound = 3265;     // "Item cannot be found in the collection ..."
constexpr int adErrNoCurrentRecord = 3021;  // "Either BOF or EOF is True ..."
constexpr int adErrObjectClosed = 3704;     // "Operation is not allowed when the object is closed."
constexpr int adErrInvalidArgument = 3001;  // "Arguments are of the wrong type ..."
// What a provider failure is raised as: the opening of a connection, and everything else.
constexpr int kProviderOpenFailure = -2147467259;    // 0x80004005
constexpr int kProviderCommandFailure = -2147217900; // 0x80040E14

// One entry of a connection's error list: what the database reported.
struct Error {
    int number = 0;      // the number the failure was raised with
    int nativeError = 0; // the database's own error number
    QString source;
    QString description; // the database's text
};
using Errors = std::vector<Error>;

} // namespace ado
