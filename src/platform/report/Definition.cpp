#include "platform/report/Definition.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace report {

namespace {

// Reads one JSON object of the definition and refuses keys it does not know, so that a
// misspelt entry is an error rather than a silently ignored setting.
class Reader {
public:
    Reader(const QJsonObject& object, QString where, QStringList known)
        : m_object(object), m_where(std::move(where))
    {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!known.contains(it.key()))
                fail(it.key(), QStringLiteral("entrada desconhecida"));
        }
    }

    [[noreturn]] void fail(const QString& key, const QString& message) const
    {
        throw DefinitionError(QStringLiteral("%1%2: %3").arg(m_where, key.isEmpty() ? QString() : u'.' + key, message));
    }

    QString where(const QString& key) const { return m_where + u'.' + key; }
    bool has(const QString& key) const { return m_object.contains(key); }
    QJsonValue raw(const QString& key) const { return m_object.value(key); }

    QString text(const QString& key, const QString& fallback = {}) const
    {
        const QJsonValue v = m_object.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isString())
            fail(key, QStringLiteral("esperado um texto"));
        return v.toString();
    }

    QString requiredText(const QString& key) const
    {
        if (!has(key))
            fail(key, QStringLiteral("entrada obrigatória"));
        const QString t = text(key);
        if (t.trimmed().isEmpty())
            fail(key, QStringLiteral("não pode ficar vazia"));
        return t;
    }

    double number(const QString& key, double fallback, double min, double max) const
    {
        const QJsonValue v = m_object.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isDouble() || v.toDouble() < min || v.toDouble() > max)
            fail(key, QStringLiteral("esperado um número de %1 a %2").arg(min).arg(max));
        return v.toDouble();
    }

    bool flag(const QString& key, bool fallback) const
    {
        const QJsonValue v = m_object.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isBool())
            fail(key, QStringLiteral("esperado true ou false"));
        return v.toBool();
    }

    QJsonArray array(const QString& key) const
    {
        const QJsonValue v = m_object.value(key);
        if (v.isUndefined())
            return {};
        if (!v.isArray())
            fail(key, QStringLiteral("esperada uma lista"));
        return v.toArray();
    }

    QJsonObject object(const QString& key) const
    {
        const QJsonValue v = m_object.value(key);
        if (v.isUndefined())
            return {};
        if (!v.isObject())
            fail(key, QStringLiteral("esperado um objeto"));
        return v.toObject();
    }

    QStringList texts(const QString& key) const
    {
        QStringList out;
        for (const QJsonValue& v : array(key)) {
            if (!v.isString() || v.toString().trimmed().isEmpty())
                fail(key, QStringLiteral("esperada uma lista de nomes"));
            out << v.toString().trimmed();
        }
        return out;
    }

    TextTemplate textTemplate(const QString& key, const QString& fallback = {}) const
    {
        try {
            return TextTemplate::parse(text(key, fallback));
        } catch (const TemplateError& e) {
            fail(key, e.message());
        }
    }

    Condition condition(const QString& key) const
    {
        try {
            return Condition(parseFormula(text(key)));
        } catch (const FormulaError& e) {
            fail(key, QStringLiteral("posição %1: %2").arg(e.position()).arg(e.message()));
        }
    }

    template <typename T>
    T choice(const QString& key, T fallback, std::initializer_list<std::pair<const char*, T>> options) const
    {
        if (!has(key))
            return fallback;
        const QString value = text(key);
        QStringList names;
        for (const auto& [name, option] : options) {
            if (value.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return option;
            names << QLatin1String(name);
        }
        fail(key, QStringLiteral("esperado um de: %1").arg(names.join(QStringLiteral(", "))));
    }

private:
    QJsonObject m_object;
    QString m_where;
};

Align alignOf(const Reader& r, Align fallback)
{
    return r.choice<Align>(QStringLiteral("align"), fallback,
                           {{"left", Align::Left}, {"center", Align::Center}, {"right", Align::Right}});
}

QJsonObject objectAt(const QJsonArray& list, int i, const QString& where)
{
    if (!list[i].isObject())
        throw DefinitionError(QStringLiteral("%1[%2]: esperado um objeto").arg(where).arg(i));
    return list[i].toObject();
}

