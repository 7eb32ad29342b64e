/*
 * Tests the inquiry form frmConcilCons, opened from the main window through abreConsulta, and the
 * modal list it opens from Localizar. Each test logs in with entra, opens or reuses the form, sets
 * filters through the widgets' object names, and then queues either an esperaLista recorder or an
 * answer for the expected message box before clicking, since the click blocks while a modal is
 * shown. PesquisaTest repeats searches for two dialect names passed to entra. Globals such as
 * grsConsulta, gbVisaoParcela, gbVisaoModalidade and giFormsAbertos are checked after the list
 * closes, to show what it leaves behind.
 */
#include "concil/ConcilFixture.h"
#include "concil/frmConcilCons.h"
#include "concil/frmConcilConsGrid.h"
#include "shell/LoginState.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "support/BotaoAcessivel.h"
#include "support/QtPrinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>

namespace {

const QString kNenhum = QStringLiteral("Não foram encontrados registros!");
const QString kNumerico = QStringLiteral("Você deve digitar um valor numérico!");

QStringList itens(QWidget* form, const char* combo)
{
    QStringList textos;
    auto* c = form->findChild<QComboBox*>(QLatin1String(combo));
    // A missing combo and an empty combo both give an empty list; the look-up failure test relies
    // on this for the combos that were not filled.
    for (int i = 0; c && i < c->count(); ++i)
        textos << c->itemText(i);
    return textos;
}

bool habilitado(QWidget* form, const char* nome)
{
    auto* w = form->findChild<QWidget*>(QLatin1String(nome));
    // A missing widget records a failure and counts as disabled, so the calling test carries on.
    EXPECT_NE(w, nullptr) << nome;
    return w && w->isEnabled();
}

// What the list showed while it was open.
struct Lista {
    QString titulo;
    // -1 marks a list that was never shown, as distinct from one shown with zero rows.
    int linhas = -1;
    int colunasVisiveis = 0;
    QStringList nsus;
    QString painel1;
    QString painel2;
    bool visaoModalidade = false;
};

} // namespace

class ConsultaTest : public ConcilFixture {
protected:
    // Scripts the list that the search opens, noting what it shows.
    void esperaLista(Lista& lista)
    {
        // The recorder holds the Lista by reference, so it must outlive the click that opens the
        // list. colunasVisiveis is added to, not reset, so each Lista records one opening.
        script.onModal([&lista](QDialog& d) {
            lista.titulo = d.windowTitle();
            auto* grade = d.findChild<GradeDados*>(QStringLiteral("dgCons"));
            lista.linhas = grade->model()->rowCount();
            for (int c = 0; c < grade->model()->columnCount(); ++c)
                lista.colunasVisiveis += grade->isColumnHidden(c) ? 0 : 1;
            for (int r = 0; r < lista.linhas; ++r)
                lista.nsus << grade->texto(r, 0);
            lista.painel1 = d.findChild<QLabel*>(QStringLiteral("stBarPainel1"))->text();
            lista.painel2 = d.findChild<QLabel*>(QStringLiteral("stBarPainel2"))->text();
            // Read while the list is open, because the flag is back to false once the list closes.
            lista.visaoModalidade = gbVisaoModalidade;
        });
    }
};

