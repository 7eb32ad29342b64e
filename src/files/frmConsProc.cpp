/*
 * Lists the processor runs scheduled for a status and date, and refreshes the list every 5
 * seconds. atualiza stops the timer while it queries and restarts it on every exit, so each
 * interval counts from the end of the previous refresh. m_caixasAbertas counts this dialog's open
 * message boxes, and the timer skips its refresh while any of them, or another modal window, is
 * up. A failing refresh shows its error box only once until a refresh succeeds. Cancelling checks
 * the user's access and the current row's status before running the status procedure, then
 * refreshes.
 */
#include "files/frmConsProc.h"

#include "access/VerificaAcesso.h"
#include "files/TelaExportados.h"
#include "platform/clock/Clock.h"
#include "platform/ui/Ui.h"
#include "shell/Artwork.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/JanelaDialogo.h"
#include "shell/regional/Regional.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "shell/widgets/MolduraLista.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace telaexp;

namespace {

QString strConexao()
{
    // The connection string for every query of this dialog.
    return fnStrConexao(gsSistema, false);
}

} // namespace

frmConsProc::frmConsProc(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmConsProc"));
    setWindowTitle(QStringLiteral("Consulta Lista de Processadores Agendados"));
    sbJanelaDialogo(this, true);

    auto* filtro = new QGroupBox(QStringLiteral("Filtro"), this);
    auto* g = new QGridLayout(filtro);
    dcStatus = nomeado(new ComboDados(filtro), "dcStatus");
    dcStatus->setMinimumWidth(180);
    dtpDataAtv = seletorData(filtro, "dtpDataAtv");
    g->addWidget(rotulo(filtro, QStringLiteral("Status:")), 0, 0);
    g->addWidget(dcStatus, 0, 1);
    g->addWidget(rotulo(filtro, QStringLiteral("Data:")), 0, 2);
    g->addWidget(dtpDataAtv, 0, 3);
    cmdLocalizar = botaoIcone(this, "cmdLocalizar", fnIconeLocalizar(), QStringLiteral("Localizar"));
    cmdLocalizar->setDefault(true);
    auto* topo = new QHBoxLayout;
    topo->addWidget(filtro, 1);
    topo->addWidget(cmdLocalizar, 0, Qt::AlignTop);

    dgCons = new GradeDados(this);
    stBar = new QStatusBar(this);
    cmdCancelar = botao(this, QStringLiteral("&Cancelar"), "cmdCancelar");
    cmdAjuda = botao(this, QStringLiteral("&Ajuda"), "cmdAjuda");
    cmdAjuda->setEnabled(false);
    cmdSair = botao(this, QStringLiteral("Sai&r"), "cmdSair");
    auto* lista = new QWidget(this);
    moldura::montaLista(lista, dgCons, stBar, {cmdCancelar, cmdAjuda, cmdSair});
    const QList<QLabel*> paineis = moldura::paineis(stBar, 2);
    m_painel1 = paineis[0];
    m_painel2 = paineis[1];
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(lista, 1);
    resize(680, 440);

    Timer_Atualizacao = new QTimer(this);
    Timer_Atualizacao->setObjectName(QStringLiteral("Timer_Atualizacao"));
    Timer_Atualizacao->setInterval(5000);
    connect(Timer_Atualizacao, &QTimer::timeout, this, &frmConsProc::Timer_Atualizacao_Timer);
    connect(cmdLocalizar, &QPushButton::clicked, this, [this] { sbAtualizaLista(); });
    connect(cmdCancelar, &QPushButton::clicked, this, &frmConsProc::cmdCancelar_Click);
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);

    // An empty set at once, so cmdCancelar_Click has a non-null list before the first load.
    rsAgendamentos = std::make_shared<ado::Recordset>();
    dtpDataAtv->setDate(appclock::now().date());
    // The first list is read only if the status combo loaded. The timer starts either way, so
    // later ticks still try to fill the list.
    const bool carregou = protegido(FraseErro::Operacao, [&] {
        rsStatus = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_EXEC_PROC_STATUS NULL"), strConexao());
        dcStatus->setRowSource(rsStatus, QStringLiteral("Sts_Descricao"), QStringLiteral("Sts_Codigo"));
    });
    if (carregou)
        sbAtualizaLista();
    Timer_Atualizacao->start();
}

void frmConsProc::aviso(const QString& texto, int icone, const QString& titulo)
{
    // The count covers the whole modal box, so a timer tick meanwhile does not reload the list
    // under it.
    ++m_caixasAbertas;
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon(icone), titulo);
    --m_caixasAbertas;
}

void frmConsProc::Timer_Atualizacao_Timer()
{
    // A box of this dialog (or of anything over it) is waiting for the user: the list
    // stays as the box found it until the next tick.
    QWidget* modal = QApplication::activeModalWidget();
    // The dialog itself may be the active modal widget when shown with exec; ticks still refresh
    // then, and stop only when something else is modal.
    if (m_caixasAbertas > 0 || (modal && modal != this))
        return;
    sbAtualizaLista();
}

