/*
 * The exported-files inquiry window. Its filter is an exporter combo, a checkbox and two day
 * pickers. "Localizar" runs the query into m_rs, which the grid shows and which search, clear,
 * select and VerificaRecordset all share. Selecting copies the current row's interface and
 * sequence into the hand-over globals and opens the detail form through the registry. Printing
 * feeds the same filters to the report control. Widgets must be built before the signals are
 * wired, and the load runs last.
 */
#include "files/frmArqExportados.h"

#include "files/ConsultaExportados.h"
#include "files/TelaExportados.h"
#include "platform/clock/Clock.h"
#include "platform/folder/ProgramFolder.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/Ui.h"
#include "shell/Artwork.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ImpressaoCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/mdi/JanelaConsulta.h"
#include "shell/mdi/OpenForms.h"
#include "shell/regional/Regional.h"
#include "shell/report/ConexaoRelatorio.h"
#include "shell/selecao/SelecaoArquivos.h"
#include "shell/sql/FuncSQL.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace telaexp;

namespace {

QString strConexao()
{
    return fnStrConexao(gsSistema, false);
}

// Only the second column carries a display format ("d/m/yyyy"); the other columns pass an empty
// one. The last number of each entry is its width as the grid takes it.
std::vector<ColunaGrade> colunas()
{
    return {{QStringLiteral("Interface"), QStringLiteral("ArqS_Nome_Exportacao"), {}, 160},
            {QStringLiteral("Mov. Inicial"), QStringLiteral("AExp_Data_Mov_Inicial"), QStringLiteral("d/m/yyyy"), 90},
            {QStringLiteral("Mov. Final"), QStringLiteral("AExp_Data_Mov_Final"), {}, 90},
            {QStringLiteral("Data Exportação"), QStringLiteral("AExp_Data_Exportacao"), {}, 140},
            {QStringLiteral("Número Registros"), QStringLiteral("AExp_Numero_Registros"), {}, 110},
            {QStringLiteral("Status"), QStringLiteral("AExp_Flag_Resposta"), {}, 60}};
}

// Every path that has no query result hands the grid this fresh, empty recordset rather than a
// null pointer.
ado::RecordsetPtr vazio()
{
    return std::make_shared<ado::Recordset>();
}

} // namespace

frmArqExportados::frmArqExportados(QWidget* parent)
    : QWidget(parent)
{
    montaTela();
    // Routing the checkbox through protegido means an exception from the enabling code reaches the
    // shared error handling.
    connect(chkIntervalo, &QCheckBox::toggled, this, [this] {
        protegido(FraseErro::Operacao, [&] { chkIntervalo_Click(); });
    });
    connect(cmdLocalizar, &QPushButton::clicked, this, &frmArqExportados::cmdLocalizar_Click);
    connect(cmdImprime, &QPushButton::clicked, this, &frmArqExportados::cmdImprime_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmArqExportados::cmdLimpar_Click);
    connect(cmdSelecionar, &QPushButton::clicked, this, &frmArqExportados::cmdSelecionar_Click);
    // A double click on the grid goes through the same slot as the button, with the same checks.
    connect(dgCons, &QAbstractItemView::doubleClicked, this, &frmArqExportados::cmdSelecionar_Click);
    connect(cmdSair, &QPushButton::clicked, this, &QWidget::close);
    // The window counts itself as open before carrega runs, so a failed load still leaves a
    // counted window whose close takes the count back.
    sbContaFormAberto(this);
    carrega();
}