// A line is a text, or an object with the text and how to print it.
std::vector<Line> readLines(const Reader& parent, const QString& key)
{
    std::vector<Line> lines;
    const QJsonArray list = parent.array(key);
    for (int i = 0; i < list.size(); ++i) {
        const QString where = QStringLiteral("%1[%2]").arg(parent.where(key)).arg(i);
        QJsonObject object;
        if (list[i].isString())
            object.insert(QStringLiteral("text"), list[i]);
        else
            object = objectAt(list, i, parent.where(key));
        const Reader r(object, where, {"text", "align", "bold", "when"});
        Line line;
        line.text = r.textTemplate(QStringLiteral("text"));
        line.align = alignOf(r, Align::Left);
        line.bold = r.flag(QStringLiteral("bold"), false);
        line.when = r.condition(QStringLiteral("when"));
        lines.push_back(std::move(line));
    }
    return lines;
}

void readSource(const Reader& top, Definition& d)
{
    const Reader r(top.object(QStringLiteral("source")), top.where(QStringLiteral("source")),
                   {"kind", "table", "selection", "orderBy", "sql"});
    d.kind = r.choice<SourceKind>(QStringLiteral("kind"), SourceKind::None,
                                  {{"query", SourceKind::Query}, {"sql", SourceKind::Sql},
                                   {"table", SourceKind::Table}, {"none", SourceKind::None}});
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (d.kind == SourceKind::Table) {
        d.table = r.requiredText(QStringLiteral("table")).trimmed();
        if (!identifier.match(d.table).hasMatch())
            r.fail(QStringLiteral("table"), QStringLiteral("nome de tabela ou visão inválido"));
        d.selection = r.text(QStringLiteral("selection"));
        try {
            parseFormula(d.selection);
        } catch (const FormulaError& e) {
            r.fail(QStringLiteral("selection"), QStringLiteral("posição %1: %2").arg(e.position()).arg(e.message()));
        }
        d.orderBy = r.text(QStringLiteral("orderBy")).trimmed();
    }
    if (d.kind == SourceKind::Sql) {
        const QJsonValue sql = r.raw(QStringLiteral("sql"));
        if (sql.isObject()) {
            const Reader byDialect(sql.toObject(), r.where(QStringLiteral("sql")), {"sqlserver", "oracle"});
            d.sql = byDialect.requiredText(d.dialect == Dialect::Oracle ? QStringLiteral("oracle") : QStringLiteral("sqlserver"));
        } else {
            d.sql = r.requiredText(QStringLiteral("sql"));
        }
    }
    for (const char* key : {"table", "selection", "orderBy"}) {
        if (d.kind != SourceKind::Table && r.has(QLatin1String(key)))
            r.fail(QLatin1String(key), QStringLiteral("só vale para a fonte \"table\""));
    }
    if (d.kind != SourceKind::Sql && r.has(QStringLiteral("sql")))
        r.fail(QStringLiteral("sql"), QStringLiteral("só vale para a fonte \"sql\""));
}

void readFormulasAndParameters(const Reader& top, Definition& d)
{
    const QJsonObject formulas = top.object(QStringLiteral("formulas"));
    for (auto it = formulas.begin(); it != formulas.end(); ++it) {
        if (!it.value().isString())
            top.fail(QStringLiteral("formulas.") + it.key(), QStringLiteral("esperado o valor escrito como na fórmula ('texto', 12, True)"));
        try {
            d.formulas.push_back({it.key(), parseFormulaValue(it.value().toString())});
        } catch (const FormulaError& e) {
            top.fail(QStringLiteral("formulas.") + it.key(), QStringLiteral("posição %1: %2").arg(e.position()).arg(e.message()));
        }
    }
    const QJsonArray list = top.array(QStringLiteral("parameters"));
    for (int i = 0; i < list.size(); ++i) {
        const Reader r(objectAt(list, i, top.where(QStringLiteral("parameters"))),
                       QStringLiteral("%1[%2]").arg(top.where(QStringLiteral("parameters"))).arg(i),
                       {"name", "prefixed", "type", "default"});
        ParameterDef p;
        p.declared = r.requiredText(QStringLiteral("name")).trimmed();
        // Most parameters carry the dialect's prefix ("@" on SQL Server, none on Oracle);
        // a few are named with "@" in both, and are declared with it.
        const bool prefixed = r.flag(QStringLiteral("prefixed"), false);
        if (prefixed && p.declared.startsWith(u'@'))
            r.fail(QStringLiteral("name"), QStringLiteral("um parâmetro com prefixo é declarado sem o \"@\""));
        p.name = (prefixed && d.dialect == Dialect::SqlServer ? QStringLiteral("@") : QString()) + p.declared;
        p.type = r.choice<ParameterType>(QStringLiteral("type"), ParameterType::Text,
                                         {{"text", ParameterType::Text}, {"number", ParameterType::Number},
                                          {"date", ParameterType::Date}});
        if (r.has(QStringLiteral("default")))
            p.defaultValue = r.text(QStringLiteral("default"));
        if (d.parameter(p.name) || d.parameter(p.declared))
            r.fail(QStringLiteral("name"), QStringLiteral("parâmetro repetido"));
        d.parameters.push_back(p);
    }
}

