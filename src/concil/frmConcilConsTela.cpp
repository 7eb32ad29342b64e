// The layout of the inquiry's filter form: two pages of framed filters and the buttons
// beside them. Widgets are created in the order the Tab key walks them.

#include "concil/frmConcilCons.h"

#include "shell/Artwork.h"
#include "shell/widgets/ComboDados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in a single expression.
template <class W> W* nomeado(W* widget, const char* nome)
{
    widget->setObjectName(QLatin1String(nome));
    return widget;
}

// Every data combo gets the same minimum width of 220, so the framed grids line up their columns.
ComboDados* combo(QWidget* pai, const char* nome)
{
    auto* c = nomeado(new ComboDados(pai), nome);
    c->setMinimumWidth(220);
    return c;
}

// A length of 0 or less leaves the widget's default maximum length unchanged. txtParcelas and
// txtParcela pass 0.
QLineEdit* caixa(QWidget* pai, const char* nome, int tamanho)
{
    auto* c = nomeado(new QLineEdit(pai), nome);
    if (tamanho > 0)
        c->setMaxLength(tamanho);
    return c;
}

// The date pickers open a calendar popup and show day/month/year.
QDateEdit* seletorData(QWidget* pai, const char* nome)
{
    auto* d = nomeado(new QDateEdit(pai), nome);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

// Labels that no code needs to find later are left without an object name.
QLabel* rotulo(QWidget* pai, const QString& texto, const char* nome = nullptr)
{
    auto* l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QLatin1String(nome));
    return l;
}

// A row of a frame's grid: the label, then the control across the rest.
void linha(QGridLayout* grade, const QString& texto, QWidget* controle, int colunas = 3)
{
    // Each call appends a row below the ones already in the grid. Every call in this file passes
    // colunas as 1, so the label sits in column 0 and the control in column 1, leaving column 2
    // free for extras.
    const int r = grade->rowCount();
    grade->addWidget(rotulo(controle->parentWidget(), texto), r, 0);
    grade->addWidget(controle, r, 1, 1, colunas);
}

} // namespace

