#include "platform/report/Template.h"

#include "platform/report/Formula.h"

namespace report {

TextTemplate TextTemplate::parse(const QString& text)
{
    TextTemplate t;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(u'{', pos);
        if (open < 0) {
            t.m_pieces.push_back({Kind::Literal, text.mid(pos)});
            break;
        }
        if (open > pos)
            t.m_pieces.push_back({Kind::Literal, text.mid(pos, open - pos)});
        const qsizetype close = text.indexOf(u'}', open);
        if (close < 0)
            throw TemplateError(QStringLiteral("falta \"}\" em \"%1\"").arg(text));
        QString inside = text.mid(open + 1, close - open - 1).trimmed();
        Piece piece;
        const qsizetype colon = inside.indexOf(u':');
        if (colon >= 0) {
            const auto format = valueFormatFromName(inside.mid(colon + 1).trimmed());
            if (!format)
                throw TemplateError(QStringLiteral("formato desconhecido em \"{%1}\"").arg(inside));
            piece.format = *format;
            inside = inside.left(colon).trimmed();
        }
        if (inside.startsWith(u'@'))
            piece.kind = Kind::Formula;
        else if (inside.startsWith(u'?'))
            piece.kind = Kind::Parameter;
        else if (inside.startsWith(u'#'))
            piece.kind = Kind::Special;
        else
            piece.kind = Kind::Field;
        piece.text = piece.kind == Kind::Field ? inside : inside.mid(1).trimmed();
        if (piece.kind == Kind::Field && piece.text.contains(u'.'))
            piece.text = piece.text.mid(piece.text.lastIndexOf(u'.') + 1);
        if (piece.text.isEmpty())
            throw TemplateError(QStringLiteral("nome vazio em \"%1\"").arg(text));
        static const QStringList specials = {"page", "pages", "count", "date", "time"};
        if (piece.kind == Kind::Special && !specials.contains(piece.text, Qt::CaseInsensitive))
            throw TemplateError(QStringLiteral("\"{#%1}\" não existe; use {#page}, {#pages}, {#count}, {#date} ou {#time}").arg(piece.text));
        t.m_pieces.push_back(piece);
        pos = close + 1;
    }
    return t;
}

bool TextTemplate::uses(Kind kind, const QString& name) const
{
    for (const Piece& p : m_pieces) {
        if (p.kind == kind && p.text.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString TextTemplate::fill(const std::function<QVariant(const Piece&)>& value) const
{
    QString out;
    for (const Piece& p : m_pieces) {
        if (p.kind == Kind::Literal) {
            out += p.text;
            continue;
        }
        const QVariant v = value(p);
        if (p.format == ValueFormat::Automatic && p.kind != Kind::Field)
            out += formulaValueText(v);
        else
            out += formatValue(v, p.format);
    }
    return out;
}

} // namespace report
