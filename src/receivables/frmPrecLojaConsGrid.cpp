/*
 * Shows the store-view forecast result held in grsPrevRecLoja in a fixed-size dialog. Six status
 * bar panels show totals that were computed elsewhere; Form_Load only reads them and runs no
 * query. The dialog also offers an export and a selection. Selecting a row that has an RO number
 * hands its key to the globals and tries the forecast detail. A row without an RO number, or a
 * detail that cannot be shown when the user then agrees, lists the row's transactions instead.
 * Those come from a stored procedure and open in the reconciliation list window.
 */
#include "receivables/frmPrecLojaConsGrid.h"

#include "concil/frmConcilConsGrid.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "receivables/ComandosRecebiveis.h"
#include "receivables/ListaPrevisoes.h"
#include "receivables/TelaRecebiveis.h"
#include "receivables/frmPrevRec_Det.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoRecebiveis.h"
#include "shell/widgets/GradeDados.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

using namespace recebiveis;

namespace {

const QString kData = QStringLiteral("dd/mm/yyyy");
// The part after ";" is the format for negative values, which are written in parentheses.
const QString kValor = QStringLiteral("#.##0,00;(#.##0,00)");

std::vector<ColunaGrade> colunas()
{
    return {
        {QStringLiteral("Administradora"), QStringLiteral("Adm_Nome_Administradora"), {}, 120},
        {QStringLiteral("Loja"), QStringLiteral("Loj_Nome_Loja"), {}, 120},
        {QStringLiteral("Mvto."), QStringLiteral("data_transacao"), kData, 75},
        {QStringLiteral("Venc.(Lj)"), QStringLiteral("data_pagamento"), kData, 75},
        {QStringLiteral("#P"), QStringLiteral("Numero_Parcela"), {}, 40},
        {QStringLiteral("Venc.(Adm)"), QStringLiteral("PRec_Data_Pag_Real"), kData, 75},
        {QStringLiteral("No. RO"), QStringLiteral("PRec_Numero_RO"), {}, 80},
        {QStringLiteral("Bruto Loja"), QStringLiteral("valor_bruto_loja"), kValor, 85},
        {QStringLiteral("Bruto ADM"), QStringLiteral("valor_bruto_adm"), kValor, 85},
        {QStringLiteral("Líq.Loja"), QStringLiteral("valor_liquido_loja"), kValor, 85},
        {QStringLiteral("Líq.ADM"), QStringLiteral("valor_liquido_adm"), kValor, 85},
        {QStringLiteral("Dif.LJXADM"), QStringLiteral("difLojaAdm"), kValor, 85},
        {QStringLiteral("Crédito"), QStringLiteral("valor_credito"), kValor, 85},
        {QStringLiteral("MV"), QStringLiteral("MV"), {}, 30},
        {QStringLiteral("MF"), QStringLiteral("PRec_Conc_MovFinanc"), {}, 30},
        {QStringLiteral("MB"), QStringLiteral("PRec_Concil_Bancaria"), {}, 30},
    };
}

// Builds 22 export columns. As in the forecast lists, only labels beginning "VALOR_" get the flag
// set.
std::vector<ColunaExportacao> exportacao()
{
    const char* const pares[][2] = {
        {"COD_ADMIN", "Adm_Codigo_Admin"},          {"NOME_ADMIN", "Adm_Nome_Administradora"},
        {"NUM_LOJA", "Loj_Numero_Loja"},            {"NOME_LOJA", "Loj_Nome_Loja"},
        {"DATA_MOVIMENTO", "data_transacao"},       {"DATA_VENCIMENTO", "data_pagamento"},
        {"DATA_VENCIMENTO_EFETIVO", "PRec_Data_Pag_Real"}, {"COD_PRODUTO", "Prod_Codigo"},
        {"NOME_PRODUTO", "Prod_Nome_Produto"},      {"NUMERO_RV", "PRec_Numero_RO"},
        {"MV", "MV"},                               {"MF", "PRec_Conc_MovFinanc"},
        {"MB", "PRec_Concil_Bancaria"},             {"VALOR_BRUTO_LOJA", "valor_bruto_loja"},
        {"VALOR_LIQUIDO_LOJA", "valor_liquido_loja"}, {"VALOR_BRUTO_ADM", "valor_bruto_adm"},
        {"VALOR_LIQUIDO_ADM", "valor_liquido_adm"}, {"VALOR_DIF_LOJA_ADM", "difLojaAdm"},
        {"VALOR_CREDITO", "valor_credito"},         {"NUMERO_PARCELA", "Numero_Parcela"},
        {"DATA_RO", "PRec_Data_RO"},                {"DATA_VENCIMENTO_PREV", "PRec_Data_Pag"},
    };
    std::vector<ColunaExportacao> lista;
    for (const auto& par : pares) {
        const QLatin1String rotulo(par[0]);
        lista.push_back({rotulo, QLatin1String(par[1]), {}, rotulo.startsWith(QLatin1String("VALOR_"))});
    }
    return lista;
}

// A Null date raises error 94 here, so an empty date never reaches the stored procedure.
QDateTime dataDaLinha(const ado::Recordset& rs, const char* campo)
{
    const QVariant valor = rs.field(QLatin1String(campo));
    if (valor.isNull())
        throw RunTimeError(94, QStringLiteral("frmPrecLojaConsGrid"), QStringLiteral("Invalid use of Null"));
    return valor.toDateTime();
}

} // namespace

