#pragma once

#include "dbengine/ResultSet.h"
#include "platform/report/Decimal.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// A value of a report: what a field, a formula, a parameter or a computed field holds
// while the report is printed. Numbers are exact decimals; a date keeps its day and the
// seconds of that day.
namespace report {

struct Value {
    enum class Kind : quint8 { Null, Bool, Number, Text, Date };

    Kind kind = Kind::Null;
    bool truth = false;
    // A number that came with decimals (a money column, 2.50, a quotient): written with
    // cents when no format is named; a count or a code is written whole.
    bool fractional = false;
    Decimal number;
    qint64 day = 0;  // Julian day
    int seconds = 0; // of the day
    QString text;

    static Value null() { return {}; }
    static Value of(bool truth);
    static Value of(const Decimal& number, bool fractional);
    static Value of(long long number);
    static Value of(const QString& text);
    static Value of(const QDate& date, const QTime& time = QTime(0, 0));
    static Value of(const QDateTime& dateTime) { return of(dateTime.date(), dateTime.time()); }

    // From what a formula entry, a parameter or a literal holds (qlonglong, Decimal, double,
    // QString, bool, QDateTime); a double beyond the number range raises DecimalError.
    static Value fromVariant(const QVariant& variant);
    // A cell of the report's rows: dates are the ISO texts of DateTime columns, or texts in
    // the database's date form (isStoredDate); numbers may come as their text. Raises
    // DecimalError for a number beyond the range.
    static Value fromCell(const dbengine::RawCell& cell, dbengine::ColumnType type);
    // "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" (or with "T"); nullopt for any other text.
    static std::optional<Value> fromIsoText(QStringView text);

    bool isNull() const { return kind == Kind::Null; }
    QDate date() const { return QDate::fromJulianDay(day); }
    QDateTime dateTime() const;
    bool hasTime() const { return seconds != 0; }
    QString isoText() const; // "YYYY-MM-DD HH:MM:SS", as the database stores dates
    // What the database compares it with: a query parameter.
    QVariant toVariant() const;
    // A value of the form (a parameter) as a query parameter: an exact number as the
    // database's own number; anything else unchanged.
    static QVariant queryParameter(const QVariant& variant);
};

// The form in which the database stores a date, "YYYY-MM-DD HH:MM:SS" (with fractions of
// a second or not): a column computed by an expression (COALESCE of two dates) has no
// declared type and comes as text, and a text of this form is read as the date it is.
bool isStoredDate(const char* text, qsizetype length);

// "texto", "número", "data", "verdadeiro ou falso", "nulo": for the messages of the formulas.
QString kindName(Value::Kind kind);

// Texts in the order of Brazilian Portuguese ("Açaí" beside "Abacate", not after "Zebra").
int collate(const QString& a, const QString& b);

// The order of sorting and grouping: Null first, then truth values, numbers, dates and
// texts (in collation order). 0 means the same group.
int compareForOrder(const Value& a, const Value& b);

} // namespace report
