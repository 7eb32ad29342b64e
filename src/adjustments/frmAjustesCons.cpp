/*
 * The search window for adjustments. At load it fills its combos from stored procedures. It keeps
 * the enabled controls in step with the period checkboxes, the export filter and the chosen view.
 * Localizar gathers the controls into a FiltroAjustes with the user's access data in ApoioAjustes,
 * runs the query, and hands the rows to the analytic list (frmAjustes) or the synthetic list
 * (frmAjustes2) through shared globals. It closes and clears those globals when the list returns.
 * The synthetic view uses month-only dates and revision statuses, has no product or export filter,
 * and accepts only adjustment type AL. Printing gathers a separate report filter and runs the
 * report chosen in frmRelatOpts.
 */
#include "adjustments/frmAjustesCons.h"

#include "adjustments/RelatorioAjustes.h"
#include "adjustments/frmAjustes.h"
#include "concil/frmConcilConsGrid.h"
#include "platform/clock/Clock.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "reports/frmRelatOpts.h"
#include "shell/LoginState.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/funcs/HierarquiaLoja.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/mdi/OpenForms.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoAjustes.h"
#include "shell/widgets/ComboDados.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

QString strConexao()
{
    return fnStrConexao(gsSistema, false);
}

// The checkbox's state plus both dates. The dates are read even when the box is unchecked, and the
// query builder decides whether to use them.
PeriodoAjustes periodo(const QCheckBox* marca, const QDateEdit* inicio, const QDateEdit* fim)
{
    return {marca->isChecked(), inicio->date(), fim->date()};
}

// The revision statuses of the synthetic view: analysed, and one blank for pending.
ado::RecordsetPtr statusRevisao()
{
    // An in-memory two-column text table, so the revision statuses need no query. The pending code
    // is a single space.
    auto linhas = std::make_shared<dbengine::ResultSet>(std::vector<dbengine::Column>{
        {QStringLiteral("ST_Codigo"), dbengine::ColumnType::Text}, {QStringLiteral("ST_Descricao"), dbengine::ColumnType::Text}});
    linhas->appendRow({QStringLiteral("A"), QStringLiteral("ANALISADO")});
    linhas->appendRow({QStringLiteral(" "), QStringLiteral("PENDENTE")});
    return std::make_shared<ado::Recordset>(linhas);
}

// Parses a store code with the regional number rules. Text that is not a number raises error 13. A
// value outside the qint32 range raises error 6: "12" gives 12, while "3000000000" overflows. A
// fractional part is dropped by the conversion.
qint32 numeroLoja(const QString& texto)
{
    const auto loja = regional::paraNumero(texto);
    if (!loja)
        throw RunTimeError(13, QStringLiteral("frmAjustesCons"), QStringLiteral("Type mismatch"));
    if (*loja < -2147483648.0 || *loja > 2147483647.0)
        throw RunTimeError(6, QStringLiteral("frmAjustesCons"), QStringLiteral("Overflow"));
    return qint32(*loja);
}

} // namespace

frmAjustesCons::frmAjustesCons(QWidget* parent)
    : QWidget(parent)
{
    // montaTela builds every control the connections and the handlers use.
    montaTela();
    cmdAjuda->setEnabled(false);
    connect(cmdLocalizar, &QPushButton::clicked, this, &frmAjustesCons::cmdLocalizar_Click);
    connect(cmdImprime, &QPushButton::clicked, this, &frmAjustesCons::cmdImprime_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmAjustesCons::cmdLimpar_Click);
    connect(cmdSair, &QPushButton::clicked, this, &QWidget::close);
    // The three period checkboxes share one handler, which resets the enabled state of all three
    // groups.
    for (QCheckBox* marca : {chkIntervaloPagtoAdm, chkPeriodo, chkDataTransacao})
        connect(marca, &QCheckBox::toggled, this, &frmAjustesCons::chkPeriodos_Click);
    connect(chkFiltroExportacao, &QCheckBox::toggled, this, &frmAjustesCons::chkFiltroExportacao_Click);
    // Only the second view option is connected. Its toggled signal reports it both turning on and
    // turning off.
    connect(optVisualiza[1], &QRadioButton::toggled, this, &frmAjustesCons::optVisualiza_Click);

    // Counted at once: the window takes itself off when it goes, whether its load went
    // through or not.
    sbContaFormAberto(this);
    carrega();
}

frmAjustesCons::~frmAjustesCons() = default;

void frmAjustesCons::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Position is set on the first show only, so a later show keeps any move the user made. Inside
    // an MDI area the subwindow is moved, not the widget inside it.
    if (!m_posicionado) {
        m_posicionado = true;
        auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget());
        (janela ? static_cast<QWidget*>(janela) : this)->move(cadastro::twips(50), cadastro::twips(50));
    }
}

