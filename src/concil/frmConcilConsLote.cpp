/*
 * A filter form for the inquiry into reconciled transaction lots, with one tab of combos and a
 * transaction-date range. Its combos are filled from stored procedures. On Localizar it reads the
 * controls into a FiltroLote and adds the user's access context in an ApoioConcil. sqlConsultaLote
 * builds the query from both, and the query is run. Rows that are found go into grsConsultaLote,
 * with the Valor_Admin and Valor_Loja totals in gdValorTotalAdm and gdValorTotalLoja, and
 * frmConcilConsLoteGrid is shown modally. Afterwards the rows are closed and the global released.
 * RunTimeErrors raised by the search are shown with the Consulta phrase.
 */
#include "concil/frmConcilConsLote.h"

#include "concil/frmConcilConsGrid.h"
#include "concil/frmConcilConsLoteGrid.h"
#include "platform/clock/Clock.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/funcs/Configuracao.h"
#include "shell/funcs/HierarquiaLoja.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/mdi/OpenForms.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/widgets/ComboDados.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Built again at each call from gsSistema.
QString strConexao()
{
    return fnStrConexao(gsSistema, false);
}

// Every combo gets the same minimum width and is named for lookup by objectName.
ComboDados* combo(QWidget* pai, const char* nome)
{
    auto* c = new ComboDados(pai);
    c->setObjectName(QLatin1String(nome));
    c->setMinimumWidth(220);
    return c;
}

} // namespace

frmConcilConsLote::frmConcilConsLote(QWidget* parent)
    : QWidget(parent)
{
    // The widgets must exist before the connects below can use them.
    montaTela();
    connect(cmdLocalizar, &QPushButton::clicked, this, &frmConcilConsLote::cmdLocalizar_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmConcilConsLote::cmdLimpar_Click);
    connect(cmdSair, &QPushButton::clicked, this, &QWidget::close);
    // toggled fires only when the check state actually changes, which is why cmdLimpar also calls
    // the handler directly.
    connect(chkPeriodo, &QCheckBox::toggled, this, &frmConcilConsLote::chkPeriodo_Click);
    // Counted now, so that the count falls back when the form goes whether or not its load
    // got through.
    sbContaFormAberto(this);
    // The combos load after the form is counted as open.
    carrega();
}

