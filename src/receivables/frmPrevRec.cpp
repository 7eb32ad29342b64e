/*
 * Builds and runs the forecast inquiry window. The constructor lays out the filter boxes, hands
 * them and the forecast columns to the base form's montaTela, wires the three check boxes and ends
 * with Form_Load, which fills the lookups. filtro() gathers every control into one FiltroPrevisao.
 * cmdLocalizar_Click turns that filter into SQL through sqlPrevisao, and cmdImprime_Click turns it
 * into a report through fnRelatorioPrevisao; both pass the support value tela::fnApoio builds from
 * the administrator and store. Selecionar and Exportar then read the listed rows back through
 * m_rs, and panels 1 to 5 hold the count and the four money totals.
 */
#include "receivables/frmPrevRec.h"

#include "platform/clock/Clock.h"
#include "platform/folder/ProgramFolder.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/Ui.h"
#include "receivables/ListaPrevisoes.h"
#include "receivables/TelaRecebiveis.h"
#include "receivables/frmPrevRec_Det.h"
#include "reports/frmRelatOpts.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ImpressaoCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/regional/Regional.h"
#include "shell/report/ConexaoRelatorio.h"
#include "shell/sql/FuncSQL.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

using namespace recebiveis;

namespace {

// Builds the connection string for the system database on each call. Every lookup, query and
// report here uses it.
QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

// Makes a lookup combo whose object name repeats the member it is stored in.
ComboDados* combo(const char* nome, QWidget* pai)
{
    auto* c = new ComboDados(pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

// Makes a day/month/year date box with a pop-up calendar; all four period ends use it.
QDateEdit* caixaData(const char* nome, QWidget* pai)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

frmPrevRec::frmPrevRec(QWidget* parent)
    : FormConsultaRecebiveis("frmPrevRec", QStringLiteral("Previsão de Recebimento"), 5, parent)
{
    auto* area = new QWidget(this);
    auto* filtros = new QGroupBox(QStringLiteral("Filtros"), area);
    auto* adicionais = new QGroupBox(QStringLiteral("Filtros Adicionais"), area);
    auto* layoutArea = new QHBoxLayout(area);
    layoutArea->setContentsMargins(0, 0, 0, 0);
    layoutArea->addWidget(filtros);
    layoutArea->addWidget(adicionais);

    dcAdmin = combo("dcAdmin", filtros);
    dcLoja = combo("dcLoja", filtros);
    txtRO = new QLineEdit(filtros);
    txtRO->setObjectName(QStringLiteral("txtRO"));
    txtRO->setMaxLength(12);
    dcConcMF = combo("dcConcMF", filtros);
    dcConcMB = combo("dcConcMB", filtros);
    tela::pares(new QGridLayout(filtros),
                {{QStringLiteral("Administradora:"), dcAdmin}, {QStringLiteral("Loja:"), dcLoja},
                 {QStringLiteral("Resumo de Operação:"), txtRO}, {QStringLiteral("Movimento Financeiro (MF):"), dcConcMF},
                 {QStringLiteral("Movimento Banco (MB):"), dcConcMB}},
                1);

    // The seven texts follow the lblGeral indexes. 0 to 2 belong to the movement period, 3 to
    // adjustments, 4 is empty and hidden below, and 5 and 6 belong to the payment period. The
    // check-box handlers enable 1, 2, 5 and 6 by index, so this order must hold.
    const char* const rotulos[] = {"Data de Movimento", "de:", "até:", "Ajustes:", "", "de:", "até:"};
    for (int i = 0; i < 7; ++i) {
        lblGeral[i] = new QLabel(QString::fromUtf8(rotulos[i]), adicionais);
        lblGeral[i]->setObjectName(QStringLiteral("lblGeral(%1)").arg(i));
    }
    lblGeral[4]->hide();
    chkIntervaloMov = new QCheckBox(adicionais);
    chkIntervaloMov->setObjectName(QStringLiteral("chkIntervaloMov"));
    dtpInicial = caixaData("dtpInicial", adicionais);
    dtpFinal = caixaData("dtpFinal", adicionais);
    chkIntervaloPag = new QCheckBox(adicionais);
    chkIntervaloPag->setObjectName(QStringLiteral("chkIntervaloPag"));
    cboTipoData = new QComboBox(adicionais);
    cboTipoData->setObjectName(QStringLiteral("cboTipoData"));
    cboTipoData->addItems({QStringLiteral("Data Pagto. Real"), QStringLiteral("Data Pagto.")});
    // No label: the list names the payment period itself (its check box is heard by the
    // choice it shows), so it is heard by the field it chooses, as its message calls it.
    cboTipoData->setAccessibleName(QStringLiteral("Data de Pagamento"));
    dtpInicialPag = caixaData("dtpInicialPag", adicionais);
    dtpFinalPag = caixaData("dtpFinalPag", adicionais);
    cboAjustes = new QComboBox(adicionais);
    cboAjustes->setObjectName(QStringLiteral("cboAjustes"));
    cboAjustes->addItems({QStringLiteral("Resumos Ajustados"), QStringLiteral("Resumos Analisados"),
                          QStringLiteral("Resumos Pendentes")});
    // Starts with no adjustment choice. filtro() then passes index -1 as FiltroAjustes(-1), and
    // Limpar restores the same state.
    cboAjustes->setCurrentIndex(-1);
    chkTipoRV = new QCheckBox(QStringLiteral("Tipo do RV"), adicionais);
    chkTipoRV->setObjectName(QStringLiteral("chkTipoRV"));
    optTipoRV_AVista = new QRadioButton(QStringLiteral("RV À Vista"), adicionais);
    optTipoRV_AVista->setObjectName(QStringLiteral("optTipoRV_AVista"));
    optTipoRV_Parcelado = new QRadioButton(QStringLiteral("RV Parcelado"), adicionais);
    optTipoRV_Parcelado->setObjectName(QStringLiteral("optTipoRV_Parcelado"));
    // A Vista is preselected, but both radios stay disabled until chkTipoRV is ticked; the direct
    // chkTipoRV_Click call below does that.
    optTipoRV_AVista->setChecked(true);
    auto* grade = new QGridLayout(adicionais);
    // Adds the given widgets left to right, one per column, in grid row l.
    const auto linha = [&](int l, std::initializer_list<QWidget*> ws) {
        int c = 0;
        for (QWidget* w : ws)
            grade->addWidget(w, l, c++);
    };
    linha(0, {chkIntervaloMov, lblGeral[0], lblGeral[1], dtpInicial, lblGeral[2], dtpFinal});
    linha(1, {chkIntervaloPag, cboTipoData, lblGeral[5], dtpInicialPag, lblGeral[6], dtpFinalPag});
    linha(2, {lblGeral[3], cboAjustes});
    linha(3, {chkTipoRV, optTipoRV_AVista, optTipoRV_Parcelado});

    montaTela(area, previsoes::fnColunasPrevisao());
    connect(chkIntervaloMov, &QCheckBox::toggled, this, [this] { chkIntervaloMov_Click(); });
    connect(chkIntervaloPag, &QCheckBox::toggled, this, [this] { chkIntervaloPag_Click(); });
    connect(chkTipoRV, &QCheckBox::toggled, this, [this] { chkTipoRV_Click(); });
    // The boxes are ticked only after the connections exist. A new QCheckBox is unticked, so
    // setChecked(true) emits toggled, and the handlers enable both periods' dates. chkTipoRV is
    // never toggled here, so its handler is called directly to disable the radios.
    chkIntervaloMov->setChecked(true);
    chkIntervaloPag->setChecked(true);
    chkTipoRV_Click();
    // Runs last, once every control it fills exists, wrapped in protegido with the operation
    // phrase.
    protegido(FraseErro::Operacao, [&] { Form_Load(); });
}

void frmPrevRec::Form_Load()
{
    // All four period ends start at today's date from appclock.
    for (QDateEdit* d : {dtpInicial, dtpFinal, dtpInicialPag, dtpFinalPag})
        d->setDate(appclock::now().date());
    // Index 0 is "Data Pagto. Real". tipoDataEscolhido only objects when the payment period is
    // ticked and no index is chosen.
    cboTipoData->setCurrentIndex(0);
    paineisIniciais();
    const QString cs = conexao();
    const ado::RecordsetPtr adm = fnAdministradorasDoUsuario();
    // The MF list admits the same status codes as the MB list plus 'AC' and 'CA'.
    const ado::RecordsetPtr mf =
        goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_SC_IN IN('  ','00','DV','AC','CA')"), cs);
    const ado::RecordsetPtr lojas = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_LOJA NULL, NULL, NULL, NULL"), cs);
    const ado::RecordsetPtr mb = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_SC_IN IN('  ','00','DV')"), cs);
    dcAdmin->setRowSource(adm, QStringLiteral("Adm_Nome_Administradora"), QStringLiteral("Adm_Codigo_Admin"));
    dcLoja->setRowSource(lojas, QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loj_Numero_Loja"));
    dcConcMF->setRowSource(mf, QStringLiteral("SC_Descricao"), QStringLiteral("SC_Codigo"));
    dcConcMB->setRowSource(mb, QStringLiteral("SC_Descricao"), QStringLiteral("SC_Codigo"));
}

void frmPrevRec::paineisIniciais()
{
    painel(1)->setText(QStringLiteral("Total de reg.: 0"));
    // Formats zero as currency once and reuses it for all four money panels.
    const QString zero = regional::moeda(0);
    painel(2)->setText(QStringLiteral("Total bruto: ") + zero);
    painel(3)->setText(QStringLiteral("Total ajustado: ") + zero);
    painel(4)->setText(QStringLiteral("Total crédito: ") + zero);
    painel(5)->setText(QStringLiteral("Total líquido: ") + zero);
}

void frmPrevRec::chkIntervaloMov_Click()
{
    // lblGeral[0] is not in the list, so it stays enabled whichever way the box is ticked.
    const bool marcado = chkIntervaloMov->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(dtpInicial), static_cast<QWidget*>(dtpFinal),
                       static_cast<QWidget*>(lblGeral[1]), static_cast<QWidget*>(lblGeral[2])})
        w->setEnabled(marcado);
}

void frmPrevRec::chkIntervaloPag_Click()
{
    const bool marcado = chkIntervaloPag->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(cboTipoData), static_cast<QWidget*>(dtpInicialPag),
                       static_cast<QWidget*>(dtpFinalPag), static_cast<QWidget*>(lblGeral[5]),
                       static_cast<QWidget*>(lblGeral[6])})
        w->setEnabled(marcado);
}

