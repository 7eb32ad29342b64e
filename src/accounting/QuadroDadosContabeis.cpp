/*
 * Builds the frame of accounting terms: the payment formula options with their day boxes, the fee
 * grid with its row arrows, the event and account counters, and two account grids that are created
 * without a parent and not put in this layout. preencher loads a record and its instalment rows,
 * lerPara copies the widgets into a contabil::TelaContabil, and limpar resets everything. The
 * formula letter (D, M, F, P, S, K, C) links the option buttons, the visible day frames and the
 * checks in verificaDia; escolheFormula is where a letter is turned into a checked button and a
 * set of visible frames. The counters' boxes drive reconstroiContas, which reshapes both account
 * grids while keeping their codes. Changes are reported through marca, and somenteLeitura relies
 * on eventFilter to swallow writing keys in the grids.
 */
#include "accounting/QuadroDadosContabeis.h"

#include "accounting/EntradaContabil.h"
#include "accounting/GradeContas.h"
#include "accounting/GradeTarifa.h"
#include "accounting/TextoContas.h"
#include "platform/ui/Ui.h"
#include "registers/stores/SetasLinhas.h"
#include "shell/regional/Regional.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

namespace {

// How far the arrows of the event and account counters go.
constexpr int kMaximoContador = 10;

// The width always fits four zeros plus 12 pixels, whatever maximo is; txtJuros is widened
// afterwards.
QLineEdit* caixa(QWidget* pai, const char* nome, int maximo = 2)
{
    auto* c = new QLineEdit(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setMaxLength(maximo);
    c->setFixedWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    return c;
}

// Seven days with data 1 (Domingo) to 7 (Sábado). lerPara reads that data, and preencher selects
// index value - 1. semAcento only changes the text of the last item.
QComboBox* semana(QWidget* pai, const char* nome, bool semAcento)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    const QStringList dias{"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", semAcento ? "Sabado" : "Sábado"};
    for (int i = 0; i < dias.size(); ++i)
        c->addItem(dias.at(i), i + 1);
    return c;
}

QGroupBox* quadro(QWidget* pai, const char* nome, const QString& titulo = QString())
{
    auto* q = new QGroupBox(titulo, pai);
    q->setObjectName(QString::fromLatin1(nome));
    return q;
}

QString texto(const QVariant& valor)
{
    return regional::textoValor(valor);
}

QString taxa(const QVariant& valor)
{
    return regional::formatNumber(valor.toDouble(), QStringLiteral("#,##0.00"));
}

} // namespace

