#include "shell/dialogs/ProgressoConsulta.h"

#include "dbengine/ProgressHook.h"
#include "dbengine/ReleaseMemory.h"
#include "platform/ui/NestedLoop.h"
#include "platform/ui/Progress.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace {

// How often the windows are painted while a command runs.
constexpr qint64 kIntervaloMs = 50;

ProgressoConsulta* atual = nullptr;

// The notice of the cancelled search whose error is on its way to the error box.
std::optional<QString> avisoPendente;

// The last search under way ended by the user's cancel.
bool ultimaCancelada = false;

// A print's long task: the window of the search under way, or one of its own.
class TarefaLonga : public ui::LongTask {
public:
    explicit TarefaLonga(const QString& acao)
        : m_progresso(QStringLiteral("Impressão cancelada."), acao.isEmpty() ? QStringLiteral("Consultando...") : acao)
    {
    }
    bool step() override { return atual->passo(); }

private:
    ProgressoConsulta m_progresso;
};

} // namespace

class ProgressoConsulta::Janela : public QDialog {
public:
    explicit Janela(QString acao)
        : m_acao(std::move(acao))
    {
        setObjectName(QStringLiteral("frmProgresso"));
        setWindowTitle(ui::appTitle());
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        // Modal without a loop of its own: the search goes on, the other windows paint but
        // take no input, so that nothing starts a second command on the connection.
        setWindowModality(Qt::ApplicationModal);
        m_texto = new QLabel(this);
        m_texto->setObjectName(QStringLiteral("lblProgresso"));
        m_texto->setMinimumWidth(260);
        auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
        cancelar->setObjectName(QStringLiteral("cmdCancelar"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_texto);
        layout->addWidget(cancelar, 0, Qt::AlignHCenter);
        connect(cancelar, &QPushButton::clicked, this, [this] { reject(); });
    }

    void mostra(qint64 decorridoMs)
    {
        const qint64 segundos = decorridoMs / 1000;
        m_texto->setText(m_cancelado ? QStringLiteral("Cancelando...")
                                     : QStringLiteral("%1 %2:%3")
                                           .arg(m_acao)
                                           .arg(segundos / 60)
                                           .arg(segundos % 60, 2, 10, QLatin1Char('0')));
        if (!isVisible())
            show();
    }

    bool cancelado() const { return m_cancelado; }

    // The button, Esc and the window's close all ask the search to stop; the window stays
    // until the command has ended.
    void reject() override
    {
        m_cancelado = true;
        m_texto->setText(QStringLiteral("Cancelando..."));
    }

private:
    QString m_acao;
    QLabel* m_texto = nullptr;
    bool m_cancelado = false;
};

ProgressoConsulta::ProgressoConsulta(QString aviso, QString acao)
    : m_aviso(std::move(aviso))
    , m_acao(std::move(acao))
{
    if (atual)
        return;
    atual = this;
    m_dono = true;
    m_excecoes = std::uncaught_exceptions();
    avisoPendente.reset();
    ultimaCancelada = false;
    m_relogio.start();
    dbengine::setProgressHook([this] { return passo(); });
}

ProgressoConsulta::ProgressoConsulta(const std::function<void()>& semResultado, QString aviso)
    : ProgressoConsulta(std::move(aviso))
{
    semResultado();
}

ProgressoConsulta::~ProgressoConsulta()
{
    if (!m_dono)
        return;
    dbengine::setProgressHook({});
    atual = nullptr;
    if (std::uncaught_exceptions() <= m_excecoes)
        return;
    // Left by the error of the cancelled command: the error box says what the user did.
    ultimaCancelada = m_janela && m_janela->cancelado();
    if (ultimaCancelada)
        avisoPendente = m_aviso;
    // The rows the search had read are gone with its error: their memory goes back now, not
    // when some window closes.
    try {
        dbengine::releaseMemory();
    } catch (...) {
        // memory kept for reuse is no failure of the search
    }
}

bool ProgressoConsulta::fnSegue()
{
    return !atual || atual->passo();
}

bool ProgressoConsulta::fnCancelado()
{
    return atual && atual->m_janela && atual->m_janela->cancelado();
}

bool ProgressoConsulta::fnCancelada()
{
    return ultimaCancelada;
}

std::optional<QString> ProgressoConsulta::fnTomaAvisoCancelamento()
{
    if (atual && atual->m_janela && atual->m_janela->cancelado())
        return atual->m_aviso;
    std::optional<QString> aviso;
    aviso.swap(avisoPendente);
    return aviso;
}

void ProgressoConsulta::sbRegistraTarefasLongas()
{
    ui::setLongTaskFactory(
        [](const QString& acao) -> std::unique_ptr<ui::LongTask> { return std::make_unique<TarefaLonga>(acao); });
}

QDialog* ProgressoConsulta::janelaAtual()
{
    return atual ? atual->m_janela.get() : nullptr;
}

bool ProgressoConsulta::passo()
{
    if (!m_dono)
        return atual->passo();
    const bool segue = !m_janela || !m_janela->cancelado();
    const qint64 agora = m_relogio.elapsed();
    // A command that an event below starts runs on without a second round of events.
    if (m_bombeando || agora - m_ultimoPasso < kIntervaloMs)
        return segue;
    m_ultimoPasso = agora;
    const int demora = ui::progressDelay();
    if (demora < 0 || agora < demora)
        return segue;
    if (!m_janela)
        m_janela = std::make_unique<Janela>(m_acao);
    m_janela->mostra(agora);
    m_bombeando = true;
    {
        const ui::NestedLoop laco;
        QCoreApplication::processEvents();
    }
    m_bombeando = false;
    return !m_janela->cancelado();
}
