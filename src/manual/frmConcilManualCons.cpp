/*
 * Builds and runs the justification statistics window. The constructor lays out the filters,
 * buttons, grid and status bar, routes the button handlers through protegido so errors are
 * reported, and then runs Form_Load, which fills the five combos and sets both dates to today.
 * Localizar reads the filters, derives the user's restriction, counts the rows of the table and of
 * the filtered query, and runs the grouped query for the grid only when both counts are positive.
 * Imprimir counts the same way and hands the report SQL and formulas to the report control.
 * m_rsResultado holds what the grid shows, and limpaResultado drops it together with the status
 * panels.
 */
#include "manual/frmConcilManualCons.h"

#include "manual/RelatorioJustificativas.h"
#include "platform/clock/Clock.h"
#include "platform/folder/ProgramFolder.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/Ui.h"
#include "shell/mdi/JanelaConsulta.h"
#include "shell/Artwork.h"
#include "shell/LoginState.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/cadastro/ImpressaoCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/mdi/OpenForms.h"
#include "shell/report/ConexaoRelatorio.h"
#include "shell/sql/FuncSQL.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "shell/widgets/TeclaEnter.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The message shared by the search and the print when there is nothing to show.
const QString kSemRegistros = QStringLiteral("Não foram encontrados registros!");

// The connection string of the current system, built from gsSistema on each call.
QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

// How the user's administrators restrict the statistics. The list of the user's
// administrators is read only where it is used: a user of the separate base who chose none.
manual::RestricaoEstatistico restricao(const QString& sAdmEscolhido)
{
    manual::RestricaoEstatistico r;
    // A super user gets the restriction with every field at its default: no user and no
    // administrator list.
    if (fnEhSuperUsuario(gsUsuario))
        return r;
    r.sUsuario = gsUsuario;
    if (fnAcessoMesmaBase()) {
        r.acesso = manual::AcessoAdm::MesmaBase;
        return r;
    }
    r.acesso = manual::AcessoAdm::BaseSeparada;
    // When an administrator is chosen, the filter already names it, so the list is not read.
    if (sAdmEscolhido.isEmpty())
        r.sListaAdm = fnListaAdmUsuario(gsUsuario.toUpper());
    return r;
}

// A count read from its one row, as a number.
qint64 conta(const QString& sql, const QString& campo)
{
    // Reads the field from the row the query leaves current and closes the recordset before
    // returning the number.
    const ado::RecordsetPtr rs = goConexao->ExecutarQuerySQL(sql, conexao());
    const qint64 total = rs->field(campo).toLongLong();
    rs->close();
    return total;
}

// Four columns, widths given in twips; only the two percentage columns carry a number format.
std::vector<ColunaGrade> colunasLista()
{
    using cadastro::twips;
    return {
        {QStringLiteral("Justificativa"), QStringLiteral("Descricao"), {}, twips(3960)},
        {QStringLiteral("Ocorrências"), QStringLiteral("Ocorrencias"), {}, twips(2085)},
        {QStringLiteral("% da Consulta"), QStringLiteral("PorcentagemConsulta"), QStringLiteral("0,00"), twips(1650)},
        {QStringLiteral("% do Total"), QStringLiteral("PorcentagemTotal"), QStringLiteral("0,00"), twips(1650)},
    };
}

