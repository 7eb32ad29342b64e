/*
 * Runs a private screen-reader setup for tests: a session dbus-daemon, the at-spi bus launcher on
 * that session, and a connection to the accessibility bus the launcher reports. The program under
 * test is launched through iniciaDeNovo on that session and waits on its standard input. There
 * atende reads numbered requests and prints "feito <n>" after each one, and pede waits for that
 * line. On the reader's side, blocking D-Bus calls query the program's accessible tree, each
 * failure is recorded in m_falha, and events registered by escuta are collected through Ouvinte.
 */
#include "support/LeitorNoBarramento.h"
#include "support/RodaDeNovo.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSocketNotifier>
#include <QThread>

#include <cstdio>
#include <unistd.h>

namespace {

// iniciaPrograma sets this to 1 in the program's environment, so ehPrograma tells the spawned
// program apart from the test that spawned it.
constexpr const char* kVariavel = "QUOVEN_LEITOR_BARRAMENTO";
constexpr const char* kAcessivel = "org.a11y.atspi.Accessible";
constexpr int kEspera = 10000; // for one start or one answer, in ms
// celulas sends requests in batches of this size: 600 cells go out as 256, 256 and 88.
constexpr int kDeUmaVez = 256; // questions on their way at once

const QString kLancador = QStringLiteral("/usr/libexec/at-spi-bus-launcher");

// Waits up to ms for the condition, letting the events of this program go on.
template <class Condicao>
bool aguarda(Condicao condicao, int ms)
{
    // Checks the condition first, so it returns true at once when the condition already holds,
    // even with ms 0. Otherwise it processes events every 20 ms, so D-Bus replies and process
    // output keep arriving while it waits.
    const QDeadlineTimer prazo(ms);
    while (!condicao()) {
        if (prazo.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

// Reads an at-spi object reference, a (service, object path) structure. An invalid variant or the
// null path gives an empty Objeto, which callers test with valido().
LeitorNoBarramento::Objeto objetoDe(const QVariant& valor)
{
    LeitorNoBarramento::Objeto objeto;
    if (!valor.isValid())
        return objeto;
    const auto argumento = valor.value<QDBusArgument>();
    QDBusObjectPath caminho;
    argumento.beginStructure();
    argumento >> objeto.servico >> caminho;
    argumento.endStructure();
    objeto.caminho = caminho.path();
    if (objeto.caminho == QLatin1String("/org/a11y/atspi/null"))
        return {};
    return objeto;
}

// Tries terminate first and kills after 3 s; a process that is not running is left alone.
void para(QProcess& processo)
{
    if (processo.state() == QProcess::NotRunning)
        return;
    processo.terminate();
    if (!processo.waitForFinished(3000)) {
        processo.kill();
        processo.waitForFinished(3000);
    }
}

} // namespace

// What the reader hears of the events it asked for.
class Ouvinte : public QObject {
    Q_OBJECT
public:
    // Filled by sinal in arrival order; ouvidos takes the list and leaves it empty.
    std::vector<LeitorNoBarramento::Evento> eventos;
    QElapsedTimer ultimo; // since the last one came

public slots:
    // The member name becomes the event type, the first argument the detail and the second an int
    // value. A missing argument gives an empty string or 0, because value() falls back to an
    // invalid QVariant.
    void sinal(const QDBusMessage& mensagem)
    {
        LeitorNoBarramento::Evento evento;
        evento.tipo = mensagem.member();
        const QVariantList argumentos = mensagem.arguments();
        evento.detalhe = argumentos.value(0).toString();
        evento.valor = argumentos.value(1).toInt();
        evento.origem = {mensagem.service(), mensagem.path()};
        eventos.push_back(evento);
        ultimo.start();
    }
};

// The reader's connection to the accessibility bus.
struct LeitorNoBarramento::Barramento {
    // The name includes this object's address, so two readers in one process get distinct named
    // connections; the destructor drops the connection by that same name.
    explicit Barramento(const QString& endereco)
        : nome(QStringLiteral("leitor-%1").arg(reinterpret_cast<quintptr>(this)))
        , conexao(QDBusConnection::connectToBus(endereco, nome))
    {
    }
    ~Barramento() { QDBusConnection::disconnectFromBus(nome); }

    // Only builds the call; each caller chooses whether to send it blocking or asynchronously.
    QDBusMessage pergunta(const Objeto& objeto, const QString& interface, const QString& metodo,
                          const QVariantList& argumentos = {}) const
    {
        QDBusMessage mensagem = QDBusMessage::createMethodCall(objeto.servico, objeto.caminho, interface, metodo);
        mensagem.setArguments(argumentos);
        return mensagem;
    }

    const QString nome;
    QDBusConnection conexao;
    Ouvinte ouvinte;
};

bool LeitorNoBarramento::ehPrograma()
{
    return qEnvironmentVariableIsSet(kVariavel);
}

bool LeitorNoBarramento::inicia(QProcess& processo, const QString& programa, const QStringList& argumentos)
{
    // A bare name is looked up on PATH. A missing or non-executable file sets m_ausente rather
    // than m_falha, which tells an absent tool apart from one that failed.
    const QString caminho = programa.startsWith(QLatin1Char('/')) ? programa : QStandardPaths::findExecutable(programa);
    if (caminho.isEmpty() || !QFileInfo(caminho).isExecutable()) {
        m_ausente = programa + QStringLiteral(" is not installed (scripts/install-deps.sh installs it)");
        return false;
    }
    processo.start(caminho, argumentos);
    if (!processo.waitForStarted(kEspera)) {
        m_falha = programa + QStringLiteral(": ") + processo.errorString();
        return false;
    }
    return true;
}

LeitorNoBarramento::LeitorNoBarramento()
{
    // Whatever failure m_x reports is carried over, and nothing more is started.
    m_ausente = m_x.ausente();
    m_falha = m_x.falha();
    if (!m_ausente.isEmpty() || !m_falha.isEmpty())
        return;

    // Standard output is kept apart from standard error, so the first line read is the address
    // that --print-address prints.
    m_sessao.setProcessChannelMode(QProcess::SeparateChannels);
    if (!inicia(m_sessao, QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")}))
        return;
    // Waits for a whole line or for the daemon to exit; the second check tells which of the two
    // ended the wait.
    if (!aguarda([&] { return m_sessao.canReadLine() || m_sessao.state() == QProcess::NotRunning; }, kEspera)
        || !m_sessao.canReadLine()) {
        m_falha = QStringLiteral("the session bus did not start: ") + QString::fromLocal8Bit(m_sessao.readAllStandardError());
        return;
    }
    m_endereco = QString::fromLocal8Bit(m_sessao.readLine()).trimmed();

    // The launcher gets the new session bus address and DISPLAY from m_x.tela(), in place of the
    // caller's own values.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DISPLAY"), m_x.tela());
    ambiente.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_endereco);
    m_atspi.setProcessEnvironment(ambiente);
    if (!inicia(m_atspi, kLancador, {QStringLiteral("--launch-immediately")}))
        return;

    // The accessibility bus, by the address the session bus gives for it.
    const QString nomeSessao = QStringLiteral("sessao-%1").arg(reinterpret_cast<quintptr>(this));
    QString enderecoA11y;
    {
        // A temporary named connection, used only to ask for the accessibility bus address. It
        // goes out of scope at the closing brace, before disconnectFromBus drops its name.
        QDBusConnection sessao = QDBusConnection::connectToBus(m_endereco, nomeSessao);
        const auto registrado = [&] {
            // The launcher may still be starting, so this polls until the name org.a11y.Bus is
            // registered.
            return sessao.isConnected() && sessao.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")).value();
        };
        if (aguarda(registrado, kEspera)) {
            const QDBusMessage resposta = sessao.call(
                QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                               QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
                QDBus::Block, kEspera);
            if (resposta.type() == QDBusMessage::ReplyMessage && !resposta.arguments().isEmpty())
                enderecoA11y = resposta.arguments().first().toString();
        }
    }
    QDBusConnection::disconnectFromBus(nomeSessao);
    if (enderecoA11y.isEmpty()) {
        // The launcher's error output is attached, since a failure to answer most likely shows
        // there.
        m_falha = QStringLiteral("at-spi gave no accessibility bus: ") + QString::fromLocal8Bit(m_atspi.readAllStandardError());
        return;
    }
    // All later queries go over this connection. m_barramento stays null after any earlier
    // failure, and iniciaPrograma and escuta check for that.
    m_barramento = std::make_unique<Barramento>(enderecoA11y);
    if (!m_barramento->conexao.isConnected())
        m_falha = QStringLiteral("the reader cannot connect to the accessibility bus ") + enderecoA11y;
}

LeitorNoBarramento::~LeitorNoBarramento()
{
    // Stops things in the reverse of their start order: the program, the reader's connection, the
    // launcher, then the session daemon the launcher runs on.
    para(m_programa);
    m_barramento.reset();
    para(m_atspi);
    para(m_sessao);
}

bool LeitorNoBarramento::iniciaPrograma(const QString& sinal, int ms)
{
    // Needs a working bus and no failure left over from the constructor.
    if (!m_barramento || !m_falha.isEmpty())
        return false;
    QProcessEnvironment ambiente = m_x.ambiente(QProcessEnvironment::systemEnvironment());
    ambiente.insert(QString::fromLatin1(kVariavel), QStringLiteral("1"));
    // The program uses the same session bus, so its accessibility bridge finds the at-spi bus the
    // reader is connected to.
    ambiente.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_endereco);
    // A reader is there: the bridge need not wait for the desktop to say so.
    ambiente.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    iniciaDeNovo(m_programa, ambiente);
    // Ready means the program printed sinal. An exit before that ends the wait early, and the
    // failure carries all the output so far.
    const bool pronto = aguarda(
        [&] { return saida().contains(sinal) || m_programa.state() == QProcess::NotRunning; }, ms);
    if (!pronto || !saida().contains(sinal)) {
        m_falha = QStringLiteral("the program did not get ready:\n") + saida();
        return false;
    }
    // Printing sinal is not enough: the program must also appear as a child of the registry root.
    if (!aguarda([&] { return programa().valido(); }, kEspera)) {
        m_falha = QStringLiteral("the program is not on the accessibility bus:\n") + saida();
        return false;
    }
    // Cleared on success, because the failing filhos calls made while polling programa() set
    // m_falha along the way.
    m_falha.clear();
    return true;
}

// Runs inside the program under test. A local event loop reads lines of the form "<number>
// <request>" from standard input, passes each request to faz, processes events and prints "feito
// <number>". The request "fim", or the end of input, quits the loop.
void LeitorNoBarramento::atende(const std::function<void(const QString&)>& faz)
{
    QEventLoop laco;
    QByteArray lido;
    QSocketNotifier entrada(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entrada, &QSocketNotifier::activated, &laco, [&] {
        char bloco[4096];
        const ssize_t n = ::read(STDIN_FILENO, bloco, sizeof bloco);
        if (n <= 0) {
            laco.quit(); // the reader went
            return;
        }
        lido.append(bloco, n);
        // Input may arrive in pieces or several lines at once. Complete lines are consumed, and a
        // partial line waits in lido for the next read.
        for (qsizetype fim = lido.indexOf('\n'); fim >= 0; fim = lido.indexOf('\n')) {
            const QString linha = QString::fromUtf8(lido.left(fim));
            lido.remove(0, fim + 1);
            // For "7 clica botao", numero is "7" and pedido is "clica botao".
            const QString numero = linha.section(QLatin1Char(' '), 0, 0);
            const QString pedido = linha.section(QLatin1Char(' '), 1);
            if (pedido == QLatin1String("fim")) {
                laco.quit();
                return;
            }
            faz(pedido);
            // Events are processed before the acknowledgement, so what faz set off has run when
            // the reader sees "feito".
            QCoreApplication::processEvents();
            std::printf("feito %s\n", qPrintable(numero));
            // Flushed at once, because stdout to a pipe is buffered and pede would otherwise not
            // see the line.
            std::fflush(stdout);
        }
    });
    laco.exec();
}

bool LeitorNoBarramento::pede(const QString& pedido)
{
    // Numbers start at 1 and grow with each request, and the acknowledgement repeats the number.
    // For example, the third request is written as "3 <request>" and awaited as "feito 3".
    const QString numero = QString::number(++m_pedidos);
    m_programa.write((numero + QLatin1Char(' ') + pedido + QLatin1Char('\n')).toUtf8());
    // atende quits on "fim" without printing anything, so no acknowledgement is awaited.
    if (pedido == QLatin1String("fim"))
        return true;
    const QString feito = QStringLiteral("feito ") + numero + QLatin1Char('\n');
    if (aguarda([&] { return saida().contains(feito) || m_programa.state() == QProcess::NotRunning; }, kEspera)
        && saida().contains(feito))
        return true;
    m_falha = QStringLiteral("the program did not do \"") + pedido + QStringLiteral("\":\n") + saida();
    return false;
}

bool LeitorNoBarramento::aguardaFimPrograma(int ms)
{
    // Output is read either way, so saida() keeps everything up to the end. A program still
    // running after ms is stopped and false is returned.
    if (aguarda([&] { return m_programa.state() == QProcess::NotRunning; }, ms)) {
        saida();
        return true;
    }
    para(m_programa);
    saida();
    return false;
}

QString LeitorNoBarramento::saida()
{
    // Appends only what arrived since the last call, so m_saida accumulates the whole output and
    // repeated calls see earlier lines too.
    m_saida += QString::fromLocal8Bit(m_programa.readAll());
    return m_saida;
}

bool LeitorNoBarramento::escuta()
{
    if (!m_barramento)
        return false;
    const Objeto registro{QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry")};
    // The event asked for, and the signal it comes as: a change of value of a combo comes as a
    // change of its selection.
    struct Sinal {
        const char* evento;
        const char* interface;
        const char* membro;
    };
    const Sinal sinais[] = {{"object:state-changed", "org.a11y.atspi.Event.Object", "StateChanged"},
                            {"focus:", "org.a11y.atspi.Event.Focus", "Focus"},
                            {"object:value-changed", "org.a11y.atspi.Event.Object", "SelectionChanged"}};
    for (const auto& [evento, interface, membro] : sinais) {
        // Each event is first registered with the at-spi registry. Then the matching signal, from
        // any sender and any path, is routed to Ouvinte::sinal.
        const QDBusMessage resposta = m_barramento->conexao.call(
            m_barramento->pergunta(registro, QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"),
                                   {QString::fromLatin1(evento)}),
            QDBus::Block, kEspera);
        // The first failure stops the loop, so the events after it are neither registered nor
        // listened to.
        if (resposta.type() != QDBusMessage::ReplyMessage) {
            m_falha = resposta.errorMessage();
            return false;
        }
        if (!m_barramento->conexao.connect({}, {}, QString::fromLatin1(interface), QString::fromLatin1(membro),
                                           &m_barramento->ouvinte, SLOT(sinal(QDBusMessage)))) {
            m_falha = QStringLiteral("the reader cannot listen to ") + QString::fromLatin1(evento);
            return false;
        }
    }
    return true;
}

std::vector<LeitorNoBarramento::Evento> LeitorNoBarramento::ouvidos(int ms)
{
    Ouvinte& ouvinte = m_barramento->ouvinte;
    // Waits until events have arrived and none has come for 500 ms, or until ms runs out. With no
    // events at all, it waits the whole ms.
    aguarda([&] { return !ouvinte.eventos.empty() && ouvinte.ultimo.elapsed() > 500; }, ms);
    // Hands the events over and leaves the list empty, so each call sees only events that are new
    // since the previous one.
    return std::exchange(ouvinte.eventos, {});
}

LeitorNoBarramento::Objeto LeitorNoBarramento::programa()
{
    // The program is taken to be the first application registered under the root of this private
    // bus; with none registered yet, the result is empty and iniciaPrograma keeps polling.
    const Objeto registro{QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root")};
    const std::vector<Objeto> programas = filhos(registro);
    return programas.empty() ? Objeto{} : programas.front();
}

std::vector<LeitorNoBarramento::Objeto> LeitorNoBarramento::filhos(const Objeto& objeto)
{
    std::vector<Objeto> lista;
    const QDBusMessage resposta = m_barramento->conexao.call(
        m_barramento->pergunta(objeto, QString::fromLatin1(kAcessivel), QStringLiteral("GetChildren")), QDBus::Block,
        kEspera);
    if (resposta.type() != QDBusMessage::ReplyMessage || resposta.arguments().isEmpty()) {
        m_falha = resposta.errorMessage();
        return lista;
    }
    // The reply is an array of (service, path) structures. Unlike objetoDe, this keeps the null
    // path as it is.
    const auto argumento = resposta.arguments().first().value<QDBusArgument>();
    argumento.beginArray();
    while (!argumento.atEnd()) {
        Objeto filho;
        QDBusObjectPath caminho;
        argumento.beginStructure();
        argumento >> filho.servico >> caminho;
        argumento.endStructure();
        filho.caminho = caminho.path();
        lista.push_back(filho);
    }
    argumento.endArray();
    return lista;
}

QString LeitorNoBarramento::nome(const Objeto& objeto)
{
    const QDBusMessage resposta = m_barramento->conexao.call(
        m_barramento->pergunta(objeto, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                               {QString::fromLatin1(kAcessivel), QStringLiteral("Name")}),
        QDBus::Block, kEspera);
    if (resposta.type() != QDBusMessage::ReplyMessage || resposta.arguments().isEmpty()) {
        m_falha = resposta.errorMessage();
        return {};
    }
    // Properties.Get wraps the value in a D-Bus variant, which is unwrapped here.
    return resposta.arguments().first().value<QDBusVariant>().variant().toString();
}

uint LeitorNoBarramento::papel(const Objeto& objeto)
{
    const QDBusMessage resposta = m_barramento->conexao.call(
        m_barramento->pergunta(objeto, QString::fromLatin1(kAcessivel), QStringLiteral("GetRole")), QDBus::Block, kEspera);
    if (resposta.type() != QDBusMessage::ReplyMessage || resposta.arguments().isEmpty()) {
        m_falha = resposta.errorMessage();
        return 0;
    }
    return resposta.arguments().first().toUInt();
}

quint64 LeitorNoBarramento::estados(const Objeto& objeto)
{
    const QDBusMessage resposta = m_barramento->conexao.call(
        m_barramento->pergunta(objeto, QString::fromLatin1(kAcessivel), QStringLiteral("GetState")), QDBus::Block, kEspera);
    if (resposta.type() != QDBusMessage::ReplyMessage || resposta.arguments().isEmpty()) {
        m_falha = resposta.errorMessage();
        return 0;
    }
    // The state set arrives as an array of 32-bit words, the first holding the low bits: the words
    // {0x4, 0x1} give 0x100000004.
    const auto argumento = resposta.arguments().first().value<QDBusArgument>();
    quint64 bits = 0;
    int parte = 0;
    argumento.beginArray();
    while (!argumento.atEnd()) {
        uint palavra = 0;
        argumento >> palavra;
        bits |= quint64(palavra) << (32 * parte++);
    }
    argumento.endArray();
    return bits;
}

QRect LeitorNoBarramento::extensao(const Objeto& objeto)
{
    const QDBusMessage resposta = m_barramento->conexao.call(
        m_barramento->pergunta(objeto, QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GetExtents"),
                               {uint(0)}), // on the screen
        QDBus::Block, kEspera);
    if (resposta.type() != QDBusMessage::ReplyMessage || resposta.arguments().isEmpty()) {
        m_falha = resposta.errorMessage();
        return {};
    }
    const auto argumento = resposta.arguments().first().value<QDBusArgument>();
    int x = 0;
    int y = 0;
    int largura = 0;
    int altura = 0;
    argumento.beginStructure();
    argumento >> x >> y >> largura >> altura;
    argumento.endStructure();
    return QRect(x, y, largura, altura);
}

bool LeitorNoBarramento::acao(const Objeto& objeto, int indice)
{
    const QDBusMessage resposta = m_barramento->conexao.call(
        m_barramento->pergunta(objeto, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"), {indice}),
        QDBus::Block, kEspera);
    if (resposta.type() != QDBusMessage::ReplyMessage || resposta.arguments().isEmpty()) {
        m_falha = resposta.errorMessage();
        return false;
    }
    // The reply's boolean is whether the program carried out the action.
    return resposta.arguments().first().toBool();
}

QStringList LeitorNoBarramento::acoes(const Objeto& objeto)
{
    const QDBusMessage resposta = m_barramento->conexao.call(
        m_barramento->pergunta(objeto, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("GetActions")),
        QDBus::Block, kEspera);
    if (resposta.type() != QDBusMessage::ReplyMessage || resposta.arguments().isEmpty()) {
        m_falha = resposta.errorMessage();
        return {};
    }
    // Each its name, description and key binding.
    QStringList nomes;
    const auto argumento = resposta.arguments().first().value<QDBusArgument>();
    argumento.beginArray();
    while (!argumento.atEnd()) {
        QString nomeAcao, descricao, tecla;
        argumento.beginStructure();
        argumento >> nomeAcao >> descricao >> tecla;
        argumento.endStructure();
        nomes << nomeAcao;
    }
    argumento.endArray();
    return nomes;
}

QString LeitorNoBarramento::texto(const Objeto& objeto)
{
    const QDBusMessage resposta = m_barramento->conexao.call(
        m_barramento->pergunta(objeto, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"), {0, -1}),
        QDBus::Block, kEspera);
    if (resposta.type() != QDBusMessage::ReplyMessage || resposta.arguments().isEmpty()) {
        m_falha = resposta.errorMessage();
        return {};
    }
    return resposta.arguments().first().toString();
}

// Depth-first in child order, returning the first match; an empty nomeProcurado matches any name.
// Each child visited costs one blocking call, or two when its name must be compared.
LeitorNoBarramento::Objeto LeitorNoBarramento::procura(const Objeto& raiz, uint papelProcurado, const QString& nomeProcurado)
{
    for (const Objeto& filho : filhos(raiz)) {
        const uint papelFilho = papel(filho);
        if (papelFilho == papelProcurado && (nomeProcurado.isEmpty() || nome(filho) == nomeProcurado))
            return filho;
        // A table's children are its cells: the reader does not list them.
        if (papelFilho == kPapelTabela)
            continue;
        if (const Objeto achado = procura(filho, papelProcurado, nomeProcurado); achado.valido())
            return achado;
    }
    return {};
}

std::vector<LeitorNoBarramento::Objeto> LeitorNoBarramento::todos(const Objeto& raiz, uint papelProcurado)
{
    std::vector<Objeto> achados;
    for (const Objeto& filho : filhos(raiz)) {
        const uint papelFilho = papel(filho);
        if (papelFilho == papelProcurado)
            achados.push_back(filho);
        // The same rule as in procura: a table can match, but its cells are not searched.
        if (papelFilho == kPapelTabela)
            continue;
        const std::vector<Objeto> dentro = todos(filho, papelProcurado);
        achados.insert(achados.end(), dentro.begin(), dentro.end());
    }
    return achados;
}

int LeitorNoBarramento::linhas(const Objeto& tabela)
{
    const QDBusMessage resposta = m_barramento->conexao.call(
        m_barramento->pergunta(tabela, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                               {QStringLiteral("org.a11y.atspi.Table"), QStringLiteral("NRows")}),
        QDBus::Block, kEspera);
    if (resposta.type() != QDBusMessage::ReplyMessage || resposta.arguments().isEmpty()) {
        m_falha = resposta.errorMessage();
        return -1;
    }
    // Gives -1 on failure, so a failed call differs from an empty table's 0.
    return resposta.arguments().first().value<QDBusVariant>().variant().toInt();
}

int LeitorNoBarramento::colunas(const Objeto& tabela)
{
    const QDBusMessage resposta = m_barramento->conexao.call(
        m_barramento->pergunta(tabela, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                               {QStringLiteral("org.a11y.atspi.Table"), QStringLiteral("NColumns")}),
        QDBus::Block, kEspera);
    if (resposta.type() != QDBusMessage::ReplyMessage || resposta.arguments().isEmpty()) {
        m_falha = resposta.errorMessage();
        return -1;
    }
    return resposta.arguments().first().value<QDBusVariant>().variant().toInt();
}

LeitorNoBarramento::Objeto LeitorNoBarramento::celula(const Objeto& tabela, int linha, int coluna)
{
    const QDBusMessage resposta = m_barramento->conexao.call(
        m_barramento->pergunta(tabela, QStringLiteral("org.a11y.atspi.Table"), QStringLiteral("GetAccessibleAt"),
                               {linha, coluna}),
        QDBus::Block, kEspera);
    if (resposta.type() != QDBusMessage::ReplyMessage || resposta.arguments().isEmpty()) {
        m_falha = resposta.errorMessage();
        return {};
    }
    // A null reference in the reply gives an empty Objeto through objetoDe.
    return objetoDe(resposta.arguments().first());
}

LeitorNoBarramento::Objeto LeitorNoBarramento::cabecalho(const Objeto& tabela, int coluna)
{
    const QDBusMessage resposta = m_barramento->conexao.call(
        m_barramento->pergunta(tabela, QStringLiteral("org.a11y.atspi.Table"), QStringLiteral("GetColumnHeader"), {coluna}),
        QDBus::Block, kEspera);
    if (resposta.type() != QDBusMessage::ReplyMessage || resposta.arguments().isEmpty()) {
        m_falha = resposta.errorMessage();
        return {};
    }
    return objetoDe(resposta.arguments().first());
}

// Gives one name per entry of quais, in the same order, with empty text for a cell that could not
// be read. Within a batch of kDeUmaVez, every cell lookup is sent before any reply is awaited, and
// then every name lookup, so a batch costs about two round trips rather than two per cell.
QStringList LeitorNoBarramento::celulas(const Objeto& tabela, const std::vector<std::pair<int, int>>& quais)
{
    QStringList nomes;
    const auto responde = [this](QDBusPendingCall& pedido) {
        // On failure the error goes to m_falha and an invalid QVariant is returned, which objetoDe
        // and value<QDBusVariant>() turn into empty results.
        pedido.waitForFinished();
        const QDBusMessage resposta = pedido.reply();
        if (resposta.type() != QDBusMessage::ReplyMessage || resposta.arguments().isEmpty()) {
            m_falha = resposta.errorMessage();
            return QVariant();
        }
        return resposta.arguments().first();
    };
    for (std::size_t inicio = 0; inicio < quais.size(); inicio += kDeUmaVez) {
        const std::size_t fim = std::min(quais.size(), inicio + kDeUmaVez);
        std::vector<QDBusPendingCall> pedidos;
        for (std::size_t i = inicio; i < fim; ++i)
            pedidos.push_back(m_barramento->conexao.asyncCall(
                m_barramento->pergunta(tabela, QStringLiteral("org.a11y.atspi.Table"), QStringLiteral("GetAccessibleAt"),
                                       {quais[i].first, quais[i].second}),
                kEspera));
        std::vector<QDBusPendingCall> nomesPedidos;
        for (QDBusPendingCall& pedido : pedidos) {
            const Objeto celula = objetoDe(responde(pedido));
            if (!celula.valido()) {
                // A failed pending call stands in for the missing cell, so nomesPedidos stays
                // aligned with pedidos and nomes keeps one entry per cell.
                nomesPedidos.push_back(QDBusPendingCall::fromError(QDBusError(QDBusError::InvalidArgs, m_falha)));
                continue;
            }
            nomesPedidos.push_back(m_barramento->conexao.asyncCall(
                m_barramento->pergunta(celula, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                       {QString::fromLatin1(kAcessivel), QStringLiteral("Name")}),
                kEspera));
        }
        // Replies are awaited in the order the lookups were sent, which is the order of quais.
        for (QDBusPendingCall& pedido : nomesPedidos)
            nomes << responde(pedido).value<QDBusVariant>().variant().toString();
    }
    return nomes;
}

#include "LeitorNoBarramento.moc"
