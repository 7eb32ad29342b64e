#pragma once

#include "platform/report/Format.h"
#include "platform/report/Formula.h"

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// A line of text that a report prints, with pieces filled in when it is printed:
//   {@formula}  {?parameter}  {Field} or {View.Field}  (of the row at hand, or a computed field)
//   {=expression}  (any formula: {=Sum({Valor}) / Count()}, {=MonthName({Data})})
//   {#page}  {#pages}  {#count} (records of the report, or of the group in a group line)
//   {#date}  {#time} (when the report was run)
// Any piece may name a format after a colon, as {Valor:money}, {#count:number} or
// {=Sum({Valor}) / Sum({Valor}, 'report'):percent}.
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
    enum class Kind { Literal, Formula, Parameter, Field, Special, Expression };
    struct Piece {
        Kind kind = Kind::Literal;
        QString text; // the literal, the name, or the expression as written
        Format format;
        std::shared_ptr<const FormulaNode> expression; // Expression
    };

    TextTemplate() = default;
    // Throws TemplateError for a brace left open, an empty name, an unknown format or a
    // formula that does not parse.
    static TextTemplate parse(const QString& text);

    bool isEmpty() const { return m_pieces.empty(); }
    bool uses(Kind kind, const QString& name) const;
    const std::vector<Piece>& pieces() const { return m_pieces; }
    const QString& source() const { return m_source; }

    // Fills the text; `value` gives what a piece other than a literal stands for.
    QString fill(const std::function<Value(const Piece&)>& value) const;

private:
    std::vector<Piece> m_pieces;
    QString m_source;
};

} // namespace report
