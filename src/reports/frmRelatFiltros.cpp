// The panels' starting values, the rules by which check boxes switch controls on and off,
// the checks of typed values, the aging up-downs, and "&Limpar".

#include "reports/frmRelat.h"

#include "platform/clock/Clock.h"
#include "platform/ui/Ui.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/regional/Regional.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/Validacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// One period frame, given by the objectName of its check box and of its start and end pickers. The
// three names need not share a number, so the pairing is read from this record and never built
// from the check box's name.
struct ParPeriodo {
    const char* marca;
    const char* inicio;
    const char* fim;
};

// Every period frame that has a check box. ligaRegras checks each box and connects it to
// sbRegraPeriodo, which searches this table for the sender. chkPeriodo92 goes with dtpDataInic91
// and dtpDataFim92, chkPeriodo12 with dtDataIni and dtDataFin, and chkPeriodo16 to 18 with the
// pickers 12 to 14.
const ParPeriodo kPeriodos[] = {
    {"chkPeriodo0", "dtpDataInic0", "dtpDataFim0"},   {"chkPeriodo1", "dtpDataInic1", "dtpDataFim1"},
    {"chkPeriodo2", "dtpDataInic2", "dtpDataFim2"},   {"chkPeriodo3", "dtpDataInic3", "dtpDataFim3"},
    {"chkPeriodo4", "dtpDataInic4", "dtpDataFim4"},   {"chkPeriodo5", "dtpDataInic5", "dtpDataFim5"},
    {"chkPeriodo6", "dtpDataInic6", "dtpDataFim6"},   {"chkPeriodo9", "dtpDataInic9", "dtpDataFim9"},
    {"chkPeriodo92", "dtpDataInic91", "dtpDataFim92"}, {"chkPeriodo10", "dtpDataInic10", "dtpDataFim10"},
    {"chkPeriodo11", "dtpDataInic11", "dtpDataFim11"}, {"chkPeriodo12", "dtDataIni", "dtDataFin"},
    {"chkPeriodo16", "dtpDataInic12", "dtpDataFim12"}, {"chkPeriodo17", "dtpDataInic13", "dtpDataFim13"},
    {"chkPeriodo18", "dtpDataInic14", "dtpDataFim14"},
};

// The pickers that take today's date at load and at the reset, in their order.
QStringList datasDoDia()
{
    // Thirteen start pickers (0 to 6, 9, 91, 10 to 13), then the thirteen matching end pickers,
    // then dtpDataRef: 27 names in all. The base dates and the pickers 14 are not in this list.
    QStringList nomes;
    for (int i = 0; i <= 6; ++i)
        nomes << QStringLiteral("dtpDataInic%1").arg(i);
    nomes << QStringLiteral("dtpDataInic9") << QStringLiteral("dtpDataInic91");
    for (int i = 10; i <= 13; ++i)
        nomes << QStringLiteral("dtpDataInic%1").arg(i);
    for (int i = 0; i <= 6; ++i)
        nomes << QStringLiteral("dtpDataFim%1").arg(i);
    nomes << QStringLiteral("dtpDataFim9") << QStringLiteral("dtpDataFim92");
    for (int i = 10; i <= 13; ++i)
        nomes << QStringLiteral("dtpDataFim%1").arg(i);
    nomes << QStringLiteral("dtpDataRef");
    return nomes;
}

// Joins the base and each number with no separator: numerados("chkPeriodo", {9, 92}) gives
// chkPeriodo9 and chkPeriodo92.
QStringList numerados(const char* base, std::initializer_list<int> numeros)
{
    QStringList nomes;
    for (int n : numeros)
        nomes << QLatin1String(base) + QString::number(n);
    return nomes;
}

} // namespace

