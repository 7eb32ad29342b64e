#include "EngineFixture.h"

#include "dbengine/DatabaseHandle.h"
#include "dbengine/FailureHook.h"
#include "dbengine/Procedure.h"

#include <QElapsedTimer>

using dbengine::Dialect;

namespace {

class ProcedureLanguageTest : public EngineFixture {
protected:
    QString stores() const
    {
        return scalar(QStringLiteral("SELECT group_concat(Loj_Codigo || ':' || Loj_Nome, '|') FROM (SELECT * FROM LOJA ORDER BY Loj_Codigo)"))
            .toString();
    }

    static QString cells(const dbengine::ResultSetPtr& rows)
    {
        if (!rows)
            return QStringLiteral("(no rows)");
        QStringList out;
        for (int r = 0; r < rows->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < rows->columnCount(); ++c)
                row << rows->value(r, c).toString();
            out << row.join(u',');
        }
        return out.join(u'|');
    }
};

TEST_F(ProcedureLanguageTest, VariablesAssignmentsAndBranchesDecideTheResult)
{
    // CNC_CONS_LOJA_RESUMO: DECLARE with values, SELECT @x = ... (no row keeps the value),
    // IF / ELSE IF with a BEGIN ... END block, SET, and the last SELECT as the result.
    struct Case {
        int loja;
        const char* expected;
    };
    const Case cases[] = {
        {1, "CENTRO,300.5,2"},               // two movements: upper case
        {2, "Norte,0,1"},                    // one movement: as it is
        {3, "Sul (sem movimento),0,0"},      // none
        {9, "sem nome (sem movimento),0,0"}, // no store: the declared value stays
    };
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto session = openSession(dialect);
        for (const Case& c : cases) {
            const auto outcome = session->execute(callText(dialect, "CNC_CONS_LOJA_RESUMO", QString::number(c.loja)));
            EXPECT_EQ(cells(outcome.rows), QLatin1String(c.expected)) << dialectName(dialect) << " " << c.loja;
        }
    }
}

TEST_F(ProcedureLanguageTest, VarcharMaxTakesATextOfAnyLength)
{
    const QString texto = QStringLiteral("'%1'").arg(QString(20000, u'7'));
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto outcome = openSession(dialect)->execute(callText(dialect, "CNC_CONS_TEXTO_LONGO", texto));
        EXPECT_EQ(cells(outcome.rows), QStringLiteral("40000")) << dialectName(dialect);
    }
}

TEST_F(ProcedureLanguageTest, ACodeVariableTakesATextAsItsParameterWould)
{
    // CHAR(2): trailing blanks go, the empty text is NULL in Oracle, more characters than two
    // are refused however many bytes they take.
    struct Case {
        const char* texto;
        const char* sqlServer;
        const char* oracle;
    };
    const Case cases[] = {
        {"'AB'", "AB,2", "AB,2"},       {"'A '", "A,1", "A,1"},   {"'ç'", "ç,1", "ç,1"},
        {"'çã'", "çã,2", "çã,2"},       {"''", ",0", "NULL,"},    {"'ABC'", nullptr, nullptr},
        {"'ç  '", "ç,1", "ç,1"},
    };
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto session = openSession(dialect);
        for (const Case& c : cases) {
            const QString text = callText(dialect, "CNC_CONS_CODIGO", QString::fromUtf8(c.texto));
            const char* expected = dialect == Dialect::SqlServer ? c.sqlServer : c.oracle;
            if (!expected) {
                EXPECT_THROW(session->execute(text), dbengine::EngineError) << dialectName(dialect) << " " << c.texto;
                continue;
            }
            EXPECT_EQ(cells(session->execute(text).rows), QString::fromUtf8(expected)) << dialectName(dialect) << " " << c.texto;
        }
    }
}

