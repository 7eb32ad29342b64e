/*
 * Lists the forecasts (ROs) behind one card receipt in a tick grid, lets the user search another
 * period, open a forecast's detail and reconcile the ticked forecasts with the receipt. The
 * constructor lays out the period bar and the grid columns from colunas(), and paineis shows the
 * totals; cmdLocalizar_Click replaces grsPRecRecebimento, rsPrevisoes and the four global totals
 * before the grid is reloaded. cmdConciliar_Click gets the user's choices through the receipt
 * dialog, then concilia builds each ticked row's key, writes the header, the receipt and the
 * forecasts in one transaction under a progress window, and reports only after that window is
 * gone. The receipt's outcome decides whether anything is kept, and the link outcome decides
 * commit or rollback.
 */
#include "manual/frmConcilMassaRec.h"

#include "manual/EscritaConcil.h"
#include "manual/ProgressoGravacao.h"
#include "manual/ResumoConcil.h"
#include "manual/frmConcilManualRec.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/Artwork.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/selecao/SelecaoRecebiveis.h"

#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

using manual::ColunaMarcacao;
using manual::FormatoMarcacao;

// Each column is title, field, format, width, alignment and sort field. The four untitled
// zero-width columns carry what the code reads back: Adm_Codigo_Admin, Loj_Numero_Loja and
// PRec_Data_Pag as key parts, and a second PRec_Valor_Ajustado in cents. The key uses the hidden
// PRec_Data_Pag, not the visible PRec_Data_Pag_Real.
std::vector<ColunaMarcacao> colunas()
{
    const Qt::Alignment e = Qt::AlignLeft;
    const Qt::Alignment d = Qt::AlignRight;
    const Qt::Alignment c = Qt::AlignHCenter;
    const FormatoMarcacao t = FormatoMarcacao::Texto;
    const FormatoMarcacao v = FormatoMarcacao::Valor;
    const FormatoMarcacao dc = FormatoMarcacao::DataCurta;
    return {
        {QStringLiteral("Administradora"), QStringLiteral("Adm_Nome_Administradora"), t, 1500, e,
         QStringLiteral("Adm_Nome_Administradora")},
        {QStringLiteral("Loja"), QStringLiteral("Loj_Nome_Loja"), t, 850, e, QStringLiteral("Loj_Nome_Loja")},
        {QStringLiteral("Número RO"), QStringLiteral("PRec_Numero_RO"), t, 1250, e, QStringLiteral("PRec_Numero_RO")},
        {QStringLiteral("Data Movto."), QStringLiteral("PRec_Data_RO"), dc, 1150, e, QStringLiteral("PRec_Data_RO")},
        {QStringLiteral("Data Pagto."), QStringLiteral("PRec_Data_Pag_Real"), dc, 1150, e, QStringLiteral("PRec_Data_Pag_Real")},
        {QStringLiteral("MF"), QStringLiteral("PRec_Conc_Admin_Mov_Financ"), t, 350, c,
         QStringLiteral("PRec_Conc_Admin_Mov_Financ")},
        {QStringLiteral("MB"), QStringLiteral("PRec_Concil_Bancaria"), t, 350, c, QStringLiteral("PRec_Concil_Bancaria")},
        {QStringLiteral("Valor Bruto"), QStringLiteral("PRec_Valor_Bruto"), v, 1400, d, QStringLiteral("PRec_Valor_Bruto")},
        {QStringLiteral("Valor Ajustado"), QStringLiteral("PRec_Valor_Ajustado"), v, 1400, d,
         QStringLiteral("PRec_Valor_Ajustado")},
        {QStringLiteral("Valor Crédito"), QStringLiteral("PRec_Valor_Credito"), v, 1400, d, QStringLiteral("PRec_Valor_Credito")},
        {QStringLiteral("Valor Líquido"), QStringLiteral("PRec_Valor_Liquido"), v, 1400, d, QStringLiteral("PRec_Valor_Liquido")},
        {{}, QStringLiteral("Adm_Codigo_Admin"), t, 0},
        {{}, QStringLiteral("Loj_Numero_Loja"), t, 0},
        {{}, QStringLiteral("PRec_Valor_Ajustado"), FormatoMarcacao::Centavos, 0},
        {{}, QStringLiteral("PRec_Data_Pag"), dc, 0},
    };
}

QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

