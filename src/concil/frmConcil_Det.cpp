/*
 * Shows the full detail of one transaction in a modal dialog, keyed by the globals gsNSUAdm,
 * gsCodAdm and gdDataSelecao. montaTela builds the boxes, which are then looked up by name through
 * caixa and marca. AtualizaDados fills them through carregaTransacao, carregaConciliacoes and
 * carregaDetalhe (which calls carregaModalidades), then binds the parcel grid. Conciliar opens the
 * manual reconciliation and reloads when that dialog sets the static bReload, which also flags the
 * inquiry grid. Picking a parcel opens frmParcDet and reloads afterwards. Double-clicking an
 * exported file hands it to frmArqExportados_Det through globals.
 */
#include "concil/frmConcil_Det.h"

#include "access/VerificaAcesso.h"
#include "concil/LegendasConcil.h"
#include "concil/frmConcilConsGrid.h"
#include "concil/frmParcDet.h"
#include "manual/frmConcilManual.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoArquivos.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/widgets/FocoAbas.h"
#include "shell/widgets/GradeDados.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <tuple>
#include <utility>

namespace {

// Every loader fetches the connection string for gsSistema through this helper, so all the queries
// use the same connection.
QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

QVariant coluna(const ado::Recordset& rs, const char* nome)
{
    return rs.field(QLatin1String(nome));
}

// True only for an open recordset that is on a row. An empty result has bof and eof both set, so
// it counts as having no row.
bool temLinha(const ado::RecordsetPtr& rs)
{
    return rs && rs->isOpen() && !rs->bof() && !rs->eof();
}

// A box takes a column's value only when the column holds one: a Null leaves what the box
// showed.
void poe(QLineEdit* caixa, const QVariant& valor)
{
    if (!valor.isNull())
        caixa->setText(regional::textoValor(valor));
}

void poeMoeda(QLineEdit* caixa, const QVariant& valor)
{
    if (!valor.isNull())
        caixa->setText(regional::moeda(valor.toDouble()));
}

// Follows the same Null rule as poe. The value is read as a date-time and formatted as a
// day/month/year date.
void poeData(QLineEdit* caixa, const QVariant& valor)
{
    if (!valor.isNull())
        caixa->setText(regional::formatDate(valor.toDateTime(), QStringLiteral("dd/mm/yyyy")));
}

// The grid column lists are built once and shared. The quoted "R$ " formats are handed to
// GradeDados as they are.
const std::vector<ColunaGrade>& colunasModalidade()
{
    static const std::vector<ColunaGrade> lista = {
        {QStringLiteral("Modalidade"), QStringLiteral("Mod_Descricao"), {}, 220},
        {QStringLiteral("Valor"), QStringLiteral("CMod_Valor_Loja"), QStringLiteral("\"R$ \"#.##0,00"), 110},
    };
    return lista;
}

const std::vector<ColunaGrade>& colunasSaida()
{
    static const std::vector<ColunaGrade> lista = {
        {QStringLiteral("Arquivo Exportação"), QStringLiteral("ArqS_Nome_Exportacao"), {}, 150},
        {QStringLiteral("Seq"), QStringLiteral("AExp_Sequencial"), {}, 50},
        {QStringLiteral("Data Export."), QStringLiteral("AExp_Data_Exportacao"), {}, 130},
        {QStringLiteral("Status"), QStringLiteral("AExp_Flag_Resposta"), {}, 50},
        {QStringLiteral("Nome do Arquivo"), QStringLiteral("AExp_Nome_Arquivo"), {}, 200},
    };
    return lista;
}

const std::vector<ColunaGrade>& colunasParcelas()
{
    static const std::vector<ColunaGrade> lista = {
        {QStringLiteral("Nº da Parcela"), QStringLiteral("CParc_Numero_Parcela"), {}, 90},
        {QStringLiteral("Data Contábil"), QStringLiteral("CParc_Data_Contabil"), QStringLiteral("dd/mm/yyyy"), 100},
        {QStringLiteral("Valor Bruto"), QStringLiteral("CParc_Valor_Parcela"), QStringLiteral("\"R$ \"#.##0,00"), 110},
        {QStringLiteral("Valor Líquido"), QStringLiteral("valor_liquido"), QStringLiteral("\"R$ \"#.##0,00"), 110},
        {QStringLiteral("MF"), QStringLiteral("Conc_Admin_Mov_Financ"), {}, 40},
        {QStringLiteral("MB"), QStringLiteral("Conc_Admin_Mov_Banco"), {}, 40},
    };
    return lista;
}

} // namespace

