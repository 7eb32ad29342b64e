/*
 * Lists the opener's transaction or parcel rows in the tick grid and reconciles the ticked ones in
 * one run. The constructor copies grsConsulta, gbVisaoParcela and gbMassaLote into members.
 * preenche loads the grid, selecaoMudou keeps the selection panels current, and the filter button
 * reloads from grsConsulta after frmFiltroLote. cmdConciliar_Click asks frmConcilManual for the
 * choice, and conciliaMarcadas turns each type in gsMassaTipos into one EscolhaConcil.
 * gravaMarcadas writes row by row through manual::ExecucaoTransacoes, then updates each header
 * status and confirms; errors other than a cancel stop the loop and are returned as text for the
 * closing message.
 */
#include "manual/frmConcilMassa.h"

#include "manual/EscritaConcil.h"
#include "manual/ExecucaoConcil.h"
#include "manual/ProgressoGravacao.h"
#include "manual/ResumoConcil.h"
#include "manual/frmConcilManual.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

namespace {

using manual::ColunaMarcacao;
using manual::FormatoMarcacao;

const QString kNenhum = QStringLiteral("  Nenhum Registro Selecionado  ");

// Width-0 columns carry keys that the run and the detail read without showing them.
// Conc_Data_Transacao appears twice: once as a visible date and once as a hidden full date-time.
std::vector<ColunaMarcacao> colunas()
{
    const Qt::Alignment e = Qt::AlignLeft;
    const Qt::Alignment d = Qt::AlignRight;
    const Qt::Alignment c = Qt::AlignHCenter;
    const FormatoMarcacao t = FormatoMarcacao::Texto;
    return {
        {QStringLiteral("NSU Admin."), QStringLiteral("NSU_Admin"), t, 1320, e, QStringLiteral("NSU_Admin")},
        {QStringLiteral("Administradora"), QStringLiteral("ADM_NOME_ADMINISTRADORA"), t, 1450, e,
         QStringLiteral("Adm_Nome_Administradora")},
        {QStringLiteral("Loja"), QStringLiteral("LOJ_NOME_LOJA"), t, 1280, e, QStringLiteral("Loj_Nome_Loja")},
        {QStringLiteral("Data"), QStringLiteral("Conc_Data_Transacao"), FormatoMarcacao::Data, 1050, e,
         QStringLiteral("Conc_Data_Transacao")},
        {QStringLiteral("Valor (R$)"), QStringLiteral("Valor_Valido"), FormatoMarcacao::Valor, 1100, d,
         QStringLiteral("Valor_Valido")},
        {QStringLiteral("#P"), QStringLiteral("numero_Parcelas"), t, 400, c, QStringLiteral("Numero_Parcelas")},
        {QStringLiteral("Lj"), QStringLiteral("CSint_Status_Tef"), t, 400, c, QStringLiteral("CSint_Status_Tef")},
        {QStringLiteral("Ad"), QStringLiteral("CSint_Status_Adm"), t, 400, c, QStringLiteral("CSint_Status_Adm")},
        {QStringLiteral("MV"), QStringLiteral("Conc_Admin_Mov_Vendas"), t, 350, c, QStringLiteral("Conc_Admin_Mov_Vendas")},
        {QStringLiteral("MF"), QStringLiteral("Conc_Admin_Mov_Financ"), t, 350, c, QStringLiteral("Conc_Admin_Mov_Financ")},
        {QStringLiteral("MB"), QStringLiteral("Conc_Admin_Mov_Banco"), t, 350, c, QStringLiteral("Conc_Admin_Mov_Banco")},
        {QStringLiteral("LT"), QStringLiteral("CSint_Conc_Loja_Tef"), t, 350, c, QStringLiteral("CSint_Conc_Loja_Tef")},
        {QStringLiteral("Va"), QStringLiteral("Csint_Status_DV_Valor"), t, 330, c},
        {QStringLiteral("Tx"), QStringLiteral("CSint_Status_DV_Taxa"), t, 330, c},
        {QStringLiteral("Ve"), QStringLiteral("Csint_Status_DV_Pag"), t, 330, c},
        {QStringLiteral("Adm"), QStringLiteral("ORIGEM_ADMIN"), t, 430, c, QStringLiteral("Origem_Admin")},
        {QStringLiteral("Loja"), QStringLiteral("ORIGEM_LOJA"), t, 430, c, QStringLiteral("Origem_Loja")},
        {QStringLiteral("TEF"), QStringLiteral("ORIGEM_TEF"), t, 430, c, QStringLiteral("Origem_Tef")},
        {{}, QStringLiteral("Conc_NSU_Admin"), t, 0},
        {{}, QStringLiteral("Adm_Codigo_Admin"), t, 0},
        {{}, QStringLiteral("Conc_Data_Transacao"), FormatoMarcacao::DataHora, 0},
        {{}, QStringLiteral("CSint_Tipo_Plano"), t, 0},
        {QStringLiteral("EF"), QStringLiteral("Conc_Admin_Evt_Fut"), t, 350, c, QStringLiteral("Conc_Admin_Evt_Fut")},
    };
}

QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

// The NSU as the writer takes it: the decimal text of the number, leading zeros dropped.
QString nsu(const QVariant& valor)
{
    // Example: "000123" becomes "123". Blank or non-numeric text, or a number beyond qlonglong,
    // raises error 13, which stops the run in gravaMarcadas.
    const QString texto = regional::textoValor(valor).trimmed();
    bool ok = false;
    const qlonglong numero = texto.toLongLong(&ok);
    if (!ok)
        throw RunTimeError(13, QStringLiteral("frmConcilMassa"), QStringLiteral("Type mismatch"));
    return QString::number(numero);
}

manual::EscolhaConcil escolhaMassa(const QString& sTipo, const manual::comando::Marca& marca)
{
    // Copies the dialog's answer from the gsMassa, giMassa and gvMassa globals; the choices built
    // for one run differ only in sTipo and share the same marca.
    manual::EscolhaConcil escolha;
    escolha.sTipo = sTipo;
    escolha.sStatus = gsMassaStatus;
    escolha.sJustificativa = gsMassaJustificativa;
    escolha.sDescricao = gsMassaDescricao;
    escolha.sUsuario = gsMassaUsuario;
    escolha.sData = gsMassaData;
    escolha.bOpcaoData = giMassaOpcao1 != 0;
    escolha.sCampoDV = gsMassaCampoDV;
    escolha.bAlteraLote = gvMassaAlteraLote;
    escolha.dtLote = gvMassaDataLote;
    escolha.sTipoCaptura = gvMassaTipoCaptura;
    escolha.marca = marca;
    return escolha;
}

} // namespace