TEST_F(ConsultaTest, OpensOnceFromTheMenuWithItsLookupsAndTheDesignedState)
{
    entra("Raizu");
    frmConcilCons* form = abreConsulta();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(form->parentWidget())) << "not an MDI child";
    EXPECT_EQ(form->windowTitle(), "Consulta - Conciliação do Movimento de Vendas");
    EXPECT_EQ(giFormsAbertos, 1);
    // A second open returns the same window without raising the open-form count.
    EXPECT_EQ(abreConsulta(), form) << "a second click shows the open window";
    EXPECT_EQ(giFormsAbertos, 1);
    EXPECT_TRUE(script.boxes().empty());

    EXPECT_EQ(itens(form, "dcAdmin"), QStringList({"Cartão Alfa", "Rede Beta"}));
    EXPECT_EQ(itens(form, "dcLoja").size(), 3);
    for (const char* status : {"dcConcMV", "dcConcMF", "dcConcMB", "dcConcEF", "dcConcLT"})
        EXPECT_TRUE(itens(form, status).contains("Conciliado Manualmente")) << status;
    // -1 means no item is chosen; these combos start empty even though they have items.
    EXPECT_EQ(campo<ComboDados>(form, "dcConcMV")->currentIndex(), -1);
    for (const char* combo : {"dcProduto", "dcExportador", "dcStatus", "dcResposta", "dcCaptura", "dcTipoPlano", "dcModalidade"})
        EXPECT_EQ(campo<ComboDados>(form, combo)->currentIndex(), -1) << combo;
    EXPECT_EQ(itens(form, "cboTipoDivergencia"), QStringList({"Taxa", "Valor", "Vencimento"}));

    for (const char* data : {"dtpInicio", "dtpFinal", "dtpInicioContab", "dtpFinalContab", "dtpInicialPagto",
                             "dtpFinalPagto", "dtpInicialPagtoAdm", "dtpFinalPagtoAdm"}) {
        // Every date field starts at kAgora's date with its range on, which is why a search right
        // after opening only finds today's rows.
        EXPECT_EQ(campo<QDateEdit>(form, data)->date(), kAgora.date()) << data;
        EXPECT_TRUE(habilitado(form, data)) << data;
    }
    for (const char* marca : {"chkPeriodo", "chkPeriodoContab", "chkIntervaloPagto", "chkIntervaloPagtoAdm"})
        EXPECT_TRUE(campo<QCheckBox>(form, marca)->isChecked()) << marca;
    EXPECT_TRUE(campo<QRadioButton>(form, "optVisualiza_0")->isChecked());
    EXPECT_TRUE(campo<QRadioButton>(form, "optStatusExportacao_0")->isChecked());
    for (const char* desligado : {"cboTipoDivergencia", "dcModalidade", "txtParcela", "txtValorMin", "txtValorMax", "lblMin",
                                  "lblMax", "optStatusExportacao_0", "optStatusExportacao_1", "dcExportador", "cmdAjuda"})
        EXPECT_FALSE(habilitado(form, desligado)) << desligado;
    EXPECT_EQ(campo<QComboBox>(form, "cboTipoDivergencia")->currentText(), "");
    EXPECT_EQ(campo<QLineEdit>(form, "txtNsuAdmin")->maxLength(), 12);
    EXPECT_EQ(campo<QLineEdit>(form, "txtInfoTrans")->maxLength(), 70);
    EXPECT_EQ(campo<QLineEdit>(form, "txtValorMin")->maxLength(), 13);

    clica(form, "cmdSair");
    // Deferred deletions are flushed so that the count reflects the destroyed form.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(giFormsAbertos, 0);
}

TEST_F(ConsultaTest, InLotModeTheSubmenuByTransactionOpensIt)
{
    config(13, "S");
    entra("Raizu");
    frmConcilCons* form = abreConsulta();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "frmConcilCons");
}

TEST_F(ConsultaTest, TheAdministratorListFollowsTheUser)
{
    criaUsuario("ana", {4000, 4300}); // the menu "Resultados" and the inquiry
    criaUsuario("bia", {4000, 4300});
    const struct {
        const char* login;
        QStringList administradoras;
    } casos[] = {
        {"Raizu", {"Cartão Alfa", "Rede Beta"}},
        {"ana", {"Cartão Alfa"}},
        {"bia", {}},
    };
    for (const auto& caso : casos) {
        entra(caso.login);
        frmConcilCons* form = abreConsulta();
        ASSERT_NE(form, nullptr) << caso.login;
        EXPECT_EQ(itens(form, "dcAdmin"), caso.administradoras) << caso.login;
        // The window is closed between users so that the next abreConsulta builds a new form for
        // the new login instead of returning the open one.
        fechaJanela();
    }
}

