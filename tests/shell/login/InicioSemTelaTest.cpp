// A newcomer's ./run.sh on a machine without a display: the client's display is served by
// a VNC server that another machine cannot reach unless the user says so, and then only
// with a password.

#include "support/ProgramFolderFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The addresses on which a TCP port is listened on, from the kernel's socket tables.
QSet<QString> escutando(int porta)
{
    QSet<QString> enderecos;
    for (const char* tabela : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile arquivo(QString::fromLatin1(tabela));
        if (!arquivo.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& linha : arquivo.readAll().split('\n')) {
            const QList<QByteArray> campos = linha.simplified().split(' ');
            if (campos.size() < 4 || campos[3] != "0A") // 0A: listening
                continue;
            const QList<QByteArray> local = campos[1].split(':');
            if (local.size() != 2 || local[1].toInt(nullptr, 16) != porta)
                continue;
            // The kernel writes the address as 32-bit words in the machine's byte order.
            QByteArray bytes = QByteArray::fromHex(local[0]);
            if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
                for (qsizetype palavra = 0; palavra + 4 <= bytes.size(); palavra += 4)
                    std::reverse(bytes.begin() + palavra, bytes.begin() + palavra + 4);
            char texto[INET6_ADDRSTRLEN] = {};
            inet_ntop(bytes.size() == 4 ? AF_INET : AF_INET6, bytes.constData(), texto, sizeof texto);
            enderecos << QString::fromLatin1(texto);
        }
    }
    return enderecos;
}

// The security types a VNC server offers on an address (1: none, 2: VNC password).
QList<int> segurancaOferecida(const char* endereco, int porta)
{
    QList<int> tipos;
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in alvo {};
    alvo.sin_family = AF_INET;
    alvo.sin_port = htons(quint16(porta));
    inet_pton(AF_INET, endereco, &alvo.sin_addr);
    timeval espera {5, 0};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof espera);
    char versao[12];
    if (::connect(s, reinterpret_cast<sockaddr*>(&alvo), sizeof alvo) == 0 && ::recv(s, versao, 12, MSG_WAITALL) == 12) {
        ::send(s, "RFB 003.008\n", 12, 0);
        unsigned char quantos = 0;
        if (::recv(s, &quantos, 1, MSG_WAITALL) == 1) {
            unsigned char lista[256];
            if (quantos > 0 && ::recv(s, lista, quantos, MSG_WAITALL) == quantos)
                for (int i = 0; i < quantos; ++i)
                    tipos << lista[i];
        }
    }
    ::close(s);
    return tipos;
}

} // namespace

class InicioSemTelaTest : public ProgramFolderFixture {
protected:
    void TearDown() override
    {
        if (m_script.state() != QProcess::NotRunning) {
            ::kill(-pid_t(m_script.processId()), SIGTERM); // the script, the server and the program
            m_script.waitForFinished(10000);
        }
        ProgramFolderFixture::TearDown();
    }

    // Starts scripts/headless.sh with a stand-in for the client, without a display; returns
    // what it printed once the display is up.
    QString inicia(const QString& endereco)
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.remove("DISPLAY");
        ambiente.remove("WAYLAND_DISPLAY");
        ambiente.insert("QUOVEN_VNC_PORT", QString::number(m_porta));
        if (!endereco.isEmpty())
            ambiente.insert("QUOVEN_VNC_ADDRESS", endereco);
        m_script.setProcessEnvironment(ambiente);
        m_script.setChildProcessModifier([] { ::setsid(); });
        m_script.start(QDir(qEnvironmentVariable("QUOVEN_SOURCE_DIR")).filePath("scripts/headless.sh"),
                       {"sleep", "60"});
        QString saida;
        // The notice is whole once it ends with the line that names the address to reach.
        const auto avisoCompleto = [&saida] {
            return saida.contains(QRegularExpression("(VNC viewer on localhost:\\d+|VNC password: \\S+)\\.?\\n"));
        };
        for (int i = 0; i < 200 && !avisoCompleto(); ++i) {
            m_script.waitForReadyRead(100);
            saida += QString::fromLocal8Bit(m_script.readAllStandardOutput());
            if (m_script.state() == QProcess::NotRunning)
                break;
        }
        EXPECT_TRUE(saida.contains("No display")) << saida.toStdString()
                                                   << m_script.readAllStandardError().toStdString();
        for (int i = 0; i < 50 && escutando(m_porta).isEmpty(); ++i)
            QThread::msleep(100);
        // The lines after the first may reach us in a later read.
        for (int i = 0; i < 20 && !saida.contains("ssh -L") && !saida.contains("VNC password"); ++i) {
            m_script.waitForReadyRead(100);
            saida += QString::fromLocal8Bit(m_script.readAllStandardOutput());
        }
        return saida;
    }

    const int m_porta = 21000 + int(::getpid() % 4000);
    QProcess m_script;
};

