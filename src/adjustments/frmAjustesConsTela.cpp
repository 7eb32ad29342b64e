// The layout of the adjustments filter form: the page "Ajustes" with the view, the type,
// the export filter, the periods, administrator, store and product and the status; the page
// "Detalhada" with the transaction the adjustment refers to; the buttons beside the tabs.

#include "adjustments/frmAjustesCons.h"

#include "shell/widgets/ComboDados.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Gives the widget its objectName and returns it, so creation and naming fit in one expression.
template <class W> W* nomeado(W* widget, const char* nome)
{
    widget->setObjectName(QLatin1String(nome));
    return widget;
}

// Every combo of the form has a minimum width of 220, so short lists do not narrow their column.
ComboDados* combo(QWidget* pai, const char* nome)
{
    auto* c = nomeado(new ComboDados(pai), nome);
    c->setMinimumWidth(220);
    return c;
}

// Date pickers open a calendar and show day/month/year.
QDateEdit* seletorData(QWidget* pai, const char* nome)
{
    auto* d = nomeado(new QDateEdit(pai), nome);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

// Only labels the form keeps as members, or looks up, get a name; the others stay unnamed.
QLabel* rotulo(QWidget* pai, const QString& texto, const char* nome = nullptr)
{
    auto* l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QLatin1String(nome));
    return l;
}

// Adds a row below the rows the grid reports, with the label in column 0 and the control in column
// 1. The label takes the control's parent, so the control must already have one.
void linha(QGridLayout* grade, const QString& texto, QWidget* controle)
{
    const int r = grade->rowCount();
    grade->addWidget(rotulo(controle->parentWidget(), texto), r, 0);
    grade->addWidget(controle, r, 1);
}

// Makes N radio buttons named nome_0, nome_1 and so on, in the order of textos. "optVisualiza"
// gives optVisualiza_0 for "Analítica" and optVisualiza_1 for "Sintética".
template <std::size_t N>
void opcoes(std::array<QRadioButton*, N>& botoes, const char* nome, const std::array<QString, N>& textos, QWidget* pai,
            QBoxLayout* layout)
{
    for (std::size_t i = 0; i < N; ++i) {
        botoes[i] = new QRadioButton(textos[i], pai);
        botoes[i]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(i));
        layout->addWidget(botoes[i]);
    }
    // The first option starts checked, so each group opens with a choice. This needs N of at least
    // 1.
    botoes[0]->setChecked(true);
}

} // namespace