// bReload is static, so every instance shares it. frmConcilManual receives its address and sets
// it; cmdConciliar_Click clears it after the reload.
bool frmConcil_Det::bReload = false;

// montaTela must run first, because FocoAbas and the connects below use its widgets. The load runs
// inside protegido, so a failed query is reported and the dialog still opens with whatever was
// filled before the failure.
frmConcil_Det::frmConcil_Det(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    montaTela();
    new FocoAbas(this, SSTab1);

    connect(cmdConciliar, &QPushButton::clicked, this, &frmConcil_Det::cmdConciliar_Click);
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdSelParcela, &QPushButton::clicked, this, &frmConcil_Det::sbSelecionaParcela);
    connect(dgParc, &QAbstractItemView::doubleClicked, this, &frmConcil_Det::sbSelecionaParcela);
    connect(dgSaida, &QAbstractItemView::doubleClicked, this, &frmConcil_Det::dgSaida_DblClick);

    SSTab1->setCurrentIndex(0);
    caixa(QStringLiteral("txtNSUAdm"))->setFocus();
    protegido(FraseErro::Operacao, [&] { AtualizaDados(); });
}

frmConcil_Det::~frmConcil_Det() = default;

// The dialog is positioned only on its first show. Later shows leave it wherever the user moved
// it.
void frmConcil_Det::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!m_posicionado) {
        m_posicionado = true;
        move(cadastro::twips(400), cadastro::twips(400));
    }
}

// Both keys are "<NSU>, <quoted admin code>, '<date>'". chave carries the date with its time and
// is used for the transaction, conciliation and parcel queries. chaveDia carries the date only and
// is used to look up the administrator's detail record. The steps run in order, and an exception
// in one skips the rest.
bool frmConcil_Det::AtualizaDados()
{
    const QString nsu = fnNumeroSQL(gsNSUAdm);
    const QString chave = nsu + QStringLiteral(", ") + fnAspas(gsCodAdm) + QStringLiteral(", '")
        + regional::formatDate(gdDataSelecao, QStringLiteral("dd/mm/yyyy hh:mm:ss")) + u'\'';
    const QString chaveDia = nsu + QStringLiteral(", ") + fnAspas(gsCodAdm) + QStringLiteral(", '")
        + regional::formatDate(gdDataSelecao, QStringLiteral("dd/mm/yyyy")) + u'\'';

    carregaTransacao(chave);
    carregaConciliacoes(chave);
    carregaDetalhe(chaveDia);

    // rsParc is kept after binding, because sbSelecionaParcela reads the parcel row from it.
    rsParc = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_CPARC_GRID ") + chave, conexao());
    dgParc->setDataSource(rsParc, colunasParcelas());
    return false;
}

