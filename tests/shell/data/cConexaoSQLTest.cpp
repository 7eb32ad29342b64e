/*
 * Tests for cConexaoSQL against a fixture database reached through two connection strings, sql and
 * ora, one per dialect. ExecutarSpSQL translates a logical name through the FJX_TEMPLATES table,
 * or runs the name as given when no template matches. ExecutarSQL runs writes as prepared commands
 * with typed parameters, ExecutarQuerySQL runs plain text, and ExecutarTransacaoSQL wraps a list
 * of commands. An object keeps a connection for its current string, any transaction on it,
 * RecordsAffected from the last translated or prepared command, and an error log. A blank string
 * falls back to the machine settings that sbLerRegistry reads.
 */
#include "dbengine/ProgressHook.h"
#include "shell/data/ConexaoFixture.h"
#include "shell/data/MapaErros.h"
#include "shell/data/Registro.h"
#include "support/UiScript.h"

#include <ctime>
#include <gtest/gtest.h>

namespace {

class ConexaoSQL : public ConexaoFixture {};

const QString kErroSenha = QString::fromUtf8("Senha atual não confere.");

} // namespace

TEST_F(ConexaoSQL, RunsProcedureCallsInBothDialects)
{
    // The write inside the loop runs once per dialect with the same name, so after the loop store
    // 1 holds "Sede" either way.
    for (const QString& conexaoStr : {sql, ora}) {
        SCOPED_TRACE(conexaoStr.toStdString());
        // The text after the name is passed as the procedure's argument; in the fixture data store
        // 2 is named Norte.
        auto loja = conexao->ExecutarSpSQL("CNC_CONS_LOJA 2", conexaoStr);
        ASSERT_TRUE(loja->isOpen());
        EXPECT_EQ(loja->field("loj_nome").toString(), "Norte");

        // No arguments and no template: the bare name, or CALL NAME() on Oracle.
        auto total = conexao->ExecutarSpSQL("CNC_CONS_LOJA_TOTAL", conexaoStr);
        EXPECT_EQ(total->field("Total").toInt(), 2);

        // "execute" inside an argument makes it a stored-procedure command; it still runs.
        EXPECT_EQ(conexao->ExecutarSpSQL("CNC_CONS_LOJA_NOME 'execute'", conexaoStr)->recordCount(), 0);

        // A write returns a closed recordset and its row count.
        auto escrita = conexao->ExecutarSpSQL("SP_CNC_LOJA_NOME_ALT 'MAT', 'Sede'", conexaoStr);
        // A command that returns no rows gives a closed recordset, and its count is read from the
        // connection, not from the recordset.
        EXPECT_FALSE(escrita->isOpen());
        EXPECT_EQ(conexao->RecordsAffected().toInt(), 1);
    }
    EXPECT_EQ(scalar("SELECT Loj_Nome FROM LOJA WHERE Loj_Codigo = 1").toString(), "Sede");
    EXPECT_TRUE(errLog().isEmpty());
}

TEST_F(ConexaoSQL, TemplatesByKindAndVersionCachedPerConnectionString)
{
    // Templates are keyed by alias, dialect and version. The '0.00' rows serve strings with no
    // VERSAO key, and the '2.00' row serves a string ending in ";VERSAO=2.00". #NAME# placeholders
    // take the arguments in order.
    exec("INSERT INTO FJX_TEMPLATES VALUES ('CONS_LOJA', 'SQL', '0.00', 'CNC_CONS_LOJA #COD#');"
         "INSERT INTO FJX_TEMPLATES VALUES ('CONS_LOJA', 'ORACLE', '0.00', 'cnc_cons_loja #cod#');"
         "INSERT INTO FJX_TEMPLATES VALUES ('CONS_LOJA', 'SQL', '2.00', 'CNC_CONS_LOJA_NOME #N#');"
         "INSERT INTO FJX_TEMPLATES VALUES ('TOP_LOJAS', 'SQL', '0.00', 'select #NTOP# Loj_Nome from LOJA order by Loj_Codigo');"
         "INSERT INTO FJX_TEMPLATES VALUES ('TOP_LOJAS', 'ORACLE', '0.00', "
         "'select Loj_Nome from LOJA where ROWNUM <= #NTOP# order by Loj_Codigo');");

    // The alias matches without regard to case: lower-case cons_loja finds the CONS_LOJA row.
    EXPECT_EQ(conexao->ExecutarSpSQL("cons_loja 2", sql)->field("Loj_Nome").toString(), "Norte");
    EXPECT_EQ(conexao->ExecutarSpSQL("CONS_LOJA 2", ora)->field("Loj_Nome").toString(), "Norte");
    auto v2 = conexao->ExecutarSpSQL("CONS_LOJA 'Norte'", sql + ";VERSAO=2.00");
    EXPECT_EQ(v2->field("Loj_Codigo").toInt(), 2);

    for (const QString& conexaoStr : {sql, ora}) {
        // The argument TOP 1 gives one row on either dialect, whether the template puts it after
        // select or in a ROWNUM limit.
        auto top = conexao->ExecutarSpSQL("TOP_LOJAS TOP 1", conexaoStr);
        EXPECT_EQ(top->recordCount(), 1) << conexaoStr.toStdString();
        EXPECT_EQ(top->field("Loj_Nome").toString(), "Centro");
    }

    // Read once per name and connection string: a changed row is not seen again.
    exec("UPDATE FJX_TEMPLATES SET NOME_FISICO = 'CNC_CONS_LOJA_NOME #N#' WHERE ALIAS = 'CONS_LOJA'");
    // Still the code lookup: 1 resolves to Centro, not to a name search, because this object
    // cached the earlier row.
    EXPECT_EQ(conexao->ExecutarSpSQL("CONS_LOJA 1", sql)->field("Loj_Nome").toString(), "Centro");
    // A fresh object has its own cache and reads the updated row, so 'Norte' goes to the name
    // search and finds store 2.
    cConexaoSQL outro;
    EXPECT_EQ(outro.ExecutarSpSQL("CONS_LOJA 'Norte'", sql)->field("Loj_Codigo").toInt(), 2);
}

