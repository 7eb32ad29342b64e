/*
 * Lists the adjustment rows of grsAjustes in the tick grid and reconciles the ticked ones through
 * manual::fnGravaAjustes. The constructor takes the recordset, and preenche loads it and fills the
 * totals from the grid itself; a re-sort recomputes all four panels. cmdSelecionar_Click hands one
 * row's key to frmAjustes_Det through the adjustment globals. cmdConciliar_Click asks
 * frmConcilManualAjustes for the choice and collects each ticked row's key. It then writes them
 * all with one EscolhaConcil built from the gsMassa globals.
 */
#include "manual/frmConcilMassaAjustes.h"

#include "manual/ConcilAjustes.h"
#include "manual/ProgressoGravacao.h"
#include "manual/frmConcilManualAjustes.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoAjustes.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"

namespace {

using manual::ColunaMarcacao;
using manual::FormatoMarcacao;

const QString kNenhum = QStringLiteral("  Nenhum Ajuste Selecionado  ");

// Adm_Codigo_Admin and Loj_Numero_Loja are hidden (width 0), but each carries part of every row's
// key.
std::vector<ColunaMarcacao> colunas()
{
    const Qt::Alignment e = Qt::AlignLeft;
    const FormatoMarcacao t = FormatoMarcacao::Texto;
    const FormatoMarcacao dc = FormatoMarcacao::DataCurta;
    return {
        {QStringLiteral("Administradora"), QStringLiteral("ADM_NOME_ADMINISTRADORA"), t, 1350, e,
         QStringLiteral("Adm_Nome_Administradora")},
        {QStringLiteral("Número RV"), QStringLiteral("Aj_Numero_RV"), t, 1250, e, QStringLiteral("Aj_Numero_RV")},
        {QStringLiteral("Dt Ajuste"), QStringLiteral("Aj_Data_Ajuste"), dc, 900, e, QStringLiteral("Aj_Data_Ajuste")},
        {QStringLiteral("Dt Pagto."), QStringLiteral("PRec_Data_Pag"), dc, 900, e},
        {QStringLiteral("Loja"), QStringLiteral("LOJ_NOME_LOJA"), t, 750, e, QStringLiteral("Loj_Nome_Loja")},
        {QStringLiteral("Lj. Orig."), QStringLiteral("LOJ_NOME_LOJA_ORIGINAL"), t, 750, e},
        {QStringLiteral("Identificador"), QStringLiteral("Aj_Identificador"), t, 1200, e, QStringLiteral("Aj_Identificador")},
        {QStringLiteral("Valor Ajuste"), QStringLiteral("Aj_Valor_Ajuste"), FormatoMarcacao::Valor, 1150, Qt::AlignRight,
         QStringLiteral("Aj_Valor_Ajuste")},
        {QStringLiteral("MF"), QStringLiteral("Aj_Conc_Admin_Mov_Financ"), t, 350, Qt::AlignHCenter,
         QStringLiteral("Aj_Conc_Admin_Mov_Financ")},
        {QStringLiteral("Descrição"), QStringLiteral("MOT_DESCRICAO"), t, 2910, e, QStringLiteral("MOT_DESCRICAO")},
        {QStringLiteral("Tipo Ajuste"), QStringLiteral("TA_DESCRICAO"), t, 3900, e},
        {{}, QStringLiteral("Adm_Codigo_Admin"), t, 0},
        {{}, QStringLiteral("Loj_Numero_Loja"), t, 0},
    };
}

QString numero(qint64 valor)
{
    return regional::formatNumber(double(valor), QStringLiteral("#,##0"));
}

// A date key of a row, as a date; a row without one cannot be reconciled or opened.
QDateTime dataChave(const QVariant& valor)
{
    const QDateTime data = manual::fnDataHoraValor(valor);
    // Raising here aborts the whole action inside protegido: the detail is not opened, and nothing
    // is written.
    if (!data.isValid())
        throw RunTimeError(13, QStringLiteral("frmConcilMassaAjustes"), QStringLiteral("Type mismatch"));
    return data;
}

} // namespace

frmConcilMassaAjustes::frmConcilMassaAjustes(QWidget* parent)
    : FormMassa(QStringLiteral("Listagem - Conciliação em Massa de Ajustes"), 11430, 5775, 4, QStringLiteral("&Selecionar"),
                parent)
    , rsAjustes(grsAjustes)
{
    setObjectName(QStringLiteral("frmConcilMassaAjustes"));
    fgCons->setColunas(colunas(), QStringLiteral("Aj_Valor_Ajuste"),
                       QStringLiteral("A modificação de ordenacao do grid irá desmarcar os ajustes já selecionados."));
    // A re-sort clears the ticks, so all four panels are recomputed, not only the selection
    // panels.
    connect(fgCons, &manual::GradeMarcacao::reordenada, this, [this] { paineisCarga(); });
}