// The transaction row and what hangs on it: names, plan, exported files, statuses, files.
void frmConcil_Det::carregaTransacao(const QString& chave)
{
    const QString cs = conexao();
    const ado::RecordsetPtr rsDet = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_CSINT_DET ") + chave, cs);
    // A missing or closed result stops the whole load with this ADO-style error, before any box is
    // written.
    if (!rsDet || !rsDet->isOpen())
        throw RunTimeError(3021, QStringLiteral("ADODB.Recordset"),
                           QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                          "Requested operation requires a current record."));
    const ado::Recordset& t = *rsDet;

    const QVariant nsu = coluna(t, "Conc_NSU_Admin");
    // The NSU box is written only for a non-Null value that is not negative.
    if (!nsu.isNull() && nsu.toDouble() >= 0)
        caixa(QStringLiteral("txtNSUAdm"))->setText(regional::textoValor(nsu));
    poe(caixa(QStringLiteral("txtCodigoAut")), coluna(t, "CSint_Codigo_Autorizacao"));
    poe(caixa(QStringLiteral("txtCodOper")), coluna(t, "CSint_Codigo_Operacao"));
    poe(caixa(QStringLiteral("txtDataContabil")), coluna(t, "CSint_Data_Contabil"));
    poe(caixa(QStringLiteral("txtDataTrans")), coluna(t, "Conc_Data_Transacao"));
    const QVariant info = coluna(t, "CSint_Info_Transacao");
    // The raw info text is shown through fnInfoTransacaoExibida together with the product code.
    if (!info.isNull())
        caixa(QStringLiteral("txtInfoTrans"))
            ->setText(fnInfoTransacaoExibida(info.toString(), regional::textoValor(coluna(t, "Prod_Codigo"))));
    poe(caixa(QStringLiteral("txtNomeAdm")), coluna(t, "ADM_NOME_ADMINISTRADORA"));
    poe(caixa(QStringLiteral("txtNomeLoja")), coluna(t, "LOJ_NOME_LOJA"));
    poe(caixa(QStringLiteral("txtNumeroParc")), coluna(t, "CSint_Numero_Parcelas"));
    poe(caixa(QStringLiteral("txtPDV")), coluna(t, "CSint_PDV"));
    poeMoeda(caixa(QStringLiteral("txtValorTef")), coluna(t, "CSint_Valor_Tef"));
    poeMoeda(caixa(QStringLiteral("txtValorAdm")), coluna(t, "CSint_Valor_Admin"));
    poeMoeda(caixa(QStringLiteral("txtValorLoja")), coluna(t, "CSint_Valor_Loja"));
    poe(caixa(QStringLiteral("txtNSUTef")), coluna(t, "CSint_NSU_tef"));
    poe(caixa(QStringLiteral("txtTipoCaptura")), coluna(t, "CSint_Tipo_Captura"));
    // Each divergence tick is checked when its column holds "X" and unchecked for any other value.
    // A Null leaves the tick as it was.
    for (const auto& [marcaDV, colunaDV] : {std::pair{"chkDVTx", "CSint_Status_DV_Taxa"},
                                           std::pair{"chkDVVa", "Csint_Status_DV_Valor"},
                                           std::pair{"chkDVVe", "Csint_Status_DV_Pag"}}) {
        const QVariant dv = coluna(t, colunaDV);
        if (!dv.isNull())
            marca(QLatin1String(marcaDV))->setChecked(dv.toString() == QLatin1String("X"));
    }
    poeData(caixa(QStringLiteral("txtDataCalculada")), coluna(t, "CSint_Data_Prev_Pag"));
    // A Null lot date falls back to the transaction date.
    const QVariant lote = coluna(t, "CONC_DATA_LOTE");
    poeData(caixa(QStringLiteral("txtDataLote")), lote.isNull() ? coluna(t, "Conc_Data_Transacao") : lote);

    // What a reconciliation started from here reads of this transaction.
    const QVariant plano = coluna(t, "CSint_Tipo_Plano");
    // Both globals are written on every load, whatever the columns hold, unlike the boxes, which
    // skip Nulls. frmConcilManual reads them when a reconciliation starts from here.
    gsTipoPlano = regional::textoValor(plano);
    gsNumParcelas = regional::textoValor(coluna(t, "CSint_Numero_Parcelas"));
    if (!plano.isNull()) {
        // When the plan has no description row, the raw plan code is shown instead.
        const ado::RecordsetPtr rs = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_TIPO_PLANO ") + fnAspas(plano.toString()), cs);
        caixa(QStringLiteral("txtTipoTransacao"))
            ->setText(temLinha(rs) ? regional::textoValor(rs->field(QStringLiteral("TP_DESCRICAO"))) : plano.toString());
    }

    // The exported-files grid is bound only when the export flag column is not Null. Otherwise
    // m_rsSaida keeps what it held, and dgSaida_DblClick returns early if it is null.
    if (!coluna(t, "CSint_Flag_Exportado").isNull()) {
        m_rsSaida = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_ARQUIVOS_EXP ") + chave, cs);
        dgSaida->setDataSource(m_rsSaida, colunasSaida());
    }

    // The status list is read once; each movement's code is looked up in it.
    const ado::RecordsetPtr rsSC = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_SC"), cs);
    for (const auto& [caixaStatus, colunaStatus] :
         {std::pair{"txtConcMV", "CSint_Conc_Admin_Mov_vendas"}, std::pair{"txtConcMF", "CSint_Conc_Admin_Mov_Financ"},
          std::pair{"txtConcMB", "CSint_Conc_Admin_Mov_Banco"}, std::pair{"txtConcEF", "CSint_Conc_Admin_Evt_Fut"},
          std::pair{"txtConcLxT", "CSint_Conc_Loja_Tef"}}) {
        const QVariant codigo = coluna(t, colunaStatus);
        if (codigo.isNull())
            continue;
        // After the filter, eof means no status row matched, so the raw code is shown. Each
        // movement sets its own filter before reading.
        rsSC->setFilter(QStringLiteral("SC_Codigo = ") + fnAspas(codigo.toString()));
        caixa(QLatin1String(caixaStatus))
            ->setText(rsSC->eof() ? codigo.toString() : regional::textoValor(rsSC->field(QStringLiteral("SC_Descricao"))));
    }

    const QVariant resposta = coluna(t, "CSint_Codigo_Resposta");
    if (!resposta.isNull()) {
        const ado::RecordsetPtr rs = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_CR ") + fnAspas(resposta.toString()), cs);
        // A found code shows as "(<trimmed code>) <description>", so " 5" becomes "(5) …". With no
        // row, the raw code is shown.
        caixa(QStringLiteral("txtCodResposta"))
            ->setText(temLinha(rs) ? u'(' + regional::apara(regional::textoValor(rs->field(QStringLiteral("CR_Codigo"))))
                              + QStringLiteral(") ") + regional::textoValor(rs->field(QStringLiteral("CR_Descricao")))
                                   : resposta.toString());
    }

    // Each movement's input file: the tick says it came in one, the box names it.
    for (const auto& [colunaOrigem, marcaOrigem, caixaArquivo] :
         {std::tuple{"CSint_AProc_Origem_Vendas", "chkOrMV", "txtArqMV"},
          std::tuple{"CSint_AProc_Origem_Financ", "chkOrMF", "txtArqMF"},
          std::tuple{"CSint_AProc_Origem_Banco", "chkOrMB", "txtArqMB"},
          std::tuple{"CSint_AProc_Origem_Evt_Fut", "chkOrEF", "txtArqEF"},
          std::tuple{"CSint_AProc_Origem_Tef", "chkOrTef", "txtArqTef"},
          std::tuple{"CSint_AProc_Origem_Loja", "chkOrLoja", "txtArqLoja"}}) {
        // A non-Null origin id ticks its box and looks up the file name. A Null id leaves both the
        // tick and the box unchanged.
        const QVariant id = coluna(t, colunaOrigem);
        if (id.isNull())
            continue;
        marca(QLatin1String(marcaOrigem))->setChecked(true);
        const ado::RecordsetPtr rs = goConexao->ExecutarSpSQL(
            QStringLiteral("CNC_CONS_APROC_POR_ID ") + fnNumeroSQL(regional::textoValor(id)), cs);
        if (temLinha(rs))
            poe(caixa(QLatin1String(caixaArquivo)), rs->field(QStringLiteral("AProc_Nome_Arquivo")));
    }

    const QVariant produto = coluna(t, "Prod_Codigo");
    if (!produto.isNull()) {
        const ado::RecordsetPtr rs =
            goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_PROD ") + fnAspas(produto.toString()) + QStringLiteral(", NULL"), cs);
        if (temLinha(rs))
            poe(caixa(QStringLiteral("txtProduto")), rs->field(QStringLiteral("PROD_NOME_PRODUTO")));
    }

    // Both status legends are written on every load, Nulls included, using whatever
    // fnLegendaStatusTransacao returns.
    caixa(QStringLiteral("txtStatusTef"))->setText(fnLegendaStatusTransacao(coluna(t, "CSint_Status_Tef")));
    caixa(QStringLiteral("txtStatusAdm"))->setText(fnLegendaStatusTransacao(coluna(t, "CSint_Status_Adm")));
}