void frmConcilConsLote::montaTela()
{
    setObjectName(QStringLiteral("frmConcilConsLote"));
    setWindowTitle(QStringLiteral("Consulta - Conciliação de Lotes de Transações"));
    tabCons = new QTabWidget(this);
    tabCons->setObjectName(QStringLiteral("tabCons"));
    auto* lotes = new QWidget;
    tabCons->addTab(lotes, QStringLiteral("Lotes"));

    const auto linha = [](QGridLayout* g, QWidget* pai, const QString& rotulo, QWidget* controle) {
        const int r = g->rowCount();
        g->addWidget(new QLabel(rotulo, pai), r, 0);
        g->addWidget(controle, r, 1);
    };
    auto* fraAdmin = new QGroupBox(QStringLiteral("Administradora/Loja/Produto"), lotes);
    auto* gAdmin = new QGridLayout(fraAdmin);
    dcAdmin = combo(fraAdmin, "dcAdmin");
    dcLoja = combo(fraAdmin, "dcLoja");
    dcProduto = combo(fraAdmin, "dcProduto");
    linha(gAdmin, fraAdmin, QStringLiteral("Administradora:"), dcAdmin);
    linha(gAdmin, fraAdmin, QStringLiteral("Loja:"), dcLoja);
    linha(gAdmin, fraAdmin, QStringLiteral("Produto:"), dcProduto);
    auto* fraStatus = new QGroupBox(QStringLiteral("Status de Conciliação"), lotes);
    auto* gStatus = new QGridLayout(fraStatus);
    dcConcMV = combo(fraStatus, "dcConcMV");
    linha(gStatus, fraStatus, QStringLiteral("Status de Conciliação:"), dcConcMV);
    auto* fraTabelas = new QGroupBox(QStringLiteral("Tabelas"), lotes);
    auto* gTabelas = new QGridLayout(fraTabelas);
    dcCaptura = combo(fraTabelas, "dcCaptura");
    linha(gTabelas, fraTabelas, QStringLiteral("Tipo de Captura:"), dcCaptura);
    auto* fraPeriodo = new QGroupBox(QStringLiteral("Período"), lotes);
    auto* gPeriodo = new QGridLayout(fraPeriodo);
    chkPeriodo = new QCheckBox(QStringLiteral("Data da Transação"), fraPeriodo);
    chkPeriodo->setObjectName(QStringLiteral("chkPeriodo"));
    // The box starts checked and the date edits start enabled, so the initial state matches
    // without a call to the handler.
    chkPeriodo->setChecked(true);
    lblDe = new QLabel(QStringLiteral("de:"), fraPeriodo);
    lblDe->setObjectName(QStringLiteral("lblDe"));
    lblAte = new QLabel(QStringLiteral("até:"), fraPeriodo);
    lblAte->setObjectName(QStringLiteral("lblAte"));
    dtpInicio = new QDateEdit(fraPeriodo);
    dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
    dtpFinal = new QDateEdit(fraPeriodo);
    dtpFinal->setObjectName(QStringLiteral("dtpFinal"));
    for (QDateEdit* d : {dtpInicio, dtpFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    // The checkbox spans all four columns above the "de: [date] até: [date]" row.
    gPeriodo->addWidget(chkPeriodo, 0, 0, 1, 4);
    gPeriodo->addWidget(lblDe, 1, 0);
    gPeriodo->addWidget(dtpInicio, 1, 1);
    gPeriodo->addWidget(lblAte, 1, 2);
    gPeriodo->addWidget(dtpFinal, 1, 3);
    // Administrator frame at top left, status at top right, period at bottom left, capture type at
    // bottom right. Row 2 stretches to keep the frames at the top.
    auto* lLotes = new QGridLayout(lotes);
    lLotes->addWidget(fraAdmin, 0, 0);
    lLotes->addWidget(fraStatus, 0, 1);
    lLotes->addWidget(fraTabelas, 1, 1);
    lLotes->addWidget(fraPeriodo, 1, 0);
    lLotes->setRowStretch(2, 1);

    // Localizar shows only an icon, with its name as tooltip; as default button it runs on Enter.
    cmdLocalizar = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), this);
    cmdLocalizar->setObjectName(QStringLiteral("cmdLocalizar"));
    cmdLocalizar->setToolTip(QStringLiteral("Localizar"));
    cmdLocalizar->setDefault(true);
    cmdLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    cmdLimpar->setObjectName(QStringLiteral("cmdLimpar"));
    cmdSair = new QPushButton(QStringLiteral("Sai&r"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    cmdAjuda = new QPushButton(QStringLiteral("&Ajuda"), this);
    cmdAjuda->setObjectName(QStringLiteral("cmdAjuda"));
    cmdAjuda->setEnabled(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {cmdLimpar, cmdSair, cmdAjuda})
        botoes->addWidget(b);
    auto* topo = new QHBoxLayout;
    topo->addWidget(tabCons, 1);
    auto* lLocalizar = new QVBoxLayout;
    lLocalizar->addWidget(cmdLocalizar);
    lLocalizar->addStretch();
    topo->addLayout(lLocalizar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo, 1);
    layout->addLayout(botoes);
}

void frmConcilConsLote::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Positioned only on the first show, so later shows keep wherever the user moved it. Inside an
    // MDI area the sub-window frame is moved; moving the child itself would only shift it inside
    // that frame.
    if (!m_posicionado) {
        m_posicionado = true;
        auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget());
        (janela ? static_cast<QWidget*>(janela) : this)->move(cadastro::twips(50), cadastro::twips(50));
    }
}

void frmConcilConsLote::carrega()
{
    // The dates are set before protegido, so they hold today's date even if loading the combos
    // fails.
    const QDate hoje = appclock::now().date();
    dtpInicio->setDate(hoje);
    dtpFinal->setDate(hoje);
    protegido(FraseErro::CargaTela, [&] {
        // Administrators come from fnAdministradorasDoUsuario, not from a procedure: name for
        // display, code as the bound value.
        dcAdmin->setRowSource(fnAdministradorasDoUsuario(), QStringLiteral("Adm_Nome_Administradora"),
                              QStringLiteral("Adm_Codigo_Admin"));
        // The connection string is read once and shared by the four procedure calls.
        const QString cs = strConexao();
        const auto le = [&](ComboDados* c, const char* comando, const char* lista, const char* codigo) {
            // Each procedure's rows become the combo's source, with a display column and a bound
            // code column.
            c->setRowSource(goConexao->ExecutarSpSQL(QLatin1String(comando), cs), QLatin1String(lista), QLatin1String(codigo));
        };
        le(dcLoja, "CNC_CONS_LOJA NULL, NULL, NULL, NULL", "Loj_Nome_Loja", "Loj_Numero_Loja");
        le(dcConcMV, "CNC_CONS_SC", "SC_Descricao", "SC_Codigo");
        le(dcProduto, "CNC_CONS_PROD NULL, NULL", "Prod_Nome_Produto", "Prod_Codigo");
        le(dcCaptura, "CNC_CONS_TC", "tc_descricao", "tc_codigo");
    });
}

