/*
 * A modal dialog base for one reconciliation type. It builds the form, loads the justifications
 * and the read mark, closes itself when no justification exists, and fills the status list when
 * the type is picked. On Confirmar it checks the description, the justification and the type. Mode
 * "S" only copies the choices into the gsMassa globals; any other mode goes to confirmaModo, and a
 * mode that call refuses resets gsMassaConfirmado to "N". The dialog is accepted whenever
 * protegido reports that step completed, including a refused mode.
 */
#include "manual/FormConcilSimples.h"

#include "manual/ResumoConcil.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/widgets/CaixaMultilinha.h"
#include "shell/widgets/ComboDados.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString conexao()
{
    // Every query of these dialogs runs on the connection string fnStrConexao builds for
    // gsSistema.
    return fnStrConexao(gsSistema, false);
}

void aviso(const QString& texto)
{
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Information);
}

} // namespace

FormConcilSimples::FormConcilSimples(const Tipo& tipo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_tipo(tipo)
{
    setWindowTitle(m_tipo.sCaption);
    setModal(true);

    auto* frame = new QGroupBox(QStringLiteral("Descrição"), this);
    frame->setObjectName(QStringLiteral("Frame2"));
    QFont negrito = frame->font();
    negrito.setBold(true);
    frame->setFont(negrito);
    frame->setForegroundRole(QPalette::Highlight);
    auto* grade = new QGridLayout(frame);
    cboDominio = new QComboBox(frame);
    cboDominio->setObjectName(QStringLiteral("cboDominio"));
    cboDominio->addItem(m_tipo.sTexto);
    // No type starts chosen, so the status list stays empty until the user picks it, and the type
    // check in cmdConfirma_Click refuses a confirmation before then.
    cboDominio->setCurrentIndex(-1);
    dcConc = new ComboDados(frame);
    dcConc->setObjectName(QStringLiteral("dcConc"));
    dcJust = new ComboDados(frame);
    dcJust->setObjectName(QStringLiteral("dcJust"));
    txtDesc = new CaixaMultilinha(frame);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    txtDesc->setMaxLength(100);
    txtDesc->setFixedHeight(60);
    const auto rotulo = [&](const char* nome, const QString& texto) {
        auto* label = new QLabel(texto, frame);
        label->setObjectName(QLatin1String(nome));
        return label;
    };
    grade->addWidget(rotulo("Label3", QStringLiteral("Tipo de Conciliação")), 0, 0);
    grade->addWidget(cboDominio, 1, 0);
    grade->addWidget(rotulo("lblCxa", QStringLiteral("Status de Conciliação")), 2, 0);
    grade->addWidget(dcConc, 3, 0);
    grade->addWidget(rotulo("Label2", QStringLiteral("Justificativa")), 4, 0);
    grade->addWidget(dcJust, 5, 0);
    grade->addWidget(rotulo("Label1", QStringLiteral("Descreva os motivos das Mudanças de Conciliação")), 6, 0);
    grade->addWidget(txtDesc, 7, 0);

    auto* botoes = new QWidget(this);
    botoes->setObjectName(QStringLiteral("Frame1"));
    auto* linha = new QHBoxLayout(botoes);
    linha->addStretch(1);
    cmdConfirma = new QPushButton(QStringLiteral("&Confirmar"), botoes);
    cmdConfirma->setObjectName(QStringLiteral("cmdConfirma"));
    cmdCancelar = new QPushButton(QStringLiteral("C&ancelar"), botoes);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    for (QPushButton* b : {cmdConfirma, cmdCancelar}) {
        b->setFont(negrito);
        b->setAutoDefault(false);
        linha->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(botoes);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // activated fires only on a user pick, so the status list is loaded through cboDominio_Click,
    // with a failure reported by protegido instead of escaping the slot.
    connect(cboDominio, &QComboBox::activated, this,
            [this] { protegido(FraseErro::Operacao, [&] { cboDominio_Click(); }); });
    connect(cmdConfirma, &QPushButton::clicked, this, [this] { cmdConfirma_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Whether the load completed; showEvent skips the activation check when it did not.
    m_carregado = protegido(FraseErro::Operacao, [&] { Form_Load(); });
}

void FormConcilSimples::Form_Load()
{
    // Set to "N" here so that closing with Cancelar, or any close before modoSelecao, leaves the
    // mass choices unconfirmed.
    gsMassaConfirmado = QStringLiteral("N");
    // Taken at load and carried by escolha(), so an item reconciled elsewhere after this point is
    // refused as Alterado when written under this dialog's choices.
    m_marca = manual::fnMarcaLeitura();
    // Kept in m_rsJust, because Form_Activate counts the same recordset to decide whether the
    // dialog may stay open.
    m_rsJust = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_JUST NULL"), conexao());
    dcJust->setRowSource(m_rsJust, QStringLiteral("just_desc"), QStringLiteral("just_codigo"));
}

void FormConcilSimples::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Runs the activation once per dialog, and not at all when Form_Load failed.
    if (m_ativado || !m_carregado)
        return;
    m_ativado = true;
    protegido(FraseErro::Operacao, [&] { Form_Activate(); });
}

void FormConcilSimples::Form_Activate()
{
    // A missing, closed or empty justification recordset makes the dialog unusable: the user is
    // warned and the dialog closes.
    if (!m_rsJust || !m_rsJust->isOpen() || m_rsJust->recordCount() == 0) {
        aviso(QStringLiteral("Não há justificativas cadastradas!"));
        // The reject is queued to the event loop, so the dialog closes after showEvent has
        // returned rather than in the middle of being shown.
        QTimer::singleShot(0, this, [this] { reject(); });
    }
}

void FormConcilSimples::cboDominio_Click()
{
    // The list holds one item, so a pick is index 0 and sends the type's filter; any other index
    // calls the procedure with nothing after it.
    const QString filtro = cboDominio->currentIndex() == 0 ? m_tipo.sFiltro : QString();
    dcConc->setRowSource(goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_SC_IN ") + filtro, conexao()),
                         QStringLiteral("SC_Descricao"), QStringLiteral("SC_Codigo"));
}

QString FormConcilSimples::status() const
{
    return dcConc->boundText();
}

QString FormConcilSimples::justificativa() const
{
    return dcJust->boundText();
}

QString FormConcilSimples::descricao() const
{
    return txtDesc->text();
}

manual::EscolhaConcil FormConcilSimples::escolha() const
{
    manual::EscolhaConcil e;
    e.sTipo = m_tipo.sCodigo;
    e.sStatus = status();
    e.sJustificativa = justificativa();
    e.sDescricao = descricao();
    e.sUsuario = gsUsuario;
    // Every header this dialog builds carries the mark from load time, not the time of
    // confirmation.
    e.marca = m_marca;
    return e;
}

void FormConcilSimples::cmdConfirma_Click()
{
    // The checks run in this order and stop at the first failure; the warning leaves the dialog
    // open for correction.
    if (descricao().isEmpty()) {
        aviso(QStringLiteral("Você deve digitar a Descrição!"));
        return;
    }
    if (justificativa().isEmpty()) {
        aviso(QStringLiteral("Você deve escolher uma justificativa!"));
        return;
    }
    if (cboDominio->currentIndex() < 0) {
        aviso(QStringLiteral("Você deve escolher um Tipo de Conciliação!"));
        return;
    }
    const bool concluido = protegido(FraseErro::Operacao, [&] {
        // gsModoConcil is set by the opener before showing the dialog; "S" writes nothing and only
        // hands the choices back through globals.
        if (gsModoConcil == QLatin1String("S")) {
            modoSelecao();
        } else if (!confirmaModo()) {
            ui::msgBox(QStringLiteral("O modo de conciliação manual não é válido."), ui::Buttons::Ok,
                       ui::Icon::Exclamation, QStringLiteral("Atenção"));
            gsMassaConfirmado = QStringLiteral("N");
        }
    });
    // Only when protegido reports no failure; after an error box the dialog stays open.
    if (concluido)
        accept();
}

void FormConcilSimples::modoSelecao()
{
    gsMassaTipos = m_tipo.sCodigo;
    gsMassaStatus = status();
    gsMassaJustificativa = justificativa();
    gsMassaDescricao = descricao();
    gsMassaUsuario = gsUsuario;
    gsMassaConfirmado = QStringLiteral("S");
}

void FormConcilSimples::avisoNaoRealizada(const QString& sMotivo) const
{
    manual::aviso::naoRealizada(sMotivo);
}

void FormConcilSimples::avisoRealizada()
{
    manual::aviso::realizada();
}

void FormConcilSimples::avisaReload() const
{
    // pbReload is optional: a caller that set no pointer is not told to reload.
    if (pbReload)
        *pbReload = true;
}
