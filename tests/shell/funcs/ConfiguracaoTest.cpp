/*
 * Runs fnLerConfig against both database dialects, with gsSistema set to that dialect's alias. The
 * first successful read for an id is remembered. Later edits to CNC_CONFIG, including a row added
 * for an id that first had none, are not seen until the run ends. A failed read answers empty and
 * is not remembered. Pointing gsSistema at another alias reads that base.
 */
#include "shell/BaseTeste.h"

class Configuracao : public BaseTeste, public ::testing::WithParamInterface<dbengine::Dialect> {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // The alias is set after the base setup, so every read in a test goes to this dialect's
        // base.
        gsSistema = alias(GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(Dialetos, Configuracao, ::testing::Values(dbengine::Dialect::SqlServer, dbengine::Dialect::Oracle));

TEST_P(Configuracao, EachIdIsReadOnceThenAnsweredFromTheCache)
{
    EXPECT_EQ(fnLerConfig(13), "S");
    EXPECT_EQ(fnLerConfig(15), "90");
    exec("UPDATE CNC_CONFIG SET Valor_Config = 'N' WHERE Tipo_Config = 13");
    exec("UPDATE CNC_CONFIG SET Valor_Config = '30' WHERE Tipo_Config = 15");
    // Both ids still answer their first values, though the table now holds 'N' and '30'.
    EXPECT_EQ(fnLerConfig(13), "S");
    EXPECT_EQ(fnLerConfig(15), "90");
    // Id 99999 also answers, with "1.0.0", though neither update touched it.
    EXPECT_EQ(fnLerConfig(99999), "1.0.0");
}

TEST_P(Configuracao, AnIdWithoutARowAnswersEmptyUntilTheRunEnds)
{
    EXPECT_EQ(fnLerConfig(77), "");
    exec("INSERT INTO CNC_CONFIG (Tipo_Config, Configuracao, Valor_Config) VALUES (77, 'Nova', 'X')");
    // The missing row was remembered as empty, so the row inserted afterwards goes unread.
    EXPECT_EQ(fnLerConfig(77), "");
}

TEST_P(Configuracao, NullValuesAnswerEmpty)
{
    // On the very first read a Null leaves the cache unloaded: the next read asks again.
    exec("UPDATE CNC_CONFIG SET Valor_Config = NULL WHERE Tipo_Config = 14");
    EXPECT_EQ(fnLerConfig(14), "");
    exec("UPDATE CNC_CONFIG SET Valor_Config = 'S' WHERE Tipo_Config = 14");
    EXPECT_EQ(fnLerConfig(14), "S");
    // Once loaded, a Null read keeps the id with an empty value.
    exec("UPDATE CNC_CONFIG SET Valor_Config = NULL WHERE Tipo_Config = 16");
    EXPECT_EQ(fnLerConfig(16), "");
    exec("UPDATE CNC_CONFIG SET Valor_Config = '7' WHERE Tipo_Config = 16");
    // The later '7' is not seen.
    EXPECT_EQ(fnLerConfig(16), "");
    // Id 14, read again after the reload, still answers 'S'.
    EXPECT_EQ(fnLerConfig(14), "S");
}

TEST_P(Configuracao, AFailedReadAnswersEmptyAndIsRetried)
{
    exec("ALTER TABLE CNC_CONFIG RENAME TO CNC_CONFIG_FORA");
    // With the table renamed, the read fails and answers empty instead of raising.
    EXPECT_EQ(fnLerConfig(13), "");
    exec("ALTER TABLE CNC_CONFIG_FORA RENAME TO CNC_CONFIG");
    // After the table is restored, id 13 is read again, so the failure was not cached.
    EXPECT_EQ(fnLerConfig(13), "S");

    gsSistema = "SEM_ALIAS"; // the alias is not in dbconfig.cfg: the read fails, nothing raises
    EXPECT_EQ(fnLerConfig(13), "");
}

TEST_P(Configuracao, ADatabaseSwitchReadsTheNewBase)
{
    // copiaBase makes a second base under the name "outra". Id 13 is changed there to 'N', and the
    // base is registered in dbconfig.cfg as alias OUTRA.
    const QString outra = copiaBase("outra", GetParam());
    execEm("outra", "UPDATE CNC_CONFIG SET Valor_Config = 'N' WHERE Tipo_Config = 13");
    escreveDbConfig({"OUTRA#" + outra});
    EXPECT_EQ(fnLerConfig(13), "S");
    gsSistema = "OUTRA";
    // Id 13 was already cached as 'S', yet the new alias answers 'N', so cached values do not
    // carry across a change of gsSistema.
    EXPECT_EQ(fnLerConfig(13), "N");
    gsSistema = alias(GetParam());
    // Returning to the first alias gives its own 'S' again.
    EXPECT_EQ(fnLerConfig(13), "S");
}
