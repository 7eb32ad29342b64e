/*
 * Builds the forecast detail dialog and fills it from the forecast key that the opener left in the
 * gsPRec globals. The constructor lays out the "Geral" and "Valores" tabs and wires the buttons,
 * then runs Form_Load. Form_Load reads the forecast through precGrid, copies its fields into the
 * boxes and keeps the administrator code, store number and padded RO number that both buttons
 * need. "Ajustes" fills the shared grsAjustes and gdTotalAjustes for frmAjustes, and "Transações"
 * passes a transaction query to the shared conciliation list. fnMostraPrevisao builds the dialog
 * and shows it only when the key found a row.
 */
#include "receivables/frmPrevRec_Det.h"

#include "concil/frmConcilConsGrid.h"
#include "platform/ui/Ui.h"
#include "receivables/ComandosRecebiveis.h"
#include "receivables/TelaRecebiveis.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoAjustes.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoRecebiveis.h"
#include "shell/widgets/FocoAbas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace recebiveis;

namespace {

// Each query in this file takes its connection string for gsSistema from here.
QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

} // namespace

frmPrevRec_Det::frmPrevRec_Det(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPrevRec_Det"));
    setWindowTitle(QStringLiteral("Visualizar - Previsão de Recebimento"));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* geral = new QWidget(SSTab1);
    auto* valores = new QWidget(SSTab1);
    SSTab1->addTab(geral, QStringLiteral("Geral"));
    SSTab1->addTab(valores, QStringLiteral("Valores"));

    // Makes a group box under pai with an object name; an empty titulo leaves it untitled, as for
    // Frame1 to Frame3 on the general tab.
    const auto frame = [](const char* nome, const QString& titulo, QWidget* pai) {
        auto* f = new QGroupBox(titulo, pai);
        f->setObjectName(QLatin1String(nome));
        return f;
    };
    using tela::caixa;
    auto* layoutGeral = new QVBoxLayout(geral);
    auto* frame1 = frame("Frame1", {}, geral);
    auto* frame2 = frame("Frame2", {}, geral);
    auto* frame3 = frame("Frame3", {}, geral);
    for (QGroupBox* f : {frame1, frame2, frame3})
        layoutGeral->addWidget(f);
    txtAdmin = caixa(frame1, "txtAdmin");
    txtLoja = caixa(frame1, "txtLoja");
    txtNumeroRO = caixa(frame1, "txtNumeroRO");
    txtDataRO = caixa(frame1, "txtDataRO");
    txtNUmeroParcela = caixa(frame1, "txtNUmeroParcela");
    tela::pares(new QGridLayout(frame1),
                {{QStringLiteral("Administradora:"), txtAdmin}, {QStringLiteral("Loja:"), txtLoja},
                 {QStringLiteral("Numero RV:"), txtNumeroRO}, {QStringLiteral("Data Movimento:"), txtDataRO},
                 {QStringLiteral("Numero da Parcela:"), txtNUmeroParcela}},
                2);
    txtDataPag = caixa(frame2, "txtDataPag");
    txtBanco = caixa(frame2, "txtBanco");
    txtDataPagReal = caixa(frame2, "txtDataPagReal");
    txtAgencia = caixa(frame2, "txtAgencia");
    txtDataBanco = caixa(frame2, "txtDataBanco");
    txtContaCorrente = caixa(frame2, "txtContaCorrente");
    tela::pares(new QGridLayout(frame2),
                {{QStringLiteral("Data do Pagto. Previsto:"), txtDataPag}, {QStringLiteral("Banco:"), txtBanco},
                 {QStringLiteral("Data do Pagto. Efetivo:"), txtDataPagReal}, {QStringLiteral("Agência:"), txtAgencia},
                 {QStringLiteral("Data de Envio ao Banco:"), txtDataBanco},
                 {QStringLiteral("Conta Corrente:"), txtContaCorrente}},
                2);
    txtCVAceito = caixa(frame3, "txtCVAceito");
    txtCVRejeitado = caixa(frame3, "txtCVRejeitado");
    tela::pares(new QGridLayout(frame3),
                {{QStringLiteral("Quant. CV Aceitos:"), txtCVAceito}, {QStringLiteral("Quant. CV Rejeitados:"), txtCVRejeitado}},
                2);

    // The administrator's values and the deposited values sit side by side in row 0, and the
    // status frame spans both columns of row 1.
    auto* layoutValores = new QGridLayout(valores);
    auto* frame4 = frame("Frame4", QStringLiteral("Valores Administradora"), valores);
    auto* frame7 = frame("Frame7", QStringLiteral("Valores Depositados"), valores);
    auto* frame5 = frame("Frame5", QStringLiteral("Status Conciliação"), valores);
    layoutValores->addWidget(frame4, 0, 0);
    layoutValores->addWidget(frame7, 0, 1);
    layoutValores->addWidget(frame5, 1, 0, 1, 2);
    txtValorBruto = caixa(frame4, "txtValorBruto");
    txtValorRejeitado = caixa(frame4, "txtValorRejeitado");
    txtValorPrevisto = caixa(frame4, "txtValorPrevisto");
    txtValorComissao = caixa(frame4, "txtValorComissao");
    tela::pares(new QGridLayout(frame4),
                {{QStringLiteral("Valor Bruto:"), txtValorBruto}, {QStringLiteral("Valor Rejeitado:"), txtValorRejeitado},
                 {QStringLiteral("Valor Previsto:"), txtValorPrevisto}, {QStringLiteral("Valor Comissao:"), txtValorComissao}},
                1);
    txtValorAjustado = caixa(frame7, "txtValorAjustado");
    txtValorEncargos = caixa(frame7, "txtValorEncargos");
    txtValorCredito = caixa(frame7, "txtValorCredito");
    txtValorDepositado = caixa(frame7, "txtValorDepositado");
    tela::pares(new QGridLayout(frame7),
                {{QStringLiteral("Valor Ajustado:"), txtValorAjustado}, {QStringLiteral("Valor Encargos:"), txtValorEncargos},
                 {QStringLiteral("Valor Crédito:"), txtValorCredito}, {QStringLiteral("Valor Depositado:"), txtValorDepositado}},
                1);
    txtConcFinanceira = caixa(frame5, "txtConcFinanceira");
    txtConcBancaria = caixa(frame5, "txtConcBancaria");
    tela::pares(new QGridLayout(frame5),
                {{QStringLiteral("Financeira:"), txtConcFinanceira}, {QStringLiteral("Bancaria:"), txtConcBancaria}}, 2);

    auto* botoes = new QHBoxLayout;
    cmdAjustes = tela::botao(this, QStringLiteral("Ajustes"), "cmdAjustes");
    cmdRel = tela::botao(this, QStringLiteral("Transações"), "cmdRel");
    cmdAjuda = tela::botao(this, QStringLiteral("&Ajuda"), "cmdAjuda");
    cmdSair = tela::botao(this, QStringLiteral("Sai&r"), "cmdSair");
    // Help stays disabled and has no handler connected.
    cmdAjuda->setEnabled(false);
    // cmdAjustes_Click opens frmAjustes by name through sbMostraForm, so the button is usable only
    // when that form is registered.
    cmdAjustes->setEnabled(fnFormRegistrado(QStringLiteral("frmAjustes")) != nullptr);
    botoes->addStretch(1);
    for (QPushButton* b : {cmdAjustes, cmdRel, cmdAjuda, cmdSair})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(botoes);
    // The dialog takes its layout's size hint and cannot be resized, which matches the fixed-size
    // window hint given in the constructor.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    new FocoAbas(this, SSTab1);

    connect(cmdAjustes, &QPushButton::clicked, this, [this] { cmdAjustes_Click(); });
    connect(cmdRel, &QPushButton::clicked, this, [this] { cmdRel_Click(); });
    // The dialog writes nothing, so leaving it is always a reject.
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);

    SSTab1->setCurrentIndex(0);
    // Form_Load runs inside the constructor, so encontrado() is already settled when
    // fnMostraPrevisao checks it right after construction.
    protegido(FraseErro::Operacao, [&] { Form_Load(); });
}

