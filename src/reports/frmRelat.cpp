/*
 * Runs the reports form. The constructor loads it once: it fills the plan types and the lookup
 * combos, then lists the reports this user may open. Choosing a report shows only that report's
 * panel. Printing runs the checks for the chosen code, reads the panel into a FiltrosRelat and
 * adds the user's administrators (and, for some codes, the store hierarchy). It then hands the
 * plan from fnPlanoRelatorio, or from fnPlanoCarta for the letter 4626, to the form's report
 * control. The load and the print each run inside protegido.
 */
#include "reports/frmRelat.h"

#include "access/VerificaAcesso.h"
#include "platform/clock/Clock.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "reports/CartaRelat.h"
#include "reports/CatalogoRelat.h"
#include "shell/LoginState.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/cadastro/ImpressaoCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/funcs/HierarquiaLoja.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/mdi/OpenForms.h"
#include "shell/regional/Regional.h"
#include "shell/report/ConexaoRelatorio.h"
#include "shell/sql/FuncSQL.h"
#include "shell/widgets/ComboDados.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString strConexao()
{
    return fnStrConexao(gsSistema, false);
}

// The store of a combo as the hierarchy lookup takes it; error 13 or 6 for a code that is
// no whole number or too large.
qint32 numeroLoja(const QString& texto)
{
    const auto loja = regional::paraNumero(texto);
    if (!loja)
        throw RunTimeError(13, QStringLiteral("frmRelat"), QStringLiteral("Type mismatch"));
    // The range is checked before the cast, because converting a double outside qint32's range is
    // undefined: "3000000000" raises error 6, while "-5" passes as -5.
    if (*loja < -2147483648.0 || *loja > 2147483647.0)
        throw RunTimeError(6, QStringLiteral("frmRelat"), QStringLiteral("Overflow"));
    return qint32(*loja);
}

// The lookups and the combos they fill, in the order the load runs them.
struct Consulta {
    // The stored-procedure call given to ExecutarSpSQL; a null here means the user's
    // administrators, read through fnAdministradorasDoUsuario instead.
    const char* comando;
    // The column whose text the bound combos show.
    const char* lista;
    // The column each combo binds as its code, later read back as boundText.
    const char* codigo;
    QStringList combos;
};

// Builds control names from a base and panel numbers, e.g. nomes("dcLoja", {0, 1}) gives "dcLoja0"
// and "dcLoja1".
QStringList nomes(const char* base, std::initializer_list<int> numeros)
{
    QStringList l;
    for (int n : numeros)
        l << QLatin1String(base) + QString::number(n);
    return l;
}

} // namespace

frmRelat::frmRelat(QWidget* parent)
    : QWidget(parent)
{
    // The widgets are built before anything looks them up by name, since every later step finds
    // its controls through ctl.
    montaTela();
    ligaRegras();
    cmdAjuda->setEnabled(false);
    connect(lstRelat, &QListWidget::itemSelectionChanged, this, &frmRelat::lstRelat_Click);
    connect(cmdImprime, &QPushButton::clicked, this, &frmRelat::cmdImprime_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmRelat::cmdLimpar_Click);
    connect(cmdSair, &QPushButton::clicked, this, &QWidget::close);
    // Counted at once: the window takes itself off when it goes, whether its load went
    // through or not.
    sbContaFormAberto(this);
    // The load runs inside the constructor, so every lookup query runs before the window first
    // shows.
    carrega();
}

frmRelat::~frmRelat() = default;

void frmRelat::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window is placed only on its first show, so later shows keep where the user moved it.
    // Inside an MDI area the subwindow frame is moved, because the form's own position is relative
    // to that frame.
    if (!m_posicionado) {
        m_posicionado = true;
        auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget());
        (janela ? static_cast<QWidget*>(janela) : this)->move(cadastro::twips(50), cadastro::twips(50));
    }
}

