#include "platform/report/DataSource.h"

#include "dbengine/ConnectionString.h"
#include "dbengine/NativeErrors.h"
#include "dbengine/Session.h"
#include "platform/file/ReadFile.h"
#include "platform/folder/ConfigFile.h"
#include "platform/folder/ProgramFolder.h"
#include "platform/report/Errors.h"
#include "platform/report/PreparedRows.h"
#include "platform/report/WorkerPool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace report {

namespace {

struct Pair {
    QString key;
    QString value;
};

// The "key=value" pieces of a connect or connection string, values unquoted: a value may
// stand between braces (ODBC, a doubled "}" inside is one) or quotes (OLE DB, a doubled
// quote inside is one), and then holds ";" like any other character.
std::vector<Pair> splitPairs(const QString& text)
{
    std::vector<Pair> pairs;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype semicolon = text.indexOf(u';', at);
        const qsizetype eq = text.indexOf(u'=', at);
        if (eq < 0 || (semicolon >= 0 && semicolon < eq)) { // a piece without "="
            const qsizetype end = semicolon < 0 ? text.size() : semicolon;
            const QString key = text.mid(at, end - at).trimmed();
            if (!key.isEmpty())
                pairs.push_back({key, QString()});
            at = end + 1;
            continue;
        }
        Pair pair{text.mid(at, eq - at).trimmed(), QString()};
        qsizetype i = eq + 1;
        while (i < text.size() && text[i] == u' ')
            ++i;
        const QChar open = i < text.size() ? text[i] : QChar();
        if (open == u'{' || open == u'"' || open == u'\'') {
            const QChar close = open == u'{' ? QChar(u'}') : open;
            for (++i; i < text.size(); ++i) {
                if (text[i] != close) {
                    pair.value += text[i];
                } else if (i + 1 < text.size() && text[i + 1] == close) {
                    pair.value += close;
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            const qsizetype end = text.indexOf(u';', i);
            at = end < 0 ? text.size() : end + 1;
        } else {
            const qsizetype end = semicolon < 0 ? text.size() : semicolon;
            pair.value = text.mid(eq + 1, end - eq - 1).trimmed();
            at = end + 1;
        }
        pairs.push_back(pair);
    }
    return pairs;
}

bool keyIn(const QString& key, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// An entry of a file in the format of dbconfig.cfg (ConfigFile.h), the first of its alias;
// the option ";replica=" and what follows it are no part of the connection.
std::optional<QString> configEntry(const QString& fileName, const QString& name)
{
    QFile file;
    if (!userfile::openToRead(file, programPath(fileName)))
        return std::nullopt;
    for (const QString& line : readConfigText(file.readAll()).lines) {
        const QString alias = configAlias(line);
        if (alias.isEmpty() || alias.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QString value = line.mid(alias.size() + 1);
        const qsizetype replica = value.indexOf(QLatin1String(";replica="), 0, Qt::CaseInsensitive);
        if (replica >= 0)
            value.truncate(replica + 1);
        return value;
    }
    return std::nullopt;
}

[[noreturn]] void dataSourceError(const QString& text)
{
    throw reportError(kErrDataSource, text);
}

// Replaces the {?parameter} and {@formula} marks of a query, outside quoted texts and
// names, by "?" and collects their values in order.
DataRequest bindMarks(const Definition& d, const ReportValues& values, const QString& sql)
{
    DataRequest out;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out.sql += c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            out.sql += c;
            continue;
        }
        const qsizetype close = c == u'{' ? sql.indexOf(u'}', i) : -1;
        const QString inside = close > i ? sql.mid(i + 1, close - i - 1).trimmed() : QString();
        if (!inside.startsWith(u'?') && !inside.startsWith(u'@')) {
            out.sql += c;
            continue;
        }
        const QString name = inside.mid(1).trimmed();
        if (inside.startsWith(u'?')) {
            const ParameterDef* p = d.parameter(name);
            if (!p)
                throw reportError(kErrDefinition, QStringLiteral("A consulta do relatório usa o parâmetro {?%1}, que ele não declara.").arg(name));
            QVariant v = Value::queryParameter(values.parameters.at(p->name.toLower()));
            if (v.typeId() == QMetaType::QDateTime)
                v = isoDateTime(v.toDateTime());
            out.parameters.push_back(v);
        } else {
            const FormulaDef* f = d.formula(name);
            if (!f)
                throw reportError(kErrDefinition, QStringLiteral("A consulta do relatório usa a fórmula {@%1}, que ele não declara.").arg(name));
            QVariant v = Value::queryParameter(values.formulas.at(f->name.toLower()));
            if (v.typeId() == QMetaType::QDateTime)
                v = isoDateTime(v.toDateTime());
            else if (v.typeId() == QMetaType::Bool)
                v = qlonglong(v.toBool());
            out.parameters.push_back(v);
        }
        out.sql += u'?';
        i = close;
    }
    return out;
}

} // namespace

std::optional<QString> connectValue(const QString& connect, const QString& key)
{
    for (const Pair& p : splitPairs(connect)) {
        if (p.key.compare(key, Qt::CaseInsensitive) == 0)
            return p.value;
    }
    return std::nullopt;
}

QString engineConnectionString(const QString& connect, Dialect dialect)
{
    const QString dsn = connectValue(connect, QStringLiteral("DSN")).value_or(QString());
    if (dsn.isEmpty())
        dataSourceError(QStringLiteral("A conexão do relatório não informa a fonte de dados (DSN)."));

    QString base;
    if (const auto listed = configEntry(QStringLiteral("datasources.cfg"), dsn)) {
        base = *listed;
        if (!base.contains(u'=')) {
            const auto aliased = configEntry(QStringLiteral("dbconfig.cfg"), base.trimmed());
            if (!aliased)
                dataSourceError(QStringLiteral("A fonte de dados %1 aponta para o alias %2, que não está em dbconfig.cfg.")
                                    .arg(dsn, base.trimmed()));
            base = *aliased;
        }
    } else if (const auto alias = configEntry(QStringLiteral("dbconfig.cfg"), dsn)) {
        base = *alias;
    } else {
        // The server itself: a folder, or the database file of an Oracle string.
        const QString server = QDir(programFolder()).filePath(dsn);
        if (!QFileInfo::exists(server) && !QFileInfo::exists(server + QStringLiteral(".db")))
            dataSourceError(QStringLiteral("A fonte de dados %1 não foi encontrada: não consta de datasources.cfg nem de "
                                           "dbconfig.cfg, e não há servidor com esse nome.").arg(dsn));
        base = QStringLiteral("Data Source=") + dbengine::quoteConnectionValue(dsn);
    }

    const auto uid = connectValue(connect, QStringLiteral("UID"));
    const auto pwd = connectValue(connect, QStringLiteral("PWD"));
    auto database = connectValue(connect, QStringLiteral("DSQ"));
    if (!database || database->isEmpty())
        database = connectValue(connect, QStringLiteral("DBQ"));

    QStringList parts;
    bool hasProvider = false;
    for (const Pair& p : splitPairs(base)) {
        if ((uid || pwd) && keyIn(p.key, {"User ID", "UID", "Password", "PWD"}))
            continue;
        if (database && !database->isEmpty() && keyIn(p.key, {"Initial Catalog", "Database"}))
            continue;
        hasProvider = hasProvider || keyIn(p.key, {"Provider"});
        parts << p.key + u'=' + dbengine::quoteConnectionValue(p.value);
    }
    if (!hasProvider)
        parts.prepend(dialect == Dialect::Oracle ? QStringLiteral("Provider=OraOLEDB.Oracle") : QStringLiteral("Provider=SQLOLEDB"));
    if (database && !database->isEmpty())
        parts << QStringLiteral("Initial Catalog=") + dbengine::quoteConnectionValue(*database);
    if (uid)
        parts << QStringLiteral("User ID=") + dbengine::quoteConnectionValue(*uid);
    if (pwd)
        parts << QStringLiteral("Password=") + dbengine::quoteConnectionValue(*pwd);
    return parts.join(u';') + u';';
}

DataRequest dataRequest(const Definition& d, const Part& part, const ReportValues& values, const QString& sqlQuery,
                        const std::optional<QString>& selection)
{
    const bool hasSelection = part.main && selection && !selection->trimmed().isEmpty();
    const QString query = part.main ? sqlQuery : QString();
    if (part.kind == SourceKind::None) {
        if (!query.trimmed().isEmpty())
            dataSourceError(QStringLiteral("O relatório não lê dados e não aceita uma consulta SQL."));
        if (hasSelection)
            throw reportError(kErrSelection, QStringLiteral("O relatório não lê dados e não aceita uma fórmula de seleção."));
        return {};
    }
    if (!query.trimmed().isEmpty() || part.kind == SourceKind::Query) {
        if (hasSelection)
            throw reportError(kErrSelection, QStringLiteral("A fórmula de seleção não se aplica a um relatório lido por uma consulta SQL."));
        if (query.trimmed().isEmpty())
            dataSourceError(QStringLiteral("O relatório espera a consulta SQL do formulário, que não foi informada."));
        if (part.around.isEmpty())
            return {query, {}, {}};
        DataRequest around = bindMarks(d, values, part.around);
        // A comment that ends the form's text ends before the statement goes on.
        around.sql.replace(around.sql.indexOf(QStringLiteral("{query}")), 7, query + u'\n');
        around.formQuery = query;
        return around;
    }
    if (part.kind == SourceKind::Sql) {
        if (hasSelection)
            throw reportError(kErrSelection, QStringLiteral("A fórmula de seleção não se aplica a um relatório lido por uma consulta SQL."));
        return bindMarks(d, values, part.sql);
    }

    const QString formula = part.main && selection ? *selection : part.selection;
    FormulaScope scope;
    scope.formula = [&](const FormulaNode& n) -> QVariant {
        const FormulaDef* f = d.formula(n.name);
        if (!f)
            throw FormulaError(n.position, QStringLiteral("a fórmula {@%1} não existe no relatório").arg(n.name));
        return values.formulas.at(f->name.toLower());
    };
    scope.parameter = [&](const FormulaNode& n) -> QVariant {
        const ParameterDef* p = d.parameter(n.name);
        if (!p)
            throw FormulaError(n.position, QStringLiteral("o parâmetro {?%1} não existe no relatório").arg(n.name));
        return Value::queryParameter(values.parameters.at(p->name.toLower()));
    };
    DataRequest out;
    try {
        const FormulaTree tree = parseFormula(formula);
        const SqlCondition where = formulaToSql(tree.get(), part.table, scope);
        out.sql = QStringLiteral("SELECT * FROM ") + part.table;
        if (!where.text.isEmpty())
            out.sql += QStringLiteral(" WHERE ") + where.text;
        out.parameters = where.parameters;
    } catch (const FormulaError& e) {
        throw reportError(kErrSelection, QStringLiteral("Erro na fórmula de seleção, posição %1: %2.\n%3")
                                             .arg(e.position()).arg(e.message(), formula));
    }
    if (!part.orderBy.isEmpty())
        out.sql += QStringLiteral(" ORDER BY ") + part.orderBy;
    return out;
}

namespace {

// A report reads: one statement that returns rows and writes nothing.
RunTimeError notARead(const QString& report, const QString& sql)
{
    return reportError(kErrReadOnly, QStringLiteral("A consulta do relatório %1 não é uma leitura: um relatório lê os seus dados "
                                                    "com um único SELECT, sem outros comandos nem gravações.\n%2")
                                         .arg(report, sql));
}

// Where a report reads: its name, its connect string (whose password the engine's messages
// must not show) and the database file.
struct ReadSource {
    QString report;
    QString connect;
    QString database;
};

// A read the database refused. A lock another program kept past the wait names the database
// it keeps locked: the print gave up on it and is not stuck.
RunTimeError readFailure(const ReadSource& source, const dbengine::EngineError& e)
{
    QString cause = engineMessage(e, source.connect);
    if (dbengine::isLockTimeout(e))
        cause = QStringLiteral("a base de dados %1 está bloqueada por outro programa (%2)").arg(source.database, cause);
    return reportError(kErrDataSource, QStringLiteral("Erro ao ler os dados do relatório %1: %2").arg(source.report, cause));
}

// The rows of a report's statement as the database's cursor reads them. The only stream of
// its session reads ahead on the worker pool, a couple of blocks at most, while the report
// lays out the block at hand: its connection serves nothing else meanwhile, and one thread
// at a time reads on it. When no worker is reading and no block is there, the layout reads
// the next block itself rather than wait for a worker. The reading starts as the stream is
// opened, with a first block of the first lines' rows alone, which the first page waits for.
class CursorRows : public RowStream {
public:
    CursorRows(std::shared_ptr<dbengine::Session> session, std::unique_ptr<dbengine::RowCursor> cursor, ReadSource source, QString sql,
               bool readAhead)
        : m_session(std::move(session)), m_cursor(std::move(cursor)), m_source(std::move(source)), m_sql(std::move(sql)),
          m_readAhead(readAhead)
    {
        if (m_readAhead)
            m_reader = WorkerPool::shared().start([this] { return this->readAhead(); }, true);
    }
    ~CursorRows() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_reader = {};    // the reading under way ends first,
        m_cursor.reset(); // and the cursor before the session it runs on
    }

