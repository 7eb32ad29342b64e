/*
 * Drives the reconciliation inquiry's filter window: it fills the combos from the business base
 * when it opens, keeps each group of controls enabled by its check box or option, and reads every
 * control into a FiltroConcil. Searching and printing follow the same path: filtro, then apoio for
 * the user's administrator and store data, then the value-range check, then the SQL builder. The
 * search then opens the result list, while printing feeds the report control. Errors raised along
 * the way are shown in the error box of that step instead of escaping.
 */
#include "concil/frmConcilCons.h"

#include "concil/RelatorioConcil.h"
#include "concil/frmConcilConsGrid.h"
#include "platform/folder/ProgramFolder.h"
#include "platform/report/ReportControl.h"
#include "reports/frmRelatOpts.h"
#include "platform/clock/Clock.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/cadastro/ImpressaoCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/funcs/CaixaTexto.h"
#include "shell/funcs/HierarquiaLoja.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/mdi/OpenForms.h"
#include "shell/report/ConexaoRelatorio.h"
#include "shell/sql/FuncSQL.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/FocoAbas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Shown when a number box is left holding text that is not a number.
const QString kNumerico = QStringLiteral("Você deve digitar um valor numérico!");

QString strConexao()
{
    return fnStrConexao(gsSistema, false);
}

// The check box decides whether the period filters; the dates are read even when it is off.
PeriodoConcil periodo(const QCheckBox* marca, const QDateEdit* inicio, const QDateEdit* fim)
{
    return {marca->isChecked(), inicio->date(), fim->date()};
}

} // namespace

frmConcilCons::frmConcilCons(QWidget* parent)
    : QWidget(parent)
{
    // The widgets must exist before anything below touches them.
    montaTela();
    new FocoAbas(this, tabCons);
    // The filter sees the number boxes' focus loss, and eventFilter turns it into the checks of
    // their text.
    for (QWidget* caixa : {static_cast<QWidget*>(txtValorMin), static_cast<QWidget*>(txtValorMax),
                           static_cast<QWidget*>(txtParcelas)})
        caixa->installEventFilter(this);

    // The state the form is designed with, before the opening steps.
    for (QWidget* w : {static_cast<QWidget*>(txtValorMin), static_cast<QWidget*>(txtValorMax),
                       static_cast<QWidget*>(lblMin), static_cast<QWidget*>(lblMax), static_cast<QWidget*>(txtParcela)})
        w->setEnabled(false);
    cmdAjuda->setEnabled(false);

    connect(cmdLocalizar, &QPushButton::clicked, this, &frmConcilCons::cmdLocalizar_Click);
    connect(cmdImprime, &QPushButton::clicked, this, &frmConcilCons::cmdImprime_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmConcilCons::cmdLimpar_Click);
    connect(cmdSair, &QPushButton::clicked, this, &QWidget::close);
    // All four period boxes share one handler, which refreshes every period at once.
    for (QCheckBox* marca : {chkPeriodo, chkPeriodoContab, chkIntervaloPagto, chkIntervaloPagtoAdm})
        connect(marca, &QCheckBox::toggled, this, &frmConcilCons::chkPeriodos_Click);
    connect(chkValores, &QCheckBox::toggled, this, &frmConcilCons::chkValores_Click);
    connect(chkFiltroExportacao, &QCheckBox::toggled, this, &frmConcilCons::chkFiltroExportacao_Click);
    for (QRadioButton* opcao : optVisualiza)
        connect(opcao, &QRadioButton::toggled, this, &frmConcilCons::optVisualiza_Click);
    connect(dcConcMV, &QComboBox::currentIndexChanged, this, &frmConcilCons::dcConcMV_Change);

    // carrega comes last, once every control exists and its handlers are connected.
    sbContaFormAberto(this);
    carrega();
}

frmConcilCons::~frmConcilCons() = default;

void frmConcilCons::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window opens at the top left of the main window's client area.
    if (!m_posicionado) {
        m_posicionado = true;
        // Inside the MDI area the subwindow frame is moved, not the form within it.
        auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget());
        (janela ? static_cast<QWidget*>(janela) : this)->move(cadastro::twips(50), cadastro::twips(50));
    }
}

