/*
 * Prepares, for each access-control test, a fresh database, the global alias, user, connection and
 * clock, plus an observer that records every command text into m_comandos. Helpers drain that log,
 * drop a stored procedure, read a debug file's lines, seed the base rows and read a row's change
 * stamp. TearDown undoes the setup in reverse order, clearing the observer first.
 */
#include "AcessoFixture.h"

#include "access/ChamadaAcesso.h"
#include "platform/clock/Clock.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"

#include <QFile>

void AcessoFixture::SetUp()
{
    DatabaseFixture::SetUp();
    // Resetting the connection cache keeps nothing cached from an earlier test against the fresh
    // database.
    sbReiniciarCacheConexao();
    gsSistema = QString::fromLatin1(kSqlServerAlias);
    gsUsuario = QStringLiteral("ana");
    goConexao = std::make_unique<cConexaoSQL>();
    // Tests compare validity stamps against this fixed instant, 2024-03-05 10:00.
    appclock::setFixedNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    // The lambda captures this, so TearDown must remove the observer before the fixture goes away.
    acesso::definirObservadorComandos([this](const QString& c) { m_comandos << c; });
}

void AcessoFixture::TearDown()
{
    // Removing the observer first means no command sent while tearing down reaches the list.
    acesso::definirObservadorComandos(nullptr);
    goConexao.reset();
    appclock::setFixedNow(QDateTime());
    sbReiniciarCacheConexao();
    DatabaseFixture::TearDown();
}

// The swap returns the log and empties it in one step; calling it and discarding the result drops
// the commands sent by earlier steps.
QStringList AcessoFixture::comandos()
{
    QStringList enviados;
    enviados.swap(m_comandos);
    return enviados;
}

void AcessoFixture::removerProcedimento(const QString& nome) const
{
    exec(QStringLiteral("DELETE FROM ENG_PROCEDURES WHERE NAME = '%1'").arg(nome));
}

QStringList AcessoFixture::linhasArquivo(const QString& nome) const
{
    QFile arquivo(path(nome));
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    // Lines are split on CR LF and a final empty piece is dropped, so "a\r\nb\r\n" gives ["a",
    // "b"].
    QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

// Every stamp is 2024-03-01 08:00, earlier than the fixed clock.
void AcessoFixture::linhasBase() const
{
    exec(QStringLiteral("INSERT INTO FJX_MENU (Codigo, Descricao, Data_Hora_Altr) VALUES (7, 'Menu sete', "
                        "'2024-03-01 08:00:00')"));
    exec(QStringLiteral("INSERT INTO FJX_PERFIL (Codigo_Perfil, Descricao, Data_Hora_Altr) VALUES (7, 'Perfil sete', "
                        "'2024-03-01 08:00:00')"));
    exec(QStringLiteral("INSERT INTO FJX_OPCAO_MENU_PERFIL (Codigo_Opcao_Menu, Codigo_Perfil, Cod_Sistema, "
                        "Ind_Habilitado, Data_Hora_Altr) VALUES (2430, 7, '%1', 'S', '2024-03-01 08:00:00'), "
                        "(2420, 7, '%1', 'N', '2024-03-01 08:00:00')")
             .arg(QString::fromLatin1(kSqlServerAlias)));
    // This restamps every option row, the seeded ones included, to the same instant.
    exec(QStringLiteral("UPDATE FJX_OPCAO_MENU SET Data_Hora_Altr = '2024-03-01 08:00:00'"));
    exec(QStringLiteral("INSERT INTO CNC_USUARIO (Usu_Nome_Usuario, Usu_Codigo_Usuario, Perf_Codigo_Interno_Perfil, "
                        "Data_Hora_Altr) VALUES ('ana', 12, 7, '2024-03-01 08:00:00')"));
}

// The stamp comes back as text, for direct string comparison.
QString AcessoFixture::dataHora(const QString& tabela, const QString& condicao) const
{
    return scalar(QStringLiteral("SELECT Data_Hora_Altr FROM %1 WHERE %2").arg(tabela, condicao)).toString();
}