// Creates every filter widget and stores it in its member. Any code that reads those members needs
// this to have run first. No signals are connected here.
void frmConcilCons::montaTela()
{
    setObjectName(QStringLiteral("frmConcilCons"));
    setWindowTitle(QStringLiteral("Consulta - Conciliação do Movimento de Vendas"));

    // The two pages are created without a parent; addTab reparents them into the tab widget. Page
    // 0 is "Conciliação" and page 1 is "Detalhada".
    tabCons = nomeado(new QTabWidget(this), "tabCons");
    auto* conciliacao = new QWidget;
    auto* detalhada = new QWidget;
    tabCons->addTab(conciliacao, QStringLiteral("Conciliação"));
    tabCons->addTab(detalhada, QStringLiteral("Detalhada"));

    // Page 0: administrator, store and product; statuses; periods; tables; view; export.
    auto* fraAdmin = new QGroupBox(QStringLiteral("Administradora/Loja/Produto"), conciliacao);
    auto* gAdmin = new QGridLayout(fraAdmin);
    dcAdmin = combo(fraAdmin, "dcAdmin");
    dcLoja = combo(fraAdmin, "dcLoja");
    dcProduto = combo(fraAdmin, "dcProduto");
    dcModalidade = combo(fraAdmin, "dcModalidade");
    linha(gAdmin, QStringLiteral("Administradora:"), dcAdmin, 1);
    linha(gAdmin, QStringLiteral("Loja:"), dcLoja, 1);
    linha(gAdmin, QStringLiteral("Produto:"), dcProduto, 1);
    linha(gAdmin, QStringLiteral("Modalidade:"), dcModalidade, 1);

    auto* fraTipos = new QGroupBox(QStringLiteral("Filtros Por Tipo de Conciliação"), conciliacao);
    auto* gTipos = new QGridLayout(fraTipos);
    dcConcMV = combo(fraTipos, "dcConcMV");
    // Unlike the other filters, the divergence type is a plain combo with three fixed items. It is
    // editable, but typed text is never added as an item.
    cboTipoDivergencia = nomeado(new QComboBox(fraTipos), "cboTipoDivergencia");
    cboTipoDivergencia->setEditable(true);
    cboTipoDivergencia->setInsertPolicy(QComboBox::NoInsert);
    cboTipoDivergencia->addItems({QStringLiteral("Taxa"), QStringLiteral("Valor"), QStringLiteral("Vencimento")});
    dcConcMF = combo(fraTipos, "dcConcMF");
    dcConcMB = combo(fraTipos, "dcConcMB");
    linha(gTipos, QStringLiteral("Movimento de Vendas (MV):"), dcConcMV, 1);
    // rowCount() - 1 is the row linha just appended for dcConcMV, so the divergence combo sits in
    // column 2 on the same line as the MV status.
    gTipos->addWidget(cboTipoDivergencia, gTipos->rowCount() - 1, 2);
    linha(gTipos, QStringLiteral("Movimento Financeiro (MF):"), dcConcMF, 1);
    linha(gTipos, QStringLiteral("Movimento Banco (MB):"), dcConcMB, 1);

    auto* fraPeriodo = new QGroupBox(QStringLiteral("Período"), conciliacao);
    auto* gPeriodo = new QGridLayout(fraPeriodo);
    // The lambda takes the member pointers by reference, so it assigns them directly. It builds
    // one row: tick box, "de:", start date, "até:", end date in columns 0 to 4.
    const auto periodo = [&](QCheckBox*& caixaMarca, const char* nomeMarca, const QString& texto, QDateEdit*& inicio,
                             const char* nomeInicio, QDateEdit*& fim, const char* nomeFim, const char* nomeDe,
                             const char* nomeAte, int indice) {
        const int r = gPeriodo->rowCount();
        caixaMarca = nomeado(new QCheckBox(texto, fraPeriodo), nomeMarca);
        // Every period starts ticked.
        caixaMarca->setChecked(true);
        // m_rotulosPeriodo holds the labels in pairs: slot indice is the row's "de:" and slot
        // indice + 1 is its "até:".
        m_rotulosPeriodo[std::size_t(indice)] = rotulo(fraPeriodo, QStringLiteral("de:"), nomeDe);
        inicio = seletorData(fraPeriodo, nomeInicio);
        m_rotulosPeriodo[std::size_t(indice + 1)] = rotulo(fraPeriodo, QStringLiteral("até:"), nomeAte);
        fim = seletorData(fraPeriodo, nomeFim);
        gPeriodo->addWidget(caixaMarca, r, 0);
        gPeriodo->addWidget(m_rotulosPeriodo[std::size_t(indice)], r, 1);
        gPeriodo->addWidget(inicio, r, 2);
        gPeriodo->addWidget(m_rotulosPeriodo[std::size_t(indice + 1)], r, 3);
        gPeriodo->addWidget(fim, r, 4);
    };
    // The calls pass 0, 2, 4 and 6, so the eight label slots fill in this order: transaction,
    // accounting, store payment, administrator payment.
    periodo(chkPeriodo, "chkPeriodo", QStringLiteral("Data da Transação"), dtpInicio, "dtpInicio", dtpFinal, "dtpFinal",
            "lblDe", "lblAte", 0);
    periodo(chkPeriodoContab, "chkPeriodoContab", QStringLiteral("Data Contábil"), dtpInicioContab, "dtpInicioContab",
            dtpFinalContab, "dtpFinalContab", "Label23", "Label24", 2);
    periodo(chkIntervaloPagto, "chkIntervaloPagto", QStringLiteral("Data de Pagamento Loja"), dtpInicialPagto,
            "dtpInicialPagto", dtpFinalPagto, "dtpFinalPagto", "Label19", "Label20", 4);
    periodo(chkIntervaloPagtoAdm, "chkIntervaloPagtoAdm", QStringLiteral("Data de Pagamento Admin."), dtpInicialPagtoAdm,
            "dtpInicialPagtoAdm", dtpFinalPagtoAdm, "dtpFinalPagtoAdm", "Label21", "Label22", 6);

    auto* fraTabelas = new QGroupBox(QStringLiteral("Tabelas"), conciliacao);
    auto* gTabelas = new QGridLayout(fraTabelas);
    // "Status TEF", "Tipo Captura" and "Cód. Resposta" filters, one row each.
    dcStatus = combo(fraTabelas, "dcStatus");
    dcCaptura = combo(fraTabelas, "dcCaptura");
    dcResposta = combo(fraTabelas, "dcResposta");
    linha(gTabelas, QStringLiteral("Status TEF:"), dcStatus, 1);
    linha(gTabelas, QStringLiteral("Tipo Captura:"), dcCaptura, 1);
    linha(gTabelas, QStringLiteral("Cód. Resposta:"), dcResposta, 1);

    auto* fraVisualiza = new QGroupBox(QStringLiteral("Visualizar por"), conciliacao);
    auto* lVisualiza = new QHBoxLayout(fraVisualiza);
    // The three view options share one frame, so Qt's default auto-exclusivity lets only one be
    // on. "Transação" is the starting choice.
    const QString visoes[] = {QStringLiteral("Transação"), QStringLiteral("Parcela"), QStringLiteral("Modalidade")};
    for (int i = 0; i < 3; ++i) {
        optVisualiza[std::size_t(i)] = new QRadioButton(visoes[i], fraVisualiza);
        optVisualiza[std::size_t(i)]->setObjectName(QStringLiteral("optVisualiza_%1").arg(i));
        lVisualiza->addWidget(optVisualiza[std::size_t(i)]);
    }
    optVisualiza[0]->setChecked(true);

    // This frame has no title; the tick box in its first row acts as its heading.
    auto* fraExportacao = new QGroupBox(conciliacao);
    auto* gExportacao = new QGridLayout(fraExportacao);
    chkFiltroExportacao = nomeado(new QCheckBox(QStringLiteral("Filtrar Por Status da Exportação e Exportador"), fraExportacao),
                                  "chkFiltroExportacao");
    const QString lados[] = {QStringLiteral("Registros Não Exportados"), QStringLiteral("Registros Exportados")};
    // Row 0 holds the tick box across both columns and row 1 holds the two export-status options.
    // linha then appends the exporter combo in the next row.
    gExportacao->addWidget(chkFiltroExportacao, 0, 0, 1, 2);
    for (int i = 0; i < 2; ++i) {
        optStatusExportacao[std::size_t(i)] = new QRadioButton(lados[i], fraExportacao);
        optStatusExportacao[std::size_t(i)]->setObjectName(QStringLiteral("optStatusExportacao_%1").arg(i));
        gExportacao->addWidget(optStatusExportacao[std::size_t(i)], 1, i);
    }
    // The export-status radios have their own parent frame, so they are exclusive only among
    // themselves. "Não Exportados" is the starting choice.
    optStatusExportacao[0]->setChecked(true);
    dcExportador = combo(fraExportacao, "dcExportador");
    linha(gExportacao, QStringLiteral("Exportador:"), dcExportador, 1);

    // Page 0 is a 3×2 grid of frames: identity and reconciliation types on top, periods and tables
    // in the middle, view and export at the bottom.
    auto* lConciliacao = new QGridLayout(conciliacao);
    lConciliacao->addWidget(fraAdmin, 0, 0);
    lConciliacao->addWidget(fraTipos, 0, 1);
    lConciliacao->addWidget(fraPeriodo, 1, 0);
    lConciliacao->addWidget(fraTabelas, 1, 1);
    lConciliacao->addWidget(fraVisualiza, 2, 0);
    lConciliacao->addWidget(fraExportacao, 2, 1);

    // Page 1: further identifiers, values and parcels, origins, other statuses.
    auto* fraAdicionais = new QGroupBox(QStringLiteral("Filtros Adicionais"), detalhada);
    auto* gAdicionais = new QGridLayout(fraAdicionais);
    // The maximum lengths cap what a user can type into each identifier: 12 for the NSUs and the
    // RV, 70 for the free-text fields.
    txtNsuAdmin = caixa(fraAdicionais, "txtNsuAdmin", 12);
    txtNsuTef = caixa(fraAdicionais, "txtNsuTef", 12);
    txtInfoTrans = caixa(fraAdicionais, "txtInfoTrans", 70);
    txtNumeroRV = caixa(fraAdicionais, "txtNumeroRV", 12);
    txtNumeroPDV = caixa(fraAdicionais, "txtNumeroPDV", 70);
    txtNumMaquineta = caixa(fraAdicionais, "txtNumMaquineta", 70);
    dcTipoPlano = combo(fraAdicionais, "dcTipoPlano");
    linha(gAdicionais, QStringLiteral("NSU Administradora:"), txtNsuAdmin, 1);
    linha(gAdicionais, QStringLiteral("NSU TEF:"), txtNsuTef, 1);
    linha(gAdicionais, QStringLiteral("Info da Transação:"), txtInfoTrans, 1);
    linha(gAdicionais, QStringLiteral("Nº do RV:"), txtNumeroRV, 1);
    linha(gAdicionais, QStringLiteral("Nº do PDV:"), txtNumeroPDV, 1);
    linha(gAdicionais, QStringLiteral("Número da Maquineta:"), txtNumMaquineta, 1);
    linha(gAdicionais, QStringLiteral("Tipo Plano:"), dcTipoPlano, 1);

    auto* fraValores = new QGroupBox(QStringLiteral("Valores e Parcelas"), detalhada);
    auto* gValores = new QGridLayout(fraValores);
    chkValores = nomeado(new QCheckBox(QStringLiteral("Filtrar por Valores, transações:"), fraValores), "chkValores");
    lblMin = rotulo(fraValores, QStringLiteral("de:"), "lblMin");
    txtValorMin = caixa(fraValores, "txtValorMin", 13);
    lblMax = rotulo(fraValores, QStringLiteral("até:"), "lblMax");
    txtValorMax = caixa(fraValores, "txtValorMax", 13);
    txtParcelas = caixa(fraValores, "txtParcelas", 0);
    txtParcela = caixa(fraValores, "txtParcela", 0);
    // The values tick box spans all four columns. The minimum and maximum value boxes sit under
    // it, with the parcel count and parcel number in the row below.
    gValores->addWidget(chkValores, 0, 0, 1, 4);
    gValores->addWidget(lblMin, 1, 0);
    gValores->addWidget(txtValorMin, 1, 1);
    gValores->addWidget(lblMax, 1, 2);
    gValores->addWidget(txtValorMax, 1, 3);
    gValores->addWidget(rotulo(fraValores, QStringLiteral("Parcelas:")), 2, 0);
    gValores->addWidget(txtParcelas, 2, 1);
    gValores->addWidget(rotulo(fraValores, QStringLiteral("Parcela:")), 2, 2);
    gValores->addWidget(txtParcela, 2, 3);

    auto* fraOrigem = new QGroupBox(QStringLiteral("Origem das Transações"), detalhada);
    auto* lOrigem = new QHBoxLayout(fraOrigem);
    chkOrAdmin = nomeado(new QCheckBox(QStringLiteral("Administradora"), fraOrigem), "chkOrAdmin");
    chkOrTef = nomeado(new QCheckBox(QStringLiteral("TEF"), fraOrigem), "chkOrTef");
    chkOrLoja = nomeado(new QCheckBox(QStringLiteral("Loja"), fraOrigem), "chkOrLoja");
    lOrigem->addWidget(chkOrAdmin);
    lOrigem->addWidget(chkOrTef);
    lOrigem->addWidget(chkOrLoja);

    auto* fraOutros = new QGroupBox(QStringLiteral("Outros Tipos de Conciliação"), detalhada);
    auto* gOutros = new QGridLayout(fraOutros);
    dcConcEF = combo(fraOutros, "dcConcEF");
    dcConcLT = combo(fraOutros, "dcConcLT");
    linha(gOutros, QStringLiteral("Evento Futuro (EF):"), dcConcEF, 1);
    linha(gOutros, QStringLiteral("Conciliação Loja x Tef (LxT):"), dcConcLT, 1);

    auto* lDetalhada = new QGridLayout(detalhada);
    // The additional-filters frame spans rows 0 and 1 of column 0. Values and origin stack in
    // column 1, and "Outros Tipos" spans both columns in row 2.
    lDetalhada->addWidget(fraAdicionais, 0, 0, 2, 1);
    lDetalhada->addWidget(fraValores, 0, 1);
    lDetalhada->addWidget(fraOrigem, 1, 1);
    lDetalhada->addWidget(fraOutros, 2, 0, 1, 2);
    // The stretch on the empty row 3 pushes the frames to the top of the page.
    lDetalhada->setRowStretch(3, 1);

    // Buttons beside the tabs.
    cmdLocalizar = nomeado(new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), this), "cmdLocalizar");
    cmdLocalizar->setToolTip(QStringLiteral("Localizar"));
    cmdImprime = nomeado(new QPushButton(fnIconeImprimir(), QString(), this), "cmdImprime");
    cmdImprime->setToolTip(QStringLiteral("Imprimir"));
    cmdLimpar = nomeado(new QPushButton(QStringLiteral("&Limpar"), this), "cmdLimpar");
    cmdSair = nomeado(new QPushButton(QStringLiteral("Sai&r"), this), "cmdSair");
    cmdAjuda = nomeado(new QPushButton(QStringLiteral("&Ajuda"), this), "cmdAjuda");
    // The buttons form a column in this order. The trailing stretch keeps them at the top.
    auto* botoes = new QVBoxLayout;
    for (QPushButton* b : {cmdLocalizar, cmdImprime, cmdLimpar, cmdSair, cmdAjuda})
        botoes->addWidget(b);
    botoes->addStretch();

    // The tabs get stretch 1, so extra width goes to the filters and not to the button column.
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(tabCons, 1);
    layout->addLayout(botoes);
}
