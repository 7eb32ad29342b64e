/*
 * Lists the input files recorded as processed for the chosen origin, store, situation and movement
 * period, next to a second grid of the files that were expected but missing. montaTela builds the
 * widgets and carrega fills the date pickers and the origin and store combos. A search first
 * releases both lists, runs the processed-file query into rsArquivos, then asks for the missing
 * list, which becomes rsNaoProcessados; VerificaRecordset then decides whether "&Selecionar" is
 * enabled. Selecting copies the current row's key into the shared gsAProc/glAProc values and opens
 * frmArqProc_Det. Printing picks its report by the visible tab. Each button handler runs inside
 * protegido, so a thrown RunTimeError ends in the error box instead of leaving the slot.
 */
#include "files/frmArqProc.h"

#include "files/ArquivosNaoProcessados.h"
#include "files/ConsultaArqProc.h"
#include "files/SelecaoArqProc.h"
#include "files/frmArqProc_Det.h"
#include "files/frmFiltroLog.h"
#include "platform/clock/Clock.h"
#include "platform/error/RunTimeError.h"
#include "platform/folder/ProgramFolder.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/Ui.h"
#include "shell/Artwork.h"
#include "shell/LoginState.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/cadastro/ImpressaoCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/funcs/HierarquiaLoja.h"
#include "shell/mdi/JanelaConsulta.h"
#include "shell/mdi/OpenForms.h"
#include "shell/regional/Regional.h"
#include "shell/report/ConexaoRelatorio.h"
#include "shell/sql/FuncSQL.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "shell/widgets/MolduraLista.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The connection string behind this window's own queries and behind the suffix that picks each
// report file.
QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

// Returns the same pointer it was given, so a widget can be created, named and stored in one
// expression.
template <class W> W* nomeado(W* widget, const char* nome)
{
    widget->setObjectName(QLatin1String(nome));
    return widget;
}

// Only day, month and year are shown, but dateTime() still carries a time part: carrega sets it to
// the load moment, and cmdLocalizar_Click and sbListaArquivosNaoProcessados pass dateTime() on
// unchanged.
QDateTimeEdit* seletor(QWidget* pai, const char* nome)
{
    auto* d = nomeado(new QDateTimeEdit(pai), nome);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

// A key value of the selected row as a 32-bit whole number; a Null one fails.
qint32 inteiro(const ado::Recordset& rs, const char* campo)
{
    const QVariant v = rs.field(QLatin1String(campo));
    if (v.isNull())
        throw RunTimeError(94, QStringLiteral("frmArqProc"), QStringLiteral("Invalid use of Null"));
    // Conversion goes through 64 bits so the range test can see values that 32 bits would wrap.
    // For example, 3000000000 fails the upper bound and raises error 6 instead of becoming a
    // negative key.
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok || n < -2147483648LL || n > 2147483647LL)
        throw RunTimeError(6, QStringLiteral("frmArqProc"), QStringLiteral("Overflow"));
    return qint32(n);
}

// Shown when rsArquivos is open but has no current row, e.g. a search that found only missing
// files.
const QString kSemRegistro = QStringLiteral("Não há nenhum registro selecionado!");

} // namespace