QuadroDadosContabeis::QuadroDadosContabeis(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("framCad1"));
    // The frame stands inside the owner's frame and tab: its own margins would only add height
    // to a window that must fit a laptop's screen.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* frmDiasDireto = quadro(this, "frmDiasDireto", QStringLiteral("Fórmula para Pagamento"));
    auto* linhaFormula = new QHBoxLayout(frmDiasDireto);
    // The seven formulas in two columns, as high as the day boxes beside them.
    auto* opcoes = new QGridLayout;
    int opcoesPostas = 0;
    // The options fill the grid a column at a time, four rows per column. The sixth option (index
    // 5, optCorteComposto) lands at row 1, column 1, and the seven take rows 0 to 3 of column 0
    // and rows 0 to 2 of column 1.
    const auto opcao = [&](const char* nome, const char* legenda) {
        auto* o = new QRadioButton(QString::fromUtf8(legenda), frmDiasDireto);
        o->setObjectName(QString::fromLatin1(nome));
        opcoes->addWidget(o, opcoesPostas % 4, opcoesPostas / 4);
        ++opcoesPostas;
        return o;
    };
    optDiasDireto = opcao("optDiasDireto", "Número de Dias");
    optDiasForaMes = opcao("optDiasForaMes", "Dias Fora Mês");
    optDiaFixo = opcao("optDiaFixo", "Dia do Mês Fixo");
    optPeriodoFixo = opcao("optPeriodoFixo", "Período Fixo");
    optDiaSemanaFixo = opcao("optDiaSemanaFixo", "Dia da Semana Fixo");
    optCorteSimples = opcao("optCorte_0", "Dia Corte Simples");
    optCorteComposto = opcao("optCorte_1", "Dia Corte Composto");
    linhaFormula->addLayout(opcoes);

    auto* dias = new QGridLayout;
    txtDataRec = caixa(frmDiasDireto, "txtDataRec");
    txtDataRecCJuros = caixa(frmDiasDireto, "txtDataRecCJuros");
    txtDataRecSJuros = caixa(frmDiasDireto, "txtDataRecSJuros");
    const QStringList tipos{QStringLiteral("Rotativo / Pró-rata:"), QStringLiteral("Parcelado Administradora:"),
                            QStringLiteral("Parcelado Lojista:")};
    const QList<QLineEdit*> principais{txtDataRec, txtDataRecCJuros, txtDataRecSJuros};
    // Rows 0 to 2 hold the three payment types, each with its label and its main day box.
    for (int i = 0; i < 3; ++i) {
        dias->addWidget(new QLabel(tipos.at(i), frmDiasDireto), i, 0);
        dias->addWidget(principais.at(i), i, 1);
    }
    // These three frames hold the extra boxes of the month-day, weekday and cut-day formulas;
    // escolheFormula shows only the one the formula needs.
    frmDiaMes = quadro(frmDiasDireto, "frmDiaMes");
    frmDiaSemana = quadro(frmDiasDireto, "frmDiaSemana");
    frmDiaCorte = quadro(frmDiasDireto, "frmDiaCorte");
    auto* mes = new QGridLayout(frmDiaMes);
    txtDiaMesDRec = caixa(frmDiaMes, "txtDiaMesDRec");
    txtDiaMesDRecCJuros = caixa(frmDiaMes, "txtDiaMesDRecCJuros");
    txtDiaMesDRecSJuros = caixa(frmDiaMes, "txtDiaMesDRecSJuros");
    auto* sem = new QGridLayout(frmDiaSemana);
    cboDataRec = semana(frmDiaSemana, "cboDataRec", true);
    cboDataRecCJuros = semana(frmDiaSemana, "cboDataRecCJuros", false);
    cboDataRecSJuros = semana(frmDiaSemana, "cboDataRecSJuros", false);
    auto* corte = new QGridLayout(frmDiaCorte);
    txtDiaCorte = caixa(frmDiaCorte, "txtDiaCorte");
    txtDiaCorteCJuros = caixa(frmDiaCorte, "txtDiaCorteCJuros");
    txtDiaCorteSJuros = caixa(frmDiaCorte, "txtDiaCorteSJuros");
    txtDataRec2 = caixa(frmDiaCorte, "txtDataRec2");
    txtDataRecCJuros2 = caixa(frmDiaCorte, "txtDataRecCJuros2");
    txtDataRecSJuros2 = caixa(frmDiaCorte, "txtDataRecSJuros2");
    const QList<QLineEdit*> mesDias{txtDiaMesDRec, txtDiaMesDRecCJuros, txtDiaMesDRecSJuros};
    const QList<QComboBox*> semanas{cboDataRec, cboDataRecCJuros, cboDataRecSJuros};
    const QList<QLineEdit*> cortes{txtDiaCorte, txtDiaCorteCJuros, txtDiaCorteSJuros};
    const QList<QLineEdit*> segundos{txtDataRec2, txtDataRecCJuros2, txtDataRecSJuros2};
    for (int i = 0; i < 3; ++i) {
        mes->addWidget(new QLabel(QStringLiteral("Dia:"), frmDiaMes), i, 0);
        mes->addWidget(mesDias.at(i), i, 1);
        sem->addWidget(semanas.at(i), i, 0);
        // A weekday list has no label of its own: it is heard by its row's.
        semanas.at(i)->setAccessibleName(tipos.at(i));
        corte->addWidget(new QLabel(QStringLiteral("Corte:"), frmDiaCorte), i, 0);
        corte->addWidget(cortes.at(i), i, 1);
        corte->addWidget(new QLabel(QStringLiteral("Dia:"), frmDiaCorte), i, 2);
        corte->addWidget(segundos.at(i), i, 3);
    }
    // Each frame spans the three type rows in its own column (2 to 4), and column 5 takes the
    // spare width.
    dias->addWidget(frmDiaMes, 0, 2, 3, 1);
    dias->addWidget(frmDiaSemana, 0, 3, 3, 1);
    dias->addWidget(frmDiaCorte, 0, 4, 3, 1);
    dias->setColumnStretch(5, 1);
    // Up to six characters, with a width set for "000,000".
    txtJuros = caixa(frmDiasDireto, "txtJuros", 6);
    txtJuros->setFixedWidth(txtJuros->fontMetrics().horizontalAdvance(QStringLiteral("000,000")) + 12);
    auto* juros = new QHBoxLayout;
    juros->addWidget(new QLabel(QStringLiteral("Juros por Atraso no Pagamento:"), frmDiasDireto));
    juros->addWidget(txtJuros);
    juros->addWidget(new QLabel(QStringLiteral("%"), frmDiasDireto));
    juros->addStretch(1);
    // The interest line runs below the three type rows across all six columns.
    dias->addLayout(juros, 3, 0, 1, 6);
    linhaFormula->addLayout(dias, 1);
    layout->addWidget(frmDiasDireto);

    // The fee grid, its arrows and the event configuration share one row.
    auto* tarifas = new QHBoxLayout;
    flgTarifa = new GradeTarifa(this);
    updTarifa = new cadlojas::SetasLinhas(this);
    updTarifa->setObjectName(QStringLiteral("updTarifa"));
    // No label beside the arrows: they are heard by the fees whose rows they add and remove.
    updTarifa->setAccessibleName(QStringLiteral("Tarifa (R$)"));
    updTarifa->setMinimumHeight(120);
    tarifas->addWidget(flgTarifa, 1);
    tarifas->addWidget(updTarifa);
    layout->addLayout(tarifas, 1);

    auto* eventos = quadro(this, "framEventos", QStringLiteral("Configuração de Eventos"));
    auto* linhaEventos = new QGridLayout(eventos);
    int contadores = 0;
    const auto contador = [&](const char* nome, const char* nomeUpd, const QString& rotulo, QLineEdit*& txt, QSpinBox*& upd) {
        // Three digits: a stored account text of 100 characters holds up to 101 events.
        txt = caixa(eventos, nome, 3);
        // The count can be changed only through the arrows; preencher and limpar also set the text
        // directly.
        txt->setReadOnly(true);
        txt->setText(QStringLiteral("0"));
        upd = new QSpinBox(eventos);
        upd->setObjectName(QString::fromLatin1(nomeUpd));
        // The arrows start at 0 to kMaximoContador; preencher widens the range for a record that
        // holds more.
        upd->setRange(0, kMaximoContador);
        upd->setFixedWidth(22);
        upd->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        // Only the arrows: the count shows in the box beside them.
        if (auto* valor = upd->findChild<QLineEdit*>())
            valor->hide();
        linhaEventos->addWidget(new QLabel(rotulo, eventos), contadores, 0);
        linhaEventos->addWidget(txt, contadores, 1);
        linhaEventos->addWidget(upd, contadores, 2);
        ++contadores;
        // An arrow step sets the box's text, and that text change rebuilds both account grids in
        // reconstroiContas.
        connect(upd, &QSpinBox::valueChanged, txt, [txt](int valor) { txt->setText(QString::number(valor)); });
        connect(txt, &QLineEdit::textChanged, this, [this] { reconstroiContas(); });
    };
    contador("txtQtdEventos", "updEvento", QStringLiteral("Qtd. de Eventos:"), txtQtdEventos, updEvento);
    contador("txtQtdSubContas", "updConta", QStringLiteral("Qtd. de Contas:"), txtQtdSubContas, updConta);
    // The stretch below the two counters keeps them at the top of the group.
    linhaEventos->setRowStretch(contadores, 1);
    tarifas->addWidget(eventos, 0, Qt::AlignTop);

    flgContasCredito = new GradeContas(QStringLiteral("flgContasCredito"));
    flgContasDebito = new GradeContas(QStringLiteral("flgContasDebito"));

    // What marks a located record as changed in its rates or terms.
    for (QRadioButton* o : {optDiasDireto, optDiasForaMes, optDiaFixo, optPeriodoFixo, optDiaSemanaFixo,
                            optCorteSimples, optCorteComposto})
        connect(o, &QRadioButton::clicked, this, [this] {
            // A click puts the frames shown in line with the chosen formula, then marks the record
            // as changed.
            escolheFormula(formula());
            emit marca();
        });
    for (QLineEdit* c : {txtDataRec, txtDataRecCJuros, txtDataRecSJuros, txtDataRec2, txtDataRecCJuros2, txtDataRecSJuros2,
                         txtDiaMesDRec, txtDiaMesDRecCJuros, txtDiaMesDRecSJuros, txtJuros})
        connect(c, &QLineEdit::textChanged, this, &QuadroDadosContabeis::marca);
    for (QLineEdit* c : {txtDataRec, txtDataRecCJuros, txtDataRecSJuros, txtDataRec2, txtDataRecCJuros2, txtDataRecSJuros2,
                         txtDiaMesDRec, txtDiaMesDRecCJuros, txtDiaMesDRecSJuros, txtJuros})
        c->installEventFilter(this);
    connect(flgTarifa, &GradeTarifa::alterado, this, &QuadroDadosContabeis::marca);
    connect(flgTarifa, &GradeTarifa::focado, this, &QuadroDadosContabeis::focoNaTarifa);
    // The arrows' down signal adds a fee row and their up signal removes the last one.
    connect(updTarifa, &cadlojas::SetasLinhas::baixo, flgTarifa, &GradeTarifa::incluiLinha);
    connect(updTarifa, &cadlojas::SetasLinhas::cima, flgTarifa, &GradeTarifa::excluiLinha);
    // Each account grid reports the focus with true for the credit grid and false for the debit
    // grid.
    connect(flgContasCredito, &GradeContas::focado, this, [this] { emit focoNasContas(true); });
    connect(flgContasDebito, &GradeContas::focado, this, [this] { emit focoNasContas(false); });
    limpar();
}