TEST_F(ConsultaTest, ControlsFollowTheirRules)
{
    entra("Raizu");
    frmConcilCons* form = abreConsulta();
    ASSERT_NE(form, nullptr);

    auto* adm = campo<ComboDados>(form, "dcAdmin");
    adm->setFocus(Qt::MouseFocusReason);
    // "99" matches no item text, so nothing is chosen. After waiting past the keyboard interval,
    // "R" starts a new search and picks "Rede Beta", whose bound code is "02".
    QTest::keyClicks(adm, "99");
    EXPECT_EQ(adm->boundText(), "") << "a code outside the list cannot be typed";
    QTest::qWait(QApplication::keyboardInputInterval() + 50); // a new search, not "99R"
    QTest::keyClicks(adm, "R");
    EXPECT_EQ(adm->boundText(), "02") << "typing picks a row by its text";

    // The divergence type is enabled only while MV is "Divergência de Valor". Leaving that status
    // disables the box but keeps index 2, "Vencimento", chosen.
    escolhe(form, "dcConcMV", "Divergência de Valor");
    EXPECT_TRUE(habilitado(form, "cboTipoDivergencia"));
    campo<QComboBox>(form, "cboTipoDivergencia")->setCurrentIndex(2);
    escolhe(form, "dcConcMV", "Pendente");
    EXPECT_FALSE(habilitado(form, "cboTipoDivergencia"));
    EXPECT_EQ(campo<QComboBox>(form, "cboTipoDivergencia")->currentText(), "Vencimento") << "the text stays";

    const struct {
        const char* opcao;
        bool parcela;
        bool modalidade;
    } visoes[] = {{"optVisualiza_1", true, false}, {"optVisualiza_2", false, true}, {"optVisualiza_0", false, false}};
    // The parcel box is enabled only in view 1 and the modality combo only in view 2; view 0
    // disables both again.
    for (const auto& visao : visoes) {
        QTest::mouseClick(campo<QRadioButton>(form, visao.opcao), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(habilitado(form, "txtParcela"), visao.parcela) << visao.opcao;
        EXPECT_EQ(habilitado(form, "dcModalidade"), visao.modalidade) << visao.opcao;
    }

    // The accounting range starts checked, so this click turns it off, disabling its dates and
    // labels while the transaction range stays on.
    campo<QCheckBox>(form, "chkPeriodoContab")->click();
    for (const char* w : {"dtpInicioContab", "dtpFinalContab", "Label23", "Label24"})
        EXPECT_FALSE(habilitado(form, w)) << w;
    EXPECT_TRUE(habilitado(form, "dtpInicio"));
    campo<QCheckBox>(form, "chkValores")->click();
    for (const char* w : {"txtValorMin", "txtValorMax", "lblMin", "lblMax"})
        EXPECT_TRUE(habilitado(form, w)) << w;
    campo<QCheckBox>(form, "chkFiltroExportacao")->click();
    for (const char* w : {"optStatusExportacao_0", "optStatusExportacao_1", "dcExportador"})
        EXPECT_TRUE(habilitado(form, w)) << w;
}

TEST_F(ConsultaTest, NumberBoxesCheckTheirTextWhenLeft)
{
    entra("Raizu");
    frmConcilCons* form = abreConsulta();
    ASSERT_NE(form, nullptr);
    // The value and parcel boxes sit on page 1, and chkValores enables the value boxes.
    campo<QTabWidget>(form, "tabCons")->setCurrentIndex(1);
    campo<QCheckBox>(form, "chkValores")->click();
    const struct {
        const char* caixa;
        const char* digitado;
        const char* fica;
        bool mensagem;
    } casos[] = {
        {"txtValorMin", "12,5", "12.5", false}, {"txtValorMax", "1.000,25", "1.000.25", false},
        {"txtValorMin", "doze", "0", true},     {"txtValorMax", "", "0", true},
        {"txtParcelas", "x", "", true},         {"txtParcelas", "", "", false},
        {"txtParcelas", "3", "3", false},
    };
    for (const auto& caso : casos) {
        script.clearBoxes();
        // An answer is queued only when a box is expected, so an unexpected box shows up as an
        // extra entry in the count below.
        if (caso.mensagem)
            script.answer(ui::Answer::Ok);
        digita(form, caso.caixa, caso.digitado);
        sai(form, caso.caixa);
        EXPECT_EQ(campo<QLineEdit>(form, caso.caixa)->text(), caso.fica) << caso.caixa << " " << caso.digitado;
        EXPECT_EQ(script.boxes().size(), caso.mensagem ? 1u : 0u) << caso.caixa << " " << caso.digitado;
        if (caso.mensagem && !script.boxes().empty()) {
            EXPECT_EQ(script.lastBox().text, kNumerico);
            EXPECT_EQ(script.lastBox().icon, ui::Icon::Information);
        }
    }
}

TEST_F(ConsultaTest, ClearResetsTheFiltersItOwns)
{
    entra("Raizu");
    frmConcilCons* form = abreConsulta();
    ASSERT_NE(form, nullptr);
    escolhe(form, "dcAdmin", "Rede Beta");
    escolhe(form, "dcConcMF", "Pendente");
    escolhe(form, "dcTipoPlano", "Parcelado");
    campo<QCheckBox>(form, "chkPeriodo")->setChecked(false);
    campo<QCheckBox>(form, "chkPeriodoContab")->setChecked(false);
    campo<QCheckBox>(form, "chkFiltroExportacao")->setChecked(true);
    campo<QRadioButton>(form, "optStatusExportacao_1")->setChecked(true);
    campo<QCheckBox>(form, "chkOrTef")->setChecked(true);
    campo<QDateEdit>(form, "dtpInicio")->setDate(QDate(2024, 1, 1));
    for (const char* caixa : {"txtNsuAdmin", "txtNumeroRV", "txtNumMaquineta", "txtParcelas"})
        campo<QLineEdit>(form, caixa)->setText("7");
    campo<QTabWidget>(form, "tabCons")->setCurrentIndex(1);

    // Clear restores the administrator, statuses, transaction range and its dates, export filter,
    // OR flag, NSU, RV and tab page 0. It leaves the plan type, the accounting range's check, the
    // machine number and the parcel count as they were.
    clica(form, "cmdLimpar");

    EXPECT_EQ(campo<ComboDados>(form, "dcAdmin")->boundText(), "");
    EXPECT_EQ(campo<ComboDados>(form, "dcConcMF")->boundText(), "");
    EXPECT_EQ(campo<ComboDados>(form, "dcTipoPlano")->boundText(), "03") << "the plan type is not cleared";
    EXPECT_TRUE(campo<QCheckBox>(form, "chkPeriodo")->isChecked());
    EXPECT_TRUE(habilitado(form, "dtpInicio"));
    EXPECT_FALSE(campo<QCheckBox>(form, "chkPeriodoContab")->isChecked()) << "the accounting range keeps its state";
    EXPECT_FALSE(campo<QCheckBox>(form, "chkFiltroExportacao")->isChecked());
    EXPECT_FALSE(habilitado(form, "dcExportador"));
    EXPECT_TRUE(campo<QRadioButton>(form, "optStatusExportacao_0")->isChecked());
    EXPECT_FALSE(campo<QCheckBox>(form, "chkOrTef")->isChecked());
    EXPECT_EQ(campo<QDateEdit>(form, "dtpInicio")->date(), kAgora.date());
    EXPECT_EQ(campo<QLineEdit>(form, "txtNsuAdmin")->text(), "");
    EXPECT_EQ(campo<QLineEdit>(form, "txtNumeroRV")->text(), "");
    EXPECT_EQ(campo<QLineEdit>(form, "txtNumMaquineta")->text(), "7");
    EXPECT_EQ(campo<QLineEdit>(form, "txtParcelas")->text(), "7");
    EXPECT_EQ(campo<QTabWidget>(form, "tabCons")->currentIndex(), 0);
}

TEST_F(ConsultaTest, TheTabKeyCarriesThePageWithTheFocus)
{
    entra("Raizu");
    frmConcilCons* form = abreConsulta();
    ASSERT_NE(form, nullptr);
    auto* abas = campo<QTabWidget>(form, "tabCons");
    auto* ultimo = campo<QCheckBox>(form, "chkFiltroExportacao"); // the last enabled control of page 0
    ultimo->setFocus(Qt::MouseFocusReason);
    // Tab from page 0's last enabled control moves to page 1 and focuses its first box, and
    // Backtab from there returns to that control on page 0.
    QTest::keyClick(ultimo, Qt::Key_Tab);
    EXPECT_EQ(abas->currentIndex(), 1);
    EXPECT_TRUE(campo<QLineEdit>(form, "txtNsuAdmin")->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(abas->currentIndex(), 0);
    EXPECT_TRUE(ultimo->hasFocus());
}

// The parameter is a dialect name handed to entra; the suite is instantiated for two of them.
class PesquisaTest : public ConsultaTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PesquisaTest, FindsListsAndReleasesTheRowsInEachView)
{
    entra("Raizu", GetParam());
    frmConcilCons* form = abreConsulta();
    ASSERT_NE(form, nullptr);
    // The default ranges cover only today, so they are turned off for fixture rows on other dates
    // to match.
    semPeriodos(form);
    escolhe(form, "dcAdmin", "Cartão Alfa");

    Lista transacoes;
    esperaLista(transacoes);
    clica(form, "cmdLocalizar");
    EXPECT_EQ(transacoes.titulo, "Listagem - Conciliação/Movimento de Vendas");
    EXPECT_EQ(transacoes.nsus, QStringList({"1001", "1002"}));
    // The transaction view shows 19 columns and the modality view 20, the extra one being
    // "Modalidade".
    EXPECT_EQ(transacoes.colunasVisiveis, 19);
    EXPECT_EQ(transacoes.painel1, "Total de transações: 2");
    EXPECT_EQ(transacoes.painel2, "Valor total: R$ 250,00");
    EXPECT_FALSE(gbVisaoParcela);
    EXPECT_EQ(grsConsulta, nullptr) << "the rows are released when the list closes";

    QTest::mouseClick(campo<QRadioButton>(form, "optVisualiza_1"), Qt::LeftButton, {}, QPoint(5, 5));
    Lista parcelas;
    esperaLista(parcelas);
    clica(form, "cmdLocalizar");
    // The parcel view shows 4 rows for the same two sales, and its total is still R$ 250,00.
    EXPECT_EQ(parcelas.linhas, 4);
    EXPECT_EQ(parcelas.painel2, "Valor total: R$ 250,00");
    EXPECT_TRUE(gbVisaoParcela);

    QTest::mouseClick(campo<QRadioButton>(form, "optVisualiza_2"), Qt::LeftButton, {}, QPoint(5, 5));
    // The administrator filter is cleared, so the modality view covers both administrators.
    escolhe(form, "dcAdmin", "");
    Lista modalidades;
    esperaLista(modalidades);
    clica(form, "cmdLocalizar");
    EXPECT_EQ(modalidades.linhas, 4) << "one row per modality of the sale paid two ways";
    EXPECT_EQ(modalidades.colunasVisiveis, 20);
    EXPECT_TRUE(modalidades.visaoModalidade);
    EXPECT_FALSE(gbVisaoModalidade) << "only while the list is open";
    EXPECT_FALSE(gbVisaoParcela);
    EXPECT_TRUE(script.boxes().empty());
}

TEST_P(PesquisaTest, FromTheMenuTheListSortsLeadsOnAndExports)
{
    registraSubstituto("frmConcil_Det");
    registraSubstituto("frmConcilManual");
    registraSubstituto("frmConcilMassa");
    entra("Raizu", GetParam());
    frmConcilCons* form = abreConsulta();
    ASSERT_NE(form, nullptr);
    semPeriodos(form);
    const QString arquivo = path("lista.txt");
    bool aberta = false;
    script.onModal([&](QDialog& lista) {
        aberta = true;
        auto* grade = lista.findChild<GradeDados*>(QStringLiteral("dgCons"));
        const auto nsus = [grade] {
            QStringList textos;
            for (int r = 0; r < grade->model()->rowCount(); ++r)
                textos << grade->texto(r, 0).trimmed();
            return textos;
        };
        const auto botao = [&lista](const char* nome) {
            auto* b = lista.findChild<QPushButton*>(QLatin1String(nome));
            EXPECT_TRUE(b && b->isEnabled()) << nome;
            return b;
        };
        // The initial order is by date. Sorting by column 2, the store's name, puts "-5" (store
        // "Avulsa") first.
        ASSERT_EQ(nsus(), QStringList({"1001", "-5", "1002"}));

        QHeaderView* titulos = grade->horizontalHeader();
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                          QPoint(titulos->sectionViewportPosition(2) + titulos->sectionSize(2) / 2, titulos->height() / 2));
        EXPECT_EQ(nsus(), QStringList({"-5", "1001", "1002"})) << "sorted by the store's name";

        // After the sort, row 2 is NSU 1002, so the detail receives NSU "1002" and administrator
        // "01".
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(2, 1)).center());
        QString chave;
        script.onModal([&chave](QDialog& detalhe) { chave = detalhe.objectName() + ' ' + gsNSUAdm + ' ' + gsCodAdm; });
        QTest::mouseClick(botao("cmdSelecionar"), Qt::LeftButton);
        EXPECT_EQ(chave, "frmConcil_Det 1002 01");

        script.answer(ui::Answer::Cancel);
        QTest::mouseClick(botao("cmdConciliar"), Qt::LeftButton);
        EXPECT_EQ(script.lastBox().title, "Conciliação Manual em Massa");

        script.onModal([&arquivo](QDialog& dialogo) {
            dialogo.findChild<QLineEdit*>("txtPathSaida")->setText(arquivo);
            QTest::mouseClick(dialogo.findChild<QPushButton*>("cmdExecutar"), Qt::LeftButton);
        });
        script.answer(ui::Answer::Ok);
        QTest::mouseClick(botao("cmdExportar"), Qt::LeftButton);
        EXPECT_EQ(script.lastBox().text, "Exportação concluída!");
    });
    clica(form, "cmdLocalizar");
    ASSERT_TRUE(aberta);
    const QStringList linhas = linhasArquivo(arquivo);
    ASSERT_EQ(linhas.size(), 4);
    // The header has 68 fields separated by ';', more than the grid's columns, so the export
    // writes its own layout.
    EXPECT_EQ(linhas[0].split(';').size(), 68);
    QStringList nsus;
    for (int i = 1; i < linhas.size(); ++i)
        nsus << linhas[i].split(QStringLiteral("\";\""))[0].mid(1);
    EXPECT_EQ(nsus, QStringList({"", "1001", "1002"})) << "the list's order; a negative NSU is written empty";
}