void frmConcilMassaAjustes::preenche()
{
    // A missing, closed or empty recordset raises error 3021 instead of showing an empty grid.
    if (!rsAjustes || !rsAjustes->isOpen() || rsAjustes->recordCount() == 0)
        throw RunTimeError(3021, QStringLiteral("ADODB.Recordset"),
                           QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    fgCons->carrega(rsAjustes);
    paineisCarga();
}

void frmConcilMassaAjustes::paineisCarga()
{
    // Count and total come from the grid's loaded data rows, so they always match what is shown.
    setPainel(1, QStringLiteral("  Total de ajustes: ") + numero(fgCons->linhasDados()) + QStringLiteral("  "));
    setPainel(2, QStringLiteral("  Valor Total: ") + regional::moeda(double(fgCons->somaCentavos()) / 100));
    setPainel(3, kNenhum);
    setPainel(4, kNenhum);
}

void frmConcilMassaAjustes::selecaoMudou()
{
    setPainel(3, QStringLiteral("  Ajustes Selecionados: ") + numero(fgCons->quantidade()) + QStringLiteral("    "));
    setPainel(4, QStringLiteral("  Total da Seleção: ") + regional::moeda(double(fgCons->totalCentavos()) / 100));
}

void frmConcilMassaAjustes::cmdSelecionar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        const int linha = fgCons->currentIndex().row();
        // No current row (-1) and row 0 open nothing, and neither does an unregistered detail
        // form.
        if (linha < 1 || !fnFormRegistrado(QStringLiteral("frmAjustes_Det")))
            return;
        gsCodAdm = regional::textoValor(fgCons->valor(linha, QStringLiteral("Adm_Codigo_Admin")));
        gsAjNumeroRV = regional::textoValor(fgCons->valor(linha, QStringLiteral("Aj_Numero_RV")));
        gdDataSelecao = dataChave(fgCons->valor(linha, QStringLiteral("Aj_Data_Ajuste")));
        gsAjIdentificador = regional::textoValor(fgCons->valor(linha, QStringLiteral("Aj_Identificador")));
        gsAjLoja = regional::textoValor(fgCons->valor(linha, QStringLiteral("Loj_Numero_Loja")));
        gdAjDataPag = dataChave(fgCons->valor(linha, QStringLiteral("PRec_Data_Pag")));
        // The day the adjustment was actually paid, when the rows tell it and it differs.
        const QDateTime pago = manual::fnDataHoraValor(fgCons->valor(linha, QStringLiteral("Data_Pagamento")));
        // Empty unless Data_Pagamento is a readable date on a different day from PRec_Data_Pag;
        // the time of day is ignored.
        gsAjDataPagReal = pago.isValid() && pago.date() != gdAjDataPag.date() ? regional::dataCurta(pago.date()) : QString();
        sbMostraForm(QStringLiteral("frmAjustes_Det"));
    });
}

void frmConcilMassaAjustes::cmdConciliar_Click()
{
    if (nadaMarcado())
        return;
    protegido(FraseErro::ConciliacaoManual, [&] {
        {
            frmConcilManualAjustes dialogo(this);
            if (!confirmaSelecao(dialogo))
                return;
        }
        const std::vector<int> marcadas = fgCons->linhasMarcadas();
        std::vector<manual::comando::ChaveAjuste> ajustes;
        // Keys for every ticked row are collected before any write, so a row with an unreadable
        // date throws here and nothing is written.
        for (const int linha : marcadas)
            ajustes.push_back({regional::textoValor(fgCons->valor(linha, QStringLiteral("Adm_Codigo_Admin"))),
                               regional::textoValor(fgCons->valor(linha, QStringLiteral("Aj_Numero_RV"))),
                               dataChave(fgCons->valor(linha, QStringLiteral("Aj_Data_Ajuste"))),
                               dataChave(fgCons->valor(linha, QStringLiteral("PRec_Data_Pag"))),
                               regional::textoValor(fgCons->valor(linha, QStringLiteral("Loj_Numero_Loja"))),
                               regional::textoValor(fgCons->valor(linha, QStringLiteral("Aj_Identificador")))});
        manual::EscolhaConcil escolha;
        // The whole type list goes as one choice, unlike the transaction window, which builds one
        // choice per type.
        escolha.sTipo = gsMassaTipos;
        escolha.sStatus = gsMassaStatus;
        escolha.sJustificativa = gsMassaJustificativa;
        escolha.sDescricao = gsMassaDescricao;
        escolha.sUsuario = gsMassaUsuario;
        escolha.marca = marca();
        iniciaProgresso();
        manual::ResultadoAjustes resultado;
        {
            const ProgressoGravacao gravando;
            resultado = manual::fnGravaAjustes(escolha, ajustes, gravando.segue(),
                                               [&](int i) { progresso(marcadas[std::size_t(i - 1)]); });
        }
        terminaProgresso();
        manual::sbAvisaAjustes(resultado);
    });
    // Runs on every path out of protegido, including a refused dialog where the bar was never
    // started.
    terminaProgresso();
}