// The first checked option in this order gives its letter; with none checked the letter is 'D'.
QChar QuadroDadosContabeis::formula() const
{
    if (optDiasForaMes->isChecked())
        return u'M';
    if (optDiaFixo->isChecked())
        return u'F';
    if (optPeriodoFixo->isChecked())
        return u'P';
    if (optDiaSemanaFixo->isChecked())
        return u'S';
    if (optCorteSimples->isChecked())
        return u'K';
    if (optCorteComposto->isChecked())
        return u'C';
    return u'D';
}

// 'P' shows the month-day frame, 'S' the weekday frame, and 'K' or 'C' the cut frame. Only 'C'
// also shows the second day boxes, so 'K' shows the cut boxes without txtDataRec2 and its pair.
void QuadroDadosContabeis::escolheFormula(QChar letra)
{
    const QMap<QChar, QRadioButton*> opcoes{{u'D', optDiasDireto}, {u'M', optDiasForaMes}, {u'F', optDiaFixo},
                                            {u'P', optPeriodoFixo}, {u'S', optDiaSemanaFixo},
                                            {u'K', optCorteSimples}, {u'C', optCorteComposto}};
    opcoes.value(letra)->setChecked(true);
    frmDiaMes->setVisible(letra == u'P');
    frmDiaSemana->setVisible(letra == u'S');
    frmDiaCorte->setVisible(letra == u'K' || letra == u'C');
    for (QLineEdit* c : {txtDataRec2, txtDataRecCJuros2, txtDataRecSJuros2})
        c->setVisible(letra == u'C');
}