INSTANTIATE_TEST_SUITE_P(Dialetos, PesquisaTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));

TEST_F(ConsultaTest, FiltersNarrowTheRows)
{
    entra("Raizu");
    frmConcilCons* form = abreConsulta();
    ASSERT_NE(form, nullptr);
    const struct {
        const char* nome;
        std::function<void(frmConcilCons*)> filtra;
        QStringList nsus;
    } casos[] = {
        {"a store that heads a hierarchy", [](frmConcilCons* f) { escolhe(f, "dcLoja", "Matriz"); }, {"1001", "1002"}},
        {"a store alone", [](frmConcilCons* f) { escolhe(f, "dcLoja", "Avulsa"); }, {"-5"}},
        {"open sales movements", [](frmConcilCons* f) { escolhe(f, "dcConcMV", "Pendente"); }, {"-5"}},
        {"reconciled sales movements", [](frmConcilCons* f) { escolhe(f, "dcConcMV", "Conciliado"); }, {"1001"}},
        {"divergence in value",
         [](frmConcilCons* f) {
             escolhe(f, "dcConcMV", "Divergência de Valor");
             campo<QComboBox>(f, "cboTipoDivergencia")->setCurrentIndex(1);
         },
         {"1002"}},
        {"NSU prefix", [](frmConcilCons* f) { campo<QLineEdit>(f, "txtNsuAdmin")->setText("100"); }, {"1001", "1002"}},
        {"transaction dates", [](frmConcilCons* f) {
             campo<QCheckBox>(f, "chkPeriodo")->setChecked(true);
             campo<QDateEdit>(f, "dtpInicio")->setDate(QDate(2024, 3, 6));
             campo<QDateEdit>(f, "dtpFinal")->setDate(QDate(2024, 3, 6));
         },
         {"1002"}},
        {"a typed quote only looks for itself", [](frmConcilCons* f) { campo<QLineEdit>(f, "txtNumeroPDV")->setText("1' OR '1'='1"); },
         {}},
    };
    for (const auto& caso : casos) {
        // Each case first clears the form and the ranges, so only its own filter applies. None of
        // the cases touches a field that Clear keeps.
        clica(form, "cmdLimpar");
        semPeriodos(form);
        caso.filtra(form);
        Lista lista;
        // An empty expectation means a box answers the search instead of a list.
        if (caso.nsus.isEmpty())
            script.answer(ui::Answer::Ok);
        else
            esperaLista(lista);
        clica(form, "cmdLocalizar");
        if (caso.nsus.isEmpty())
            EXPECT_EQ(script.lastBox().text, kNenhum) << caso.nome;
        else
            EXPECT_EQ(lista.nsus, caso.nsus) << caso.nome;
    }
}

