// The end of the process destroys the engine's own statics (the idle connections, the kept
// blocks, the hooks), made during the run, before the program's globals, made before it: a
// session or rows that a global still holds then let go of their connection and blocks after
// the engine's are gone, and the process must end as cleanly as ever.

#include "EngineFixture.h"

#include "platform/ado/Command.h"
#include "support/RodaDeNovo.h"

namespace {

// Made before any test runs, so destroyed after everything the engine made during them.
std::shared_ptr<dbengine::Session> gSessaoRetida;
dbengine::ResultSetPtr gLinhasRetidas;
ado::RecordsetPtr grsRetido; // keeps its connection open, to run its command again

const QString kRetemAteOFim = QStringLiteral("QUOVEN_RETEM_ATE_O_FIM");

class TeardownTest : public EngineFixture {};

TEST_F(TeardownTest, ASessionAndRowsAGlobalHoldsAtTheEndLetGoCleanly)
{
    if (qEnvironmentVariableIsSet(qPrintable(kRetemAteOFim))) {
        // In the process that ends: sessions ended during the run left a connection and
        // blocks to the engine's statics, and the globals keep a session and its rows.
        for (const auto dialect : {dbengine::Dialect::SqlServer, dbengine::Dialect::Oracle})
            EXPECT_TRUE(openSession(dialect)->execute(QStringLiteral("SELECT * FROM MOVIMENTO")).rows);
        gSessaoRetida = openSession();
        gLinhasRetidas = gSessaoRetida->execute(QStringLiteral("SELECT * FROM LOJA")).rows;
        ASSERT_TRUE(gLinhasRetidas);
        auto conexao = std::make_shared<ado::Connection>();
        conexao->open(connectionString());
        ado::Command comando;
        comando.setActiveConnection(conexao);
        comando.setCommandText(QStringLiteral("SELECT * FROM MOVIMENTO"));
        grsRetido = comando.execute();
        ASSERT_TRUE(grsRetido && grsRetido->isOpen());
        return;
    }
    QString saida;
    EXPECT_TRUE(fnRodaDeNovo(kRetemAteOFim, QStringLiteral("1"), saida)) << saida.toStdString();
    EXPECT_FALSE(saida.contains(QStringLiteral("AddressSanitizer"))) << saida.toStdString();
}

} // namespace