void QuadroDadosContabeis::limpar()
{
    flgTarifa->reinicia();
    emit marca();
    txtDataRec->clear();
    // The ranges go back to 0 to kMaximoContador before the values, since preencher may have
    // widened them.
    updConta->setRange(0, kMaximoContador);
    updEvento->setRange(0, kMaximoContador);
    updConta->setValue(0);
    updEvento->setValue(0);
    // The texts are set even when the arrows were already at 0, so the boxes always read "0".
    txtQtdEventos->setText(QStringLiteral("0"));
    txtQtdSubContas->setText(QStringLiteral("0"));
    // Back to 'D', which hides the month-day, weekday and cut frames.
    escolheFormula(u'D');
    emit marca();
    for (QLineEdit* c : {txtDataRec, txtDataRecSJuros, txtDataRecCJuros, txtDataRec2, txtDataRecSJuros2, txtDataRecCJuros2,
                         txtDiaCorte, txtDiaCorteCJuros, txtDiaCorteSJuros, txtDiaMesDRecCJuros, txtDiaMesDRecSJuros,
                         txtDiaMesDRec})
        c->clear();
    // Each weekday list goes back to Domingo (data 1).
    for (QComboBox* c : {cboDataRec, cboDataRecCJuros, cboDataRecSJuros})
        c->setCurrentIndex(0);
    // The account grids are emptied last, after the counter changes may already have rebuilt them.
    flgContasCredito->limpa();
    flgContasDebito->limpa();
    txtJuros->setText(QStringLiteral("0,00"));
}

