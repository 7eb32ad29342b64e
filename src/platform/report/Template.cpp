/*
 * Splits a report's text into literal runs and braced pieces, then fills them. parse scans for
 * each opening brace. A piece that begins with '=' ends at its matching brace, found by counting
 * nested braces and skipping quotes; any other piece ends at the first closing brace. An optional
 * format follows a colon, the leading sign picks the kind, and an expression becomes a formula
 * tree once at parse time. fill then only asks its callback for the value of each non-literal
 * piece and formats it.
 */
#include "platform/report/Template.h"

namespace report {

namespace {

// The end of a braced piece that begins at `open`: braces nest inside an expression and
// quoted texts are skipped. -1 when it is never closed.
qsizetype closingBrace(const QString& text, qsizetype open)
{
    // The brace at `open` raises depth to 1, and the piece ends when depth drops back to 0: in
    // "{=Sum({Valor})}" the depth goes 1, 2, 1, 0, and the last brace is returned.
    int depth = 0;
    QChar quote;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside a quote only the same quote mark closes it, so braces and the other quote mark
        // there are plain text.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"')
            quote = c;
        else if (c == u'{')
            ++depth;
        else if (c == u'}' && --depth == 0)
            return i;
    }
    return -1;
}

// The first colon outside quotes and inner braces: where the format begins.
qsizetype formatColon(const QString& inside)
{
    // In "=Sum({Valor}) / Sum({Valor}, 'report'):percent", colons inside quotes or inner braces
    // are passed over; the one before "percent" is returned.
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < inside.size(); ++i) {
        const QChar c = inside[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"')
            quote = c;
        else if (c == u'{')
            ++depth;
        else if (c == u'}')
            --depth;
        else if (c == u':' && depth == 0)
            return i;
    }
    return -1;
}

} // namespace

TextTemplate TextTemplate::parse(const QString& text)
{
    TextTemplate t;
    t.m_source = text;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(u'{', pos);
        // With no brace left, the rest of the text is one literal and parsing ends.
        if (open < 0) {
            t.m_pieces.push_back({Kind::Literal, text.mid(pos), {}, {}});
            break;
        }
        if (open > pos)
            t.m_pieces.push_back({Kind::Literal, text.mid(pos, open - pos), {}, {}});
        // Only "{=" gets brace matching, so a plain piece cannot contain a closing brace.
        const bool expression = open + 1 < text.size() && text[open + 1] == u'=';
        const qsizetype close = expression ? closingBrace(text, open) : text.indexOf(u'}', open);
        if (close < 0)
            throw TemplateError(QStringLiteral("falta \"}\" em \"%1\"").arg(text));
        QString inside = text.mid(open + 1, close - open - 1).trimmed();
        Piece piece;
        // A plain piece splits at its first colon, an expression at the first colon outside quotes
        // and inner braces.
        const qsizetype colon = expression ? formatColon(inside) : inside.indexOf(u':');
        if (colon >= 0) {
            const auto format = Format::parse(inside.mid(colon + 1).trimmed());
            // An empty result from Format::parse means the format name is not known.
            if (!format)
                throw TemplateError(QStringLiteral("formato desconhecido em \"{%1}\"").arg(inside));
            piece.format = *format;
            inside = inside.left(colon).trimmed();
        }
        if (inside.startsWith(u'='))
            piece.kind = Kind::Expression;
        else if (inside.startsWith(u'@'))
            piece.kind = Kind::Formula;
        else if (inside.startsWith(u'?'))
            piece.kind = Kind::Parameter;
        else if (inside.startsWith(u'#'))
            piece.kind = Kind::Special;
        else
            piece.kind = Kind::Field;
        // The sign is dropped and the rest trimmed; a field keeps its whole name.
        piece.text = piece.kind == Kind::Field ? inside : inside.mid(1).trimmed();
        // Only the part after the last dot is kept, so {View.Field} and {Field} look up the same
        // name.
        if (piece.kind == Kind::Field && piece.text.contains(u'.'))
            piece.text = piece.text.mid(piece.text.lastIndexOf(u'.') + 1);
        if (piece.text.isEmpty())
            throw TemplateError(QStringLiteral("nome vazio em \"%1\"").arg(text));
        static const QStringList specials = {"page", "pages", "count", "date", "time"};
        // The check ignores case, so {#PAGE} passes, but the text keeps its case as written.
        if (piece.kind == Kind::Special && !specials.contains(piece.text, Qt::CaseInsensitive))
            throw TemplateError(QStringLiteral("\"{#%1}\" não existe; use {#page}, {#pages}, {#count}, {#date} ou {#time}").arg(piece.text));
        if (piece.kind == Kind::Expression) {
            try {
                piece.expression = parseFormula(piece.text);
            } catch (const FormulaError& e) {
                // The formula's error is rethrown with the expression and the position inside it.
                throw TemplateError(QStringLiteral("em \"{=%1}\", posição %2: %3").arg(piece.text).arg(e.position()).arg(e.message()));
            }
        }
        t.m_pieces.push_back(piece);
        // Scanning resumes past the closing brace, so what follows becomes the next literal.
        pos = close + 1;
    }
    return t;
}

bool TextTemplate::uses(Kind kind, const QString& name) const
{
    for (const Piece& p : m_pieces) {
        // Kind must match exactly; the name is compared without regard to case.
        if (p.kind == kind && p.text.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString TextTemplate::fill(const std::function<Value(const Piece&)>& value) const
{
    QString out;
    // The callback runs once per non-literal piece, in text order, and its value goes through that
    // piece's format.
    for (const Piece& p : m_pieces) {
        if (p.kind == Kind::Literal)
            out += p.text;
        else
            out += p.format.text(value(p));
    }
    return out;
}

} // namespace report
