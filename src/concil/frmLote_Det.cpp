/*
 * Reads back one lot from the lot globals and offers the way to its transactions. The constructor
 * builds one read-only tab, then carrega calls CNC_CONS_LOTE_GRID and fills the boxes. carrega
 * also keeps the lot's administrator and product codes, store number and date in members, and
 * cmdTransacoes_Click uses those members rather than the globals to build a one-day TransacoesLote
 * query. The button's text, its enabled state and the path it takes all depend on reconciliado. On
 * the mass path the rows are handed over through grsConsulta, gbMassaLote is held true while the
 * mass grid is shown, and grsConsulta is then closed and cleared.
 */
#include "concil/frmLote_Det.h"

#include "access/VerificaAcesso.h"
#include "concil/ConsultaLote.h"
#include "concil/frmConcilConsGrid.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/widgets/LarguraTexto.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Every procedure and query in this file runs on this connection string built from gsSistema.
QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

// Any status that is not blank after trimming counts as reconciled; for example "  " does not
// count and "00" does.
bool reconciliado()
{
    return !regional::apara(gsLoteStatus).isEmpty();
}

// Returns a column that must not be null; a null throws "Invalid use of Null" partway through
// carrega, leaving the boxes already filled as they are.
QVariant exigido(const ado::Recordset& rs, const char* campo)
{
    const QVariant valor = rs.field(QLatin1String(campo));
    if (valor.isNull())
        throw RunTimeError(94, QStringLiteral("frmLote_Det"), QStringLiteral("Invalid use of Null"));
    return valor;
}

// Parses gsLoteData; a value that does not parse throws "Type mismatch" before the procedure call
// that uses it.
QDate dataDoLote()
{
    const auto data = regional::paraData(gsLoteData);
    if (!data)
        throw RunTimeError(13, QStringLiteral("frmLote_Det"), QStringLiteral("Type mismatch"));
    return data->date();
}

} // namespace