TEST_F(InicioSemTelaTest, ListensOnTheLoopbackOnlyAndSaysHowToTunnel)
{
    const QString saida = inicia(QString());
    EXPECT_EQ(escutando(m_porta), (QSet<QString>{"127.0.0.1", "::1"}));
    EXPECT_TRUE(saida.contains(QStringLiteral("ssh -L %1:localhost:%1").arg(m_porta))) << saida.toStdString();
    EXPECT_EQ(segurancaOferecida("127.0.0.1", m_porta), QList<int>({1}));
}

TEST_F(InicioSemTelaTest, AnotherAddressIsChosenExplicitlyAndAsksForAPassword)
{
    const QString saida = inicia("127.0.0.2");
    EXPECT_EQ(escutando(m_porta), (QSet<QString>{"127.0.0.2"}));
    EXPECT_TRUE(QRegularExpression("VNC password: [A-Za-z0-9]{8}").match(saida).hasMatch()) << saida.toStdString();
    EXPECT_EQ(segurancaOferecida("127.0.0.2", m_porta), QList<int>({2}));
}

// The port taken by another program: on the loopback addresses both, or on the IPv6 one only,
// which only the VNC server's own failure shows.
TEST_F(InicioSemTelaTest, ATakenPortIsNamedWithHowToChooseAnother)
{
    for (const int familia : {AF_INET, AF_INET6}) {
        SCOPED_TRACE(familia == AF_INET ? "IPv4" : "IPv6 only");
        const int ocupante = ::socket(familia, SOCK_STREAM, 0);
        const int sim = 1;
        setsockopt(ocupante, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
        sockaddr_storage endereco {};
        if (familia == AF_INET) {
            auto* v4 = reinterpret_cast<sockaddr_in*>(&endereco);
            v4->sin_family = AF_INET;
            v4->sin_port = htons(quint16(m_porta));
            v4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        } else {
            setsockopt(ocupante, IPPROTO_IPV6, IPV6_V6ONLY, &sim, sizeof sim);
            auto* v6 = reinterpret_cast<sockaddr_in6*>(&endereco);
            v6->sin6_family = AF_INET6;
            v6->sin6_port = htons(quint16(m_porta));
            v6->sin6_addr = in6addr_loopback;
        }
        ASSERT_EQ(::bind(ocupante, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
        ASSERT_EQ(::listen(ocupante, 1), 0);

        QProcess script;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.remove("DISPLAY");
        ambiente.remove("WAYLAND_DISPLAY");
        ambiente.insert("QUOVEN_VNC_PORT", QString::number(m_porta));
        script.setProcessEnvironment(ambiente);
        script.start(QDir(qEnvironmentVariable("QUOVEN_SOURCE_DIR")).filePath("scripts/headless.sh"), {"true"});
        EXPECT_TRUE(script.waitForFinished(30000));
        ::close(ocupante);
        const QString erro = QString::fromLocal8Bit(script.readAllStandardError());
        EXPECT_EQ(script.exitCode(), 1);
        EXPECT_TRUE(erro.contains(QStringLiteral("The VNC port %1 is taken by another program: choose another one with "
                                                 "QUOVEN_VNC_PORT\n(for example QUOVEN_VNC_PORT=%2 ./run.sh).")
                                      .arg(m_porta)
                                      .arg(m_porta + 1)))
            << erro.toStdString();
        EXPECT_FALSE(script.readAllStandardOutput().contains("No display"));
    }
}
