#include "manual/ManualFixture.h"

#include "manual/EscritaConcil.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <iostream>
#include <string>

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

// One workstation: reconciles MV of the transactions 2000 + de .. 2000 + ate item by item,
// each in a database transaction of its own (one header for the run), so that the two
// workstations' writes interleave, then applies the header.
// Runs only when a test starts it as a process of its own.
TEST(ConcorrenciaEstacao, ConciliaSuasLinhas)
{
    const QByteArray alias = qgetenv("QUOVEN_ESTACAO_ALIAS");
    if (alias.isEmpty())
        GTEST_SKIP() << "run by ConcorrenciaTest";
    sbEntraNoAlias(QString::fromLatin1(alias));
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
        case manual::Desfecho::Recusado:
        case manual::Desfecho::Alterado: ++relato.recusados; break;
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

// One clerk: reads the transactions 2000 + de .. 2000 + ate as a screen does (the write mark),
// says so on its output, waits for a line on its input, then reconciles them in MV with its
// own status under that mark, item by item with one header for the run, and applies its
// header. Its report: written, already reconciled, changed by another user, refused or
// failed, header id, and the NSUs it wrote. Runs only when a test starts it as a process of its own.
TEST(ConcorrenciaEstacao, ConciliaOQueLeu)
{
    const QByteArray alias = qgetenv("QUOVEN_CLERK_ALIAS");
    if (alias.isEmpty())
        GTEST_SKIP() << "run by ConcorrenciaTest";
    sbEntraNoAlias(QString::fromLatin1(alias), qEnvironmentVariable("QUOVEN_CLERK_USUARIO"));
    manual::EscolhaConcil escolha;
    escolha.sTipo = QStringLiteral("MV");
    escolha.sStatus = qEnvironmentVariable("QUOVEN_CLERK_STATUS");
    escolha.sJustificativa = QStringLiteral("1");
    escolha.sDescricao = QStringLiteral("Conferência de ") + gsUsuario;
    escolha.sUsuario = gsUsuario;
    escolha.sData = QStringLiteral("20240305");
    escolha.marca = manual::fnMarcaLeitura();
    std::cout << "QUOVEN_LIDO" << std::endl;
    std::string linha;
    std::getline(std::cin, linha);

    int gravados = 0, jaConciliados = 0, alterados = 0, outros = 0;
    QStringList escritos;
    double id = 0;
    for (int n = qEnvironmentVariableIntValue("QUOVEN_CLERK_DE"); n <= qEnvironmentVariableIntValue("QUOVEN_CLERK_ATE"); ++n) {
        manual::ItemConcil item;
        item.chave = {QString::number(2000 + n), QStringLiteral("01"), kData};
        item.sNumParcelas = QStringLiteral("1");
        item.sTipoPlano = QStringLiteral("01");
        QString mensagem;
        switch (manual::fnConciliaManual(item, escolha, id, mensagem, false)) {
        case manual::Desfecho::Gravado:
            ++gravados;
            escritos << item.chave.sNSU;
            break;
        case manual::Desfecho::JaConciliado: ++jaConciliados; break;
        case manual::Desfecho::Alterado:
            ++alterados;
            EXPECT_EQ(mensagem, QStringLiteral("Registro alterado por outro usuário."));
            break;
        case manual::Desfecho::Recusado:
        case manual::Desfecho::Erro:
            ++outros;
            ADD_FAILURE() << mensagem.toStdString();
            break;
        }
    }
    if (id != 0)
        goConexao->ExecutarSQL(manual::comando::atualizaStatus(id), fnStrConexao(gsSistema, false));
    goConexao.reset();
    QFile f(qEnvironmentVariable("QUOVEN_CLERK_RELATO"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("%1;%2;%3;%4;%5;%6")
                .arg(gravados)
                .arg(jaConciliados)
                .arg(alterados)
                .arg(outros)
                .arg(qint64(id))
                .arg(escritos.join(u','))
                .toLatin1());
}

class ConcorrenciaTest : public ManualFixture {
protected:
    void transacoes() const
    {
        for (int n = 1; n <= kTransacoes; ++n)
            exec(QStringLiteral("INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, "
                                "Conc_Data_Transacao, Loj_Numero_Loja, CSint_Tipo_Plano, CSint_Numero_Parcelas, "
                                "CSint_Conc_Admin_Mov_Vendas, CSint_Data_Prev_Pag) VALUES (%1, %2, '01', "
                                "'2024-03-05 15:00:00', 11, '01', 1, '  ', '2024-04-05 00:00:00')")
                     .arg(100 + n)
                     .arg(2000 + n));
    }
};

// Two clerks read overlapping transactions, then reconcile them with different statuses, one
// after the other: two users in both orders, and one login on two workstations (a login
// shared at a store). Whoever writes second finds the overlap reconciled by the other since
// the read: those are refused and counted, the rest written. Every report is the truth,
// every transaction is linked once and carries the status of the reconciliation written
// last to it.
TEST_F(ConcorrenciaTest, EscolhasDiferentesNaoSeSobrescrevemSemAviso)
{
    transacoes();
    goConexao.reset(); // the clerks are the other processes

    struct Escriturario {
        const char* alias;
        const char* usuario;
        const char* status;
        int de, ate;
    };
    const Escriturario ana{kSqlServerAlias, "ana", "CM", 1, 14};
    const Escriturario bia{kOracleAlias, "bia", "DV", 7, kTransacoes};
    const Escriturario anaNaOutraEstacao{kOracleAlias, "ana", "DV", 7, kTransacoes};
    const int sobreposicao = ana.ate - bia.de + 1;
    for (const auto& [primeiro, segundo] : {std::pair{ana, bia}, std::pair{bia, ana}, std::pair{ana, anaNaOutraEstacao}}) {
        SCOPED_TRACE(std::string(primeiro.usuario) + " on " + primeiro.alias + " first, then " + segundo.usuario + " on "
                     + segundo.alias);
        exec("DELETE FROM CNC_CONCIL_MANUAL_TRANS; DELETE FROM CNC_CONCIL_MANUAL; "
             "UPDATE CNC_CONCIL_TRANSACAO SET CSint_Conc_Admin_Mov_Vendas = '  '");
        const Escriturario ordem[] = {primeiro, segundo};
        std::vector<std::unique_ptr<QProcess>> processos;
        for (const Escriturario& e : ordem) {
            auto processo = std::make_unique<QProcess>();
            QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
            ambiente.insert(QStringLiteral("QUOVEN_HOME"), folder());
            ambiente.insert(QStringLiteral("QUOVEN_CLERK_ALIAS"), QString::fromLatin1(e.alias));
            ambiente.insert(QStringLiteral("QUOVEN_CLERK_USUARIO"), QString::fromLatin1(e.usuario));
            ambiente.insert(QStringLiteral("QUOVEN_CLERK_STATUS"), QString::fromLatin1(e.status));
            ambiente.insert(QStringLiteral("QUOVEN_CLERK_DE"), QString::number(e.de));
            ambiente.insert(QStringLiteral("QUOVEN_CLERK_ATE"), QString::number(e.ate));
            ambiente.insert(QStringLiteral("QUOVEN_CLERK_RELATO"), path(QString::fromLatin1(e.alias)));
            processo->setProcessEnvironment(ambiente);
            processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            processo->start(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--gtest_filter=ConcorrenciaEstacao.ConciliaOQueLeu")});
            processos.push_back(std::move(processo));
        }
        // Both read before either writes.
        for (auto& processo : processos) {
            QByteArray saida;
            while (!saida.contains("QUOVEN_LIDO") && processo->waitForReadyRead(120000))
                saida += processo->readAllStandardOutput();
            ASSERT_TRUE(saida.contains("QUOVEN_LIDO"));
        }
        for (auto& processo : processos) {
            processo->write("escreve\n");
            processo->closeWriteChannel();
            ASSERT_TRUE(processo->waitForFinished(300000));
            EXPECT_EQ(processo->exitCode(), 0);
        }

        // The reports: the first clerk wrote its whole range, the second all but the overlap,
        // which it was told had changed. What each says it wrote is what its header holds.
        for (int i = 0; i < 2; ++i) {
            const Escriturario& e = ordem[i];
            SCOPED_TRACE(e.alias);
            QFile f(path(QString::fromLatin1(e.alias)));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QStringList r = QString::fromLatin1(f.readAll()).split(u';');
            ASSERT_EQ(r.size(), 6);
            const int alterados = i == 0 ? 0 : sobreposicao;
            EXPECT_EQ(r.mid(0, 4), QStringList({QString::number(e.ate - e.de + 1 - alterados), QStringLiteral("0"),
                                                QString::number(alterados), QStringLiteral("0")}));
            EXPECT_EQ(coluna(QStringLiteral("SELECT t.Conc_NSU_Admin FROM CNC_CONCIL_MANUAL_TRANS l JOIN CNC_CONCIL_TRANSACAO t "
                                            "ON t.Conc_Id = l.Conc_Id WHERE l.CMan_Id_Conciliacao = %1 ORDER BY 1")
                             .arg(r[4].toLongLong())),
                      r[5].split(u',').join(u'|'));
        }
        // Every transaction linked once and carrying the status of its link; the overlap the
        // first clerk's.
        EXPECT_EQ(coluna("SELECT COUNT(*) FROM CNC_CONCIL_TRANSACAO t WHERE t.Conc_Id > 100 AND "
                         "(SELECT COUNT(*) FROM CNC_CONCIL_MANUAL_TRANS l WHERE l.Conc_Id = t.Conc_Id) = 1 "
                         "AND t.CSint_Conc_Admin_Mov_Vendas = (SELECT c.CMan_Status_Conciliacao FROM CNC_CONCIL_MANUAL_TRANS l "
                         "JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = l.CMan_Id_Conciliacao WHERE l.Conc_Id = t.Conc_Id)"),
                  QString::number(kTransacoes));
        EXPECT_EQ(coluna(QStringLiteral("SELECT COUNT(*) FROM CNC_CONCIL_TRANSACAO WHERE Conc_NSU_Admin BETWEEN %1 AND %2 "
                                        "AND CSint_Conc_Admin_Mov_Vendas = '%3'")
                             .arg(2000 + bia.de)
                             .arg(2000 + ana.ate)
                             .arg(QLatin1String(ordem[0].status))),
                  QString::number(sobreposicao));
    }
}


TEST_F(ConcorrenciaTest, DuasEstacoesConciliamCadaLinhaUmaVez)
{
    transacoes();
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