frmLote_Det::frmLote_Det(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmLote_Det"));
    setWindowTitle(QStringLiteral("Visualizar - Lotes de Transações"));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* geral = new QWidget;
    SSTab1->addTab(geral, QStringLiteral("Geral"));
    auto* g = new QGridLayout(geral);
    // Each call appends one row at the grid's current row count, so the order of the calls is the
    // order on screen. Each box is read-only and sized to its text.
    const auto caixa = [&](const char* nome, const QString& rotulo) {
        auto* c = new QLineEdit(geral);
        c->setObjectName(QLatin1String(nome));
        c->setReadOnly(true);
        largura::fnCaixaAjustaAoTexto(c);
        const int r = g->rowCount();
        g->addWidget(new QLabel(rotulo, geral), r, 0);
        g->addWidget(c, r, 1);
        return c;
    };
    txtAdmin = caixa("txtAdmin", QStringLiteral("Administradora:"));
    txtProduto = caixa("txtProduto", QStringLiteral("Produto:"));
    txtTipoCaptura = caixa("txtTipoCaptura", QStringLiteral("Tipo da Captura:"));
    txtLoja = caixa("txtLoja", QStringLiteral("Loja:"));
    txtDataLote = caixa("txtDataLote", QStringLiteral("Data Lote:"));
    txtValorLote = caixa("txtValorLote", QStringLiteral("Valor Total do Lote:"));
    auto* fraProcessamento = new QGroupBox(QStringLiteral("Dados do Processamento"), geral);
    auto* lProcessamento = new QHBoxLayout(fraProcessamento);
    chkOrLoja = new QCheckBox(QStringLiteral("Arquivo Loja:"), fraProcessamento);
    chkOrLoja->setObjectName(QStringLiteral("chkOrLoja"));
    chkOrLoja->setEnabled(false);
    txtArqLoja = new QLineEdit(fraProcessamento);
    txtArqLoja->setObjectName(QStringLiteral("txtArqLoja"));
    txtArqLoja->setReadOnly(true);
    largura::fnCaixaAjustaAoTexto(txtArqLoja);
    lProcessamento->addWidget(chkOrLoja);
    lProcessamento->addWidget(txtArqLoja, 1);
    g->addWidget(fraProcessamento, g->rowCount(), 0, 1, 2);

    cmdTransacoes = new QPushButton(this);
    cmdTransacoes->setObjectName(QStringLiteral("cmdTransacoes"));
    cmdSair = new QPushButton(QStringLiteral("Sai&r"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    cmdAjuda = new QPushButton(QStringLiteral("&Ajuda"), this);
    cmdAjuda->setObjectName(QStringLiteral("cmdAjuda"));
    cmdAjuda->setEnabled(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {cmdTransacoes, cmdSair, cmdAjuda}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(botoes);
    // The caption shows whole in the title bar.
    setMinimumWidth(largura::fnLarguraTitulo(*this));
    move(cadastro::twips(200), cadastro::twips(200));

    connect(cmdTransacoes, &QPushButton::clicked, this, &frmLote_Det::cmdTransacoes_Click);
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);
    // carrega runs inside protegido; the not-found path sets m_descarregado rather than throwing.
    protegido(FraseErro::Operacao, [&] { carrega(); });
}

void frmLote_Det::carrega()
{
    cmdTransacoes->setText(reconciliado() ? QStringLiteral("Transações") : QStringLiteral("Conciliar"));
    // "Transações" is enabled in every case; "Conciliar" is enabled only while frmConcilMassa is
    // in the form registry.
    cmdTransacoes->setEnabled(reconciliado() || fnFormRegistrado(QStringLiteral("frmConcilMassa")));
    const QString cs = conexao();
    // The call passes the administrator and product quoted, the store as a number, the capture
    // type quoted, and the lot date quoted as dd/mm/yyyy, in that order.
    const ado::RecordsetPtr rs = goConexao->ExecutarSpSQL(
        QStringLiteral("CNC_CONS_LOTE_GRID ") + fnAspas(gsLoteAdm) + QStringLiteral("        , ") + fnNumeroSQL(gsLoteLoja)
            + QStringLiteral("        , ") + fnAspas(gsLoteProduto) + QStringLiteral("        , ") + fnAspas(gsLoteTipoCaptura)
            + QStringLiteral("        , '") + regional::formatDate(dataDoLote(), QStringLiteral("dd/mm/yyyy")) + u'\'',
        cs);
    // Null, closed or empty all count as not found; the boxes then stay empty and lLojaLote stays
    // 0.
    if (!rs || !rs->isOpen() || rs->recordCount() == 0) {
        ui::msgBox(QStringLiteral("Lote não encontrado!"), ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Atenção"));
        m_descarregado = true;
        return;
    }
    txtAdmin->setText(regional::textoValor(rs->field(QStringLiteral("ADM_NOME_ADMINISTRADORA"))));
    txtProduto->setText(regional::textoValor(rs->field(QStringLiteral("PROD_NOME_PRODUTO"))));
    txtTipoCaptura->setText(regional::textoValor(exigido(*rs, "CLOTE_TIPO_CAPTURA")));
    txtLoja->setText(regional::textoValor(rs->field(QStringLiteral("LOJ_NOME_LOJA"))));
    const QVariant data = rs->field(QStringLiteral("CONC_DATA_LOTE"));
    // A null date gives an invalid QDate here and an empty box, and cmdTransacoes_Click then uses
    // that invalid date as both bounds.
    m_dataLote = data.toDateTime().date();
    txtDataLote->setText(data.isNull() ? QString() : regional::formatDate(m_dataLote, QStringLiteral("dd/mm/yyyy")));
    const QVariant valor = rs->field(QStringLiteral("CLOTE_VALOR_LOJA"));
    txtValorLote->setText(valor.isNull() ? QString() : regional::moeda(valor.toDouble()));
    const QVariant arquivo = rs->field(QStringLiteral("CLote_AProc_Origem_Loja"));
    // The check box shows that an origin file id exists. The file name comes from a second lookup
    // by that id, so an id with no matching row leaves the box checked and the name empty.
    if (!arquivo.isNull()) {
        chkOrLoja->setChecked(true);
        const ado::RecordsetPtr rsArquivo = goConexao->ExecutarSpSQL(
            QStringLiteral("CNC_CONS_APROC_POR_ID ") + fnNumeroSQL(regional::textoValor(arquivo)), cs);
        if (rsArquivo && rsArquivo->isOpen() && !rsArquivo->eof())
            txtArqLoja->setText(regional::textoValor(rsArquivo->field(QStringLiteral("AProc_Nome_Arquivo"))));
        if (rsArquivo && rsArquivo->isOpen())
            rsArquivo->close();
    }
    // These are read after the display fields, so a null here throws only after the visible boxes
    // are filled.
    sAdmLote = regional::textoValor(exigido(*rs, "Adm_Codigo_Admin"));
    sProdLote = regional::textoValor(exigido(*rs, "Prod_Codigo"));
    lLojaLote = qint32(exigido(*rs, "Loj_Numero_Loja").toLongLong());
}

void frmLote_Det::cmdTransacoes_Click()
{
    // Only the "Conciliar" path checks access option 4320; a reconciled lot is listed without this
    // check.
    if (!reconciliado() && !fnVerificaAcesso(gsUsuario, 4320, 0)) {
        ui::msgBox(QStringLiteral("Seu perfil não está autorizado à acessar a tela de conciliações manuais!"),
                   ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Atenção"));
        return;
    }
    protegido(FraseErro::Operacao, [&] {
        ado::RecordsetPtr rs;
        {
            const ProgressoConsulta progresso;
            TransacoesLote lote;
            lote.adm = sAdmLote;
            lote.loja = lLojaLote;
            lote.produto = sProdLote;
            // The capture type is taken from the box text, which carrega filled from
            // CLOTE_TIPO_CAPTURA.
            lote.captura = txtTipoCaptura->text();
            // A single day: both bounds are the lot date read at load.
            lote.inicio = lote.fim = m_dataLote;
            rs = goConexao->ExecutarQuerySQL(sqlTransacoesLote(lote, conexao()), conexao());
        }
        // The lot's rows are transactions, whatever view the last inquiry was made in.
        gbVisaoParcela = false;
        // This path hands rs to the list as it comes back, without the empty check below.
        if (reconciliado()) {
            sbAbreListaConcil(rs, QStringLiteral("Listagem - Transações Relacionadas ao Lote"), VisaoLista::Transacoes, this);
            return;
        }
        // An empty but open recordset is closed before returning, and grsConsulta is not touched
        // on this path.
        if (!rs || !rs->isOpen() || rs->recordCount() == 0) {
            ui::msgBox(QStringLiteral("Não foram encontrados registros!"), ui::Buttons::Ok, ui::Icon::Information);
            if (rs && rs->isOpen())
                rs->close();
            return;
        }
        // The grid's previous grsConsulta is not kept; it is replaced here and cleared at the end.
        grsConsulta = rs;
        {
            ui::BusyPointer ampulheta;
            gdValorTotal = fnTotalValorValido(*grsConsulta);
        }
        {
            gbMassaLote = true;
            // The guard sets gbMassaLote back to false when the block exits, including when
            // sbMostraForm throws.
            const auto fimDoLote = qScopeGuard([] { gbMassaLote = false; });
            sbMostraForm(QStringLiteral("frmConcilMassa"),
                         QStringLiteral("Listagem - Conciliação em Massa de Transações Relacionadas ao Lote"));
        }
        // The lot filter may have put other rows in its place: those are closed.
        if (grsConsulta && grsConsulta->isOpen())
            grsConsulta->close();
        // After this grsConsulta is null, so later readers of the global do not see the lot's
        // rows.
        grsConsulta.reset();
    });
}
