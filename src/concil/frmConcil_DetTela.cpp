// The layout of the transaction detail: six tabs of framed read-only boxes and grids, and
// the buttons under them. Widgets are created in the order the Tab key walks them.

#include "concil/frmConcil_Det.h"

#include "shell/widgets/GradeDados.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One labelled box: the name under which m_caixas registers the box, so caixa() and marca() can
// find it later, and its label in UTF-8. QString::fromUtf8 decodes the label, so accented labels
// such as "Conciliação" display intact.
struct Linha {
    const char* caixa;
    const char* rotulo;
};

// A titled frame parented to the page. The caller adds the frame to the page's layout and gives it
// its own inner layout.
QGroupBox* moldura(QWidget* pai, const QString& titulo)
{
    return new QGroupBox(titulo, pai);
}

// A data grid that can be found by its object name. ordenaPeloTitulo decides whether the header
// sections respond to clicks; of the three grids, only dgParc passes true.
GradeDados* grade(QWidget* pai, const char* nome, bool ordenaPeloTitulo)
{
    auto* g = new GradeDados(pai);
    g->setObjectName(QLatin1String(nome));
    g->horizontalHeader()->setSectionsClickable(ordenaPeloTitulo);
    return g;
}

} // namespace

// Builds every widget the other methods use. Until it runs, SSTab1, the three grids and the
// buttons stay nullptr, and caixa() or marca() return nullptr for every name, because each box and
// tick is created here through m_caixas.
void frmConcil_Det::montaTela()
{
    // The same name the openers pass to sbMostraForm.
    setObjectName(QStringLiteral("frmConcil_Det"));
    setWindowTitle(QStringLiteral("Detalhes - Conciliação"));

    // Frames of labelled boxes, one per row.
    const auto caixas = [this](QGroupBox* frame, std::initializer_list<Linha> linhas, int colunas = 1) {
        // Each label sits in an even column with its box in the next column, filled row by row.
        auto* g = new QGridLayout(frame);
        int i = 0;
        for (const Linha& l : linhas) {
            // With colunas 2, the fourth pair (i = 3) lands on row 3 / 2 = 1: its label goes in
            // column (3 % 2) * 2 = 2 and its box in column 3. With the default colunas of 1, every
            // pair takes its own row in columns 0 and 1.
            const int r = i / colunas;
            const int c = (i % colunas) * 2;
            g->addWidget(new QLabel(QString::fromUtf8(l.rotulo), frame), r, c);
            g->addWidget(m_caixas.novaCaixa(frame, l.caixa), r, c + 1);
            ++i;
        }
        return g;
    };

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The page index fixes the tab: paginas[0] is Resumo and paginas[5] is Parcelas. The loop
    // count, the titles and every paginas[i] below must agree on this order.
    QWidget* paginas[6];
    const char* titulos[] = {"Resumo", "Detalhes", "Detalhes Adicionais", "Conciliação", "Conciliação Adicional", "Parcelas"};
    for (int i = 0; i < 6; ++i) {
        // Created without a parent; addTab reparents each page to SSTab1, which then owns it.
        paginas[i] = new QWidget;
        SSTab1->addTab(paginas[i], QString::fromUtf8(titulos[i]));
    }

    // Resumo
    auto* fraPrincipais = moldura(paginas[0], QStringLiteral("Dados Principais"));
    // Ten pairs in two columns give five rows.
    caixas(fraPrincipais, {{"txtNSUAdm", "NSU Administradora:"}, {"txtNomeAdm", "Administradora:"},
                           {"txtDataTrans", "Data/Hora da Transação:"}, {"txtProduto", "Produto:"},
                           {"txtNSUTef", "NSU TEF:"}, {"txtNomeLoja", "Loja:"}, {"txtPDV", "PDV:"},
                           {"txtStatusTef", "Status Loja:"}, {"txtStatusAdm", "Status Adm.:"},
                           {"txtTipoTransacao", "Tipo Plano:"}}, 2);
    auto* fraTransacao = moldura(paginas[0], QStringLiteral("Dados da Transação"));
    caixas(fraTransacao, {{"txtInfoTrans", "Informações da Transação:"}, {"txtValorTef", "Valor (Tef):"},
                          {"txtValorAdm", "Valor (Adm):"}, {"txtValorLoja", "Valor (Loja):"},
                          {"txtNumeroParc", "Número de Parcelas:"}, {"txtDataContabil", "Data Contabil:"},
                          {"txtCodigoAut", "Código de Autorização:"}, {"txtCodResposta", "Código Resposta:"},
                          {"txtCodOper", "Código da Operação:"}}, 2);
    // The trailing stretch keeps the frames at the top of the page instead of spreading them over
    // its height.
    auto* lResumo = new QVBoxLayout(paginas[0]);
    lResumo->addWidget(fraPrincipais);
    lResumo->addWidget(fraTransacao);
    lResumo->addStretch();

    // Detalhes
    auto* fraAdicionais = moldura(paginas[1], QStringLiteral("Dados Adicionais da Transação"));
    caixas(fraAdicionais, {{"txtTipoCaptura", "Tipo de Captura:"}, {"txtModoEnt", "Modo de Entrada:"},
                           {"txtCodProc", "Código do Processamento:"}, {"txtCodIF", "Instituição Financeira:"},
                           {"txtTipoTrans", "Tipo de Transação:"}, {"txtNumeroConv", "Número Convênio:"},
                           {"txtNumCupom", "Número do Cupom:"}, {"txtNumeroRV", "Número RV:"},
                           {"txtDataRV", "Data do RV:"}, {"txtDataPagRV", "Data do pag. do RV:"},
                           {"txtAutent", "Autenticação:"}, {"txtValidadeCartao", "Validade do Cartão:"}}, 2);
    auto* fraValores = moldura(paginas[1], QStringLiteral("Valores"));
    caixas(fraValores, {{"txtValSaque", "Valor Saque:"}, {"txtValNominal", "Valor Nominal:"},
                        {"txtValDesconto", "Valor Desconto:"}, {"txtValAcrescimo", "Valor Acréscimo:"},
                        {"txtCodMoeda", "Código da Moeda:"}, {"txtTaxaServ", "Taxa de Serviço:"}}, 2);
    auto* fraModalidades = moldura(paginas[1], QStringLiteral("Modalidades de Pagamento"));
    auto* lModalidades = new QVBoxLayout(fraModalidades);
    lModalidades->addWidget(new QLabel(QStringLiteral("Modalidades de Pgto.:"), fraModalidades));
    dgModalidade = grade(fraModalidades, "dgModalidade", false);
    lModalidades->addWidget(dgModalidade);
    auto* lDetalhes = new QVBoxLayout(paginas[1]);
    lDetalhes->addWidget(fraAdicionais);
    lDetalhes->addWidget(fraValores);
    // Stretch factor 1 gives all spare height to the modalities grid; the two frames above keep
    // their natural height.
    lDetalhes->addWidget(fraModalidades, 1);

    // Detalhes Adicionais
    auto* fraTerminal = moldura(paginas[2], QStringLiteral("Dados do Estabelecimento/Terminal"));
    caixas(fraTerminal, {{"txtEstabel", "Estabelecimento:"}, {"txtDtTerminal", "Data no Terminal:"},
                         {"txtIdentTerminal", "Identificação do Terminal:"}, {"txtCodEstabel", "Código TEF:"},
                         {"txtMaquineta", "Código Administradora:"}, {"txtNSUTerm", "NSU do Terminal:"}}, 2);
    auto* fraDadosAdicionais = moldura(paginas[2], QStringLiteral("Dados Adicionais"));
    caixas(fraDadosAdicionais, {{"txtNSUCancel", "NSU Cancelamento:"}, {"txtTempoResp", "Tempo de Resposta:"},
                                {"txtNumSondas", "Número de Sondas:"}, {"txtOperPDV", "Operador do PDV:"},
                                {"txtOperElimPend", "Operador de Elim. de Pend.:"},
                                {"txtDtElimPend", "Data/Hora Elim. Pendencia:"}}, 2);
    auto* fraBit62 = moldura(paginas[2], QStringLiteral("Bit 62"));
    // The only single-column frame, so the one box takes the full width of the frame.
    caixas(fraBit62, {{"txtBit62", "Bit 62:"}});
    auto* fraExportacao = moldura(paginas[2], QStringLiteral("Dados Exportação"));
    auto* lExportacao = new QVBoxLayout(fraExportacao);
    lExportacao->addWidget(new QLabel(QStringLiteral("Exportadores:"), fraExportacao));
    dgSaida = grade(fraExportacao, "dgSaida", false);
    lExportacao->addWidget(dgSaida);
    auto* lDetAdicionais = new QVBoxLayout(paginas[2]);
    lDetAdicionais->addWidget(fraTerminal);
    lDetAdicionais->addWidget(fraDadosAdicionais);
    lDetAdicionais->addWidget(fraBit62);
    // As on the Detalhes tab, the grid's frame takes the spare height.
    lDetAdicionais->addWidget(fraExportacao, 1);

    // Conciliação: each movement's status, then "Do arquivo:" and the file it came from.
    auto* fraAdmin = moldura(paginas[3], QStringLiteral("Conciliações da Administradora"));
    auto* gAdmin = new QGridLayout(fraAdmin);
    const auto movimento = [&](const char* rotulo, const char* status, const char* marca, const char* textoMarca,
                               const char* arquivo) {
        // The row is read from the layout on every call, so each movement appends one row below
        // everything placed before it, including the two rows added by the block below.
        const int r = gAdmin->rowCount();
        // A null status leaves columns 0 and 1 empty, and rotulo is not read at all. The Tef row
        // uses this: it shares the txtConcLxT status shown on the Loja x TEF row above it.
        if (status) {
            gAdmin->addWidget(new QLabel(QString::fromUtf8(rotulo), fraAdmin), r, 0);
            gAdmin->addWidget(m_caixas.novaCaixa(fraAdmin, status), r, 1);
        }
        gAdmin->addWidget(m_caixas.novaMarca(fraAdmin, marca, QString::fromUtf8(textoMarca)), r, 2);
        gAdmin->addWidget(m_caixas.novaCaixa(fraAdmin, arquivo), r, 3);
    };
    movimento("Movimento de Vendas:", "txtConcMV", "chkOrMV", "Do arquivo:", "txtArqMV");
    {
        // The three divergence ticks and the two lot dates take two rows directly under the sales
        // movement, so they stay grouped with it and not with the financial movement that follows.
        const int r = gAdmin->rowCount();
        gAdmin->addWidget(m_caixas.novaMarca(fraAdmin, "chkDVTx", QStringLiteral("Divergência na Taxa")), r, 1);
        gAdmin->addWidget(m_caixas.novaMarca(fraAdmin, "chkDVVa", QStringLiteral("Divergência no Valor")), r, 2);
        gAdmin->addWidget(m_caixas.novaMarca(fraAdmin, "chkDVVe", QStringLiteral("Divergência no Vencimento")), r, 3);
        gAdmin->addWidget(new QLabel(QStringLiteral("Data do Lote:"), fraAdmin), r + 1, 0);
        gAdmin->addWidget(m_caixas.novaCaixa(fraAdmin, "txtDataLote"), r + 1, 1);
        gAdmin->addWidget(new QLabel(QStringLiteral("Data calculada:"), fraAdmin), r + 1, 2);
        gAdmin->addWidget(m_caixas.novaCaixa(fraAdmin, "txtDataCalculada"), r + 1, 3);
    }
    movimento("Movimento Financeiro:", "txtConcMF", "chkOrMF", "Do arquivo:", "txtArqMF");
    movimento("Movimento do Banco:", "txtConcMB", "chkOrMB", "Do arquivo:", "txtArqMB");
    movimento("Evento Futuro:", "txtConcEF", "chkOrEF", "Do arquivo:", "txtArqEF");
    // A heading that spans all four columns, separating the administrator's movements above from
    // the internal reconciliation below.
    gAdmin->addWidget(new QLabel(QStringLiteral("Conciliação Interna"), fraAdmin), gAdmin->rowCount(), 0, 1, 4);
    movimento("Loja x TEF:", "txtConcLxT", "chkOrLoja", "Arquivo Loja:", "txtArqLoja");
    movimento(nullptr, nullptr, "chkOrTef", "Arquivo Tef:", "txtArqTef");
    auto* fraMV = moldura(paginas[3], QStringLiteral("Movimento de Vendas"));
    caixas(fraMV, {{"txtJustMV", "Justificativa:"}, {"txtUsuMV", "Usuário:"}, {"txtDescMV", "Descrição:"},
                   {"txtDtLoteMV", "Data do Lote:"}, {"txtCapturaMV", "Tipo de Captura:"}});
    auto* lConciliacao = new QVBoxLayout(paginas[3]);
    lConciliacao->addWidget(fraAdmin);
    lConciliacao->addWidget(fraMV);
    lConciliacao->addStretch();

    // Conciliação Adicional: the manual reconciliations of the other movements.
    auto* lAdicional = new QGridLayout(paginas[4]);
    // Four frames of exactly three rows each: justification, user and description for every
    // movement other than sales, which has its own frame on the Conciliação tab.
    const struct {
        const char* titulo;
        Linha linhas[3];
    } adicionais[] = {
        {"Movimento Financeiro", {{"txtJustMF", "Justificativa:"}, {"txtUsuMF", "Usuário:"}, {"txtDescMF", "Descrição:"}}},
        {"Movimento do Banco", {{"txtJustMB", "Justificativa:"}, {"txtUsuMB", "Usuário:"}, {"txtDescMB", "Descrição:"}}},
        {"Evento Futuro", {{"txtJustEF", "Justificativa:"}, {"txtUsuEF", "Usuário:"}, {"txtDescEF", "Descrição:"}}},
        {"Loja x Tef", {{"txtJustLT", "Justificativa:"}, {"txtUsuLT", "Usuário:"}, {"txtDescLT", "Descrição:"}}},
    };
    // The frames fill a 2×2 grid: i = 0 goes to (0,0), 1 to (0,1), 2 to (1,0) and 3 to (1,1).
    for (int i = 0; i < 4; ++i) {
        auto* frame = moldura(paginas[4], QString::fromUtf8(adicionais[i].titulo));
        caixas(frame, {adicionais[i].linhas[0], adicionais[i].linhas[1], adicionais[i].linhas[2]});
        lAdicional->addWidget(frame, i / 2, i % 2);
    }
    // Row 2 holds nothing. Its stretch takes the spare height, so the four frames stay at the top.
    lAdicional->setRowStretch(2, 1);

    // Parcelas
    dgParc = grade(paginas[5], "dgParc", true);
    cmdSelParcela = new QPushButton(QStringLiteral("Selecionar"), paginas[5]);
    cmdSelParcela->setObjectName(QStringLiteral("cmdSelParcela"));
    auto* lParcelas = new QVBoxLayout(paginas[5]);
    lParcelas->addWidget(dgParc, 1);
    auto* lSel = new QHBoxLayout;
    lSel->addStretch();
    lSel->addWidget(cmdSelParcela);
    lParcelas->addLayout(lSel);

    // These buttons sit below SSTab1, outside every tab, so they are the same whichever page is
    // shown.
    cmdConciliar = new QPushButton(QStringLiteral("&Manual"), this);
    cmdConciliar->setObjectName(QStringLiteral("cmdConciliar"));
    cmdAjuda = new QPushButton(QStringLiteral("&Ajuda"), this);
    cmdAjuda->setObjectName(QStringLiteral("cmdAjuda"));
    // Created disabled; nothing in this file enables it.
    cmdAjuda->setEnabled(false);
    cmdSair = new QPushButton(QStringLiteral("Sai&r"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {cmdConciliar, cmdAjuda, cmdSair}) {
        // In a QDialog, push buttons are auto-default: one becomes the default button when it
        // takes focus, and Enter then presses it. With this off, Enter does not trigger &Manual,
        // &Ajuda or Sai&r.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }

    // The tabs take stretch 1 and so receive every change in the dialog's height. The row of
    // buttons keeps its own height.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(botoes);
    // Only the initial size; the layouts let the user resize the dialog.
    resize(760, 560);
}
