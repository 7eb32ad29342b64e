/*
 * Shows the lots of the last lot search in a modal list and opens the detail of the lot the user
 * picks. The grid is bound to the shared recordset grsConsultaLote using a fixed column list. The
 * status bar shows the row count and the store and administrator totals, which the caller sets in
 * gdValorTotalLoja and gdValorTotalAdm. "Selecionar" and a double click both go through
 * cmdSelecionar_Click. That handler copies six columns of the recordset's current row into the lot
 * globals as text and then shows frmLote_Det modally.
 */
#include "concil/frmConcilConsLoteGrid.h"

#include "concil/frmLote_Det.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/widgets/GradeDados.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The list is built once, on first call, and then shared by every instance. Each entry holds a
// header, a field name, an optional display format (values "0,00", the date "d/m/yyyy") and a
// width.
const std::vector<ColunaGrade>& colunas()
{
    static const std::vector<ColunaGrade> lista = {
        {QStringLiteral("Tipo Captura"), QStringLiteral("CLote_Tipo_Captura"), {}, 80},
        {QStringLiteral("Administradora"), QStringLiteral("Adm_Nome_Administradora"), {}, 140},
        {QStringLiteral("Produto"), QStringLiteral("Prod_Nome_Produto"), {}, 100},
        {QStringLiteral("Loja"), QStringLiteral("Loj_Nome_Loja"), {}, 140},
        {QStringLiteral("Data"), QStringLiteral("Conc_Data_Lote"), QStringLiteral("d/m/yyyy"), 80},
        {QStringLiteral("  Valor Loja"), QStringLiteral("Valor_Loja"), QStringLiteral("0,00"), 90},
        {QStringLiteral("Valor Adm."), QStringLiteral("Valor_Admin"), QStringLiteral("0,00"), 90},
        {QStringLiteral("Dif. Valores"), QStringLiteral("DIF_VALORES"), QStringLiteral("0,00"), 90},
        {QStringLiteral("MV"), QStringLiteral("Status_Conc"), {}, 40},
    };
    return lista;
}

// A column of the picked lot that must hold a value.
QVariant valorDoLote(const ado::Recordset& rs, const char* campo)
{
    // A Null raises a RunTimeError carrying "Invalid use of Null", which protegido in
    // cmdSelecionar_Click catches and reports.
    const QVariant valor = rs.field(QLatin1String(campo));
    if (valor.isNull())
        throw RunTimeError(94, QStringLiteral("frmConcilConsLoteGrid"), QStringLiteral("Invalid use of Null"));
    return valor;
}

} // namespace

// m_rs copies the global pointer when the dialog is built, so the list keeps the search that was
// current then. A later search that replaces grsConsultaLote does not change an open list.
frmConcilConsLoteGrid::frmConcilConsLoteGrid(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_rs(grsConsultaLote)
    , dgCons(new GradeDados(this))
    , stBar(new QStatusBar(this))
    , cmdSelecionar(new QPushButton(QStringLiteral("Se&lecionar"), this))
    , cmdSair(new QPushButton(QStringLiteral("Sai&r"), this))
    , cmdAjuda(new QPushButton(QStringLiteral("&Ajuda"), this))
{
    setObjectName(QStringLiteral("frmConcilConsLoteGrid"));
    setWindowTitle(QStringLiteral("Listagem - Conciliação/Lotes de Transações"));
    dgCons->setObjectName(QStringLiteral("dgCons"));
    stBar->setObjectName(QStringLiteral("stBar"));
    stBar->setSizeGripEnabled(false);
    cmdSelecionar->setObjectName(QStringLiteral("cmdSelecionar"));
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    cmdAjuda->setObjectName(QStringLiteral("cmdAjuda"));
    // Help stays disabled. Selecionar is the default button, so Enter picks the current lot.
    cmdAjuda->setEnabled(false);
    cmdSelecionar->setDefault(true);
    // Three status panels, each added with stretch 1, so they split the bar's width equally.
    QLabel* paineis[3];
    for (int i = 0; i < 3; ++i) {
        paineis[i] = new QLabel(stBar);
        paineis[i]->setObjectName(QStringLiteral("stBarPainel%1").arg(i + 1));
        stBar->addWidget(paineis[i], 1);
    }
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {cmdSelecionar, cmdSair, cmdAjuda})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dgCons, 1);
    layout->addLayout(botoes);
    layout->addWidget(stBar);
    resize(900, 480);
    move(cadastro::twips(200), cadastro::twips(200));

    connect(cmdSelecionar, &QPushButton::clicked, this, &frmConcilConsLoteGrid::cmdSelecionar_Click);
    // A double click takes the same path as the Selecionar button, including its guard for an
    // empty list.
    connect(dgCons, &QAbstractItemView::doubleClicked, this, &frmConcilConsLoteGrid::cmdSelecionar_Click);
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);

    // Binding runs inside protegido, so a failure is reported and the dialog is still built, with
    // an empty grid. The busy pointer lasts only as long as the binding.
    protegido(FraseErro::Operacao, [&] {
        ui::BusyPointer ampulheta;
        dgCons->setDataSource(m_rs, colunas());
    });
    // Shows 0 when there is no recordset or it is closed. The two totals come from globals set by
    // the caller; they are not summed from the rows here.
    paineis[0]->setText(QStringLiteral("Total de transações: ")
                        + QString::number(m_rs && m_rs->isOpen() ? m_rs->recordCount() : 0));
    paineis[1]->setText(QStringLiteral("Valor total loja: ") + regional::moeda(gdValorTotalLoja));
    paineis[2]->setText(QStringLiteral("Valor total admin.: ") + regional::moeda(gdValorTotalAdm));
}

void frmConcilConsLoteGrid::cmdSelecionar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        // Guards against a null or closed recordset and against a cursor that is off the rows. An
        // empty result has both bof and eof set, so it also gets the message.
        if (!m_rs || !m_rs->isOpen() || m_rs->bof() || m_rs->eof()) {
            ui::msgBox(QStringLiteral("Não há nenhum registro selecionado!"), ui::Buttons::Ok, ui::Icon::Information);
            return;
        }
        // All six columns are read before any global is written. A Null in any of them aborts the
        // handler and leaves the previous lot globals unchanged.
        const QVariant adm = valorDoLote(*m_rs, "Adm_Codigo_Admin");
        const QVariant data = valorDoLote(*m_rs, "CONC_DATA_LOTE");
        const QVariant loja = valorDoLote(*m_rs, "Loj_Numero_Loja");
        const QVariant captura = valorDoLote(*m_rs, "CLOTE_TIPO_CAPTURA");
        const QVariant produto = valorDoLote(*m_rs, "Prod_Codigo");
        const QVariant status = valorDoLote(*m_rs, "Status_Conc");
        gsLoteAdm = regional::textoValor(adm);
        // Only the date part of the lot date is kept; any time of day is dropped.
        gsLoteData = regional::dataCurta(data.toDateTime().date());
        gsLoteLoja = regional::textoValor(loja);
        gsLoteTipoCaptura = regional::textoValor(captura);
        gsLoteProduto = regional::textoValor(produto);
        gsLoteStatus = regional::textoValor(status);
        // The detail dialog lives only inside this lambda. It is not shown if its own load has
        // already unloaded it.
        frmLote_Det detalhe(this);
        if (!detalhe.descarregado())
            ui::showModal(&detalhe);
    });
}