void frmArqExportados::montaTela()
{
    setObjectName(QStringLiteral("frmArqExportados"));
    setWindowTitle(QStringLiteral("Resultados - Arquivos Exportados"));

    auto* filtro = new QGroupBox(this);
    auto* g = new QGridLayout(filtro);
    dcExp = nomeado(new ComboDados(filtro), "dcExp");
    dcExp->setMinimumWidth(220);
    g->addWidget(rotulo(filtro, QStringLiteral("Interface:")), 0, 0);
    g->addWidget(dcExp, 0, 1, 1, 4);
    chkIntervalo = nomeado(new QCheckBox(QStringLiteral("Filtrar por &Intervalo de Data de Exportação"), filtro), "chkIntervalo");
    chkIntervalo->setChecked(true);
    g->addWidget(chkIntervalo, 1, 0, 1, 5);
    lblDe = rotulo(filtro, QStringLiteral("de:"), "lblDe");
    dtpInicial = seletorData(filtro, "dtpInicial");
    lblAte = rotulo(filtro, QStringLiteral("até:"), "lblAte");
    dtpFinal = seletorData(filtro, "dtpFinal");
    g->addWidget(lblDe, 2, 1);
    g->addWidget(dtpInicial, 2, 2);
    g->addWidget(lblAte, 2, 3);
    g->addWidget(dtpFinal, 2, 4);

    cmdLocalizar = botaoIcone(this, "cmdLocalizar", fnIconeLocalizar(), QStringLiteral("Localizar"));
    cmdLocalizar->setDefault(true);
    cmdImprime = botaoIcone(this, "cmdImprime", fnIconeImprimir(), QStringLiteral("Imprimir"));
    auto* icones = new QVBoxLayout;
    icones->addWidget(cmdLocalizar);
    icones->addWidget(cmdImprime);
    icones->addStretch(1);
    auto* topo = new QHBoxLayout;
    topo->addWidget(filtro, 1);
    topo->addLayout(icones);

    tabLista = nomeado(new QTabWidget(this), "tabLista");
    auto* pagina = new QWidget;
    tabLista->addTab(pagina, QStringLiteral("Lista de Arquivos Exportados"));
    dgCons = nomeado(new GradeDados(pagina), "dgCons");
    (new QVBoxLayout(pagina))->addWidget(dgCons);

    cmdSelecionar = botao(this, QStringLiteral("&Selecionar"), "cmdSelecionar");
    cmdSelecionar->setEnabled(false);
    cmdLimpar = botao(this, QStringLiteral("&Limpar"), "cmdLimpar");
    cmdAjuda = botao(this, QStringLiteral("&Ajuda"), "cmdAjuda");
    cmdAjuda->setEnabled(false);
    cmdSair = botao(this, QStringLiteral("Sai&r"), "cmdSair");
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton* b : {cmdSelecionar, cmdLimpar, cmdAjuda, cmdSair})
        botoes->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(tabLista, 1);
    layout->addLayout(botoes);
    resize(720, 480);
}

void frmArqExportados::carrega()
{
    protegido(FraseErro::Operacao, [&] {
        // Both pickers start on today's date, so an untouched interval covers the current day
        // only.
        const QDate hoje = appclock::now().date();
        dtpInicial->setDate(hoje);
        dtpFinal->setDate(hoje);
        // The checkbox was checked in montaTela before its signal was connected. Nothing has
        // enabled the date controls yet, so the enabling runs by hand here.
        chkIntervalo_Click();
        m_rs = vazio();
        // Bound to an empty result first, so the grid has its columns before any search.
        dgCons->setDataSource(m_rs, colunas());
        // The three NULL arguments ask CNC_CONS_ARQS for its list unfiltered. Each entry's shown
        // text and bound value are both ArqS_Nome_Exportacao, and boundText() later hands that
        // name to the query and the report.
        dcExp->setRowSource(goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_ARQS NULL, NULL, NULL"), strConexao()),
                            QStringLiteral("ArqS_Nome_Exportacao"), QStringLiteral("ArqS_Nome_Exportacao"));
    });
}

void frmArqExportados::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Placed only on the first show; later shows keep wherever the user left the window.
    if (!m_posicionado) {
        m_posicionado = true;
        sbFixaJanelaConsulta(this);
    }
}