// The sum of a field over every row, Null as 0, exact to the cent.
double soma(const ado::Recordset& rs, const char* campo)
{
    // A missing field gives index -1, so the loop never runs and the sum is 0. Each value is
    // rounded to whole cents before it is added, so 0.1 and 0.2 sum as 10 + 20 = 30 cents and
    // return 0.3, without the double drift of 0.30000000000000004.
    const int indice = rs.fieldIndex(QLatin1String(campo));
    qint64 centavos = 0;
    for (int linha = 0; indice >= 0 && linha < rs.recordCount(); ++linha) {
        const QVariant valor = rs.value(linha, indice);
        if (!valor.isNull())
            centavos += std::llround(valor.toDouble() * 100);
    }
    return double(centavos) / 100;
}

// Raises error 13 "Type mismatch" when fnDataHoraValor gives no valid date. In concilia every key
// is built before the progress window opens, so a bad date in any ticked row stops the run before
// anything is written.
QDateTime dataChave(const QVariant& valor)
{
    const QDateTime data = manual::fnDataHoraValor(valor);
    if (!data.isValid())
        throw RunTimeError(13, QStringLiteral("frmConcilMassaRec"), QStringLiteral("Type mismatch"));
    return data;
}

// Builds the label under which resumo lists a forecast, for example "RO 123 (adm, loja 5, date,
// pagamento date)". Only the RO number is trimmed; the administrator and store appear as stored.
QString nomePrevisao(const manual::comando::ChavePrevisao& p)
{
    return QStringLiteral("RO ") + p.sNumeroRO.trimmed() + QStringLiteral(" (") + p.sAdm + QStringLiteral(", loja ")
        + p.sLoja + QStringLiteral(", ") + regional::dataCurta(p.dtRO.date()) + QStringLiteral(", pagamento ")
        + regional::dataCurta(p.dtPagamento.date()) + QLatin1Char(')');
}

// The end of a committed run: complete, with the forecasts that carried the reconciliation
// already, or in part, with those not written and why.
void avisoFim(const manual::ResumoConcil& resumo, bool bRecebimentoGravado, int iMarcadas)
{
    // Two carriage returns separate the paragraphs of the message boxes.
    const QString dois = QStringLiteral("\r\r");
    // When nothing failed, the message is either the plain success notice or a success that names
    // the forecasts that already carried this reconciliation.
    if (resumo.naoGravados() == 0) {
        if (resumo.jaConciliados() == 0)
            manual::aviso::realizada();
        else
            ui::msgBox(QStringLiteral("Atualização realizada!") + dois + resumo.textoJaConciliados() + dois
                           + manual::aviso::RefacaConsulta,
                       ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Atenção"));
        return;
    }
    // The wording depends on whether the receipt was written now or already carried the same data.
    // Example: 5 ticked, the first two written and the third refused gives "2 de 5";
    // resumo.total() is then 3, so the next check adds "não tentadas: 2".
    QString texto = (bRecebimentoGravado
                         ? QStringLiteral("Atualização realizada em parte: o recebimento e %1 de %2 previsões marcadas conciliados.")
                         : QStringLiteral("Atualização realizada em parte: %1 de %2 previsões marcadas conciliadas (o "
                                          "recebimento já estava conciliado com os mesmos dados)."))
                        .arg(resumo.gravados())
                        .arg(iMarcadas)
        + dois + resumo.textoNaoGravados();
    if (iMarcadas > resumo.total())
        texto += dois + QStringLiteral("Previsões seguintes não tentadas: %1.").arg(iMarcadas - resumo.total());
    ui::msgBox(texto + dois + manual::aviso::RefacaConsulta, ui::Buttons::Ok, ui::Icon::Exclamation,
               QStringLiteral("Atenção"));
}

} // namespace