void frmPrevRec::chkTipoRV_Click()
{
    optTipoRV_AVista->setEnabled(chkTipoRV->isChecked());
    optTipoRV_Parcelado->setEnabled(chkTipoRV->isChecked());
}

FiltroPrevisao frmPrevRec::filtro() const
{
    FiltroPrevisao f;
    f.adm = dcAdmin->boundText();
    f.admNome = dcAdmin->currentText();
    f.loja = dcLoja->boundText();
    f.ro = txtRO->text();
    f.concMF = dcConcMF->boundText();
    f.concMFDescricao = dcConcMF->currentText();
    f.concMB = dcConcMB->boundText();
    f.concMBDescricao = dcConcMB->currentText();
    // Each period carries its tick together with both dates, even when unticked. Whatever reads
    // the filter must check the flag before using the dates.
    f.movimento = {chkIntervaloMov->isChecked(), dtpInicial->date(), dtpFinal->date()};
    f.pagamento = {chkIntervaloPag->isChecked(), dtpInicialPag->date(), dtpFinalPag->date()};
    // The enum value is the combo position: 0 for "Data Pagto. Real", 1 for "Data Pagto.".
    f.tipoData = TipoDataPagamento(cboTipoData->currentIndex());
    f.ajustes = FiltroAjustes(cboAjustes->currentIndex());
    // With the box unticked the radios are ignored and every RV type is listed.
    f.tipoRV = !chkTipoRV->isChecked()           ? TipoRV::Todos
        : optTipoRV_AVista->isChecked()          ? TipoRV::AVista
                                                 : TipoRV::Parcelado;
    return f;
}

