// The layout of the reports form: the list with the description above, the sixteen filter
// panels (one shown at a time) with the print button below, the action buttons at the foot.

#include "reports/frmRelat.h"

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
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <functional>

// Names the control and files it under that name, so ctl<T>(name) finds it; a second control with
// the same name would replace the first in the hash. Returns the control as given, so the call can
// be chained.
template <class T> T* frmRelat::registra(T* controle, const QString& nome)
{
    controle->setObjectName(nome);
    m_controles.insert(nome, controle);
    return controle;
}

namespace {

// The rows of a panel: label and control, three pairs to a row, so that the tallest panel
// still leaves the window within a laptop's screen.
class Grade {
public:
    // Counts the fields placed so far in m_n. The grid is not installed here: the caller adds it
    // to a box layout or sets it on a frame, which then owns it.
    explicit Grade(QWidget* painel, int porLinha = 3)
        : m_painel(painel)
        , m_grade(new QGridLayout)
        , m_porLinha(porLinha)
    {
    }
    QGridLayout* layout() const { return m_grade; }
    void campo(const QString& rotulo, QWidget* controle)
    {
        // Field m_n goes in row m_n / porLinha, at the column pair (m_n % porLinha) * 2. With
        // three to a row, the fourth field (m_n 3) takes row 1, columns 0 and 1.
        const int c = (m_n % m_porLinha) * 2;
        const int r = m_n / m_porLinha;
        m_grade->addWidget(new QLabel(rotulo, m_painel), r, c);
        m_grade->addWidget(controle, r, c + 1);
        ++m_n;
    }
    void inteiro(QWidget* w)
    {
        // A whole-row widget starts on a fresh row. After four fields, m_n 4 rounds up to 6; the
        // widget spans all six columns of row 2, and m_n moves on to 9.
        if (m_n % m_porLinha)
            m_n += m_porLinha - m_n % m_porLinha;
        m_grade->addWidget(w, m_n / m_porLinha, 0, 1, 2 * m_porLinha);
        m_n += m_porLinha;
    }

private:
    QWidget* m_painel;
    QGridLayout* m_grade;
    int m_porLinha;
    int m_n = 0;
};

QDateEdit* novaData(QWidget* pai)
{
    // A picker with a calendar popup that shows day/month/year.
    auto* d = new QDateEdit(pai);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

} // namespace

void frmRelat::montaTela()
{
    setObjectName(QStringLiteral("frmRelat"));
    setWindowTitle(QStringLiteral("Relatórios"));

    // The form's frames are registered as well, so they too can be reached by name with ctl.
    auto* framRelats = registra(new QGroupBox(QStringLiteral("Relatórios Disponíveis"), this), QStringLiteral("framRelats"));
    auto* gRelats = new QGridLayout(framRelats);
    gRelats->addWidget(registra(new QLabel(QStringLiteral("Lista"), framRelats), QStringLiteral("Label1")), 0, 0);
    gRelats->addWidget(registra(new QLabel(QStringLiteral("Descrição"), framRelats), QStringLiteral("Label2")), 0, 1);
    lstRelat = registra(new QListWidget(framRelats), QStringLiteral("lstRelat"));
    // Wide enough for the longest report title plus 40 px, and seven lines tall.
    lstRelat->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Relatório de Atraso no Pagamento pela Administradora")) + 40);
    lstRelat->setFixedHeight(fontMetrics().height() * 7);
    lblDesc = registra(new QLabel(framRelats), QStringLiteral("lblDesc"));
    lblDesc->setWordWrap(true);
    lblDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDesc->setMinimumWidth(220);
    gRelats->addWidget(lstRelat, 1, 0);
    gRelats->addWidget(lblDesc, 1, 1);
    gRelats->setColumnStretch(1, 1);

    auto* framFiltros = registra(new QGroupBox(QStringLiteral("Filtros"), this), QStringLiteral("framFiltros"));
    auto* lFiltros = new QVBoxLayout(framFiltros);
    lblMensagemRelat = registra(new QLabel(QStringLiteral("Nenhum relatório foi selecionado"), framFiltros),
                                QStringLiteral("lblMensagemRelat"));
    // The panels share one place, sized for the largest, so that the window opens at a
    // size that shows any of them whole.
    auto* lugar = new QWidget(framFiltros);
    auto* lLugar = new QGridLayout(lugar);
    lLugar->setContentsMargins(0, 0, 0, 0);
    // The message and every panel share cell (0, 0), so whichever one is shown sits in the same
    // spot.
    lLugar->addWidget(lblMensagemRelat, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    QSize maior;
    // The panel numbers skip 7 and 8. m_paineis keeps the panels in this order, and the largest
    // size hint of the sixteen, read before each panel is hidden, becomes the place's minimum
    // size.
    for (int n : {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17}) {
        QWidget* painel = montaPainel(n);
        maior = maior.expandedTo(painel->sizeHint());
        painel->hide();
        m_paineis << painel;
        lLugar->addWidget(painel, 0, 0, Qt::AlignTop);
    }
    lugar->setMinimumSize(maior);
    lFiltros->addWidget(lugar);
    // The print button shows only an icon; its tooltip gives its name.
    cmdImprime = registra(new QPushButton(framFiltros), QStringLiteral("cmdImprime"));
    cmdImprime->setIcon(fnIconeImprimir());
    cmdImprime->setToolTip(QStringLiteral("Imprimir"));
    lFiltros->addWidget(cmdImprime, 0, Qt::AlignRight);
    lFiltros->addStretch();

    // The actions stand beside the list, where the window has room to spare.
    auto* framAcoes = registra(new QGroupBox(this), QStringLiteral("framAcoes"));
    auto* lAcoes = new QVBoxLayout(framAcoes);
    cmdLimpar = registra(new QPushButton(QStringLiteral("&Limpar"), framAcoes), QStringLiteral("cmdLimpar"));
    cmdSair = registra(new QPushButton(QStringLiteral("Sai&r"), framAcoes), QStringLiteral("cmdSair"));
    cmdAjuda = registra(new QPushButton(QStringLiteral("&Ajuda"), framAcoes), QStringLiteral("cmdAjuda"));
    for (QPushButton* b : {cmdLimpar, cmdSair, cmdAjuda})
        lAcoes->addWidget(b);
    lAcoes->addStretch();

    // The list and the actions share the top row; the filters span both columns below and take any
    // extra height.
    auto* layout = new QGridLayout(this);
    layout->addWidget(framRelats, 0, 0);
    layout->addWidget(framAcoes, 0, 1);
    layout->addWidget(framFiltros, 1, 0, 1, 2);
    layout->setRowStretch(1, 1);
}

QWidget* frmRelat::montaPainel(int n)
{
    // Panels 12 and up are named FramFiltros, the others framFiltros: 3 gives framFiltros3, and 14
    // gives FramFiltros14. Only 14 and 15 get the title Filtros and a drawn frame; the rest are
    // flat.
    const QString nome = (n >= 12 ? QStringLiteral("FramFiltros") : QStringLiteral("framFiltros")) + QString::number(n);
    auto* painel = registra(new QGroupBox(n == 14 || n == 15 ? QStringLiteral("Filtros") : QString(), this), nome);
    painel->setFlat(n != 14 && n != 15);
    auto* lPainel = new QVBoxLayout(painel);
    // g lives only for this call. Its grid is handed at once to lPainel, which owns it, and every
    // helper below adds to it in call order, so the order of the calls in each case is the order
    // of the rows.
    Grade g(painel);
    lPainel->addLayout(g.layout());
    const QString num = QString::number(n);

    // A data combo with the name given, placed in the panel's grid unless another parent and grid
    // are passed, as the status frame does.
    const auto combo = [&](const QString& nomeCombo, const QString& rotulo, QWidget* pai = nullptr, Grade* grade = nullptr) {
        auto* c = registra(new ComboDados(pai ? pai : painel), nomeCombo);
        c->setMinimumWidth(170);
        (grade ? grade : &g)->campo(rotulo, c);
        return c;
    };
    const auto admin = [&] { combo(QStringLiteral("dcAdmin") + num, QStringLiteral("Administradora:")); };
    const auto loja = [&] { combo(QStringLiteral("dcLoja") + num, QStringLiteral("Loja:")); };
    const auto produto = [&] { combo(QStringLiteral("dcProduto") + num, QStringLiteral("Produto:")); };
    // The plan combos are numbered on their own: panels 0 to 3 use indices 0 to 3, panel 6 uses 5,
    // panel 9 uses 6, panel 10 uses 7 and panel 12 uses 8.
    const auto plano = [&](int indice, const QString& rotulo = QStringLiteral("Tipo Plano:")) {
        auto* c = registra(new QComboBox(painel), QStringLiteral("cboTipoPlano_%1").arg(indice));
        g.campo(rotulo, c);
    };
    // Radio buttons named base_i in the order of the texts, so the first is base_0.
    const auto opcoes = [&](QWidget* pai, QBoxLayout* l, const QString& base, const QStringList& textos) {
        for (int i = 0; i < textos.size(); ++i)
            l->addWidget(registra(new QRadioButton(textos[i], pai), QStringLiteral("%1_%2").arg(base).arg(i)));
    };
    // A framed group of the three reconciliation combos, named dcConcMV, dcConcMF and dcConcMB
    // plus the panel number. It is laid out by its own grid and takes a whole row of the panel.
    const auto status = [&] {
        auto* f = new QGroupBox(QStringLiteral("Filtros Por Tipo de Conciliação"), painel);
        Grade gs(f);
        f->setLayout(gs.layout());
        combo(QStringLiteral("dcConcMV") + num, QStringLiteral("Movimento de Vendas (MV):"), f, &gs);
        combo(QStringLiteral("dcConcMF") + num, QStringLiteral("Movimento Financeiro (MF):"), f, &gs);
        combo(QStringLiteral("dcConcMB") + num, QStringLiteral("Movimento Banco (MB):"), f, &gs);
        g.inteiro(f);
    };
    // One flat row holding chkFiltroExportacaoN, the status radios optStatusExportacaoN_0 and _1,
    // and the combo dcExportadorN.
    const auto exportacao = [&] {
        auto* f = new QGroupBox(painel);
        f->setFlat(true);
        auto* l = new QHBoxLayout(f);
        l->addWidget(registra(new QCheckBox(QStringLiteral("Filtrar Por Status da Exportação e Exportador"), f),
                              QStringLiteral("chkFiltroExportacao") + num));
        opcoes(f, l, QStringLiteral("optStatusExportacao") + num,
               {QStringLiteral("Registros Não Exportados"), QStringLiteral("Registros Exportados")});
        l->addWidget(new QLabel(QStringLiteral("Exportador:"), f));
        auto* c = registra(new ComboDados(f), QStringLiteral("dcExportador") + num);
        c->setMinimumWidth(160);
        l->addWidget(c);
        g.inteiro(f);
    };
    // When interno is given, an empty group box is added after the two radios and handed back
    // through it for the caller to fill.
    const auto tipoRelatorio = [&](QWidget** interno = nullptr) {
        auto* f = new QGroupBox(QStringLiteral("Tipo de Relatório"), painel);
        auto* l = new QHBoxLayout(f);
        opcoes(f, l, QStringLiteral("optTipoRelatorio") + num, {QStringLiteral("Analitico"), QStringLiteral("Sintético")});
        if (interno) {
            *interno = new QGroupBox(f);
            l->addWidget(*interno);
        }
        g.inteiro(f);
    };
    // A period frame: its check box, "de:" and "até:", and what the panel adds inside.
    const auto periodo = [&](const QString& titulo, const QString& marca, const QString& inicio, const QString& fim,
                             const std::function<void(QGroupBox*, QHBoxLayout*)>& extra = {}) {
        auto* f = new QGroupBox(titulo, painel);
        auto* l = new QHBoxLayout(f);
        // The extra widgets go first, to the left of the check box.
        if (extra)
            extra(f, l);
        l->addWidget(registra(new QCheckBox(f), marca));
        l->addWidget(new QLabel(QStringLiteral("de:"), f));
        l->addWidget(registra(novaData(f), inicio));
        l->addWidget(new QLabel(QStringLiteral("até:"), f));
        l->addWidget(registra(novaData(f), fim));
        l->addStretch();
        g.inteiro(f);
    };
    const auto periodoPadrao = [&] {
        periodo(QStringLiteral("Período"), QStringLiteral("chkPeriodo") + num, QStringLiteral("dtpDataInic") + num,
                QStringLiteral("dtpDataFim") + num);
    };
    const auto baseData = [&](const QString& contabil, const QString& transacao) {
        // The two names are captured by copy, so the returned function can be kept and called
        // after baseData has returned.
        return [=, this](QGroupBox* f, QHBoxLayout* l) {
            l->addWidget(registra(new QRadioButton(QStringLiteral("Dt Contábil"), f), contabil));
            l->addWidget(registra(new QRadioButton(QStringLiteral("Dt Transação"), f), transacao));
        };
    };
    const auto data = [&](const QString& nomeData, const QString& rotulo) { g.campo(rotulo, registra(novaData(painel), nomeData)); };
    // Returns the box so that a panel can set its limits.
    const auto caixa = [&](const QString& nomeCaixa, const QString& rotulo) {
        auto* c = registra(new QLineEdit(painel), nomeCaixa);
        g.campo(rotulo, c);
        return c;
    };

    switch (n) {
    case 0: {
        admin();
        loja();
        plano(0, QStringLiteral("Tipo Plano :"));
        caixa(QStringLiteral("txtIntervaloValor0"), QStringLiteral("Intervalo de Valor:"));
        auto* f = new QGroupBox(QStringLiteral("Valores"), painel);
        auto* l = new QHBoxLayout(f);
        // Panel 0's value range: chkValores0 with the boxes txtValorInic0 and txtValorFim0, which
        // ligaRegras starts disabled and ties to the check box.
        l->addWidget(registra(new QCheckBox(f), QStringLiteral("chkValores0")));
        l->addWidget(new QLabel(QStringLiteral("de:"), f));
        l->addWidget(registra(new QLineEdit(f), QStringLiteral("txtValorInic0")));
        l->addWidget(new QLabel(QStringLiteral("até:"), f));
        l->addWidget(registra(new QLineEdit(f), QStringLiteral("txtValorFim0")));
        g.inteiro(f);
        periodoPadrao();
        break;
    }
    case 1:
        admin();
        loja();
        produto();
        plano(1);
        combo(QStringLiteral("dcConcMV1"), QStringLiteral("Movimento de Vendas (MV):"));
        periodo(QStringLiteral("Período"), QStringLiteral("chkPeriodo1"), QStringLiteral("dtpDataInic1"), QStringLiteral("dtpDataFim1"),
                baseData(QStringLiteral("OptRelSinteticoPorDataContab"), QStringLiteral("OptRelSinteticoPorDataTrans")));
        break;
    case 2:
        admin();
        loja();
        produto();
        plano(2);
        status();
        exportacao();
        periodo(QStringLiteral("Período"), QStringLiteral("chkPeriodo2"), QStringLiteral("dtpDataInic2"), QStringLiteral("dtpDataFim2"),
                [&](QGroupBox* f, QHBoxLayout* l) {
                    l->addWidget(registra(new QCheckBox(QStringLiteral("Quebra Por Data"), f), QStringLiteral("chkQuebraEstratificacao")));
                    baseData(QStringLiteral("OptRelEstratifPorDataContab"), QStringLiteral("OptRelEstratifPorDataTrans"))(f, l);
                });
        break;
    case 3:
        admin();
        loja();
        produto();
        plano(3);
        status();
        exportacao();
        tipoRelatorio();
        periodoPadrao();
        break;
    case 4:
        admin();
        loja();
        tipoRelatorio();
        periodoPadrao();
        break;
    case 5:
        admin();
        loja();
        produto();
        tipoRelatorio();
        periodoPadrao();
        break;
    case 6:
        admin();
        loja();
        produto();
        plano(5);
        status();
        exportacao();
        tipoRelatorio();
        periodoPadrao();
        break;
    case 9:
        admin();
        loja();
        produto();
        plano(6);
        tipoRelatorio();
        periodo(QStringLiteral("Período de Pagamento"), QStringLiteral("chkPeriodo9"), QStringLiteral("dtpDataInic9"),
                QStringLiteral("dtpDataFim9"));
        // The movement period pairs chkPeriodo92 with dtpDataInic91 and dtpDataFim92, the same
        // names kPeriodos uses.
        periodo(QStringLiteral("Período de Movimento"), QStringLiteral("chkPeriodo92"), QStringLiteral("dtpDataInic91"),
                QStringLiteral("dtpDataFim92"));
        break;
    case 10: {
        admin();
        loja();
        produto();
        plano(7);
        auto* visualizar = registra(new QComboBox(painel), QStringLiteral("cmbVisualizar"));
        visualizar->addItems({QStringLiteral("Quantidade"), QStringLiteral("Valor Bruto"), QStringLiteral("Ticket Medio"),
                              QStringLiteral("Venda líquida"), QStringLiteral("Volume de Tarifa")});
        g.campo(QStringLiteral("Visualizar por:"), visualizar);
        status();
        exportacao();
        QWidget* frame14 = nullptr;
        tipoRelatorio(&frame14);
        // Frame14 is registered once tipoRelatorio has made it, and is then filled with its two
        // radios.
        registra(frame14, QStringLiteral("Frame14"));
        auto* l14 = new QHBoxLayout(frame14);
        l14->addWidget(registra(new QRadioButton(QStringLiteral("Administradora"), frame14), QStringLiteral("optAdmProd10_0")));
        l14->addWidget(registra(new QRadioButton(QStringLiteral("Meio Pagto"), frame14), QStringLiteral("optAdmProd_1")));
        periodoPadrao();
        break;
    }
    case 11:
        admin();
        loja();
        periodoPadrao();
        break;
    case 12: {
        admin();
        loja();
        produto();
        plano(8);
        auto* parcelas = caixa(QStringLiteral("txtParcelas"), QStringLiteral("Quantidade de Parcelas:"));
        // Two characters at most, which together with the validator below holds the box to empty
        // or 0 to 99.
        parcelas->setMaxLength(2);
        // Only digits get in: letters, signs and separators are dropped as they are typed.
        parcelas->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), parcelas));
        auto* quebra = new QGroupBox(QStringLiteral("Quebra"), painel);
        auto* lq = new QHBoxLayout(quebra);
        lq->addWidget(registra(new QRadioButton(QStringLiteral("Por Loja"), quebra), QStringLiteral("OptRelVendasParcLoja")));
        lq->addWidget(registra(new QRadioButton(QStringLiteral("Por Data"), quebra), QStringLiteral("OptRelVendasParcData")));
        g.inteiro(quebra);
        // Panel 12's period uses chkPeriodo12 with dtDataIni and dtDataFin; its export and status
        // rows come after it.
        periodo(QStringLiteral("Período"), QStringLiteral("chkPeriodo12"), QStringLiteral("dtDataIni"), QStringLiteral("dtDataFin"),
                baseData(QStringLiteral("OptRelVendasParcPorDataContab"), QStringLiteral("OptRelVendasParcPorDataTrans")));
        exportacao();
        status();
        break;
    }
    case 13:
        admin();
        produto();
        data(QStringLiteral("dtpDataBase"), QStringLiteral("Data:"));
        // A field with no label, holding only the check box.
        g.campo(QString(), registra(new QCheckBox(QStringLiteral("Considerar Ajustes"), painel), QStringLiteral("chkAjustes")));
        break;
    case 14: {
        admin();
        loja();
        produto();
        data(QStringLiteral("dtpDataBase14"), QStringLiteral("Data Base:"));
        g.campo(QString(), registra(new QCheckBox(QStringLiteral("Considerar Ajustes"), painel), QStringLiteral("chkAjusteAging")));
        auto* aging = new QWidget(painel);
        auto* la = new QHBoxLayout(aging);
        la->setContentsMargins(0, 0, 0, 0);
        opcoes(aging, la, QStringLiteral("optTipoAging"), {QStringLiteral("A Vencer"), QStringLiteral("Vencido")});
        g.campo(QStringLiteral("Aging Tipo:"), aging);
        // Each level control is a two-digit box beside an up-down with range 1 to 99. In the mask
        // "00; " each digit may be left blank and blanks show as spaces, which is why the handlers
        // in ligaRegras trim the text.
        const auto nivel = [&](const QString& nomeCaixa, const QString& nomeSetas, const QString& rotulo) {
            auto* w = new QWidget(painel);
            auto* l = new QHBoxLayout(w);
            l->setContentsMargins(0, 0, 0, 0);
            auto* c = registra(new QLineEdit(w), nomeCaixa);
            c->setInputMask(QStringLiteral("00; "));
            c->setMaxLength(2);
            auto* s = registra(new QSpinBox(w), nomeSetas);
            s->setRange(1, 99);
            s->setSingleStep(1);
            l->addWidget(c);
            l->addWidget(s);
            g.campo(rotulo, w);
        };
        nivel(QStringLiteral("txtRangeDias"), QStringLiteral("UpDnEvento"), QStringLiteral("Range (Dias):"));
        nivel(QStringLiteral("txtQtdRange"), QStringLiteral("UpDnQtdRange"), QStringLiteral("Qtd. Níveis:"));
        break;
    }
    case 15:
        admin();
        loja();
        data(QStringLiteral("dtpDataBase15"), QStringLiteral("Data Base:"));
        break;
    case 16: {
        admin();
        loja();
        combo(QStringLiteral("dcJustificativa"), QStringLiteral("Justificativa:"));
        auto* tipo = registra(new QComboBox(painel), QStringLiteral("cboTipoConciliacao"));
        tipo->addItems({QStringLiteral("Movimento de Vendas"), QStringLiteral("Movimento Financeiro"), QStringLiteral("Movimento do Banco"),
                        QStringLiteral("Evento Futuro"), QStringLiteral("Loja com TEF")});
        g.campo(QStringLiteral("Tipo de Conciliação"), tipo);
        g.campo(QString(), registra(new QCheckBox(QStringLiteral("Considerar Ajustes"), painel), QStringLiteral("chkAjustes16")));
        // The payment period uses chkPeriodo18 with the pickers 14; the movement period uses
        // chkPeriodo16 with the pickers 12.
        periodo(QStringLiteral("Período de Pagamento"), QStringLiteral("chkPeriodo18"), QStringLiteral("dtpDataInic14"),
                QStringLiteral("dtpDataFim14"));
        periodo(QStringLiteral("Período de Movimento"), QStringLiteral("chkPeriodo16"), QStringLiteral("dtpDataInic12"),
                QStringLiteral("dtpDataFim12"));
        break;
    }
    case 17:
        admin();
        loja();
        data(QStringLiteral("dtpDataRef"), QStringLiteral("Data de Referência:"));
        // Panel 17's period uses chkPeriodo17 with the pickers 13.
        periodo(QStringLiteral("Período"), QStringLiteral("chkPeriodo17"), QStringLiteral("dtpDataInic13"), QStringLiteral("dtpDataFim13"));
        break;
    // Any other number gives a panel with only its name and an empty grid.
    default:
        break;
    }
    // The stretch keeps the rows at the top of the panel.
    lPainel->addStretch();
    return painel;
}
