/*
 * Searches manual reconciliations. The user picks a view (transactions, installments, adjustments
 * or receipts), administrator, store and product, a status per reconciliation type, two optional
 * date ranges and extra filters; cmdLocalizar_Click builds the SQL from filtro() and shows the
 * rows in a modal frmConsConcilManualGrid. The constructor runs Form_Load, which fills the data
 * combos from stored procedures and then calls cmdLimpar_Click. cmdLimpar_Click resets everything
 * and runs cboVisualizar_Validate, which sets which status combos are enabled for the view and
 * which status codes each lists. m_iVisaoAplicada records the view whose rules are in force, so a
 * search after changing the view without leaving the combo applies them first. grsConcManuais and
 * gbytVisualizar hold the results while the grid window is open, and the recordset is then closed
 * and released.
 */
#include "manual/frmConsConcilManual.h"

#include "manual/frmConsConcilManualGrid.h"
#include "platform/clock/Clock.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/mdi/JanelaConsulta.h"
#include "shell/LoginState.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/funcs/HierarquiaLoja.h"
#include "shell/mdi/OpenForms.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/Validacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Every query in this file goes through this string, which is built again on each call.
QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

// The status lists of the views (the open status is two blanks).
const QString kListaA = QStringLiteral("CNC_CONS_SC_IN IN('  ','CM','DV','DL','EM','CN','CT','TP')");
const QString kListaB = QStringLiteral("CNC_CONS_SC_IN IN('  ','CM','DV','DL','EM','CA','CT','DM')");
const QString kListaC = QStringLiteral("CNC_CONS_SC_IN IN('  ','CM','DV','EM')");
const QString kListaD = QStringLiteral("CNC_CONS_SC_IN IN('  ','DL','CB','CV','EM')");
const QString kListaE = QStringLiteral("CNC_CONS_SC_IN IN('  ','AP','CB','DL','AC','CA','CV','TA','TE')");
const QString kListaF = QStringLiteral("CNC_CONS_SC_IN IN('  ','CM','DV')");

// Enables the combo and reloads its rows by running the given status list command on each call;
// SC_Descricao is shown and SC_Codigo is bound.
void listaStatus(ComboDados* combo, const QString& comando)
{
    combo->setEnabled(true);
    combo->setRowSource(goConexao->ExecutarSpSQL(comando, conexao()), QStringLiteral("SC_Descricao"),
                        QStringLiteral("SC_Codigo"));
}

// Empties and disables a status combo that does not apply to the chosen view.
void desliga(ComboDados* combo)
{
    combo->limpa();
    combo->setEnabled(false);
}

// A store number as the hierarchy takes it: a whole number within 16 bits.
qint16 numeroLoja(const QString& codigo)
{
    bool ok = false;
    const int numero = codigo.trimmed().toInt(&ok);
    if (!ok)
        throw RunTimeError(13, QStringLiteral("frmConsConcilManual"), QStringLiteral("Type mismatch"));
    if (numero < -32768 || numero > 32767)
        throw RunTimeError(6, QStringLiteral("frmConsConcilManual"), QStringLiteral("Overflow"));
    return qint16(numero);
}

QGroupBox* frame(const QString& titulo, QWidget* pai)
{
    return new QGroupBox(titulo, pai);
}

} // namespace

