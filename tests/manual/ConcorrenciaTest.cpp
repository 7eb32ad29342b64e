#include "manual/ManualFixture.h"

#include "manual/EscritaConcil.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

// Two workstations reconciling overlapping rows at once: two processes of this test program,
// each running one "workstation" below over its own range of transactions.

namespace {

constexpr int kTransacoes = 20;
const QDateTime kData(QDate(2024, 3, 5), QTime(15, 0));

// What a workstation reports: written, already reconciled, refused, failed, its header id.
struct Relato {
    int gravados = -1;
    int jaConciliados = -1;
    int recusados = -1;
    int erros = -1;
    int id = -1;
};

Relato leRelato(const QString& arquivo)
{
    QFile f(arquivo);
    Relato r;
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const QStringList partes = QString::fromLatin1(f.readAll()).split(QLatin1Char(';'));
    if (partes.size() == 5)
        r = {partes[0].toInt(), partes[1].toInt(), partes[2].toInt(), partes[3].toInt(), partes[4].toInt()};
    return r;
}

} // namespace

// One workstation: reconciles MV of the transactions 2000 + de .. 2000 + ate as the list mode
// does (one header for the run, one database transaction per item), then applies the header.
// Runs only when a test starts it as a process of its own.
TEST(ConcorrenciaEstacao, ConciliaSuasLinhas)
{
    const QByteArray alias = qgetenv("QUOVEN_ESTACAO_ALIAS");
    if (alias.isEmpty())
        GTEST_SKIP() << "run by ConcorrenciaTest";
    sbReiniciarCacheConexao();
    gsSistema = QString::fromLatin1(alias);
    gsUsuario = QStringLiteral("Raizu");
    goConexao = std::make_unique<cConexaoSQL>();
    manual::EscolhaConcil escolha;
    escolha.sTipo = QStringLiteral("MV");
    escolha.sStatus = QStringLiteral("CM");
    escolha.sJustificativa = QStringLiteral("1");
    escolha.sDescricao = QStringLiteral("Conferência em duas estações");
    escolha.sUsuario = gsUsuario;
    escolha.sData = QStringLiteral("20240305");
    Relato relato{0, 0, 0, 0, 0};
    double id = 0;
    for (int n = qEnvironmentVariableIntValue("QUOVEN_ESTACAO_DE"); n <= qEnvironmentVariableIntValue("QUOVEN_ESTACAO_ATE"); ++n) {
        manual::ItemConcil item;
        item.chave = {QString::number(2000 + n), QStringLiteral("01"), kData};
        item.sNumParcelas = QStringLiteral("1");
        item.sTipoPlano = QStringLiteral("01");
        QString mensagem;
        switch (manual::fnConciliaManual(item, escolha, id, mensagem, false)) {
        case manual::Desfecho::Gravado: ++relato.gravados; break;
        case manual::Desfecho::JaConciliado: ++relato.jaConciliados; break;
        case manual::Desfecho::Recusado: ++relato.recusados; break;
        case manual::Desfecho::Erro: ++relato.erros; ADD_FAILURE() << mensagem.toStdString(); break;
        }
    }
    if (id != 0)
        goConexao->ExecutarSQL(manual::comando::atualizaStatus(id), fnStrConexao(gsSistema, false));
    relato.id = int(id);
    goConexao.reset();
    QFile f(qEnvironmentVariable("QUOVEN_ESTACAO_RELATO"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("%1;%2;%3;%4;%5")
                .arg(relato.gravados)
                .arg(relato.jaConciliados)
                .arg(relato.recusados)
                .arg(relato.erros)
                .arg(relato.id)
                .toLatin1());
}

class ConcorrenciaTest : public ManualFixture {};

TEST_F(ConcorrenciaTest, DuasEstacoesConciliamCadaLinhaUmaVez)
{
    for (int n = 1; n <= kTransacoes; ++n)
        exec(QStringLiteral("INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, "
                            "Loj_Numero_Loja, CSint_Tipo_Plano, CSint_Numero_Parcelas, CSint_Conc_Admin_Mov_Vendas, "
                            "CSint_Data_Prev_Pag) VALUES (%1, %2, '01', '2024-03-05 15:00:00', 11, '01', 1, '  ', "
                            "'2024-04-05 00:00:00')")
                 .arg(100 + n)
                 .arg(2000 + n));
    goConexao.reset(); // the workstations are the other processes

    const struct {
        const char* alias;
        int de, ate;
    } estacoes[] = {{kSqlServerAlias, 1, 14}, {kOracleAlias, 7, kTransacoes}};
    std::vector<std::unique_ptr<QProcess>> processos;
    for (const auto& estacao : estacoes) {
        auto processo = std::make_unique<QProcess>();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QUOVEN_HOME"), folder());
        ambiente.insert(QStringLiteral("QUOVEN_ESTACAO_ALIAS"), QString::fromLatin1(estacao.alias));
        ambiente.insert(QStringLiteral("QUOVEN_ESTACAO_DE"), QString::number(estacao.de));
        ambiente.insert(QStringLiteral("QUOVEN_ESTACAO_ATE"), QString::number(estacao.ate));
        ambiente.insert(QStringLiteral("QUOVEN_ESTACAO_RELATO"), path(QString::fromLatin1(estacao.alias)));
        processo->setProcessEnvironment(ambiente);
        processo->setProcessChannelMode(QProcess::ForwardedChannels);
        processo->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ConcorrenciaEstacao.*")});
        processos.push_back(std::move(processo));
    }
    for (auto& processo : processos) {
        ASSERT_TRUE(processo->waitForFinished(300000));
        EXPECT_EQ(processo->exitCode(), 0);
    }

    // Each row reconciled once, under one header, with the status of its header.
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM CNC_CONCIL_TRANSACAO t WHERE t.Conc_Id > 100 AND "
                     "(SELECT COUNT(*) FROM CNC_CONCIL_MANUAL_TRANS l WHERE l.Conc_Id = t.Conc_Id) = 1 "
                     "AND t.CSint_Conc_Admin_Mov_Vendas = 'CM'"),
              QString::number(kTransacoes));
    // Each workstation's report is the truth: what it wrote is what its header holds, and
    // every row of its range was either written by it or found written.
    int total = 0;
    for (const auto& estacao : estacoes) {
        SCOPED_TRACE(estacao.alias);
        const Relato r = leRelato(path(QString::fromLatin1(estacao.alias)));
        EXPECT_EQ(r.gravados + r.jaConciliados, estacao.ate - estacao.de + 1);
        EXPECT_EQ(r.recusados + r.erros, 0);
        EXPECT_EQ(coluna(QStringLiteral("SELECT COUNT(*) FROM CNC_CONCIL_MANUAL_TRANS WHERE CMan_Id_Conciliacao = %1").arg(r.id)),
                  QString::number(r.gravados));
        total += r.gravados;
    }
    EXPECT_EQ(total, kTransacoes);
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM CNC_CONCIL_MANUAL WHERE CMan_Id_Conciliacao NOT IN "
                     "(SELECT CMan_Id_Conciliacao FROM CNC_CONCIL_MANUAL_TRANS)"),
              QStringLiteral("0"));
}