void QuadroDadosContabeis::preencher(const ado::Recordset& r, const ado::RecordsetPtr& parcelas)
{
    // Clearing the fee grid first drops any instalment rows left by the previous record.
    flgTarifa->reinicia();
    // The record itself fills only the cash row. Its Advaloren2 and com-juros rates are always
    // "0,00", as the grid accepts nothing in those cells of that row.
    flgTarifa->defineLinha(0, {taxa(r.field(QStringLiteral("DCont_Tarifa"))), taxa(r.field(QStringLiteral("Dcont_Desconto"))),
                               taxa(r.field(QStringLiteral("DCont_Advaloren"))), QStringLiteral("0,00"), QStringLiteral("0,00")});
    const QVariant juros = r.field(QStringLiteral("DCont_Juros_Atraso_Adm"));
    // A null interest shows "0,00"; any other value is formatted with the pattern "##0.00".
    txtJuros->setText(juros.isNull() ? QStringLiteral("0,00") : regional::formatNumber(juros.toDouble(), QStringLiteral("##0.00")));

    // Instalment rows are read only from a set that is present, open and not empty.
    if (parcelas && parcelas->isOpen() && parcelas->recordCount() > 0) {
        flgTarifa->setVisible(false);
        // The last row's count builds every row up to it in one pass. The montaLinhas inside the
        // loop still adds rows when a larger count appears earlier, so with counts 2, 3 and 6 six
        // rows are built at once. Any instalment count the set does not hold keeps "0,00".
        parcelas->moveLast();
        flgTarifa->montaLinhas(parcelas->field(QStringLiteral("DCParc_Parcelas")).toInt());
        for (parcelas->moveFirst(); !parcelas->eof(); parcelas->moveNext()) {
            const int n = parcelas->field(QStringLiteral("DCParc_Parcelas")).toInt();
            flgTarifa->montaLinhas(n); // rows in any order still find their row
            // A count of 0 or less gives a row below 0; defineTaxa finds no cell there and nothing
            // is written.
            flgTarifa->defineLinha(n - 1, {taxa(parcelas->field(QStringLiteral("DCParc_Tarifa"))),
                                           taxa(parcelas->field(QStringLiteral("DCParc_Desconto"))),
                                           taxa(parcelas->field(QStringLiteral("DCParc_Advaloren"))),
                                           taxa(parcelas->field(QStringLiteral("DCParc_Advaloren2"))),
                                           taxa(parcelas->field(QStringLiteral("DCParc_Advaloren_ComJuros")))});
        }
        flgTarifa->setVisible(true);
    }

    // The stored letter is trimmed, and an empty letter counts as 'D'. Any other value that is not
    // exactly one of the seven letters leaves the options and frames as they were and skips the
    // formula's extra boxes.
    const QString letra = regional::apara(texto(r.field(QStringLiteral("DCont_F_Data_Rec"))));
    const QString letras = QStringLiteral("DMFPSKC");
    if (letra.isEmpty() || (letra.size() == 1 && letras.contains(letra.at(0)))) {
        const QChar f = letra.isEmpty() ? QChar(u'D') : letra.at(0);
        escolheFormula(f);
        // The meaning of these three fields depends on the formula: the day of the month for 'P',
        // the weekday number for 'S', and the cut day for 'K' and 'C'.
        const QVariant v1 = r.field(QStringLiteral("DCont_Proximo_Dia"));
        const QVariant v2 = r.field(QStringLiteral("DCont_PDia_Parc_Juros"));
        const QVariant v3 = r.field(QStringLiteral("DCont_PDia_Parc_Sem_Juros"));
        if (f == u'P') {
            txtDiaMesDRec->setText(v1.isNull() ? QStringLiteral("0") : texto(v1));
            txtDiaMesDRecCJuros->setText(v2.isNull() ? QStringLiteral("0") : texto(v2));
            txtDiaMesDRecSJuros->setText(v3.isNull() ? QStringLiteral("0") : texto(v3));
        } else if (f == u'S') {
            // Weekdays 1 to 7 become indexes 0 to 6; anything outside is clamped, so 0 or null
            // gives Domingo and 9 gives Sábado.
            cboDataRec->setCurrentIndex(std::clamp(v1.toInt() - 1, 0, 6));
            cboDataRecCJuros->setCurrentIndex(std::clamp(v2.toInt() - 1, 0, 6));
            cboDataRecSJuros->setCurrentIndex(std::clamp(v3.toInt() - 1, 0, 6));
        } else if (f == u'K' || f == u'C') {
            txtDiaCorte->setText(texto(v1));
            txtDiaCorteCJuros->setText(texto(v2));
            txtDiaCorteSJuros->setText(texto(v3));
            if (f == u'C') {
                txtDataRec2->setText(texto(r.field(QStringLiteral("DCont_Data_Recebimento2"))));
                txtDataRecCJuros2->setText(texto(r.field(QStringLiteral("DCont_DRec_Parc_Juros2"))));
                txtDataRecSJuros2->setText(texto(r.field(QStringLiteral("DCont_DRec_Parc_Sem_Juros2"))));
            }
        }
    }
    // A record written by other means may lack its revolving days: the box stays empty.
    txtDataRec->setText(texto(r.field(QStringLiteral("DCont_Data_Recebimento"))));
    txtDataRecCJuros->setText(texto(r.field(QStringLiteral("DCont_DRec_Parc_Juros"))));
    txtDataRecSJuros->setText(texto(r.field(QStringLiteral("DCont_DRec_Parc_Sem_Juros"))));

    const QString credito = texto(r.field(QStringLiteral("DCont_Conta_Receita")));
    const QString debito = texto(r.field(QStringLiteral("DCont_Conta_Despesa")));
    // Both grids take the larger event count and the larger account count of the two stored texts.
    const int eventos = std::max(contabil::qtdEventos(credito), contabil::qtdEventos(debito));
    const int contas = std::max(contabil::fnQtdSubContas(credito), contabil::fnQtdSubContas(debito));
    // While the two boxes are blocked, the arrow and text changes below do not each rebuild the
    // grids with half-set counts; one montaGridContas at the end does it. The blockers last until
    // the function returns.
    const QSignalBlocker semEventos(txtQtdEventos);
    const QSignalBlocker semContas(txtQtdSubContas);
    // A record stored with more events or accounts than the arrows reach shows them all, and
    // the arrows count from there.
    updEvento->setRange(0, std::max(kMaximoContador, eventos));
    updConta->setRange(0, std::max(kMaximoContador, contas));
    // With the box signals blocked, these values only move the arrows; the boxes get their text on
    // the next lines.
    updEvento->setValue(eventos);
    updConta->setValue(contas);
    txtQtdEventos->setText(QString::number(eventos));
    txtQtdSubContas->setText(QString::number(contas));
    // The grids are rebuilt from the stored texts rather than from what they show.
    montaGridContas(QString::number(eventos), QString::number(contas), credito, debito);
}