TEST_F(ConsultaTest, ASearchRightAfterOpeningLooksAtTodayOnly)
{
    entra("Raizu");
    frmConcilCons* form = abreConsulta();
    ASSERT_NE(form, nullptr);
    script.answer(ui::Answer::Ok);
    clica(form, "cmdLocalizar");
    // With every range on today, no fixture row matches, the box is informational, and no
    // recordset is kept.
    EXPECT_EQ(script.lastBox().text, kNenhum);
    EXPECT_EQ(script.lastBox().icon, ui::Icon::Information);
    EXPECT_EQ(grsConsulta, nullptr);
}

TEST_F(ConsultaTest, AnOrdinaryUserSeesHisAdministratorsInEitherBase)
{
    criaUsuario("ana", {4000, 4300}); // the menu "Resultados" and the inquiry
    criaUsuario("bia", {4000, 4300});
    for (const bool separada : {false, true}) {
        // separaBaseAcesso runs once and stays in effect for the second pass, so the same users
        // are checked on both bases.
        if (separada)
            separaBaseAcesso();
        for (const char* login : {"ana", "bia"}) {
            entra(login);
            frmConcilCons* form = abreConsulta();
            ASSERT_NE(form, nullptr);
            semPeriodos(form);
            Lista lista;
            const bool ana = QLatin1String(login) == QLatin1String("ana");
            if (ana)
                esperaLista(lista);
            else
                script.answer(ui::Answer::Ok);
            clica(form, "cmdLocalizar");
            if (ana)
                EXPECT_EQ(lista.nsus, QStringList({"1001", "1002"})) << (separada ? "separate base" : "same base");
            else
                EXPECT_EQ(script.lastBox().text, kNenhum) << "a user linked to none, " << (separada ? "separate base" : "same base");
            fechaJanela();
        }
    }
}