frmConsConcilManual::frmConsConcilManual(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmConsConcilManual"));
    setWindowTitle(QStringLiteral("Consulta - Conciliações Manuais (Analítico)"));

    tabCons = new QTabWidget(this);
    tabCons->setObjectName(QStringLiteral("tabCons"));
    auto* aba = new QWidget(tabCons);
    tabCons->addTab(aba, QStringLiteral("Conciliação Manual"));
    auto* grade = new QGridLayout(aba);

    auto* visualizar = frame(QStringLiteral("Visualizar"), aba);
    cboVisualizar = new QComboBox(visualizar);
    cboVisualizar->setObjectName(QStringLiteral("cboVisualizar"));
    cboVisualizar->addItems({QStringLiteral("TRANSAÇÕES"), QStringLiteral("PARCELAS"), QStringLiteral("AJUSTES"),
                             QStringLiteral("RECEBIMENTOS")});
    (new QVBoxLayout(visualizar))->addWidget(cboVisualizar);

    // Each data combo gets an object name so it can be found by name like the other widgets.
    const auto combo = [](const char* nome, QWidget* pai) {
        auto* c = new ComboDados(pai);
        c->setObjectName(QLatin1String(nome));
        return c;
    };
    auto* admLoja = frame(QStringLiteral("Administradora/Loja"), aba);
    auto* gradeAdm = new QGridLayout(admLoja);
    dcAdmin = combo("dcAdmin", admLoja);
    dcLoja = combo("dcLoja", admLoja);
    dcProduto = combo("dcProduto", admLoja);
    gradeAdm->addWidget(new QLabel(QStringLiteral("Administradora:"), admLoja), 0, 0);
    gradeAdm->addWidget(dcAdmin, 0, 1);
    gradeAdm->addWidget(new QLabel(QStringLiteral("Loja:"), admLoja), 1, 0);
    gradeAdm->addWidget(dcLoja, 1, 1);
    gradeAdm->addWidget(new QLabel(QStringLiteral("Produto:"), admLoja), 2, 0);
    gradeAdm->addWidget(dcProduto, 2, 1);

    auto* tipos = frame(QStringLiteral("Filtros Por Tipo de Conciliação"), aba);
    auto* gradeTipos = new QGridLayout(tipos);
    dcConcMV = combo("dcConcMV", tipos);
    cboTipoDivergencia = new QComboBox(tipos);
    cboTipoDivergencia->setObjectName(QStringLiteral("cboTipoDivergencia"));
    // The combo is editable but inserts nothing: filtro maps whatever text is typed to the index
    // of a matching item.
    cboTipoDivergencia->setEditable(true);
    cboTipoDivergencia->setInsertPolicy(QComboBox::NoInsert);
    cboTipoDivergencia->addItems({QStringLiteral("Taxa"), QStringLiteral("Valor"), QStringLiteral("Vencimento")});
    dcConcMF = combo("dcConcMF", tipos);
    dcConcMB = combo("dcConcMB", tipos);
    dcConcEF = combo("dcConcEF", tipos);
    dcConcLT = combo("dcConcLT", tipos);
    gradeTipos->addWidget(new QLabel(QStringLiteral("Movimento de Vendas (MV):"), tipos), 0, 0);
    gradeTipos->addWidget(dcConcMV, 0, 1);
    gradeTipos->addWidget(cboTipoDivergencia, 0, 2);
    gradeTipos->addWidget(new QLabel(QStringLiteral("Movimento Financeiro (MF):"), tipos), 1, 0);
    gradeTipos->addWidget(dcConcMF, 1, 1);
    gradeTipos->addWidget(new QLabel(QStringLiteral("Movimento Banco (MB):"), tipos), 2, 0);
    gradeTipos->addWidget(dcConcMB, 2, 1);
    gradeTipos->addWidget(new QLabel(QStringLiteral("Evento Futuro (EF):"), tipos), 3, 0);
    gradeTipos->addWidget(dcConcEF, 3, 1);
    gradeTipos->addWidget(new QLabel(QStringLiteral("Conciliação Loja x Tef (LxT):"), tipos), 4, 0);
    gradeTipos->addWidget(dcConcLT, 4, 1);

    auto* periodo = frame(QStringLiteral("Período"), aba);
    auto* gradePeriodo = new QGridLayout(periodo);
    const auto data = [](const char* nome, QWidget* pai) {
        auto* d = new QDateEdit(pai);
        d->setObjectName(QLatin1String(nome));
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        return d;
    };
    const auto rotulo = [](const char* nome, const QString& texto, QWidget* pai) {
        auto* l = new QLabel(texto, pai);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    chkPeriodo = new QCheckBox(QStringLiteral("Data de Movimento"), periodo);
    chkPeriodo->setObjectName(QStringLiteral("chkPeriodo"));
    lblDe = rotulo("lblDe", QStringLiteral("de:"), periodo);
    dtpInicio = data("dtpInicio", periodo);
    lblAte = rotulo("lblAte", QStringLiteral("até:"), periodo);
    dtpFinal = data("dtpFinal", periodo);
    chkPeriodoCMan = new QCheckBox(QStringLiteral("Data Concil. Manual"), periodo);
    chkPeriodoCMan->setObjectName(QStringLiteral("chkPeriodoCMan"));
    Label23 = rotulo("Label23", QStringLiteral("de:"), periodo);
    dtpInicioCMan = data("dtpInicioCMan", periodo);
    Label24 = rotulo("Label24", QStringLiteral("até:"), periodo);
    dtpFinalCMan = data("dtpFinalCMan", periodo);
    // Both period rows lay out the same way: checkbox, "de:", start, "até:", end.
    int coluna = 0;
    for (QWidget* w : {static_cast<QWidget*>(chkPeriodo), static_cast<QWidget*>(lblDe), static_cast<QWidget*>(dtpInicio),
                       static_cast<QWidget*>(lblAte), static_cast<QWidget*>(dtpFinal)})
        gradePeriodo->addWidget(w, 0, coluna++);
    coluna = 0;
    for (QWidget* w : {static_cast<QWidget*>(chkPeriodoCMan), static_cast<QWidget*>(Label23),
                       static_cast<QWidget*>(dtpInicioCMan), static_cast<QWidget*>(Label24),
                       static_cast<QWidget*>(dtpFinalCMan)})
        gradePeriodo->addWidget(w, 1, coluna++);

    auto* adicionais = frame(QStringLiteral("Filtros Adicionais"), aba);
    auto* gradeAdicionais = new QGridLayout(adicionais);
    txtNsuAdmin = new QLineEdit(adicionais);
    txtNsuAdmin->setObjectName(QStringLiteral("txtNsuAdmin"));
    // The NSU field takes at most 12 characters.
    txtNsuAdmin->setMaxLength(12);
    dcJust = combo("dcJust", adicionais);
    dcUsuario = combo("dcUsuario", adicionais);
    gradeAdicionais->addWidget(new QLabel(QStringLiteral("NSU Admin.:"), adicionais), 0, 0);
    gradeAdicionais->addWidget(txtNsuAdmin, 0, 1);
    gradeAdicionais->addWidget(new QLabel(QStringLiteral("Justificativa:"), adicionais), 1, 0);
    gradeAdicionais->addWidget(dcJust, 1, 1);
    gradeAdicionais->addWidget(new QLabel(QStringLiteral("Usuário:"), adicionais), 2, 0);
    gradeAdicionais->addWidget(dcUsuario, 2, 1);

    grade->addWidget(visualizar, 0, 0);
    grade->addWidget(admLoja, 1, 0);
    grade->addWidget(tipos, 0, 1, 2, 1);
    grade->addWidget(periodo, 2, 0, 1, 2);
    grade->addWidget(adicionais, 3, 0, 1, 2);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    cmdLocalizar = new QPushButton(QStringLiteral("Localizar"), this);
    cmdLocalizar->setObjectName(QStringLiteral("cmdLocalizar"));
    cmdLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    cmdLimpar->setObjectName(QStringLiteral("cmdLimpar"));
    cmdSair = new QPushButton(QStringLiteral("Sai&r"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    for (QPushButton* b : {cmdLocalizar, cmdLimpar, cmdSair})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabCons);
    layout->addLayout(botoes);
    // A fixed size constraint makes the window take its size from its contents.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Every change of the MV status re-evaluates whether the divergence type applies.
    connect(dcConcMV, &QComboBox::currentIndexChanged, this, [this] { regraMV(); });
    connect(chkPeriodo, &QCheckBox::clicked, this, [this] { chkPeriodo_Click(); });
    connect(chkPeriodoCMan, &QCheckBox::clicked, this, [this] { chkPeriodoCMan_Click(); });
    // The view rules are applied when the focus leaves the combo, not on each selection, and any
    // error is reported through protegido.
    sbAoSair(cboVisualizar, [this] { protegido(FraseErro::Operacao, [&] { cboVisualizar_Validate(); }); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { protegido(FraseErro::Operacao, [&] { cmdLimpar_Click(); }); });
    connect(cmdLocalizar, &QPushButton::clicked, this, [this] { cmdLocalizar_Click(); });
    connect(cmdSair, &QPushButton::clicked, this, &QWidget::close);

    sbContaFormAberto(this);
    // Form_Load runs from the constructor, so its queries run before the window is first shown,
    // and their errors are reported with the load phrase.
    protegido(FraseErro::CargaTela, [&] { Form_Load(); });
}

void frmConsConcilManual::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // The window is placed by sbFixaJanelaConsulta on its first show only; later shows keep
    // wherever it is.
    if (m_posicionado)
        return;
    m_posicionado = true;
    sbFixaJanelaConsulta(this);
}

// The status combos are first filled with the full CNC_CONS_SC list. cmdLimpar_Click then clears
// them, and its call to cboVisualizar_Validate reloads the list for view 0. regraMV runs again at
// the end because the clearing changed the MV status.
void frmConsConcilManual::Form_Load()
{
    for (QDateEdit* d : {dtpInicio, dtpFinal, dtpInicioCMan, dtpFinalCMan})
        d->setDate(appclock::now().date());
    regraMV();
    const QString cs = conexao();
    dcAdmin->setRowSource(fnAdministradorasDoUsuario(), QStringLiteral("Adm_Nome_Administradora"),
                          QStringLiteral("Adm_Codigo_Admin"));
    dcLoja->setRowSource(goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_LOJA NULL, NULL, NULL, NULL"), cs),
                         QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loj_Numero_Loja"));
    dcProduto->setRowSource(goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_PROD NULL, NULL"), cs),
                            QStringLiteral("Prod_Nome_Produto"), QStringLiteral("Prod_Codigo"));
    for (ComboDados* c : {dcConcMV, dcConcMF, dcConcMB, dcConcEF, dcConcLT})
        c->setRowSource(goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_SC"), cs), QStringLiteral("SC_Descricao"),
                        QStringLiteral("SC_Codigo"));
    dcJust->setRowSource(goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_JUST NULL"), cs), QStringLiteral("just_desc"),
                         QStringLiteral("just_codigo"));
    dcUsuario->setRowSource(goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_USU_TRANS"), cs),
                            QStringLiteral("Usuario_Incl"), QStringLiteral("Usuario_Incl"));
    cmdLimpar_Click();
    regraMV();
}

void frmConsConcilManual::regraMV()
{
    // The divergence type applies only while the MV status bound value is "DV".
    cboTipoDivergencia->setEnabled(dcConcMV->boundText() == QLatin1String("DV"));
}

void frmConsConcilManual::chkPeriodo_Click()
{
    // Unchecking disables the dates without clearing them. filtro still reads them, and bPeriodo
    // tells whether they apply.
    const bool marcado = chkPeriodo->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(dtpInicio), static_cast<QWidget*>(dtpFinal), static_cast<QWidget*>(lblDe),
                       static_cast<QWidget*>(lblAte)})
        w->setEnabled(marcado);
}

void frmConsConcilManual::chkPeriodoCMan_Click()
{
    const bool marcado = chkPeriodoCMan->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(dtpInicioCMan), static_cast<QWidget*>(dtpFinalCMan),
                       static_cast<QWidget*>(Label23), static_cast<QWidget*>(Label24)})
        w->setEnabled(marcado);
}