// The manual reconciliations of the transaction: the last one of each movement is shown.
void frmConcil_Det::carregaConciliacoes(const QString& chave)
{
    const ado::RecordsetPtr rs = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_CONCILIACOES ") + chave, conexao());
    if (!rs || !rs->isOpen())
        return;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        // Rows whose type is outside the five are skipped. The type completes the box names, so
        // "MF" fills txtJustMF, txtUsuMF and txtDescMF, and "LT" fills the …LT boxes.
        const QString tipo = regional::textoValor(rs->field(QStringLiteral("TCon_Tipo_Conciliacao")));
        if (tipo != QLatin1String("MV") && tipo != QLatin1String("MF") && tipo != QLatin1String("MB")
            && tipo != QLatin1String("EF") && tipo != QLatin1String("LT"))
            continue;
        poe(caixa(QStringLiteral("txtJust") + tipo), rs->field(QStringLiteral("just_desc")));
        poe(caixa(QStringLiteral("txtUsu") + tipo), rs->field(QStringLiteral("Usuario_Altr")));
        poe(caixa(QStringLiteral("txtDesc") + tipo), rs->field(QStringLiteral("CMan_Descricao")));
        // Only MV carries a lot date and capture type. Unlike poe, these two boxes are written
        // even when the column is Null, so a Null clears them.
        if (tipo == QLatin1String("MV")) {
            const QVariant dataLote = rs->field(QStringLiteral("CMan_Data_Lote"));
            caixa(QStringLiteral("txtDtLoteMV"))
                ->setText(dataLote.isNull() ? QString()
                                            : regional::formatDate(dataLote.toDateTime(), QStringLiteral("dd/mm/yyyy")));
            caixa(QStringLiteral("txtCapturaMV"))->setText(regional::textoValor(rs->field(QStringLiteral("CMan_Tipo_Captura"))));
        }
    }
}