void QuadroDadosContabeis::lerPara(contabil::TelaContabil& t) const
{
    t.formula = formula();
    t.dataRec = txtDataRec->text();
    t.dataRecCJuros = txtDataRecCJuros->text();
    t.dataRecSJuros = txtDataRecSJuros->text();
    t.dataRec2 = txtDataRec2->text();
    t.dataRecCJuros2 = txtDataRecCJuros2->text();
    t.dataRecSJuros2 = txtDataRecSJuros2->text();
    t.diaMesDRec = txtDiaMesDRec->text();
    t.diaMesDRecCJuros = txtDiaMesDRecCJuros->text();
    t.diaMesDRecSJuros = txtDiaMesDRecSJuros->text();
    t.diaCorte = txtDiaCorte->text();
    t.diaCorteCJuros = txtDiaCorteCJuros->text();
    t.diaCorteSJuros = txtDiaCorteSJuros->text();
    // The weekday is read as the item's data, 1 to 7, not as its index.
    t.diaSemana = cboDataRec->currentData().toInt();
    t.diaSemanaCJuros = cboDataRecCJuros->currentData().toInt();
    t.diaSemanaSJuros = cboDataRecSJuros->currentData().toInt();
    t.juros = txtJuros->text();
    // Every fee row is read as displayed text, with the cash row first.
    t.tarifas = flgTarifa->linhas();
    t.contasCredito = flgContasCredito->texto();
    t.contasDebito = flgContasDebito->texto();
}