TEST_F(ConexaoSQL, StartLogKeySwitchesTheDailyCommandLog)
{
    exec("INSERT INTO FJX_TEMPLATES VALUES ('CONS_LOJA', 'SQL', '0.00', 'CNC_CONS_LOJA #COD#')");
    // A STARTLOG=1 key sets the global gbStartLog. Each command then appends a line with its alias
    // and the command sent to the day's log file, followed by a line of 75 dashes.
    conexao->ExecutarSpSQL("CNC_CONS_LOJA 1", sql + ";STARTLOG=1;");
    EXPECT_TRUE(gbStartLog);
    conexao->ExecutarSpSQL("CONS_LOJA 2", sql + ";STARTLOG=1;");
    conexao->ExecutarSQL("SP_CNC_LOJA_NOME_ALT 'FIL', 'N'", sql + ";STARTLOG=1;");
    const QString dashes(75, '-');
    // The untranslated call shows its name and argument with an added space, the template call
    // shows the template's text, and the prepared write shows parameter markers instead of values.
    EXPECT_EQ(QString::fromUtf8(readFile("05032024.log")),
              "Inicio Hora: 14:05:09; Alias: CNC_CONS_LOJA; Comando: CNC_CONS_LOJA  1; \r\n" + dashes + "\r\n"
              "Inicio Hora: 14:05:09; Alias: CONS_LOJA; Comando: CNC_CONS_LOJA 2; \r\n" + dashes + "\r\n"
              "Inicio Hora: 14:05:09; Alias: SP_CNC_LOJA_NOME_ALT; Comando: SP_CNC_LOJA_NOME_ALT  ?, ?; \r\n" + dashes + "\r\n");

    conexao->ExecutarSpSQL("CNC_CONS_LOJA_TOTAL", sql); // no key: the switch stays on
    EXPECT_TRUE(gbStartLog);
    // Only an explicit STARTLOG=0 turns the switch off; from then on nothing is appended.
    conexao->ExecutarSpSQL("CNC_CONS_LOJA_NOME NULL", sql + ";STARTLOG=0;");
    EXPECT_FALSE(gbStartLog);
    const auto antes = readFile("05032024.log").size();
    conexao->ExecutarSpSQL("CNC_CONS_LOJA 1", sql);
    EXPECT_EQ(readFile("05032024.log").size(), antes);
}

TEST_F(ConexaoSQL, DatabaseErrorsReachTheCallerMappedAndTranslatedFailuresAreLogged)
{
    // A refusal raised by the procedure reaches the caller as its bare message under
    // kErroCamadaDados, with the public method named as the source.
    const RunTimeError recusa = falha([&] { conexao->ExecutarSpSQL("SP_CNC_LOJA_INC 1, 'x', 'A', 1, NULL", sql); });
    EXPECT_EQ(recusa.number(), kErroCamadaDados);
    EXPECT_EQ(recusa.source(), "cConexaoSQL.ExecutarSpSQL");
    EXPECT_EQ(recusa.description(), QString::fromUtf8("Loja já cadastrada."));

    // A database error that carries a number comes back as "number;text".
    const RunTimeError chave = falha([&] { conexao->ExecutarSpSQL("SP_CNC_LOJA_DUP 1", sql); });
    EXPECT_EQ(chave.number(), kErroCamadaDados);
    EXPECT_TRUE(chave.description().startsWith("2627;Violation of PRIMARY KEY")) << chave.description().toStdString();

    // ExecutarQuerySQL raises the same way but names itself as the source.
    const RunTimeError consulta = falha([&] { conexao->ExecutarQuerySQL("SELECT * FROM NADA", sql); });
    EXPECT_EQ(consulta.number(), kErroCamadaDados);
    EXPECT_EQ(consulta.source(), "cConexaoSQL.ExecutarQuerySQL");
    EXPECT_TRUE(consulta.description().startsWith("208;")) << consulta.description().toStdString();

    // Two entries, for the translated commands only, each with the caught error.
    const QString log = errLog();
    EXPECT_EQ(log.count("Nome Logico: "), 2);
    // An entry holds the logical name, the command as sent (spaced by translation), and the error
    // number followed by '-'.
    EXPECT_TRUE(log.contains("Nome Logico: SP_CNC_LOJA_DUP\r\nComando: SP_CNC_LOJA_DUP  1\r\nErro: -2147217900-"));
    EXPECT_FALSE(log.contains("NADA"));
}