// The administrator's detail record, when the transaction has one.
void frmConcil_Det::carregaDetalhe(const QString& chaveDia)
{
    const QString cs = conexao();
    const ado::RecordsetPtr rs = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_CDET ") + chaveDia, cs);
    // With no detail row, this whole section keeps its previous values and the modality grid is
    // not rebound.
    if (!temLinha(rs))
        return;
    const ado::Recordset& d = *rs;
    poe(caixa(QStringLiteral("txtEstabel")), coluna(d, "CDet_Estabelecimento"));
    poe(caixa(QStringLiteral("txtIdentTerminal")), coluna(d, "CDet_Ident_Terminal"));
    poeMoeda(caixa(QStringLiteral("txtValSaque")), coluna(d, "CDet_Valor_Saque"));
    poeMoeda(caixa(QStringLiteral("txtValNominal")), coluna(d, "CDet_Valor_Nominal"));
    poeMoeda(caixa(QStringLiteral("txtValDesconto")), coluna(d, "CDet_Valor_Desconto"));
    poeMoeda(caixa(QStringLiteral("txtValAcrescimo")), coluna(d, "CDet_Valor_Acrescimo"));
    poe(caixa(QStringLiteral("txtNSUTerm")), coluna(d, "CDet_NSU_Terminal"));
    poe(caixa(QStringLiteral("txtNumCupom")), coluna(d, "CDet_Numero_Cupom"));
    poe(caixa(QStringLiteral("txtCodProc")), coluna(d, "CDet_Cod_Processamento"));
    poe(caixa(QStringLiteral("txtCodEstabel")), coluna(d, "CDet_Cod_Estabelecimento"));
    poe(caixa(QStringLiteral("txtMaquineta")), coluna(d, "CDet_Maquineta"));
    poe(caixa(QStringLiteral("txtDtTerminal")), coluna(d, "CDet_Data_Terminal"));
    poe(caixa(QStringLiteral("txtAutent")), coluna(d, "CDet_Autenticacao"));
    poe(caixa(QStringLiteral("txtTaxaServ")), coluna(d, "CDet_Taxa_Servico"));
    poe(caixa(QStringLiteral("txtCodMoeda")), coluna(d, "CDet_Codigo_Moeda"));
    const QVariant validade = coluna(d, "CDet_Validade_Cartao");
    if (!validade.isNull())
        caixa(QStringLiteral("txtValidadeCartao"))->setText(fnValidadeCartao(validade.toString()));

    // The transaction type box is written only when fnLegendaTipoTransacao returns a legend for
    // the code.
    const QVariant tipo = coluna(d, "CDet_Tipo_Trans");
    if (!tipo.isNull())
        if (const auto legenda = fnLegendaTipoTransacao(tipo.toString()))
            caixa(QStringLiteral("txtTipoTrans"))->setText(*legenda);
    const QVariant modo = coluna(d, "CDet_Modo_Entrada");
    if (!modo.isNull())
        caixa(QStringLiteral("txtModoEnt"))->setText(fnLegendaModoEntrada(modo.toString()));

    // carregaModalidades reads txtValorLoja, which carregaTransacao fills, so it depends on
    // AtualizaDados running that step first.
    carregaModalidades(d, chaveDia);

    const QVariant instituicao = coluna(d, "InstF_Codigo_Inst_Financ");
    if (!instituicao.isNull()) {
        const ado::RecordsetPtr rsIF = goConexao->ExecutarSpSQL(
            QStringLiteral("CNC_CONS_IF ") + QString::number(fnNumeroInstituicao(instituicao.toString())), cs);
        caixa(QStringLiteral("txtCodIF"))
            ->setText(temLinha(rsIF) ? regional::textoValor(rsIF->field(QStringLiteral("IF_Nome"))) : instituicao.toString());
    }

    poe(caixa(QStringLiteral("txtNumeroRV")), coluna(d, "CDet_Numero_RV"));
    poe(caixa(QStringLiteral("txtDataRV")), coluna(d, "CDet_Data_RV"));
    poe(caixa(QStringLiteral("txtDataPagRV")), coluna(d, "CDet_Data_Pag_RV"));
    poe(caixa(QStringLiteral("txtNumeroConv")), coluna(d, "CDet_Numero_Convenio"));
    poe(caixa(QStringLiteral("txtOperPDV")), coluna(d, "CDet_Operador_PDV"));
    poe(caixa(QStringLiteral("txtOperElimPend")), coluna(d, "CDet_Operador_Elim_Pend"));
    poe(caixa(QStringLiteral("txtDtElimPend")), coluna(d, "CDet_Data_Elim_Pend"));
    poe(caixa(QStringLiteral("txtNSUCancel")), coluna(d, "CDet_NSU_Canc"));
    poe(caixa(QStringLiteral("txtTempoResp")), coluna(d, "CDet_TEmpo_Resp"));
    poe(caixa(QStringLiteral("txtNumSondas")), coluna(d, "CDet_Numero_Sondas"));
}