void frmRelat::carrega()
{
    // The steps run in this order inside protegido; an error in any step skips the rest, and then
    // cmdLimpar_Click is not run either.
    const bool carregou = protegido(FraseErro::Operacao, [&] {
        sbCarregaTipoPlano();
        sbDatasIniciais();
        carregaConsultas();
        for (int painel : {10, 2, 3, 6})
            sbRegraExportacao(painel);
        sbPadroesAging();
        montaLista();
    });
    if (carregou)
        cmdLimpar_Click();
}

// Fills one plan list into the eight cboTipoPlano combos, whose indexes 0–3 and 5–8 match the
// values of kPlano in filtros, and gives each item the plan number as its data. The combos are
// cleared before the recordset is tested, so a null or closed result leaves them empty rather than
// holding old items.
void frmRelat::sbCarregaTipoPlano()
{
    const ado::RecordsetPtr rs = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_TIPO_PLANO NULL"), strConexao());
    QList<QComboBox*> combos;
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8}) {
        combos << ctl<QComboBox>(QStringLiteral("cboTipoPlano_%1").arg(i));
        combos.last()->clear();
    }
    if (!rs || !rs->isOpen())
        return;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QString texto = rs->field(QStringLiteral("TP_Descricao")).toString();
        // The code's leading digits: "03" is plan 3.
        const int numero = int(regional::numeroInicial(rs->field(QStringLiteral("TP_Codigo")).toString()));
        for (QComboBox* c : combos)
            c->addItem(texto, numero);
    }
    // No plan is chosen after the load: with index -1, filtros reads plan number 0.
    for (QComboBox* c : combos)
        c->setCurrentIndex(-1);
}

// Runs each lookup once and binds its recordset to every combo in its list, so one product query
// feeds ten panels. Each recordset is also pushed to m_consultas.
void frmRelat::carregaConsultas()
{
    const QString cs = strConexao();
    // Panels 2, 10 and 12 share one status list, everything but 'CO', for all three of their
    // status combos.
    const QStringList statusD = QStringList{"dcConcMF2", "dcConcMV2", "dcConcMB2", "dcConcMF10", "dcConcMV10", "dcConcMB10",
                                            "dcConcMF12", "dcConcMV12", "dcConcMB12"};
    // Panel 6's three status lookups differ: MV takes '  ','CM','DL','DV','EM'; MF adds 'CA'; MB
    // leaves out 'DL' as well.
    const Consulta consultas[] = {
        {"CNC_CONS_SC_IN IN('  ','CM','DL','DV','EM')", "SC_Descricao", "SC_Codigo", {QStringLiteral("dcConcMV6")}},
        {"CNC_CONS_SC_IN IN('  ','CM','DL','DV','EM','CA')", "SC_Descricao", "SC_Codigo", {QStringLiteral("dcConcMF6")}},
        {"CNC_CONS_SC_IN IN('  ','CM','DV','EM')", "SC_Descricao", "SC_Codigo", {QStringLiteral("dcConcMB6")}},
        {"CNC_CONS_SC_IN NOT IN ('CO')", "SC_Descricao", "SC_Codigo", statusD},
        {"CNC_CONS_SC", "SC_Descricao", "SC_Codigo", {QStringLiteral("dcConcMV1")}},
        {"CNC_CONS_SC_IN IN('DV','DL')", "SC_Descricao", "SC_Codigo",
         {QStringLiteral("dcConcMF3"), QStringLiteral("dcConcMV3"), QStringLiteral("dcConcMB3")}},
        {"CNC_CONS_ARQS NULL, NULL, NULL", "ArqS_Nome_Exportacao", "ArqS_Num_Exportador", nomes("dcExportador", {2, 3, 6, 10, 12})},
        {"CNC_CONS_PROD NULL, NULL", "Prod_Nome_Produto", "Prod_Codigo", nomes("dcProduto", {1, 2, 3, 5, 6, 9, 10, 12, 13, 14})},
        {nullptr, "Adm_Nome_Administradora", "Adm_Codigo_Admin", nomes("dcAdmin", {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17})},
        {"CNC_CONS_LOJA NULL, NULL, NULL, NULL", "Loj_Nome_Loja", "Loj_Numero_Loja",
         nomes("dcLoja", {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 14, 15, 16, 17})},
        {"CNC_CONS_JUST NULL", "just_desc", "just_codigo", {QStringLiteral("dcJustificativa")}},
    };
    for (const Consulta& c : consultas) {
        // The administrators come from the access-control base: all of them for the
        // superuser, else those linked to the login (quoted as any text).
        const ado::RecordsetPtr rs = c.comando ? goConexao->ExecutarSpSQL(QLatin1String(c.comando), cs) : fnAdministradorasDoUsuario();
        m_consultas.push_back(rs);
        for (const QString& combo : c.combos)
            ctl<ComboDados>(combo)->setRowSource(rs, QLatin1String(c.lista), QLatin1String(c.codigo));
    }
}