frmPrecLojaConsGrid::frmPrecLojaConsGrid(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , dgCons(new GradeDados(this))
    , stBar(new QStatusBar(this))
{
    setObjectName(QStringLiteral("frmPrecLojaConsGrid"));
    setWindowTitle(QStringLiteral("Listagem - Previsão de Recebimentos"));
    cmdSelecionar = tela::botao(this, QStringLiteral("Se&lecionar"), "cmdSelecionar");
    cmdExportar = tela::botao(this, QStringLiteral("&Exportar"), "cmdExportar");
    cmdAjuda = tela::botao(this, QStringLiteral("&Ajuda"), "cmdAjuda");
    cmdSair = tela::botao(this, QStringLiteral("Sai&r"), "cmdSair");
    cmdAjuda->setEnabled(false);
    tela::montaLista(this, dgCons, stBar, {cmdSelecionar, cmdExportar, cmdAjuda, cmdSair});
    resize(1100, 480);

    connect(cmdSelecionar, &QPushButton::clicked, this, [this] { cmdSelecionar_Click(); });
    connect(dgCons, &QAbstractItemView::doubleClicked, this, [this] { cmdSelecionar_Click(); });
    connect(cmdExportar, &QPushButton::clicked, this, [this] { cmdExportar_Click(); });
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);

    // Form_Load runs inside protegido with the Operacao phrase.
    protegido(FraseErro::Operacao, [&] { Form_Load(); });
}

void frmPrecLojaConsGrid::Form_Load()
{
    const ui::BusyPointer ampulheta;
    // With no shared result, a new, closed recordset stands in, so the handlers below always have
    // an object to check.
    m_rs = grsPrevRecLoja ? grsPrevRecLoja : std::make_shared<ado::Recordset>();
    const QList<QLabel*> painel = tela::paineis(stBar, 6);
    const QString valor = QStringLiteral("#,##0.00");
    // The row count is 0 when the result is closed, since a closed recordset has no count to read.
    painel[0]->setText(QStringLiteral("Tot de resumos: ")
                       + regional::formatNumber(m_rs->isOpen() ? m_rs->recordCount() : 0, QStringLiteral("#,##0")));
    painel[1]->setText(QStringLiteral("Vlr Bruto Loja: ") + regional::formatNumber(gdblTotBrutoLoja, valor));
    painel[2]->setText(QStringLiteral("Vlr Líq. Loja: ") + regional::formatNumber(gdblTotLiqLoja, valor));
    painel[3]->setText(QStringLiteral("Vlr Bruto Adm.: ") + regional::formatNumber(gdblTotBrutoAdm, valor));
    painel[4]->setText(QStringLiteral("Vlr Líq. Adm.: ") + regional::formatNumber(gdblTotLiqAdm, valor));
    painel[5]->setText(QStringLiteral("Vlr Crédito: ") + regional::formatNumber(gdblTotCreditoLoja, valor));
    dgCons->setDataSource(m_rs, colunas());
}

void frmPrecLojaConsGrid::cmdSelecionar_Click()
{
    protegido(FraseErro::Consulta, [&] {
        // With no current row, the message is shown and nothing else runs.
        if (!m_rs->isOpen() || m_rs->bof() || m_rs->eof()) {
            ui::msgBox(QStringLiteral("Não há nenhum registro selecionado!"), ui::Buttons::Ok, ui::Icon::Information);
            return;
        }
        // Only rows that carry an RO number try the forecast detail. Other rows go straight to the
        // transactions.
        if (!m_rs->field(QStringLiteral("PRec_Numero_RO")).isNull()) {
            // The key is handed over trimmed, because aparada is true.
            previsoes::sbEntregaChave(*m_rs, true);
            QString falha;
            try {
                // A true result means the detail was shown and the selection is done. False, or a
                // RunTimeError, falls through to the question. For an error, its number and
                // description are added after two carriage returns.
                if (fnMostraPrevisao(this))
                    return;
            } catch (const RunTimeError& erro) {
                falha = QStringLiteral("\r\rErro (") + QString::number(erro.number()) + QStringLiteral("): ")
                    + erro.description();
            }
            const ui::Answer resposta =
                ui::msgBox(QStringLiteral("Não possivel exibir as informações do RV. Deseja visualizar as transações?") + falha,
                           ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Atenção"));
            if (resposta != ui::Answer::Yes)
                return;
        }
        // Reached for rows without an RO number, or when the user answered Yes to the question.
        transacoes();
    });
    // Runs after protegido returns, so grsConsulta is reset after every selection, whether it
    // succeeded or not.
    grsConsulta.reset();
}

void frmPrecLojaConsGrid::transacoes()
{
    // rs is declared outside the block so the busy pointer ends before the list window opens.
    ado::RecordsetPtr rs;
    {
        const ui::BusyPointer ampulheta;
        const ado::Recordset& linha = *m_rs;
        // The procedure's arguments come from the current row: product, administrator and store as
        // text, then the payment and transaction dates. A Null date aborts with error 94 before
        // the call.
        rs = goConexao->ExecutarSpSQL(
            comando::precLoja(tela::texto(linha.field(QStringLiteral("Prod_Codigo"))),
                              tela::texto(linha.field(QStringLiteral("Adm_Codigo_Admin"))),
                              tela::texto(linha.field(QStringLiteral("Loj_Numero_Loja"))),
                              dataDaLinha(linha, "data_pagamento"), dataDaLinha(linha, "data_transacao")),
            fnStrConexao(gsSistema, false));
    }
    // Opens the transactions as parcels in a list window owned by this dialog.
    sbAbreListaConcil(rs, QStringLiteral("Listagem - Previsão de Recebimentos (Visão Loja)"), VisaoLista::Parcelas, this);
}

void frmPrecLojaConsGrid::cmdExportar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        // No title is passed, so the no-row message uses the default title.
        tela::sbExportaRecebiveis(*m_rs, dgCons, QStringLiteral("Previsão de Recebimentos"), exportacao(),
                                  QStringLiteral("Nenhum registro foi selecionado!"));
    });
}