bool frmPrevRec::tipoDataEscolhido() const
{
    // The date column only matters while the payment period is ticked. Either way out of the check
    // lets the caller go on.
    if (!chkIntervaloPag->isChecked() || cboTipoData->currentIndex() >= 0)
        return true;
    ui::msgBox(QStringLiteral("Você deve selecionar o campo de Data de Pagamento que deseja filtrar!"), ui::Buttons::Ok,
               ui::Icon::Information);
    return false;
}

void frmPrevRec::cmdLocalizar_Click()
{
    protegido(FraseErro::Consulta, [&] {
        if (!tipoDataEscolhido())
            return;
        ado::RecordsetPtr rs;
        // The totals stay 0 unless the query returns rows, so an empty search shows zero currency
        // in all four panels.
        double bruto = 0, ajustado = 0, credito = 0, liquido = 0;
        {
            // The progress object lives only for the query and the sums, and receives
            // limpaResultado as its callback. It ends before the result is shown.
            const ProgressoConsulta progresso([this] { limpaResultado(); });
            const FiltroPrevisao f = filtro();
            const QString cs = conexao();
            rs = goConexao->ExecutarQuerySQL(sqlPrevisao(f, tela::fnApoio(f.adm, f.loja), cs), cs);
            if (rs && rs->isOpen() && rs->recordCount() > 0) {
                bruto = tela::fnSomaMoeda(*rs, QStringLiteral("PRec_Valor_Bruto"));
                ajustado = tela::fnSomaMoeda(*rs, QStringLiteral("PRec_Valor_Ajustado"));
                credito = tela::fnSomaMoeda(*rs, QStringLiteral("PRec_Valor_Credito"));
                liquido = tela::fnSomaMoeda(*rs, QStringLiteral("PRec_Valor_Liquido"));
            }
        }
        mostraResultado(rs);
        VerificaRecordset(false);
        painel(1)->setText(QStringLiteral("Total de reg.: ")
                           + regional::formatNumber(m_rs->isOpen() ? m_rs->recordCount() : 0, QStringLiteral("#,##0")));
        painel(2)->setText(QStringLiteral("Total bruto: ") + regional::moeda(bruto));
        painel(3)->setText(QStringLiteral("Total ajustado: ") + regional::moeda(ajustado));
        painel(4)->setText(QStringLiteral("Total crédito: ") + regional::moeda(credito));
        painel(5)->setText(QStringLiteral("Total líquido: ") + regional::moeda(liquido));
    });
}

