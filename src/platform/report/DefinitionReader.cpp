/*
 * Reads report definition JSON into the structs of Definition.h. A Reader wraps one JSON object
 * together with a location text. Its constructor rejects any key that is not in the allowed list.
 * Each typed getter returns a fallback when the key is absent, and throws DefinitionError when the
 * key is present but has the wrong type or range. readLines, readLine and readCell build Line and
 * Cell values, and each nested Reader gets a location taken from its parent's where(key, index),
 * so every error names the exact entry. Template and formula parse errors are rethrown as
 * DefinitionError with the same location prefix.
 */
#include "platform/report/DefinitionReader.h"

#include <QDir>

namespace report {

// Every key is checked, so a misspelt entry fails at once instead of being ignored silently. The
// first unknown key found in iteration order is the one reported.
Reader::Reader(const QJsonObject& object, QString where, const QStringList& known)
    : m_object(object), m_where(std::move(where))
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!known.contains(it.key()))
            fail(it.key(), QStringLiteral("entrada desconhecida"));
    }
}

void Reader::fail(const QString& key, const QString& message) const
{
    // Builds the message from the location, the key and the text: with location "X" and key
    // "width" the message starts "X.width: ". An empty key leaves only the location. This always
    // throws, so callers never continue after it.
    throw DefinitionError(QStringLiteral("%1%2: %3").arg(m_where, key.isEmpty() ? QString() : u'.' + key, message));
}

QString Reader::text(const QString& key, const QString& fallback) const
{
    const QJsonValue v = m_object.value(key);
    // Only an absent key falls back. A JSON null is not undefined, so "key": null fails as not a
    // text.
    if (v.isUndefined())
        return fallback;
    if (!v.isString())
        fail(key, QStringLiteral("esperado um texto"));
    return v.toString();
}

QString Reader::requiredText(const QString& key) const
{
    if (!has(key))
        fail(key, QStringLiteral("entrada obrigatória"));
    const QString t = text(key);
    // A text of spaces alone counts as empty, but the text returned keeps its spaces.
    if (t.trimmed().isEmpty())
        fail(key, QStringLiteral("não pode ficar vazia"));
    return t;
}

double Reader::number(const QString& key, double fallback, double min, double max) const
{
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined())
        return fallback;
    // Both bounds are inclusive, and fractions pass. With min 4 and max 72, 72 is accepted and
    // 72.5 fails.
    if (!v.isDouble() || v.toDouble() < min || v.toDouble() > max)
        fail(key, QStringLiteral("esperado um número de %1 a %2").arg(min).arg(max));
    return v.toDouble();
}

bool Reader::flag(const QString& key, bool fallback) const
{
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined())
        return fallback;
    if (!v.isBool())
        fail(key, QStringLiteral("esperado true ou false"));
    return v.toBool();
}

QJsonArray Reader::array(const QString& key) const
{
    const QJsonValue v = m_object.value(key);
    // An absent list reads as empty, so loops over it run zero times.
    if (v.isUndefined())
        return {};
    if (!v.isArray())
        fail(key, QStringLiteral("esperada uma lista"));
    return v.toArray();
}

QJsonObject Reader::object(const QString& key) const
{
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined())
        return {};
    if (!v.isObject())
        fail(key, QStringLiteral("esperado um objeto"));
    return v.toObject();
}

QJsonObject Reader::objectAt(const QString& key, int index) const
{
    const QJsonValue v = array(key)[index];
    // Throws directly with where(key, index) instead of calling fail, so the message names the
    // element and not just the list.
    if (!v.isObject())
        throw DefinitionError(QStringLiteral("%1: esperado um objeto").arg(where(key, index)));
    return v.toObject();
}

QStringList Reader::texts(const QString& key) const
{
    QStringList out;
    for (const QJsonValue& v : array(key)) {
        // Each element must be a non-blank string and is stored trimmed. Duplicates are kept.
        if (!v.isString() || v.toString().trimmed().isEmpty())
            fail(key, QStringLiteral("esperada uma lista de nomes"));
        out << v.toString().trimmed();
    }
    return out;
}

TextTemplate Reader::textTemplate(const QString& key, const QString& fallback) const
{
    // The fallback text is parsed as well. A TemplateError becomes a DefinitionError, and because
    // fail always throws, control never reaches the end of the function.
    try {
        return TextTemplate::parse(text(key, fallback));
    } catch (const TemplateError& e) {
        fail(key, e.message());
    }
}

Condition Reader::condition(const QString& key) const
{
    try {
        return Condition(parseFormula(text(key)));
    } catch (const FormulaError& e) {
        // The message gives the formula's own error position, so a mistake inside a long formula
        // can be located.
        fail(key, QStringLiteral("posição %1: %2").arg(e.position()).arg(e.message()));
    }
}