// The view is recorded first. Per view: 0 lists all five status combos; 1 lists MF, MB and EF; 2
// lists only MF, with kListaE; any other index, receipts or none, lists only MB, with kListaF.
// kListaC serves MB and LxT in view 0 and both MB and EF in view 1.
void frmConsConcilManual::cboVisualizar_Validate()
{
    const int visao = cboVisualizar->currentIndex();
    m_iVisaoAplicada = visao;
    switch (visao) {
    case 0:
        listaStatus(dcConcMV, kListaA);
        listaStatus(dcConcMF, kListaB);
        listaStatus(dcConcMB, kListaC);
        listaStatus(dcConcEF, kListaD);
        listaStatus(dcConcLT, kListaC);
        break;
    case 1:
        desliga(dcConcMV);
        listaStatus(dcConcMF, kListaB);
        listaStatus(dcConcMB, kListaC);
        listaStatus(dcConcEF, kListaC);
        desliga(dcConcLT);
        break;
    case 2:
        desliga(dcConcMV);
        listaStatus(dcConcMF, kListaE);
        desliga(dcConcMB);
        desliga(dcConcEF);
        desliga(dcConcLT);
        break;
    default:
        desliga(dcConcMV);
        desliga(dcConcMF);
        listaStatus(dcConcMB, kListaF);
        desliga(dcConcEF);
        desliga(dcConcLT);
        break;
    }
    // The NSU applies only to transactions, and it is cleared in the other views so filtro never
    // sends a hidden value.
    if (visao == 0) {
        txtNsuAdmin->setEnabled(true);
    } else {
        txtNsuAdmin->clear();
        txtNsuAdmin->setEnabled(false);
    }
    // The product applies to transactions and installments only, and filtro leaves it out while
    // the combo is disabled.
    dcProduto->setEnabled(visao == 0 || visao == 1);
    // In the receipts view the first period filters by due date.
    chkPeriodo->setText(visao == 3 ? QStringLiteral("Data de Vencimento") : QStringLiteral("Data de Movimento"));
    regraMV();
}