void readColumnsAndGroups(const Reader& top, Definition& d)
{
    const QJsonArray columns = top.array(QStringLiteral("columns"));
    for (int i = 0; i < columns.size(); ++i) {
        const Reader r(objectAt(columns, i, top.where(QStringLiteral("columns"))),
                       QStringLiteral("%1[%2]").arg(top.where(QStringLiteral("columns"))).arg(i),
                       {"field", "title", "width", "align", "format", "when"});
        ColumnDef c;
        c.field = r.requiredText(QStringLiteral("field")).trimmed();
        c.title = r.text(QStringLiteral("title"), c.field);
        c.width = r.number(QStringLiteral("width"), 25, 1, 1000);
        c.format = r.choice<ValueFormat>(QStringLiteral("format"), ValueFormat::Automatic,
                                         {{"auto", ValueFormat::Automatic}, {"text", ValueFormat::Text},
                                          {"integer", ValueFormat::Integer}, {"number", ValueFormat::Number},
                                          {"money", ValueFormat::Money}, {"date", ValueFormat::Date},
                                          {"datetime", ValueFormat::DateTime}});
        const bool numeric = c.format == ValueFormat::Integer || c.format == ValueFormat::Number || c.format == ValueFormat::Money;
        c.align = alignOf(r, numeric ? Align::Right : Align::Left);
        c.when = r.condition(QStringLiteral("when"));
        d.columns.push_back(c);
    }
    const QJsonArray groups = top.array(QStringLiteral("groups"));
    for (int i = 0; i < groups.size(); ++i) {
        const Reader r(objectAt(groups, i, top.where(QStringLiteral("groups"))),
                       QStringLiteral("%1[%2]").arg(top.where(QStringLiteral("groups"))).arg(i),
                       {"field", "header", "footer", "sums", "newPage"});
        GroupDef g;
        g.field = r.requiredText(QStringLiteral("field")).trimmed();
        g.header = r.textTemplate(QStringLiteral("header"), QStringLiteral("{%1}").arg(g.field));
        g.footer = r.textTemplate(QStringLiteral("footer"), QStringLiteral("Total"));
        g.sums = r.has(QStringLiteral("sums")) ? r.texts(QStringLiteral("sums")) : top.texts(QStringLiteral("totals"));
        g.newPage = r.flag(QStringLiteral("newPage"), false);
        d.groups.push_back(g);
    }
}

