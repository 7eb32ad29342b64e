/*
 * Builds the EngineError values the dialect layer raises, one function per kind of failure, each
 * choosing by dialect between an Oracle error and a SQL Server error. Oracle errors go through
 * oracle(), which puts the number in an ORA- prefix before the text. SQL Server messages that
 * quote part of the statement pass it through shortened() first, so a long text never appears
 * whole in a message. Several SQL Server cases have no message of their own and fall back to
 * syntaxNear with the same `near` text, so a stray token, an unclosed parenthesis, a missing
 * keyword and a missing expression all read alike there.
 */
#include "dbengine/dialect/ServerErrors.h"

namespace dbengine::dialect {

namespace {

// Oracle texts carry their "ORA-nnnnn: " prefix, as the provider hands them over.
EngineError oracle(int number, const QString& text)
{
    // The number is zero-padded to five digits in the text only: 933 gives "ORA-00933: SQL command
    // not properly ended", while the EngineError keeps 933 as its number.
    return EngineError(number, QStringLiteral("ORA-%1: %2").arg(number, 5, 10, QLatin1Char('0')).arg(text));
}

QString shortened(QStringView text)
{
    // Quoted text is cut to its first 128 characters: a 200-character text keeps 128, and one of
    // 128 or fewer is kept whole.
    constexpr qsizetype limit = 128;
    return text.size() > limit ? text.left(limit).toString() : text.toString();
}

} // namespace

EngineError unclosedQuote(Dialect dialect, QStringView rest)
{
    if (dialect == Dialect::Oracle)
        return oracle(1756, QStringLiteral("quoted string not properly terminated"));
    // Only the SQL Server message quotes `rest`, cut to 128 characters; the Oracle message carries
    // no part of the statement.
    return EngineError(105, QStringLiteral("Unclosed quotation mark after the character string '%1'.")
                                .arg(shortened(rest)));
}

EngineError unclosedQuotedName(Dialect dialect, QStringView rest)
{
    if (dialect == Dialect::Oracle)
        return oracle(1740, QStringLiteral("missing double quote in identifier"));
    // SQL Server has no separate error for an unclosed quoted name, so it gets the unclosed-quote
    // message with the same rest.
    return unclosedQuote(dialect, rest);
}

EngineError unclosedComment(Dialect dialect)
{
    if (dialect == Dialect::Oracle)
        return oracle(1742, QStringLiteral("comment not properly terminated"));
    return EngineError(113, QStringLiteral("Missing end comment mark '*/'."));
}

EngineError invalidCharacter(Dialect dialect, QStringView near)
{
    if (dialect == Dialect::Oracle)
        return oracle(911, QStringLiteral("invalid character"));
    // For SQL Server a bad character is a plain syntax error quoting the text near it.
    return syntaxNear(dialect, near);
}

EngineError syntaxNear(Dialect dialect, QStringView near)
{
    if (dialect == Dialect::Oracle)
        return oracle(933, QStringLiteral("SQL command not properly ended"));
    // The shared SQL Server fallback for invalidCharacter, missingRightParenthesis, missingKeyword
    // and missingExpression.
    return EngineError(102, QStringLiteral("Incorrect syntax near '%1'.").arg(shortened(near)));
}

EngineError missingRightParenthesis(Dialect dialect, QStringView near)
{
    if (dialect == Dialect::Oracle)
        return oracle(907, QStringLiteral("missing right parenthesis"));
    return syntaxNear(dialect, near);
}

EngineError missingKeyword(Dialect dialect, QStringView near)
{
    if (dialect == Dialect::Oracle)
        return oracle(905, QStringLiteral("missing keyword"));
    return syntaxNear(dialect, near);
}

EngineError missingExpression(Dialect dialect, QStringView near)
{
    if (dialect == Dialect::Oracle)
        return oracle(936, QStringLiteral("missing expression"));
    return syntaxNear(dialect, near);
}

EngineError nestedTooDeeply(Dialect dialect)
{
    if (dialect == Dialect::Oracle)
        return oracle(900, QStringLiteral("invalid SQL statement"));
    return EngineError(191, QStringLiteral("Some part of your SQL statement is nested too deeply. "
                                           "Rewrite the query or break it up into smaller queries."));
}

EngineError unknownType(Dialect dialect, QStringView type)
{
    if (dialect == Dialect::Oracle)
        return oracle(902, QStringLiteral("invalid datatype"));
    return EngineError(243, QStringLiteral("Type %1 is not a defined system type.").arg(shortened(type)));
}

EngineError wrongArgumentCount(Dialect dialect, QStringView function)
{
    if (dialect == Dialect::Oracle)
        return oracle(909, QStringLiteral("invalid number of arguments"));
    // The message names the function in lower case, and the argument count in its text is fixed
    // whatever function is passed.
    return EngineError(174, QStringLiteral("The %1 function requires 2 to 3 arguments.")
                                .arg(shortened(function).toLower()));
}

EngineError badDateText(Dialect dialect, QStringView text)
{
    // Neither message quotes the text, so it is not read.
    Q_UNUSED(text);
    if (dialect == Dialect::Oracle)
        return oracle(1861, QStringLiteral("literal does not match format string"));
    return EngineError(241, QStringLiteral("Conversion failed when converting date and/or time from character string."));
}

EngineError undeclaredVariable(Dialect dialect, QStringView name)
{
    // undeclaredVariable and parameterNotSupplied give the same Oracle error; only the SQL Server
    // messages tell them apart.
    if (dialect == Dialect::Oracle)
        return oracle(1008, QStringLiteral("not all variables bound"));
    return EngineError(137, QStringLiteral("Must declare the scalar variable \"%1\".").arg(shortened(name)));
}

EngineError parameterNotSupplied(Dialect dialect, int position)
{
    if (dialect == Dialect::Oracle)
        return oracle(1008, QStringLiteral("not all variables bound"));
    // `position` is the 1-based index of the missing parameter, written as @P1, @P2 and so on.
    return EngineError(8178, QStringLiteral("The parameterized query expects the parameter '@P%1', "
                                            "which was not supplied.").arg(position));
}

EngineError invalidIdentifier(Dialect dialect, QStringView name)
{
    // Oracle upper-cases the name in its message: abc gives "ABC": invalid identifier.
    if (dialect == Dialect::Oracle)
        return oracle(904, QStringLiteral("\"%1\": invalid identifier").arg(shortened(name).toUpper()));
    return EngineError(207, QStringLiteral("Invalid column name '%1'.").arg(shortened(name)));
}

EngineError oracleDateError(MaskError error)
{
    // Each mask error has its own Oracle error; None and NoMatch leave the switch and get the
    // generic mismatch error after it.
    switch (error) {
    case MaskError::BadMask:
        return oracle(1821, QStringLiteral("date format not recognized"));
    case MaskError::BadMonth:
        return oracle(1843, QStringLiteral("not a valid month"));
    case MaskError::BadDay:
        return oracle(1847, QStringLiteral("day of month must be between 1 and last day of month"));
    case MaskError::BadHour:
        return oracle(1850, QStringLiteral("hour must be between 0 and 23"));
    case MaskError::BadMinute:
        return oracle(1851, QStringLiteral("minutes must be between 0 and 59"));
    case MaskError::BadSecond:
        return oracle(1852, QStringLiteral("seconds must be between 0 and 59"));
    case MaskError::None:
    case MaskError::NoMatch:
        break;
    }
    return oracle(1861, QStringLiteral("literal does not match format string"));
}

EngineError invalidNumber(Dialect dialect, QStringView text)
{
    if (dialect == Dialect::Oracle)
        return oracle(1722, QStringLiteral("invalid number"));
    return EngineError(245, QStringLiteral("Conversion failed when converting the varchar value '%1' to data type int.")
                                .arg(shortened(text)));
}

} // namespace dbengine::dialect
