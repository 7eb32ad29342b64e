#include "generator/VolumeGenerator.h"
#include "support/DatabaseFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

// A generated database opened with the sqlite3 shell as an administrator opens it: without
// the extension its tables and indexes cannot be used, with it they are read, checked and
// backed up, and every view gives the rows it gives the program.
class ExtensaoSqliteTest : public DatabaseFixture {
protected:
    struct Saida {
        int codigo = -1;
        QStringList linhas;
        QString erro;
    };

    // The extension as the build leaves it beside the test programs' folder.
    static QString extensao()
    {
        return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../lib/quoven_sqlite"));
    }

    static Saida shell(const QString& banco, const QStringList& comandos)
    {
        QProcess processo;
        processo.start(QStringLiteral("sqlite3"), QStringList{QStringLiteral("-bail"), QStringLiteral("-batch"), banco} + comandos);
        Saida saida;
        if (!processo.waitForStarted() || !processo.waitForFinished(120000)) {
            ADD_FAILURE() << "sqlite3 did not run: " << processo.errorString().toStdString();
            return saida;
        }
        saida.codigo = processo.exitCode();
        saida.linhas = QString::fromUtf8(processo.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        saida.erro = QString::fromUtf8(processo.readAllStandardError());
        return saida;
    }
};

TEST_F(ExtensaoSqliteTest, TheShellReadsChecksAndBacksUpAGeneratedDatabaseThroughTheExtension)
{
    volume::Opcoes opcoes;
    opcoes.transacoes = 300;
    opcoes.semente = 3;
    opcoes.ate = QDate(2024, 6, 30);
    volume::gerar(databaseFile(), opcoes);

    const Saida sem = shell(databaseFile(), {QStringLiteral("PRAGMA integrity_check;")});
    EXPECT_NE(sem.codigo, 0);
    EXPECT_TRUE(sem.erro.contains(QStringLiteral("no such collation sequence: QV_C"))) << sem.erro.toStdString();

    // Every view, and a comparison that follows the database's collation (case ignored,
    // trailing blanks ignored), give what the program's own connection gives.
    QStringList comandos{QStringLiteral(".load ") + extensao(), QStringLiteral("PRAGMA integrity_check;")};
    QStringList esperado{QStringLiteral("ok")};
    const QString comparacao =
        QStringLiteral("SELECT COUNT(*) FROM CNC_LOJA WHERE Loj_Nome_Loja = upper(Loj_Nome_Loja) || '  '");
    const int lojas = scalar(comparacao).toInt();
    EXPECT_GT(lojas, 0);
    comandos << comparacao + u';';
    esperado << QString::number(lojas);
    const auto visoes = query(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'view' ORDER BY name"));
    ASSERT_GT(visoes->rowCount(), 20);
    for (int r = 0; r < visoes->rowCount(); ++r) {
        const QString visao = visoes->value(r, 0).toString();
        comandos << QStringLiteral("SELECT '%1', COUNT(*) FROM %1;").arg(visao);
        esperado << QStringLiteral("%1|%2").arg(visao).arg(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(visao)).toInt());
    }
    const QString copia = path(QStringLiteral("copia.db"));
    comandos << QStringLiteral(".backup '%1'").arg(copia);
    const Saida com = shell(databaseFile(), comandos);
    EXPECT_EQ(com.codigo, 0) << com.erro.toStdString();
    EXPECT_EQ(com.linhas.join(u'\n').toStdString(), esperado.join(u'\n').toStdString());

    const Saida backup = shell(copia, {QStringLiteral(".load ") + extensao(), QStringLiteral("PRAGMA integrity_check;"),
                                       QStringLiteral("SELECT COUNT(*) FROM CNC_CONCIL_TRANSACAO;")});
    EXPECT_EQ(backup.codigo, 0) << backup.erro.toStdString();
    EXPECT_EQ(backup.linhas, QStringList({QStringLiteral("ok"), QStringLiteral("300")}));
}