frmConcilMassa::frmConcilMassa(QWidget* parent)
    : FormMassa(QStringLiteral("Listagem - Conciliação em Massa de Transações"), 11985, 7740, 4,
                QStringLiteral("Se&lecionar"), parent)
{
    setObjectName(QStringLiteral("frmConcilMassa"));
    cmdFiltros = novoBotao(QStringLiteral("&Filtros"), "cmdFiltros");
    botoes()->insertWidget(botoes()->indexOf(cmdAjuda), cmdFiltros);
    fgCons->setColunas(colunas(), QStringLiteral("Valor_Valido"),
                       QStringLiteral("A modificação de ordenacao do grid irá desmarcar as transações já selecionadas."));
    connect(cmdFiltros, &QPushButton::clicked, this, [this] { cmdFiltros_Click(); });
    // A re-sort clears the ticks, as the message set above warns, so the two selection panels go
    // back to kNenhum.
    connect(fgCons, &manual::GradeMarcacao::reordenada, this, [this] {
        setPainel(3, kNenhum);
        setPainel(4, kNenhum);
    });

    // What the opener handed over, taken once: a form opened from here cannot change how
    // these rows are read.
    rsTransacoes = grsConsulta;
    m_bParcela = gbVisaoParcela;
    m_bLote = gbMassaLote;
    // The lot filter works on the lot globals: only a window opened from a lot has a lot.
    cmdFiltros->setEnabled(m_bLote);
    paineisCarga();
}

