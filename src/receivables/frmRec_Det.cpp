/*
 * Shows one receipt, identified by administrator, store, pay date and bank, along with its
 * bank-movement conciliation status, its source file and any manual MB conciliation. From there it
 * opens the receipt's ROs or a manual conciliation. sbCarregaRecebimento loads from gsRecAdm,
 * gsRecLoja, gsRecDataPag and giRecBanco and keeps the codes the buttons need.
 * fnCarregaROsRecebimento copies the receipt into the mass globals and fills grsPRecRecebimento
 * and four totals, which frmRecConsGrid and frmConcilMassaRec read. Each caller resets
 * grsPRecRecebimento once that form has been opened. Conciliating checks access and reloads the
 * receipt when the dialog sets bReload.
 */
#include "receivables/frmRec_Det.h"

#include "access/VerificaAcesso.h"
#include "manual/frmConcilManualRec.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "receivables/ComandosRecebiveis.h"
#include "receivables/TelaRecebiveis.h"
#include "receivables/frmRecConsGrid.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/funcs/HierarquiaLoja.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/selecao/SelecaoRecebiveis.h"
#include "shell/widgets/CaixaMultilinha.h"
#include "shell/widgets/FocoAbas.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace recebiveis;

namespace {

QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

// A sum of the forecasts rounded to cents, as the list and the mass grid show it.
double centavos(ado::Recordset& rs, const char* campo)
{
    // Each total is rounded to two places, so a sum of 1234.5678 is stored as 1234.57.
    return regional::arredonda(tela::fnSomaMoeda(rs, QLatin1String(campo)), 2);
}

} // namespace

frmRec_Det::frmRec_Det(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmRec_Det"));
    setWindowTitle(QStringLiteral("Visualizar - Recebimento"));
    sstRecebimento = new QTabWidget(this);
    sstRecebimento->setObjectName(QStringLiteral("sstRecebimento"));
    auto* geral = new QWidget(sstRecebimento);
    auto* detalhes = new QWidget(sstRecebimento);
    sstRecebimento->addTab(geral, QStringLiteral("Informações Gerais"));
    sstRecebimento->addTab(detalhes, QStringLiteral("Detalhes"));

    using tela::caixa;
    auto* frame1 = new QGroupBox(geral);
    frame1->setObjectName(QStringLiteral("Frame1"));
    txtAdmin = caixa(frame1, "txtAdmin");
    txtLoja = caixa(frame1, "txtLoja");
    txtDataCredito = caixa(frame1, "txtDataCredito");
    txtValorCredito = caixa(frame1, "txtValorCredito");
    txtInfoRecebimento = caixa(frame1, "txtInfoRecebimento");
    tela::pares(new QGridLayout(frame1),
                {{QStringLiteral("Administradora:"), txtAdmin}, {QStringLiteral("Loja:"), txtLoja},
                 {QStringLiteral("Data de Pagamento:"), txtDataCredito}, {QStringLiteral("Valor Crédito:"), txtValorCredito},
                 {QStringLiteral("Info. Recebimento:"), txtInfoRecebimento}},
                1);
    auto* frame4 = new QGroupBox(QStringLiteral("Status da Conciliação"), geral);
    frame4->setObjectName(QStringLiteral("Frame4"));
    txtConcMB = caixa(frame4, "txtConcMB");
    chkOrMB = new QCheckBox(QStringLiteral("Do arquivo:"), frame4);
    chkOrMB->setObjectName(QStringLiteral("chkOrMB"));
    // The checkbox only shows whether the receipt came from a bank file; the user cannot toggle
    // it.
    chkOrMB->setEnabled(false);
    txtArqMB = caixa(frame4, "txtArqMB");
    auto* linhaStatus = new QHBoxLayout(frame4);
    linhaStatus->addWidget(new QLabel(QStringLiteral("Movimento do Banco:"), frame4));
    linhaStatus->addWidget(txtConcMB);
    linhaStatus->addWidget(chkOrMB);
    linhaStatus->addWidget(txtArqMB);
    auto* layoutGeral = new QVBoxLayout(geral);
    layoutGeral->addWidget(frame1);
    layoutGeral->addWidget(frame4);

    auto* frame11 = new QGroupBox(QStringLiteral("Movimento Bancario"), detalhes);
    frame11->setObjectName(QStringLiteral("Frame11"));
    txtJustMB = caixa(frame11, "txtJustMB");
    txtUsuMB = caixa(frame11, "txtUsuMB");
    txtDescMB = new CaixaMultilinha(frame11);
    txtDescMB->setObjectName(QStringLiteral("txtDescMB"));
    txtDescMB->setReadOnly(true);
    auto* gradeDetalhes = new QGridLayout(frame11);
    tela::pares(gradeDetalhes, {{QStringLiteral("Justificativa:"), txtJustMB}, {QStringLiteral("Usuário:"), txtUsuMB}}, 2);
    gradeDetalhes->addWidget(new QLabel(QStringLiteral("Descrição:"), frame11), 1, 0);
    gradeDetalhes->addWidget(txtDescMB, 1, 1, 1, 3);
    (new QVBoxLayout(detalhes))->addWidget(frame11);

    cmdRel = tela::botao(this, QStringLiteral("ROs"), "cmdRel");
    cmdConciliar = tela::botao(this, QStringLiteral("&Conciliar"), "cmdConciliar");
    cmdAjuda = tela::botao(this, QStringLiteral("&Ajuda"), "cmdAjuda");
    cmdSair = tela::botao(this, QStringLiteral("Sai&r"), "cmdSair");
    cmdAjuda->setEnabled(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton* b : {cmdRel, cmdConciliar, cmdAjuda, cmdSair})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sstRecebimento);
    layout->addLayout(botoes);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    new FocoAbas(this, sstRecebimento);

    // Both handlers run inside protegido here, so any error they raise is handled at the
    // connection.
    connect(cmdRel, &QPushButton::clicked, this, [this] { protegido(FraseErro::Operacao, [&] { cmdRel_Click(); }); });
    connect(cmdConciliar, &QPushButton::clicked, this,
            [this] { protegido(FraseErro::Operacao, [&] { cmdConciliar_Click(); }); });
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);

    sstRecebimento->setCurrentIndex(0);
    protegido(FraseErro::Operacao, [&] { sbCarregaRecebimento(); });
}