frmArqProc::frmArqProc(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmArqProc"));
    setWindowTitle(QStringLiteral("Arquivos Processados"));
    // The widgets must exist before the connections below, which take their pointers.
    montaTela();
    connect(chkIntervalo, &QCheckBox::toggled, this, [this] { chkIntervalo_Click(); });
    // Wraps each button step in protegido with the Operacao phrase, so a failure in any handler
    // shows the error box and leaves the window open.
    const auto liga = [this](QPushButton* botao, void (frmArqProc::*passo)()) {
        connect(botao, &QPushButton::clicked, this, [this, passo] { protegido(FraseErro::Operacao, [&] { (this->*passo)(); }); });
    };
    liga(cmdLocalizar, &frmArqProc::cmdLocalizar_Click);
    liga(cmdLimpar, &frmArqProc::cmdLimpar_Click);
    liga(cmdSelecionar, &frmArqProc::cmdSelecionar_Click);
    liga(cmdLog, &frmArqProc::cmdLog_Click);
    liga(cmdImprime, &frmArqProc::cmdImprime_Click);
    // A double-click ignores the button's enabled state and relies on cmdSelecionar_Click's own
    // checks of rsArquivos.
    connect(dgCons, &QAbstractItemView::doubleClicked, this,
            [this] { protegido(FraseErro::Operacao, [&] { cmdSelecionar_Click(); }); });
    connect(cmdSair, &QPushButton::clicked, this, &QWidget::close);
    // Counted at once: the window takes itself off when it goes, whether its load went
    // through or not.
    sbContaFormAberto(this);
    // A failed load leaves the window open with whatever carrega had set before the error.
    protegido(FraseErro::Operacao, [&] { carrega(); });
}

void frmArqProc::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // sbFixaJanelaConsulta runs only on the first show, after the base class has shown the window;
    // later re-shows keep the position the user left.
    if (!m_posicionado) {
        m_posicionado = true;
        sbFixaJanelaConsulta(this);
    }
}

void frmArqProc::keyPressEvent(QKeyEvent* event)
{
    // fnTeclaConsulta gets the first look at the key, with cmdLocalizar as its target; keys it
    // does not take go to normal processing.
    if (!fnTeclaConsulta(this, event, cmdLocalizar))
        QWidget::keyPressEvent(event);
}