// Lists only the catalogue entries whose menu option exists and that gsUsuario may access, in
// catalogue order.
void frmRelat::montaLista()
{
    lstRelat->clear();
    for (const EntradaCatalogo& e : fnCatalogoRelatorios()) {
        if (!fnOpcaoMenuExiste(QString::number(e.codigo)))
            continue;
        if (!fnVerificaAcesso(gsUsuario, e.codigo))
            continue;
        // Passing lstRelat adds the item to the list, which owns it; the clear() above deletes the
        // items of an earlier fill.
        auto* item = new QListWidgetItem(e.texto, lstRelat);
        // The report code kept here is what lstRelat_Click and cmdImprime_Click read back.
        item->setData(Qt::UserRole, e.codigo);
    }
}

void frmRelat::lstRelat_Click()
{
    protegido(FraseErro::Operacao, [&] {
        // Every panel is hidden first, so only the chosen report's panel stays visible; with no
        // selection, or with a code missing from the catalogue, all stay hidden.
        for (QWidget* painel : m_paineis)
            painel->hide();
        const QList<QListWidgetItem*> escolhidos = lstRelat->selectedItems();
        if (escolhidos.isEmpty())
            return;
        // Only the first selected item counts.
        const int codigo = escolhidos.first()->data(Qt::UserRole).toInt();
        const EntradaCatalogo* e = fnEntradaCatalogo(codigo);
        if (!e)
            return;
        ctl<QWidget>(e->painel)->show();
        lblDesc->setText(e->descricao);
        // Reports 4620–4622 share panel 10: Frame14 shows only for 4621, and the view combo goes
        // back to its first item on each choice.
        if (codigo >= 4620 && codigo <= 4622) {
            ctl<QWidget>(QStringLiteral("Frame14"))->setVisible(codigo == 4621);
            ctl<QComboBox>(QStringLiteral("cmbVisualizar"))->setCurrentIndex(0);
        }
        lblMensagemRelat->hide();
    });
}