// rsPrevisoes starts as the recordset the opener left in grsPRecRecebimento, which may be empty.
frmConcilMassaRec::frmConcilMassaRec(QWidget* parent)
    : FormMassa(QStringLiteral("Listagem - Conciliação em Massa de Previsões de Recebimentos"), 11760, 7740, 6,
                QStringLiteral("&Selecionar"), parent)
    , dtpInicial(new QDateEdit(this))
    , dtpFinal(new QDateEdit(this))
    , cmdLocalizar(novoBotao({}, "cmdLocalizar"))
    , rsPrevisoes(grsPRecRecebimento)
{
    setObjectName(QStringLiteral("frmConcilMassaRec"));
    dtpInicial->setObjectName(QStringLiteral("dtpInicial"));
    dtpFinal->setObjectName(QStringLiteral("dtpFinal"));
    for (QDateEdit* data : {dtpInicial, dtpFinal}) {
        data->setCalendarPopup(true);
        data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // The filter lets eventFilter turn cmdLocalizar into the default button while a date has
        // focus.
        data->installEventFilter(this);
    }
    cmdLocalizar->setIcon(fnIconeLocalizar());
    cmdLocalizar->setToolTip(QStringLiteral("Localizar"));
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("de:"), this));
    periodo->addWidget(dtpInicial);
    periodo->addWidget(new QLabel(QStringLiteral("até:"), this));
    periodo->addWidget(dtpFinal);
    periodo->addWidget(cmdLocalizar);
    periodo->addStretch();
    topo()->addLayout(periodo);

    // The warning text is shown because a new sort order unticks every row. The reordenada
    // connection then refreshes the ticked total in panel 6.
    fgCons->setColunas(colunas(), QStringLiteral("PRec_Valor_Ajustado"),
                       QStringLiteral("A modificação de ordenacao do grid irá desmarcar as previsões já selecionadas."));
    connect(fgCons, &manual::GradeMarcacao::reordenada, this, [this] { selecaoMudou(); });
    connect(cmdLocalizar, &QPushButton::clicked, this, [this] { cmdLocalizar_Click(); });

    // Both dates start at the opener's gdRecDataIni and gdRecDataFim.
    dtpInicial->setDate(gdRecDataIni.date());
    dtpFinal->setDate(gdRecDataFim.date());
    paineis();
}

bool frmConcilMassaRec::eventFilter(QObject* objeto, QEvent* evento)
{
    // Enter in a date runs the search while the focus is there.
    if (evento->type() == QEvent::FocusIn)
        cmdLocalizar->setDefault(true);
    else if (evento->type() == QEvent::FocusOut)
        cmdLocalizar->setDefault(false);
    // Every event is passed on, so FormMassa's own filtering still runs for the dates.
    return FormMassa::eventFilter(objeto, evento);
}

void frmConcilMassaRec::paineis()
{
    // A null or closed recordset counts as 0 rows. Panels 2 to 5 show the global totals, which
    // only the opener and cmdLocalizar_Click set; nothing here recomputes them.
    const int n = rsPrevisoes && rsPrevisoes->isOpen() ? rsPrevisoes->recordCount() : 0;
    setPainel(1, QStringLiteral("Tot de reg.: ") + regional::formatNumber(n, QStringLiteral("#,##0")));
    setPainel(2, QStringLiteral("Tot bruto: ") + regional::moeda(gdblTotPRecBruto));
    setPainel(3, QStringLiteral("Tot ajustado: ") + regional::moeda(gdblTotPRecAjustado));
    setPainel(4, QStringLiteral("Tot crédito: ") + regional::moeda(gdblTotPRecCredito));
    setPainel(5, QStringLiteral("Tot líquido: ") + regional::moeda(gdblTotPRecLiquido));
    selecaoMudou();
}

void frmConcilMassaRec::selecaoMudou()
{
    // totalCentavos is a whole number of cents; for example 12345 is shown as 123.45.
    setPainel(6, QStringLiteral("Tot marcado: ") + regional::moeda(double(fgCons->totalCentavos()) / 100));
}

void frmConcilMassaRec::preenche()
{
    fgCons->carrega(rsPrevisoes);
    selecaoMudou();
}