// Builds the controls and layouts only; no signal is connected here.
void frmAjustesCons::montaTela()
{
    setObjectName(QStringLiteral("frmAjustesCons"));
    setWindowTitle(QStringLiteral("Consulta - Concilição de Ajustes"));

    // The pages are made without a parent; addTab reparents them to the tab widget.
    tabCons = nomeado(new QTabWidget(this), "tabCons");
    auto* ajustes = new QWidget;
    auto* detalhada = new QWidget;
    tabCons->addTab(ajustes, QStringLiteral("Ajustes"));
    tabCons->addTab(detalhada, QStringLiteral("Detalhada"));

    auto* fraVisualiza = new QGroupBox(QStringLiteral("Visualização"), ajustes);
    // The view buttons share fraVisualiza as parent, so they exclude only each other.
    opcoes(optVisualiza, "optVisualiza", {QStringLiteral("Analítica"), QStringLiteral("Sintética")}, fraVisualiza,
           new QHBoxLayout(fraVisualiza));

    auto* fraTipo = new QGroupBox(QStringLiteral("Tipo do Ajuste"), ajustes);
    dcTipoAjuste = combo(fraTipo, "dcTipoAjuste");
    (new QHBoxLayout(fraTipo))->addWidget(dcTipoAjuste);

    // The export frame has no title; its checkbox serves as its heading.
    auto* fraExportacao = new QGroupBox(ajustes);
    auto* lExportacao = new QVBoxLayout(fraExportacao);
    chkFiltroExportacao = nomeado(new QCheckBox(QStringLiteral("Filtrar Por Status da Exportação e Exportador"), fraExportacao),
                                  "chkFiltroExportacao");
    lExportacao->addWidget(chkFiltroExportacao);
    auto* lLados = new QHBoxLayout;
    // These two buttons have fraExportacao as parent, so their exclusion is separate from the view
    // buttons.
    opcoes(optStatusExportacao, "optStatusExportacao",
           {QStringLiteral("Registros Não Exportados"), QStringLiteral("Registros Exportados")}, fraExportacao, lLados);
    lExportacao->addLayout(lLados);
    auto* gExportador = new QGridLayout;
    dcExportador = combo(fraExportacao, "dcExportador");
    linha(gExportador, QStringLiteral("Exportador:"), dcExportador);
    lExportacao->addLayout(gExportador);

    auto* fraPeriodo = new QGroupBox(QStringLiteral("Período"), ajustes);
    auto* gPeriodo = new QGridLayout(fraPeriodo);
    // Fills one grid row and the member references passed in: checkbox in column 0, "de:" in
    // column 1, start date in 2, "até:" in 3, end date in 4.
    const auto periodo = [&](QWidget* pai, QGridLayout* grade, QCheckBox*& marca, const char* nomeMarca, const QString& texto,
                             QDateEdit*& inicio, const char* nomeInicio, QDateEdit*& fim, const char* nomeFim,
                             QLabel*& de, const char* nomeDe, QLabel*& ate, const char* nomeAte) {
        const int r = grade->rowCount();
        marca = nomeado(new QCheckBox(texto, pai), nomeMarca);
        de = rotulo(pai, QStringLiteral("de:"), nomeDe);
        inicio = seletorData(pai, nomeInicio);
        ate = rotulo(pai, QStringLiteral("até:"), nomeAte);
        fim = seletorData(pai, nomeFim);
        grade->addWidget(marca, r, 0);
        grade->addWidget(de, r, 1);
        grade->addWidget(inicio, r, 2);
        grade->addWidget(ate, r, 3);
        grade->addWidget(fim, r, 4);
    };
    periodo(fraPeriodo, gPeriodo, chkIntervaloPagtoAdm, "chkIntervaloPagtoAdm", QStringLiteral("Data de Pagamento"),
            dtpInicialPagtoAdm, "dtpInicialPagtoAdm", dtpFinalPagtoAdm, "dtpFinalPagtoAdm", Label21, "Label21", Label22,
            "Label22");
    periodo(fraPeriodo, gPeriodo, chkPeriodo, "chkPeriodo", QStringLiteral("Data do Ajuste"), dtpInicio, "dtpInicio",
            dtpFinal, "dtpFinal", lblDe, "lblDe", lblAte, "lblAte");
    // Both the payment and the adjustment period start ticked.
    chkIntervaloPagtoAdm->setChecked(true);
    chkPeriodo->setChecked(true);

    auto* fraAdmin = new QGroupBox(QStringLiteral("Administradora/Loja/Produto"), ajustes);
    auto* gAdmin = new QGridLayout(fraAdmin);
    dcAdmin = combo(fraAdmin, "dcAdmin");
    dcLoja = combo(fraAdmin, "dcLoja");
    dcProduto = combo(fraAdmin, "dcProduto");
    linha(gAdmin, QStringLiteral("Administradora:"), dcAdmin);
    linha(gAdmin, QStringLiteral("Loja:"), dcLoja);
    linha(gAdmin, QStringLiteral("Produto:"), dcProduto);

    // The status frame and its label are created without text.
    framStatusConciliacao = nomeado(new QGroupBox(ajustes), "framStatusConciliacao");
    auto* gStatus = new QGridLayout(framStatusConciliacao);
    lblStatusConciliacao = rotulo(framStatusConciliacao, QString(), "lblStatusConciliacao");
    dcStatusConciliacao = combo(framStatusConciliacao, "dcStatusConciliacao");
    gStatus->addWidget(lblStatusConciliacao, 0, 0);
    gStatus->addWidget(dcStatusConciliacao, 0, 1);

    // Three rows of two columns: view and type, period and export, administrator/store/product and
    // status.
    auto* lAjustes = new QGridLayout(ajustes);
    lAjustes->addWidget(fraVisualiza, 0, 0);
    lAjustes->addWidget(fraTipo, 0, 1);
    lAjustes->addWidget(fraPeriodo, 1, 0);
    lAjustes->addWidget(fraExportacao, 1, 1);
    lAjustes->addWidget(fraAdmin, 2, 0);
    lAjustes->addWidget(framStatusConciliacao, 2, 1);

    auto* fraTransacao = new QGroupBox(QStringLiteral("Transação"), detalhada);
    auto* gTransacao = new QGridLayout(fraTransacao);
    // The transaction period uses the same row builder, on the "Detalhada" page.
    periodo(fraTransacao, gTransacao, chkDataTransacao, "chkDataTransacao", QStringLiteral("Data da Transação:"),
            dtpInicialDataTrans, "dtpInicialDataTrans", dtpFinalDataTrans, "dtpFinalDataTrans", Label3, "Label3", Label5,
            "Label5");
    // The design date of the transaction period, which the form's code never sets.
    dtpInicialDataTrans->setDate(QDate(2001, 11, 13));
    dtpFinalDataTrans->setDate(QDate(2001, 11, 13));
    auto* gCampos = new QGridLayout;
    txtRVOriginal = nomeado(new QLineEdit(fraTransacao), "txtRVOriginal");
    dcLojaOriginal = combo(fraTransacao, "dcLojaOriginal");
    txtNumCartao = nomeado(new QLineEdit(fraTransacao), "txtNumCartao");
    txtNSUAdmin = nomeado(new QLineEdit(fraTransacao), "txtNSUAdmin");
    linha(gCampos, QStringLiteral("RV Original:"), txtRVOriginal);
    linha(gCampos, QStringLiteral("Loja Original:"), dcLojaOriginal);
    linha(gCampos, QStringLiteral("Número do Cartão:"), txtNumCartao);
    // This row is built by hand instead of with linha so that its label gets the name "Label4".
    const int r = gCampos->rowCount();
    gCampos->addWidget(rotulo(fraTransacao, QStringLiteral("NSU Administradora:"), "Label4"), r, 0);
    gCampos->addWidget(txtNSUAdmin, r, 1);
    // The field grid goes under the period row and spans all five of its columns.
    gTransacao->addLayout(gCampos, gTransacao->rowCount(), 0, 1, 5);
    auto* lDetalhada = new QVBoxLayout(detalhada);
    lDetalhada->addWidget(fraTransacao);
    lDetalhada->addStretch();

    // The buttons are children of the form and are stacked in a column to the right of the tabs.
    cmdLocalizar = nomeado(new QPushButton(QStringLiteral("Localizar"), this), "cmdLocalizar");
    cmdImprime = nomeado(new QPushButton(QStringLiteral("Imprimir"), this), "cmdImprime");
    cmdLimpar = nomeado(new QPushButton(QStringLiteral("&Limpar"), this), "cmdLimpar");
    cmdSair = nomeado(new QPushButton(QStringLiteral("Sai&r"), this), "cmdSair");
    cmdAjuda = nomeado(new QPushButton(QStringLiteral("&Ajuda"), this), "cmdAjuda");
    auto* botoes = new QVBoxLayout;
    for (QPushButton* b : {cmdLocalizar, cmdImprime, cmdLimpar, cmdSair, cmdAjuda})
        botoes->addWidget(b);
    botoes->addStretch();

    auto* layout = new QHBoxLayout(this);
    // Stretch factor 1 gives the tabs all the extra width.
    layout->addWidget(tabCons, 1);
    layout->addLayout(botoes);
}