// Reads the report's panel into FiltrosRelat through control names made of a base and the panel
// number; e.g. 4617 maps to panel 6 and so reads dcLoja6 and dcAdmin6. The generic reads give
// empty values for controls a panel lacks. The panel-specific controls are used without a null
// check. A code missing from kPainel returns the defaults, with hoje left unset.
relat::FiltrosRelat frmRelat::filtros(int codigo) const
{
    // Report code to panel number; 4616–4618 share panel 6, 4620–4622 panel 10 and 4623–4624 panel
    // 11.
    static const QHash<int, int> kPainel = {{4610, 0}, {4611, 1}, {4612, 2}, {4613, 3}, {4614, 4}, {4615, 5},
                                            {4616, 6}, {4617, 6}, {4618, 6}, {4619, 9}, {4627, 14}, {4628, 15},
                                            {4620, 10}, {4621, 10}, {4622, 10}, {4623, 11}, {4624, 11}, {4625, 12},
                                            {4632, 16}, {4633, 17}};
    // Panel number to the index of its cboTipoPlano combo, e.g. panel 6 uses cboTipoPlano_5 and
    // panel 12 cboTipoPlano_8; panels not listed keep the default plano.
    static const QHash<int, int> kPlano = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {6, 5}, {9, 6}, {10, 7}, {12, 8}};
    const int n = kPainel.value(codigo, -1);
    relat::FiltrosRelat f;
    if (n < 0)
        return f;
    const QString num = QString::number(n);
    const auto combo = [&](const QString& nome) -> relat::ComboValor {
        const ComboDados* c = ctl<ComboDados>(nome);
        return c ? relat::ComboValor{c->boundText(), c->currentText()} : relat::ComboValor{};
    };
    const auto marcado = [&](const QString& nome) {
        const auto* b = ctl<QAbstractButton>(nome);
        return b && b->isChecked();
    };
    const auto periodo = [&](const QString& marca, const QString& inicio, const QString& fim) -> relat::Periodo {
        // A period needs all three of its controls; if any is missing, the default Periodo is
        // returned.
        if (!ctl<QCheckBox>(marca) || !ctl<QDateEdit>(inicio) || !ctl<QDateEdit>(fim))
            return {};
        return {marcado(marca), ctl<QDateEdit>(inicio)->date(), ctl<QDateEdit>(fim)->date()};
    };
    f.loja = combo(QStringLiteral("dcLoja") + num);
    f.admin = combo(QStringLiteral("dcAdmin") + num);
    f.produto = combo(QStringLiteral("dcProduto") + num);
    f.concMV = combo(QStringLiteral("dcConcMV") + num);
    f.concMF = combo(QStringLiteral("dcConcMF") + num);
    f.concMB = combo(QStringLiteral("dcConcMB") + num);
    f.exportador = combo(QStringLiteral("dcExportador") + num);
    // The generic period reads chkPeriodoN, dtpDataInicN and dtpDataFimN; panels 12, 16 and 17
    // then overwrite it from their own controls below.
    f.periodo = periodo(QStringLiteral("chkPeriodo") + num, QStringLiteral("dtpDataInic") + num, QStringLiteral("dtpDataFim") + num);
    if (n == 9)
        f.periodo2 = periodo(QStringLiteral("chkPeriodo92"), QStringLiteral("dtpDataInic91"), QStringLiteral("dtpDataFim92"));
    if (n == 16) {
        // On panel 16, periodo is the movement period and periodo2 the payment period, the reverse
        // of panel 9.
        f.periodo = periodo(QStringLiteral("chkPeriodo16"), QStringLiteral("dtpDataInic12"), QStringLiteral("dtpDataFim12"));
        f.periodo2 = periodo(QStringLiteral("chkPeriodo18"), QStringLiteral("dtpDataInic14"), QStringLiteral("dtpDataFim14"));
        f.justificativa = combo(QStringLiteral("dcJustificativa"));
        const auto* tipo = ctl<QComboBox>(QStringLiteral("cboTipoConciliacao"));
        f.tipoConciliacao = tipo->currentIndex();
        f.textoTipoConciliacao = tipo->currentText();
        f.ajustes = marcado(QStringLiteral("chkAjustes16"));
    }
    if (n == 10) {
        const auto* visualizar = ctl<QComboBox>(QStringLiteral("cmbVisualizar"));
        f.tipoDados = visualizar->currentIndex();
        f.visualizar = visualizar->currentText();
        f.porAdmin = marcado(QStringLiteral("optAdmProd10_0"));
    }
    if (n == 12) {
        f.periodo = periodo(QStringLiteral("chkPeriodo12"), QStringLiteral("dtDataIni"), QStringLiteral("dtDataFin"));
        f.porDataTrans = marcado(QStringLiteral("OptRelVendasParcPorDataTrans"));
        f.porLoja = marcado(QStringLiteral("OptRelVendasParcLoja"));
        // The box is turned into its leading digits, e.g. "12x" gives 12 and no digits give 0.
        f.parcelas = relat::fnNumeroParcelas(ctl<QLineEdit>(QStringLiteral("txtParcelas"))->text());
    }
    if (n == 14 || n == 15)
        f.dataBase = ctl<QDateEdit>(QStringLiteral("dtpDataBase") + num)->date();
    if (n == 17) {
        f.periodo = periodo(QStringLiteral("chkPeriodo17"), QStringLiteral("dtpDataInic13"), QStringLiteral("dtpDataFim13"));
        f.dataBase = ctl<QDateEdit>(QStringLiteral("dtpDataRef"))->date();
    }
    if (n == 14) {
        f.diasNivel = ctl<QLineEdit>(QStringLiteral("txtRangeDias"))->text();
        f.qtdNiveis = ctl<QLineEdit>(QStringLiteral("txtQtdRange"))->text();
        // Anything but option 0 checked counts as overdue, so a panel with neither option checked
        // also reads as Vencido.
        f.vencido = !marcado(QStringLiteral("optTipoAging_0"));
        f.ajustes = marcado(QStringLiteral("chkAjusteAging"));
    }
    // hoje comes from the application clock when the panel is read, so defaults worked out from it
    // follow the day of the print.
    f.hoje = appclock::now().date();
    f.filtroExportacao = marcado(QStringLiteral("chkFiltroExportacao") + num);
    // These are read for every panel; where optStatusExportacaoN_0 does not exist, marcado gives
    // false and exportados reads true. In the same way, analitico reads false where the option is
    // missing.
    f.exportados = !marcado(QStringLiteral("optStatusExportacao%1_0").arg(n));
    f.analitico = marcado(QStringLiteral("optTipoRelatorio%1_0").arg(n));
    f.quebraData = marcado(QStringLiteral("chkQuebraEstratificacao"));
    // The date basis of each panel that has one: its own pair of options.
    if (n == 1)
        f.porDataTrans = marcado(QStringLiteral("OptRelSinteticoPorDataTrans"));
    else if (n == 2)
        f.porDataTrans = marcado(QStringLiteral("OptRelEstratifPorDataTrans"));
    if (kPlano.contains(n)) {
        const QComboBox* plano = ctl<QComboBox>(QStringLiteral("cboTipoPlano_%1").arg(kPlano.value(n)));
        // The plan keeps its index, its number (0 when nothing is chosen) and its text.
        f.plano = {plano->currentIndex(), plano->currentIndex() >= 0 ? plano->currentData().toInt() : 0, plano->currentText()};
    }
    if (n == 0) {
        f.valores = marcado(QStringLiteral("chkValores0"));
        f.intervalo = ctl<QLineEdit>(QStringLiteral("txtIntervaloValor0"))->text();
        f.valorInic = ctl<QLineEdit>(QStringLiteral("txtValorInic0"))->text();
        f.valorFim = ctl<QLineEdit>(QStringLiteral("txtValorFim0"))->text();
    }
    return f;
}

