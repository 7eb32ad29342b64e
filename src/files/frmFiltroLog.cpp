/*
 * Runs the discard-log search dialog. montaTela builds the administrator and store combos, four
 * source check boxes, and one tab per source holding a "Período" frame. It also lays out the six
 * period rows described by kPeriodos. The constructor wires every box by index, dates everything
 * today, disables each tab and then fills the combos through carrega. chkFonte_Click and
 * chkPeriodo_Click keep tabs and date controls in step with their boxes, and filtro turns one
 * source's periods into a FiltroLog. cmdLocalizar_Click clears the log flags, runs one query per
 * ticked source into fnRecordsetLog, and opens frmLogDescartes when any source returned rows.
 */
#include "files/frmFiltroLog.h"

#include "files/frmLogDescartes.h"
#include "platform/clock/Clock.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/funcs/HierarquiaLoja.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/regional/Regional.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/FocoAbas.h"
#include "shell/widgets/MolduraLista.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Connection string of the session's system built with false. The store list and every search use
// it, while the administrator list in carrega passes true.
QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

// Index f of m_fontes, of m_quadros and of the tabs maps to kFontes[f]. FonteLog::Erros has no box
// here, so a search never flags it.
constexpr FonteLog kFontes[4] = {FonteLog::Transacoes, FonteLog::Previsoes, FonteLog::Ajustes, FonteLog::Recebimentos};

// One period row: the object names of its check box and date edits, its caption, the tab whose
// frame holds it, and par, the kPeriodos index of the other period on the same tab.
struct DefPeriodo {
    const char* marca;
    const char* texto;
    const char* inicio;
    const char* fim;
    int aba;
    int par; // the other period of the tab, -1 for none
};
// Indexes match m_periodos and the cases of filtro: 0 transactions, 1 and 2 forecasts, 3 and 4
// adjustments, 5 receipts. Entries 1 and 2, and 3 and 4, name each other as par, so unticking one
// can retick the other.
constexpr DefPeriodo kPeriodos[6] = {
    {"chkPeriodoMovTrs", "Filtrar Registros por Movimento", "dtpInicialMovTrs", "dtpFinalMovTrs", 0, -1},
    {"chkPeriodoMovPRec", "Filtrar Registros por Movimento", "dtpInicialMovPRec", "dtpFinalMovPRec", 1, 2},
    {"chkPeriodoPagPRec", "Filtrar Registros por Pagamento", "dtpInicialPagPRec", "dtpFinalPagPRec", 1, 1},
    {"chkPeriodoMovAj", "Filtrar Registros por Movimento", "dtpInicialMovAj", "dtpFinalMovAj", 2, 4},
    {"chkPeriodoPagAj", "Filtrar Registros por Pagamento", "dtpInicialPagAj", "dtpFinalPagAj", 2, 3},
    {"chkPeriodoPagRec", "Filtrar Registros por Pagamento", "dtpInicialPagRec", "dtpFinalPagRec", 3, -1},
};

// Parses the store's bound text with regional rules into the number fnHierarquiaLoja takes. Text
// that is not a number throws "Type mismatch", and anything outside the 16-bit signed range throws
// "Overflow": "40000" fails, while "-32768" passes and comes back as -32768.
qint32 numeroLoja(const QString& texto)
{
    const auto loja = regional::paraNumero(texto);
    if (!loja)
        throw RunTimeError(13, QStringLiteral("frmFiltroLog"), QStringLiteral("Type mismatch"));
    if (*loja < -32768.0 || *loja > 32767.0)
        throw RunTimeError(6, QStringLiteral("frmFiltroLog"), QStringLiteral("Overflow"));
    return qint32(*loja);
}

} // namespace

frmFiltroLog::frmFiltroLog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFiltroLog"));
    setWindowTitle(QStringLiteral("Filtro do Log de Descartes"));
    montaTela();
    // Each lambda captures its index, so one slot serves all four source boxes and, below, all six
    // period boxes.
    for (int f = 0; f < 4; ++f)
        connect(m_fontes[std::size_t(f)], &QCheckBox::clicked, this, [this, f] { chkFonte_Click(f); });
    for (int p = 0; p < 6; ++p)
        connect(m_periodos[std::size_t(p)].marca, &QCheckBox::clicked, this, [this, p] { chkPeriodo_Click(p); });
    connect(cmdLocalizar, &QPushButton::clicked, this, [this] { cmdLocalizar_Click(); });
    // Clearing runs through protegido, which reports a throw with the Operacao phrase.
    // cmdLocalizar_Click wraps its own work instead, because its early message boxes are not
    // errors.
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { protegido(FraseErro::Operacao, [&] { cmdLimpar_Click(); }); });
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);
    move(cadastro::twips(200), cadastro::twips(200));
    // The busy pointer lasts to the end of the constructor, so it covers the database calls in
    // carrega as well.
    ui::BusyPointer ampulheta;
    const QDate hoje = appclock::now().date();
    // Both ends of every period start on today's date, the same values cmdLimpar_Click restores.
    for (const Periodo& p : m_periodos) {
        p.inicio->setDate(hoje);
        p.fim->setDate(hoje);
    }
    // Tabs disabled first: a tab bar moves away from a tab it disables.
    for (int f = 0; f < 4; ++f) {
        sstFiltros->setTabEnabled(f, false);
        // The frame is disabled along with its tab; chkFonte_Click switches the same pair back on
        // when the source is ticked.
        m_quadros[std::size_t(f)]->setEnabled(false);
    }
    // Disabling the tabs can move the selection, so index 0 is chosen explicitly and the dialog
    // opens on the transactions tab.
    sstFiltros->setCurrentIndex(0);
    // A failure loading either list is reported through protegido instead of escaping the
    // constructor, and the dialog still opens.
    protegido(FraseErro::Operacao, [&] { carrega(); });
}

