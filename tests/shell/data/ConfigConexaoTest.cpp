/*
 * Tests how fnStrConexao resolves an alias to a connection string from the program folder's
 * dbconfig.cfg, whose lines read ALIAS#string. The cases cover the matching rules and the replica
 * key split off into an output argument. They also cover the one-alias cache that
 * sbReiniciarCacheConexao empties, the ctracesso entry used for access control, and the errors
 * raised. fnAspas and fnNumeroSQL, which put values into SQL text, are checked at the end.
 */
#include "platform/error/RunTimeError.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "support/ProgramFolderFixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Uses the program folder of ProgramFolderFixture, where writeFile and writeDbConfig put
// dbconfig.cfg.
class ConfigConexao : public ProgramFolderFixture {};

struct CasoResolver {
    const char* nome;
    QByteArray arquivo;
    QString alias;
    QString esperado;
    QString replica; // what the output text holds afterwards ("<intacto>" when untouched)
};

} // namespace

TEST_F(ConfigConexao, ResolvesAliasesAsTheFileWritesThem)
{
    // The alias ends at the first #, so later # stay in the string, and lines with an empty alias
    // or no # are skipped. A replica key, in any case, cuts the string from the key on, even the
    // text after it, and its trimmed value goes to the output; without one the output is
    // untouched. Valid UTF-8 is read as such, other bytes as Windows-1252.
    const CasoResolver casos[] = {
        {"first entry wins, case ignored", "PROD#Data Source=a\r\nprod#Data Source=b\r\n", "Prod", "Data Source=a", "<intacto>"},
        {"replica in the middle", "A#k=1;replica=SRV;b=2\r\n", "A", "k=1;", "SRV"},
        {"replica last, key in other case, value trimmed", "A#k=1;Replica= SRV \r\n", "a", "k=1;", "SRV"},
        {"replica last without value", "A#k=1;replica=\r\n", "A", "k=1;", ""},
        {"further # kept", "A#Password=x#y;k=2\r\n", "A", "Password=x#y;k=2", "<intacto>"},
        {"comment and bare lines skipped", "#B#wrong\r\nB\r\nB#right\r\n", "B", "right", "<intacto>"},
        {"alias taken as written, not trimmed", "A#a\r\n A #spaced\r\n", " a ", "spaced", "<intacto>"},
        {"lone CR and LF end lines", "X#x\rA#a\nB#b\r\n", "B", "b", "<intacto>"},
        {"Windows-1252 text", "A#Password=S\xe9nha\x80;\r\n", "A", QString::fromUtf8("Password=Sénha€;"), "<intacto>"},
        {"UTF-8 text", "A#Password=S\xc3\xa9nha;\r\n", "A", QString::fromUtf8("Password=Sénha;"), "<intacto>"},
        {"last line without line end", "A#a\r\nB#b", "B", "b", "<intacto>"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case writes a new file, so the cache left by the previous case is emptied first.
        sbReiniciarCacheConexao();
        writeFile("dbconfig.cfg", caso.arquivo);
        QString replica = "<intacto>";
        EXPECT_EQ(fnStrConexao(caso.alias, false, replica), caso.esperado);
        EXPECT_EQ(replica, caso.replica);
    }
}

// The file lookup ignores case but the cache compares the alias exactly, and it keeps only the
// last alias resolved.
TEST_F(ConfigConexao, CachesOneAliasComparedWithCase)
{
    writeDbConfig({"PROD#one", "TEST#test"});
    EXPECT_EQ(fnStrConexao("PROD", false), "one");

    writeDbConfig({"PROD#two", "TEST#test"});
    QString replica = "<intacto>";
    EXPECT_EQ(fnStrConexao("PROD", false, replica), "one") << "same alias again: no file read";
    EXPECT_EQ(replica, "<intacto>");
    EXPECT_EQ(fnStrConexao("prod", false), "two") << "other case: read again";
    EXPECT_EQ(fnStrConexao("TEST", false), "test");
    EXPECT_EQ(fnStrConexao("PROD", false), "two") << "the cache holds one alias only";
}

// With the access flag set and a ctracesso entry in the file, any alias resolves to that entry;
// without the flag the alias's own entry is used. gsSistema is cleared at the end because it is
// shared by the whole run.
TEST_F(ConfigConexao, RoutesAccessControlToCtracessoWhenTheFileHasIt)
{
    writeDbConfig({"PROD#prod", "ctracesso#acesso"});
    gsSistema = "PROD";
    EXPECT_EQ(fnStrConexao("PROD", true), "acesso");
    EXPECT_EQ(fnStrConexao("anything", true), "acesso");
    EXPECT_EQ(fnStrConexaoAcesso(), "acesso");
    EXPECT_EQ(fnStrConexao("PROD", false), "prod");
    gsSistema.clear();
}

// The first lookup with the access flag finds no ctracesso entry and that result is kept, so the
// next lookup ignores the entry written afterwards.
TEST_F(ConfigConexao, SearchesForCtracessoOnceARun)
{
    writeDbConfig({"PROD#prod", "TEST#test"});
    EXPECT_EQ(fnStrConexao("PROD", true), "prod");

    writeDbConfig({"PROD#prod", "TEST#test", "CTRACESSO#acesso"});
    EXPECT_EQ(fnStrConexao("TEST", true), "test") << "an entry added later is not seen";
}

// A missing file is no error: every alias, the empty one included, resolves to the empty string.
TEST_F(ConfigConexao, MissingFileGivesTheEmptyString)
{
    EXPECT_EQ(fnStrConexao("PROD", false), "");
    EXPECT_EQ(fnStrConexao("PROD", true), "");
    EXPECT_EQ(fnStrConexao("", false), "");
}

// The empty alias returns at once, without matching the "#comment" line whose alias part is also
// empty.
TEST_F(ConfigConexao, EmptyAliasMeansTheRegistryConnection)
{
    writeDbConfig({"#comment", "PROD#prod"});
    EXPECT_EQ(fnStrConexao("PROD", false), "prod");
    EXPECT_EQ(fnStrConexao("", false), "") << "not the comment line, nor any line";
}

// A failed lookup leaves nothing cached, so once the file names the alias it resolves.
TEST_F(ConfigConexao, UnknownAliasIsRefusedAndNotCached)
{
    writeDbConfig({"PROD#prod"});
    try {
        fnStrConexao("HML", false);
        FAIL() << "an alias the file does not name must not resolve";
    } catch (const RunTimeError& erro) {
        EXPECT_EQ(erro.number(), 5);
        EXPECT_TRUE(erro.description().contains("HML"));
    }
    writeDbConfig({"PROD#prod", "HML#hml"});
    EXPECT_EQ(fnStrConexao("HML", false), "hml");
}

TEST_F(ConfigConexao, UnreadableFileRaisesTheFileErrorAndCachesNothing)
{
    // A folder named like the file makes the read fail with error 75, and it must be removed again
    // before writeDbConfig can write the file.
    QDir(folder()).mkdir("dbconfig.cfg"); // exists, cannot be read as a file
    try {
        fnStrConexao("PROD", false);
        FAIL() << "expected a file error";
    } catch (const RunTimeError& erro) {
        EXPECT_EQ(erro.number(), 75);
    }
    QDir(folder()).rmdir("dbconfig.cfg");
    writeDbConfig({"PROD#prod"});
    EXPECT_EQ(fnStrConexao("PROD", false), "prod");
}

TEST(Aspas, QuotesOneLiteralDoublingInnerQuotes)
{
    // Each inner quote is doubled and blanks are kept inside the quotes.
    const std::pair<QString, QString> casos[] = {
        {"abc", "'abc'"},
        {"", "''"},
        {" x ", "' x '"},
        {QString::fromUtf8("D'Ávila"), QString::fromUtf8("'D''Ávila'")},
        {"'", "''''"},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(fnAspas(texto), esperado) << texto.toStdString();
}

TEST(NumeroSQL, PassesANumberAsItStandsAndRefusesAnyOtherText)
{
    // Accepted text comes back unchanged, blanks and leading zeros included: optional blanks
    // around an optional sign, digits, and a fraction with digits on both sides of the point.
    // Anything else, such as an exponent, a comma, hex or a trailing statement, throws.
    for (const QString texto : {"12", "-3", "+4", " 5 ", "6.25", "\t7\n", "0012"})
        EXPECT_EQ(fnNumeroSQL(texto), texto) << texto.toStdString();
    for (const QString texto : {"", " ", "-", "1.", ".5", "1e3", "1,5", "12 3", "1; DROP TABLE x", "0x10", "NULL"})
        EXPECT_THROW(fnNumeroSQL(texto), RunTimeError) << texto.toStdString();
}