void frmConcilMassa::paineisCarga()
{
    // The count comes from the recordset, and the value comes from gdValorTotal as set by the
    // opener or the lot filter; it is not summed from the grid.
    setPainel(1, QStringLiteral("  Total de transações: ")
                     + QString::number(rsTransacoes && rsTransacoes->isOpen() ? rsTransacoes->recordCount() : 0)
                     + QStringLiteral("  "));
    setPainel(2, QStringLiteral("  Valor total: ") + regional::moeda(gdValorTotal));
    setPainel(3, kNenhum);
    setPainel(4, kNenhum);
}

void frmConcilMassa::preenche()
{
    // A missing, closed or empty recordset raises error 3021 instead of showing an empty grid.
    if (!rsTransacoes || !rsTransacoes->isOpen() || rsTransacoes->recordCount() == 0)
        throw RunTimeError(3021, QStringLiteral("ADODB.Recordset"),
                           QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    fgCons->carrega(rsTransacoes);
}

void frmConcilMassa::selecaoMudou()
{
    setPainel(3, QStringLiteral("  Reg. Selecionados: ") + regional::formatNumber(double(fgCons->quantidade()), QStringLiteral("#,##0"))
                     + QStringLiteral("    "));
    // The grid totals in cents: 12345 is shown as 123.45 in the regional currency format.
    setPainel(4, QStringLiteral("  Total da Seleção: ") + regional::moeda(double(fgCons->totalCentavos()) / 100));
}

void frmConcilMassa::cmdSelecionar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        const int linha = fgCons->currentIndex().row();
        // No current row (-1) and row 0 open nothing, and neither does an unregistered detail
        // form; the keys come from the hidden columns.
        if (linha < 1 || !fnFormRegistrado(QStringLiteral("frmConcil_Det")))
            return;
        gsNSUAdm = regional::textoValor(fgCons->valor(linha, QStringLiteral("Conc_NSU_Admin")));
        gsCodAdm = regional::textoValor(fgCons->valor(linha, QStringLiteral("Adm_Codigo_Admin")));
        gdDataSelecao = manual::fnDataHoraValor(fgCons->valor(linha, QStringLiteral("Conc_Data_Transacao")));
        sbMostraForm(QStringLiteral("frmConcil_Det"));
    });
}

void frmConcilMassa::cmdFiltros_Click()
{
    if (!m_bLote)
        return;
    protegido(FraseErro::Operacao, [&] {
        tomaMarca();
        sbMostraForm(QStringLiteral("frmFiltroLote"));
    });
    // These steps run whatever happened inside protegido: the grid is emptied and reloaded from
    // grsConsulta, which the filter may have replaced, and the panels are recounted.
    pgbProgresso->setVisible(false);
    fgCons->descarrega();
    rsTransacoes = grsConsulta;
    paineisCarga();
    ativa();
}

void frmConcilMassa::cmdConciliar_Click()
{
    if (nadaMarcado())
        return;
    protegido(FraseErro::ConciliacaoManual, [&] {
        {
            // The dialog lives in its own block, so it is destroyed before anything is written; a
            // refused choice ends the action here.
            frmConcilManual dialogo(this);
            dialogo.bParcela = m_bParcela;
            if (!confirmaSelecao(dialogo))
                return;
        }
        conciliaMarcadas();
    });
    // Runs once protegido returns, so the progress bar is taken down even when the run failed
    // inside.
    terminaProgresso();
}

