/*
 * Tests for sbLerRegistry, which reads five connection values from a registry-export file into the
 * globals gsTipoServer through gsParm02. The QUOVEN_REGISTRY variable tells it where that file is.
 * Before each test the fixture fills the globals with a marker, so a test can tell a value the
 * read cleared from one it left alone. The file is read once per run, and registry::forgetSettings
 * makes the next call read it again; the tests use this after they rewrite the file.
 */
#include "platform/error/RunTimeError.h"
#include "shell/data/Registro.h"
#include "support/ProgramFolderFixture.h"
#include "support/UiScript.h"

#include <gtest/gtest.h>

namespace {

// Points the machine-wide settings file at the test's program folder.
class Registro : public ProgramFolderFixture {
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        // Every sbLerRegistry call in these tests finds its settings file through this variable.
        qputenv("QUOVEN_REGISTRY", path("registry.reg").toLocal8Bit());
        // The marker shows whether a read touched each global: the tests expect empty strings,
        // never "stale", even when the file or key is absent.
        gsTipoServer = gsNomeServer = gsDatabase = gsParm01 = gsParm02 = "stale";
    }
    void TearDown() override
    {
        // Cleared so that later tests in the run stop reading this folder's file.
        qunsetenv("QUOVEN_REGISTRY");
        ProgramFolderFixture::TearDown();
    }
    // The order is the one the QStringList literals below compare against: type, server, database,
    // then the two parameters.
    static QStringList valores() { return {gsTipoServer, gsNomeServer, gsDatabase, gsParm01, gsParm02}; }
};

} // namespace

TEST_F(Registro, ReadsTheFiveValuesOfTheKey)
{
    // The target heading and one value name are in lower case, and another key holds a same-named
    // value. A comment line comes before the values, and the text value escapes both backslash and
    // quote. The read matches names without regard to case and takes values only from the target
    // key.
    writeFile("registry.reg",
              "Windows Registry Editor Version 5.00\r\n"
              "\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n"
              "\"NomeServer\"=\"wrong\"\r\n"
              "\r\n"
              "[hkey_local_machine\\software\\kvt\\qolm]\r\n"
              "; the fallback connection\r\n"
              "\"TipoServer\"=\"SQL\"\r\n"
              "\"nomeserver\"=\"C:\\\\dados \\\"srv\\\"\"\r\n"
              "\"Database\"=dword:0000002a\r\n"
              "\"Parm01\"=hex:61,62\r\n"
              "\"Parm02\"=\"S\xc3\xa9nha\"\r\n");
    sbLerRegistry();
    EXPECT_EQ(valores(), QStringList({"SQL", "C:\\dados \"srv\"", "42", "", QString::fromUtf8("Sénha")}))
        << "text as written, a number as its digits, another type empty";
}

TEST_F(Registro, MissingFileOrKeyLeavesEveryValueEmptyWithoutAMessage)
{
    UiScript script; // any box would fail the test
    sbLerRegistry();
    EXPECT_EQ(valores(), QStringList({"", "", "", "", ""}));

    writeFile("registry.reg", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n\"Parm01\"=\"x\"\n");
    // Without this the earlier empty read would stand, since the file is read only once per run.
    registry::forgetSettings(); // the next start reads the new file
    sbLerRegistry();
    EXPECT_EQ(valores(), QStringList({"", "", "", "", ""}));
}

TEST_F(Registro, DamagedFileIsToldOnceAndItsGoodValuesStand)
{
    // The third line is unreadable, the dword has bad digits and the last heading has no closing
    // bracket. Values before and after the bad line still count, while Database and the value
    // under the broken heading come back empty.
    writeFile("registry.reg", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KVT\\QOLM]\n"
                              "\"NomeServer\"=\"dados\"\n"
                              "nonsense\n"
                              "\"Parm01\"=\"x\"\n"
                              "\"Database\"=dword:zz\n"
                              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KVT\\QOLM\n"
                              "\"Parm02\"=\"under a broken heading\"\n");
    UiScript script;
    script.answer(ui::Answer::Ok);
    for (int i = 0; i < 3; ++i) // three connection objects, as the access-control calls make them
        sbLerRegistry();
    EXPECT_EQ(valores(), QStringList({"", "dados", "", "x", ""}));
    // One box over three reads: the damage is reported once, not once per read.
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_TRUE(script.lastBox().text.contains("linha 3")) << script.lastBox().text.toStdString();
    EXPECT_EQ(script.lastBox().icon, ui::Icon::None);
    EXPECT_EQ(script.lastBox().title, ui::appTitle());
}

TEST_F(Registro, FileIsReadOnceInTheRun)
{
    writeFile("registry.reg", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KVT\\QOLM]\n\"NomeServer\"=\"primeiro\"\n");
    sbLerRegistry();
    writeFile("registry.reg", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KVT\\QOLM]\n\"NomeServer\"=\"segundo\"\n");
    sbLerRegistry();
    EXPECT_EQ(gsNomeServer, "primeiro");
    registry::forgetSettings();
    sbLerRegistry();
    EXPECT_EQ(gsNomeServer, "segundo");
}