// An empty event count counts as 1 and an empty account count as 0. A text that paraNumero cannot
// read leaves the grids untouched. The counts are rounded and negatives become 0, so "2" and "3"
// give both grids 2 rows and 3 columns; then each is filled from position 1 with its text.
void QuadroDadosContabeis::montaGridContas(const QString& eventosTexto, const QString& contasTexto, const QString& credito,
                                           const QString& debito)
{
    const QString e = regional::apara(eventosTexto).isEmpty() ? QStringLiteral("1") : regional::apara(eventosTexto);
    const QString c = regional::apara(contasTexto).isEmpty() ? QStringLiteral("0") : regional::apara(contasTexto);
    const auto eventos = regional::paraNumero(e);
    const auto contas = regional::paraNumero(c);
    if (!eventos || !contas)
        return;
    const int linhas = std::max(0, int(std::nearbyint(*eventos)));
    const int colunas = std::max(0, int(std::nearbyint(*contas)));
    for (GradeContas* g : {flgContasCredito, flgContasDebito})
        g->defineForma(linhas, colunas);
    flgContasCredito->preenche(credito);
    flgContasDebito->preenche(debito);
}

void QuadroDadosContabeis::reconstroiContas()
{
    // The grids' current texts are read before they are reshaped, so the codes survive a change of
    // counts as far as preenche can place them.
    montaGridContas(txtQtdEventos->text(), txtQtdSubContas->text(), flgContasCredito->texto().trimmed(),
                    flgContasDebito->texto().trimmed());
}