// A transaction paid one way names its modality in the detail record: one row of that
// modality with the store value shown; one paid several ways has its modalities listed.
void frmConcil_Det::carregaModalidades(const ado::Recordset& detalhe, const QString& chaveDia)
{
    const QString cs = conexao();
    const QVariant codigo = coluna(detalhe, "CDet_Modalidade_Pagto");
    ado::RecordsetPtr modalidades;
    // A non-blank modality code in the detail record gives a single in-memory row. A blank or Null
    // code lists the modalities by the day key instead.
    if (!regional::apara(regional::textoValor(codigo)).isEmpty()) {
        const ado::RecordsetPtr rs = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_MOD ") + fnAspas(codigo.toString()), cs);
        // An in-memory result with exactly the two columns colunasModalidade binds. Wrapping it in
        // a Recordset lets the same grid call accept both branches.
        auto linhas = std::make_shared<dbengine::ResultSet>(std::vector<dbengine::Column>{
            {QStringLiteral("Mod_Descricao"), dbengine::ColumnType::Text},
            {QStringLiteral("CMod_Valor_Loja"), dbengine::ColumnType::Double}});
        const QString descricao =
            temLinha(rs) ? regional::textoValor(rs->field(QStringLiteral("Mod_Descricao"))) : codigo.toString();
        // The value as the store value box shows it: rounded to cents, none when it is empty.
        const auto valor = regional::paraNumero(caixa(QStringLiteral("txtValorLoja"))->text());
        // When the store value box does not parse as a number, the value cell is Null.
        linhas->appendRow({descricao, valor ? QVariant(*valor) : QVariant()});
        modalidades = std::make_shared<ado::Recordset>(std::move(linhas));
    } else {
        modalidades = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONSULTA_MODALIDADES ") + chaveDia, cs);
    }
    dgModalidade->setDataSource(modalidades, colunasModalidade());
}

