/*
 * Opens and runs the shared list of reconciled transactions. sbAbreListaConcil rejects empty rows,
 * stores them in grsConsulta with their total in gdValorTotal, shows frmConcilConsGrid modally,
 * and closes and releases the rows when it returns. The dialog binds its grid to that same
 * recordset and registers itself as the open list while it lives. Its buttons hand the current
 * row, or the whole recordset, to forms found in the form registry. When such a form returns, the
 * static bReload flag decides whether the recordset is queried again. Each handler clears the flag
 * on every way out, so a flag never carries over to the next action.
 */
#include "concil/frmConcilConsGrid.h"

#include "access/VerificaAcesso.h"
#include "concil/ExportacaoConcil.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/NestedLoop.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/frm_Exportacao.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/widgets/GradeDados.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace {

// Shared by the three buttons when the list has no current row or no rows at all.
const QString kNenhumSelecionado = QStringLiteral("Não há nenhum registro selecionado!");

// The grid's columns in display order: caption, field, display format and width. The vector is
// built once, on the first call. The constructor works on a copy, so hiding the last column (the
// modality) never changes this list.
const std::vector<ColunaGrade>& colunas()
{
    static const std::vector<ColunaGrade> lista = {
        {QStringLiteral("NSU Admin."), QStringLiteral("NSU_Admin"), {}, 90},
        {QStringLiteral("Administradora"), QStringLiteral("Adm_Nome_Administradora"), {}, 140},
        {QStringLiteral("Loja"), QStringLiteral("Loj_Nome_Loja"), {}, 140},
        {QStringLiteral("Data"), QStringLiteral("Conc_Data_Transacao"), QStringLiteral("d/m/yyyy"), 80},
        {QStringLiteral("  Valor (R$)"), QStringLiteral("Valor_Valido"), QStringLiteral("0,00"), 90},
        {QStringLiteral(" #P"), QStringLiteral("Numero_Parcelas"), {}, 40},
        {QStringLiteral(" Lj"), QStringLiteral("CSint_Status_Tef"), {}, 30},
        {QStringLiteral("Ad"), QStringLiteral("CSint_Status_Adm"), {}, 30},
        {QStringLiteral("MV"), QStringLiteral("Conc_Admin_Mov_Vendas"), {}, 32},
        {QStringLiteral("MF"), QStringLiteral("Conc_Admin_Mov_Financ"), {}, 32},
        {QStringLiteral("MB"), QStringLiteral("Conc_Admin_Mov_Banco"), {}, 32},
        {QStringLiteral("LT"), QStringLiteral("CSint_Conc_Loja_Tef"), {}, 32},
        {QStringLiteral("Va"), QStringLiteral("CSint_Status_DV_Valor"), {}, 28},
        {QStringLiteral("Tx"), QStringLiteral("CSint_Status_DV_Taxa"), {}, 28},
        {QStringLiteral("Ve"), QStringLiteral("CSint_Status_DV_Pag"), {}, 28},
        {QStringLiteral("Adm"), QStringLiteral("Origem_Admin"), {}, 36},
        {QStringLiteral("Loja"), QStringLiteral("Origem_Loja"), {}, 36},
        {QStringLiteral("TEF"), QStringLiteral("Origem_Tef"), {}, 36},
        {QStringLiteral("EF"), QStringLiteral("Conc_Admin_Evt_Fut"), {}, 32},
        {QStringLiteral("Modalidade"), QStringLiteral("Mod_Descricao"), {}, 140},
    };
    return lista;
}

// Each button is parented to the dialog and named, so it can be found by objectName.
QPushButton* botao(QWidget* pai, const QString& texto, const char* nome)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    return b;
}

// A form counts as available when the registry lookup gives a non-null result. The constructor
// enables buttons on this test, and mostraModal refuses to show a form that fails it.
bool registrado(const char* form)
{
    return fnFormRegistrado(QLatin1String(form)) != nullptr;
}

// Shows a registered modal form; false when it is not registered.
bool mostraModal(const char* form)
{
    if (!registrado(form))
        return false;
    sbMostraForm(QLatin1String(form));
    return true;
}

} // namespace

