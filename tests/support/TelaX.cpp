/*
 * Runs a private Xvfb server while a TelaX lives, and reruns the test now running against it. The
 * constructor picks the first display from :90 to :189 with no socket or lock file, starts the
 * server there and waits for its socket. ausente or falha tell why no display was obtained.
 * rodaDeNovo reruns the test with ambiente's settings, and the destructor stops the server.
 */
#include "support/TelaX.h"

#include "support/RodaDeNovo.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace {

constexpr const char* kVariavel = "QUOVEN_TELA_X";
constexpr int kEspera = 10000; // for the server to start, in ms

} // namespace

TelaX::TelaX()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        m_ausente = QStringLiteral("Xvfb is not installed (scripts/install-deps.sh installs it)");
        return;
    }
    // A free display: no server's socket nor lock file for it.
    for (int numero = 90; numero < 190 && m_tela.isEmpty(); ++numero) {
        const QString tela = QStringLiteral(":%1").arg(numero);
        const QString soquete = QStringLiteral("/tmp/.X11-unix/X%1").arg(numero);
        if (QFileInfo::exists(soquete) || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(numero)))
            continue;
        m_x.start(xvfb, {tela, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1366x768x24"),
                         QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        // A server that cannot start at all ends the search, since another display number would
        // not help.
        if (!m_x.waitForStarted(kEspera)) {
            m_falha = QStringLiteral("Xvfb: ") + m_x.errorString();
            return;
        }
        const QDeadlineTimer prazo(kEspera);
        // The server is ready once its socket appears; the wait also stops if it exits or after
        // kEspera ms, polling every 20 ms.
        while (!QFileInfo::exists(soquete) && m_x.state() == QProcess::Running && !prazo.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(20);
        }
        if (QFileInfo::exists(soquete) && m_x.state() == QProcess::Running) {
            m_tela = tela;
        } else {
            // Another server took the display meanwhile: the next one.
            m_x.kill();
            m_x.waitForFinished(3000);
        }
    }
    if (m_tela.isEmpty())
        m_falha = QStringLiteral("no display for Xvfb");
}

TelaX::~TelaX()
{
    if (m_x.state() == QProcess::NotRunning)
        return;
    // The server is asked to stop first and killed only if it has not exited within three seconds.
    m_x.terminate();
    if (!m_x.waitForFinished(3000)) {
        m_x.kill();
        m_x.waitForFinished(3000);
    }
}

bool TelaX::ehPrograma()
{
    return qEnvironmentVariableIsSet(kVariavel);
}

QProcessEnvironment TelaX::ambiente(QProcessEnvironment ambiente) const
{
    ambiente.insert(QString::fromLatin1(kVariavel), QStringLiteral("1"));
    ambiente.insert(QStringLiteral("DISPLAY"), m_tela);
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return ambiente;
}

bool TelaX::rodaDeNovo(QString& saida) const
{
    if (m_tela.isEmpty()) {
        // Only one of the two messages can be non-empty here, so joining them gives the reason.
        saida = m_ausente + m_falha;
        return false;
    }
    return fnRodaDeNovo(ambiente(QProcessEnvironment::systemEnvironment()), saida);
}