// The starting values are set before any connection is made, so the toggled signals they raise run
// no rule. The enabled states those values imply are set here directly instead: the value boxes
// start off because chkValores0 starts unchecked, and the pickers stay on as they were created.
void frmRelat::ligaRegras()
{
    // Starting values of the controls, before any code of the load runs.
    for (const ParPeriodo& p : kPeriodos)
        ctl<QCheckBox>(QLatin1String(p.marca))->setChecked(true);
    for (const char* nome : {"txtValorInic0", "txtValorFim0"})
        ctl<QLineEdit>(QLatin1String(nome))->setEnabled(false);
    for (const char* nome : {"chkAjusteAging", "chkAjustes16"})
        ctl<QCheckBox>(QLatin1String(nome))->setChecked(true);
    // Each of these radio groups starts on its first button, the one whose name ends in _0, such
    // as optStatusExportacao2_0 or optTipoAging_0.
    for (const QString& base : numerados("optStatusExportacao", {2, 3, 6, 10, 12}) + numerados("optTipoRelatorio", {3, 4, 5, 6, 9, 10})
             + QStringList{QStringLiteral("optTipoAging")})
        ctl<QRadioButton>(base + QStringLiteral("_0"))->setChecked(true);
    for (const char* nome : {"optAdmProd10_0", "OptRelSinteticoPorDataTrans", "OptRelEstratifPorDataTrans", "OptRelVendasParcPorDataTrans",
                             "OptRelVendasParcData"})
        ctl<QRadioButton>(QLatin1String(nome))->setChecked(true);
    ctl<QLineEdit>(QStringLiteral("txtParcelas"))->setText(QStringLiteral("0"));
    // Index -1 leaves these combos showing no entry, so nothing is chosen until the user picks
    // one.
    for (const char* nome : {"cmbVisualizar", "cboTipoConciliacao"})
        ctl<QComboBox>(QLatin1String(nome))->setCurrentIndex(-1);

    // The rules.
    for (const ParPeriodo& p : kPeriodos) {
        QCheckBox* marca = ctl<QCheckBox>(QLatin1String(p.marca));
        connect(marca, &QCheckBox::toggled, this, [this, marca] { sbRegraPeriodo(marca); });
    }
    auto* valores = ctl<QCheckBox>(QStringLiteral("chkValores0"));
    // Both value boxes follow the check box; the focus moves to the start box only when the box is
    // switched on.
    connect(valores, &QCheckBox::toggled, this, [this](bool marcado) {
        auto* inicio = ctl<QLineEdit>(QStringLiteral("txtValorInic0"));
        ctl<QLineEdit>(QStringLiteral("txtValorFim0"))->setEnabled(marcado);
        inicio->setEnabled(marcado);
        if (marcado)
            inicio->setFocus();
    });
    for (int painel : {2, 3, 6, 10})
        connect(ctl<QCheckBox>(QStringLiteral("chkFiltroExportacao%1").arg(painel)), &QCheckBox::toggled, this,
                [this, painel] { sbRegraExportacao(painel); });
    for (const char* nome : {"txtIntervaloValor0", "txtValorInic0", "txtValorFim0"}) {
        QLineEdit* caixa = ctl<QLineEdit>(QLatin1String(nome));
        // Each lambda keeps its own box, so a bad value resets the box that was left and not
        // another.
        sbAoSair(caixa, [this, caixa] { sbConfereValor(caixa); });
    }

    // Days per level: the up-down follows the text; its clicks write the text.
    auto* dias = ctl<QLineEdit>(QStringLiteral("txtRangeDias"));
    auto* evento = ctl<QSpinBox>(QStringLiteral("UpDnEvento"));
    // The blocker keeps the up-down's valueChanged from writing the number back into the box while
    // the user types, which would turn "05" into "5". Empty text gives 1: "" and "0" both set 1,
    // and "45" sets 45.
    connect(dias, &QLineEdit::textChanged, this, [evento](const QString& texto) {
        const QSignalBlocker bloqueio(evento);
        // A typed 0 or 00 lies below the up-down's range: it holds 1 then.
        evento->setValue(texto.trimmed().isEmpty() ? 1 : qMax(1, texto.trimmed().toInt()));
    });
    // The text written here raises textChanged, whose handler sets the same value under its
    // blocker, so the two handlers never loop.
    connect(evento, &QSpinBox::valueChanged, this, [dias](int valor) { dias->setText(QString::number(valor)); });

    // Number of levels: typed within 2 to 12, with the arrows 2 to 15.
    auto* niveis = ctl<QLineEdit>(QStringLiteral("txtQtdRange"));
    auto* setas = ctl<QSpinBox>(QStringLiteral("UpDnQtdRange"));
    // On leaving the box, the number is forced into 2 to 12: empty text reads as 0 and becomes 2,
    // and 15 becomes 12. The up-down then takes the same number under a blocker, so its own
    // handler does not rewrite the text.
    sbAoSair(niveis, [niveis, setas] {
        const int n = niveis->text().trimmed().toInt();
        if (n < 2)
            niveis->setText(QStringLiteral("2"));
        else if (n > 12)
            niveis->setText(QStringLiteral("12"));
        const QSignalBlocker bloqueio(setas);
        setas->setValue(niveis->text().trimmed().toInt());
    });
    // The up-down's own range is 1 to 99, but here the arrows are held to 2 to 15. A step from 2
    // down to 1 sets the up-down back to 2 under the blocker, and the box reads 2.
    connect(setas, &QSpinBox::valueChanged, this, [niveis, setas](int valor) {
        const int v = qBound(2, valor, 15);
        if (v != valor) {
            const QSignalBlocker bloqueio(setas);
            setas->setValue(v);
        }
        niveis->setText(QString::number(v));
    });
}