void frmConcil_Det::cmdConciliar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        // Without access the user only gets the warning; no global is touched and no dialog opens.
        if (!fnVerificaAcesso(gsUsuario, 4310, 0)) {
            ui::msgBox(QStringLiteral("Seu perfil não está autorizado à acessar a tela de conciliações manuais!"),
                       ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Atenção"));
            return;
        }
        // These globals are read by frmConcilManual: mode "U", the lot date taken from
        // gdDataSelecao, and the capture type as the box shows it.
        gsModoConcil = QStringLiteral("U");
        gsLoteData = regional::dataGeral(gdDataSelecao);
        gsLoteTipoCaptura = caixa(QStringLiteral("txtTipoCaptura"))->text();
        {
            // The block scope destroys the manual dialog before bReload is checked.
            frmConcilManual dialogo(this);
            dialogo.bParcela = false;
            dialogo.lngNumParcela = 0;
            dialogo.pbReload = &bReload;
            ui::showModal(&dialogo);
        }
        // The reload runs only if the manual dialog set the flag. It also marks frmConcilConsGrid
        // for refresh, then clears the flag so the next Conciliar starts from false.
        if (bReload) {
            AtualizaDados();
            frmConcilConsGrid::bReload = true;
            bReload = false;
        }
    });
}

void frmConcil_Det::sbSelecionaParcela()
{
    // With no parcel row, a click or double click does nothing.
    if (!temLinha(rsParc))
        return;
    protegido(FraseErro::Operacao, [&] {
        {
            // The parcel dialog receives copies of these header boxes and the MV origin tick,
            // matched by the same names on both dialogs.
            frmParcDet parcela(*this, this);
            for (const char* nome : {"txtNomeAdm", "txtNomeLoja", "txtNSUAdm", "txtProduto", "txtDataTrans", "txtConcMV",
                                     "txtArqMV"})
                parcela.caixa(QLatin1String(nome))->setText(caixa(QLatin1String(nome))->text());
            parcela.marca(QStringLiteral("chkOrMV"))->setChecked(marca(QStringLiteral("chkOrMV"))->isChecked());
            // The admin code comes from the selected parcel row; the NSU and the date come from
            // the globals that keyed this load.
            parcela.sCodAdmin = regional::textoValor(rsParc->field(QStringLiteral("Adm_Codigo_Admin")));
            parcela.sNSUAdmin = gsNSUAdm;
            parcela.dDataTransacao = gdDataSelecao;
            // A failure in the parcel load is reported on its own, and the parcel dialog is shown
            // anyway.
            protegido(FraseErro::Operacao, [&] { parcela.sbCarregaDados(); });
            ui::showModal(&parcela);
        }
        // This dialog reloads after the parcel dialog closes, whatever was done there.
        AtualizaDados();
    });
}

void frmConcil_Det::dgSaida_DblClick()
{
    protegido(FraseErro::Operacao, [&] {
        // eof is tested first, so an empty result returns without a message. Only a cursor sitting
        // before the first row gets the message.
        if (!m_rsSaida || !m_rsSaida->isOpen() || m_rsSaida->eof())
            return;
        if (m_rsSaida->bof()) {
            ui::msgBox(QStringLiteral("Não há nenhum registro selecionado!"), ui::Buttons::Ok, ui::Icon::Information);
            return;
        }
        // frmArqExportados_Det reads these globals once sbMostraForm opens it by name. The
        // sequence is narrowed to qint32.
        gsAExpInterface = regional::textoValor(m_rsSaida->field(QStringLiteral("ArqS_Nome_Exportacao")));
        glAExpSequencial = qint32(m_rsSaida->field(QStringLiteral("AExp_Sequencial")).toLongLong());
        sbMostraForm(QStringLiteral("frmArqExportados_Det"));
    });
}