// Shared by every list and by the forms a list opens; it starts cleared.
bool frmConcilConsGrid::bReload = false;

double fnTotalValorValido(ado::Recordset& rs)
{
    return fnTotalCampo(rs, QStringLiteral("Valor_Valido"));
}

double fnTotalCampo(ado::Recordset& rs, const QString& nome)
{
    // A negative index means the rows have no field of that name. Callers that catch RunTimeError
    // get code 3265 with ADO's item-not-found text.
    const int campo = rs.fieldIndex(nome);
    if (campo < 0)
        throw RunTimeError(3265, QStringLiteral("ADODB.Recordset"),
                           QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    // Summed in whole cents, so that a long list adds up exactly.
    const dbengine::ResultSet& fonte = *rs.source();
    // Adding whole cents in qint64 avoids the drift of adding doubles. For example, 0.10 + 0.20 as
    // doubles gives 0.30000000000000004, while 10 + 20 cents divided by 100 gives 0.3.
    qint64 centavos = 0;
    // Cells are read from the underlying result set through each row's source index. The order of
    // the rows (for example a header sort) does not change the sum, and the cursor does not move
    // during the loop.
    for (int linha = 0; linha < rs.recordCount(); ++linha) {
        const dbengine::RawCell valor = fonte.raw(rs.sourceRow(linha), campo);
        switch (valor.kind) {
        case dbengine::RawCell::Kind::Null: break;
        // An Integer cell of 15 counts as 1500 cents.
        case dbengine::RawCell::Kind::Integer: centavos += valor.integer * 100; break;
        // Each Real cell is rounded to the cent on its own: 12.345 becomes llround(1234.5) = 1235
        // cents.
        case dbengine::RawCell::Kind::Real: centavos += std::llround(valor.real * 100); break;
        case dbengine::RawCell::Kind::Text:
            centavos += std::llround(fonte.value(rs.sourceRow(linha), campo).toDouble() * 100);
            break;
        }
    }
    // Leaves the recordset on its first row, as the header promises to callers.
    rs.moveFirst();
    return double(centavos) / 100;
}

void sbAbreListaConcil(const ado::RecordsetPtr& rs, const QString& caption, VisaoLista visao, QWidget* dono)
{
    // A null, closed or empty recordset stops here with a message. An open empty one is also
    // closed. grsConsulta is left untouched on this path.
    if (!rs || !rs->isOpen() || rs->recordCount() == 0) {
        ui::msgBox(QStringLiteral("Não foram encontrados registros!"), ui::Buttons::Ok, ui::Icon::Information);
        if (rs && rs->isOpen())
            rs->close();
        return;
    }
    // The dialog's constructor reads grsConsulta and gdValorTotal, so both must be set before the
    // list is built.
    grsConsulta = rs;
    {
        ui::BusyPointer ampulheta;
        gdValorTotal = fnTotalValorValido(*grsConsulta);
    }
    {
        // The dialog lives in its own block, so it is destroyed, and unregistered as the open
        // list, before grsConsulta is closed and released.
        frmConcilConsGrid lista(caption, visao, dono);
        ui::showModal(&lista);
    }
    grsConsulta->close();
    grsConsulta.reset();
}

// m_rs shares the opener's recordset: sorting, export and requery all act on the rows the opener
// holds.
frmConcilConsGrid::frmConcilConsGrid(const QString& caption, VisaoLista visao, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_rs(grsConsulta)
    , m_visao(visao)
    , dgCons(new GradeDados(this))
    , stBar(new QStatusBar(this))
    , pgbProgresso(new QProgressBar(this))
    , cmdSelecionar(botao(this, QStringLiteral("Se&lecionar"), "cmdSelecionar"))
    , cmdExportar(botao(this, QStringLiteral("&Exportar"), "cmdExportar"))
    , cmdConciliar(botao(this, QStringLiteral("&Conciliar"), "cmdConciliar"))
    , cmdAjuda(botao(this, QStringLiteral("&Ajuda"), "cmdAjuda"))
    , cmdSair(botao(this, QStringLiteral("Sai&r"), "cmdSair"))
{
    setObjectName(QStringLiteral("frmConcilConsGrid"));
    setWindowTitle(caption);
    dgCons->setObjectName(QStringLiteral("dgCons"));
    stBar->setObjectName(QStringLiteral("stBar"));
    stBar->setSizeGripEnabled(false);
    pgbProgresso->setObjectName(QStringLiteral("pgbProgresso"));
    pgbProgresso->setVisible(false);
    auto* painelTotal = new QLabel(stBar);
    painelTotal->setObjectName(QStringLiteral("stBarPainel1"));
    auto* painelValor = new QLabel(stBar);
    painelValor->setObjectName(QStringLiteral("stBarPainel2"));
    stBar->addWidget(painelTotal, 1);
    stBar->addWidget(painelValor, 1);

    cmdSelecionar->setDefault(true);
    cmdSelecionar->setAutoDefault(true);
    cmdAjuda->setEnabled(false);
    cmdSelecionar->setEnabled(registrado("frmConcil_Det"));
    // Conciliar needs only one of the two forms, because Yes opens one of them and No the other.
    cmdConciliar->setEnabled(registrado("frmConcilManual") || registrado("frmConcilMassa"));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {cmdSelecionar, cmdExportar, cmdConciliar, cmdAjuda, cmdSair})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dgCons, 1);
    layout->addLayout(botoes);
    layout->addWidget(stBar);
    layout->addWidget(pgbProgresso);
    resize(980, 520);
    move(cadastro::twips(200), cadastro::twips(200));

    connect(cmdSelecionar, &QPushButton::clicked, this, &frmConcilConsGrid::cmdSelecionar_Click);
    // A double click takes the button's path only while the button is enabled, so an unregistered
    // detail form is never attempted.
    connect(dgCons, &QAbstractItemView::doubleClicked, this, [this] {
        if (cmdSelecionar->isEnabled())
            cmdSelecionar_Click();
    });
    connect(cmdExportar, &QPushButton::clicked, this, &frmConcilConsGrid::cmdExportar_Click);
    connect(cmdConciliar, &QPushButton::clicked, this, &frmConcilConsGrid::cmdConciliar_Click);
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);

    // A flag set while no list was open (by the adjustment detail) is not this list's.
    bReload = false;
    // Registered before the grid loads, so fnListaConcilAberta already returns this list while the
    // data is bound. The destructor undoes this.
    sbRegistraListaConcilAberta(this);
    protegido(FraseErro::Operacao, [&] {
        ui::BusyPointer ampulheta;
        std::vector<ColunaGrade> grade = colunas();
        // The last column is the modality; the copy shows it only while gbVisaoModalidade is set.
        grade.back().visivel = gbVisaoModalidade;
        dgCons->setDataSource(m_rs, std::move(grade));
    });
    // The count and total are written once here; recarrega does not update them.
    painelTotal->setText(QStringLiteral("Total de transações: ")
                         + QString::number(m_rs && m_rs->isOpen() ? m_rs->recordCount() : 0));
    painelValor->setText(QStringLiteral("Valor total: ") + regional::moeda(gdValorTotal));
}