void frmArqProc::montaTela()
{
    auto* filtros = nomeado(new QGroupBox(QStringLiteral("Filtros"), this), "fraFiltros");
    dcOrigem = nomeado(new ComboDados(filtros), "dcOrigem");
    dcLojas = nomeado(new ComboDados(filtros), "dcLojas");
    dcSituacao = nomeado(new QComboBox(filtros), "dcSituacao");
    // The item data is the situation code sent in the filter: 1 for Ativa, 0 for Inativa.
    dcSituacao->addItem(QStringLiteral("Ativa"), 1);
    dcSituacao->addItem(QStringLiteral("Inativa"), 0);
    // No item is chosen at start, which cmdLocalizar_Click turns into situacao -1.
    dcSituacao->setCurrentIndex(-1);
    for (QComboBox* c : {static_cast<QComboBox*>(dcOrigem), static_cast<QComboBox*>(dcLojas), dcSituacao})
        c->setMinimumWidth(220);
    auto* intervalo = nomeado(new QGroupBox(QStringLiteral("Intervalo de Movimento"), filtros), "fraIntervalo");
    chkIntervalo = nomeado(new QCheckBox(intervalo), "chkIntervalo");
    // The interval starts checked, which matches the date widgets, since widgets start enabled.
    chkIntervalo->setChecked(true);
    dtpInicial = seletor(intervalo, "dtpInicial");
    dtpFinal = seletor(intervalo, "dtpFinal");
    lblDe = nomeado(new QLabel(QStringLiteral("de:"), intervalo), "lblDe");
    lblAte = nomeado(new QLabel(QStringLiteral("até:"), intervalo), "lblAte");
    auto* linhaIntervalo = new QHBoxLayout(intervalo);
    for (QWidget* w : std::initializer_list<QWidget*>{chkIntervalo, lblDe, dtpInicial, lblAte, dtpFinal})
        linhaIntervalo->addWidget(w);
    auto* grade = new QGridLayout(filtros);
    grade->addWidget(new QLabel(QStringLiteral("Origem:"), filtros), 0, 0);
    grade->addWidget(dcOrigem, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Loja:"), filtros), 1, 0);
    grade->addWidget(dcLojas, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Situação:"), filtros), 2, 0);
    grade->addWidget(dcSituacao, 2, 1);
    // The interval box spans the three filter rows in the third column.
    grade->addWidget(intervalo, 0, 2, 3, 1);

    cmdLocalizar = moldura::botao(this, QString(), "cmdLocalizar");
    cmdLocalizar->setToolTip(QStringLiteral("Localizar"));
    cmdLocalizar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // As the default button, Localizar is triggered by Enter anywhere in the window.
    cmdLocalizar->setDefault(true);
    cmdImprime = moldura::botao(this, QString(), "cmdImprime");
    cmdImprime->setToolTip(QStringLiteral("Imprimir"));
    cmdImprime->setIcon(fnIconeImprimir());
    auto* topo = new QHBoxLayout;
    topo->addWidget(filtros, 1);
    auto* botoesTopo = new QVBoxLayout;
    botoesTopo->addWidget(cmdLocalizar);
    botoesTopo->addWidget(cmdImprime);
    botoesTopo->addStretch(1);
    topo->addLayout(botoesTopo);

    tabLista = nomeado(new QTabWidget(this), "tabLista");
    dgCons = nomeado(new GradeDados(tabLista), "dgCons");
    dgDatas = nomeado(new GradeDados(tabLista), "dgDatas");
    tabLista->addTab(dgCons, QStringLiteral("Arquivos Processados"));
    // Tab 0 holds the processed files and tab 1 the expected ones. cmdLocalizar_Click switches to
    // 1 when nothing was processed, and cmdImprime_Click prints by this index.
    tabLista->addTab(dgDatas, QStringLiteral("Arquivos Previstos"));

    cmdSelecionar = moldura::botao(this, QStringLiteral("&Selecionar"), "cmdSelecionar");
    cmdLog = moldura::botao(this, QStringLiteral("&Log"), "cmdLog");
    cmdLimpar = moldura::botao(this, QStringLiteral("&Limpar"), "cmdLimpar");
    cmdAjuda = moldura::botao(this, QStringLiteral("&Ajuda"), "cmdAjuda");
    cmdSair = moldura::botao(this, QStringLiteral("Sai&r"), "cmdSair");
    cmdAjuda->setEnabled(false);
    // Selecionar stays disabled until VerificaRecordset finds rows after a search.
    cmdSelecionar->setEnabled(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton* b : {cmdSelecionar, cmdLog, cmdLimpar, cmdAjuda, cmdSair})
        botoes->addWidget(b);

    auto* barra = nomeado(new QStatusBar(this), "StatusBar");
    barra->setSizeGripEnabled(false);
    // Panel 1 carries progress and totals; panel 2 carries the summary returned with the
    // missing-file list.
    const QList<QLabel*> paineis = moldura::paineis(barra, 2);
    m_painel1 = paineis.at(0);
    m_painel2 = paineis.at(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(tabLista, 1);
    layout->addLayout(botoes);
    layout->addWidget(barra);
    resize(cadastro::twips(11000), cadastro::twips(7500));
}

void frmArqProc::carrega()
{
    const QDateTime agora = appclock::now();
    dtpInicial->setDateTime(agora);
    dtpFinal->setDateTime(agora);
    // Unbound before any search, since rsArquivos does not exist yet.
    dgCons->setDataSource(nullptr);
    // An empty list at once gives dgDatas its columns. It also gives VerificaRecordset, which
    // reads its count without a null check, a list to read.
    rsNaoProcessados = fnListaNaoProcVazia();
    mostraNaoProcessados(rsNaoProcessados);
    const QString cs = conexao();
    rsOrigens = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_OR NULL, NULL"), cs);
    // Or_Nome is displayed and Or_Codigo is bound; boundText() returns the latter to the filters,
    // or an empty text when nothing is chosen.
    dcOrigem->setRowSource(rsOrigens, QStringLiteral("Or_Nome"), QStringLiteral("Or_Codigo"));
    rsLojas = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_LOJA NULL, NULL, NULL, NULL"), cs);
    dcLojas->setRowSource(rsLojas, QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loj_Numero_Loja"));
}

void frmArqProc::mostraNaoProcessados(ado::RecordsetPtr lista)
{
    // The member is replaced before binding, so rsNaoProcessados and the grid always show the same
    // list.
    rsNaoProcessados = std::move(lista);
    dgDatas->setDataSource(rsNaoProcessados, {{QStringLiteral("Origem"), QStringLiteral("Origem"), {}, 180},
                                              {QStringLiteral("Loja"), QStringLiteral("Loja"), {}, 180},
                                              {QStringLiteral("Data de Processamento"), QStringLiteral("datas"), {}, 160}});
}

void frmArqProc::chkIntervalo_Click()
{
    // All four date widgets follow the checkbox together; the dates keep their values while
    // disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{dtpInicial, dtpFinal, lblDe, lblAte})
        w->setEnabled(chkIntervalo->isChecked());
}

void frmArqProc::cmdLocalizar_Click()
{
    m_painel1->setText(QStringLiteral("Processando a consulta, aguarde ..."));
    m_painel2->clear();
    // A search that fails or is cancelled is over too: the error box says how it ended.
    auto acabou = qScopeGuard([this] { m_painel1->clear(); });
    // Both lists go before the search: one that fails or is cancelled leaves no earlier
    // result under the new filters.
    liberaProcessados();
    mostraNaoProcessados(fnListaNaoProcVazia());

    const QString cs = conexao();
    FiltroArqProc f;
    f.origem = dcOrigem->boundText();
    // The store's bound number must fit 16 bits. For example, 40000, or text paraNumero cannot
    // read, raises the Overflow error before any query runs. A valid store is widened into its
    // hierarchy by fnHierarquiaLoja.
    if (!dcLojas->boundText().isEmpty()) {
        const auto loja = regional::paraNumero(dcLojas->boundText());
        if (!loja || *loja < -32768.0 || *loja > 32767.0)
            throw RunTimeError(6, QStringLiteral("frmArqProc"), QStringLiteral("Overflow"));
        f.hierarquia = fnHierarquiaLoja(qint32(*loja), true);
    }
    // -1 when no situation is chosen, otherwise the item data: 1 or 0.
    f.situacao = dcSituacao->currentIndex() < 0 ? -1 : dcSituacao->currentData().toInt();
    f.intervalo = chkIntervalo->isChecked();
    f.inicio = dtpInicial->dateTime();
    f.fim = dtpFinal->dateTime();
    {
        const ProgressoConsulta progresso;
        rsArquivos = goConexao->ExecutarQuerySQL(sqlArquivosProcessados(f, cs), cs);
    }
    dgCons->setDataSource(rsArquivos, {{QStringLiteral("Origem"), QStringLiteral("Or_Nome")},
                                       {QStringLiteral("Loja"), QStringLiteral("Loj_Nome_Loja")},
                                       {QStringLiteral("Data do Movimento"), QStringLiteral("AProc_Data_Movimento")},
                                       {QStringLiteral("Data do Processamento"), QStringLiteral("AProc_Data_Entrada")},
                                       {QStringLiteral("Status"), QStringLiteral("SArq_Descricao")},
                                       {QStringLiteral("Ativa"), QStringLiteral("Loj_Ind_Ativa")}});
    // The missing list follows the processed one, so VerificaRecordset below sees both results of
    // this search.
    sbListaArquivosNaoProcessados();
    acabou.dismiss();
    // False either when rsArquivos did not open, or when both lists are empty; in the latter case
    // VerificaRecordset has already written its own status and shown the box.
    if (!VerificaRecordset(false))
        return;
    m_painel1->setText(QStringLiteral("Total de Arquivos Processados: ") + QString::number(rsArquivos->recordCount()));
    // For example, 0 processed and 3 missing: the total reads 0 and the window turns to the second
    // tab, where the 3 rows are.
    if (rsArquivos->recordCount() == 0)
        tabLista->setCurrentIndex(1);
}

// Uses the same filters as the search, but passes the origin's code and its display name, the
// store's own number without the hierarchy, and no situation. The result carries both the list and
// the text for panel 2.
void frmArqProc::sbListaArquivosNaoProcessados()
{
    PedidoNaoProc p;
    p.origemCodigo = dcOrigem->boundText();
    p.origemNome = dcOrigem->currentText();
    p.loja = dcLojas->boundText();
    p.intervalo = chkIntervalo->isChecked();
    p.inicio = dtpInicial->dateTime();
    p.fim = dtpFinal->dateTime();
    ResultadoNaoProc r;
    {
        const ProgressoConsulta progresso;
        r = fnListaArquivosNaoProcessados(p);
    }
    mostraNaoProcessados(r.lista);
    m_painel2->setText(r.painel);
}

bool frmArqProc::VerificaRecordset(bool bLimpando)
{
    if (!rsArquivos || !rsArquivos->isOpen())
        return false;
    // For example, 0 processed and 2 missing gives true and enables Selecionar even with an empty
    // processed grid; cmdSelecionar_Click then finds no current row and shows kSemRegistro.
    if (rsArquivos->recordCount() == 0 && rsNaoProcessados->recordCount() == 0) {
        if (!bLimpando) {
            // The status bar under the box already tells the search's end.
            m_painel1->setText(QStringLiteral("Nenhum registro encontrado!"));
            m_painel2->clear();
            ui::msgBox(QStringLiteral("Nenhum Registro foi encontrado!"), ui::Buttons::Ok, ui::Icon::Information);
        }
        cmdSelecionar->setEnabled(false);
        return false;
    }
    cmdSelecionar->setEnabled(true);
    return true;
}

void frmArqProc::cmdLimpar_Click()
{
    dcOrigem->limpa();
    dcLojas->limpa();
    dcSituacao->setCurrentIndex(-1);
    chkIntervalo->setChecked(true);
    // Called directly because setChecked(true) emits toggled only when the box was unchecked.
    chkIntervalo_Click();
    liberaProcessados();
    mostraNaoProcessados(fnListaNaoProcVazia());
    m_painel1->clear();
    m_painel2->clear();
    tabLista->setCurrentIndex(0);
    VerificaRecordset(true);
}

// The processed list goes with the grid: nothing the user no longer sees can be selected.
void frmArqProc::liberaProcessados()
{
    // The grid is unbound before the recordset is closed and dropped, so it never shows a closed
    // set.
    dgCons->setDataSource(nullptr);
    if (rsArquivos)
        rsArquivos->close();
    rsArquivos.reset();
    // Selecionar is disabled along with the list it would read.
    cmdSelecionar->setEnabled(false);
}

void frmArqProc::cmdSelecionar_Click()
{
    if (!rsArquivos || !rsArquivos->isOpen())
        return;
    // bof or eof means no current row, as in an empty result.
    if (rsArquivos->bof() || rsArquivos->eof()) {
        ui::msgBox(kSemRegistro, ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    const QVariant origem = rsArquivos->field(QStringLiteral("Or_Codigo"));
    const QVariant data = rsArquivos->field(QStringLiteral("AProc_Data_Movimento"));
    if (origem.isNull() || data.isNull())
        throw RunTimeError(94, QStringLiteral("frmArqProc"), QStringLiteral("Invalid use of Null"));
    // Every key value is checked and converted before any shared value is written. A Null or
    // out-of-range value therefore leaves the previous key intact.
    const qint32 loja = inteiro(*rsArquivos, "Loj_Numero_Loja");
    const qint32 seqArquivo = inteiro(*rsArquivos, "AProc_Num_Seq_Arquivo");
    const qint32 seqProc = inteiro(*rsArquivos, "AProc_Num_Seq_Proc");
    // These shared values are the key the detail form loads from; they must all be set before
    // abre.
    gsAProcOrigem = origem.toString();
    glAProcLoja = loja;
    gdAProcDataMov = data.toDateTime();
    glAProcSeqArquivo = seqArquivo;
    glAProcSeqProc = seqProc;
    frmArqProc_Det::abre(this);
}

void frmArqProc::cmdLog_Click()
{
    // sbLimpaChaveArqProc runs before the filter opens. The dialog lives on the stack and is
    // destroyed when showModal returns.
    sbLimpaChaveArqProc();
    frmFiltroLog filtro(this);
    ui::showModal(&filtro);
}

void frmArqProc::cmdImprime_Click()
{
    FiltroRelArqProc f;
    // Origin, store and dates go into the report filter only when set, so an empty combo or an
    // unchecked interval leaves its fields empty.
    if (!dcOrigem->boundText().isEmpty()) {
        f.origemCodigo = dcOrigem->boundText();
        f.origemNome = dcOrigem->currentText();
    }
    if (!dcLojas->boundText().isEmpty()) {
        f.lojaNumero = dcLojas->boundText();
        f.lojaNome = dcLojas->currentText();
    }
    if (chkIntervalo->isChecked()) {
        f.inicio = regional::dataCurta(dtpInicial->date());
        f.fim = regional::dataCurta(dtpFinal->date());
    }
    if (tabLista->currentIndex() == 1) {
        // On the second tab the report is the missing-files one.
        sbImprimeNaoProcessados(f);
        return;
    }
    const QString cs = conexao();
    ReportControl* relatorio = cadastro::controleRelatorio(this);
    relatorio->reset();
    relatorio->setWindowTitle(QStringLiteral("Relatório Analítico de Arquivos Processados (Visualização)"));
    relatorio->setReportFileName(
        programPath(QStringLiteral("Relatorios/REL_CR_ARQUIVOS_PROCESSADOS") + fnSufixoBanco(cs) + QStringLiteral(".rpt")));
    relatorio->setWindowState(ReportControl::Maximized);
    for (const auto& [indice, formula] : formulasArqProc(f, ui::appTitle()))
        relatorio->setFormulas(indice, formula);
    // The processed report's rows are chosen by a selection formula built from the same filter as
    // its printed formulas.
    relatorio->replaceSelectionFormula(selecaoArqProc(f));
    relatorio->setConnect(fnConexaoRelatorio());
    relatorio->setAction(ReportControl::kActionRun);
}

void frmArqProc::sbImprimeNaoProcessados(const FiltroRelArqProc& f)
{
    // With nothing to print, no rows are written and no report opens.
    if (!rsNaoProcessados || rsNaoProcessados->recordCount() == 0) {
        ui::msgBox(QStringLiteral("Não há registros!"), ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    qint64 impressao = 0;
    {
        // The print's rows are one transaction: a cancel leaves none of them, nor the print.
        const ProgressoConsulta gravando(QStringLiteral("Impressão cancelada."));
        // Writes the list's rows and returns the number of this print. fnSegue lets the progress
        // window's cancel stop the writing.
        impressao = fnGravaImpressaoNaoProc(*rsNaoProcessados, [] { return ProgressoConsulta::fnSegue(); });
    }
    // The grid is refreshed after the write, whose rows come from the same list.
    dgDatas->atualiza();
    const QString cs = conexao();
    ReportControl* relatorio = cadastro::controleRelatorio(this);
    relatorio->reset();
    relatorio->setWindowTitle(QStringLiteral("Relatório Analítico de Arquivos não Processados (Visualização)"));
    relatorio->setReportFileName(
        programPath(QStringLiteral("Relatorios/REL_CR_ARQUIVOS_NPROC") + fnSufixoBanco(cs) + QStringLiteral(".rpt")));
    relatorio->setWindowState(ReportControl::Maximized);
    for (const auto& [indice, formula] : formulasNaoProc(f, ui::appTitle()))
        relatorio->setFormulas(indice, formula);
    // The report shows this print's rows alone.
    relatorio->replaceSelectionFormula(QStringLiteral("{CNC_AUX_ARQUIVOS_NAO_PROC.Aux_Impressao} = ")
                                       + QString::number(impressao));
    relatorio->setConnect(fnConexaoRelatorio());
    relatorio->setAction(ReportControl::kActionRun);
}