    const std::vector<dbengine::Column>& columns() const override { return m_cursor->columns(); }

    dbengine::ResultSetPtr next() override
    {
        if (!m_readAhead)
            return read();
        dbengine::ResultSetPtr block;
        {
            std::unique_lock lock(m_mutex);
            while (m_blocks.empty()) {
                if (m_failure)
                    std::rethrow_exception(m_failure);
                if (m_end)
                    return nullptr;
                if (m_reading) {
                    m_changed.wait(lock);
                    continue;
                }
                m_reading = true;
                readOne(lock);
                m_reading = false;
            }
            block = std::move(m_blocks.front());
            m_blocks.pop_front();
        }
        // A reader is kept going: one that is waiting for a worker or reading stays.
        if (!m_reader.valid() || m_reader.ready())
            m_reader = WorkerPool::shared().start([this] { return readAhead(); }, true);
        return block;
    }

private:
    // The first block holds the rows of the first lines a long report makes ready, the
    // others twice as many.
    static constexpr int kFirstBlockRows = int(PreparedRows::kBlockRows);
    static constexpr int kBlockRows = 2 * kFirstBlockRows;
    static constexpr std::size_t kAhead = 2;

    dbengine::ResultSetPtr read()
    {
        const int rows = std::exchange(m_blockRows, kBlockRows);
        try {
            return m_cursor->next(rows);
        } catch (const dbengine::EngineError& e) {
            // What the statement called (a function of the engine or of the database) did
            // more than read, and was refused as the statement itself would have been.
            if (!m_cursor->readsOnly())
                throw notARead(m_source.report, m_sql);
            throw readFailure(m_source, e);
        }
    }