void frmConcilMassaRec::cmdLocalizar_Click()
{
    bool bPreencher = false;
    // The read mark is taken before the query runs, so it predates every row read. It is kept
    // through defineMarca only when rows come back, and concilia later passes it as escolha.marca.
    const bool lido = protegido(FraseErro::Consulta, [&] {
        const qint64 lMarca = manual::fnMarcaLeitura();
        ado::RecordsetPtr rs;
        {
            // The progress window is scoped to the query alone, so it is closed before any message
            // box.
            const ProgressoConsulta progresso;
            rs = goConexao->ExecutarSpSQL(manual::comando::previsoesRecebimento(dtpInicial->date(), dtpFinal->date(),
                                                                                gsRecAdmMassa, gsRecLojasMassa, gsRecBancoMassa),
                                          conexao());
        }
        // The global is replaced before the empty check. On no rows it is released, while
        // rsPrevisoes and the grid keep the previous search.
        grsPRecRecebimento = rs;
        if (!rs || !rs->isOpen() || rs->recordCount() == 0) {
            ui::msgBox(QStringLiteral("Não foram encontrados registros!"), ui::Buttons::Ok, ui::Icon::Information);
            if (rs && rs->isOpen())
                rs->close();
            grsPRecRecebimento.reset();
            return;
        }
        const ui::BusyPointer ampulheta;
        rsPrevisoes = rs;
        defineMarca(lMarca);
        // The four totals are recomputed from the new rows with soma, which is exact to the cent.
        gdblTotPRecBruto = soma(*rs, "PRec_Valor_Bruto");
        gdblTotPRecAjustado = soma(*rs, "PRec_Valor_Ajustado");
        gdblTotPRecCredito = soma(*rs, "PRec_Valor_Credito");
        gdblTotPRecLiquido = soma(*rs, "PRec_Valor_Liquido");
        rs->moveFirst();
        fgCons->descarrega();
        bPreencher = true;
    });
    // A search that failed or was cancelled leaves no earlier rows under the new period.
    if (!lido)
        fgCons->carrega(nullptr);
    // ativa and paineis run outside protegido, and only after a search that found rows.
    if (!bPreencher)
        return;
    ativa();
    paineis();
}

void frmConcilMassaRec::cmdSelecionar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        const int linha = fgCons->currentIndex().row();
        // Row 0 and no current row (-1) open nothing. Nothing opens either when frmPrevRec_Det is
        // not registered.
        if (linha < 1 || !fnFormRegistrado(QStringLiteral("frmPrevRec_Det")))
            return;
        gsPRecAdm = regional::textoValor(fgCons->valor(linha, QStringLiteral("Adm_Codigo_Admin")));
        gsPRecNumeroRO = regional::textoValor(fgCons->valor(linha, QStringLiteral("PRec_Numero_RO")));
        // Dates pass through dataChave, so a bad date raises error 13 inside protegido and the
        // detail form is not opened.
        gsPRecDataRO = regional::dataCurta(dataChave(fgCons->valor(linha, QStringLiteral("PRec_Data_RO"))).date());
        gsPRecDataPag = regional::dataCurta(dataChave(fgCons->valor(linha, QStringLiteral("PRec_Data_Pag"))).date());
        gsPRecLoja = regional::textoValor(fgCons->valor(linha, QStringLiteral("Loj_Numero_Loja")));
        sbMostraForm(QStringLiteral("frmPrevRec_Det"));
    });
}

void frmConcilMassaRec::cmdConciliar_Click()
{
    // A receipt without forecasts is reconciled alone; with forecasts, at least one is ticked.
    if (fgCons->linhasDados() > 0 && nadaMarcado())
        return;
    protegido(FraseErro::ConciliacaoManual, [&] {
        {
            // The dialog is scoped so it is destroyed before any writing starts.
            frmConcilManualRec dialogo(this);
            if (!confirmaSelecao(dialogo))
                return;
        }
        concilia();
    });
    // This runs even when concilia throws, so the progress state ends on the error path too.
    terminaProgresso();
}

