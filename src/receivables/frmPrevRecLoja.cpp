/*
 * Builds the store-view forecast inquiry as a standalone window with one filter tab, then runs it.
 * Localizar validates and gathers the filters in filtro() and runs sqlPrevisaoLoja into the shared
 * grsPrevRecLoja. It sums five money columns into the shared gdblTot* totals and shows
 * frmPrecLojaConsGrid modally, which lists those same rows and totals. After the list closes, the
 * recordset is closed and dropped. One lambda builds the three period rows, each enabling its
 * dates through aplicaPeriodo. The MV and divergence combos accept typed text, so filtro() maps
 * that text back to an item and refuses anything else before querying.
 */
#include "receivables/frmPrevRecLoja.h"

#include "platform/clock/Clock.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "receivables/TelaRecebiveis.h"
#include "receivables/frmPrecLojaConsGrid.h"
#include "shell/mdi/JanelaConsulta.h"
#include "shell/LoginState.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/mdi/OpenForms.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoRecebiveis.h"
#include "shell/widgets/ComboDados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace recebiveis;

namespace {

// Builds the connection string for the system database on each call.
QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

// Makes a lookup combo whose object name repeats its member.
ComboDados* combo(const char* nome, QWidget* pai)
{
    auto* c = new ComboDados(pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

// A combo whose text may be typed; its items carry their data.
QComboBox* comboDigitavel(const char* nome, QWidget* pai, const QStringList& itens)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // Each item's data is its position plus one, so 0 stays free to mean an empty text. The MV
    // items get Conciliado 1 and Pendente 2; the divergence items get No Mínimo 1 and No Máximo 2.
    for (int i = 0; i < itens.size(); ++i)
        c->addItem(itens[i], i + 1);
    c->setCurrentIndex(-1);
    c->clearEditText();
    return c;
}

// The data of the item whose text the combo shows: 0 for an empty text, -1 for a text that
// is none of its items.
int dadoEscolhido(const QComboBox* c)
{
    if (c->currentText().isEmpty())
        return 0;
    // A typed text that matches no item, such as "Pend", is not found and yields -1, which makes
    // filtro() refuse the search.
    const int indice = c->findText(c->currentText(), Qt::MatchExactly);
    return indice < 0 ? -1 : c->itemData(indice).toInt();
}

// Holds one period row: its check box, its two labels and its two date boxes.
struct PeriodoTela {
    QCheckBox* marca;
    QLabel* de;
    QDateEdit* inicio;
    QLabel* ate;
    QDateEdit* fim;
};

// The check box itself stays enabled so the row can be ticked again.
void aplicaPeriodo(const PeriodoTela& p)
{
    const bool marcado = p.marca->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(p.de), static_cast<QWidget*>(p.inicio), static_cast<QWidget*>(p.ate),
                       static_cast<QWidget*>(p.fim)})
        w->setEnabled(marcado);
}

} // namespace

