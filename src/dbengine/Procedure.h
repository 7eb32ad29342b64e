#pragma once

#include "dbengine/ResultReader.h"
#include "dbengine/Session.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace dbengine {

// A stored procedure or a database function as its source file declares it:
//
//     PROCEDURE CNC_CONS_EXEMPLO (@Codigo INTEGER, @Nome VARCHAR(40), @Lojas LIST)
//     AS
//     DECLARE @Total INTEGER = 0;
//     IF @Codigo IS NULL RAISE_ERROR('Código obrigatório.');
//     SELECT ... WHERE Cod = @Codigo AND Loja IN (SELECT value FROM json_each(@Lojas));
//
//     FUNCTION fn_Dobro (@Valor NUMERIC(15,2)) RETURNS NUMERIC(15,2)
//     AS
//     RETURN @Valor * 2;
//
// Parameter and variable types: INTEGER, NUMERIC(p,s) (or DECIMAL), VARCHAR(n), CHAR(n),
// DATE, DATETIME, LIST. The body is the engine's procedure language (database/README.md):
// SQLite statements using parameters and variables as @name, DECLARE, SET, SELECT @x = ...,
// IF/ELSE, WHILE with BREAK/CONTINUE, BEGIN ... END, RETURN, EXEC, RAISE_ERROR and temp
// tables (#name). Comments may stand before the header.

class ProcedureSyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One SQL text that a body runs, prepared on a connection at its first run and kept.
// An expression simple enough to need no statement: a variable, a literal, a variable IS
// [NOT] NULL, or a comparison of two of those that holds numbers (texts and anything else
// go to SQLite, which knows their collation and affinity).
struct SimpleExpression {
    enum class Kind { None, Variable, Literal, IsNull, IsNotNull, Compare };
    Kind kind = Kind::None;
    int slot = -1;       // Variable, IsNull, IsNotNull; Compare: the left side when >= 0
    int otherSlot = -1;  // Compare: the right side when >= 0
    int literalType = 5; // Literal, and a literal side of Compare (SQLITE_NULL, _INTEGER, _FLOAT, _TEXT)
    qint64 integer = 0;
    double real = 0;
    QByteArray text;
    double left = 0, right = 0;          // Compare: literal sides
    bool leftLiteral = false, rightLiteral = false;
    QString op;                          // Compare: =, <>, !=, <, >, <=, >=
};

struct BodySql {
    QByteArray text;                 // as SQLite takes it
    std::vector<ColumnHint> hints;   // per result column (empty: all from values)
    sqlite3_stmt* stmt = nullptr;    // prepared lazily, owned
    bool onlyReads = false;          // `stmt` only reads, as the read-only guard judged it
    std::vector<int> bindSlots;      // per bind index (from 1): the variable slot
    StatementColumns columns;        // of a result, described at the first read
    bool described = false;
    int reprepared = 0;              // SQLite's count of its new preparations of `stmt` then
    SimpleExpression simple;         // Set and conditions: evaluated without SQLite when it can be
};

struct ProcedureDefinition;

struct BodyStatement {
    enum class Kind {
        Sql,      // an SQL statement of the body
        Declare,  // DECLARE: `sql` selects the initial values of `targets` (empty: NULLs)
        Set,      // SET @x = expr: `sql` selects the value
        Assign,   // SELECT @x = a, @y = b FROM ...: `sql` selects a, b
        If,       // `sql` selects 1 when the condition holds
        While,
        Block,    // BEGIN ... END
        Break,
        Continue,
        Return,   // `sql` selects the function's result (empty for a procedure)
        Exec,     // `sql` selects the arguments (empty without arguments)
        Raise,    // RAISE_ERROR(expr): `sql` selects the text
    };
    Kind kind = Kind::Sql;
    int line = 0;
    BodySql sql;
    std::vector<int> targets; // Declare, Set, Assign: the variable bindSlots
    bool result = false;      // Sql: a SELECT whose rows are the call's result
    bool writes = false;      // Sql: changes the database's own tables
    QString tempTable;        // Sql: the temp table it creates (as SQLite names it)
    QString callee;           // Exec
    // Exec: the callee as the connection keeps it, once found (gone with the connection's
    // procedures, which forgets this statement's procedure with them).
    std::weak_ptr<ProcedureDefinition> calleeDefinition;
    QStringList argumentNames; // Exec: "@name" per argument, empty for one given by position
    std::vector<int> argumentSlots; // Exec: the variable an argument is, alone; -1 for an expression
    std::vector<BodyStatement> body;   // If (then), While, Block
    std::vector<BodyStatement> orElse; // If (else)
};

// The parsed source. Each connection keeps its own copy, whose statements it prepares.
struct ProcedureDefinition {
    ProcedureDefinition() = default;
    ~ProcedureDefinition();
    ProcedureDefinition(const ProcedureDefinition&) = delete;
    ProcedureDefinition& operator=(const ProcedureDefinition&) = delete;

    QString name;
    bool function = false;
    ParamInfo returns;                 // a function's result type
    std::vector<ParamInfo> parameters; // names with their "@"
    std::vector<ParamInfo> variables;  // the bindSlots: the parameters, then every DECLAREd variable
    std::vector<BodyStatement> body;
    bool writes = false;     // some statement changes the database's own tables
    bool calls = false;      // some statement is an EXEC (whose callee may write)
    bool makesTemp = false;  // some statement creates a temp table
    bool single = false;     // the body is one SQL statement: atomic by itself
    int callsWriter = -1;    // whether a procedure it calls (or theirs) writes: -1 until asked

    // The slot of a variable or parameter by name ("@x"), without regard to case; -1 when
    // undeclared.
    int slotOf(const char* name) const;
    int slotOf(const QString& name) const;

    // Every SQL text of the body (for checking them against the schema).
    std::vector<const BodySql*> texts() const;
};

// What the body needs to know of the database while it is parsed: the declared kind of each
// column name, so that text comparisons take the database's collation where no text column
// gives it (see dialect/Collation.h). May be null.
class SchemaKinds;

// Throws ProcedureSyntaxError naming the line and what is wrong.
std::unique_ptr<ProcedureDefinition> parseProcedure(const QString& source, const SchemaKinds* schema = nullptr);

} // namespace dbengine