void frmConcilConsLote::chkPeriodo_Click()
{
    const bool ativo = chkPeriodo->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(dtpInicio), static_cast<QWidget*>(dtpFinal), static_cast<QWidget*>(lblDe),
                       static_cast<QWidget*>(lblAte)})
        w->setEnabled(ativo);
}

void frmConcilConsLote::cmdLimpar_Click()
{
    for (ComboDados* c : {dcAdmin, dcCaptura, dcLoja, dcProduto, dcConcMV})
        c->limpa();
    // If the box was already checked, setChecked emits nothing, so the explicit call is what
    // re-enables the dates and labels.
    chkPeriodo->setChecked(true);
    chkPeriodo_Click();
    const QDate hoje = appclock::now().date();
    dtpInicio->setDate(hoje);
    dtpFinal->setDate(hoje);
    tabCons->setCurrentIndex(0);
}

FiltroLote frmConcilConsLote::filtro() const
{
    FiltroLote f;
    // Only empty adm and loja are tested later, in cmdLocalizar: an empty adm can add the user's
    // administrator list, and an empty loja skips the store hierarchy.
    f.adm = dcAdmin->boundText();
    f.loja = dcLoja->boundText();
    f.produto = dcProduto->boundText();
    f.captura = dcCaptura->boundText();
    f.status = dcConcMV->boundText();
    // The dates travel even when the period is unchecked; the flag tells whether they apply.
    f.periodo = {chkPeriodo->isChecked(), dtpInicio->date(), dtpFinal->date()};
    return f;
}

void frmConcilConsLote::cmdLocalizar_Click()
{
    try {
        ado::RecordsetPtr rs;
        {
            // The progress indicator covers only building and running the query. It is gone before
            // the message or the list appears.
            const ProgressoConsulta progresso;
            const FiltroLote f = filtro();
            ApoioConcil a;
            a.usuario = gsUsuario;
            a.superUsuario = fnEhSuperUsuario(gsUsuario);
            a.mesmaBase = fnAcessoMesmaBase();
            // The list of permitted administrators is added only when no administrator is chosen
            // and the user is neither super user nor on the same base.
            if (f.adm.isEmpty() && !a.superUsuario && !a.mesmaBase)
                a.listaAdm = fnListaAdmUsuario(gsUsuario.toUpper());
            if (!f.loja.isEmpty()) {
                // The store code must be a whole number within qint32. Text that does not parse,
                // or that parses to 12.5, raises error 13; 3000000000 raises error 6.
                const auto loja = regional::paraNumero(f.loja);
                if (!loja || *loja != std::floor(*loja))
                    throw RunTimeError(13, QStringLiteral("frmConcilConsLote"), QStringLiteral("Type mismatch"));
                if (*loja < -2147483648.0 || *loja > 2147483647.0)
                    throw RunTimeError(6, QStringLiteral("frmConcilConsLote"), QStringLiteral("Overflow"));
                a.hierarquiaLoja = fnHierarquiaLoja(qint32(*loja), true);
            }
            // The lot tolerance is read from the configuration through fnToleranciaLote.
            const QString sql = sqlConsultaLote(f, a, fnToleranciaLote(fnLerConfig(12)), strConexao());
            rs = goConexao->ExecutarQuerySQL(sql, strConexao());
        }
        if (!rs || !rs->isOpen() || rs->recordCount() == 0) {
            ui::msgBox(QStringLiteral("Não foram encontrados registros!"), ui::Buttons::Ok, ui::Icon::Information);
        } else {
            // The rows and both totals are placed in globals before the lot list is built.
            grsConsultaLote = rs;
            {
                ui::BusyPointer ampulheta;
                // A missing column raises RunTimeError 3265, which is caught below; each sum
                // leaves rs on its first row.
                gdValorTotalAdm = fnTotalCampo(*rs, QStringLiteral("Valor_Admin"));
                gdValorTotalLoja = fnTotalCampo(*rs, QStringLiteral("Valor_Loja"));
            }
            frmConcilConsLoteGrid lista(this);
            lista.setWindowTitle(QStringLiteral("Listagem - Conciliação/Lotes de Transações"));
            ui::showModal(&lista);
        }
        // Runs on both paths: it closes open empty rows, and it closes the rows after the list
        // returns.
        if (rs && rs->isOpen())
            rs->close();
        grsConsultaLote.reset();
    } catch (const RunTimeError& erro) {
        // Only RunTimeError is caught; errors from building the filter, the query or the totals
        // all end here.
        sbMostraErro(FraseErro::Consulta, erro);
    }
}