void frmConsConcilManual::cmdLimpar_Click()
{
    for (ComboDados* c : {dcAdmin, dcLoja, dcJust, dcUsuario, dcProduto})
        c->limpa();
    cboTipoDivergencia->setCurrentIndex(-1);
    // The cleared text matches none of the three items, so filtro gives iTipoDivergencia -1.
    cboTipoDivergencia->clearEditText();
    cboVisualizar->setCurrentIndex(0);
    chkPeriodo->setChecked(true);
    // setChecked does not emit clicked, so the handlers are called directly to enable the dates
    // and labels.
    chkPeriodo_Click();
    chkPeriodoCMan->setChecked(true);
    chkPeriodoCMan_Click();
    for (QDateEdit* d : {dtpInicio, dtpFinal, dtpInicioCMan, dtpFinalCMan})
        d->setDate(appclock::now().date());
    for (ComboDados* c : {dcConcMV, dcConcMF, dcConcMB, dcConcEF, dcConcLT})
        c->limpa();
    txtNsuAdmin->clear();
    // The combo now shows the transactions: so do the filters.
    cboVisualizar_Validate();
}

// Takes a snapshot of the widgets at search time. Both date ranges are always filled, and the
// bPeriodo flags tell which apply.
manual::FiltroConcilManual frmConsConcilManual::filtro() const
{
    manual::FiltroConcilManual f;
    f.iVisualizar = cboVisualizar->currentIndex();
    f.sAdm = dcAdmin->boundText();
    f.sStatusMV = dcConcMV->boundText();
    f.sStatusMF = dcConcMF->boundText();
    f.sStatusMB = dcConcMB->boundText();
    f.sStatusEF = dcConcEF->boundText();
    f.sStatusLT = dcConcLT->boundText();
    // MatchFixedString ignores case: typing "valor" gives 1, and any text that matches no item
    // gives -1.
    f.iTipoDivergencia = cboTipoDivergencia->findText(cboTipoDivergencia->currentText(), Qt::MatchFixedString);
    f.sJust = dcJust->boundText();
    f.sUsuario = dcUsuario->boundText();
    f.bPeriodo = chkPeriodo->isChecked();
    f.dtInicio = dtpInicio->date();
    f.dtFinal = dtpFinal->date();
    f.bPeriodoCMan = chkPeriodoCMan->isChecked();
    f.dtInicioCMan = dtpInicioCMan->date();
    f.dtFinalCMan = dtpFinalCMan->date();
    f.sNsu = txtNsuAdmin->text();
    if (dcProduto->isEnabled())
        f.sProduto = dcProduto->boundText();
    return f;
}