ComboDados* combo(const char* nome, QWidget* pai)
{
    auto* c = new ComboDados(pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

// Dates shown as day/month/year, picked from a calendar popup.
QDateEdit* caixaData(const char* nome, QWidget* pai)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

QPushButton* botao(const QIcon& icone, const QString& texto, const char* nome, QWidget* pai)
{
    auto* b = new QPushButton(icone, texto, pai);
    b->setObjectName(QLatin1String(nome));
    return b;
}

} // namespace

frmConcilManualCons::frmConcilManualCons(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmConcilManualCons"));
    setWindowTitle(QStringLiteral("Conciliações Manuais - Estatístico"));

    auto* filtros = new QGroupBox(QStringLiteral("Filtros"), this);
    auto* grade = new QGridLayout(filtros);
    dcAdmin = combo("dcAdmin", filtros);
    dcJust = combo("dcJust", filtros);
    dcLoja = combo("dcLoja", filtros);
    dcConc = combo("dcConc", filtros);
    dcUsuario = combo("dcUsuario", filtros);
    // Laid out two pairs per row: pair number linha goes to row linha / 2, its label to column
    // (linha % 2) * 2 and its control just right of it. For example, Usuário (linha 4) lands in
    // row 2, columns 0 and 1, which leaves row 3 free for the period.
    const std::pair<QString, QWidget*> pares[] = {
        {QStringLiteral("Administradora:"), dcAdmin}, {QStringLiteral("Justificativa:"), dcJust},
        {QStringLiteral("Loja:"), dcLoja},            {QStringLiteral("Conciliação:"), dcConc},
        {QStringLiteral("Usuário:"), dcUsuario},
    };
    int linha = 0;
    for (const auto& [rotulo, controle] : pares) {
        grade->addWidget(new QLabel(rotulo, filtros), linha / 2, (linha % 2) * 2);
        grade->addWidget(controle, linha / 2, (linha % 2) * 2 + 1);
        ++linha;
    }
    chkPeriodo = new QCheckBox(QStringLiteral("Data da Transação, de:"), filtros);
    chkPeriodo->setObjectName(QStringLiteral("chkPeriodo"));
    // The period starts ticked, so both dates are in use when the window opens; Limpar unticks it.
    chkPeriodo->setChecked(true);
    dtInicial = caixaData("dtInicial", filtros);
    dtFinal = caixaData("dtFinal", filtros);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(chkPeriodo);
    periodo->addWidget(dtInicial);
    periodo->addWidget(new QLabel(QStringLiteral("até:"), filtros));
    periodo->addWidget(dtFinal);
    periodo->addStretch(1);
    grade->addLayout(periodo, 3, 0, 1, 4);
    // Columns 1 and 3 hold the combos, so they take the spare width and the labels keep theirs.
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);

    cmdLocalizar = botao(fnIconeLocalizar(), {}, "cmdLocalizar", this);
    cmdLocalizar->setToolTip(QStringLiteral("Localizar"));
    cmdImprime = botao(fnIconeImprimir(), {}, "cmdImprime", this);
    cmdImprime->setToolTip(QStringLiteral("Imprimir"));
    cmdLimpar = botao({}, QStringLiteral("&Limpar"), "cmdLimpar", this);
    cmdSair = botao({}, QStringLiteral("Sai&r"), "cmdSair", this);
    cmdAjuda = botao({}, QStringLiteral("&Ajuda"), "cmdAjuda", this);
    // Ajuda stays disabled and is given no handler.
    cmdAjuda->setEnabled(false);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {cmdLocalizar, cmdImprime})
        botoes->addWidget(b);
    botoes->addStretch(1);
    for (QPushButton* b : {cmdLimpar, cmdSair, cmdAjuda})
        botoes->addWidget(b);

    dgLista = new GradeDados(this);
    dgLista->setObjectName(QStringLiteral("dgLista"));
    statBar = new QStatusBar(this);
    statBar->setObjectName(QStringLiteral("statBar"));
    statBar->setSizeGripEnabled(false);
    statBarPainel1 = new QLabel(statBar);
    statBarPainel1->setObjectName(QStringLiteral("statBarPainel1"));
    statBarPainel2 = new QLabel(statBar);
    statBarPainel2->setObjectName(QStringLiteral("statBarPainel2"));
    statBar->addWidget(statBarPainel1, 1);
    statBar->addWidget(statBarPainel2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filtros);
    layout->addLayout(botoes);
    layout->addWidget(dgLista, 1);
    layout->addWidget(statBar);
    setFixedSize(cadastro::twips(10065), cadastro::twips(6615));

    // Localizar is the form's default button: Enter searches.
    sbEnterClica(this, cmdLocalizar);
    // clicked fires only on a user's click, not on setChecked, which is why cmdLimpar_Click calls
    // chkPeriodo_Click itself after unticking.
    connect(chkPeriodo, &QCheckBox::clicked, this, [this] { chkPeriodo_Click(); });
    connect(cmdLocalizar, &QPushButton::clicked, this, [this] {
        // A search that failed or was cancelled leaves no earlier result under the new filters.
        if (!protegido(FraseErro::Operacao, [&] { cmdLocalizar_Click(); }))
            limpaResultado();
    });
    connect(cmdImprime, &QPushButton::clicked, this, [this] { protegido(FraseErro::Operacao, [&] { cmdImprime_Click(); }); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { protegido(FraseErro::Operacao, [&] { cmdLimpar_Click(); }); });
    // Sair only closes the window; it goes through no protegido wrapper.
    connect(cmdSair, &QPushButton::clicked, this, &QWidget::close);

    // Counted from the start, so that a load that fails still leaves the count balanced
    // when the window closes.
    sbContaFormAberto(this);
    protegido(FraseErro::Operacao, [&] { Form_Load(); });
}