// Every formula and parameter that a text or condition names must exist, so that a typing
// error in a definition shows when it is read, not as an empty piece of a printed page.
void checkReferences(const Definition& d)
{
    auto check = [&](const QString& where, const TextTemplate& t) {
        for (const auto& piece : t.pieces()) {
            if (piece.kind == TextTemplate::Kind::Formula && !d.formula(piece.text))
                throw DefinitionError(QStringLiteral("%1: a fórmula {@%2} não está em \"formulas\"").arg(where, piece.text));
            if (piece.kind == TextTemplate::Kind::Parameter && !d.parameter(piece.text))
                throw DefinitionError(QStringLiteral("%1: o parâmetro {?%2} não está em \"parameters\"").arg(where, piece.text));
        }
    };
    // Conditions are decided once per print, so they may name formulas and parameters only.
    std::function<void(const QString&, const FormulaNode*, bool)> checkTree = [&](const QString& where, const FormulaNode* n, bool fields) {
        if (!n)
            return;
        if (n->kind == FormulaNode::Kind::FormulaRef && !d.formula(n->name))
            throw DefinitionError(QStringLiteral("%1: a fórmula {@%2} não está em \"formulas\"").arg(where, n->name));
        if (n->kind == FormulaNode::Kind::ParamRef && !d.parameter(n->name))
            throw DefinitionError(QStringLiteral("%1: o parâmetro {?%2} não está em \"parameters\"").arg(where, n->name));
        if (n->kind == FormulaNode::Kind::Field && !fields)
            throw DefinitionError(QStringLiteral("%1: uma condição não pode usar campos").arg(where));
        for (const auto& child : n->children)
            checkTree(where, child.get(), fields);
    };
    auto checkNode = [&](const QString& where, const FormulaNode* n) { checkTree(where, n, false); };
    check(QStringLiteral("title"), d.title);
    check(QStringLiteral("windowTitle"), d.windowTitle);
    for (std::size_t i = 0; i < d.header.size(); ++i) {
        check(QStringLiteral("header[%1]").arg(i), d.header[i].text);
        checkNode(QStringLiteral("header[%1].when").arg(i), d.header[i].when.get());
    }
    for (std::size_t i = 0; i < d.body.size(); ++i) {
        check(QStringLiteral("body[%1]").arg(i), d.body[i].text);
        checkNode(QStringLiteral("body[%1].when").arg(i), d.body[i].when.get());
    }
    for (std::size_t i = 0; i < d.columns.size(); ++i)
        checkNode(QStringLiteral("columns[%1].when").arg(i), d.columns[i].when.get());
    for (std::size_t i = 0; i < d.groups.size(); ++i) {
        check(QStringLiteral("groups[%1].header").arg(i), d.groups[i].header);
        check(QStringLiteral("groups[%1].footer").arg(i), d.groups[i].footer);
    }
    checkNode(QStringLiteral("detail.when"), d.detailWhen.get());
    check(QStringLiteral("totalLabel"), d.totalLabel);
    check(QStringLiteral("countLine"), d.countLine);
    check(QStringLiteral("noData"), d.noData);
    check(QStringLiteral("pageFooter"), d.pageFooter);
    checkTree(QStringLiteral("source.selection"), parseFormula(d.selection).get(), true);
}

Dialect dialectOfFileName(const QString& path)
{
    return QFileInfo(path).completeBaseName().endsWith(QLatin1String("_ORA"), Qt::CaseInsensitive) ? Dialect::Oracle
                                                                                                  : Dialect::SqlServer;
}

} // namespace