void frmPrevRec::cmdLimpar_Click()
{
    for (ComboDados* c : {dcAdmin, dcLoja, dcConcMB, dcConcMF})
        c->limpa();
    txtRO->clear();
    cboAjustes->setCurrentIndex(-1);
    // The handlers are also called directly because setChecked(true) on a box that is already
    // ticked emits no toggled signal. The calls make the enabled state match the tick in every
    // case.
    chkIntervaloMov->setChecked(true);
    chkIntervaloMov_Click();
    chkTipoRV->setChecked(false);
    chkTipoRV_Click();
    chkIntervaloPag->setChecked(true);
    chkIntervaloPag_Click();
    limpaResultado();
    VerificaRecordset(true);
}

void frmPrevRec::cmdSelecionar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        // A closed result makes the button do nothing, without a message.
        if (!m_rs->isOpen())
            return;
        if (m_rs->bof() || m_rs->eof()) {
            ui::msgBox(QStringLiteral("Não há nenhum registro selecionado!"), ui::Buttons::Ok, ui::Icon::Information);
            return;
        }
        // Passes the current row to the forecast module and then opens the detail window for it.
        previsoes::sbEntregaChave(*m_rs, false);
        fnMostraPrevisao(this);
    });
}

void frmPrevRec::cmdExportar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        // Uses the same no-selection message as Selecionar.
        tela::sbExportaRecebiveis(*m_rs, dgCons, QStringLiteral("Previsão de Recebimentos"), previsoes::fnExportacaoPrevisao(),
                                  QStringLiteral("Não há nenhum registro selecionado!"));
    });
}

void frmPrevRec::cmdImprime_Click()
{
    protegido(FraseErro::Consulta, [&] {
        if (!tipoDataEscolhido())
            return;
        const FiltroPrevisao f = filtro();
        // The Analisados and Pendentes choices are refused. Ajustados and no choice (-1) both go
        // on to print.
        if (f.ajustes == FiltroAjustes::Analisados || f.ajustes == FiltroAjustes::Pendentes) {
            ui::msgBox(QStringLiteral("Não é possivel exibir relatório com esta opção de ajustes selecionada!"),
                       ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Filtro"));
            return;
        }
        // Stays -1 unless the options dialog stores a layout in Relat; -1 ends the print silently.
        qint16 escolha = -1;
        {
            // The options dialog is scoped so it is destroyed before the report runs.
            frmRelatOpts opcoes(this);
            opcoes.lstRelat->clear();
            opcoes.lstRelat->addItems({QStringLiteral("Ordenação por Administradora e Data Pagto."),
                                       QStringLiteral("Ordenação por Loja e Administradora"),
                                       QStringLiteral("Sintético por Loja e Administradora")});
            ui::showModal(&opcoes);
            escolha = opcoes.Relat;
        }
        if (escolha == -1)
            return;
        // The busy pointer lasts until the report action has been issued at the end of the lambda.
        const ui::BusyPointer ampulheta;
        const QString cs = conexao();
        const RelatorioPrevisao relatorio =
            fnRelatorioPrevisao(f, tela::fnApoio(f.adm, f.loja), escolha, ui::appTitle(), cs);
        ReportControl* controle = cadastro::controleRelatorio(this);
        controle->reset();
        // The file name is "Relatorios/", then the report's arquivo, then the connection's suffix,
        // then ".rpt". For example, arquivo "A" with suffix "B" gives "Relatorios/AB.rpt" under
        // the program folder.
        controle->setReportFileName(
            programPath(QStringLiteral("Relatorios/") + relatorio.arquivo + fnSufixoBanco(cs) + QStringLiteral(".rpt")));
        // Empty formulas are skipped, but i keeps counting, so each set formula keeps its slot
        // index in the report.
        for (int i = 0; i < int(relatorio.formulas.size()); ++i)
            if (!relatorio.formulas[std::size_t(i)].isEmpty())
                controle->setFormulas(i, relatorio.formulas[std::size_t(i)]);
        controle->setSqlQuery(relatorio.sql);
        controle->setWindowState(ReportControl::Maximized);
        controle->setConnect(fnConexaoRelatorio());
        controle->setAction(ReportControl::kActionRun);
    });
}