void frmFiltroLog::montaTela()
{
    auto* filtros = new QGroupBox(QStringLiteral("Filtros"), this);
    dcAdmin = new ComboDados(filtros);
    dcAdmin->setObjectName(QStringLiteral("dcAdmin"));
    dcLoja = new ComboDados(filtros);
    dcLoja->setObjectName(QStringLiteral("dcLoja"));
    dcAdmin->setMinimumWidth(240);
    dcLoja->setMinimumWidth(240);
    auto* gradeFiltros = new QGridLayout(filtros);
    gradeFiltros->addWidget(new QLabel(QStringLiteral("Administradora:"), filtros), 0, 0);
    gradeFiltros->addWidget(dcAdmin, 0, 1);
    gradeFiltros->addWidget(new QLabel(QStringLiteral("Loja:"), filtros), 1, 0);
    gradeFiltros->addWidget(dcLoja, 1, 1);

    auto* fontes = new QGroupBox(QStringLiteral("Fontes de log"), this);
    auto* linhaFontes = new QHBoxLayout(fontes);
    // Object name and caption of each source, in kFontes order; the caption also titles that
    // source's tab below.
    const char* const nomesFontes[4][2] = {{"chkSelTransacoes", "Transações"},
                                           {"chkSelPrevisoes", "Previsões"},
                                           {"chkSelAjustes", "Ajustes"},
                                           {"chkSelRecebimentos", "Recebimentos"}};
    for (int f = 0; f < 4; ++f) {
        auto* c = new QCheckBox(QString::fromUtf8(nomesFontes[f][1]), fontes);
        c->setObjectName(QLatin1String(nomesFontes[f][0]));
        linhaFontes->addWidget(c);
        m_fontes[std::size_t(f)] = c;
    }

    sstFiltros = new QTabWidget(this);
    sstFiltros->setObjectName(QStringLiteral("sstFiltros"));
    const char* const quadros[4] = {"frmPeriodoTrs", "frmPeriodoPRec", "frmPeriodoAj", "frmPeriodoRec"};
    // Keeps each frame's grid so that the period loop can append rows to the frame of the period's
    // own tab.
    std::array<QGridLayout*, 4> grades{};
    for (int f = 0; f < 4; ++f) {
        auto* pagina = new QWidget(sstFiltros);
        sstFiltros->addTab(pagina, QString::fromUtf8(nomesFontes[f][1]));
        auto* q = new QGroupBox(QStringLiteral("Período"), pagina);
        q->setObjectName(QLatin1String(quadros[f]));
        (new QVBoxLayout(pagina))->addWidget(q);
        m_quadros[std::size_t(f)] = q;
        grades[std::size_t(f)] = new QGridLayout(q);
    }
    // Each period adds two rows to its tab's grid: the check box spanning four columns, then
    // "de:", start, "até:", end. rowCount places a tab's second period below its first. Every box
    // starts ticked, with its dates enabled.
    for (int p = 0; p < 6; ++p) {
        const DefPeriodo& d = kPeriodos[p];
        QGroupBox* q = m_quadros[std::size_t(d.aba)];
        Periodo& periodo = m_periodos[std::size_t(p)];
        periodo.marca = new QCheckBox(QString::fromUtf8(d.texto), q);
        periodo.marca->setObjectName(QLatin1String(d.marca));
        periodo.marca->setChecked(true);
        periodo.inicio = new QDateEdit(q);
        periodo.inicio->setObjectName(QLatin1String(d.inicio));
        periodo.fim = new QDateEdit(q);
        periodo.fim->setObjectName(QLatin1String(d.fim));
        for (QDateEdit* e : {periodo.inicio, periodo.fim}) {
            e->setCalendarPopup(true);
            e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        }
        periodo.de = new QLabel(QStringLiteral("de:"), q);
        periodo.ate = new QLabel(QStringLiteral("até:"), q);
        QGridLayout* g = grades[std::size_t(d.aba)];
        const int r = g->rowCount();
        g->addWidget(periodo.marca, r, 0, 1, 4);
        g->addWidget(periodo.de, r + 1, 0);
        g->addWidget(periodo.inicio, r + 1, 1);
        g->addWidget(periodo.ate, r + 1, 2);
        g->addWidget(periodo.fim, r + 1, 3);
    }
    // The single periods of transactions and receipts always apply.
    m_periodos[0].marca->setEnabled(false);
    m_periodos[5].marca->setEnabled(false);

    // The search button has only an icon, with the tooltip as its name. As the default button, it
    // runs the search when Enter is pressed in the dialog.
    cmdLocalizar = moldura::botao(this, QString(), "cmdLocalizar");
    cmdLocalizar->setToolTip(QStringLiteral("Localizar"));
    cmdLocalizar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdLocalizar->setDefault(true);
    cmdLimpar = moldura::botao(this, QStringLiteral("&Limpar"), "cmdLimpar");
    cmdAjuda = moldura::botao(this, QStringLiteral("&Ajuda"), "cmdAjuda");
    cmdSair = moldura::botao(this, QStringLiteral("Sai&r"), "cmdSair");
    cmdAjuda->setEnabled(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton* b : {cmdLocalizar, cmdLimpar, cmdAjuda, cmdSair})
        botoes->addWidget(b);
    auto* barra = new QStatusBar(this);
    barra->setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filtros);
    layout->addWidget(fontes);
    layout->addWidget(sstFiltros);
    layout->addLayout(botoes);
    layout->addWidget(barra);
    // A fixed size constraint makes the dialog follow its layout's size hint, so the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The focus entering a period of another source's tab brings that tab to the front.
    new FocoAbas(this, sstFiltros);
}