void frmAjustesCons::carrega()
{
    // The four dates the Limpar button also resets start at today. The transaction dates are left
    // as they are.
    const QDate hoje = appclock::now().date();
    for (QDateEdit* d : {dtpInicio, dtpFinal, dtpInicialPagtoAdm, dtpFinalPagtoAdm})
        d->setDate(hoje);
    chkPeriodos_Click();
    // If any combo fails to load, the error is shown and the view setup below is skipped.
    const bool carregou = protegido(FraseErro::CargaTela, [&] {
        dcAdmin->setRowSource(fnAdministradorasDoUsuario(), QStringLiteral("Adm_Nome_Administradora"),
                              QStringLiteral("Adm_Codigo_Admin"));
        const QString cs = strConexao();
        const auto le = [&](ComboDados* combo, const char* comando, const char* lista, const char* codigo) {
            combo->setRowSource(goConexao->ExecutarSpSQL(QLatin1String(comando), cs), QLatin1String(lista),
                                QLatin1String(codigo));
        };
        le(dcLoja, "CNC_CONS_LOJA NULL, NULL, NULL, NULL", "Loj_Nome_Loja", "Loj_Numero_Loja");
        le(dcTipoAjuste, "CNC_CONS_TIPO_AJUSTE NULL", "TA_Descricao", "TA_Codigo");
        le(dcProduto, "CNC_CONS_PROD NULL, NULL", "Prod_Nome_Produto", "Prod_Codigo");
        le(dcExportador, "CNC_CONS_ARQS NULL, NULL, NULL", "ArqS_Nome_Exportacao", "ArqS_Num_Exportador");
        // The original store combo reuses the store list's recordset instead of running a second
        // query.
        dcLojaOriginal->setRowSource(dcLoja->rowSource(), QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loj_Numero_Loja"));
        // Both status lists must exist before optVisualiza_Click, which binds one of them to the
        // status combo.
        sbCarregaStatus();
    });
    if (!carregou)
        return;
    // The window opens in the analytic view. The explicit calls apply the view's rules even when
    // the option was already checked and sent no signal.
    optVisualiza[0]->setChecked(true);
    optVisualiza_Click();
    chkFiltroExportacao_Click();
    tabCons->setCurrentIndex(0);
}

void frmAjustesCons::sbCarregaStatus()
{
    // Movement-finance statuses come from CNC_CONS_SC, and the revision statuses are built in
    // memory.
    rsStatusMF = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_SC"), strConexao());
    rsStatusRevisao = statusRevisao();
}

// --- The controls' rules -------------------------------------------------------------------

bool frmAjustesCons::sintetica() const
{
    return optVisualiza[1]->isChecked();
}

void frmAjustesCons::chkPeriodos_Click()
{
    // Enables each control in the list when the given checkbox is checked and disables it
    // otherwise.
    const auto segue = [](QCheckBox* marca, std::initializer_list<QWidget*> controles) {
        for (QWidget* w : controles)
            w->setEnabled(marca->isChecked());
    };
    segue(chkIntervaloPagtoAdm, {dtpInicialPagtoAdm, dtpFinalPagtoAdm, Label21, Label22});
    segue(chkPeriodo, {dtpInicio, dtpFinal, lblDe, lblAte});
    segue(chkDataTransacao, {dtpInicialDataTrans, dtpFinalDataTrans, Label3, Label5});
}

void frmAjustesCons::chkFiltroExportacao_Click()
{
    // The export filter applies only in the analytic view, so in the synthetic view its options
    // stay disabled even when the box is checked.
    const bool ativo = chkFiltroExportacao->isChecked() && !sintetica();
    for (QRadioButton* opcao : optStatusExportacao)
        opcao->setEnabled(ativo);
    dcExportador->setEnabled(ativo);
}

void frmAjustesCons::optVisualiza_Click()
{
    const bool s = sintetica();
    framStatusConciliacao->setTitle(s ? QStringLiteral("Filtro Por Status da Revisão")
                                      : QStringLiteral("Filtro Por Tipo de Conciliação"));
    lblStatusConciliacao->setText(s ? QStringLiteral("Status da Revisão:") : QStringLiteral("Movimento Financeiro (MF):"));
    // A new list leaves the combo with no choice: a code of one view means nothing in the other.
    if (s)
        dcStatusConciliacao->setRowSource(rsStatusRevisao, QStringLiteral("ST_Descricao"), QStringLiteral("ST_Codigo"));
    else
        dcStatusConciliacao->setRowSource(rsStatusMF, QStringLiteral("SC_Descricao"), QStringLiteral("SC_Codigo"));
    // The synthetic view works by month, so the four main dates show month and year only.
    const QString formato = s ? QStringLiteral("MM/yyyy") : QStringLiteral("dd/MM/yyyy");
    for (QDateEdit* d : {dtpInicio, dtpFinal, dtpInicialPagtoAdm, dtpFinalPagtoAdm})
        d->setDisplayFormat(formato);
    chkFiltroExportacao->setEnabled(!s);
    dcProduto->setEnabled(!s);
    // The product combo is disabled in the synthetic view and is cleared so no hidden choice
    // reaches the filter.
    if (s)
        dcProduto->limpa();
    // Each switch of view resets the export status to its first option and clears the exporter.
    optStatusExportacao[0]->setChecked(true);
    dcExportador->limpa();
    chkFiltroExportacao_Click();
}

void frmAjustesCons::cmdLimpar_Click()
{
    // Only the admin, store and product combos are cleared. The type, original store, status
    // choices and text fields keep their values.
    for (ComboDados* c : {dcAdmin, dcLoja, dcProduto})
        c->limpa();
    chkFiltroExportacao->setChecked(false);
    // setChecked emits toggled only when the state changes, so the handler is called directly to
    // cover a box that was already unchecked.
    chkFiltroExportacao_Click();
    optStatusExportacao[0]->setChecked(true);
    dcExportador->limpa();
    chkPeriodo->setChecked(true);
    chkIntervaloPagtoAdm->setChecked(true);
    // Called directly for the same reason, in case both boxes were already checked.
    chkPeriodos_Click();
    const QDate hoje = appclock::now().date();
    for (QDateEdit* d : {dtpInicio, dtpFinal, dtpInicialPagtoAdm, dtpFinalPagtoAdm})
        d->setDate(hoje);
    dcStatusConciliacao->limpa();
}

// --- The search ----------------------------------------------------------------------------

FiltroAjustes frmAjustesCons::filtro() const
{
    // An empty boundText means the combo has no choice, and apoio and cmdLocalizar test for it
    // that way.
    FiltroAjustes f;
    f.visao = sintetica() ? VisaoAjustes::Sintetica : VisaoAjustes::Analitica;
    f.adm = dcAdmin->boundText();
    f.loja = dcLoja->boundText();
    f.tipoAjuste = dcTipoAjuste->boundText();
    f.produto = dcProduto->boundText();
    f.status = dcStatusConciliacao->boundText();
    f.filtroExportacao = chkFiltroExportacao->isChecked();
    // True when the second export option is checked; the first option means not exported.
    f.exportados = optStatusExportacao[1]->isChecked();
    f.exportador = dcExportador->boundText();
    f.pagamento = periodo(chkIntervaloPagtoAdm, dtpInicialPagtoAdm, dtpFinalPagtoAdm);
    f.ajuste = periodo(chkPeriodo, dtpInicio, dtpFinal);
    f.transacao = periodo(chkDataTransacao, dtpInicialDataTrans, dtpFinalDataTrans);
    f.rvOriginal = txtRVOriginal->text();
    f.lojaOriginal = dcLojaOriginal->boundText();
    f.numCartao = txtNumCartao->text();
    f.nsuAdmin = txtNSUAdmin->text();
    return f;
}

ApoioAjustes frmAjustesCons::apoio(const FiltroAjustes& f) const
{
    ApoioAjustes a;
    a.usuario = gsUsuario;
    a.superUsuario = fnEhSuperUsuario(gsUsuario);
    a.mesmaBase = fnAcessoMesmaBase();
    // The user's admin list is fetched only when no admin is chosen and the user is neither a
    // super user nor on the same base.
    if (f.adm.isEmpty() && !a.superUsuario && !a.mesmaBase)
        a.listaAdm = fnListaAdmUsuario(gsUsuario.toUpper());
    // numeroLoja can throw here. This runs inside cmdLocalizar's protegido, so the error is shown
    // and no query runs.
    if (!f.loja.isEmpty())
        a.hierarquiaLoja = fnHierarquiaLoja(numeroLoja(f.loja), true);
    // The original store is a filter of the analytic view only.
    if (f.visao == VisaoAjustes::Analitica && !f.lojaOriginal.isEmpty())
        a.hierarquiaLojaOriginal = fnHierarquiaLoja(numeroLoja(f.lojaOriginal), true);
    return a;
}

void frmAjustesCons::cmdLocalizar_Click()
{
    // Checked before any query, so the message box shows without the progress display.
    if (sintetica() && dcTipoAjuste->boundText().isEmpty()) {
        ui::msgBox(QStringLiteral("É necessário indicar qual o tipo de ajuste você deseja consultar para a visão sintética "
                                  "dos ajustes!"),
                   ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Tipo do ajuste"));
        return;
    }
    protegido(FraseErro::Consulta, [&] {
        const FiltroAjustes f = filtro();
        // The synthetic view also needs the type to be exactly "AL".
        if (f.visao == VisaoAjustes::Sintetica && f.tipoAjuste != QLatin1String("AL")) {
            ui::msgBox(QStringLiteral("A consulta Sintética é exclusiva para Ajustes do tipo ALUGUEL DE POS/PIN."),
                       ui::Buttons::Ok, ui::Icon::Critical);
            return;
        }
        ado::RecordsetPtr rs;
        {
            // The progress display lasts only while the SQL is built and run, and closes before
            // any message or list.
            const ProgressoConsulta progresso;
            const QString sql = sqlAjustes(f, apoio(f), strConexao());
            rs = goConexao->ExecutarQuerySQL(sql, strConexao());
        }
        // An empty or unopened result ends the search with a message. An open one is closed first.
        if (!rs || !rs->isOpen() || rs->recordCount() == 0) {
            ui::msgBox(QStringLiteral("Não foram encontrados registros!"), ui::Buttons::Ok, ui::Icon::Information);
            if (rs && rs->isOpen())
                rs->close();
            return;
        }
        if (sintetica())
            abreSintetica(rs);
        else
            abreAnalitica(rs);
    });
}

void frmAjustesCons::abreAnalitica(const ado::RecordsetPtr& rs)
{
    // frmAjustes copies grsAjustes in its constructor, so the global and the total must be set
    // before the list is built.
    grsAjustes = rs;
    {
        ui::BusyPointer ampulheta;
        gdTotalAjustes = fnTotalCampo(*grsAjustes, QStringLiteral("Aj_Valor_Ajuste"));
    }
    {
        frmAjustes lista(QStringLiteral("Listagem - Conciliação/Ajustes (Analítico)"), this);
        ui::showModal(&lista);
    }
    // After the list returns, the recordset is closed and the global cleared so no later form sees
    // these rows.
    rs->close();
    grsAjustes.reset();
}

void frmAjustesCons::abreSintetica(const ado::RecordsetPtr& rs)
{
    // frmAjustes2 reads grsAjustesSint and both totals in its load, so they are set before it is
    // shown through the registry.
    grsAjustesSint = rs;
    {
        ui::BusyPointer ampulheta;
        gdTotalAjustes = fnTotalCampo(*grsAjustesSint, QStringLiteral("Total_de_Ajustes"));
        gdTotalEsperado = fnTotalCampo(*grsAjustesSint, QStringLiteral("Valor_Aluguel_Mensal"));
    }
    sbMostraForm(QStringLiteral("frmAjustes2"), QStringLiteral("Listagem - Conciliação/Ajustes (Sintético)"), this);
    rs->close();
    grsAjustesSint.reset();
}

// --- The report ----------------------------------------------------------------------------

FiltroRelatorioAjustes frmAjustesCons::filtroRelatorio() const
{
    // Copies the chosen codes and their displayed texts from the controls into a report filter.
    // The second view option marks the synthetic report.
    FiltroRelatorioAjustes f;
    f.dcAdmin = dcAdmin->boundText();
    f.dcAdminTexto = dcAdmin->currentText();
    f.dcLoja = dcLoja->boundText();
    f.dcLojaTexto = dcLoja->currentText();
    f.dcProduto = dcProduto->boundText();
    f.dcStatusConciliacao = dcStatusConciliacao->boundText();
    f.dcStatusConciliacaoTexto = dcStatusConciliacao->currentText();
    f.chkPeriodo = chkPeriodo->isChecked();
    f.dtpInicio = dtpInicio->date();
    f.dtpFinal = dtpFinal->date();
    f.chkFiltroExportacao = chkFiltroExportacao->isChecked();
    f.optStatusExportacao0 = optStatusExportacao[0]->isChecked();
    f.dcExportador = dcExportador->boundText();
    f.optVisualiza1 = optVisualiza[1]->isChecked();
    return f;
}

void frmAjustesCons::cmdImprime_Click()
{
    // The chooser is created only when none is kept, so after a failed print the same chooser,
    // with its choice, is shown again.
    if (!m_relatOpts)
        m_relatOpts = std::make_unique<frmRelatOpts>(this);
    ui::showModal(m_relatOpts.get());
    // The choice is read after the modal chooser closes. 0 prints the analytic report and 1 the
    // synthetic one. Any other value prints nothing and still counts as success.
    const int escolha = m_relatOpts->Relat;
    // After a failure the chooser stays loaded, with its line, for the next print.
    const bool imprimiu = protegido(FraseErro::Relatorio, [&] {
        if (escolha == 0 || escolha == 1)
            sbImprimeRelatorioAjustes(this, filtroRelatorio(), escolha == 0, escolha == 0 ? ksTituloAjustesAnalitico : ksTituloAjustesSintetico);
    });
    // The chooser is released after each successful print, so the next print starts with a new
    // one.
    if (imprimiu)
        m_relatOpts.reset();
}