// Every time the window is activated, for example after the ROs list or a conciliation dialog
// closes, it returns to the first tab.
bool frmRec_Det::event(QEvent* evento)
{
    if (evento->type() == QEvent::WindowActivate)
        sstRecebimento->setCurrentIndex(0);
    return QDialog::event(evento);
}

void frmRec_Det::sbCarregaRecebimento()
{
    // A reload shows the receipt as it now is: what became Null or went away goes blank.
    for (QLineEdit* c : {txtAdmin, txtLoja, txtDataCredito, txtValorCredito, txtInfoRecebimento, txtConcMB, txtArqMB,
                         txtJustMB, txtUsuMB})
        c->clear();
    txtDescMB->clear();
    chkOrMB->setChecked(false);
    // Only a receipt that was found may be reconciled.
    cmdConciliar->setEnabled(false);
    // The kept codes are cleared too, so a load that fails part way leaves the buttons no stale
    // key.
    m_adm.clear();
    m_loja.clear();
    m_banco.clear();

    const QString cs = conexao();
    // The bank number is passed to recGrid as text.
    const ado::RecordsetPtr rs = goConexao->ExecutarSpSQL(
        comando::recGrid(gsRecAdm, gsRecLoja, gsRecDataPag, QString::number(giRecBanco)), cs);
    const auto campo = [&](const char* nome) { return rs->field(QLatin1String(nome)); };
    txtAdmin->setText(tela::texto(campo("ADM_NOME_ADMINISTRADORA")));
    txtLoja->setText(tela::texto(campo("LOJ_NOME_LOJA")));
    txtDataCredito->setText(tela::texto(campo("Rec_Data_Pag")));
    txtValorCredito->setText(tela::moeda(campo("Rec_Valor_Credito")));
    txtInfoRecebimento->setText(tela::texto(campo("Rec_Info_Recebimento")));
    m_adm = tela::texto(campo("Adm_Codigo_Admin"));
    m_loja = tela::texto(campo("Loj_Numero_Loja"));
    m_banco = tela::texto(campo("Rec_Banco"));
    // The conciliate button is enabled only after the receipt's fields were read; an error before
    // this point leaves it disabled.
    cmdConciliar->setEnabled(true);

    const ado::RecordsetPtr status = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_SC"), cs);
    txtConcMB->setText(tela::fnDescricaoStatus(*status, campo("Rec_Concil_Bancaria")));
    status->close();

    const QVariant arquivo = campo("Rec_AProc_Origem_Banco");
    // A non-Null source-file id ticks the checkbox and fetches the file name through
    // CNC_CONS_APROC_POR_ID. An id with no matching row leaves the name blank while the box stays
    // ticked.
    if (!arquivo.isNull()) {
        chkOrMB->setChecked(true);
        const ado::RecordsetPtr processado =
            goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_APROC_POR_ID ") + fnNumeroSQL(tela::texto(arquivo)), cs);
        if (processado && processado->isOpen() && !processado->eof())
            txtArqMB->setText(tela::texto(processado->field(QStringLiteral("AProc_Nome_Arquivo"))));
        if (processado)
            processado->close();
    }

    const QVariant dataPag = campo("Rec_Data_Pag");
    // The manual conciliations are looked up by administrator, pay date and store.
    const ado::RecordsetPtr manuais = goConexao->ExecutarSpSQL(comando::cmanRec(m_adm, dataPag.toDateTime(), m_loja), cs);
    // Only rows of type MB are used; when there are several, the last one's justification, user
    // and description win.
    for (manuais->moveFirst(); manuais->isOpen() && !manuais->eof(); manuais->moveNext()) {
        if (tela::texto(manuais->field(QStringLiteral("TCon_Tipo_Conciliacao"))) != QLatin1String("MB"))
            continue;
        txtJustMB->setText(tela::texto(manuais->field(QStringLiteral("just_desc"))));
        txtUsuMB->setText(tela::texto(manuais->field(QStringLiteral("Usuario_Incl"))));
        txtDescMB->setText(tela::texto(manuais->field(QStringLiteral("CMan_Descricao"))));
    }
    manuais->close();
}