// Puts today, as appclock gives it, in every picker of datasDoDia, and also in the base-date
// pickers and the pickers 14, which the reset does not touch.
void frmRelat::sbDatasIniciais()
{
    const QDate hoje = appclock::now().date();
    for (const QString& nome : datasDoDia())
        ctl<QDateEdit>(nome)->setDate(hoje);
    for (const char* nome : {"dtDataIni", "dtDataFin", "dtpDataBase14", "dtpDataBase", "dtpDataBase15", "dtpDataInic14", "dtpDataFim14"})
        ctl<QDateEdit>(QLatin1String(nome))->setDate(hoje);
}

void frmRelat::sbPadroesAging()
{
    // Sets the box and the up-down together; the blocker keeps the up-down's handler from writing
    // the box again. For txtQtdRange nothing else would move UpDnQtdRange, since only that
    // up-down's changes and the leaving of the box are connected.
    const auto poe = [this](const char* caixa, const char* setas, int valor) {
        ctl<QLineEdit>(QLatin1String(caixa))->setText(QString::number(valor));
        const QSignalBlocker bloqueio(ctl<QSpinBox>(QLatin1String(setas)));
        ctl<QSpinBox>(QLatin1String(setas))->setValue(valor);
    };
    poe("txtRangeDias", "UpDnEvento", 30);
    poe("txtQtdRange", "UpDnQtdRange", 12);
}

void frmRelat::sbRegraPeriodo(QCheckBox* marca)
{
    // Only the table entry whose check box has the sender's name acts. Both pickers follow the
    // box, and a picker that is not visible, as on a hidden panel, does not take the focus.
    for (const ParPeriodo& p : kPeriodos) {
        if (marca->objectName() != QLatin1String(p.marca))
            continue;
        auto* inicio = ctl<QDateEdit>(QLatin1String(p.inicio));
        auto* fim = ctl<QDateEdit>(QLatin1String(p.fim));
        fim->setEnabled(marca->isChecked());
        inicio->setEnabled(marca->isChecked());
        if (marca->isChecked() && inicio->isVisible())
            inicio->setFocus();
    }
}

// The panel's two status radios (_0 and _1) and its exporter combo are on only while its check box
// is checked.
void frmRelat::sbRegraExportacao(int painel)
{
    const bool marcado = ctl<QCheckBox>(QStringLiteral("chkFiltroExportacao%1").arg(painel))->isChecked();
    for (int i = 0; i < 2; ++i)
        ctl<QRadioButton>(QStringLiteral("optStatusExportacao%1_%2").arg(painel).arg(i))->setEnabled(marcado);
    ctl<ComboDados>(QStringLiteral("dcExportador%1").arg(painel))->setEnabled(marcado);
}