// tipo 1 is a main day box, 2 a second day box and 3 a month-day box. Only a main box with formula
// 'F' or 'M', or a month-day box with 'P', is checked with faixa set. A non-empty message shows an
// error and clears the box, and the clearing in turn emits marca.
void QuadroDadosContabeis::verificaDia(QLineEdit* caixa, int tipo)
{
    const QChar f = formula();
    const bool faixa = (tipo == 1 && (f == u'F' || f == u'M')) || (tipo == 3 && f == u'P');
    const QString mensagem = contabil::verificaDia(caixa->text(), faixa);
    if (mensagem.isEmpty())
        return;
    ui::msgBox(mensagem, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Atenção!"));
    caixa->clear();
}

bool QuadroDadosContabeis::eventFilter(QObject* objeto, QEvent* evento)
{
    // This filter is on the grids only after somenteLeitura. There, every key press or release
    // other than the arrows, Tab and Backtab is swallowed, so the grids still move but are never
    // written.
    if (m_somenteLeitura && qobject_cast<QTableWidget*>(objeto)
        && (evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease)) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        const bool navega = tecla == Qt::Key_Up || tecla == Qt::Key_Down || tecla == Qt::Key_Left || tecla == Qt::Key_Right
                            || tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab;
        return !navega;
    }
    auto* caixa = qobject_cast<QLineEdit*>(objeto);
    // Only writable boxes go further; a read-only box is handled as usual.
    if (!caixa || caixa->isReadOnly())
        return QWidget::eventFilter(objeto, evento);
    if (caixa == txtJuros) {
        if (evento->type() == QEvent::FocusIn) {
            // The zero delay runs after Qt's own focus handling has selected the text, so the
            // cursor ends at the start with nothing selected.
            QTimer::singleShot(0, txtJuros, [this] { txtJuros->deselect(); txtJuros->setCursorPosition(0); });
        } else if (evento->type() == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            const QString t = tecla->text();
            if (t.size() == 1 && t.at(0).isPrint()) {
                // teclaJuros decides each printable key. No answer swallows the key. A different
                // character is inserted instead of the typed one, which is then swallowed. The
                // same character is let through as typed.
                const auto aceita = contabil::teclaJuros(txtJuros->text(), t.at(0));
                if (aceita && *aceita != t.at(0))
                    txtJuros->insert(QString(*aceita));
                return !aceita || *aceita != t.at(0);
            }
        } else if (evento->type() == QEvent::KeyRelease) {
            // After each key release the text is normalised by juroAposTecla; it is set only when
            // it changes, so no extra marca is emitted.
            const QString depois = contabil::juroAposTecla(txtJuros->text());
            if (depois != txtJuros->text())
                txtJuros->setText(depois);
        }
        return QWidget::eventFilter(objeto, evento);
    }
    if (evento->type() == QEvent::FocusOut) {
        // The main day boxes are type 1, their second boxes type 2, and any other filtered box,
        // which is a month-day box, type 3.
        const int tipo = (caixa == txtDataRec || caixa == txtDataRecCJuros || caixa == txtDataRecSJuros) ? 1
                         : (caixa == txtDataRec2 || caixa == txtDataRecCJuros2 || caixa == txtDataRecSJuros2) ? 2 : 3;
        verificaDia(caixa, tipo);
    }
    return QWidget::eventFilter(objeto, evento);
}

void QuadroDadosContabeis::somenteLeitura()
{
    // No box keeps what is typed into it.
    for (QLineEdit* c : findChildren<QLineEdit*>())
        c->setReadOnly(true);
    // Disabled: the options, the interest, the counters and every day box but those of a fixed
    // day of the month. Those, the weekday lists and the counters' arrows stay enabled and
    // change nothing that is kept.
    for (QWidget* w : QList<QWidget*>{optCorteSimples, optCorteComposto, optDiaFixo, optDiasDireto, optDiaSemanaFixo,
                                      optDiasForaMes, optPeriodoFixo, txtDiaCorte, txtDiaCorteCJuros, txtDiaCorteSJuros,
                                      txtDataRec, txtDataRecCJuros, txtDataRecSJuros, txtDataRec2, txtDataRecCJuros2,
                                      txtDataRecSJuros2, txtJuros, txtQtdEventos, txtQtdSubContas})
        w->setEnabled(false);
    // The arrows stay enabled but read-only, so the counts cannot change.
    for (QSpinBox* upd : {updEvento, updConta})
        upd->setReadOnly(true);
    // Hiding the arrows means no fee row can be added or removed.
    updTarifa->hide();
    // The grids keep their focus and scrolling; no key writes them.
    m_somenteLeitura = true;
    // The filter added here is the one the read-only branch of eventFilter relies on.
    for (QTableWidget* g : QList<QTableWidget*>{flgTarifa, flgContasCredito, flgContasDebito})
        g->installEventFilter(this);
}