bool frmRec_Det::fnCarregaROsRecebimento(bool bForca)
{
    // The date is parsed back from the displayed pay date. A blank or unparsable value, as after a
    // failed load, raises runtime error 13.
    const std::optional<QDateTime> data = regional::paraData(regional::apara(txtDataCredito->text()));
    if (!data)
        throw RunTimeError(13, QStringLiteral("frmRec_Det"), QStringLiteral("Type mismatch"));
    // The mass range covers the single pay date, with start and end on the same day.
    gdRecDataIni = *data;
    gdRecDataFim = *data;
    gsRecAdmMassa = m_adm;
    // The store list includes its hierarchy. A store number that does not parse gives toInt 0.
    gsRecLojasMassa = fnHierarquiaLoja(qint32(m_loja.toInt()), true);
    gsRecBancoMassa = qint16(m_banco.toInt());
    grsPRecRecebimento =
        goConexao->ExecutarSpSQL(comando::precRecebimento(gdRecDataIni, gsRecAdmMassa, gsRecLojasMassa, m_banco), conexao());
    const bool linhas = grsPRecRecebimento && grsPRecRecebimento->isOpen() && grsPRecRecebimento->recordCount() > 0;
    // With bForca set, used by the selection path, the load reports success even with no rows, and
    // all four totals are set to zero.
    if (linhas || bForca) {
        const ui::BusyPointer ampulheta;
        gdblTotPRecBruto = linhas ? centavos(*grsPRecRecebimento, "PRec_Valor_Bruto") : 0;
        gdblTotPRecLiquido = linhas ? centavos(*grsPRecRecebimento, "PRec_Valor_Liquido") : 0;
        gdblTotPRecAjustado = linhas ? centavos(*grsPRecRecebimento, "PRec_Valor_Ajustado") : 0;
        gdblTotPRecCredito = linhas ? centavos(*grsPRecRecebimento, "PRec_Valor_Credito") : 0;
        return true;
    }
    // Without rows and without bForca, the user sees a message and the shared recordset is closed
    // and released.
    ui::msgBox(QStringLiteral("Não foram encontrados registros!"), ui::Buttons::Ok, ui::Icon::Information);
    if (grsPRecRecebimento)
        grsPRecRecebimento->close();
    grsPRecRecebimento.reset();
    return false;
}

void frmRec_Det::cmdRel_Click()
{
    if (fnCarregaROsRecebimento(false)) {
        frmRecConsGrid lista(this);
        ui::showModal(&lista);
    }
    // The shared recordset is released after the modal list closes, or after a failed load.
    grsPRecRecebimento.reset();
}

void frmRec_Det::cmdConciliar_Click()
{
    // Manual conciliation requires access to option 4530.
    if (!fnVerificaAcesso(gsUsuario, 4530)) {
        ui::msgBox(QStringLiteral("Seu perfil não está autorizado à acessar a tela de conciliações manuais!"),
                   ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Atenção"));
        return;
    }
    const ui::Answer resposta = ui::msgBox(
        QStringLiteral("Deseja aplicar a conciliação manual neste recebimento e em todos os ROs relacionados a este "
                       "recebimento?\r\rClique em:\r"
                       " - 'SIM' para conciliar TODOS os ROs relacionados;\r"
                       " - 'NÃO' para SELECIONAR quais os ROs que devem ser afetados pela conciliação;\r"
                       " - 'CANCELA' para retornar aos detalhes do recebimento."),
        ui::Buttons::YesNoCancel, ui::Icon::Question, QStringLiteral("Conciliação Manual em Massa"), 3);
    if (resposta == ui::Answer::Cancel)
        return;
    // "Yes" runs the manual conciliation in mode "U" on this receipt and all its ROs. The dialog
    // gets a pointer to bReload so it can ask for a reload.
    if (resposta == ui::Answer::Yes) {
        frmConcilManualRec dialogo(this);
        gsModoConcil = QStringLiteral("U");
        dialogo.pbReload = &bReload;
        ui::showModal(&dialogo);
    } else if (fnFormRegistrado(QStringLiteral("frmConcilMassaRec"))) {
        if (fnCarregaROsRecebimento(true))
            sbMostraForm(QStringLiteral("frmConcilMassaRec"));
        grsPRecRecebimento.reset();
    }
    // When a conciliation dialog set bReload, the receipt is reloaded to show its new status.
    if (bReload)
        sbCarregaRecebimento();
}