frmConcilConsGrid::~frmConcilConsGrid()
{
    // Unregisters only while the registration is still this list's, so a list registered later is
    // left in place.
    if (fnListaConcilAberta() == this)
        sbRegistraListaConcilAberta(nullptr);
}

void frmConcilConsGrid::recarrega(bool voltaPosicao)
{
    // Positions are 1-based. For example, a list on row 7 that shrinks to 5 rows lands on min(7,
    // 5) = 5, the last row. A non-positive position goes to row 1.
    const int posicao = m_rs->absolutePosition();
    m_rs->requery();
    if (voltaPosicao && m_rs->recordCount() > 0)
        // The row that was current may be gone: the list stays on a row that exists.
        m_rs->setAbsolutePosition(posicao > 0 ? std::min(posicao, m_rs->recordCount()) : 1);
    // The grid is refreshed after the requery so that it shows the new rows.
    dgCons->atualiza();
}

void frmConcilConsGrid::cmdSelecionar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        // bof or eof means there is no current row to pass on.
        if (!m_rs || !m_rs->isOpen() || m_rs->bof() || m_rs->eof()) {
            ui::msgBox(kNenhumSelecionado, ui::Buttons::Ok, ui::Icon::Information);
            return;
        }
        // The detail form reads these globals, so they must be set before mostraModal.
        gsNSUAdm = regional::textoValor(m_rs->field(QStringLiteral("Conc_NSU_Admin")));
        const QDateTime data = m_rs->field(QStringLiteral("Conc_Data_Transacao")).toDateTime();
        // Keeps the time only to the second: 10:15:30.250 becomes 10:15:30.
        gdDataSelecao = QDateTime(data.date(), QTime(data.time().hour(), data.time().minute(), data.time().second()));
        gsCodAdm = regional::textoValor(m_rs->field(QStringLiteral("Adm_Codigo_Admin")));
        gsNumParcelas = regional::textoValor(m_rs->field(QStringLiteral("CSint_Numero_Parcelas")));
        // When the form is not registered, nothing opens and nothing can set bReload.
        mostraModal("frmConcil_Det");
        // A list closed with its opener meanwhile reads nothing more for no one.
        if (bReload && !ui::isClosing(this))
            recarrega(true);
        bReload = false;
    });
    // Cleared again outside protegido, so an error that stops the lambda before its own clear
    // still leaves the flag down.
    bReload = false;
}

