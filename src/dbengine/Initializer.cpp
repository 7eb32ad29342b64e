/*
 * Builds a database file from a source folder, or upgrades one in place, by applying the engine's
 * tables, numbered migrations, views, functions, procedures and seed rows on one SQLite
 * connection. Both paths run apply inside one transaction with foreign keys held off and checked
 * before the commit, so a failure at any step leaves nothing behind. initDatabase builds into a
 * separate file and installs it only when it is finished. upgradeDatabase first takes the file
 * alone, both in the program's lock and in SQLite. Every failure leaves as an InitError that names
 * the file, line or step.
 */
#include "dbengine/Initializer.h"

#include "dbengine/ConnectionPool.h"
#include "dbengine/DatabaseFile.h"
#include "dbengine/DatabaseHandle.h"
#include "dbengine/Logins.h"
#include "dbengine/Procedure.h"
#include "dbengine/ProcedureRunner.h"
#include "dbengine/SessionLock.h"
#include "dbengine/SqlScript.h"
#include "dbengine/dialect/Comparison.h"
#include "dbengine/dialect/SqlTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <cerrno>
#include <map>
#include <sqlite3.h>

namespace dbengine {

using namespace dialect;

namespace {

// The engine's own tables; made where missing, so that an older database gains the new ones.
const char* const kEngineSchema = R"sql(
CREATE TABLE IF NOT EXISTS ENG_LOGINS (
    LOGIN         TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    PASSWORD_HASH TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS ENG_PROCEDURES (
    NAME        TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    SOURCE_FILE TEXT NOT NULL,
    DEFINITION  TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS ENG_FUNCTIONS (
    NAME        TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    ARGUMENTS   INTEGER NOT NULL,
    SOURCE_FILE TEXT NOT NULL,
    DEFINITION  TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS ENG_MIGRATIONS (
    NUMBER     INTEGER NOT NULL PRIMARY KEY,
    NAME       TEXT NOT NULL,
    APPLIED_AT TEXT NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
CREATE TABLE IF NOT EXISTS ENG_TABLE_DATES (
    NAME    TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    CREATED TEXT NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
CREATE TABLE IF NOT EXISTS ENG_SETTINGS (
    NAME  TEXT NOT NULL PRIMARY KEY,
    VALUE TEXT
);
CREATE VIEW IF NOT EXISTS NLS_DATABASE_PARAMETERS AS
    SELECT NAME AS PARAMETER, VALUE FROM ENG_SETTINGS WHERE NAME LIKE 'NLS\_%' ESCAPE '\';
INSERT OR IGNORE INTO ENG_SETTINGS (NAME, VALUE) VALUES
    ('NLS_LANGUAGE', 'BRAZILIAN PORTUGUESE'),
    ('NLS_TERRITORY', 'BRAZIL'),
    ('NLS_DATE_FORMAT', 'DD/MM/YYYY'),
    ('NLS_NUMERIC_CHARACTERS', ',.'),
    ('NLS_NCHAR_CHARACTERSET', 'AL16UTF16');
)sql";

// The catalogue that SQL Server text reads (SYSOBJECTS, SYSINDEXES): the database's own
// tables, the engine's left out, with the moment each was made and its row count. Made
// again after the views of every upgrade.
const char* const kEngineViews = R"sql(
CREATE VIEW IF NOT EXISTS SYSOBJECTS AS
    SELECT m.rowid AS ID, m.name AS NAME, 'U' AS TYPE,
           COALESCE(d.CREATED, (SELECT MIN(APPLIED_AT) FROM ENG_MIGRATIONS)) AS CRDATE
      FROM sqlite_schema m LEFT JOIN ENG_TABLE_DATES d ON d.NAME = m.name
     WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite!_%' ESCAPE '!' AND m.name NOT LIKE 'ENG!_%' ESCAPE '!';
CREATE VIEW IF NOT EXISTS SYSINDEXES AS
    SELECT m.rowid AS ID, 1 AS INDID, eng_row_count(m.name) AS ROWS, m.name AS NAME
      FROM sqlite_schema m
     WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite!_%' ESCAPE '!' AND m.name NOT LIKE 'ENG!_%' ESCAPE '!';
)sql";

// The migrations of a database made before they were recorded.
constexpr int kLastUnrecordedMigration = 41;

// Names the twin indexes that syncTwinIndexes makes. rebuildTables leaves indexes with this prefix
// out when it copies a table's dependants, and no twin is ever made of a twin.
constexpr const char* kTwinPrefix = "QVCS_";

// Every failure of initialisation leaves through here, as an InitError holding the message as
// UTF-8.
[[noreturn]] void fail(const QString& message)
{
    throw InitError(message.toStdString());
}

// Reads the whole file as UTF-8. A file that cannot be opened stops the run, naming its path.
QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1: cannot be read").arg(path));
    return QString::fromUtf8(file.readAll());
}

// Gives the *.sql files of a folder, and of its subfolders when `recursive`, sorted as text.
// Callers that need another order sort again, as migrationsOf does by number.
QStringList sqlFiles(const QString& folder, bool recursive)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.sql")}, QDir::Files,
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// Runs one statement; a failure names `where` (file and line).
void runOne(sqlite3* db, const QString& sql, const QString& where)
{
    QString error;
    char* message = nullptr;
    const QByteArray text = sql.toUtf8();
    // sqlite3_exec runs every statement the text holds. SQLite's own message is preferred to
    // errmsg, and it is freed before the failure is thrown.
    if (sqlite3_exec(db, text.constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return;
    error = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    fail(QStringLiteral("%1: %2").arg(where, error));
}

// Runs a script through runScript and turns its runtime_error into an InitError, so callers see
// one kind of failure.
void run(sqlite3* db, const QString& sql, const QString& origin)
{
    try {
        runScript(db, sql, origin);
    } catch (const std::runtime_error& error) {
        fail(QString::fromUtf8(error.what()));
    }
}

// Runs SQL that returns no rows, binding texts to ?1, ?2 ...
void exec(sqlite3* db, const char* sql, const QStringList& values = {})
{
    sqlite3_stmt* stmt = nullptr;
    // Only the first statement of `sql` is prepared, because no tail is asked for.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    std::vector<QByteArray> texts;
    for (const QString& v : values)
        texts.push_back(v.toUtf8());
    for (std::size_t i = 0; i < texts.size(); ++i)
        sqlite3_bind_text(stmt, int(i) + 1, texts[i].constData(), int(texts[i].size()), SQLITE_STATIC);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        fail(QString::fromUtf8(sqlite3_errmsg(db)));
}

// The rows of a query, each a list of texts.
std::vector<QStringList> rows(sqlite3* db, const QString& sql)
{
    // Gives every row as texts. A NULL column comes back as a null QString, since
    // sqlite3_column_text gives a null pointer for it.
    std::vector<QStringList> out;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
        out.push_back(row);
    }
    sqlite3_finalize(stmt);
    return out;
}

QString quoted(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// ---- migrations ------------------------------------------------------------------------

struct Migration {
    // Taken from the file name's leading digits: 07_add.sql gives 7.
    int number;
    QString name; // the file name
    QString path;
};

// Gives the migrations of one folder, not its subfolders, ordered by number. A file not named
// digits, underscore, anything and then .sql stops the run. So does a number equal to that of the
// file just before it in name order.
std::vector<Migration> migrationsOf(const QString& folder)
{
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)_.*\\.sql$"));
    std::vector<Migration> out;
    for (const QString& path : sqlFiles(folder, false)) {
        const QString name = QFileInfo(path).fileName();
        const auto m = numbered.match(name);
        if (!m.hasMatch())
            fail(QStringLiteral("schema/%1: a migration is named NN_name.sql").arg(name));
        const int number = m.captured(1).toInt();
        if (!out.empty() && out.back().number == number)
            fail(QStringLiteral("schema/%1: the number %2 is taken by %3").arg(name).arg(number).arg(out.back().name));
        out.push_back({number, name, path});
    }
    std::sort(out.begin(), out.end(), [](const Migration& a, const Migration& b) { return a.number < b.number; });
    return out;
}

int lineOf(const QString& text, const QString& statement)
{
    const qsizetype at = text.indexOf(statement.left(40));
    return 1 + int(text.left(qMax<qsizetype>(0, at)).count(u'\n'));
}

// Schema files are read as SQL Server text. A tokenizing or parsing error becomes a failure that
// names the file and line. Because fail never returns, the catch needs no return.
NodeList treeOf(const QString& statement, const QString& origin)
{
    try {
        return buildTree(tokenize(statement, Dialect::SqlServer), Dialect::SqlServer);
    } catch (const EngineError& error) {
        fail(QStringLiteral("%1: %2").arg(origin, error.text()));
    }
}

// What a schema file may not hold (see database/README.md).
QString refusal(const NodeList& statement)
{
    const auto word = [&](std::size_t i) {
        return i < statement.size() && statement[i].isLeaf(TokenKind::Word) ? statement[i].token.text.toUpper() : QString();
    };
    // Looks for COLLATE at every depth, inside brackets too, so a collation is refused wherever a
    // column definition puts it.
    std::function<bool(const NodeList&)> hasCollate = [&](const NodeList& nodes) {
        for (const Node& n : nodes)
            if (n.isWord(QLatin1StringView("COLLATE")) || (n.kind != Node::Kind::Leaf && hasCollate(n.items)))
                return true;
        return false;
    };
    if (hasCollate(statement))
        return QStringLiteral("a COLLATE clause (text columns take the database's collation)");
    if (word(0) == QLatin1String("CREATE")) {
        // Skips UNIQUE, so CREATE UNIQUE INDEX is judged as CREATE INDEX. word() gives an empty
        // text for any node that is not a plain word.
        const QString what = word(1) == QLatin1String("UNIQUE") ? word(2) : word(1);
        if (what == QLatin1String("VIEW"))
            return QStringLiteral("a view (views belong in views/)");
        if (what == QLatin1String("TEMP") || what == QLatin1String("TEMPORARY"))
            return QStringLiteral("a temp table");
        if (what == QLatin1String("INDEX")) {
            for (std::size_t i = 0; i < statement.size(); ++i) {
                if (statement[i].isWord(QLatin1StringView("WHERE")))
                    return QStringLiteral("an index with a WHERE clause");
                // Treats each bracketed group not right after ON as key columns. A key longer than
                // a name plus one word, or one not starting with a name, counts as an expression:
                // (a DESC) passes, while (a + 1) and ('x') are refused.
                if (statement[i].isGroup() && i > 0 && !statement[i - 1].isWord(QLatin1StringView("ON")))
                    for (const NodeList& column : splitArguments(statement[i].items))
                        if (column.empty() || column.size() > 2 || !(column[0].isLeaf(TokenKind::Word) || column[0].isLeaf(TokenKind::QuotedName)))
                            return QStringLiteral("an index on an expression");
            }
        }
    }
    // An empty text means the statement may be applied.
    return {};
}

// Applies one migration statement by statement and then records its number and file name. Triggers
// run as written. Any other statement is parsed, checked against refusal, has its text columns
// declared by the engine's convention, and runs as the tree is emitted again. Callers run this
// inside one transaction, so a failure also undoes the statements already applied.
void applyMigration(sqlite3* db, const Migration& migration)
{
    const QString text = readText(migration.path);
    const QString origin = QStringLiteral("schema/") + migration.name;
    for (const QString& statement : splitStatements(text)) {
        const QString where = QStringLiteral("%1:%2").arg(origin).arg(lineOf(text, statement));
        // A trigger's body runs as written (a comment that names a trigger makes no trigger).
        if (leadingKeywords(statement, 2) == QStringList{QStringLiteral("CREATE"), QStringLiteral("TRIGGER")}) {
            runOne(db, statement, where);
            continue;
        }
        // The where text, file and line, goes with every failure of this statement, parse errors
        // included.
        NodeList tree = treeOf(statement, where);
        if (const QString why = refusal(tree); !why.isEmpty())
            fail(QStringLiteral("%1: a schema file may not hold %2").arg(where, why));
        declareTextColumns(tree);
        runOne(db, emitTree(tree), where);
    }
    // The record is written only after every statement has run. A migration that fails part-way is
    // therefore never counted as applied.
    exec(db, "INSERT INTO ENG_MIGRATIONS (NUMBER, NAME) VALUES (?1, ?2)", {QString::number(migration.number), migration.name});
}

// ---- text columns of older databases ----------------------------------------------------

// The CREATE TABLE text of a table with every text column in the database's collation.
QString withServerCollation(const QString& createSql)
{
    // Touches only the first bracketed group, the column list. In each definition whose second
    // node is a type of the text kind, every COLLATE and the word after it are removed. For
    // example, NAME TEXT COLLATE NOCASE NOT NULL loses COLLATE NOCASE. declareTextColumns then
    // rewrites the tree before it is emitted.
    NodeList tree = buildTree(tokenize(createSql, Dialect::SqlServer), Dialect::SqlServer);
    for (Node& group : tree) {
        if (!group.isGroup())
            continue;
        std::vector<NodeList> defs = splitArguments(group.items);
        for (NodeList& def : defs) {
            if (def.size() < 2 || SchemaKinds::kindOfType(def[1].isLeaf(TokenKind::Word) ? def[1].token.text : QString()) != SchemaKinds::Kind::Text)
                continue;
            for (std::size_t i = 0; i + 1 < def.size(); ++i)
                if (def[i].isWord(QLatin1StringView("COLLATE")))
                    def.erase(def.begin() + qsizetype(i), def.begin() + qsizetype(i) + 2);
        }
        group.items = joinArguments(std::move(defs));
        break;
    }
    declareTextColumns(tree);
    return emitTree(tree);
}

// The names of a table's columns, in order.
QStringList columnsOf(sqlite3* db, const QString& table)
{
    QStringList names;
    for (const QStringList& row : rows(db, QStringLiteral("SELECT name FROM pragma_table_info(%1)").arg(quoted(table).replace(u'"', u'\''))))
        names << row[0].toUpper();
    return names;
}

// The names of the columns a CREATE TABLE text declares, in order.
QStringList declaredColumns(const QString& createSql)
{
    static const QSet<QString> constraints = {QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"),
                                              QStringLiteral("CHECK"), QStringLiteral("FOREIGN")};
    QStringList names;
    for (const Node& group : buildTree(tokenize(createSql, Dialect::SqlServer), Dialect::SqlServer)) {
        if (!group.isGroup())
            continue;
        for (const NodeList& def : splitArguments(group.items)) {
            // A definition that starts with a table-constraint keyword is no column and is
            // skipped.
            if (def.empty() || constraints.contains(def[0].token.text.toUpper()))
                continue;
            const QString& n = def[0].token.text;
            // A quoted name loses its first and last character: "Name" gives NAME.
            names << (def[0].isLeaf(TokenKind::QuotedName) ? n.mid(1, n.size() - 2) : n).toUpper();
        }
        break;
    }
    return names;
}

// The CREATE TABLE texts of the migrations an older database holds, by upper-case table
// name, as the files write them now.
QHash<QString, QString> currentDeclarations(const std::vector<Migration>& migrations)
{
    QHash<QString, QString> out;
    for (const Migration& m : migrations) {
        // Only migrations up to the last unrecorded one count. apply records exactly these as
        // already held by an older database.
        if (m.number > kLastUnrecordedMigration)
            continue;
        for (const QString& statement : splitStatements(readText(m.path))) {
            NodeList tree = treeOf(statement, m.name);
            if (tree.size() < 3 || !tree[0].isWord(QLatin1StringView("CREATE")) || !tree[1].isWord(QLatin1StringView("TABLE")))
                continue;
            declareTextColumns(tree);
            const Node& name = tree[2];
            // Keyed by the table's name, unquoted and upper-cased. This is the key rebuildTables
            // looks up.
            out.insert((name.isLeaf(TokenKind::QuotedName) ? name.token.text.mid(1, name.token.text.size() - 2) : name.token.text).toUpper(),
                       emitTree(tree));
        }
    }
    return out;
}

// Makes again every table whose text columns lack the database's collation (a database
// made before it), keeping its rows, indexes and triggers. A table that an older database
// got from one of the migrations it holds takes the declaration the file now gives it when
// the columns are the same (types written by the convention since).
QStringList rebuildTables(sqlite3* db, const QHash<QString, QString>& declarations)
{
    QStringList rebuilt;
    const auto tables = rows(db, QStringLiteral("SELECT name, sql FROM sqlite_schema WHERE type = 'table' "
                                                "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name NOT LIKE 'ENG\\_%' ESCAPE '\\'"));
    for (const QStringList& table : tables) {
        const QString& name = table[0];
        // Starts from the stored table with its text columns moved to the database's collation.
        // The migration's declaration replaces that only when its column names match the live
        // table's in the same order, so a table changed since keeps its own text.
        QString wanted = withServerCollation(table[1]);
        if (const auto declared = declarations.constFind(name.toUpper());
            declared != declarations.cend() && declaredColumns(*declared) == columnsOf(db, name))
            wanted = *declared;
        // The stored text goes through the same tokenizer and emitter before the comparison, so
        // layout alone never causes a rebuild.
        if (wanted == emitTree(buildTree(tokenize(table[1], Dialect::SqlServer), Dialect::SqlServer)))
            continue;
        // Reads the table's indexes and triggers before the drop removes them, twins left out.
        // Automatic indexes have no sql and are skipped too.
        const auto dependants = rows(db, QStringLiteral("SELECT sql FROM sqlite_schema WHERE tbl_name = %1 AND type IN ('index', 'trigger') "
                                                        "AND sql IS NOT NULL AND name NOT LIKE '%2%'")
                                             .arg(quoted(name).replace(u'"', u'\''), QLatin1String(kTwinPrefix)));
        const QString building = QStringLiteral("qv_rebuild_") + name;
        NodeList tree = buildTree(tokenize(wanted, Dialect::SqlServer), Dialect::SqlServer);
        for (std::size_t i = 0; i < tree.size(); ++i) {
            if (tree[i].isWord(QLatin1StringView("TABLE")) && i + 1 < tree.size()) {
                // The new table is built as qv_rebuild_<name>. The node right after the first word
                // TABLE, the table's name, is what gets replaced.
                tree[i + 1] = wordNode(quoted(building));
                break;
            }
        }
        const QString origin = QStringLiteral("rebuilding %1").arg(name);
        run(db, emitTree(tree), origin);
        // Rows are copied by position with SELECT *, so both tables need their columns in the same
        // order. The column check above keeps that for a migration's text, and withServerCollation
        // keeps the stored order.
        run(db, QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(quoted(building), quoted(name)), origin);
        // Foreign keys are held off by inTransaction, so this drop neither checks nor cascades to
        // rows that refer to the table.
        run(db, QStringLiteral("DROP TABLE %1").arg(quoted(name)), origin);
        // With legacy_alter_table on, as inTransaction sets it, the rename leaves references in
        // other triggers and views unchanged. Views are dropped before any rebuild and made again
        // afterwards.
        run(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(building), quoted(name)), origin);
        // The saved indexes and triggers are made again on the renamed table, under their own
        // names.
        for (const QStringList& dependant : dependants)
            run(db, dependant[0], origin);
        rebuilt << name;
    }
    return rebuilt;
}

// ---- twin indexes ----------------------------------------------------------------------

// For every index with a text key column in QV_CI, an index in QV_CS of the same columns
// (named QVCS_ and its name), so that the Oracle dialect's comparisons find an index built in
// their own order. Twins without their index go.
void syncTwinIndexes(sqlite3* db)
{
    // Holds the twins that should exist, by name. A std::map makes them in name order.
    std::map<QString, QString> wanted; // name -> CREATE INDEX text
    const auto tables = rows(db, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' "
                                                "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name NOT LIKE 'ENG\\_%' ESCAPE '\\'"));
    for (const QStringList& table : tables) {
        for (const QStringList& index : rows(db, QStringLiteral("SELECT name, partial FROM pragma_index_list(%1)").arg(quoted(table[0]).replace(u'"', u'\'')))) {
            // Twins themselves and partial indexes (partial = 1) get no twin.
            if (index[0].startsWith(QLatin1String(kTwinPrefix)) || index[1] == QLatin1String("1"))
                continue;
            QStringList columns;
            bool text = false;
            bool plain = true;
            // key = 1 keeps only the key columns, in their order in the index.
            for (const QStringList& column : rows(db, QStringLiteral("SELECT name, coll, desc FROM pragma_index_xinfo(%1) WHERE key = 1 ORDER BY seqno")
                                                          .arg(quoted(index[0]).replace(u'"', u'\'')))) {
                // An expression key has no column name, so such an index gets no twin.
                if (column[0].isEmpty()) {
                    plain = false;
                    break;
                }
                QString c = quoted(column[0]);
                // Only keys in the case-insensitive collation move to the case-sensitive one.
                // Other keys are copied as they are, and DESC is kept. For example, an index ix on
                // T (NAME in kCaseInsensitive, ID DESC) wants CREATE INDEX "QVCS_ix" ON "T"
                // ("NAME" COLLATE <kCaseSensitive>, "ID" DESC).
                if (column[1].compare(QLatin1String(kCaseInsensitive), Qt::CaseInsensitive) == 0) {
                    c += QStringLiteral(" COLLATE ") + QLatin1String(kCaseSensitive);
                    text = true;
                }
                if (column[2] == QLatin1String("1"))
                    c += QStringLiteral(" DESC");
                columns << c;
            }
            // An index with no case-insensitive key, or with an expression key, gets no twin.
            if (!text || !plain)
                continue;
            const QString name = QLatin1String(kTwinPrefix) + index[0];
            wanted[name] = QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(quoted(name), quoted(table[0]), columns.join(QStringLiteral(", ")));
        }
    }
    // A twin whose stored text equals the wanted text exactly stays and is struck from the list.
    // Any other twin is dropped, and whatever is left in the list is then made.
    for (const QStringList& twin : rows(db, QStringLiteral("SELECT name, sql FROM sqlite_schema WHERE type = 'index' AND name LIKE '%1%'").arg(QLatin1String(kTwinPrefix)))) {
        const auto found = wanted.find(twin[0]);
        if (found != wanted.end() && found->second == twin[1]) {
            wanted.erase(found);
            continue;
        }
        run(db, QStringLiteral("DROP INDEX %1").arg(quoted(twin[0])), QStringLiteral("twin indexes"));
    }
    for (const auto& [name, sql] : wanted)
        run(db, sql, QStringLiteral("twin indexes"));
}

// ---- views, functions, procedures, seed rows -------------------------------------------

void replaceViews(sqlite3* db)
{
    // Drops every view except NLS_DATABASE_PARAMETERS, which the engine schema makes only IF NOT
    // EXISTS. apply makes the views again after the migrations and rebuilds, so none stands in the
    // way of a table being dropped or renamed.
    for (const QStringList& view : rows(db, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'view' AND name <> 'NLS_DATABASE_PARAMETERS'")))
        run(db, QStringLiteral("DROP VIEW %1").arg(quoted(view[0])), QStringLiteral("views"));
}

// Prepares each text of a body against the schema, so that a misspelt table or column
// shows now and not at the first call. A text on a temp table of the body cannot be
// prepared before the table exists: it is left unchecked.
void checkBody(sqlite3* db, const ProcedureDefinition& definition, const QString& origin)
{
    // Each text is only prepared and finalized, never stepped. A failure names the file and the
    // text itself.
    for (const BodySql* sql : definition.texts()) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql->text.constData(), int(sql->text.size()), &stmt, nullptr) != SQLITE_OK) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_finalize(stmt);
            // Only an error that starts "no such table" is forgiven, and only for a body that
            // makes temp tables.
            if (definition.makesTemp && message.startsWith(QLatin1String("no such table")))
                continue;
            fail(QStringLiteral("%1: %2 in: %3").arg(origin, message, QString::fromUtf8(sql->text)));
        }
        sqlite3_finalize(stmt);
    }
}

// Gathers the name of every EXEC at any depth, including nested bodies and else branches.
void collectCallees(const std::vector<BodyStatement>& statements, QStringList& out)
{
    for (const BodyStatement& s : statements) {
        if (s.kind == BodyStatement::Kind::Exec)
            out << s.callee;
        collectCallees(s.body, out);
        collectCallees(s.orElse, out);
    }
}

// Replaces every stored function, or procedure, with those the folder and its subfolders hold, one
// definition per file, and returns how many. A file of the other kind, or a name defined twice
// (case ignored), stops the run.
int loadBodies(Connection& connection, const QString& folder, bool functions)
{
    sqlite3* db = connection.handle->db();
    const QString area = functions ? QStringLiteral("functions/") : QStringLiteral("procedures/");
    // Clears the table first, so a definition whose file was removed goes too.
    exec(db, functions ? "DELETE FROM ENG_FUNCTIONS" : "DELETE FROM ENG_PROCEDURES");
    QHash<QString, QString> origins; // upper-case name -> file
    std::vector<std::pair<QString, QStringList>> calls; // origin -> callees
    // Reads the schema's kinds once, before any file, as the migrations and rebuilds left them.
    const SchemaKinds schema = SchemaKinds::read(db);
    for (const QString& path : sqlFiles(folder, true)) {
        const QString origin = area + QDir(folder).relativeFilePath(path);
        const QString source = readText(path);
        std::unique_ptr<ProcedureDefinition> definition;
        try {
            definition = parseProcedure(source, &schema);
        } catch (const ProcedureSyntaxError& error) {
            fail(QStringLiteral("%1: %2").arg(origin, QString::fromUtf8(error.what())));
        }
        if (definition->function != functions)
            fail(QStringLiteral("%1: %2 expected").arg(origin, functions ? QStringLiteral("a FUNCTION") : QStringLiteral("a PROCEDURE")));
        const QString key = definition->name.toUpper();
        if (origins.contains(key))
            fail(QStringLiteral("%1: %2 is already defined in %3").arg(origin, definition->name, origins[key]));
        origins.insert(key, origin);
        if (functions) {
            exec(db, "INSERT INTO ENG_FUNCTIONS (NAME, ARGUMENTS, SOURCE_FILE, DEFINITION) VALUES (?1, ?2, ?3, ?4)",
                 {definition->name, QString::number(definition->parameters.size()), origin, source});
            // Runs after each function row is stored, before that function's body is checked and
            // before the next file is read.
            registerDatabaseFunctions(connection);
        } else {
            exec(db, "INSERT INTO ENG_PROCEDURES (NAME, SOURCE_FILE, DEFINITION) VALUES (?1, ?2, ?3)",
                 {definition->name, origin, source});
        }
        // The body is prepared only after its own row is stored.
        checkBody(db, *definition, origin);
        QStringList callees;
        collectCallees(definition->body, callees);
        calls.emplace_back(origin, callees);
    }
    // Callees are checked only after every file is read, so a body may EXEC one defined in a later
    // file. A callee counts only if this same folder defines it.
    for (const auto& [origin, callees] : calls)
        for (const QString& callee : callees)
            if (!origins.contains(callee.toUpper()))
                fail(QStringLiteral("%1: EXEC of %2, which no file defines").arg(origin, callee));
    return int(origins.size());
}

// Seed rows: every INSERT adds only the rows whose key is missing.
void addSeedRows(sqlite3* db, const QDir& source)
{
    // Matches leading comments and blanks, then INSERT INTO, case ignored. Group 1 keeps what came
    // before, so -- note, newline, insert into T becomes the same comment followed by INSERT OR
    // IGNORE INTO T.
    static const QRegularExpression insert(QStringLiteral("^((?:\\s*--[^\\n]*\\n|\\s*/\\*.*?\\*/)*\\s*)INSERT\\s+INTO\\b"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Reads only the data folder itself, not its subfolders, in name order.
    for (const QString& path : sqlFiles(source.filePath(QStringLiteral("data")), false)) {
        const QString text = readText(path);
        for (QString statement : splitStatements(text)) {
            const QString where = QStringLiteral("%1:%2").arg(source.relativeFilePath(path)).arg(lineOf(text, statement));
            // A statement that is not an INSERT runs unchanged.
            statement.replace(insert, QStringLiteral("\\1INSERT OR IGNORE INTO"));
            runOne(db, statement, where);
        }
    }
}

int highestRecorded(sqlite3* db)
{
    // COALESCE makes an empty table give one row of -1, the same value as no row at all.
    const auto found = rows(db, QStringLiteral("SELECT COALESCE(MAX(NUMBER), -1) FROM ENG_MIGRATIONS"));
    return found.empty() ? -1 : found[0][0].toInt();
}

// Records the moment of the tables not yet recorded.
void recordTableDates(sqlite3* db, const char* created)
{
    // `created` is SQL pasted into the statement, not a bound value. INSERT OR IGNORE leaves a
    // table that already has a date untouched, so each table keeps the first date it got, the
    // engine's tables included.
    exec(db, QStringLiteral("INSERT OR IGNORE INTO ENG_TABLE_DATES (NAME, CREATED) SELECT name, %1 FROM sqlite_schema "
                            "WHERE type = 'table'")
                 .arg(QLatin1String(created))
                 .toUtf8()
                 .constData());
}

UpgradeReport apply(Connection& connection, const QString& sourceDir, bool fresh)
{
    sqlite3* db = connection.handle->db();
    const QDir source(sourceDir);
    UpgradeReport report;
    // A database that is neither fresh nor has ENG_MIGRATIONS is taken as older: made before
    // migrations were recorded.
    const bool recorded = !rows(db, QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = 'ENG_MIGRATIONS'")).empty();
    const bool older = !fresh && !recorded;
    // The engine tables come first, because the migration records below write into ENG_MIGRATIONS.
    run(db, QString::fromUtf8(kEngineSchema), QStringLiteral("engine schema"));

    const std::vector<Migration> migrations = migrationsOf(source.filePath(QStringLiteral("schema")));
    if (older) {
        // An older database is taken to hold every migration up to kLastUnrecordedMigration. Those
        // are recorded here, not applied.
        for (const Migration& m : migrations)
            if (m.number <= kLastUnrecordedMigration)
                exec(db, "INSERT INTO ENG_MIGRATIONS (NUMBER, NAME) VALUES (?1, ?2)", {QString::number(m.number), m.name});
    }
    const int highest = highestRecorded(db);
    const int known = migrations.empty() ? -1 : migrations.back().number;
    // Refuses a record above every file's number. For example, migration 45 recorded while the
    // files end at 43 stops the run here.
    if (highest > known)
        fail(QStringLiteral("the database holds migration %1, newer than this program, which knows migrations up to %2: "
                            "use the program that upgraded it")
                 .arg(highest)
                 .arg(known));

    // Tables older than their record date from the database's first migration.
    recordTableDates(db, "COALESCE((SELECT MIN(APPLIED_AT) FROM ENG_MIGRATIONS), strftime('%Y-%m-%d %H:%M:%S', 'now', "
                         "'localtime'))");
    replaceViews(db);
    QSet<int> applied;
    for (const QStringList& row : rows(db, QStringLiteral("SELECT NUMBER FROM ENG_MIGRATIONS")))
        applied.insert(row[0].toInt());
    // Applies each migration not yet recorded, in number order. The tables it adds are dated now.
    for (const Migration& m : migrations) {
        if (applied.contains(m.number))
            continue;
        applyMigration(db, m);
        recordTableDates(db, "strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')");
        report.migrations << m.name;
    }
    // Only an older database compares its tables with the migrations' current declarations. Any
    // other database is rebuilt from its own stored text.
    report.rebuiltTables = rebuildTables(db, older ? currentDeclarations(migrations) : QHash<QString, QString>());
    // Runs after the rebuilds, which drop a rebuilt table's twins along with it.
    syncTwinIndexes(db);
    for (const QString& path : sqlFiles(source.filePath(QStringLiteral("views")), false)) {
        run(db, readText(path), source.relativeFilePath(path));
        ++report.views;
    }
    // Comes after views/, so a view there with the same name as an engine view keeps its own
    // definition, because these are IF NOT EXISTS.
    run(db, QString::fromUtf8(kEngineViews), QStringLiteral("engine views"));
    // Functions are stored and registered before any procedure body is prepared for its check.
    report.functions = loadBodies(connection, source.filePath(QStringLiteral("functions")), true);
    report.procedures = loadBodies(connection, source.filePath(QStringLiteral("procedures")), false);
    // Seed rows come last, once every table, view and body is in place.
    addSeedRows(db, source);
    return report;
}

QStringList databaseFiles(const QString& path)
{
    QStringList files;
    // Lists the database file and the -wal, -shm and -journal files SQLite may keep beside it.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        files << path + QLatin1String(suffix);
    return files;
}

void removeDatabaseFiles(const QString& path)
{
    // Failed removals are ignored, since a missing file is no error here.
    for (const QString& file : databaseFiles(path))
        QFile::remove(file);
}

QString buildingFile(const QString& databaseFile)
{
    // For example, shop.db is built as shop.db.new.
    return databaseFile + QStringLiteral(".new");
}

// Runs `work` on the file in one transaction with the foreign keys held off (tables are made
// again), checked before the commit.
template <typename Work>
void inTransaction(Connection& connection, Work work)
{
    DatabaseHandle& handle = *connection.handle;
    QString error;
    handle.exec("PRAGMA foreign_keys = OFF");
    handle.exec("PRAGMA legacy_alter_table = ON");
    try {
        if (!handle.exec("BEGIN IMMEDIATE", &error))
            fail(QStringLiteral("%1: %2").arg(handle.path(), error));
        work();
        // With the keys held off, broken references show only in this check. The first one found
        // stops the commit.
        const auto broken = rows(handle.db(), QStringLiteral("SELECT \"table\", parent FROM pragma_foreign_key_check"));
        if (!broken.empty())
            fail(QStringLiteral("rows of %1 name a missing row of %2").arg(broken[0][0], broken[0][1]));
        if (!handle.exec("COMMIT", &error))
            fail(QStringLiteral("%1: %2").arg(handle.path(), error));
    } catch (...) {
        // On any failure everything is undone and the keys are turned back on before the error
        // goes on.
        handle.exec("ROLLBACK");
        handle.exec("PRAGMA foreign_keys = ON");
        throw;
    }
    handle.exec("PRAGMA legacy_alter_table = OFF");
    handle.exec("PRAGMA foreign_keys = ON");
}

} // namespace

// Builds a new database at databaseFile from sourceDir. It is refused when the folder is missing,
// or when the file exists and options.replace is not set. Leftovers of an earlier build are
// removed first, and on any failure the building files are removed again and the error goes on.
void initDatabase(const QString& databaseFile, const QString& sourceDir, const QString& login,
                  const QString& password, const InitOptions& options)
{
    if (!QFileInfo(sourceDir).isDir())
        fail(QStringLiteral("%1: no database source folder").arg(sourceDir));
    if (QFileInfo::exists(databaseFile) && !options.replace)
        fail(QStringLiteral("%1: the database exists already").arg(databaseFile));
    // Makes the target's folder when it is missing, so the building file beside it can be created.
    QDir().mkpath(QFileInfo(databaseFile).absolutePath());
    const QString building = buildingFile(databaseFile);
    removeDatabaseFiles(building);
    try {
        {
            QString error;
            auto handle = DatabaseHandle::open(building, true, &error);
            if (!handle)
                fail(QStringLiteral("%1: %2").arg(building, error));
            // Runs the build under the SQL Server dialect, the one the schema files are read in.
            Connection connection(std::move(handle), Dialect::SqlServer);
            inTransaction(connection, [&] {
                apply(connection, sourceDir, true);
                // Stores the chosen character set, replacing any earlier value.
                exec(connection.handle->db(), "INSERT OR REPLACE INTO ENG_SETTINGS (NAME, VALUE) VALUES ('NLS_CHARACTERSET', ?1)",
                     {options.characterSet});
                try {
                    // setLogin's runtime_error becomes an InitError, which rolls back the whole
                    // build.
                    setLogin(connection.handle->db(), login, password);
                } catch (const std::runtime_error& failure) {
                    fail(QString::fromUtf8(failure.what()));
                }
            });
            finishNewDatabase(*connection.handle);
        } // closed, before its files are renamed or removed
        // The finished, closed file replaces the target only now. options.beforeInstalling is
        // handed on.
        replaceDatabaseFile(building, databaseFile, options.beforeInstalling);
    } catch (...) {
        removeDatabaseFiles(building);
        throw;
    }
}

// Gives the files a build of databaseFile may leave beside it.
QStringList buildingFiles(const QString& databaseFile)
{
    return databaseFiles(buildingFile(databaseFile));
}

// Upgrades databaseFile in place from sourceDir and reports what was done. The file must exist and
// hold ENG_LOGINS. The upgrade is refused while another program has the file open.
UpgradeReport upgradeDatabase(const QString& databaseFile, const QString& sourceDir)
{
    if (!QFileInfo(sourceDir).isDir())
        fail(QStringLiteral("%1: no database source folder").arg(sourceDir));
    if (!QFileInfo(databaseFile).isFile())
        fail(QStringLiteral("%1: no such database").arg(databaseFile));
    // A program with the database open would go on with the old schema under the new one.
    // Its session's lock says so even where its SQLite locks went (a close of a descriptor of
    // the file in that program drops them).
    int refused = 0;
    // Takes the program's own lock alone and keeps it in `alone` until the upgrade returns. Only
    // EWOULDBLOCK, meaning another holder, stops the upgrade here.
    const auto alone = SessionLock::take(QFile::encodeName(databaseFile), SessionLock::Mode::Alone, refused);
    if (refused == EWOULDBLOCK)
        fail(QStringLiteral("%1: the database is open in another program; it was not upgraded").arg(databaseFile));
    QString error;
    auto handle = DatabaseHandle::open(databaseFile, false, &error);
    if (!handle)
        fail(QStringLiteral("%1: %2").arg(databaseFile, error));
    // Then takes SQLite's own hold of the file alone. SQLITE_BUSY means another connection still
    // has it open.
    if (const int held = handle->holdAlone(&error); held == SQLITE_BUSY)
        fail(QStringLiteral("%1: the database is open in another program; it was not upgraded").arg(databaseFile));
    else if (held != SQLITE_OK)
        fail(QStringLiteral("%1: %2").arg(databaseFile, error));
    // ENG_LOGINS marks a database of this program. One without it is refused before anything is
    // written.
    if (rows(handle->db(), QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = 'ENG_LOGINS'")).empty())
        fail(QStringLiteral("%1: not a database of this program").arg(databaseFile));
    Connection connection(std::move(handle), Dialect::SqlServer);
    UpgradeReport report;
    // `report` is set only when apply returns. A failure undoes everything the transaction did.
    inTransaction(connection, [&] { report = apply(connection, sourceDir, false); });
    return report;
}

} // namespace dbengine