void frmConsConcilManual::cmdLocalizar_Click()
{
    // Leaving the view combo for this button applies its rules first.
    if (cboVisualizar->currentIndex() != m_iVisaoAplicada
        && !protegido(FraseErro::Operacao, [&] { cboVisualizar_Validate(); }))
        return;
    // The administrator restriction and the store hierarchy are built under the progress window,
    // because both may query the database.
    protegido(FraseErro::Consulta, [&] {
        manual::FiltroConcilManual f = filtro();
        {
            const ProgressoConsulta progresso;
            f.restricao = fnRestricaoAdm(QStringLiteral("grid"), f.sAdm);
            if (!dcLoja->boundText().isEmpty())
                f.sLojas = fnHierarquiaLoja(numeroLoja(dcLoja->boundText()), true);
            // The view is stored before the query, so the grid window knows which columns the rows
            // carry.
            gbytVisualizar = quint8(f.iVisualizar);
            grsConcManuais = goConexao->ExecutarQuerySQL(manual::sqlConcilManual(f, conexao()), conexao());
        }
        const ado::RecordsetPtr rs = grsConcManuais;
        if (!rs || !rs->isOpen() || rs->recordCount() == 0) {
            ui::msgBox(QStringLiteral("Não foram encontrados registros!"), ui::Buttons::Ok, ui::Icon::Information);
        } else {
            // The grid window runs modally while grsConcManuais still holds the rows.
            frmConsConcilManualGrid lista(this);
            lista.setWindowTitle(QStringLiteral("Listagem - Conciliação Manual"));
            ui::showModal(&lista);
        }
        // The recordset is closed after the grid window closes, and also when no rows were found.
        if (grsConcManuais)
            grsConcManuais->close();
        grsConcManuais.reset();
    });
    // Releasing again outside protegido also frees the global when the query or the grid raised an
    // error.
    grsConcManuais.reset();
}