TEST_F(ConsultaTest, TheValueRangeIsCheckedBeforeAnyQuery)
{
    entra("Raizu");
    frmConcilCons* form = abreConsulta();
    ASSERT_NE(form, nullptr);
    semPeriodos(form);
    campo<QCheckBox>(form, "chkValores")->click();
    const struct {
        const char* minimo;
        const char* maximo;
        const char* mensagem;
    } casos[] = {
        {"20", "10", "O Valor mínimo e maior que o valor máximo."},
        {"dez", "10", "Não foram digitados valores válidos."},
    };
    for (const auto& caso : casos) {
        campo<QTabWidget>(form, "tabCons")->setCurrentIndex(0);
        campo<QLineEdit>(form, "txtValorMin")->setText(caso.minimo);
        campo<QLineEdit>(form, "txtValorMax")->setText(caso.maximo);
        script.answer(ui::Answer::Ok);
        clica(form, "cmdLocalizar");
        EXPECT_EQ(script.lastBox().text, caso.mensagem);
        auto* minimo = campo<QLineEdit>(form, "txtValorMin");
        // After either message, focus goes to the minimum with its text selected. The check moves
        // to page 1 even though page 0 was current.
        EXPECT_TRUE(minimo->hasFocus() && minimo->selectedText() == caso.minimo) << caso.minimo;
        EXPECT_EQ(campo<QTabWidget>(form, "tabCons")->currentIndex(), 1);
    }
    campo<QLineEdit>(form, "txtValorMin")->setText("80");
    campo<QLineEdit>(form, "txtValorMax")->setText("100");
    Lista lista;
    esperaLista(lista);
    clica(form, "cmdLocalizar");
    // Both bounds are inclusive: 80 and 100 pass and 150 does not.
    EXPECT_EQ(lista.nsus, QStringList({"1001", "-5"})) << "80 and 100 are inside, 150 is not";
}