frmPrevRecLoja::frmPrevRecLoja(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPrevRecLoja"));
    setWindowTitle(QStringLiteral("Previsão de Recebimentos - Visão Loja"));
    tabCons = new QTabWidget(this);
    tabCons->setObjectName(QStringLiteral("tabCons"));
    auto* aba = new QWidget(tabCons);
    tabCons->addTab(aba, QStringLiteral("Previsão de Recebimentos"));

    auto* admLoja = new QGroupBox(QStringLiteral("Administradora/Loja/Produto"), aba);
    dcAdmin = combo("dcAdmin", admLoja);
    dcLoja = combo("dcLoja", admLoja);
    dcProduto = combo("dcProduto", admLoja);
    tela::pares(new QGridLayout(admLoja),
                {{QStringLiteral("Administradora:"), dcAdmin}, {QStringLiteral("Loja:"), dcLoja},
                 {QStringLiteral("Produto:"), dcProduto}},
                1);

    auto* tipos = new QGroupBox(QStringLiteral("Filtros Por Tipo de Conciliação"), aba);
    cmbConcMV = comboDigitavel("cmbConcMV", tipos, {QStringLiteral("Conciliado"), QStringLiteral("Pendente")});
    dcConcMF = combo("dcConcMF", tipos);
    dcConcMB = combo("dcConcMB", tipos);
    tela::pares(new QGridLayout(tipos),
                {{QStringLiteral("Movimento de Vendas (MV):"), cmbConcMV},
                 {QStringLiteral("Movimento Financeiro (MF):"), dcConcMF},
                 {QStringLiteral("Movimento Banco (MB):"), dcConcMB}},
                1);

    auto* periodos = new QGroupBox(QStringLiteral("Períodos"), aba);
    auto* gradePeriodos = new QGridLayout(periodos);
    const auto periodo = [&](int linha, const QString& texto, const char* marca, const char* de, const char* inicio,
                             const char* ate, const char* fim) {
        // Every widget starts enabled, which already matches the tick given below.
        PeriodoTela p{new QCheckBox(texto, periodos), new QLabel(QStringLiteral("de:"), periodos), new QDateEdit(periodos),
                  new QLabel(QStringLiteral("até:"), periodos), new QDateEdit(periodos)};
        p.marca->setObjectName(QLatin1String(marca));
        p.de->setObjectName(QLatin1String(de));
        p.inicio->setObjectName(QLatin1String(inicio));
        p.ate->setObjectName(QLatin1String(ate));
        p.fim->setObjectName(QLatin1String(fim));
        for (QDateEdit* d : {p.inicio, p.fim}) {
            d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            d->setCalendarPopup(true);
        }
        int coluna = 0;
        for (QWidget* w : {static_cast<QWidget*>(p.marca), static_cast<QWidget*>(p.de), static_cast<QWidget*>(p.inicio),
                           static_cast<QWidget*>(p.ate), static_cast<QWidget*>(p.fim)})
            gradePeriodos->addWidget(w, linha, coluna++);
        // Ticked before the connection exists, so no handler runs now; the widgets are already
        // enabled to match.
        p.marca->setChecked(true);
        // p is captured by value, so each row's slot keeps that row's own widgets after the lambda
        // returns.
        connect(p.marca, &QCheckBox::toggled, this, [p] { aplicaPeriodo(p); });
        return p;
    };
    const PeriodoTela movto = periodo(0, QStringLiteral("Filtrar por data de Movimento"), "chkIntervaloMovto", "lblDeMovto",
                                  "dtpInicialMovto", "lblAteMovto", "dtpFinalMovto");
    const PeriodoTela pagto = periodo(1, QStringLiteral("Filtrar por data de Pagamento Loja"), "chkIntervaloPagto", "lblDePagto",
                                  "dtpInicialPagto", "lblAtePagto", "dtpFinalPagto");
    const PeriodoTela pagtoAdm = periodo(2, QStringLiteral("Filtrar por data de Pagamento Admin."), "chkIntervaloPagtoAdm",
                                     "lblDePagtoAdm", "dtpInicialPagtoAdm", "lblAtePagtoAdm", "dtpFinalPagtoAdm");
    chkIntervaloMovto = movto.marca;
    lblDeMovto = movto.de;
    dtpInicialMovto = movto.inicio;
    lblAteMovto = movto.ate;
    dtpFinalMovto = movto.fim;
    chkIntervaloPagto = pagto.marca;
    lblDePagto = pagto.de;
    dtpInicialPagto = pagto.inicio;
    lblAtePagto = pagto.ate;
    dtpFinalPagto = pagto.fim;
    chkIntervaloPagtoAdm = pagtoAdm.marca;
    lblDePagtoAdm = pagtoAdm.de;
    dtpInicialPagtoAdm = pagtoAdm.inicio;
    lblAtePagtoAdm = pagtoAdm.ate;
    dtpFinalPagtoAdm = pagtoAdm.fim;

    auto* adicionais = new QGroupBox(QStringLiteral("Filtros Adicionais"), aba);
    txtRO = new QLineEdit(adicionais);
    txtRO->setObjectName(QStringLiteral("txtRO"));
    cmbValoresDivergentes =
        comboDigitavel("cmbValoresDivergentes", adicionais, {QStringLiteral("No Mínimo"), QStringLiteral("No Máximo")});
    // The difference starts at "0", so a search without touching it filters with a difference of
    // 0.
    txtDiferenca = new QLineEdit(QStringLiteral("0"), adicionais);
    txtDiferenca->setObjectName(QStringLiteral("txtDiferenca"));
    // The difference is a whole number: the box takes digits only.
    txtDiferenca->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtDiferenca));
    auto* gradeAdicionais = new QGridLayout(adicionais);
    tela::pares(gradeAdicionais,
                {{QStringLiteral("Resumo de Operação:"), txtRO},
                 {QStringLiteral("Diferença Lj. X Adm. de:"), cmbValoresDivergentes}},
                1);
    // The difference box and its currency label sit in row 1, to the right of the divergence
    // combo.
    gradeAdicionais->addWidget(txtDiferenca, 1, 2);
    gradeAdicionais->addWidget(new QLabel(QStringLiteral("R$"), adicionais), 1, 3);

    auto* grade = new QGridLayout(aba);
    grade->addWidget(admLoja, 0, 0);
    grade->addWidget(tipos, 0, 1);
    grade->addWidget(periodos, 1, 0, 1, 2);
    grade->addWidget(adicionais, 2, 0, 1, 2);

    // Localizar shows only an icon, with its name in the tooltip.
    cmdLocalizar = tela::botao(this, QString(), "cmdLocalizar");
    cmdLocalizar->setToolTip(QStringLiteral("Localizar"));
    cmdLocalizar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdLimpar = tela::botao(this, QStringLiteral("&Limpar"), "cmdLimpar");
    cmdAjuda = tela::botao(this, QStringLiteral("&Ajuda"), "cmdAjuda");
    cmdSair = tela::botao(this, QStringLiteral("Sai&r"), "cmdSair");
    cmdAjuda->setEnabled(false);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cmdLocalizar);
    botoes->addStretch(1);
    for (QPushButton* b : {cmdLimpar, cmdAjuda, cmdSair})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabCons);
    layout->addLayout(botoes);
    // The window takes the size of its layout and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Localizar wraps its own body in protegido; Limpar is wrapped here at the connection.
    connect(cmdLocalizar, &QPushButton::clicked, this, [this] { cmdLocalizar_Click(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { protegido(FraseErro::Operacao, [&] { cmdLimpar_Click(); }); });
    connect(cmdSair, &QPushButton::clicked, this, &QWidget::close);

    sbContaFormAberto(this);
    protegido(FraseErro::Operacao, [&] { Form_Load(); });
}

void frmPrevRecLoja::Form_Load()
{
    // All six period ends start at today's date.
    for (QDateEdit* d : {dtpInicialMovto, dtpFinalMovto, dtpInicialPagto, dtpFinalPagto, dtpInicialPagtoAdm, dtpFinalPagtoAdm})
        d->setDate(appclock::now().date());
    const QString cs = conexao();
    const ado::RecordsetPtr adm = fnAdministradorasDoUsuario();
    const ado::RecordsetPtr lojas = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_LOJA NULL, NULL, NULL, NULL"), cs);
    const ado::RecordsetPtr produtos = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_PROD NULL, NULL"), cs);
    // This MF list admits '  ', '00', 'DV' and 'CA'; the MB list admits only the first three.
    const ado::RecordsetPtr mf = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_SC_IN IN('  ','00','DV','CA')"), cs);
    const ado::RecordsetPtr mb = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_SC_IN IN('  ','00','DV')"), cs);
    dcLoja->setRowSource(lojas, QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loj_Numero_Loja"));
    dcAdmin->setRowSource(adm, QStringLiteral("Adm_Nome_Administradora"), QStringLiteral("Adm_Codigo_Admin"));
    dcProduto->setRowSource(produtos, QStringLiteral("Prod_Nome_Produto"), QStringLiteral("Prod_Codigo"));
    dcConcMF->setRowSource(mf, QStringLiteral("SC_Descricao"), QStringLiteral("SC_Codigo"));
    dcConcMB->setRowSource(mb, QStringLiteral("SC_Descricao"), QStringLiteral("SC_Codigo"));
}

bool frmPrevRecLoja::filtro(FiltroPrevisaoLoja& f) const
{
    const int mv = dadoEscolhido(cmbConcMV);
    const int divergencia = dadoEscolhido(cmbValoresDivergentes);
    // Both typed combos are checked first. If both are wrong, the message names MV, because the MV
    // test comes first.
    if (mv < 0 || divergencia < 0) {
        ui::msgBox(QStringLiteral("Escolha um dos itens da lista em \"")
                       + (mv < 0 ? QStringLiteral("Movimento de Vendas (MV):") : QStringLiteral("Diferença Lj. X Adm. de:"))
                       + QStringLiteral("\"."),
                   ui::Buttons::Ok, ui::Icon::Information);
        return false;
    }
    const QString diferenca = regional::apara(txtDiferenca->text());
    // Choosing No Máximo needs a difference. With No Mínimo or no choice, an empty box is allowed
    // and f.diferenca keeps its default.
    if (divergencia == int(Divergencia::NoMaximo) && diferenca.isEmpty()) {
        ui::msgBox(QStringLiteral("Informe o valor máximo da diferença."), ui::Buttons::Ok, ui::Icon::Information);
        return false;
    }
    f.adm = dcAdmin->boundText();
    f.loja = dcLoja->boundText();
    f.produto = dcProduto->boundText();
    f.concMV = ConcVendas(mv);
    f.concMF = dcConcMF->boundText();
    f.concMB = dcConcMB->boundText();
    f.ro = txtRO->text();
    f.divergencia = Divergencia(divergencia);
    if (!diferenca.isEmpty()) {
        const std::optional<double> numero = regional::paraNumero(diferenca);
        // A text regional::paraNumero can't read raises RunTimeError 13 inside the protegido
        // wrapper of cmdLocalizar_Click, before any query runs.
        if (!numero)
            throw RunTimeError(13, QStringLiteral("frmPrevRecLoja"), QStringLiteral("Type mismatch"));
        f.diferenca = *numero;
    }
    // Each of the three periods carries its tick with both dates, even when unticked.
    f.movimento = {chkIntervaloMovto->isChecked(), dtpInicialMovto->date(), dtpFinalMovto->date()};
    f.pagtoLoja = {chkIntervaloPagto->isChecked(), dtpInicialPagto->date(), dtpFinalPagto->date()};
    f.pagtoAdm = {chkIntervaloPagtoAdm->isChecked(), dtpInicialPagtoAdm->date(), dtpFinalPagtoAdm->date()};
    return true;
}

void frmPrevRecLoja::cmdLocalizar_Click()
{
    protegido(FraseErro::Consulta, [&] {
        FiltroPrevisaoLoja f;
        if (!filtro(f))
            return;
        {
            // The progress object lasts only for the query, not for the sums or the list.
            const ProgressoConsulta progresso;
            const QString cs = conexao();
            grsPrevRecLoja = goConexao->ExecutarQuerySQL(sqlPrevisaoLoja(f, tela::fnApoio(f.adm, f.loja), cs), cs);
        }
        // A null, closed or empty result gets a message. The totals are then left as they were and
        // no list opens.
        if (!grsPrevRecLoja || !grsPrevRecLoja->isOpen() || grsPrevRecLoja->recordCount() == 0) {
            ui::msgBox(QStringLiteral("Não foram encontrados registros!"), ui::Buttons::Ok, ui::Icon::Information);
        } else {
            {
                // Sums the five money columns once; the list dialog shows them beside the rows.
                const ui::BusyPointer ampulheta;
                ado::Recordset& rs = *grsPrevRecLoja;
                gdblTotBrutoLoja = tela::fnSomaMoeda(rs, QStringLiteral("valor_bruto_loja"));
                gdblTotLiqLoja = tela::fnSomaMoeda(rs, QStringLiteral("valor_liquido_loja"));
                gdblTotBrutoAdm = tela::fnSomaMoeda(rs, QStringLiteral("valor_bruto_adm"));
                gdblTotLiqAdm = tela::fnSomaMoeda(rs, QStringLiteral("valor_liquido_adm"));
                gdblTotCreditoLoja = tela::fnSomaMoeda(rs, QStringLiteral("valor_credito"));
            }
            // The list is a stack dialog shown modally, so this method waits until it closes
            // before closing the recordset.
            frmPrecLojaConsGrid lista(this);
            lista.setWindowTitle(QStringLiteral("Listagem - Previsão de Recebimentos - Visão Loja"));
            ui::showModal(&lista);
        }
        if (grsPrevRecLoja)
            grsPrevRecLoja->close();
        grsPrevRecLoja.reset();
    });
    // Dropped once more after protegido returns, so the shared recordset is also released when a
    // step inside threw before the inner reset.
    grsPrevRecLoja.reset();
}

void frmPrevRecLoja::cmdLimpar_Click()
{
    for (ComboDados* c : {dcAdmin, dcLoja, dcProduto, dcConcMF, dcConcMB})
        c->limpa();
    for (QComboBox* c : {cmbConcMV, cmbValoresDivergentes}) {
        c->setCurrentIndex(-1);
        c->clearEditText();
    }
    txtRO->clear();
    txtDiferenca->clear();
    for (QCheckBox* c : {chkIntervaloMovto, chkIntervaloPagto, chkIntervaloPagtoAdm}) {
        // Unticking and ticking again emits toggled twice. aplicaPeriodo then runs even for a row
        // that was already ticked, and every row ends ticked and enabled. The dates keep their
        // values.
        c->setChecked(false);
        c->setChecked(true);
    }
}

void frmPrevRecLoja::keyPressEvent(QKeyEvent* evento)
{
    // fnTeclaConsulta sees the key first, with Localizar as its button. Only a key it reports as
    // unhandled goes on to QWidget.
    if (!fnTeclaConsulta(this, evento, cmdLocalizar))
        QWidget::keyPressEvent(evento);
}

void frmPrevRecLoja::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Runs only on the first show of this instance.
    if (m_posicionado)
        return;
    m_posicionado = true;
    // When hosted in an MDI sub-window, the flags are set on that frame, limiting it to a title,
    // system menu and close button.
    if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget()))
        janela->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                               | Qt::WindowCloseButtonHint);
}