void frmConcilConsGrid::cmdExportar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        if (!m_rs || !m_rs->isOpen() || m_rs->bof() || m_rs->eof()) {
            ui::msgBox(kNenhumSelecionado, ui::Buttons::Ok, ui::Icon::Information);
            return;
        }
        // On success, the export reads the path from gsArqExportacao. It walks m_rs in its current
        // order, so a header sort changes the order of the file.
        if (fnPedeArquivoExportacao(QStringLiteral("Conciliação/Movimento de Vendas")))
            sbExportaConsulta(gsArqExportacao, *m_rs);
    });
}

void frmConcilConsGrid::cmdConciliar_Click()
{
    protegido(FraseErro::ConciliacaoManual, [&] {
        // The access check comes before any check on the rows.
        if (!fnVerificaAcesso(gsUsuario, 4320, 0)) {
            ui::msgBox(QStringLiteral("Seu perfil não está autorizado à acessar a tela de conciliações manuais!"),
                       ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Atenção"));
            return;
        }
        // All rows or a selection are used here, not the current row, so only the row count is
        // tested.
        if (!m_rs || !m_rs->isOpen() || m_rs->recordCount() == 0) {
            ui::msgBox(kNenhumSelecionado, ui::Buttons::Ok, ui::Icon::Information);
            return;
        }
        const ui::Answer resposta = ui::msgBox(
            QStringLiteral("Deseja aplicar a conciliação manual em todas as transações retornadas pela consulta?\r\r"
                           "Clique em:\r"
                           " - 'SIM' para conciliar TODAS as transações da consulta;\r"
                           " - 'NÃO' para SELECIONAR quais as transações que devem ser afetadas pela conciliação;\r"
                           " - 'CANCELA' para retornar ao grid de transações."),
            ui::Buttons::YesNoCancel, ui::Icon::Question, QStringLiteral("Conciliação Manual em Massa"), 3);
        if (resposta == ui::Answer::Cancel)
            return;
        // The dialog and the mass grid treat the rows as this list's view says.
        gbVisaoParcela = m_visao == VisaoLista::Parcelas;
        bool mostrou = false;
        if (resposta == ui::Answer::Yes) {
            // The dialog's rows are this list's: it holds them, not the hand-over, once the
            // dialog returns.
            const auto entregue = qScopeGuard([] { grsConcilSel.reset(); });
            grsConcilSel = m_rs;
            gsModoConcil = QStringLiteral("C");
            mostrou = mostraModal("frmConcilManual");
        } else {
            gbMassaLote = false;
            mostrou = mostraModal("frmConcilMassa");
        }
        // If no form opened, or the list is closing, nothing is reloaded; the clear after
        // protegido still runs.
        if (!mostrou || ui::isClosing(this))
            return;
        // The requery does not restore the previous row position.
        if (bReload)
            recarrega(false);
        else
            cmdExportar->setEnabled(false);
        bReload = false;
    });
    bReload = false;
}