Condition Reader::requiredCondition(const QString& key) const
{
    // Called only for its checks (present and not blank). Its result is discarded.
    requiredText(key);
    return condition(key);
}

Format Reader::format(const QString& key) const
{
    // An absent key gives a default Format; a present but unknown one fails with the list of
    // accepted names.
    if (!has(key))
        return {};
    const auto f = Format::parse(text(key));
    if (!f)
        fail(key, QStringLiteral("formato desconhecido: use auto, text, integer, number, money, percent, date, datetime "
                                 "ou um padrão como \"#,##0.00\" ou \"dd/MM/yyyy\""));
    return *f;
}

Align Reader::align(Align fallback) const
{
    // Always reads the key "align"; the fallback applies only when it is absent.
    return choice<Align>(QStringLiteral("align"), fallback, {{"left", Align::Left}, {"center", Align::Center}, {"right", Align::Right}});
}

std::optional<Fit> Reader::optionalFit(const QString& key) const
{
    // Absent gives nullopt, which stays distinct from an explicit "mark". The Mark fallback below
    // is never used, because the key is known to be present.
    if (!has(key))
        return std::nullopt;
    return choice<Fit>(key, Fit::Mark, {{"shrink", Fit::Shrink}, {"wrap", Fit::Wrap}, {"mark", Fit::Mark}});
}

FontChoice Reader::fontChoice(const QString& key) const
{
    FontChoice font;
    if (!has(key))
        return font;
    // Only the entries that are given get set, so a FontChoice leaves the rest to the font it is
    // laid over. The fallbacks 8 and false are never used after has().
    const Reader r(object(key), where(key), {"size", "bold", "italic"});
    if (r.has(QStringLiteral("size")))
        font.size = r.number(QStringLiteral("size"), 8, 4, 72);
    if (r.has(QStringLiteral("bold")))
        font.bold = r.flag(QStringLiteral("bold"), false);
    if (r.has(QStringLiteral("italic")))
        font.italic = r.flag(QStringLiteral("italic"), false);
    return font;
}

std::optional<QColor> Reader::color(const QString& key) const
{
    if (!has(key))
        return std::nullopt;
    const QColor c = QColor::fromString(text(key));
    // An unparsable text fails here instead of giving an invalid colour later.
    if (!c.isValid())
        fail(key, QStringLiteral("cor inválida: use \"#RRGGBB\""));
    return c;
}

