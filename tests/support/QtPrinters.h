/*
 * GoogleTest calls these PrintTo overloads to show QString, QStringList and QVariant values in
 * failure messages.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

// Readable Qt values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}

inline void PrintTo(const QVariant& value, std::ostream* out)
{
    // A null variant prints as "<null type>", told apart from one that holds an empty value.
    if (value.isNull())
        *out << "<null " << value.typeName() << '>';
    else
        *out << value.typeName() << ' ' << value.toString().toStdString();
}