void frmConcilMassa::conciliaMarcadas()
{
    iniciaProgresso();
    // Example: "MV,MF" gives two choices that share every other field. An empty gsMassaTipos still
    // gives one choice with an empty type, because QString::split keeps the empty piece.
    const QStringList tipos = gsMassaTipos.split(QLatin1Char(','));
    std::vector<manual::EscolhaConcil> escolhas;
    for (const QString& tipo : tipos)
        escolhas.push_back(escolhaMassa(tipo, marca()));
    manual::ResumoConcil resumo;
    const QString sInterrupcao = gravaMarcadas(std::move(escolhas), resumo);
    terminaProgresso();
    manual::aviso::fimTransacoes(resumo, sInterrupcao);
}

// The run is one transaction, each item a part of it that goes back alone: a cancel, or the
// database undoing the run's transaction, takes the whole run back.
QString frmConcilMassa::gravaMarcadas(std::vector<manual::EscolhaConcil> escolhas, manual::ResumoConcil& resumo)
{
    const ProgressoGravacao gravando;
    manual::ExecucaoTransacoes execucao(std::move(escolhas), gravando.segue());
    QString sInterrupcao;
    const std::vector<int> marcadas = fgCons->linhasMarcadas();
    std::size_t iFeitas = 0;
    try {
        for (const int linha : marcadas) {
            progresso(linha);
            manual::ItemConcil item;
            item.chave = {nsu(fgCons->valor(linha, QStringLiteral("Conc_NSU_Admin"))),
                          regional::textoValor(fgCons->valor(linha, QStringLiteral("Adm_Codigo_Admin"))),
                          manual::fnDataHoraValor(fgCons->valor(linha, QStringLiteral("Conc_Data_Transacao")))};
            // A row without a readable date raises error 13, which the catch below turns into the
            // stop message.
            if (!item.chave.dtTransacao.isValid())
                throw RunTimeError(13, QStringLiteral("frmConcilMassa"), QStringLiteral("Type mismatch"));
            item.sNumParcelas = regional::textoValor(fgCons->valor(linha, QStringLiteral("CSint_Numero_Parcelas")));
            item.sTipoPlano = regional::textoValor(fgCons->valor(linha, QStringLiteral("CSint_Tipo_Plano")));
            // A row is a parcel only in a list of parcels.
            if (m_bParcela)
                item.lNumParcela = qint32(fgCons->valor(linha, QStringLiteral("CParc_Numero_Parcela")).toLongLong());
            execucao.concilia(item);
            ++iFeitas;
        }
    } catch (const RunTimeError& erro) {
        // A cancel is rethrown and leaves before confirma. Any other error stops the loop, keeps
        // the rows already done and is reported.
        if (ProgressoConsulta::fnCancelado())
            throw;
        manual::sbConfereTransacao(erro);
        sInterrupcao = QStringLiteral("A conciliação parou na linha %1 da lista: Erro (%2): %3.\rLinhas marcadas não tentadas: %4.")
                           .arg(marcadas[iFeitas])
                           .arg(erro.number())
                           .arg(erro.description())
                           .arg(marcadas.size() - iFeitas);
    }
    // Every header that got items is brought up to date, however the loop ended.
    for (const double id : execucao.ids()) {
        // Zero ids are skipped. A failed update is appended to the message after blank lines, and
        // the remaining headers are still tried.
        if (id == 0)
            continue;
        try {
            goConexao->ExecutarSpSQL(m_bParcela ? manual::comando::atualizaStatusParcela(id) : manual::comando::atualizaStatus(id),
                                     conexao());
        } catch (const RunTimeError& erro) {
            if (ProgressoConsulta::fnCancelado())
                throw;
            manual::sbConfereTransacao(erro);
            sInterrupcao += (sInterrupcao.isEmpty() ? QString() : QStringLiteral("\r\r"))
                + QStringLiteral("O status da conciliação %1 não foi atualizado: Erro (%2): %3.")
                      .arg(manual::comando::id(id))
                      .arg(erro.number())
                      .arg(erro.description());
        }
    }
    // Reached after the loop whether it finished or stopped on an error; only a cancel skips it.
    execucao.confirma();
    resumo = execucao.resumo();
    return sInterrupcao;
}