void frmFiltroLog::carrega()
{
    // A super user is offered every administrator. Anyone else gets the per-user call, with the
    // login quoted by fnAspas as its last argument.
    const QString administradoras = fnEhSuperUsuario(gsUsuario)
        ? QStringLiteral("CNC_CONS_ADMIN NULL, NULL")
        : QStringLiteral("CNC_CONS_ADMIN_POR_USUARIO NULL, NULL, ") + fnAspas(gsUsuario);
    // Both combos are filled from stored-procedure results with a name field and a code or number
    // field. filtro and cmdLocalizar_Click read the choice back through boundText.
    dcAdmin->setRowSource(goConexao->ExecutarSpSQL(administradoras, fnStrConexao(gsSistema, true)),
                          QStringLiteral("Adm_Nome_Administradora"), QStringLiteral("Adm_Codigo_Admin"));
    dcLoja->setRowSource(goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_LOJA NULL, NULL, NULL, NULL"), conexao()),
                         QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loj_Numero_Loja"));
}

void frmFiltroLog::chkFonte_Click(int aba)
{
    const bool ativo = m_fontes[std::size_t(aba)]->isChecked();
    // Ticking enables the tab and its frame, and unticking disables them. Either way the tab is
    // made current, so the user sees the change.
    sstFiltros->setTabEnabled(aba, ativo);
    m_quadros[std::size_t(aba)]->setEnabled(ativo);
    sstFiltros->setCurrentIndex(aba);
}

void frmFiltroLog::chkPeriodo_Click(int p)
{
    Periodo& periodo = m_periodos[std::size_t(p)];
    const int par = kPeriodos[p].par;
    // Each tab with two periods keeps one of them.
    if (par >= 0 && !periodo.marca->isChecked() && !m_periodos[std::size_t(par)].marca->isChecked()) {
        // Example: unticking period 1 while period 2 is unticked reticks 2 and reruns this method
        // for 2, which re-enables 2's dates. Period 1's dates are then disabled below. The
        // recursion stops there because the partner's box is now ticked.
        m_periodos[std::size_t(par)].marca->setChecked(true);
        chkPeriodo_Click(par);
    }
    // The date edits and their "de:"/"até:" labels follow the box's state.
    for (QWidget* w : std::initializer_list<QWidget*>{periodo.inicio, periodo.fim, periodo.de, periodo.ate})
        w->setEnabled(periodo.marca->isChecked());
}

void frmFiltroLog::cmdLimpar_Click()
{
    dcAdmin->limpa();
    dcLoja->limpa();
    // Returns every source to its state at opening: unticked, with its tab and frame disabled.
    for (int f = 0; f < 4; ++f) {
        m_fontes[std::size_t(f)]->setChecked(false);
        sstFiltros->setTabEnabled(f, false);
        m_quadros[std::size_t(f)]->setEnabled(false);
    }
    sstFiltros->setCurrentIndex(0);
    const QDate hoje = appclock::now().date();
    for (int p = 0; p < 6; ++p) {
        // setChecked does not emit clicked, so chkPeriodo_Click is called directly to re-enable
        // each period's dates before both are set to today.
        m_periodos[std::size_t(p)].marca->setChecked(true);
        chkPeriodo_Click(p);
        m_periodos[std::size_t(p)].inicio->setDate(hoje);
        m_periodos[std::size_t(p)].fim->setDate(hoje);
    }
}

FiltroLog frmFiltroLog::filtro(FonteLog fonte) const
{
    // Each period is passed as whether its box is ticked plus both dates, so an unticked period
    // still carries its dates and the flag says to ignore them.
    const auto periodo = [&](int p) {
        const Periodo& d = m_periodos[std::size_t(p)];
        return PeriodoLog{d.marca->isChecked(), d.inicio->date(), d.fim->date()};
    };
    FiltroLog f;
    // The administrator code applies to every source. The store hierarchy is added by
    // cmdLocalizar_Click, since it is the same for all sources.
    f.adm = dcAdmin->boundText();
    switch (fonte) {
    case FonteLog::Transacoes: f.movimento = periodo(0); break;
    case FonteLog::Previsoes:
        f.movimento = periodo(1);
        f.pagamento = periodo(2);
        break;
    case FonteLog::Ajustes:
        f.movimento = periodo(3);
        f.pagamento = periodo(4);
        break;
    case FonteLog::Erros:
    // Erros uses the receipts' payment period (index 5). Fields a source does not use keep
    // FiltroLog's defaults.
    case FonteLog::Recebimentos: f.pagamento = periodo(5); break;
    }
    return f;
}

void frmFiltroLog::cmdLocalizar_Click()
{
    // The result sets of this search go when it ends, whatever the way out.
    LiberaLogAoSair libera;
    // Every source's flag is cleared first, Erros included, so only the sources searched this time
    // end up flagged.
    for (int f = 0; f < kFontesLog; ++f)
        fnFlagLog(FonteLog(f)) = false;
    bool algumaFonte = false;
    for (QCheckBox* c : m_fontes)
        algumaFonte = algumaFonte || c->isChecked();
    // With no source ticked, a message is shown and nothing is queried; the guard above still
    // releases any earlier result sets.
    if (!algumaFonte) {
        ui::msgBox(QStringLiteral("Ao menos uma das fontes de log deve ser selecionada!"), ui::Buttons::Ok,
                   ui::Icon::Information);
        return;
    }
    // Stays true unless some source returns an open set with at least one row.
    bool nadaEncontrado = true;
    const bool ok = protegido(FraseErro::Operacao, [&] {
        // The progress indicator lives inside the lambda, so it is gone before a message or the
        // list appears.
        const ProgressoConsulta progresso;
        const QString cs = conexao();
        ApoioLog apoio;
        apoio.usuario = gsUsuario;
        apoio.superUsuario = fnEhSuperUsuario(gsUsuario);
        apoio.mesmaBase = fnAcessoMesmaBase();
        // With no administrator chosen, a user who is neither super user nor on the same base is
        // limited to listaAdm, built from the upper-cased login.
        if (dcAdmin->boundText().isEmpty() && !apoio.superUsuario && !apoio.mesmaBase)
            apoio.listaAdm = fnListaAdmUsuario(gsUsuario.toUpper());
        QString hierarquia;
        // numeroLoja can throw here, and protegido turns that into the error box. The hierarchy is
        // computed once and shared by every source.
        if (!dcLoja->boundText().isEmpty())
            hierarquia = fnHierarquiaLoja(numeroLoja(dcLoja->boundText()), true);
        for (int f = 0; f < 4; ++f) {
            if (!m_fontes[std::size_t(f)]->isChecked())
                continue;
            const FonteLog fonte = kFontes[f];
            // The flag is set before the query, and the result set is stored even when empty, so a
            // source that finds nothing still counts as searched.
            fnFlagLog(fonte) = true;
            FiltroLog filtroFonte = filtro(fonte);
            filtroFonte.hierarquia = hierarquia;
            ado::RecordsetPtr rs = goConexao->ExecutarQuerySQL(sqlLogDescartes(fonte, filtroFonte, apoio, cs), cs);
            if (rs && rs->isOpen() && rs->recordCount() > 0)
                nadaEncontrado = false;
            fnRecordsetLog(fonte) = std::move(rs);
        }
    });
    // After a failure protegido has already shown the box. Returning lets the guard release any
    // result sets stored before the throw.
    if (!ok)
        return;
    if (nadaEncontrado) {
        ui::msgBox(QStringLiteral("Não há ocorrências neste processamento!"), ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    // The list runs modally. When it returns, the guard releases the result sets and this dialog
    // stays open for another search.
    frmLogDescartes lista(this);
    ui::showModal(&lista);
}