TEST_F(ProcedureLanguageTest, DateVariablesTakeATextAsTheirParametersWould)
{
    // A text in the stored form is kept (a DATE only loses its time of day); any other date
    // text is read as an argument is, and what is no date is refused.
    struct Case {
        const char* texto;
        const char* expected; // nullptr: refused
    };
    const Case cases[] = {
        {"'2024-02-29 15:20:05'", "2024-02-29_00:00:00,2024-02-29_15:20:05"},
        {"'2024-02-29 00:00:00'", "2024-02-29_00:00:00,2024-02-29_00:00:00"},
        {"'0999-12-31 23:59:59'", "0999-12-31_00:00:00,0999-12-31_23:59:59"},
        {"'2024-02-29T15:20:05'", "2024-02-29_00:00:00,2024-02-29_15:20:05"},
        {"'29/02/2024 15:20:05'", "2024-02-29_00:00:00,2024-02-29_15:20:05"},
        {"' 2024-02-29 15:20:05 '", "2024-02-29_00:00:00,2024-02-29_15:20:05"},
        {"NULL", "NULL,NULL"},
        {"'2023-02-29 10:00:00'", nullptr},
        {"'2024-02-29 24:00:00'", nullptr},
        {"'0000-01-01 00:00:00'", nullptr},
        {"'2024-02-29 1a:00:00'", nullptr},
    };
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto session = openSession(dialect);
        for (const Case& c : cases) {
            const QString text = callText(dialect, "CNC_CONS_DATAS", QString::fromUtf8(c.texto));
            if (!c.expected) {
                EXPECT_EQ(failureOf([&] { session->execute(text); }).number, dialect == Dialect::Oracle ? 1861 : 241)
                    << dialectName(dialect) << " " << c.texto;
                continue;
            }
            EXPECT_EQ(cells(session->execute(text).rows), QString::fromUtf8(c.expected)) << dialectName(dialect) << " " << c.texto;
        }
    }
}

TEST_F(ProcedureLanguageTest, LoopsBreakContinueReturnAndTempTablesOfOneCall)
{
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto session = openSession(dialect);
        // The temp table goes with each call: the same session calls again without 2714.
        for (int round = 0; round < 2; ++round) {
            const auto outcome = session->execute(callText(dialect, "CNC_CONS_FAIXA", QStringLiteral("7")));
            EXPECT_EQ(cells(outcome.rows), QStringLiteral("1,n1|3,n3|5,n5|7,n7")) << dialectName(dialect);
        }
        // RETURN leaves before the last SELECT: no rows, and the temp table is gone too.
        EXPECT_FALSE(session->execute(callText(dialect, "CNC_CONS_FAIXA", QStringLiteral("200"))).rows);
        EXPECT_EQ(failureOf([&] { session->execute(QStringLiteral("SELECT * FROM \"#Faixa\"")); }).number,
                  dialect == Dialect::Oracle ? 942 : 208);
        EXPECT_FALSE(session->inTransaction());
    }
    // Another connection never sees a call's temp table, even while the call runs.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master")), 0);
}

TEST_F(ProcedureLanguageTest, ExecCallsAnotherProcedureInTheSameSavepoint)
{
    const auto session = openSession();
    // SP_CNC_LOJA_COPIA makes a temp table, EXECs SP_CNC_LOJA_INC by parameter names and
    // EXECs CNC_CONS_LOJA, whose rows are the call's result.
    const auto copied = session->execute(QStringLiteral("SP_CNC_LOJA_COPIA 1, 4"));
    EXPECT_EQ(cells(copied.rows), QStringLiteral("4,Centro 2,LJ"));
    EXPECT_EQ(copied.rowsAffected, 1) << "rows of its temp table do not count";

    // Each way to fail leaves nothing of the call, not even its temp table, and the next
    // call runs clean on the same session.
    struct Case {
        const char* call;
        const char* text;
    };
    const Case failures[] = {
        {"SP_CNC_LOJA_COPIA 1, 2", "Loja já cadastrada; use outro código."}, // the EXECed insert refuses
        {"SP_CNC_LOJA_COPIA 9, 6", "Loja 9 não cadastrada."},               // RAISE_ERROR as a statement
        {"SP_CNC_MOV_LOTE 1, 5, 3", "Movimento 3 recusado."},               // inside a loop, after two inserts
    };
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto s = openSession(dialect);
        const QString before = stores();
        for (const Case& c : failures) {
            QString text = QString::fromLatin1(c.call);
            if (dialect == Dialect::Oracle)
                text = QStringLiteral("CALL %1(%2)").arg(text.section(u' ', 0, 0), text.section(u' ', 1));
            const Failure failure = failureOf([&] { s->execute(text); });
            EXPECT_EQ(failure.number, 50000) << c.call;
            EXPECT_EQ(failure.text, QString::fromUtf8(c.text)) << c.call;
            EXPECT_EQ(stores(), before) << c.call;
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")), 3) << c.call;
            EXPECT_FALSE(s->inTransaction());
        }
        EXPECT_EQ(s->execute(callText(dialect, "SP_CNC_LOJA_COPIA", dialect == Dialect::Oracle ? QStringLiteral("3, 5")
                                                                                             : QStringLiteral("2, 6")))
                      .rowsAffected,
                  1);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(Loj_Nome, '|') FROM LOJA WHERE Loj_Codigo > 3")),
              QStringLiteral("Centro 2|Sul 2|Norte 2"));
}