void frmPrevRec_Det::Form_Load()
{
    // One connection string serves both the forecast query and the status query.
    const QString cs = conexao();
    const ado::RecordsetPtr rs = goConexao->ExecutarSpSQL(
        comando::precGrid(gsPRecAdm, gsPRecLoja, gsPRecNumeroRO, gsPRecDataRO, gsPRecDataPag), cs);
    // A null, closed or empty result all count as not found. The boxes stay empty, and
    // fnMostraPrevisao uses m_encontrado to skip showing the form.
    if (!rs || !rs->isOpen() || rs->eof()) {
        ui::msgBox(QStringLiteral("RV não encontrado!"), ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Atenção"));
        m_encontrado = false;
        return;
    }
    // Reads a named field of the current row, which is the first row returned.
    const auto campo = [&](const char* nome) { return rs->field(QLatin1String(nome)); };
    const std::pair<QLineEdit*, const char*> textos[] = {
        {txtAdmin, "ADM_NOME_ADMINISTRADORA"}, {txtLoja, "LOJ_NOME_LOJA"},
        {txtNumeroRO, "PRec_Numero_RO"},       {txtDataRO, "PRec_Data_RO"},
        {txtDataPag, "PRec_Data_Pag"},         {txtBanco, "PRec_Banco"},
        {txtDataPagReal, "PRec_Data_Pag_Real"}, {txtAgencia, "PRec_Agencia"},
        {txtDataBanco, "PRec_Data_Envio_Banco"}, {txtContaCorrente, "PRec_Conta_Corrente"},
        {txtCVAceito, "PRec_Qtd_CV_Aceito"},   {txtCVRejeitado, "PRec_Qtd_CV_Rejeitado"},
    };
    for (const auto& [caixa, nome] : textos)
        caixa->setText(tela::texto(campo(nome)));
    // "Valor Previsto:" is the net value the administrator announced.
    const std::pair<QLineEdit*, const char*> valores[] = {
        {txtValorBruto, "PRec_Valor_Bruto"},       {txtValorRejeitado, "PRec_Valor_Rejeitado"},
        {txtValorPrevisto, "PRec_Valor_Liquido"},  {txtValorComissao, "PRec_Valor_Comissao"},
        {txtValorAjustado, "PRec_Valor_Ajustado"}, {txtValorEncargos, "PRec_Valor_Encargos"},
        {txtValorCredito, "PRec_Valor_Credito"},   {txtValorDepositado, "PRec_Valor_Depositado"},
    };
    for (const auto& [caixa, nome] : valores)
        caixa->setText(tela::moeda(campo(nome)));
    // The instalment box is filled only when the instalment number is not Null. Parcela_De_A is
    // trimmed first, and "0/0" is shown as blank: " 3/6 " shows as "3/6", while " 0/0 " shows
    // nothing.
    if (!campo("PRec_Numero_Parcela").isNull()) {
        const QString parcela = regional::apara(tela::texto(campo("Parcela_De_A")));
        txtNUmeroParcela->setText(parcela == QLatin1String("0/0") ? QString() : parcela);
    }
    m_adm = tela::texto(campo("Adm_Codigo_Admin"));
    m_loja = tela::texto(campo("Loj_Numero_Loja"));
    // The RO number is cut to 12 characters and then padded with spaces to 12. For example,
    // "12345" becomes "12345" plus seven spaces, and a 15-character RO keeps only its first 12.
    // The adjustments query is keyed on this form.
    m_numeroRO = tela::texto(campo("PRec_Numero_RO")).left(12).leftJustified(12, u' ');

    // The rows of CNC_CONS_SC are passed with each status code to fnDescricaoStatus to get the
    // text shown. The recordset is closed once both statuses are done.
    const ado::RecordsetPtr status = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_SC"), cs);
    txtConcBancaria->setText(tela::fnDescricaoStatus(*status, campo("PRec_Concil_Bancaria")));
    txtConcFinanceira->setText(tela::fnDescricaoStatus(*status, campo("PRec_Conc_Admin_Mov_Financ")));
    status->close();
}

void frmPrevRec_Det::cmdAjustes_Click()
{
    protegido(FraseErro::Operacao, [&] {
        {
            // The busy cursor lives only in this inner block, so it is gone before the message box
            // or frmAjustes appears.
            const ui::BusyPointer ampulheta;
            // The adjustments are keyed by effective and planned pay dates and the movement date
            // as the boxes show them, plus the kept administrator, padded RO and store.
            grsAjustes = goConexao->ExecutarSpSQL(comando::ajGrid(txtDataPagReal->text(), m_adm, m_numeroRO,
                                                                  txtDataRO->text(), txtDataPag->text(), m_loja),
                                                  conexao());
            // The total is recomputed only when there are rows; with none, gdTotalAjustes keeps
            // whatever it held before.
            if (grsAjustes && grsAjustes->isOpen() && grsAjustes->recordCount() > 0)
                gdTotalAjustes = tela::fnSomaMoeda(*grsAjustes, QStringLiteral("Aj_Valor_Ajuste"));
        }
        // The same condition is tested again to choose between the "no adjustments" message and
        // opening frmAjustes.
        if (!grsAjustes || !grsAjustes->isOpen() || grsAjustes->recordCount() == 0)
            ui::msgBox(QStringLiteral("Não há ajustes para esse RV!"), ui::Buttons::Ok, ui::Icon::Information);
        else
            sbMostraForm(QStringLiteral("frmAjustes"));
    });
    // Once the protected block returns, grsAjustes is closed and released, so the shared recordset
    // does not outlive this click.
    if (grsAjustes && grsAjustes->isOpen())
        grsAjustes->close();
    grsAjustes.reset();
}

void frmPrevRec_Det::cmdRel_Click()
{
    protegido(FraseErro::Operacao, [&] {
        ado::RecordsetPtr rs;
        {
            const ui::BusyPointer ampulheta;
            const QString cs = conexao();
            // The query is built as SQL text from the RO number exactly as displayed, not from the
            // padded m_numeroRO. The connection string goes to both the builder and the executor.
            rs = goConexao->ExecutarQuerySQL(comando::sqlTransacoesPrevisao(m_adm, txtNumeroRO->text(), m_loja,
                                                                             txtDataRO->text(), txtDataPag->text(), cs),
                                             cs);
        }
        // The list opens with the parcel view, whatever the query returned; its title carries the
        // trimmed RO number.
        sbAbreListaConcil(rs,
                          QStringLiteral("Listagem - Transações/Parcelas Relacionadas ao Resumo de Vendas: ")
                              + regional::apara(txtNumeroRO->text()),
                          VisaoLista::Parcelas, this);
    });
    grsConsulta.reset();
}

// The dialog lives on the stack. Its constructor has already loaded the forecast, so a key that
// finds nothing returns false without the dialog ever being shown.
bool fnMostraPrevisao(QWidget* pai)
{
    frmPrevRec_Det detalhe(pai);
    if (!detalhe.encontrado())
        return false;
    ui::showModal(&detalhe);
    return true;
}