const FormulaDef* Definition::formula(const QString& name) const
{
    for (const FormulaDef& f : formulas) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

const ParameterDef* Definition::parameter(const QString& name) const
{
    for (const ParameterDef& p : parameters) {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    for (const ParameterDef& p : parameters) {
        if (p.declared.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

Definition parseDefinition(const QByteArray& json, const QString& path)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        const QByteArray before = json.left(error.offset);
        const int line = int(before.count('\n')) + 1;
        const int column = int(error.offset - (before.lastIndexOf('\n') + 1)) + 1;
        throw DefinitionError(QStringLiteral("JSON inválido na linha %1, coluna %2: %3").arg(line).arg(column).arg(error.errorString()));
    }
    if (!doc.isObject())
        throw DefinitionError(QStringLiteral("o arquivo deve conter um objeto JSON"));

    const Reader top(doc.object(), QStringLiteral("relatório"),
                     {"dialect", "title", "windowTitle", "page", "fontSize", "formulas", "parameters", "source",
                      "header", "body", "columns", "groups", "sortByGroups", "detail", "totals", "totalLabel",
                      "countLine", "noData", "pageFooter"});
    Definition d;
    d.path = path;
    d.dialect = top.choice<Dialect>(QStringLiteral("dialect"), dialectOfFileName(path),
                                    {{"sqlserver", Dialect::SqlServer}, {"oracle", Dialect::Oracle}});
    d.title = top.textTemplate(QStringLiteral("title"));
    d.windowTitle = top.textTemplate(QStringLiteral("windowTitle"));
    d.fontSize = top.number(QStringLiteral("fontSize"), 8, 5, 20);

    const Reader page(top.object(QStringLiteral("page")), top.where(QStringLiteral("page")), {"size", "orientation", "margin"});
    d.pageSize = page.choice<QPageSize::PageSizeId>(QStringLiteral("size"), QPageSize::A4,
                                                    {{"A4", QPageSize::A4}, {"A3", QPageSize::A3},
                                                     {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal}});
    d.landscape = page.choice<bool>(QStringLiteral("orientation"), false, {{"portrait", false}, {"landscape", true}});
    d.marginMm = page.number(QStringLiteral("margin"), 10, 0, 50);

    readFormulasAndParameters(top, d);
    readSource(top, d);
    d.header = readLines(top, QStringLiteral("header"));
    d.body = readLines(top, QStringLiteral("body"));
    readColumnsAndGroups(top, d);
    d.sortByGroups = top.flag(QStringLiteral("sortByGroups"), true);
    const Reader detail(top.object(QStringLiteral("detail")), top.where(QStringLiteral("detail")), {"when"});
    d.detailWhen = detail.condition(QStringLiteral("when"));
    d.totals = top.texts(QStringLiteral("totals"));
    d.totalLabel = top.textTemplate(QStringLiteral("totalLabel"), QStringLiteral("Total geral"));
    d.countLine = top.textTemplate(QStringLiteral("countLine"),
                                   d.kind == SourceKind::None ? QString() : QStringLiteral("Total de registros: {#count:number}"));
    d.noData = top.textTemplate(QStringLiteral("noData"), QStringLiteral("Nenhum registro encontrado."));
    d.pageFooter = top.textTemplate(QStringLiteral("pageFooter"), QStringLiteral("Página {#page} de {#pages}"));

    if (d.kind == SourceKind::None && (!d.columns.empty() || !d.groups.empty() || !d.totals.isEmpty()))
        throw DefinitionError(QStringLiteral("um relatório sem fonte de dados não tem colunas, grupos nem totais"));
    QStringList columnFields;
    for (const ColumnDef& c : d.columns)
        columnFields << c.field;
    auto requireColumns = [&](const QString& where, const QStringList& fields) {
        for (const QString& f : fields) {
            if (!columnFields.contains(f, Qt::CaseInsensitive))
                throw DefinitionError(QStringLiteral("%1: %2 não é uma das colunas").arg(where, f));
        }
    };
    requireColumns(QStringLiteral("totals"), d.totals);
    for (std::size_t i = 0; i < d.groups.size(); ++i)
        requireColumns(QStringLiteral("groups[%1].sums").arg(i), d.groups[i].sums);
    checkReferences(d);
    return d;
}

Definition loadDefinition(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DefinitionError(QStringLiteral("não foi possível abrir o arquivo: %1").arg(file.errorString()));
    return parseDefinition(file.readAll(), path);
}

QStringList installDefinitions(const QString& sourceFolder, const QString& targetFolder)
{
    QDir source(sourceFolder);
    if (!source.exists())
        throw DefinitionError(QStringLiteral("a pasta %1 não existe").arg(sourceFolder));
    if (!QDir().mkpath(targetFolder))
        throw DefinitionError(QStringLiteral("não foi possível criar a pasta %1").arg(targetFolder));
    QStringList written;
    const QDir target(targetFolder);
    for (const QFileInfo& info : source.entryInfoList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name)) {
        const QString base = info.completeBaseName();
        QStringList names;
        if (base.endsWith(QLatin1String("_SQL"), Qt::CaseInsensitive) || base.endsWith(QLatin1String("_ORA"), Qt::CaseInsensitive))
            names << info.fileName();
        else
            names << base + QStringLiteral("_SQL.rpt") << base + QStringLiteral("_ORA.rpt");
        for (const QString& name : names) {
            const QString to = target.filePath(name);
            // Check each file as it will be read, so that a broken definition fails here.
            QFile in(info.filePath());
            if (!in.open(QIODevice::ReadOnly))
                throw DefinitionError(QStringLiteral("%1: %2").arg(info.fileName(), in.errorString()));
            const QByteArray content = in.readAll();
            try {
                parseDefinition(content, to);
            } catch (const DefinitionError& e) {
                throw DefinitionError(QStringLiteral("%1: %2").arg(info.fileName(), e.message()));
            }
            QFile::remove(to);
            QFile out(to);
            if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
                throw DefinitionError(QStringLiteral("%1: %2").arg(to, out.errorString()));
            written << to;
        }
    }
    return written;
}

} // namespace report