// Inside a caller's part (a run writes each item in one), a call that fails leaves the part
// as it was before the call, whether the part held writes of earlier calls or none, and the
// part goes on: what the caller then keeps or takes back is what it wrote there.
TEST_F(ProcedureLanguageTest, AFailedCallInsideAPartLeavesThePartAsItWas)
{
    const auto session = openSession();
    const auto movements = [&] { return cells(session->execute(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")).rows); };
    const auto fails = [&] {
        // Fails after two inserts, inside a loop.
        EXPECT_EQ(failureOf([&] { session->execute(QStringLiteral("SP_CNC_MOV_LOTE 1, 5, 3")); }).text,
                  QStringLiteral("Movimento 3 recusado."));
    };
    session->beginTransaction();

    // A part that nothing has written to yet: the failure, then a call that holds.
    session->beginPart();
    fails();
    EXPECT_TRUE(session->inTransaction());
    EXPECT_EQ(session->execute(QStringLiteral("SP_CNC_LOJA_INC 7, 'Sete', 'LJ'")).rowsAffected, 1);
    session->endPart();

    // A part with a write before the failure: the write stays, and goes back with the part.
    session->beginPart();
    EXPECT_EQ(session->execute(QStringLiteral("SP_CNC_LOJA_INC 8, 'Oito', 'LJ'")).rowsAffected, 1);
    fails();
    EXPECT_EQ(cells(session->execute(QStringLiteral("SELECT COUNT(*) FROM LOJA WHERE Loj_Codigo = 8")).rows), "1");
    session->undoPart();

    // Two failures in a row in one part, the first right at its start.
    session->beginPart();
    fails();
    fails();
    EXPECT_EQ(session->execute(QStringLiteral("SP_CNC_LOJA_INC 9, 'Nove', 'LJ'")).rowsAffected, 1);
    session->endPart();

    EXPECT_EQ(movements(), "3");
    session->commitTransaction();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(Loj_Nome, '|') FROM LOJA WHERE Loj_Codigo > 6")),
              QStringLiteral("Sete|Nove"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")), 3);
}

TEST_F(ProcedureLanguageTest, AFailureAskedForByATestUndoesTheWholeCall)
{
    const dbengine::FailureHook::Scope scope;
    const auto session = openSession();
    dbengine::FailureHook::failNext(QStringLiteral("sp_cnc_loja_inc"), 2);
    const QString before = stores();
    // Called directly and through EXEC: the insert ran, and is undone.
    for (const char* call : {"SP_CNC_LOJA_INC 7, 'Sete', 'LJ'", "SP_CNC_LOJA_COPIA 1, 8"}) {
        const Failure failure = failureOf([&] { session->execute(QLatin1String(call)); });
        EXPECT_EQ(failure.number, 50000) << call;
        EXPECT_EQ(failure.text, QStringLiteral("Falha provocada pelo teste em SP_CNC_LOJA_INC.")) << call;
        EXPECT_EQ(stores(), before) << call;
    }
    EXPECT_EQ(session->execute(QStringLiteral("SP_CNC_LOJA_INC 7, 'Sete', 'LJ'")).rowsAffected, 1);
    dbengine::FailureHook::failNext(QStringLiteral("SP_CNC_LOJA_INC"));
    dbengine::FailureHook::clear();
    EXPECT_EQ(openSession(Dialect::Oracle)->execute(QStringLiteral("CALL SP_CNC_LOJA_INC(9, 'Nove', 'LJ')")).rowsAffected, 1);
}

TEST_F(ProcedureLanguageTest, AReadingProcedureTakesNoWriteLock)
{
    // Another process holds the write lock.
    const auto other = dbengine::DatabaseHandle::open(databaseFile(), false);
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->exec("BEGIN IMMEDIATE; INSERT INTO LOJA (Loj_Codigo, Loj_Nome) VALUES (50, 'Outra')"));
    const auto session = openSession();
    session->setCommandTimeout(1);
    // Temp tables of its own are no write of the database.
    EXPECT_EQ(session->execute(QStringLiteral("CNC_CONS_FAIXA 3")).rows->rowCount(), 2);
    EXPECT_EQ(session->execute(QStringLiteral("CNC_CONS_LOJA_RESUMO 1")).rows->rowCount(), 1);
    // A writer waits up to the command's time limit, then fails as the server would.
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(failureOf([&] { session->execute(QStringLiteral("SP_CNC_LOJA_INC 51, 'Mais', 'LJ'")); }).number, 1222);
    EXPECT_GE(waited.elapsed(), 900);
    other->exec("ROLLBACK");
    EXPECT_EQ(session->execute(QStringLiteral("SP_CNC_LOJA_INC 51, 'Mais', 'LJ'")).rowsAffected, 1);
}

TEST_F(ProcedureLanguageTest, DatabaseFunctionsAreCalledInAnySqlText)
{
    const QString expected = QStringLiteral("10,Centro,1|11,Centro,1|12,Norte,0");
    const auto sqlServer = openSession();
    EXPECT_EQ(cells(sqlServer->execute(QStringLiteral("SELECT Mov_Id, dbo.fn_NomeLoja(Loj_Codigo) AS Loja, "
                                                      "fn_ValorValido(Mov_Valor) AS Valido FROM MOVIMENTO ORDER BY Mov_Id")).rows),
              expected);
    EXPECT_EQ(cells(openSession(Dialect::Oracle)->execute(QStringLiteral(
                  "SELECT Mov_Id, fn_NomeLoja(Loj_Codigo) Loja, FN_VALORVALIDO(Mov_Valor) Valido FROM MOVIMENTO ORDER BY Mov_Id")).rows),
              expected);
    EXPECT_EQ(cells(sqlServer->execute(QStringLiteral("SELECT fn_NomeLoja(99), fn_ValorValido(NULL)")).rows), QStringLiteral("?,0"));
    // Inside a procedure, whose comparison of the name ignores case and trailing blanks.
    EXPECT_EQ(cells(sqlServer->execute(QStringLiteral("CNC_CONS_LOJA_NOMES 'NORTE  '")).rows), QStringLiteral("2,Norte"));
    // An argument that does not convert is refused as a call's argument would be.
    EXPECT_EQ(failureOf([&] { sqlServer->execute(QStringLiteral("SELECT fn_NomeLoja('x')")); }).number, 8114);
}

TEST(ProcedureSourceTest, RefusesBodiesItCannotRunNamingTheLine)
{
    struct Case {
        const char* source;
        const char* said;
    };
    const Case cases[] = {
        {"PROCEDURE P AS\nBREAK;", "line 2: BREAK outside WHILE"},
        {"PROCEDURE P AS\nSET @x = 1;", "line 2: @x is not declared"},
        {"PROCEDURE P AS\nDECLARE @x INTEGER;\nDECLARE @X INTEGER;", "line 3: @X declared twice"},
        {"PROCEDURE P AS\nSELECT 1;\nEND", "line 3: END without BEGIN"},
        {"PROCEDURE P AS\nBEGIN\nSELECT 1;", "BEGIN without END"},
        {"PROCEDURE P AS\nIF BEGIN SELECT 1; END", "line 2: a condition expected"},
        {"PROCEDURE P AS\nDECLARE @x MONEY;", "line 2: unknown type \"MONEY\" of @x"},
        {"PROCEDURE P AS\nCREATE TABLE X (A INTEGER);\nSELECT 1;", ""},
        {"FUNCTION F (@a INTEGER) RETURNS INTEGER AS\nUPDATE T SET A = 1;\nRETURN 1;", "line 2: a function only reads"},
        {"FUNCTION F (@a INTEGER) RETURNS INTEGER AS\nDECLARE @b INTEGER;", "a function ends with RETURN value"},
        {"FUNCTION F (@a INTEGER) AS\nRETURN 1;", "\"RETURNS type\" expected"},
        {"PROCEDURE P AS\nEXEC;", "line 2: the name of a procedure expected after EXEC"},
        {"PROCEDURE P AS\nEXEC Q @a = 1, 2;", "line 2: an argument by position after one by name"},
    };
    for (const Case& c : cases) {
        QString error;
        try {
            dbengine::parseProcedure(QString::fromUtf8(c.source));
        } catch (const dbengine::ProcedureSyntaxError& failure) {
            error = QString::fromUtf8(failure.what());
        }
        EXPECT_TRUE(QString::fromUtf8(c.said).isEmpty() ? error.isEmpty() : error.contains(QString::fromUtf8(c.said)))
            << c.source << " -> " << error.toStdString();
    }
}

} // namespace

// Money shared out in a procedure comes out to the cent as on paper: a decimal variable
// takes a quotient rounded half away from zero on its decimal value (98,465 is a tie,
// although as a double it lies below), money_share gives the exact share, and a whole
// amount of a decimal variable divides with its decimals.
TEST_F(ProcedureLanguageTest, MoneySharedOutIsExactToTheCent)
{
    const struct {
        const char* arguments;
        const char* expected; // quotient, money_share, the whole value / 100
    } cases[] = {
        {"196.93, 96.55, 193.10", "98.47,98.47,1.96"},
        {"-196.93, 96.55, 193.10", "-98.47,-98.47,-1.96"},
        {"99, 98, 100", "97.02,97.02,0.99"},
    };
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto session = openSession(dialect);
        for (const auto& c : cases) {
            const auto outcome = session->execute(callText(dialect, "CNC_CONS_RATEIO", QLatin1String(c.arguments)));
            EXPECT_EQ(cells(outcome.rows), QLatin1String(c.expected)) << dialectName(dialect) << " " << c.arguments;
        }
    }
}