namespace {

Cell readCell(const Reader& line, int index)
{
    // The location of this cell is derived from its line's location plus the cell's index in
    // "cells".
    const Reader r(line.objectAt(QStringLiteral("cells"), index), line.where(QStringLiteral("cells"), index),
                   {"column", "x", "width", "text", "value", "format", "align", "fit"});
    Cell c;
    c.column = r.text(QStringLiteral("column")).trimmed();
    // A cell needs either a column or both x and width. When a column is given, x and width pass
    // the key check but are not read.
    if (c.column.isEmpty()) {
        if (!r.has(QStringLiteral("x")) || !r.has(QStringLiteral("width")))
            r.fail({}, QStringLiteral("uma célula fica sob uma coluna (\"column\") ou tem \"x\" e \"width\""));
        c.x = r.number(QStringLiteral("x"), 0, 0, 1000);
        c.width = r.number(QStringLiteral("width"), 10, 1, 1000);
    }
    c.text = r.textTemplate(QStringLiteral("text"));
    c.value = r.condition(QStringLiteral("value"));
    // text and value exclude each other; a cell may also have neither.
    if (c.value && !c.text.isEmpty())
        r.fail(QStringLiteral("value"), QStringLiteral("uma célula tem \"text\" ou \"value\", não os dois"));
    c.format = r.format(QStringLiteral("format"));
    // align stays unset when absent, unlike Line::align, which always gets Left.
    if (r.has(QStringLiteral("align")))
        c.align = r.align(Align::Left);
    c.fit = r.optionalFit(QStringLiteral("fit"));
    return c;
}

// An image beside the definition: a plain file name or a path below that folder.
QString imagePath(const Reader& r)
{
    // The path is trimmed and then cleaned: "logos/../x.png" becomes "x.png" and is accepted,
    // while "../x.png" cleans to a path starting with ".." and fails. Backslashes are rejected on
    // the raw text, and the cleaned path is returned.
    const QString path = r.requiredText(QStringLiteral("image")).trimmed();
    const QString clean = QDir::cleanPath(path);
    if (QDir::isAbsolutePath(path) || clean.startsWith(QLatin1String("..")) || path.contains(u'\\'))
        r.fail(QStringLiteral("image"), QStringLiteral("a imagem fica na pasta dos relatórios: um nome de arquivo, sem caminho absoluto nem \"..\""));
    return clean;
}

Line readLine(const QJsonValue& value, const QString& where)
{
    Line line;
    // A bare string is a Text line with every option at its default; any other option needs the
    // object form.
    if (value.isString()) {
        try {
            line.text = TextTemplate::parse(value.toString());
        } catch (const TemplateError& e) {
            throw DefinitionError(QStringLiteral("%1: %2").arg(where, e.message()));
        }
        return line;
    }
    if (!value.isObject())
        throw DefinitionError(QStringLiteral("%1: esperado um texto ou um objeto").arg(where));
    const Reader r(value.toObject(), where,
                   {"text", "left", "center", "right", "cells", "image", "width", "height", "rule", "space", "align",
                    "font", "bold", "when", "box", "ruleAbove", "ruleBelow", "background", "sums"});
    const bool parts = r.has(QStringLiteral("left")) || r.has(QStringLiteral("center")) || r.has(QStringLiteral("right"));
    // The kinds are counted so that mixing two fails: {"text": …, "rule": true} gives 2. A line
    // with no kind at all gives 0 and becomes a Text line.
    int kinds = int(r.has(QStringLiteral("text"))) + int(parts) + int(r.has(QStringLiteral("cells")))
        + int(r.has(QStringLiteral("image"))) + int(r.has(QStringLiteral("rule"))) + int(r.has(QStringLiteral("space")));
    if (kinds > 1)
        r.fail({}, QStringLiteral("uma linha é um texto, partes (left/center/right), células, imagem, régua ou espaço: só um deles"));
    if (parts) {
        line.kind = Line::Kind::Parts;
        line.left = r.textTemplate(QStringLiteral("left"));
        line.center = r.textTemplate(QStringLiteral("center"));
        line.right = r.textTemplate(QStringLiteral("right"));
    } else if (r.has(QStringLiteral("cells"))) {
        line.kind = Line::Kind::Cells;
        // The cell at index i is read from the same "cells" array that gives the loop its bound.
        for (int i = 0; i < r.array(QStringLiteral("cells")).size(); ++i)
            line.cells.push_back(readCell(r, i));
    } else if (r.has(QStringLiteral("image"))) {
        line.kind = Line::Kind::Image;
        line.image = imagePath(r);
        line.imageWidth = r.number(QStringLiteral("width"), 40, 1, 500);
        line.imageHeight = r.number(QStringLiteral("height"), 15, 1, 500);
    } else if (r.has(QStringLiteral("rule"))) {
        // Only "rule": true is accepted; "rule": false fails instead of meaning no rule.
        if (!r.flag(QStringLiteral("rule"), true))
            r.fail(QStringLiteral("rule"), QStringLiteral("uma régua é \"rule\": true"));
        line.kind = Line::Kind::Rule;
    } else if (r.has(QStringLiteral("space"))) {
        line.kind = Line::Kind::Space;
        line.space = r.number(QStringLiteral("space"), 2, 0, 500);
    } else {
        line.text = r.textTemplate(QStringLiteral("text"));
    }
    // The error is reported under "width" even when only "height" is given.
    if (line.kind != Line::Kind::Image && (r.has(QStringLiteral("width")) || r.has(QStringLiteral("height"))))
        r.fail(QStringLiteral("width"), QStringLiteral("só uma imagem tem largura e altura"));
    line.align = r.align(Align::Left);
    line.font = r.fontChoice(QStringLiteral("font"));
    // Read after fontChoice, so a line-level "bold" overrides the "bold" inside "font".
    if (r.has(QStringLiteral("bold")))
        line.font.bold = r.flag(QStringLiteral("bold"), false);
    line.when = r.condition(QStringLiteral("when"));
    line.box = r.flag(QStringLiteral("box"), false);
    line.ruleAbove = r.flag(QStringLiteral("ruleAbove"), false);
    line.ruleBelow = r.flag(QStringLiteral("ruleBelow"), false);
    line.background = r.color(QStringLiteral("background"));
    line.sums = r.flag(QStringLiteral("sums"), false);
    // A sums line must be a Text line, which includes a line that has no kind entry.
    if (line.sums && line.kind != Line::Kind::Text)
        r.fail(QStringLiteral("sums"), QStringLiteral("a linha de somas tem um texto (\"text\") como rótulo"));
    return line;
}

} // namespace

std::vector<Line> readLines(const Reader& parent, const QString& key)
{
    std::vector<Line> lines;
    // raw() reads without a type check. A string or an object is taken as one line, and anything
    // else goes through array(), which fails for numbers, booleans and null.
    const QJsonValue value = parent.raw(key);
    if (value.isUndefined())
        return lines;
    if (value.isString() || value.isObject()) {
        lines.push_back(readLine(value, parent.where(key)));
        return lines;
    }
    const QJsonArray list = parent.array(key);
    // Each element's location carries its index, so an error points to the exact line in the list.
    for (int i = 0; i < list.size(); ++i)
        lines.push_back(readLine(list[i], parent.where(key, i)));
    return lines;
}

} // namespace report