TEST_F(ConexaoSQL, FailedLogonShowsTheDatabaseTextOutsideAndTheFixedMessageInside)
{
    // Same string with only the password swapped, so only the logon fails.
    const QString errada = QString(sql).replace(password(), "wrong");
    const RunTimeError externa = falha([&] { conexao->ExecutarSpSQL("CNC_CONS_LOJA 1", errada); });
    EXPECT_EQ(externa.number(), kErroCamadaDados);
    EXPECT_EQ(externa.source(), "cConexaoSQL.ExecutarSpSQL");
    // Outside the object the caller sees the server's own logon text after its number.
    EXPECT_EQ(externa.description(), "18456;Login failed for user 'quoven'.");
    EXPECT_TRUE(errLog().isEmpty()) << "the own connection step of ExecutarSpSQL is not logged";

    // ExecutarCommandSQL maps the logon failure to a fixed message and logs it with an empty
    // Comando line. The inner description already starts with 18456 and the outer one adds it
    // again.
    const RunTimeError interna = falha([&] { conexao->ExecutarCommandSQL("CNC_CONS_LOJA 1", errada); });
    EXPECT_EQ(interna.description(), QString::fromUtf8("18456;18456;Usuário ou Senha Inválida."));
    EXPECT_TRUE(errLog().contains(QString::fromUtf8(
        "Nome Logico: CNC_CONS_LOJA\r\nComando: \r\nErro: -2147171504-daSQL.cConexao.ConectarDbSQL-18456;Usuário ou Senha Inválida.\r\n")))
        << errLog().toStdString();

    const QString semBanco = QString(sql).replace("Initial Catalog=quoven", "Initial Catalog=nenhum");
    const RunTimeError conectar = falha([&] { conexao->ConectarDbSQL(semBanco); });
    EXPECT_EQ(conectar.source(), "daSQL.cConexao.ConectarDbSQL");
    // An unknown catalog gets the text fnMensagemConexao gives for that number, with the number
    // and ';' in front.
    EXPECT_EQ(conectar.description(), fnMensagemConexao(4060).prepend("4060;"));
    EXPECT_EQ(conexao->StatusConexao().toInt(), 0) << "a failed opening leaves the connection closed";
    // The next call tries the string again.
    EXPECT_TRUE(conexao->ConectarDbSQL(sql));
}

TEST_F(ConexaoSQL, FailuresWithoutDatabaseErrorAddTheBaseUnlessItWouldOverflow)
{
    // A template with two placeholders, called below with only one argument.
    exec("INSERT INTO FJX_TEMPLATES VALUES ('DOIS', 'SQL', '0.00', 'CNC_CONS_LOJA #A#, #B#')");
    // An error without a database number gets kBaseErroAplicacao added (5 becomes 5 plus the base)
    // and is logged under the logical name.
    const RunTimeError falta = falha([&] { conexao->ExecutarSpSQL("DOIS 1", sql); });
    EXPECT_EQ(falta.number(), 5 + kBaseErroAplicacao);
    EXPECT_TRUE(errLog().contains("Nome Logico: DOIS\r\n"));

    // An argument list with an unclosed quote fails with the same number.
    const RunTimeError aberto = falha([&] { conexao->ExecutarSpSQL("CNC_CONS_LOJA 'abc, 1", sql); });
    EXPECT_EQ(aberto.number(), 5 + kBaseErroAplicacao);

    // The template table is read on a connection of its own: its failure leaves no entry in
    // the object's error list, and its number is too large for the base to be added.
    exec("DROP TABLE FJX_TEMPLATES");
    const RunTimeError semTabela = falha([&] { conexao->ExecutarSpSQL("CNC_CONS_LOJA 1", sql); });
    EXPECT_EQ(semTabela.number(), ado::kProviderCommandFailure);
    EXPECT_TRUE(semTabela.description().contains("FJX_TEMPLATES")) << semTabela.description().toStdString();
}

TEST_F(ConexaoSQL, ReconnectsOnlyForAnotherString)
{
    // Opened first because BeginTransaction on a closed object fails;
    // TransactionCallsAreUnmappedAdoFailures shows this.
    conexao->ConectarDbSQL(sql);
    conexao->BeginTransaction();
    conexao->ExecutarSpSQL("SP_CNC_LOJA_NOME_ALT 'MAT', 'T1'", sql);
    EXPECT_TRUE(conexao->StatusTransaction()) << "the same string keeps the connection and its transaction";

    // Another string, even one that differs only in case, opens a new connection: the old
    // transaction is gone with the old connection.
    QString outroCaso = sql;
    // Changing only "Provider" to "provider" is enough, since strings are compared with case.
    outroCaso.replace("Provider", "provider");
    conexao->ExecutarSpSQL("CNC_CONS_LOJA 1", outroCaso);
    EXPECT_FALSE(conexao->StatusTransaction());
    // Store 1 is back to its fixture name: the T1 write went with the abandoned transaction.
    EXPECT_EQ(scalar("SELECT Loj_Nome FROM LOJA WHERE Loj_Codigo = 1").toString(), "Centro");

    // Prepared commands belong to their connection: after going to another base and back,
    // a write runs on the current connection, inside its transaction.
    conexao->ExecutarSQL("SP_CNC_LOJA_NOME_ALT 'MAT', 'T2'", sql);
    conexao->ExecutarSpSQL("CNC_CONS_LOJA 1", ora);
    conexao->ExecutarSpSQL("CNC_CONS_LOJA 1", sql);
    conexao->BeginTransaction();
    conexao->ExecutarSQL("SP_CNC_LOJA_NOME_ALT 'MAT', 'T3'", sql);
    conexao->RollbackTransaction();
    // T3 was rolled back and T2 stands; a write sent through a command from an earlier connection
    // would have escaped the rollback.
    EXPECT_EQ(scalar("SELECT Loj_Nome FROM LOJA WHERE Loj_Codigo = 1").toString(), "T2");
}