void frmConcilMassaRec::concilia()
{
    // The receipt's pay day is parsed from gsRecDataPag. A text that is not a date raises error 13
    // before anything is written.
    const std::optional<QDateTime> dtPagamento = regional::paraData(gsRecDataPag);
    if (!dtPagamento)
        throw RunTimeError(13, QStringLiteral("frmConcilMassaRec"), QStringLiteral("Type mismatch"));
    // marcadas and previsoes share their order, so index i gives both the grid row for progresso
    // and the key that is written.
    const std::vector<int> marcadas = fgCons->linhasMarcadas();
    std::vector<manual::comando::ChavePrevisao> previsoes;
    for (const int linha : marcadas)
        previsoes.push_back({regional::textoValor(fgCons->valor(linha, QStringLiteral("Adm_Codigo_Admin"))),
                             regional::textoValor(fgCons->valor(linha, QStringLiteral("PRec_Numero_RO"))),
                             dataChave(fgCons->valor(linha, QStringLiteral("PRec_Data_RO"))),
                             dataChave(fgCons->valor(linha, QStringLiteral("PRec_Data_Pag"))),
                             regional::textoValor(fgCons->valor(linha, QStringLiteral("Loj_Numero_Loja")))});
    manual::EscolhaConcil escolha;
    escolha.sTipo = gsMassaTipos;
    escolha.sStatus = gsMassaStatus;
    escolha.sJustificativa = gsMassaJustificativa;
    escolha.sDescricao = gsMassaDescricao;
    escolha.sUsuario = gsMassaUsuario;
    escolha.marca = marca();
    const manual::comando::ChaveRecebimento chave{gsRecAdm, gsRecLoja, *dtPagamento};

    iniciaProgresso();
    // The run writes in one transaction under the progress window; what it has to say comes
    // once the window is gone.
    QString sMotivo;
    // The receipt starts as Erro and the link as Gravado. A receipt written anew therefore leaves
    // ligacao as Gravado, and the transaction commits with whatever forecasts were written.
    manual::Desfecho recebimento = manual::Desfecho::Erro;
    manual::Desfecho ligacao = manual::Desfecho::Gravado;
    manual::ResumoConcil resumo;
    {
        const ProgressoGravacao gravando;
        // sbSegueGravacao is called with this token before each writing step.
        const manual::SegueGravacao segue = gravando.segue();
        manual::TransacaoConcil transacao;
        const QString sId = manual::fnIncluiCabecalho(escolha);
        recebimento = manual::fnConciliaManualRecebimento(sId, gsMassaStatus, chave, sMotivo, marca());
        manual::sbSegueGravacao(segue);
        // A receipt refused or failed rolls back the header as well, so nothing of the run is
        // kept.
        if (recebimento != manual::Desfecho::Gravado && recebimento != manual::Desfecho::JaConciliado) {
            transacao.desfaz();
        } else {
            // A receipt that carries this reconciliation already is skipped, not refused: the
            // ticked forecasts that do not carry it yet are reconciled all the same.
            for (std::size_t i = 0; i < previsoes.size(); ++i) {
                progresso(marcadas[i]);
                manual::sbSegueGravacao(segue);
                manual::Desfecho desfecho =
                    manual::fnConciliaManualPrevisao(gsMassaStatus, previsoes[i], *dtPagamento, gsRecBancoMassa, sMotivo);
                // Under a receipt reconciled anew, a forecast that had the status is reconciled anew too.
                if (desfecho == manual::Desfecho::JaConciliado && recebimento == manual::Desfecho::Gravado)
                    desfecho = manual::Desfecho::Gravado;
                resumo.registra(nomePrevisao(previsoes[i]), desfecho, sMotivo);
                // The loop stops at the first forecast refused or failed. The forecasts after it
                // are not tried, and avisoFim reports how many.
                if (desfecho == manual::Desfecho::Recusado || desfecho == manual::Desfecho::Erro)
                    break;
            }
            // The receipt's link carries the forecasts: without new ones there is nothing to write.
            if (recebimento == manual::Desfecho::JaConciliado)
                ligacao = resumo.gravados() == 0 ? manual::Desfecho::JaConciliado
                                                 : manual::fnLigaRecebimento(sId, chave, sMotivo, marca());
            manual::sbSegueGravacao(segue);
            // With a receipt that was already reconciled and a link that was not written, the
            // whole run, header included, is rolled back.
            if (ligacao == manual::Desfecho::Gravado)
                transacao.confirma();
            else
                transacao.desfaz();
        }
    }
    terminaProgresso();
    // The messages come only here, after the progress window is gone.
    if (recebimento != manual::Desfecho::Gravado && recebimento != manual::Desfecho::JaConciliado) {
        manual::aviso::naoRealizada(sMotivo);
        return;
    }
    if (ligacao != manual::Desfecho::Gravado) {
        // JaConciliado with no failures means every part already carried the data. JaConciliado
        // with failures means no forecast was written, so the failure text is shown. Any other
        // link outcome shows sMotivo.
        if (ligacao == manual::Desfecho::JaConciliado && resumo.naoGravados() == 0)
            ui::msgBox(QStringLiteral("Conciliação não realizada: o recebimento e as previsões marcadas já estão "
                                      "conciliados com os mesmos dados. Nada foi gravado de novo."),
                       ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Atenção!"));
        else
            manual::aviso::naoRealizada(ligacao == manual::Desfecho::JaConciliado ? resumo.textoNaoGravados() : sMotivo);
        return;
    }
    // The flag tells avisoFim whether the receipt was written now, and the count is the number of
    // ticked forecasts, tried or not.
    avisoFim(resumo, recebimento == manual::Desfecho::Gravado, int(previsoes.size()));
}