TEST_F(ConsultaTest, ADatabaseFailureShowsTheErrorBoxAndKeepsTheForm)
{
    entra("Raizu");
    frmConcilCons* form = abreConsulta();
    ASSERT_NE(form, nullptr);
    semPeriodos(form);
    QTest::mouseClick(campo<QRadioButton>(form, "optVisualiza_2"), Qt::LeftButton, {}, QPoint(5, 5));
    // The modality view is dropped, so only the view-2 query fails.
    exec("DROP VIEW VW_Concil_Modalidade_GRID");
    script.answer(ui::Answer::Ok);
    clica(form, "cmdLocalizar");
    EXPECT_TRUE(script.lastBox().text.startsWith("Ocorreu o seguinte erro ao realizar consulta. Consulta cancelada.\r\rErro ("))
        << script.lastBox().text.toStdString();
    EXPECT_EQ(script.lastBox().title, "Erro");
    // The failed modality search leaves the flag off, and the form stays open.
    EXPECT_FALSE(gbVisaoModalidade);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(ConsultaTest, AFailedLookUpStopsTheOpeningAndLeavesWhatWasFilled)
{
    exec("ALTER TABLE CNC_TIPO_CAPTURA RENAME TO CNC_TIPO_CAPTURA_OUTRA"); // CNC_CONS_TC fails
    entra("Raizu");
    script.answer(ui::Answer::Ok);
    frmConcilCons* form = abreConsulta();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(script.lastBox().text.startsWith("Ocorreu o seguinte erro ao carregar a tela. Carga cancelada.\r\rErro ("))
        << script.lastBox().text.toStdString();
    // Look-ups run in a fixed order. dcResposta comes before the failing step; dcCaptura and
    // dcTipoPlano come at or after it, and stay empty.
    EXPECT_FALSE(itens(form, "dcResposta").isEmpty()) << "filled before the failure";
    EXPECT_TRUE(itens(form, "dcCaptura").isEmpty());
    EXPECT_TRUE(itens(form, "dcTipoPlano").isEmpty()) << "the steps after the failure are skipped";
    // The failed load still counts as an open, visible form.
    EXPECT_EQ(giFormsAbertos, 1);
    EXPECT_TRUE(form->isVisible());
}

// The inquiry closed while its list is open (a screen reader presses its Sair, which the
// list's modality does not stop): the list goes with it, and so does what the list had
// opened over itself; nothing more is run for them.
TEST_F(ConsultaTest, ClosingTheInquiryClosesItsListAndWhatTheListOpened)
{
    registraSubstituto("frmConcil_Det");
    entra("Raizu");
    struct Caso {
        const char* aberto;
        const char* botao; // the list's button that opens it; none: the list alone
    };
    // The three cases close the inquiry from the list alone, from the detail over it, and from the
    // export dialog over it.
    for (const Caso& caso : {Caso{"the list", nullptr}, Caso{"the detail over the list", "cmdSelecionar"},
                             Caso{"the export's dialog over the list", "cmdExportar"}}) {
        SCOPED_TRACE(caso.aberto);
        frmConcilCons* form = abreConsulta();
        ASSERT_NE(form, nullptr);
        semPeriodos(form);
        // QPointer turns null when its object is destroyed, which is how the checks below see that
        // the form and its sub-window are gone.
        const QPointer<QWidget> consulta(form);
        const QPointer<QMdiSubWindow> janela = principal->area().activeSubWindow();
        bool fechou = false;
        script.onModal([&](QDialog& lista) {
            if (!caso.botao) {
                fechou = fnSairFechaAbertos(*form, {&lista});
                return;
            }
            // The inner handler runs while the dialog opened from the list is up, so closing the
            // inquiry there covers both modals at once.
            script.onModal([&](QDialog& sobre) { fechou = fnSairFechaAbertos(*form, {&lista, &sobre}); });
            clica(&lista, caso.botao);
        });
        clica(form, "cmdLocalizar");
        EXPECT_TRUE(fechou);
        // Pending events are processed so that the deferred closes and deletions take effect
        // before the pointers are checked.
        JanelaPrincipal::processa();
        EXPECT_FALSE(consulta);
        EXPECT_FALSE(janela);
        EXPECT_EQ(grsConsulta, nullptr);
        EXPECT_TRUE(script.boxes().empty()) << script.lastBox().text.toStdString();
    }
}