void frmConcilManualCons::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // sbFixaJanelaConsulta runs on the first show only; m_posicionado keeps later shows from
    // running it again.
    if (m_posicionado)
        return;
    m_posicionado = true;
    sbFixaJanelaConsulta(this);
}

void frmConcilManualCons::Form_Load()
{
    for (QDateEdit* d : {dtInicial, dtFinal})
        d->setDate(appclock::now().date());
    const QString cs = conexao();
    // Each combo shows one field and binds another: the name is displayed, the code is what
    // boundText returns.
    dcAdmin->setRowSource(fnAdministradorasDoUsuario(), QStringLiteral("Adm_Nome_Administradora"),
                          QStringLiteral("Adm_Codigo_Admin"));
    dcJust->setRowSource(goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_JUST NULL"), cs), QStringLiteral("just_desc"),
                         QStringLiteral("just_codigo"));
    dcLoja->setRowSource(goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_LOJA NULL, NULL, NULL, NULL"), cs),
                         QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loj_Numero_Loja"));
    // Operators are shown and bound by the same field, Usuario_Incl.
    dcUsuario->setRowSource(goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_USU_TRANS"), cs),
                            QStringLiteral("Usuario_Incl"), QStringLiteral("Usuario_Incl"));
    // The status combo is filled with every status code except 'CO', through the procedure's
    // argument.
    dcConc->setRowSource(goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_SC_IN NOT IN ('CO')"), cs),
                         QStringLiteral("SC_Descricao"), QStringLiteral("SC_Codigo"));
    // The window opens with an empty grid and empty panels.
    limpaResultado();
}

void frmConcilManualCons::chkPeriodo_Click()
{
    // filtro still copies the dates when the box is unticked; bPeriodo goes with them in the
    // filter.
    dtInicial->setEnabled(chkPeriodo->isChecked());
    dtFinal->setEnabled(chkPeriodo->isChecked());
}

manual::FiltroEstatistico frmConcilManualCons::filtro() const
{
    manual::FiltroEstatistico f;
    // The bound codes, not the shown texts; the print takes the shown texts separately for its
    // headings.
    f.sAdm = dcAdmin->boundText();
    f.sLoja = dcLoja->boundText();
    f.sUsuario = dcUsuario->boundText();
    f.sJust = dcJust->boundText();
    f.sConc = dcConc->boundText();
    f.bPeriodo = chkPeriodo->isChecked();
    f.dtInicial = dtInicial->date();
    f.dtFinal = dtFinal->date();
    return f;
}

void frmConcilManualCons::cmdLocalizar_Click()
{
    ado::RecordsetPtr rs;
    qint64 totalTabela = 0;
    qint64 totalConsulta = 0;
    {
        // The progress window spans the counts and the grouped query and closes at this scope's
        // end, before any message box.
        const ProgressoConsulta progresso;
        const manual::FiltroEstatistico f = filtro();
        const manual::RestricaoEstatistico r = restricao(f.sAdm);
        const QString cs = conexao();
        totalTabela = conta(manual::sqlTotalTabela(r, cs), QStringLiteral("TotalTabela"));
        const QString sqlConsulta = manual::sqlTotalConsulta(f, r, cs);
        // When there is no query for the filtered count, the table count stands in for it and one
        // query is spared.
        totalConsulta = sqlConsulta.isEmpty() ? totalTabela : conta(sqlConsulta, QStringLiteral("TotalConsulta"));
        // A count of 0 leaves nothing to group (and nothing to divide by).
        if (totalTabela > 0 && totalConsulta > 0)
            rs = goConexao->ExecutarQuerySQL(manual::sqlAgrupado(f, r, totalTabela, totalConsulta, cs), cs);
    }
    // Covers every empty case: a zero count (no query run), a recordset that did not open, or one
    // with no rows. For example, totalTabela 0 leaves rs null and lands here.
    if (!rs || !rs->isOpen() || rs->recordCount() == 0) {
        // The grid shows nothing that the filters did not find.
        limpaResultado();
        ui::msgBox(kSemRegistros, ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    // The member keeps the recordset alive for as long as the grid shows it.
    m_rsResultado = rs;
    dgLista->setDataSource(m_rsResultado, colunasLista());
    statBarPainel1->setText(QStringLiteral("Número Total de Registros: ") + QString::number(totalTabela));
    statBarPainel2->setText(QStringLiteral("Número Total de Registros da Consulta: ") + QString::number(totalConsulta));
}

void frmConcilManualCons::cmdImprime_Click()
{
    // sql stays empty only when the table count is 0; unlike the search, a filtered count of 0
    // still goes on to the report.
    QString sql;
    std::vector<std::pair<int, QString>> formulas;
    {
        // The busy pointer spans only the counts and the building of the SQL and formulas, not the
        // report run.
        const ui::BusyPointer ampulheta;
        const manual::FiltroEstatistico f = filtro();
        const manual::RestricaoEstatistico r = restricao(f.sAdm);
        const QString cs = conexao();
        const qint64 totalTabela = conta(manual::sqlRelatorioTotalTabela(r, cs), QStringLiteral("TotalTabela"));
        if (totalTabela > 0) {
            const QString sqlConsulta = manual::sqlRelatorioTotalConsulta(f, r, cs);
            const qint64 totalConsulta
                = sqlConsulta.isEmpty() ? totalTabela : conta(sqlConsulta, QStringLiteral("TotalConsulta"));
            sql = manual::sqlRelatorioJustificativas(f, r, cs);
            // The formulas get the shown texts of the five combos in this order, with both counts
            // and the application title.
            formulas = manual::formulasRelatorioJustificativas(
                f,
                {dcAdmin->currentText(), dcUsuario->currentText(), dcLoja->currentText(), dcJust->currentText(),
                 dcConc->currentText()},
                totalTabela, totalConsulta, ui::appTitle());
        }
    }
    if (sql.isEmpty()) {
        ui::msgBox(kSemRegistros, ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    // The control is reset first, then given file, formulas, query and connection; the action is
    // set last.
    ReportControl* relatorio = cadastro::controleRelatorio(this);
    relatorio->reset();
    // The file is Relatorios/ plus the report name plus the suffix for the connection's database,
    // with .rpt, under the program folder.
    relatorio->setReportFileName(programPath(QStringLiteral("Relatorios/") + manual::ksRelatorioJustificativas
                                             + fnSufixoBanco(conexao()) + QStringLiteral(".rpt")));
    for (const auto& [indice, formula] : formulas)
        relatorio->setFormulas(indice, formula);
    relatorio->setSqlQuery(sql);
    relatorio->setWindowState(ReportControl::Maximized);
    relatorio->setConnect(fnConexaoRelatorio());
    relatorio->setAction(ReportControl::kActionRun);
}

void frmConcilManualCons::cmdLimpar_Click()
{
    // Empties all five combos; unticking the period then disables the dates through
    // chkPeriodo_Click, since setChecked emits no clicked.
    for (ComboDados* c : {dcConc, dcAdmin, dcJust, dcLoja, dcUsuario})
        c->limpa();
    chkPeriodo->setChecked(false);
    chkPeriodo_Click();
    limpaResultado();
}

void frmConcilManualCons::limpaResultado()
{
    m_rsResultado.reset();
    // The grid gets no source but keeps its column layout.
    dgLista->setDataSource(nullptr, colunasLista());
    statBarPainel1->clear();
    statBarPainel2->clear();
}
