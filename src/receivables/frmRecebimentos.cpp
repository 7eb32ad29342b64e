/*
 * Builds the receipts inquiry on the shared receivables inquiry form: a filter box with
 * administrator, store and bank-status combos and an optional payment period, plus the grid
 * columns and the export layout. Form_Load fills the three combos from the database and sets both
 * dates to today. Localizar turns the controls into a FiltroRecebimentos, runs the SQL from
 * sqlRecebimentos and shows the rows with their count in panel 1 and credit total in panel 2.
 * Selecionar copies the current row's key into the global receipt key before it opens frmRec_Det
 * modally, because the detail reads its key from those globals. The handlers that touch the
 * database run inside protegido with a FraseErro kind.
 */
#include "receivables/frmRecebimentos.h"

#include "platform/clock/Clock.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "receivables/TelaRecebiveis.h"
#include "receivables/frmRec_Det.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoRecebiveis.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

using namespace recebiveis;

namespace {

// Display format for the three money columns of the grid.
const QString kMoeda = QStringLiteral("\"R$ \"#.##0,00");

// Every query in this form uses the connection string for gsSistema, always with false as the
// second argument.
QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

// The three value columns read Ajustado, Credito and Rec_Valor_Credito, so the query must return
// all three besides the names, date and MB status.
std::vector<ColunaGrade> colunas()
{
    return {
        {QStringLiteral("Administradora"), QStringLiteral("Adm_Nome_Administradora"), {}, 140},
        {QStringLiteral("Loja"), QStringLiteral("Loj_Nome_Loja"), {}, 140},
        {QStringLiteral("Data Pagto."), QStringLiteral("Rec_Data_Pag"), {}, 80},
        {QStringLiteral("MB"), QStringLiteral("Rec_Concil_Bancaria"), {}, 32},
        {QStringLiteral("Valor Ajustado"), QStringLiteral("Ajustado"), kMoeda, 110},
        {QStringLiteral("Valor Confirmado"), QStringLiteral("Credito"), kMoeda, 110},
        {QStringLiteral("Valor Depositado"), QStringLiteral("Rec_Valor_Credito"), kMoeda, 110},
        {QStringLiteral("Info. Recebimento"), QStringLiteral("Rec_Info_Recebimento"), {}, 160},
    };
}

// Export layout, output name to recordset field. It also carries the codes Adm_Codigo_Admin and
// Loj_Numero_Loja, which the grid does not show. Only VALOR_CREDITO passes the extra empty format
// and true.
std::vector<ColunaExportacao> exportacao()
{
    return {{QStringLiteral("COD_ADMIN"), QStringLiteral("Adm_Codigo_Admin")},
            {QStringLiteral("NOME_ADMIN"), QStringLiteral("Adm_Nome_Administradora")},
            {QStringLiteral("NUM_LOJA"), QStringLiteral("Loj_Numero_Loja")},
            {QStringLiteral("NOME_LOJA"), QStringLiteral("Loj_Nome_Loja")},
            {QStringLiteral("DATA_PAG"), QStringLiteral("Rec_Data_Pag")},
            {QStringLiteral("MB"), QStringLiteral("Rec_Concil_Bancaria")},
            {QStringLiteral("VALOR_CREDITO"), QStringLiteral("Rec_Valor_Credito"), {}, true},
            {QStringLiteral("INFO_RECEB"), QStringLiteral("Rec_Info_Recebimento")}};
}

// Every filter combo is created inside the filter box with its object name set.
ComboDados* combo(const char* nome, QWidget* pai)
{
    auto* c = new ComboDados(pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

} // namespace

// The filter box is built first and then handed to montaTela with the columns. The period box goes
// in row 3 of the filter grid and spans two columns, under the combo pairs.
frmRecebimentos::frmRecebimentos(QWidget* parent)
    : FormConsultaRecebiveis("frmRecebimentos", QStringLiteral("Recebimento"), 2, parent)
{
    auto* filtros = new QGroupBox(QStringLiteral("Filtros"), this);
    auto* grade = new QGridLayout(filtros);
    dcAdmin = combo("dcAdmin", filtros);
    dcLoja = combo("dcLoja", filtros);
    dcConcMB = combo("dcConcMB", filtros);
    tela::pares(grade,
                {{QStringLiteral("Administradora:"), dcAdmin}, {QStringLiteral("Loja:"), dcLoja},
                 {QStringLiteral("Movimento Banco (MB):"), dcConcMB}},
                1);
    auto* periodo = new QGroupBox(QStringLiteral("Período"), filtros);
    chkIntervalo = new QCheckBox(QStringLiteral("Filtrar Registros por período"), periodo);
    chkIntervalo->setObjectName(QStringLiteral("chkIntervalo"));
    lblDe = new QLabel(QStringLiteral("de:"), periodo);
    lblDe->setObjectName(QStringLiteral("lblDe"));
    lblAte = new QLabel(QStringLiteral("até:"), periodo);
    lblAte->setObjectName(QStringLiteral("lblAte"));
    dtpInicial = new QDateEdit(periodo);
    dtpInicial->setObjectName(QStringLiteral("dtpInicial"));
    dtpFinal = new QDateEdit(periodo);
    dtpFinal->setObjectName(QStringLiteral("dtpFinal"));
    auto* linha = new QHBoxLayout(periodo);
    for (QWidget* w : {static_cast<QWidget*>(chkIntervalo), static_cast<QWidget*>(lblDe), static_cast<QWidget*>(dtpInicial),
                       static_cast<QWidget*>(lblAte), static_cast<QWidget*>(dtpFinal)})
        linha->addWidget(w);
    for (QDateEdit* d : {dtpInicial, dtpFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    grade->addWidget(periodo, 3, 0, 1, 2);
    montaTela(filtros, colunas());
    // The check is set before the toggled signal is connected, so the slot does not run here. The
    // dates and labels are already enabled, which matches the checked state.
    chkIntervalo->setChecked(true);
    connect(chkIntervalo, &QCheckBox::toggled, this, [this] { chkIntervalo_Click(); });
    // Form_Load queries the database, so it runs under protegido with the Operacao phrase.
    protegido(FraseErro::Operacao, [&] { Form_Load(); });
}

// Both dates start at today, so a first Localizar with the period on covers only today's payments.
// Administrators come from fnAdministradorasDoUsuario, which limits the filter to those the user
// may see. Each combo shows its first field and binds its second, so boundText() gives the code.
void frmRecebimentos::Form_Load()
{
    dtpInicial->setDate(appclock::now().date());
    dtpFinal->setDate(appclock::now().date());
    paineisIniciais();
    const QString cs = conexao();
    const ado::RecordsetPtr adm = fnAdministradorasDoUsuario();
    const ado::RecordsetPtr lojas = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_LOJA NULL, NULL, NULL, NULL"), cs);
    const ado::RecordsetPtr status = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_SC_IN IN('  ','00','CM','DV')"), cs);
    dcConcMB->setRowSource(status, QStringLiteral("SC_Descricao"), QStringLiteral("SC_Codigo"));
    dcLoja->setRowSource(lojas, QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loj_Numero_Loja"));
    dcAdmin->setRowSource(adm, QStringLiteral("Adm_Nome_Administradora"), QStringLiteral("Adm_Codigo_Admin"));
}

// Resets the two status panels to zero records and zero credit, the credit in the regional
// currency format.
void frmRecebimentos::paineisIniciais()
{
    painel(1)->setText(QStringLiteral("Total de reg.: 0"));
    painel(2)->setText(QStringLiteral("Total crédito: ") + regional::moeda(0));
}

// The period check enables or disables both dates and their labels together.
void frmRecebimentos::chkIntervalo_Click()
{
    const bool marcado = chkIntervalo->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(dtpInicial), static_cast<QWidget*>(dtpFinal), static_cast<QWidget*>(lblDe),
                       static_cast<QWidget*>(lblAte)})
        w->setEnabled(marcado);
}

// The period is passed as {checked, start, end}, and the dates are read even when the box is
// unchecked. The combos give their bound codes.
FiltroRecebimentos frmRecebimentos::filtro() const
{
    FiltroRecebimentos f;
    f.adm = dcAdmin->boundText();
    f.loja = dcLoja->boundText();
    f.concMB = dcConcMB->boundText();
    f.pagamento = {chkIntervalo->isChecked(), dtpInicial->date(), dtpFinal->date()};
    return f;
}

void frmRecebimentos::cmdLocalizar_Click()
{
    protegido(FraseErro::Consulta, [&] {
        ado::RecordsetPtr rs;
        double total = 0;
        {
            // The progress object lives only in this inner block, so it is gone before the grid is
            // filled. It is given a lambda that clears the previous result.
            const ProgressoConsulta progresso([this] { limpaResultado(); });
            const FiltroRecebimentos f = filtro();
            const QString cs = conexao();
            rs = goConexao->ExecutarQuerySQL(sqlRecebimentos(f, tela::fnApoio(f.adm, f.loja), cs), cs);
            // The credit is summed only when rows came back. A null, closed or empty recordset
            // leaves the total at 0.
            if (rs && rs->isOpen() && rs->recordCount() > 0)
                total = tela::fnSomaMoeda(*rs, QStringLiteral("Rec_Valor_Credito"));
        }
        mostraResultado(rs);
        VerificaRecordset(false);
        // The count is read from m_rs, the recordset the form holds after mostraResultado, not
        // from rs. A closed one counts as 0.
        painel(1)->setText(QStringLiteral("Total de reg.: ")
                           + regional::formatNumber(m_rs->isOpen() ? m_rs->recordCount() : 0, QStringLiteral("#,##0")));
        painel(2)->setText(QStringLiteral("Total crédito: ") + regional::moeda(total));
    });
}

// setChecked emits toggled only when the state changes, so chkIntervalo_Click is also called
// directly. That re-enables the dates even when the box was already checked.
void frmRecebimentos::cmdLimpar_Click()
{
    for (ComboDados* c : {dcAdmin, dcLoja, dcConcMB})
        c->limpa();
    chkIntervalo->setChecked(true);
    chkIntervalo_Click();
    limpaResultado();
    VerificaRecordset(true);
}

void frmRecebimentos::cmdSelecionar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        // With no open result, Selecionar does nothing.
        if (!m_rs->isOpen())
            return;
        if (m_rs->bof() || m_rs->eof()) {
            ui::msgBox(QStringLiteral("Não há nenhum registro selecionado!"), ui::Buttons::Ok, ui::Icon::Information);
            return;
        }
        const QVariant banco = m_rs->field(QStringLiteral("Rec_Banco"));
        const QVariant dataPag = m_rs->field(QStringLiteral("Rec_Data_Pag"));
        // A null bank or payment date throws before any global is written, so the previous receipt
        // key stays as it was.
        if (banco.isNull() || dataPag.isNull())
            throw RunTimeError(94, QStringLiteral("frmRecebimentos"), QStringLiteral("Invalid use of Null"));
        // The globals must be set before frmRec_Det is constructed, because the detail loads its
        // receipt from them.
        gsRecAdm = tela::texto(m_rs->field(QStringLiteral("Adm_Codigo_Admin")));
        gsRecDataPag = tela::texto(dataPag);
        gsRecLoja = tela::texto(m_rs->field(QStringLiteral("Loj_Numero_Loja")));
        // giRecBanco is 16-bit, so the bank code is narrowed to qint16.
        giRecBanco = qint16(banco.toInt());
        frmRec_Det detalhe(this);
        ui::showModal(&detalhe);
    });
}

void frmRecebimentos::cmdExportar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        // Passes the held recordset, the grid, the caption, the exportacao() layout and the
        // message to show when no row is selected.
        tela::sbExportaRecebiveis(*m_rs, dgCons, QStringLiteral("Recebimentos"), exportacao(),
                                  QStringLiteral("Não há nenhum registro selecionado!"));
    });
}