void frmConcilCons::carrega()
{
    const QDate hoje = appclock::now().date();
    for (QDateEdit* d : {dtpInicio, dtpFinal, dtpInicioContab, dtpFinalContab, dtpInicialPagto, dtpFinalPagto,
                         dtpInicialPagtoAdm, dtpFinalPagtoAdm})
        d->setDate(hoje);
    // Called before the combos are filled, so the divergence type starts disabled.
    dcConcMV_Change();
    // Clears the text of the editable divergence combo, so no kind is chosen.
    cboTipoDivergencia->setEditText(QString());
    try {
        preencheCombos();
    } catch (const RunTimeError& erro) {
        // A load failure is shown and the remaining steps are skipped, leaving the export and
        // modality controls as designed.
        sbMostraErro(FraseErro::CargaTela, erro);
        return;
    }
    chkFiltroExportacao_Click();
    // Enabled again only by choosing the third view option.
    dcModalidade->setEnabled(false);
}

void frmConcilCons::preencheCombos()
{
    // The administrator list is the user's own; each other combo comes from one stored procedure
    // call, showing the first named column and binding the second.
    dcAdmin->setRowSource(fnAdministradorasDoUsuario(), QStringLiteral("Adm_Nome_Administradora"),
                          QStringLiteral("Adm_Codigo_Admin"));
    const QString cs = strConexao();
    const auto le = [&](ComboDados* combo, const char* comando, const char* lista, const char* codigo) {
        combo->setRowSource(goConexao->ExecutarSpSQL(QLatin1String(comando), cs), QLatin1String(lista),
                            QLatin1String(codigo));
    };
    le(dcLoja, "CNC_CONS_LOJA NULL, NULL, NULL, NULL", "Loj_Nome_Loja", "Loj_Numero_Loja");
    // The five movement-status combos each run the same procedure, one call per combo.
    for (ComboDados* status : {dcConcMV, dcConcMF, dcConcMB, dcConcEF, dcConcLT})
        le(status, "CNC_CONS_SC", "SC_Descricao", "SC_Codigo");
    le(dcProduto, "CNC_CONS_PROD NULL, NULL", "Prod_Nome_Produto", "Prod_Codigo");
    le(dcExportador, "CNC_CONS_ARQS NULL, NULL, NULL", "ArqS_Nome_Exportacao", "ArqS_Num_Exportador");
    le(dcStatus, "CNC_CONS_ST", "st_Status", "st_Codigo");
    le(dcResposta, "CNC_CONS_LISTA_CRESP", "Descricao", "CR_Codigo");
    le(dcCaptura, "CNC_CONS_TC", "tc_descricao", "tc_codigo");
    le(dcTipoPlano, "CNC_CONS_TIPO_PLANO NULL", "TP_Descricao", "TP_Codigo");
    le(dcModalidade, "CNC_CONS_MOD NULL", "Mod_Descricao", "Mod_Codigo");
}

// --- The controls' rules -------------------------------------------------------------------

void frmConcilCons::chkPeriodos_Click()
{
    // m_rotulosPeriodo holds two labels per period in this order, so period i uses labels 2i and
    // 2i+1: the accounting period (i = 1) uses labels 2 and 3.
    const std::array<std::pair<QCheckBox*, std::array<QDateEdit*, 2>>, 4> periodos = {{
        {chkPeriodo, {dtpInicio, dtpFinal}},
        {chkPeriodoContab, {dtpInicioContab, dtpFinalContab}},
        {chkIntervaloPagto, {dtpInicialPagto, dtpFinalPagto}},
        {chkIntervaloPagtoAdm, {dtpInicialPagtoAdm, dtpFinalPagtoAdm}},
    }};
    for (std::size_t i = 0; i < periodos.size(); ++i) {
        const bool ativo = periodos[i].first->isChecked();
        for (QDateEdit* d : periodos[i].second)
            d->setEnabled(ativo);
        m_rotulosPeriodo[2 * i]->setEnabled(ativo);
        m_rotulosPeriodo[2 * i + 1]->setEnabled(ativo);
    }
}

void frmConcilCons::chkValores_Click()
{
    const bool ativo = chkValores->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(txtValorMin), static_cast<QWidget*>(txtValorMax),
                       static_cast<QWidget*>(lblMin), static_cast<QWidget*>(lblMax)})
        w->setEnabled(ativo);
}