TEST_F(ConexaoSQL, ReleasedObjectLeavesNoTransactionBehind)
{
    // Declared outside the block so the recordset outlives the object.
    ado::RecordsetPtr lojas;
    {
        cConexaoSQL curto;
        curto.ConectarDbSQL(sql);
        curto.BeginTransaction();
        curto.ExecutarSpSQL("SP_CNC_LOJA_NOME_ALT 'MAT', 'Z'", sql);
        lojas = curto.ExecutarSpSQL("CNC_CONS_LOJA 1", sql); // keeps the connection alive
    }
    // The recordset still reads through the open transaction and sees its uncommitted Z.
    EXPECT_EQ(lojas->field("Loj_Nome").toString(), "Z");
    // The base is not held by the forgotten transaction, and its write is gone.
    conexao->ExecutarSQL("SP_CNC_LOJA_NOME_ALT 'FIL', 'W'", sql);
    // "Centro,W": store 1 lost Z, and the write to store 2 was not blocked.
    EXPECT_EQ(scalar("SELECT group_concat(Loj_Nome) FROM LOJA ORDER BY Loj_Codigo").toString(), "Centro,W");
}

TEST_F(ConexaoSQL, BlankStringUsesTheMachineSettings)
{
    // Without the settings the blank string cannot connect.
    const RunTimeError semRegistro = falha([&] { conexao->ExecutarSpSQL("CNC_CONS_LOJA 1", ""); });
    EXPECT_EQ(semRegistro.number(), kErroCamadaDados);
    EXPECT_TRUE(semRegistro.description().startsWith("11;")) << semRegistro.description().toStdString();

    // Parm01 holds the login padded with spaces and Parm02 the password, and the padded login
    // still logs on.
    escreveConfiguracaoMaquina(QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\KVT\\QOLM]\n"
                                              "\"NomeServer\"=\"dados\"\n\"Database\"=\"quoven\"\n"
                                              "\"Parm01\"=\" %1 \"\n\"Parm02\"=\"%2\"\n")
                                   .arg(login(), password()));
    cConexaoSQL registro; // reads the settings when it is made
    EXPECT_EQ(registro.ExecutarSpSQL("CNC_CONS_LOJA 1", "")->field("Loj_Nome").toString(), "Centro");
    registro.BeginTransaction();
    registro.ExecutarSpSQL("CNC_CONS_LOJA_TOTAL", "");
    EXPECT_TRUE(registro.StatusTransaction()) << "a second blank string does not reopen";
    registro.RollbackTransaction();
}

TEST_F(ConexaoSQL, DatabasePasswordWithSemicolonAndQuotes)
{
    // A password holding ';', both kinds of quote, '}' and '='; it must be quoted inside the
    // connection string to reach the server whole.
    const QString senha = QStringLiteral("p;w\"d'}=x");
    setDatabasePassword(senha);
    for (const QString& s : {connectionString(dbengine::Dialect::SqlServer), connectionString(dbengine::Dialect::Oracle)})
        EXPECT_EQ(conexao->ExecutarSpSQL("CNC_CONS_LOJA 1", s)->field("Loj_Nome").toString(), "Centro");

    // The machine's fallback connection quotes it as well.
    escreveConfiguracaoMaquina(QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\KVT\\QOLM]\n"
                                              "\"NomeServer\"=\"dados\"\n\"Database\"=\"quoven\"\n"
                                              "\"Parm01\"=\"%1\"\n\"Parm02\"=\"%2\"\n")
                                   .arg(login(), QString(senha).replace("\"", "\\\"")));
    cConexaoSQL registro;
    EXPECT_EQ(gsParm02, senha);
    EXPECT_EQ(registro.ExecutarSpSQL("CNC_CONS_LOJA 1", "")->field("Loj_Nome").toString(), "Centro");
    // No part of the password reaches the error log.
    EXPECT_FALSE(errLog().contains("p;w")) << errLog().toStdString();
}

TEST_F(ConexaoSQL, DamagedMachineSettingsAreToldOnceAndKeepTheFallbackConnection)
{
    // The unreadable line is the file's fourth; the values after it still load, so the fallback
    // connection works.
    escreveConfiguracaoMaquina(QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\KVT\\QOLM]\n"
                                              "\"NomeServer\"=\"dados\"\n\"Database\"=\"quoven\"\n"
                                              "a line nobody can read\n"
                                              "\"Parm01\"=\"%1\"\n\"Parm02\"=\"%2\"\n")
                                   .arg(login(), password()));
    UiScript script;
    script.answer(ui::Answer::Ok);
    // Three objects each read the settings when they are made, yet only one box appears, because
    // the damage is reported once per run.
    for (int vez = 0; vez < 3; ++vez) {
        cConexaoSQL registro;
        EXPECT_EQ(registro.ExecutarSpSQL("CNC_CONS_LOJA 1", "")->field("Loj_Nome").toString(), "Centro");
    }
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_TRUE(script.lastBox().text.contains("linha 4")) << script.lastBox().text.toStdString();
}