bool frmConsProc::sbAtualizaLista()
{
    return atualiza(FraseErro::Operacao);
}

bool frmConsProc::atualiza(const QString& frase)
{
    // Restarting the timer on exit restarts its interval, so the next tick comes 5 seconds after
    // this refresh ends.
    Timer_Atualizacao->stop();
    m_painel1->setText(QStringLiteral("Atualizando..."));
    bool ok = false;
    {
        ui::BusyPointer ampulheta;
        try {
            const QString codigo = dcStatus->boundText();
            // No chosen status is sent as an unquoted Null, and a chosen code goes quoted by
            // fnAspas.
            const QString status = codigo.isEmpty() ? QStringLiteral("Null") : fnAspas(codigo);
            const QString data = regional::formatDate(dtpDataAtv->date(), QStringLiteral("DD/MM/YYYY"));
            ado::RecordsetPtr rs = goConexao->ExecutarSpSQL(
                QStringLiteral("CNC_CONS_EXEC_PROC ") + status + QStringLiteral(", ") + fnAspas(data), strConexao());
            // A null result becomes an empty set, so rsAgendamentos is never null after a refresh.
            rsAgendamentos = rs ? rs : std::make_shared<ado::Recordset>();
            dgCons->setDataSource(rsAgendamentos,
                                  {{QStringLiteral("Entrada"), QStringLiteral("Or_Nome"), {}, 200},
                                   {QStringLiteral("Data da Inclusão"), QStringLiteral("Atv_Data_Inc"), {}, 140},
                                   {QStringLiteral("Data Agendada"), QStringLiteral("Atv_Data_Atv"),
                                    QStringLiteral("dd/mm/yyyy hh:mm:ss"), 140},
                                   {QStringLiteral("Status"), QStringLiteral("Sts_Descricao"), {}, 120}});
            const int linhas = rsAgendamentos->isOpen() ? rsAgendamentos->recordCount() : 0;
            // For example, 1 row gives "1  Registro", 3 give "3  Registros", and 0 leaves the
            // panel empty.
            m_painel2->setText(linhas > 0 ? QString::number(linhas) + QStringLiteral("  Registro")
                                                + (linhas > 1 ? QStringLiteral("s") : QString())
                                          : QString());
            ok = true;
        } catch (const RunTimeError& erro) {
            m_painel1->clear();
            Timer_Atualizacao->start();
            // Only the first failure of a run of failures shows the box; the success path resets
            // the flag. So a lost connection does not raise a box on every 5-second tick.
            if (!m_falhaMostrada) {
                m_falhaMostrada = true;
                ++m_caixasAbertas;
                sbMostraErro(frase, erro);
                --m_caixasAbertas;
            }
            return false;
        }
    }
    m_falhaMostrada = false;
    m_painel1->clear();
    Timer_Atualizacao->start();
    return ok;
}

void frmConsProc::cmdCancelar_Click()
{
    try {
        // A profile without this access gets a warning, and the list is not reloaded.
        if (!fnVerificaAcesso(gsUsuario, 4542, 0)) {
            aviso(QStringLiteral("Seu perfil não está autorizado a cancelar processadores agendados!"),
                  int(ui::Icon::Exclamation), QStringLiteral("Atenção"));
            return;
        }
        if (!rsAgendamentos || !rsAgendamentos->isOpen() || rsAgendamentos->bof() || rsAgendamentos->eof()) {
            aviso(QStringLiteral("Nenhum registro foi selecionado!"), int(ui::Icon::Information));
            return;
        }
        const QVariant status = rsAgendamentos->field(QStringLiteral("Atv_Status"));
        const qint64 codigo = status.toLongLong();
        // Only codes 0 and 1 may be cancelled. A Null or any other code, such as 2, beeps and
        // warns without touching the database.
        if (status.isNull() || (codigo != 0 && codigo != 1)) {
            QApplication::beep();
            aviso(QStringLiteral("Só é possível cancelar uma transação Pendente ou Em andamento."),
                  int(ui::Icon::Information), QStringLiteral("Atenção!"));
            return;
        }
        const qint64 sequencia = rsAgendamentos->field(QStringLiteral("Or_Seq")).toLongLong();
        // Passes the row's Or_Seq, its current status code quoted, and '3' as the new status.
        goConexao->ExecutarCommandSQL(QStringLiteral("SP_CNC_EXEC_PROC_STS ") + QString::number(sequencia)
                                          + QStringLiteral(", ") + fnAspas(QString::number(codigo)) + QStringLiteral(", '3'"),
                                      strConexao());
    } catch (const RunTimeError& erro) {
        // Counted like any other box, so the timer leaves the list alone while the error is shown.
        ++m_caixasAbertas;
        sbMostraErro(FraseErro::CancelamentoAgendamento, erro);
        --m_caixasAbertas;
    }
    // After a cancel, and after the refusal of a run that changed meanwhile: the list shows
    // how things stand now.
    atualiza(FraseErro::CancelamentoAgendamento);
}