void frmArqExportados::keyPressEvent(QKeyEvent* event)
{
    // Enter searches and Esc closes, as the default and cancel buttons of the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmdLocalizar->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmArqExportados::chkIntervalo_Click()
{
    // The two pickers and their labels follow the checkbox together. When it is unchecked, the
    // query and the report get no dates.
    for (QWidget* w : std::initializer_list<QWidget*>{dtpInicial, dtpFinal, lblDe, lblAte})
        w->setEnabled(chkIntervalo->isChecked());
}

bool frmArqExportados::VerificaRecordset(bool limpando)
{
    // A null or closed result returns false without touching the "&Selecionar" button.
    if (!m_rs || !m_rs->isOpen())
        return false;
    if (m_rs->recordCount() == 0) {
        if (!limpando)
            ui::msgBox(QStringLiteral("Nenhum Registro foi encontrado!"), ui::Buttons::Ok, ui::Icon::Information);
        cmdSelecionar->setEnabled(false);
        return false;
    }
    cmdSelecionar->setEnabled(true);
    return true;
}

void frmArqExportados::cmdLocalizar_Click()
{
    // When protegido reports that the lambda did not complete, lido is false.
    const bool lido = protegido(FraseErro::Operacao, [&] {
        ado::RecordsetPtr rs;
        {
            const ProgressoConsulta progresso;
            const QString cs = strConexao();
            rs = goConexao->ExecutarQuerySQL(sqlArquivosExportados(dcExp->boundText(), chkIntervalo->isChecked(),
                                                                   dtpInicial->date(), dtpFinal->date(), cs),
                                             cs);
        }
        // A null result from the query is replaced by an empty recordset, so the grid and
        // VerificaRecordset always get an object.
        m_rs = rs ? rs : vazio();
        dgCons->setDataSource(m_rs, colunas());
        VerificaRecordset(false);
    });
    // A search that failed or was cancelled leaves no earlier result under the new filters.
    if (!lido) {
        m_rs = vazio();
        dgCons->setDataSource(m_rs, colunas());
        cmdSelecionar->setEnabled(false);
    }
}

void frmArqExportados::cmdLimpar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        dcExp->limpa();
        // If the box is already checked, setChecked(true) emits no toggled signal, so the enabling
        // is repeated directly.
        chkIntervalo->setChecked(true);
        chkIntervalo_Click();
        // The result goes with the list: nothing is left for "&Selecionar" to open.
        if (m_rs && m_rs->isOpen())
            m_rs->close();
        m_rs = vazio();
        dgCons->setDataSource(m_rs, colunas());
        // Disabled here because VerificaRecordset changes nothing when the result is not open,
        // which may be the case for the empty recordset.
        cmdSelecionar->setEnabled(false);
        VerificaRecordset(true);
    });
}

void frmArqExportados::cmdSelecionar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        if (!m_rs || !m_rs->isOpen())
            return;
        // At bof or eof there is no current row to read the key from.
        if (m_rs->bof() || m_rs->eof()) {
            ui::msgBox(QStringLiteral("Não há nenhum registro selecionado!"), ui::Buttons::Ok, ui::Icon::Information);
            return;
        }
        // The hand-over is set before sbMostraForm, because the detail form reads the hand-over
        // while it is built and clears it.
        const QVariant sequencial = m_rs->field(QStringLiteral("AExp_Sequencial"));
        gsAExpInterface = regional::textoValor(m_rs->field(QStringLiteral("ArqS_Nome_Exportacao")));
        glAExpSequencial = qint32(sequencial.toLongLong());
        // The detail form is opened by its registry name; the empty braces pass no further
        // arguments.
        sbMostraForm(QStringLiteral("frmArqExportados_Det"), {}, this);
    });
}

void frmArqExportados::cmdImprime_Click()
{
    protegido(FraseErro::Relatorio, [&] {
        // The single exporter name goes to the report twice, as both the first and the last value
        // of its range.
        const QString exportador = dcExp->boundText();
        QString primeiro;
        QString ultimo;
        // With the interval unchecked, both dates stay empty strings and the report gets no day
        // range.
        if (chkIntervalo->isChecked()) {
            primeiro = regional::dataCurta(dtpInicial->date());
            ultimo = regional::dataCurta(dtpFinal->date());
        }
        const QString cs = strConexao();
        ReportControl* relatorio = cadastro::controleRelatorio(this);
        // Reset first, so no formula, selection or file from a previous run carries into this one.
        relatorio->reset();
        relatorio->setWindowTitle(ksTituloRelatorioExportados);
        // The file name gets a suffix taken from the connection string. This lets each database
        // kind have its own report under Relatorios.
        relatorio->setReportFileName(
            programPath(QStringLiteral("Relatorios/") + ksRelatorioExportados + fnSufixoBanco(cs) + QStringLiteral(".rpt")));
        relatorio->setWindowState(ReportControl::Maximized);
        const ParametrosRelatorioExportados p =
            sbParametrosRelatorio(ui::appTitle().toUpper(), exportador, exportador, primeiro, ultimo);
        // Each formula goes to the report slot numbered by its index, as sbParametrosRelatorio
        // built them.
        for (const auto& [indice, formula] : p.formulas)
            relatorio->setFormulas(indice, formula);
        relatorio->replaceSelectionFormula(p.selecao);
        relatorio->setConnect(fnConexaoRelatorio());
        // Setting the action last runs the report only after the file, formulas, selection and
        // connection are all in place.
        relatorio->setAction(ReportControl::kActionRun);
    });
}