void frmConcilCons::chkFiltroExportacao_Click()
{
    const bool ativo = chkFiltroExportacao->isChecked();
    for (QRadioButton* opcao : optStatusExportacao)
        opcao->setEnabled(ativo);
    dcExportador->setEnabled(ativo);
}

void frmConcilCons::optVisualiza_Click()
{
    // Option 1 is the parcel view and enables the parcel box; option 2 is the modality view and
    // enables its combo.
    txtParcela->setEnabled(optVisualiza[1]->isChecked());
    dcModalidade->setEnabled(optVisualiza[2]->isChecked());
}

void frmConcilCons::dcConcMV_Change()
{
    // The divergence kind only counts for the status "DV", which is the only status under which
    // the SQL builder reads it.
    cboTipoDivergencia->setEnabled(dcConcMV->boundText() == QLatin1String("DV"));
}

bool frmConcilCons::eventFilter(QObject* objeto, QEvent* evento)
{
    // Leaving a number box checks its text; the window losing the focus to another one
    // (a message box, another program) is no leaving.
    if (evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        // Window activation and popups are ignored, so a message box raised by the check itself
        // does not trigger a second check.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            if (objeto == txtParcelas)
                txtParcelas_LostFocus();
            else if (objeto == txtValorMin || objeto == txtValorMax)
                txtValor_LostFocus(static_cast<QLineEdit*>(objeto));
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void frmConcilCons::txtValor_LostFocus(QLineEdit* caixa)
{
    if (regional::ehNumerico(caixa->text())) {
        // An accepted value is rewritten with dots for commas: "10,5" becomes "10.5".
        caixa->setText(caixa->text().replace(u',', u'.'));
        return;
    }
    ui::msgBox(kNumerico, ui::Buttons::Ok, ui::Icon::Information);
    // A rejected value is replaced by 0, not cleared.
    caixa->setText(QStringLiteral("0"));
}

void frmConcilCons::txtParcelas_LostFocus()
{
    const QString texto = txtParcelas->text();
    // A blank box is accepted and means no parcel filter; a non-number is cleared.
    if (texto.trimmed().isEmpty() || regional::ehNumerico(texto))
        return;
    ui::msgBox(kNumerico, ui::Buttons::Ok, ui::Icon::Information);
    txtParcelas->clear();
}

void frmConcilCons::cmdLimpar_Click()
{
    for (ComboDados* c : {dcAdmin, dcCaptura, dcLoja, dcStatus, dcResposta, dcProduto})
        c->limpa();
    chkFiltroExportacao->setChecked(false);
    // The handlers are also called directly because setChecked emits toggled only when the state
    // changes, and the controls must follow the box either way.
    chkFiltroExportacao_Click();
    optStatusExportacao[0]->setChecked(true);
    dcExportador->limpa();
    cboTipoDivergencia->setCurrentIndex(-1);
    cboTipoDivergencia->setEditText(QString());
    // Three of the four periods come back ticked; the accounting period keeps its state.
    for (QCheckBox* marca : {chkPeriodo, chkIntervaloPagto, chkIntervaloPagtoAdm})
        marca->setChecked(true);
    chkPeriodos_Click();
    txtNumeroRV->clear();
    txtNumeroPDV->clear();
    const QDate hoje = appclock::now().date();
    for (QDateEdit* d : {dtpInicio, dtpFinal, dtpInicioContab, dtpFinalContab, dtpInicialPagto, dtpFinalPagto,
                         dtpInicialPagtoAdm, dtpFinalPagtoAdm})
        d->setDate(hoje);
    for (ComboDados* c : {dcConcMV, dcConcMF, dcConcMB, dcConcEF, dcConcLT})
        c->limpa();
    chkValores->setChecked(false);
    chkValores_Click();
    for (QCheckBox* marca : {chkOrAdmin, chkOrLoja, chkOrTef})
        marca->setChecked(false);
    for (QLineEdit* caixa : {txtInfoTrans, txtNsuAdmin, txtNsuTef, txtValorMax, txtValorMin})
        caixa->clear();
    // The search starts again on the first page.
    tabCons->setCurrentIndex(0);
}

// --- The search ----------------------------------------------------------------------------

FiltroConcil frmConcilCons::filtro() const
{
    FiltroConcil f;
    // Option 1 picks the parcel view, option 2 the modality view, and anything else the
    // transaction view.
    f.visao = optVisualiza[1]->isChecked()   ? VisaoConcil::Parcela
              : optVisualiza[2]->isChecked() ? VisaoConcil::Modalidade
                                             : VisaoConcil::Transacao;
    f.adm = dcAdmin->boundText();
    f.loja = dcLoja->boundText();
    f.produto = dcProduto->boundText();
    f.modalidade = dcModalidade->boundText();
    f.concMV = dcConcMV->boundText();
    // This is the index of the exact text in the list, or -1 for typed text outside it, which adds
    // no divergence condition.
    f.tipoDivergencia = cboTipoDivergencia->findText(cboTipoDivergencia->currentText(), Qt::MatchExactly);
    f.concMF = dcConcMF->boundText();
    f.concMB = dcConcMB->boundText();
    f.concEF = dcConcEF->boundText();
    f.concLT = dcConcLT->boundText();
    f.transacao = periodo(chkPeriodo, dtpInicio, dtpFinal);
    f.contabil = periodo(chkPeriodoContab, dtpInicioContab, dtpFinalContab);
    f.pagtoLoja = periodo(chkIntervaloPagto, dtpInicialPagto, dtpFinalPagto);
    f.pagtoAdm = periodo(chkIntervaloPagtoAdm, dtpInicialPagtoAdm, dtpFinalPagtoAdm);
    f.status = dcStatus->boundText();
    f.captura = dcCaptura->boundText();
    f.resposta = dcResposta->boundText();
    f.tipoPlano = dcTipoPlano->boundText();
    f.nsuAdmin = txtNsuAdmin->text();
    f.nsuTef = txtNsuTef->text();
    f.infoTrans = txtInfoTrans->text();
    f.numeroRV = txtNumeroRV->text();
    f.numeroPDV = txtNumeroPDV->text();
    f.numMaquineta = txtNumMaquineta->text();
    f.parcelas = txtParcelas->text();
    f.valores = chkValores->isChecked();
    f.valorMin = txtValorMin->text();
    f.valorMax = txtValorMax->text();
    f.parcela = txtParcela->text();
    f.orAdmin = chkOrAdmin->isChecked();
    f.orLoja = chkOrLoja->isChecked();
    f.orTef = chkOrTef->isChecked();
    f.filtroExportacao = chkFiltroExportacao->isChecked();
    // Any option but 1 asks for records not exported.
    f.exportados = optStatusExportacao[1]->isChecked();
    f.exportador = dcExportador->boundText();
    return f;
}

ApoioConcil frmConcilCons::apoio(const FiltroConcil& f) const
{
    ApoioConcil a;
    a.usuario = gsUsuario;
    a.superUsuario = fnEhSuperUsuario(gsUsuario);
    a.mesmaBase = fnAcessoMesmaBase();
    // The access base's list is read only when fnClausulaAdmRelatorio will need it: no
    // administrator chosen, no superuser, and the links kept apart from the business base.
    if (f.adm.isEmpty() && !a.superUsuario && !a.mesmaBase)
        a.listaAdm = fnListaAdmUsuario(gsUsuario.toUpper());
    if (!f.loja.isEmpty()) {
        // The store code must parse as a number within 32-bit range: "abc" raises error 13 and
        // "3000000000" raises error 6, before any SQL is built.
        const auto loja = regional::paraNumero(f.loja);
        if (!loja)
            throw RunTimeError(13, QStringLiteral("frmConcilCons"), QStringLiteral("Type mismatch"));
        if (*loja < -2147483648.0 || *loja > 2147483647.0)
            throw RunTimeError(6, QStringLiteral("frmConcilCons"), QStringLiteral("Overflow"));
        a.hierarquiaLoja = fnHierarquiaLoja(qint32(*loja), true);
    }
    return a;
}

// The value range, when ticked, must hold two numbers, the lowest first.
bool frmConcilCons::valoresAceitos() const
{
    if (!chkValores->isChecked())
        return true;
    const ChecagemValores checagem = fnChecaValores(txtValorMin->text(), txtValorMax->text());
    if (checagem == ChecagemValores::Validos)
        return true;
    ui::msgBox(checagem == ChecagemValores::NaoNumericos ? QStringLiteral("Não foram digitados valores válidos.")
                                                         : QStringLiteral("O Valor mínimo e maior que o valor máximo."),
               ui::Buttons::Ok, ui::Icon::Information);
    tabCons->setCurrentIndex(1); // the value boxes' page, so that the box can take the focus
    sbSelecionaTexto(txtValorMin);
    return false;
}

void frmConcilCons::cmdLocalizar_Click()
{
    try {
        ado::RecordsetPtr rs;
        {
            // The inner block ends the progress indicator before the list opens.
            const ProgressoConsulta progresso;
            const FiltroConcil f = filtro();
            const ApoioConcil a = apoio(f);
            // Checked after apoio, so a store-code error is reported before a bad value range.
            if (!valoresAceitos())
                return;
            const QString sql = sqlConcil(f, a, strConexao());
            gbVisaoParcela = f.visao == VisaoConcil::Parcela;
            gbVisaoModalidade = f.visao == VisaoConcil::Modalidade;
            rs = goConexao->ExecutarQuerySQL(sql, strConexao());
        }
        sbAbreListaConcil(rs, QStringLiteral("Listagem - Conciliação/Movimento de Vendas"),
                          gbVisaoParcela ? VisaoLista::Parcelas : VisaoLista::Transacoes, this);
    } catch (const RunTimeError& erro) {
        gbVisaoModalidade = false;
        sbMostraErro(FraseErro::Consulta, erro);
    }
    // gbVisaoModalidade is true only while this search's query runs and its list opens; it is
    // cleared on both the error path and the normal path.
    gbVisaoModalidade = false;
}

// --- The report ----------------------------------------------------------------------------

void frmConcilCons::cmdImprime_Click()
{
    // The options dialog is created on demand and kept only after a failed report, so its choice
    // survives for the next try.
    if (!m_relatOpts)
        m_relatOpts = std::make_unique<frmRelatOpts>(this);
    ui::showModal(m_relatOpts.get());
    bool descarrega = true;
    // Relat 0 prints the analytic report and 1 the synthetic one; any other value prints nothing
    // and releases the dialog.
    switch (m_relatOpts->Relat) {
    case 0: descarrega = sbImprimeRelatorio(true, ksTituloAnalitico); break;
    case 1: descarrega = sbImprimeRelatorio(false, ksTituloSintetico); break;
    default: break;
    }
    if (descarrega)
        m_relatOpts.reset();
}

bool frmConcilCons::sbImprimeRelatorio(bool bAnalitico, const QString& sTitulo)
{
    try {
        QString sql;
        std::vector<std::pair<int, QString>> formulas;
        {
            ui::BusyPointer ampulheta;
            const FiltroConcil f = filtro();
            const ApoioConcil a = apoio(f);
            // A refused value range ends the attempt without an error, so the dialog is still
            // released.
            if (!valoresAceitos())
                return true;
            sql = sqlRelatorioConcil(f, a, strConexao());
            formulas = formulasRelatorioConcil(f, {dcAdmin->currentText(), dcLoja->currentText(), dcStatus->currentText()},
                                               bAnalitico, ui::appTitle());
        }
        ReportControl* relatorio = cadastro::controleRelatorio(this);
        relatorio->reset();
        relatorio->setWindowTitle(sTitulo);
        // The file name takes a suffix that fnSufixoBanco derives from the connection string,
        // which picks the matching report file.
        relatorio->setReportFileName(programPath(QStringLiteral("Relatorios/") + ksRelatorioConcil
                                                 + fnSufixoBanco(strConexao()) + QStringLiteral(".rpt")));
        // Formulas go in under the indexes that formulasRelatorioConcil gave them.
        for (const auto& [indice, formula] : formulas)
            relatorio->setFormulas(indice, formula);
        relatorio->setSqlQuery(sql);
        relatorio->setWindowState(ReportControl::Maximized);
        relatorio->setConnect(fnConexaoRelatorio());
        // The SQL text and the connection must be in place before the run action starts the
        // report.
        relatorio->setAction(ReportControl::kActionRun);
        return true;
    } catch (const RunTimeError& erro) {
        sbMostraErro(FraseErro::Relatorio, erro);
        // Returning false keeps the options dialog for another try.
        return false;
    }
}