TEST_F(ConexaoSQL, TransactionOfItsOwnOrTheCallers)
{
    // Its own: all or nothing.
    const RunTimeError erro = falha([&] {
        // The second insert repeats store 1 and fails, and neither store 3 nor store 4 is left.
        conexao->ExecutarTransacaoSQL({"SP_CNC_LOJA_INC 3, 'a', 'X', 1, NULL", "SP_CNC_LOJA_INC 1, 'b', 'X', 1, NULL",
                                       "SP_CNC_LOJA_INC 4, 'c', 'X', 1, NULL"},
                                      sql);
    });
    EXPECT_EQ(erro.source(), "cConexaoSQL.ExecutarTransacaoSQL");
    EXPECT_EQ(erro.description(), QString::fromUtf8("Loja já cadastrada."));
    EXPECT_FALSE(conexao->StatusTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM LOJA").toInt(), 2);

    // On success the result is the recordset of the last command, which already counts the new
    // store.
    auto total = conexao->ExecutarTransacaoSQL({"SP_CNC_LOJA_INC 3, 'a', 'X', 1, NULL", "CNC_CONS_LOJA_TOTAL"}, sql);
    EXPECT_EQ(total->field("Total").toInt(), 3);
    EXPECT_FALSE(conexao->StatusTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM LOJA").toInt(), 3);

    // An empty list returns nullptr and leaves no transaction open.
    EXPECT_EQ(conexao->ExecutarTransacaoSQL({}, sql), nullptr);
    EXPECT_FALSE(conexao->StatusTransaction());

    // The caller's: not committed on success; on a failure its own commands go back whole
    // and the caller's transaction, with what it held before, stays open.
    conexao->BeginTransaction();
    conexao->ExecutarTransacaoSQL({"SP_CNC_LOJA_INC 5, 'e', 'X', 1, NULL"}, sql);
    EXPECT_TRUE(conexao->StatusTransaction());
    // Store 6 is undone with the failure, while store 5 from before stays, as the total of 4 below
    // shows.
    EXPECT_THROW(conexao->ExecutarTransacaoSQL({"SP_CNC_LOJA_INC 6, 'f', 'X', 1, NULL", "SP_CNC_LOJA_DUP 1"}, sql),
                 RunTimeError);
    EXPECT_TRUE(conexao->StatusTransaction());
    EXPECT_EQ(conexao->ExecutarSpSQL("CNC_CONS_LOJA_TOTAL", sql)->field("Total").toInt(), 4);
    conexao->RollbackTransaction();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM LOJA").toInt(), 3);
}

// A write that fails past recovery makes the database undo its whole transaction: on a full
// disk, and when the progress window cancels it. The connection knows that no transaction is
// open any more, a rollback has nothing left to undo, and the next save is all or nothing.
TEST_F(ConexaoSQL, ATransactionTheDatabaseUndidIsNoLongerOpen)
{
    // nome labels the trace and escrita is the write that fails past recovery. falta sets up the
    // failure, volta undoes it, and erro is the text expected in the description.
    struct Caso {
        const char* nome;
        QString escrita;
        std::function<void()> falta, volta;
        QString erro;
    };
    const Caso casos[] = {
        {"full disk", "SP_CNC_LOJA_IMAGEM_INC 9, 1000000",
         [&] { conexao->ExecutarQuerySQL("PRAGMA max_page_count(1)", sql); }, // no page beyond the file's
         [&] { conexao->ExecutarQuerySQL("PRAGMA max_page_count(1073741823)", sql); }, "3621;database or disk is full"},
        {"cancel", "SP_CNC_LOJA_SERIE_INC 100, 100000", [] { dbengine::setProgressHook([] { return false; }); },
         [] { dbengine::setProgressHook({}); }, "Operation canceled."},
    };
    const auto lojas = [&] { return scalar("SELECT COUNT(*) FROM LOJA").toInt(); };
    // The second insert repeats store 1; after an undone transaction this save must still be all
    // or nothing and leave no store 4.
    const auto saveQueFalhaNoMeio = [&] {
        return falha([&] {
            conexao->ExecutarTransacaoSQL({"SP_CNC_LOJA_INC 4, 'b', 'X', 1, NULL", "SP_CNC_LOJA_INC 1, 'c', 'X', 1, NULL"},
                                          sql);
        });
    };
    // Opened once before the loop, so both cases share one connection.
    conexao->ConectarDbSQL(sql);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The save's own transaction.
        c.falta();
        const RunTimeError propria = falha([&] {
            conexao->ExecutarTransacaoSQL({"SP_CNC_LOJA_INC 3, 'a', 'X', 1, NULL", c.escrita}, sql);
        });
        // The failure is undone before the checks, so the later saves are not refused for the same
        // reason.
        c.volta();
        EXPECT_TRUE(propria.description().contains(c.erro)) << propria.description().toStdString();
        EXPECT_FALSE(conexao->StatusTransaction());
        EXPECT_EQ(saveQueFalhaNoMeio().description(), QString::fromUtf8("Loja já cadastrada."));
        EXPECT_FALSE(conexao->StatusTransaction());
        // The fixture's 2 stores: the database undid store 3 with the whole transaction.
        EXPECT_EQ(lojas(), 2);

        // The caller's transaction.
        conexao->BeginTransaction();
        conexao->ExecutarSpSQL("SP_CNC_LOJA_INC 3, 'a', 'X', 1, NULL", sql);
        c.falta();
        const RunTimeError doChamador = falha([&] { conexao->ExecutarSpSQL(c.escrita, sql); });
        c.volta();
        EXPECT_TRUE(doChamador.description().contains(c.erro)) << doChamador.description().toStdString();
        EXPECT_FALSE(conexao->StatusTransaction());
        EXPECT_NO_THROW(conexao->RollbackTransaction());
        saveQueFalhaNoMeio();
        conexao->BeginTransaction();
        // A new transaction opens and holds a write, so the connection is still usable after the
        // undo.
        conexao->ExecutarSpSQL("SP_CNC_LOJA_INC 5, 'e', 'X', 1, NULL", sql);
        EXPECT_TRUE(conexao->StatusTransaction());
        conexao->RollbackTransaction();
        EXPECT_EQ(lojas(), 2);
    }
}

TEST_F(ConexaoSQL, TransactionCallsAreUnmappedAdoFailures)
{
    // Begin on an object that was never opened raises 3704 as it is, not kErroCamadaDados.
    const RunTimeError fechada = falha([&] { conexao->BeginTransaction(); });
    EXPECT_EQ(fechada.number(), 3704);
    EXPECT_FALSE(conexao->StatusTransaction());

    conexao->ConectarDbSQL(sql);
    // Commit with no transaction also raises without the mapping.
    const RunTimeError semTransacao = falha([&] { conexao->CommitTransaction(); });
    EXPECT_NE(semTransacao.number(), kErroCamadaDados);
}

TEST_F(ConexaoSQL, PreparedWritesTakeTypedParameters)
{
    // codigo is the key read back. nome, tipo, valor and data are the stored columns, with an
    // invalid QVariant standing for NULL.
    struct Caso {
        QString comando;
        int codigo;
        QVariant nome, tipo, valor, data;
    };
    const Caso casos[] = {
        {"SP_CNC_LOJA_INC 10, 'abc', NULL, 12.5, '01/02/2024'", 10, "abc", QVariant(), 12.5, "2024-02-01 00:00:00"},
        {"SP_CNC_LOJA_INC 11, 'Nome muito', 'x', 7abc, null", 11, "Nome muito", "x", 7.0, QVariant()},
        {"SP_CNC_LOJA_INC 12, 'a, b', 'y', abc, '05/03/2024 14:05:09'", 12, "a, b", "y", 0.0, "2024-03-05 14:05:09"},
        {"SP_CNC_LOJA_INC '13', 'it''s', 'z', '3', NULL", 13, "it's", "z", 3.0, QVariant()},
        // A doubled quote in a fixed-size text, a quoted NULL, the last second of a year.
        {"SP_CNC_LOJA_INC 14, 'NULL', 'a''b', ' -2.5 ', '31/12/1999 23:59:59'", 14, QVariant(), "a'b", -2.5,
         "1999-12-31 23:59:59"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.comando.toStdString());
        conexao->ExecutarSQL(caso.comando, sql);
        EXPECT_EQ(conexao->RecordsAffected().toInt(), 1);
        auto linha = query(QStringLiteral("SELECT Loj_Nome, Loj_Tipo, Loj_Valor, Loj_Data FROM LOJA WHERE Loj_Codigo = %1")
                               .arg(caso.codigo));
        ASSERT_EQ(linha->rowCount(), 1);
        EXPECT_EQ(linha->value(0, 0), caso.nome);
        EXPECT_EQ(linha->value(0, 1), caso.tipo);
        EXPECT_EQ(linha->value(0, 2).toDouble(), caso.valor.toDouble());
        EXPECT_EQ(linha->value(0, 3).toString(), caso.data.toString());
    }

    // Prepared writes also run under the Oracle string.
    conexao->ExecutarSQL("SP_CNC_LOJA_INC 20, 'Ora', 'o', 1, NULL", ora);
    EXPECT_EQ(scalar("SELECT Loj_Nome FROM LOJA WHERE Loj_Codigo = 20").toString(), "Ora");

    conexao->ExecutarSQL("SP_CNC_LOJA_NOME_ALT 'NADA', 'x'", sql);
    // A write that matches no row reports 0, not an error.
    EXPECT_EQ(conexao->RecordsAffected().toInt(), 0);
}

// A write's date is the calendar day and clock time its text says, whatever the machine's
// time zone: a time that the zone's change of clock skips (São Paulo, 4 November 2018) too.
TEST_F(ConexaoSQL, PreparedDatesAreTheDayAndTimeTheTextSays)
{
    // Whether TZ was set, and its value, are kept so the end of the test can put the environment
    // back.
    const bool tinhaFuso = qEnvironmentVariableIsSet("TZ");
    const QByteArray fuso = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    // tzset makes the C library take the new TZ; without it local-time conversions would keep the
    // old zone.
    tzset();
    const struct {
        const char* comando;
        int codigo;
        const char* data;
    } casos[] = {
        {"SP_CNC_LOJA_INC 40, 'Virada', 'v', 1, '04/11/2018 00:30:00'", 40, "2018-11-04 00:30:00"},
        {"SP_CNC_LOJA_INC 41, 'Iso', 'i', 1, '2024-03-05T14:05:09'", 41, "2024-03-05 14:05:09"},
        {"SP_CNC_LOJA_INC 42, 'Curta', 'c', 1, '5/3/2024'", 42, "2024-03-05 00:00:00"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.comando);
        EXPECT_NO_THROW(conexao->ExecutarSQL(QString::fromUtf8(caso.comando), sql));
        EXPECT_EQ(scalar(QStringLiteral("SELECT Loj_Data FROM LOJA WHERE Loj_Codigo = %1").arg(caso.codigo)).toString(),
                  QString::fromLatin1(caso.data));
    }
    if (tinhaFuso)
        qputenv("TZ", fuso);
    else
        qunsetenv("TZ");
    // Re-read so later tests convert times in the restored zone.
    tzset();
}

TEST_F(ConexaoSQL, PreparedWriteFailures)
{
    // ExecutarSQL raises 5 as it is, with no base added.
    EXPECT_EQ(falha([&] { conexao->ExecutarSQL("SP_CNC_LOJA_DUP", sql); }).number(), 5);

    conexao->ExecutarSQL("SP_CNC_LOJA_NOME_ALT 'MAT', 'a'", sql);
    // The first call prepares the two-parameter command, and a third argument raises 3265
    // unmapped.
    EXPECT_EQ(falha([&] { conexao->ExecutarSQL("SP_CNC_LOJA_NOME_ALT 'MAT', 'a', 'b'", sql); }).number(), 3265);
    // One argument fewer than the prepared command's parameters: refused, not run with the
    // value the last call left in the second one.
    const RunTimeError poucos = falha([&] { conexao->ExecutarSQL("SP_CNC_LOJA_NOME_ALT 'MAT'", sql); });
    EXPECT_EQ(poucos.number(), kErroCamadaDados);
    EXPECT_EQ(poucos.description(), "8178;The parameterized query expects the parameter '@P2', which was not supplied.");
    // Only the first write stored 'a'; the refused call wrote nothing.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM LOJA WHERE Loj_Nome = 'a'").toInt(), 1);

    // A text longer than its parameter is refused by both ways of running a command, in
    // both dialects, and nothing is stored cut.
    struct Longo {
        QString comando;
        // preparado picks ExecutarSQL over ExecutarSpSQL, and oracle picks the ora string over
        // sql.
        bool preparado;
        bool oracle;
    };
    const Longo longos[] = {
        {"SP_CNC_LOJA_INC 30, 'Nome muito comprido', 'x', 1, NULL", true, false},
        {"SP_CNC_LOJA_INC 30, 'Nome muito comprido', 'x', 1, NULL", false, false},
        {"SP_CNC_LOJA_INC 30, 'Curto', 'xxxxx', 1, NULL", true, false},
        {"SP_CNC_LOJA_INC 30, 'Nome muito comprido', 'x', 1, NULL", true, true},
        {"SP_CNC_LOJA_INC 30, 'Nome muito comprido', 'x', 1, NULL", false, true},
    };
    for (const Longo& longo : longos) {
        SCOPED_TRACE(longo.comando.toStdString() + (longo.preparado ? " ExecutarSQL" : " ExecutarSpSQL")
                     + (longo.oracle ? " Oracle" : ""));
        const QString& destino = longo.oracle ? ora : sql;
        const RunTimeError erro = falha([&] {
            if (longo.preparado)
                conexao->ExecutarSQL(longo.comando, destino);
            else
                conexao->ExecutarSpSQL(longo.comando, destino);
        });
        EXPECT_EQ(erro.number(), kErroCamadaDados);
        // Each dialect's own number leads the text: 6502 under Oracle, 8152 otherwise.
        EXPECT_TRUE(erro.description().startsWith(longo.oracle ? "6502;" : "8152;")) << erro.description().toStdString();
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM LOJA WHERE Loj_Codigo = 30").toInt(), 0);

    // A date argument that is no date is refused before the command runs.
    const RunTimeError semData = falha([&] { conexao->ExecutarSQL("SP_CNC_LOJA_INC 31, 'x', 'A', 1, '30/02/2024'", sql); });
    // The date check raises 13 with the offending text, and no row is stored.
    EXPECT_EQ(semData.number(), 13);
    EXPECT_EQ(semData.description(), QString::fromUtf8("Type mismatch: \"30/02/2024\" não é uma data"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM LOJA WHERE Loj_Codigo = 31").toInt(), 0);

    const RunTimeError recusa = falha([&] { conexao->ExecutarSQL("SP_CNC_LOJA_INC 1, 'x', 'A', 1, NULL", sql); });
    EXPECT_EQ(recusa.number(), kErroCamadaDados);
    // A refused prepared write reports ExecutarSpSQL as its source.
    EXPECT_EQ(recusa.source(), "cConexaoSQL.ExecutarSpSQL");
    EXPECT_EQ(recusa.description(), QString::fromUtf8("Loja já cadastrada."));
    EXPECT_FALSE(conexao->RecordsAffected().isValid()) << "empty after a failed execution";
    EXPECT_TRUE(errLog().contains("Comando: SP_CNC_LOJA_INC 1, 'x', 'A', 1, NULL\r\n")) << "the caller's text";
}

TEST_F(ConexaoSQL, RecordsAffectedFollowsOnlyTheTranslatedAndPreparedCommands)
{
    conexao->ExecutarSpSQL("SP_CNC_LOJA_NOME_ALT 'MAT', 'x'", sql);
    EXPECT_EQ(conexao->RecordsAffected().toInt(), 1);
    conexao->ExecutarQuerySQL("UPDATE LOJA SET Loj_Nome = 'y'", sql);
    // ExecutarQuerySQL leaves the count alone: it is still the 1 of the earlier write, though the
    // UPDATE touched both stores.
    EXPECT_EQ(conexao->RecordsAffected().toInt(), 1);
    EXPECT_THROW(conexao->ExecutarSpSQL("SP_CNC_LOJA_NOME_ALT IN('MAT', 'x'", sql), RunTimeError);
    EXPECT_EQ(conexao->RecordsAffected().toInt(), 1) << "a failure before the execution leaves it";
    EXPECT_THROW(conexao->ExecutarSpSQL("SP_CNC_LOJA_DUP 1", sql), RunTimeError);
    // A database failure during execution clears it.
    EXPECT_FALSE(conexao->RecordsAffected().isValid());
}

TEST_F(ConexaoSQL, QueryRecordsetCanBeRunAgainInPlace)
{
    auto lojas = conexao->ExecutarQuerySQL("SELECT Loj_Codigo, Loj_Nome FROM LOJA ORDER BY Loj_Codigo", sql);
    EXPECT_EQ(lojas->recordCount(), 2);
    lojas->setFilter("Loj_Nome = 'norte'");
    exec("INSERT INTO LOJA (Loj_Codigo, Loj_Nome) VALUES (3, 'Norte')");
    lojas->requery();
    // Two rows: store 2 and the inserted store 3, both named Norte. The filter matches 'norte'
    // without regard to case, and requery ran the query again to find the insert.
    EXPECT_EQ(lojas->recordCount(), 2);
    EXPECT_EQ(lojas->field("Loj_Codigo").toInt(), 2);
}

TEST_F(ConexaoSQL, PasswordArgumentsNeverReachTheLogs)
{
    const QString comando = "SP_CNC_USU_SENHA_ALT 'joe', 'wrong1', 'new1'";
    // A wrong current password makes both ways fail, and both are logged.
    EXPECT_THROW(conexao->ExecutarSpSQL(comando, sql), RunTimeError);
    EXPECT_THROW(conexao->ExecutarSQL(comando, sql), RunTimeError);
    // A successful change, written to the command log.
    conexao->ExecutarSpSQL("SP_CNC_USU_SENHA_ALT 'joe', 'old', 'new2'", sql + ";STARTLOG=1");
    // Arguments given by name, out of the declared order: masked by their names.
    EXPECT_THROW(conexao->ExecutarSpSQL("SP_CNC_USU_SENHA_ALT @Senha_Nova = 'new3', @Login = 'joe', @Senha_Atual = 'old3'",
                                        sql),
                 RunTimeError);

    const QString logs = errLog() + QString::fromUtf8(readFile("05032024.log"));
    // Three logged commands with the second and third arguments masked: the two failures in the
    // error log and the success in the command log.
    EXPECT_EQ(logs.count("'joe', '****', '****'"), 3) << logs.toStdString();
    EXPECT_TRUE(logs.contains("@Senha_Nova = '****', @Login = 'joe', @Senha_Atual = '****'")) << logs.toStdString();
    for (const char* segredo : {"wrong1", "new1", "new2", "old'", "new3", "old3"})
        EXPECT_FALSE(logs.contains(segredo)) << segredo;
    EXPECT_FALSE(logs.contains(password()));
}

TEST_F(ConexaoSQL, SaveBinaryFieldAppendsToTheFirstSelectedRow)
{
    escreveConfiguracaoMaquina(QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\KVT\\QOLM]\n"
                                              "\"NomeServer\"=\"dados\"\n\"Database\"=\"quoven\"\n"
                                              "\"Parm01\"=\"%1\"\n\"Parm02\"=\"%2\"\n")
                                   .arg(login(), password()));
    // SaveBinaryField takes no connection string; this object connects with the machine settings
    // written above.
    cConexaoSQL registro;
    // The first call stores two bytes and the second appends one, so the column ends with all
    // three.
    EXPECT_TRUE(registro.SaveBinaryField("LOJA", "Loj_Imagem", "Loj_Codigo = 2", QByteArray("\x01\x02", 2)));
    EXPECT_TRUE(registro.SaveBinaryField("LOJA", "Loj_Imagem", "Loj_Codigo = 2", QByteArray("\x03", 1)));
    EXPECT_EQ(scalar("SELECT Loj_Imagem FROM LOJA WHERE Loj_Codigo = 2").toByteArray(), QByteArray("\x01\x02\x03", 3));
    // A criterion that selects no row raises this message instead of returning false.
    const RunTimeError nada = falha([&] { registro.SaveBinaryField("LOJA", "Loj_Imagem", "Loj_Codigo = 9", "x"); });
    EXPECT_EQ(nada.description(), QString::fromUtf8("Não existe registros dentro do critério escolhido."));
}