// A value box holds an amount in the regional form, as the user typed it ("2.000" is two
// thousand, "1.000,50" a thousand and fifty cents), or "0" after the message.
void frmRelat::sbConfereValor(QLineEdit* caixa)
{
    if (regional::valorDecimal(caixa->text()))
        return;
    ui::msgBox(QStringLiteral("Você deve digitar um valor numérico!"), ui::Buttons::Ok, ui::Icon::None);
    caixa->setText(QStringLiteral("0"));
}

// Runs inside protegido with FraseErro::Operacao. The steps put the window back to no report
// chosen: no row selected, data combos with no value, value boxes empty, the datasDoDia pickers at
// today and every panel hidden.
void frmRelat::cmdLimpar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        lstRelat->setCurrentRow(-1);
        lstRelat->clearSelection();
        const auto limpa = [this](const QStringList& nomes) {
            for (const QString& nome : nomes)
                ctl<ComboDados>(nome)->setBoundText(QString());
        };
        limpa(numerados("dcAdmin", {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 14, 15, 16, 17}));
        limpa(numerados("dcLoja", {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 14, 15, 16, 17}));
        limpa(numerados("dcProduto", {1, 2, 3, 5, 6, 9, 10, 14}));
        for (const char* nome : {"txtIntervaloValor0", "txtValorInic0", "txtValorFim0"})
            ctl<QLineEdit>(QLatin1String(nome))->clear();
        const QDate hoje = appclock::now().date();
        for (const QString& nome : datasDoDia())
            ctl<QDateEdit>(nome)->setDate(hoje);
        // When the box was checked, unchecking it raises toggled, and the handler from ligaRegras
        // then switches both value boxes off.
        ctl<QCheckBox>(QStringLiteral("chkValores0"))->setChecked(false);
        // Checking a box that was off raises toggled, so sbRegraPeriodo switches its pickers back
        // on.
        for (const QString& nome : numerados("chkPeriodo", {0, 1, 2, 3, 4, 5, 6, 9, 92, 10, 11, 12, 16, 17}))
            ctl<QCheckBox>(nome)->setChecked(true);
        for (int painel : {10, 2, 3, 6})
            ctl<QCheckBox>(QStringLiteral("chkFiltroExportacao%1").arg(painel))->setChecked(false);
        // Called directly because setChecked(false) on a box that is already unchecked raises no
        // toggled. Only this call makes sure the radios and exporter combos end up off.
        for (int painel : {10, 2, 3, 6})
            sbRegraExportacao(painel);
        QStringList status;
        for (int painel : {2, 10, 6, 3})
            status << QStringLiteral("dcConcMF%1").arg(painel) << QStringLiteral("dcConcMV%1").arg(painel)
                   << QStringLiteral("dcConcMB%1").arg(painel);
        limpa(status + numerados("dcExportador", {2, 3, 6, 10}) + QStringList{QStringLiteral("dcJustificativa")});
        for (int painel : {3, 4, 6, 9, 10})
            ctl<QRadioButton>(QStringLiteral("optTipoRelatorio%1_0").arg(painel))->setChecked(true);
        // isHidden is true only when Frame14 itself was hidden, not when its panel is, so the
        // default returns unless that frame was hidden on its own.
        if (!ctl<QWidget>(QStringLiteral("Frame14"))->isHidden())
            ctl<QRadioButton>(QStringLiteral("optAdmProd10_0"))->setChecked(true);
        ctl<QComboBox>(QStringLiteral("cmbVisualizar"))->setCurrentIndex(-1);
        lblMensagemRelat->show();
        lblDesc->clear();
        for (QWidget* painel : m_paineis)
            painel->hide();
        for (const char* nome : {"OptRelEstratifPorDataTrans", "OptRelVendasParcPorDataTrans", "OptRelVendasParcData"})
            ctl<QRadioButton>(QLatin1String(nome))->setChecked(true);
    });
}