// The checks run in this order and each can stop the print with a message: the letter 4626 leaves
// early, then come the aging boxes, the evolution period, the value interval and the instalment
// sales. The filters are read only after these checks, so the corrections they write back (days
// "1", parcelas as a number) are included.
void frmRelat::cmdImprime_Click()
{
    protegido(FraseErro::Operacao, [&] {
        const QString conexaoDSN = fnConexaoRelatorioDSN();
        const QString cs = strConexao();
        const QString prefixo = fnPrefixoParametro(cs);
        const QString sufixo = fnSufixoBanco(cs);
        const QList<QListWidgetItem*> escolhidos = lstRelat->selectedItems();
        if (escolhidos.isEmpty())
            return;
        const int codigo = escolhidos.first()->data(Qt::UserRole).toInt();
        const EntradaCatalogo* entrada = fnEntradaCatalogo(codigo);
        if (!entrada)
            return;
        if (codigo == 4626) {
            sbImprimeCarta(sufixo, conexaoDSN);
            return;
        }
        if (codigo == 4627 && !sbConfereAging())
            return;
        // Shows a refusal and moves focus to the offending box, if one is given; true means the
        // print stops.
        const auto recusado = [](const std::optional<relat::Recusa>& recusa, QWidget* foco) {
            if (!recusa)
                return false;
            ui::msgBox(recusa->mensagem, ui::Buttons::Ok, ui::Icon::Exclamation, recusa->titulo);
            if (foco)
                foco->setFocus();
            return true;
        };
        if (codigo >= 4620 && codigo <= 4622) {
            // The evolution check reads panel 10's period controls directly rather than through
            // filtros.
            const QCheckBox* marca = ctl<QCheckBox>(QStringLiteral("chkPeriodo10"));
            const relat::Periodo periodo{marca->isChecked(), ctl<QDateEdit>(QStringLiteral("dtpDataInic10"))->date(),
                                         ctl<QDateEdit>(QStringLiteral("dtpDataFim10"))->date()};
            if (recusado(relat::fnConferePeriodoEvolucao(periodo), nullptr))
                return;
        }
        if (codigo == 4610) {
            auto* intervalo = ctl<QLineEdit>(QStringLiteral("txtIntervaloValor0"));
            if (recusado(relat::fnConfereIntervaloValor(intervalo->text()), intervalo))
                return;
        }
        if (codigo == 4625 && !sbConfereVendasParceladas())
            return;
        relat::FiltrosRelat f = filtros(codigo);
        // The hierarchy is looked up only when a store is chosen; a store code that is no number
        // throws from numeroLoja and ends the print inside protegido.
        if ((codigo == 4610 || codigo == 4625) && !f.loja.codigo.isEmpty())
            f.hierarquiaLoja = fnHierarquiaLoja(numeroLoja(f.loja.codigo), true);
        relat::AdmsUsuario adms;
        // The superuser leaves adms empty, meaning every administrator; any other user gets a
        // list, which may hold no codes.
        if (!fnEhSuperUsuario(gsUsuario)) {
            QStringList codigos;
            // Each code comes quoted, so the outer quotes are cut and doubled quotes are undone,
            // e.g. "'01'" gives 01 and "'O''B'" gives O'B.
            for (const QString& c : fnListaAdmUsuario(gsUsuario.toUpper()).split(u',', Qt::SkipEmptyParts))
                codigos << c.trimmed().mid(1, c.trimmed().size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
            adms = codigos;
        }
        if (codigo == 4625) {
            // When the lookup returned a blank hierarchy, the chosen store's own number becomes
            // it, e.g. store 12 gives "12".
            if (!f.loja.codigo.isEmpty() && f.hierarquiaLoja.trimmed().isEmpty())
                f.hierarquiaLoja = QString::number(numeroLoja(f.loja.codigo));
            // The total is worked out before the plan and goes into f.totalVendas. No total (a
            // failed query, already reported) stops the print without another message. A zero
            // total counts as an empty selection: it beeps, shows a message and stops.
            const std::optional<qint64> total = fnTotalVendasParceladas(f, cs, adms);
            if (!total)
                return;
            if (*total == 0) {
                QApplication::beep();
                ui::msgBox(QStringLiteral("Não há registros de acordo com a seleção!"), ui::Buttons::Ok, ui::Icon::Information,
                           QStringLiteral("Atenção!"));
                return;
            }
            f.totalVendas = *total;
        }
        const relat::PlanoRelatorio plano = relat::fnPlanoRelatorio(codigo, f, prefixo, cs, adms);
        relat::sbExecutaPlano(cadastro::controleRelatorio(this), plano, sufixo, conexaoDSN);
    });
}

bool frmRelat::sbConfereAging()
{
    // An empty days box (blanks only, as the mask leaves it) counts one day per level; a
    // number of levels left blank is asked for again instead of failing as a conversion.
    auto* dias = ctl<QLineEdit>(QStringLiteral("txtRangeDias"));
    if (dias->text().trimmed().isEmpty())
        dias->setText(QStringLiteral("1"));
    auto* niveis = ctl<QLineEdit>(QStringLiteral("txtQtdRange"));
    if (relat::fnNumeroNivel(dias->text()) && relat::fnNumeroNivel(niveis->text()))
        return true;
    ui::msgBox(QStringLiteral("Você deve digitar um valor numérico!"), ui::Buttons::Ok, ui::Icon::None);
    (relat::fnNumeroNivel(dias->text()) ? niveis : dias)->setFocus();
    return false;
}

// Rewrites txtParcelas as its leading number before the check, so "3 parc" becomes "3" and a box
// with no digits becomes "0". The period is refused only when it is ticked and ends before it
// starts; the same day at both ends passes.
bool frmRelat::sbConfereVendasParceladas()
{
    auto* parcelas = ctl<QLineEdit>(QStringLiteral("txtParcelas"));
    parcelas->setText(QString::number(relat::fnNumeroParcelas(parcelas->text())));
    auto* fim = ctl<QDateEdit>(QStringLiteral("dtDataFin"));
    if (ctl<QCheckBox>(QStringLiteral("chkPeriodo12"))->isChecked() && fim->date() < ctl<QDateEdit>(QStringLiteral("dtDataIni"))->date()) {
        ui::msgBox(QStringLiteral("Data Final Inválida."), ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Atenção!"));
        fim->setFocus();
        return false;
    }
    return true;
}

std::optional<qint64> frmRelat::fnTotalVendasParceladas(const relat::FiltrosRelat& f, const QString& cs, const relat::AdmsUsuario& adms)
{
    // A total that cannot be read is said so, and nothing is printed: it is no empty
    // selection.
    try {
        const ado::RecordsetPtr rs = goConexao->ExecutarQuerySQL(relat::fnSqlTotalVendasParceladas(f, cs, adms), cs);
        // A null, closed or empty result counts as total 0, which the caller reports as no
        // records.
        if (!rs || !rs->isOpen() || (rs->bof() && rs->eof()))
            return 0;
        rs->moveFirst();
        return relat::fnEscala4(rs->field(QStringLiteral("Tot_Valor")));
    } catch (const RunTimeError& erro) {
        ui::msgBox(QStringLiteral("Erro na consulta do Total de Vendas Parceladas.\r\n") + QString::number(erro.number()) + QStringLiteral("  ")
                       + erro.description(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Atenção!"));
        return std::nullopt;
    }
}

// The letter reads panel 13's combos, dtpDataBase and chkAjustes itself instead of through
// filtros, and unlike filtros it checks none of them for null. When fnDadosCarta gives nothing,
// the method returns without printing.
void frmRelat::sbImprimeCarta(const QString& sufixo, const QString& conexaoDSN)
{
    const QDate hoje = appclock::now().date();
    const auto combo = [&](const char* nome) {
        const ComboDados* c = ctl<ComboDados>(QLatin1String(nome));
        return relat::ComboValor{c->boundText(), c->currentText()};
    };
    const QDate base = ctl<QDateEdit>(QStringLiteral("dtpDataBase"))->date();
    const std::optional<relat::DadosCarta> dados =
        relat::fnDadosCarta(combo("dcAdmin13"), combo("dcProduto13"), base, ctl<QCheckBox>(QStringLiteral("chkAjustes"))->isChecked(), strConexao());
    if (!dados)
        return;
    relat::sbExecutaPlano(cadastro::controleRelatorio(this), relat::fnPlanoCarta(*dados, base, hoje), sufixo, conexaoDSN);
}
