#pragma once

#include "platform/report/Format.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>
#include <vector>

// A line of text that a report prints, with pieces filled in when it is printed:
//   {@formula}  {?parameter}  {Field} or {View.Field}  (of the row at hand)
//   {#page}  {#pages}  {#count} (records of the report, or of the group in a group line)
//   {#date}  {#time} (when the report was run)
// A field or a special may name a format after a colon, as {Valor:money} or {#count:number}.
namespace report {

class TemplateError : public std::runtime_error {
public:
    explicit TemplateError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

class TextTemplate {
public:
    enum class Kind { Literal, Formula, Parameter, Field, Special };
    struct Piece {
        Kind kind = Kind::Literal;
        QString text; // the literal, or the name
        ValueFormat format = ValueFormat::Automatic;
    };

    TextTemplate() = default;
    // Throws TemplateError for a brace left open, an empty name or an unknown format.
    static TextTemplate parse(const QString& text);

    bool isEmpty() const { return m_pieces.empty(); }
    bool uses(Kind kind, const QString& name) const;
    const std::vector<Piece>& pieces() const { return m_pieces; }

    // Fills the text; `value` gives what a piece other than a literal stands for.
    QString fill(const std::function<QVariant(const Piece&)>& value) const;

private:
    std::vector<Piece> m_pieces;
};

} // namespace report