    // Reads a block with the lock released (this thread alone reads meanwhile), and keeps
    // what came: the block, the end, or the failure.
    void readOne(std::unique_lock<std::mutex>& lock)
    {
        lock.unlock();
        dbengine::ResultSetPtr block;
        std::exception_ptr failure;
        try {
            block = read();
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        if (failure)
            m_failure = failure;
        else if (block)
            m_blocks.push_back(std::move(block));
        else
            m_end = true;
        m_changed.notify_all();
    }

    // On a worker: reads until a few blocks wait, unless the layout is reading itself.
    bool readAhead()
    {
        std::unique_lock lock(m_mutex);
        if (m_reading)
            return false;
        m_reading = true;
        while (m_blocks.size() < kAhead && !m_end && !m_failure && !m_closing)
            readOne(lock);
        m_reading = false;
        m_changed.notify_all();
        return true;
    }

    std::shared_ptr<dbengine::Session> m_session;
    std::unique_ptr<dbengine::RowCursor> m_cursor;
    const ReadSource m_source;
    QString m_sql;
    const bool m_readAhead;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<dbengine::ResultSetPtr> m_blocks; // read ahead, not yet handed over
    bool m_reading = false;                     // a thread is reading on the cursor
    int m_blockRows = kFirstBlockRows;          // of the next block, changed by the reading thread
    bool m_end = false;
    bool m_closing = false;
    std::exception_ptr m_failure;
    Task<bool> m_reader;
};

} // namespace

QString engineMessage(const dbengine::EngineError& e, const QString& connect)
{
    QString text = e.text();
    const QString password = connectValue(connect, QStringLiteral("PWD")).value_or(QString());
    if (!password.isEmpty())
        text.replace(password, QStringLiteral("****"));
    return QStringLiteral("%1 (%2)").arg(text).arg(e.nativeNumber());
}

std::vector<std::unique_ptr<RowStream>> openRows(const Definition& d, const std::vector<DataRequest>& requests, const QString& connect)
{
    std::vector<std::unique_ptr<RowStream>> streams;
    if (requests.empty())
        return streams;
    const QString report = QFileInfo(d.path).fileName();
    if (connect.trimmed().isEmpty())
        throw reportError(kErrDataSource, QStringLiteral("O relatório %1 lê dados e não recebeu a conexão.").arg(report));
    const QString connection = engineConnectionString(connect, d.dialect);
    const ReadSource source{report, connect, dbengine::parseConnectionString(connection, programFolder()).databaseFile};
    try {
        const std::shared_ptr<dbengine::Session> session = dbengine::Session::open(connection, programFolder());
        for (const DataRequest& request : requests) {
            // Inside a definition's "around" the form's pragma would read as a table's name:
            // the form's query is judged on its own first. It never runs by itself.
            if (!request.formQuery.isEmpty()) {
                const std::unique_ptr<dbengine::RowCursor> formQuery = session->openCursor(request.formQuery, {});
                if (!formQuery->single() || !formQuery->readsOnly())
                    throw notARead(report, request.formQuery);
            }
            std::unique_ptr<dbengine::RowCursor> cursor = session->openCursor(request.sql, request.parameters);
            if (!cursor->single() || !cursor->readsOnly())
                throw notARead(report, request.sql);
            streams.push_back(std::make_unique<CursorRows>(session, std::move(cursor), source, request.sql, requests.size() == 1));
        }
    } catch (const dbengine::EngineError& e) {
        throw readFailure(source, e);
    }
    return streams;
}

} // namespace report
