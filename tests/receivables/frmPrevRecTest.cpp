/*
 * Tests the receivables forecast inquiry frmPrevRec on each of two database dialects: search
 * filters and status-bar totals, the detail dialog with its nested lists, the export file, the
 * printed layouts and their refusals, closing stacked dialogs, and what a screen reader hears.
 * Each parameterized test logs in and opens the form through abreComo, drives its widgets with
 * clica, and reads results back from grid column 2 and the status-bar panels. Every modal dialog
 * is handled by a callback queued with ui.onModal before the click that opens it, and nested
 * dialogs queue their own handlers inside the outer one. The screen-reader test plays one of two
 * roles, chosen by LeitorNoBarramento::ehPrograma(): the program that opens the form and answers
 * requests, or the listener that starts that program and checks what the bus reports.
 */
#include "receivables/RecebiveisFixture.h"

#include "concil/frmConcilConsGrid.h"
#include "platform/report/Definition.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportTestSupport.h"
#include "receivables/frmPrevRec.h"
#include "receivables/frmPrevRec_Det.h"
#include "reports/frmRelatOpts.h"
#include "shell/cadastro/ImpressaoCadastro.h"
#include "shell/dialogs/frm_Exportacao.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/selecao/SelecaoAjustes.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoRecebiveis.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "support/BotaoAcessivel.h"
#include "support/LeitorNoBarramento.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>
#include <cstdio>

namespace {

// Collects the texts of the labels named stBarPainel1, stBarPainel2 and so on, in order. It stops
// at the first number with no label, so a bar without stBarPainel1 yields an empty list.
QStringList paineis(QStatusBar* barra)
{
    QStringList textos;
    // The loop condition declares painel, so the loop ends as soon as findChild returns null for
    // the next number.
    for (int i = 1; auto* painel = barra->findChild<QLabel*>(QStringLiteral("stBarPainel%1").arg(i)); ++i)
        textos << painel->text();
    return textos;
}

// Reads column c of every model row, top to bottom, through GradeDados::texto. An empty model
// gives an empty list.
QStringList colunaGrade(GradeDados* grade, int c)
{
    QStringList textos;
    for (int l = 0; l < grade->model()->rowCount(); ++l)
        textos << grade->texto(l, c);
    return textos;
}

} // namespace

// The parameter is the dialect alias passed to entra and criaUsuario. form stays null until
// abreComo opens the inquiry.
class frmPrevRecTest : public RecebiveisFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Opens the form by the number 4510 for the given login. It unchecks both date-interval boxes
    // so that searches ignore movement and payment dates unless a test checks them again.
    void abreComo(const QString& login)
    {
        entra(login, GetParam());
        form = abre<frmPrevRec>(4510);
        ASSERT_TRUE(form);
        form->chkIntervaloMov->setChecked(false);
        form->chkIntervaloPag->setChecked(false);
    }
    void localiza() { clica(form->cmdLocalizar); }
    // Column 2 holds the summary numbers that the tests compare, such as "RV1".
    QStringList ros() { return colunaGrade(form->dgCons, 2); }
    ReportControl* cadastroRelatorio() const { return cadastro::controleRelatorio(form); }

    frmPrevRec* form = nullptr;
};

// The search with its filters and totals, the detail of a forecast with its transactions
// and adjustments, and the export.
TEST_P(frmPrevRecTest, SearchDetailAndExport)
{
    // With no filters, all four forecasts are listed; the status-bar panels give the count and the
    // four money totals.
    abreComo(QStringLiteral("Raizu"));
    localiza();
    EXPECT_EQ(ros().size(), 4);
    EXPECT_EQ(paineis(form->stBar), QStringList({"Total de reg.: 4", "Total bruto: R$ 230,00", "Total ajustado: R$ 216,00",
                                                 "Total crédito: R$ 218,00", "Total líquido: R$ 218,00"}));

    // These filters accumulate: administrator, RO text "RV" and the cash sale type together leave
    // RV1 and RV4.
    form->dcAdmin->setCurrentIndex(form->dcAdmin->findText(QStringLiteral("Cartão Alfa")));
    form->txtRO->setText(QStringLiteral("RV"));
    form->chkTipoRV->setChecked(true);
    form->optTipoRV_AVista->setChecked(true);
    localiza();
    EXPECT_EQ(ros(), QStringList({"RV1", "RV4"}));
    form->dcLoja->setCurrentIndex(form->dcLoja->findText(QStringLiteral("Loja Grande"))); // a store above 32767
    localiza();
    EXPECT_EQ(ros(), QStringList({"RV4"}));
    // Only the store filter is cleared here; the administrator, RO and type filters stay for the
    // next searches.
    form->dcLoja->limpa();
    form->cboAjustes->setCurrentIndex(0); // "Resumos Ajustados": RV1 adjusted by 2,00
    localiza();
    EXPECT_EQ(ros(), QStringList({"RV1"}));
    form->cboAjustes->setCurrentIndex(2); // "Resumos Pendentes": AJ1 is open
    form->chkIntervaloPag->setChecked(true);
    form->cboTipoData->setCurrentIndex(1); // on the forecast date, a column the adjustments have too
    form->dtpInicialPag->setDate(QDate(2024, 4, 1));
    form->dtpFinalPag->setDate(QDate(2024, 4, 30));
    localiza();
    // Prints the last message box's text only when one was raised, so that an unexpected refusal
    // shows up in the failure.
    EXPECT_TRUE(ui.boxes().empty()) << (ui.boxes().empty() ? "" : ui.lastBox().text.toStdString());
    EXPECT_EQ(ros(), QStringList({"RV1"}));
    form->cboAjustes->setCurrentIndex(1); // "Resumos Analisados": AJ2 is reconciled; listed once
    localiza();
    EXPECT_EQ(ros(), QStringList({"RV1"}));

    // The detail: the row's key, its values and statuses, its transactions and adjustments.
    sbRegistraForm(QStringLiteral("frmAjustes"), {FormEntry::Show::Modal, [] { return new QDialog; }});
    // Filled inside the handler for the adjustments form, which is registered above as a plain
    // QDialog. It reads the globals grsAjustes and gdTotalAjustes while that form is open.
    QString ajustes;
    // Handles the detail dialog that cmdSelecionar opens at the end. Before each of its buttons is
    // clicked, a handler is queued for the dialog that button opens.
    ui.onModal([&](QDialog& d) {
        auto& detalhe = static_cast<frmPrevRec_Det&>(d);
        // The expected values show that the real payment date and the bank reconciliation are
        // blank for RV1.
        EXPECT_EQ(QStringList({detalhe.txtAdmin->text(), detalhe.txtLoja->text(), detalhe.txtNumeroRO->text(),
                               detalhe.txtDataRO->text(), detalhe.txtDataPag->text(), detalhe.txtBanco->text(),
                               detalhe.txtDataPagReal->text(), detalhe.txtAgencia->text(), detalhe.txtValorBruto->text(),
                               detalhe.txtValorPrevisto->text(), detalhe.txtValorComissao->text(),
                               detalhe.txtConcFinanceira->text(), detalhe.txtConcBancaria->text()}),
                  QStringList({"Cartão Alfa", "Filial Norte", "RV1", "05/03/2024", "04/04/2024", "341", "", "0001",
                               "R$ 100,00", "R$ 92,00", "R$ 8,00", "Pendente", ""}));
        ui.onModal([&](QDialog& a) {
            Q_UNUSED(a);
            // The expected result is "2 ajustes, -2": two adjustment records whose total is -2.
            ajustes = QStringLiteral("%1 ajustes, %2").arg(grsAjustes->recordCount()).arg(gdTotalAjustes);
        });
        clica(detalhe.cmdAjustes);
        // Once the adjustments form has closed, grsAjustes is expected to be released.
        EXPECT_FALSE(grsAjustes);
        // The transactions list is a frmConcilConsGrid titled with the RO number and showing one
        // row for RV1.
        ui.onModal([](QDialog& l) {
            auto& lista = static_cast<frmConcilConsGrid&>(l);
            EXPECT_EQ(lista.windowTitle(),
                      QStringLiteral("Listagem - Transações/Parcelas Relacionadas ao Resumo de Vendas: RV1"));
            EXPECT_EQ(lista.grade()->model()->rowCount(), 1);
        });
        clica(detalhe.cmdRel);
        EXPECT_FALSE(grsConsulta);
    });
    clica(form->cmdSelecionar);
    EXPECT_EQ(ajustes, QStringLiteral("2 ajustes, -2"));
    // The selection leaves the key of the chosen row in globals: the codes "01" and "11", not the
    // names the detail shows.
    EXPECT_EQ(QStringList({gsPRecAdm, gsPRecNumeroRO, gsPRecDataRO, gsPRecDataPag, gsPRecLoja}),
              QStringList({"01", "RV1", "05/03/2024", "04/04/2024", "11"}));

    // The handler fills the export dialog's file path through exportaPara. The preset Ok answers
    // the message box that follows.
    const QString arquivo = path(QStringLiteral("previsao.txt"));
    ui.onModal([&](QDialog& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Exportação - Previsão de Recebimentos"));
        exportaPara(e, arquivo);
    });
    ui.answer(ui::Answer::Ok);
    clica(form->cmdExportar);
    const QStringList linhas = linhasArquivo(arquivo);
    // A header line plus one data line for RV1, the only row the current filters still list.
    ASSERT_EQ(linhas.size(), 2);
    // The header has 20 fields separated by semicolons; the data line quotes each of its 20
    // fields.
    EXPECT_EQ(linhas[0].split(';').size(), 20);
    EXPECT_EQ(linhas[1], QStringLiteral("\"01\";\"Cartão Alfa\";\"11\";\"Filial Norte\";\"RV1\";\"05/03/2024\";\"\";"
                                        "\"04/04/2024\";\"  \";\"\";\"100\";\"0\";\"8\";\"0\";\"92\";\"92\";\"90\";\"92\";"
                                        "\"0\";\"0\""));
}

// "Resumos Ajustados" takes a forecast whose adjusted value differs from its forecast value by
// a cent at least, compared to the cent: RV2 (0,08 against 0,07) and RV4 (1,12 against 1,13)
// by exactly one cent, which in binary falls a hair short of 0,01; RV9 (0,1 + 0,2 against
// 0,3) by a hair, which is no cent. The search and its report list the same.
TEST_P(frmPrevRecTest, AdjustedSummariesDifferByACentAtLeast)
{
    // Copies the report definitions from the source tree into Relatorios so that printing finds
    // them.
    QDir().mkpath(path(QStringLiteral("Relatorios")));
    report::installDefinitions(qEnvironmentVariable("QUOVEN_SOURCE_DIR") + QStringLiteral("/reports"),
                               path(QStringLiteral("Relatorios")));
    // The database computes 0.1 + 0.2, so the stored adjusted value carries the binary error of
    // that sum rather than an exact literal.
    exec("UPDATE CNC_PREVISAO_RECEBIMENTO SET PRec_Valor_Previsto = 0.07, PRec_Valor_Ajustado = 0.08 WHERE PRec_Id = 2;"
         "UPDATE CNC_PREVISAO_RECEBIMENTO SET PRec_Valor_Previsto = 0.3, PRec_Valor_Ajustado = 0.1 + 0.2 WHERE PRec_Id = 3;"
         "UPDATE CNC_PREVISAO_RECEBIMENTO SET PRec_Valor_Previsto = 1.13, PRec_Valor_Ajustado = 1.12 WHERE PRec_Id = 4");
    abreComo(QStringLiteral("Raizu"));
    form->cboAjustes->setCurrentIndex(0); // "Resumos Ajustados"
    localiza();
    QStringList listados = ros();
    // Sorted because only the set of listed summaries matters here, not its order.
    listados.sort();
    EXPECT_EQ(listados, QStringList({"RV1", "RV2", "RV4"}));

    auto* relatorio = cadastroRelatorio();
    relatorio->setOutputFile(path(QStringLiteral("ajustados.pdf")));
    ui.onModal([](QDialog& d) {
        auto& opcoes = static_cast<frmRelatOpts&>(d);
        opcoes.lstRelat->setCurrentRow(0);
        clica(opcoes.cmdOK);
    });
    clica(form->cmdImprime);
    EXPECT_TRUE(ui.boxes().empty()) << (ui.boxes().empty() ? "" : ui.lastBox().text.toStdString());
    // The report counts 3 records, the same three that the search lists.
    EXPECT_EQ(relatorio->lastRun().records, 3);
}

// An ordinary user sees his administrators only, in the search and in the report, on a
// shared base and on an access-control base apart; the blank MF status finds the same rows
// in both.
TEST_P(frmPrevRecTest, OrdinaryUserSearchAndReportAgree)
{
    QDir().mkpath(path(QStringLiteral("Relatorios")));
    report::installDefinitions(qEnvironmentVariable("QUOVEN_SOURCE_DIR") + QStringLiteral("/reports"),
                               path(QStringLiteral("Relatorios")));
    // Creates ana with 4000, 4500 and 4510 granted; 4510 is the number abreComo opens.
    criaUsuario(QStringLiteral("ana"), {4000, 4500, 4510}, GetParam());
    // The first pass runs on the shared base. The second resets m_principal and then moves access
    // control to a base of its own through separaBaseAcesso.
    for (const bool apartada : {false, true}) {
        if (apartada) {
            m_principal.reset();
            separaBaseAcesso();
        }
        abreComo(QStringLiteral("ana"));
        form->dcConcMF->setCurrentIndex(form->dcConcMF->findText(QStringLiteral("Pendente")));
        localiza();
        EXPECT_EQ(ros(), QStringList({"RV1", "RV4"})) << apartada;

        auto* relatorio = cadastroRelatorio();
        relatorio->setOutputFile(path(QStringLiteral("previsao.pdf")));
        ui.onModal([](QDialog& d) {
            auto& opcoes = static_cast<frmRelatOpts&>(d);
            // Three layouts are offered; the third is the synthetic one by store and
            // administrator.
            EXPECT_EQ(opcoes.lstRelat->count(), 3);
            EXPECT_EQ(opcoes.lstRelat->item(2)->text(), QStringLiteral("Sintético por Loja e Administradora"));
            opcoes.lstRelat->setCurrentRow(0);
            clica(opcoes.cmdOK);
        });
        clica(form->cmdImprime);
        EXPECT_TRUE(ui.boxes().empty()) << (ui.boxes().empty() ? "" : ui.lastBox().text.toStdString());
        EXPECT_EQ(relatorio->lastRun().records, 2) << apartada;
        // The report file depends on the dialect: the _ORA suffix for the Oracle alias and _SQL
        // for the other.
        EXPECT_TRUE(relatorio->lastRun().reportFile.endsWith(
            QStringLiteral("Relatorios/REL_CR_PREVISAO_RECEB") + (GetParam() == QLatin1String(kOracleAlias) ? "_ORA" : "_SQL")
            + ".rpt"));
        // Formula 4 carries the MF status filter into the report.
        EXPECT_EQ(relatorio->formulas(4), QStringLiteral("MF = 'Pendente'"));
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("previsao.pdf"))));
        // Clears the message boxes and releases the main object so that the next pass logs in
        // afresh.
        ui.clearBoxes();
        m_principal.reset();
    }
}

// The three layouts over a store with more than a thousand forecasts of one administrator:
// every count with its thousands separated, every total the sum of its rows on the
// database; the synthetic one heads only the columns it fills, its figures, and prints
// each administrator's and each store's on the line of its label.
TEST_P(frmPrevRecTest, LayoutsCountWithThousandsAndTheSyntheticHeadsOnlyItsFigures)
{
    // Adds 1200 forecasts, ids 101 to 1300, for administrator '02' in store 20. Each has gross
    // 10,25, adjusted 9,75 and credit and net 9,50. Added to the administrator's one existing row,
    // this gives the 1.201 summaries and 12.370,00 gross (1200 × 10,25 = 12.300, plus 70) checked
    // below. The grand count becomes 1.204.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
         "INSERT INTO CNC_PREVISAO_RECEBIMENTO (PRec_Id, Adm_Codigo_Admin, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag, "
         "Loj_Numero_Loja, Prod_Codigo, PRec_Numero_Parcela, PRec_Numero_Parcelas, PRec_Banco, PRec_Qtd_CV_Aceito, "
         "PRec_Valor_Bruto, PRec_Valor_Liquido, PRec_Valor_Previsto, PRec_Valor_Ajustado, PRec_Valor_Credito, "
         "PRec_Valor_Comissao, PRec_Conc_Admin_Mov_Financ) "
         "SELECT 100 + i, '02', 'RX' || i, '2024-03-05 00:00:00', '2024-04-04 00:00:00', 20, 'CC', 0, 0, 1, 1, "
         "10.25, 9.5, 9.5, 9.75, 9.5, 0.75, 'ZZ' FROM n");
    QDir().mkpath(path(QStringLiteral("Relatorios")));
    report::installDefinitions(qEnvironmentVariable("QUOVEN_SOURCE_DIR") + QStringLiteral("/reports"),
                               path(QStringLiteral("Relatorios")));
    abreComo(QStringLiteral("Raizu"));
    cadastroRelatorio()->setOutputFile(path(QStringLiteral("previsao.pdf")));
    // Prints the given layout row to the PDF and returns its text as squeezed lines; no message
    // box may appear.
    auto imprime = [&](int leiaute) {
        ui.onModal([=](QDialog& d) {
            auto& opcoes = static_cast<frmRelatOpts&>(d);
            opcoes.lstRelat->setCurrentRow(leiaute);
            clica(opcoes.cmdOK);
        });
        clica(form->cmdImprime);
        EXPECT_TRUE(ui.boxes().empty()) << (ui.boxes().empty() ? "" : ui.lastBox().text.toStdString());
        return squeezedLines(pdfText(path(QStringLiteral("previsao.pdf"))));
    };
    // Per group: its count, then its four sums as they print.
    const QString somas = QStringLiteral("COUNT(*), TOTAL(PRec_Valor_Bruto), TOTAL(PRec_Valor_Ajustado), TOTAL(PRec_Valor_Credito), "
                                         "TOTAL(PRec_Valor_Liquido) FROM VW_Previsao_Recebimento_GRID");
    // Formats the four sums that follow the count at column contagem, which are columns contagem+1
    // to contagem+4. For example, in porLoja column 0 is the store, 1 the count and 2 to 5 the
    // sums.
    auto figuras = [](const dbengine::ResultSet& r, int linha, int contagem) {
        QStringList f;
        for (int c = contagem + 1; c < contagem + 5; ++c)
            f << reportMoney(r.value(linha, c).toDouble());
        return f.join(u' ');
    };
    const auto geral = query("SELECT " + somas);
    // The grand total and the summary count close every layout, the count with its thousands
    // separated.
    const QStringList fim = {"Total geral " + figuras(*geral, 0, 0), "Total de resumos: 1.204"};

    QStringList esperadas;
    const auto porAdm = query("SELECT " + somas + " GROUP BY Adm_Codigo_Admin ORDER BY Adm_Codigo_Admin");
    for (int l = 0; l < porAdm->rowCount(); ++l)
        esperadas << QStringLiteral("Total da administradora (%1 resumos) %2").arg(reportCount(porAdm->value(l, 0).toLongLong()), figuras(*porAdm, l, 0));
    // 1200 × 9,75 = 11.700 plus 68 gives the adjusted 11.768,00; 1200 × 9,50 = 11.400 plus 68
    // gives 11.468,00 for credit and for net.
    EXPECT_TRUE(esperadas.contains("Total da administradora (1.201 resumos) 12.370,00 11.768,00 11.468,00 11.468,00")) << esperadas.join(u'\n').toStdString();
    expectLinesInOrder(imprime(0), esperadas + fim);

    esperadas.clear();
    const auto porLoja = query("SELECT Loj_Numero_Loja, " + somas + " GROUP BY Loj_Numero_Loja ORDER BY Loj_Numero_Loja");
    for (int l = 0; l < porLoja->rowCount(); ++l)
        esperadas << QStringLiteral("Total da loja (%1 resumos) %2").arg(reportCount(porLoja->value(l, 1).toLongLong()), figuras(*porLoja, l, 1));
    expectLinesInOrder(imprime(1), esperadas + fim);

    // The synthetic layout's header names only the four figure columns.
    esperadas = {"Valor Bruto Valor Ajustado Valor Crédito Valor Líquido"};
    const auto porLojaAdm = query("SELECT Loj_Numero_Loja, Adm_Nome_Administradora, " + somas
                                  + " GROUP BY Loj_Numero_Loja, Adm_Codigo_Admin ORDER BY Loj_Numero_Loja, Adm_Codigo_Admin");
    // loja follows the porLoja rows. Both queries order by store, so after a store's last
    // administrator row, the loja-th store total is the store just finished.
    for (int l = 0, loja = 0; l < porLojaAdm->rowCount(); ++l) {
        esperadas << QStringLiteral("%1 (%2 resumos) %3").arg(porLojaAdm->value(l, 1).toString(), reportCount(porLojaAdm->value(l, 2).toLongLong()),
                                                              figuras(*porLojaAdm, l, 2));
        if (l + 1 == porLojaAdm->rowCount() || porLojaAdm->value(l + 1, 0) != porLojaAdm->value(l, 0))
            esperadas << "Total da loja " + figuras(*porLoja, loja++, 1);
    }
    const QStringList sintetico = imprime(2);
    expectLinesInOrder(sintetico, esperadas + fim);
    // Headings of detail columns must not appear anywhere in the synthetic print.
    for (const char* detalhe : {"Número RO", "Data Mvto.", "Pagto. Prev.", "Data Pagto."})
        EXPECT_FALSE(sintetico.join(u'\n').contains(QString::fromUtf8(detalhe))) << detalhe << " heads a column the summary never fills";
}

// The print's refusals and the chooser's cancel: nothing printed, the inquiry untouched.
TEST_P(frmPrevRecTest, PrintRefusalsAndCancel)
{
    abreComo(QStringLiteral("Raizu"));
    auto* relatorio = cadastroRelatorio();
    // Index 1 ("Resumos Analisados") is refused with a box titled "Filtro" before the chooser
    // opens.
    form->cboAjustes->setCurrentIndex(1);
    ui.answer(ui::Answer::Ok);
    clica(form->cmdImprime);
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não é possivel exibir relatório com esta opção de ajustes selecionada!"));
    EXPECT_EQ(ui.lastBox().title, QStringLiteral("Filtro"));
    // Index -1 clears the adjustments choice so the chooser opens. Both OK with no layout chosen
    // and Cancel leave the report file empty, and the refusal stays the only box.
    form->cboAjustes->setCurrentIndex(-1);
    ui.onModal([](QDialog& d) { clica(static_cast<frmRelatOpts&>(d).cmdOK); }); // OK with no line chosen
    clica(form->cmdImprime);
    ui.onModal([](QDialog& d) { clica(static_cast<frmRelatOpts&>(d).cmdCancelar); });
    clica(form->cmdImprime);
    EXPECT_EQ(relatorio->lastRun().reportFile, QString());
    EXPECT_EQ(ui.boxes().size(), 1u);
}

// The inquiry closed (a screen reader presses its Sair) while the transactions of a forecast
// are listed over its detail: both go with it.
TEST_P(frmPrevRecTest, ClosingTheInquiryClosesTheDetailAndItsList)
{
    abreComo(QStringLiteral("Raizu"));
    form->txtRO->setText(QStringLiteral("RV1"));
    localiza();
    ASSERT_EQ(ros(), QStringList({"RV1"}));
    // The QPointer turns null once the form is deleted, which is checked after events are
    // processed.
    const QPointer<QWidget> consulta(form);
    bool fechou = false;
    ui.onModal([&](QDialog& detalhe) {
        // Runs while both the detail and its list are open; fechou records what fnSairFechaAbertos
        // reports for the form and the two dialogs.
        ui.onModal([&](QDialog& lista) { fechou = fnSairFechaAbertos(*form, {&detalhe, &lista}); });
        clica(static_cast<frmPrevRec_Det&>(detalhe).cmdRel);
    });
    clica(form->cmdSelecionar);
    EXPECT_TRUE(fechou);
    // Processes pending events so that the form's deletion takes place before it is checked.
    JanelaPrincipal::processa();
    EXPECT_FALSE(consulta);
    EXPECT_FALSE(grsConsulta);
    EXPECT_TRUE(ui.boxes().empty()) << ui.lastBox().text.toStdString();
}

// Each parameterized test runs once for each dialect alias.
INSTANTIATE_TEST_SUITE_P(Dialetos, frmPrevRecTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));

// A screen reader on the bus hears the choice of the payment date by its label, with the
// choice it shows as its text; when the user picks the other one the reader hears the choice
// change, and then the new one under the same name.
class frmPrevRecNoLeitorTest : public RecebiveisFixture {};

// The program role opens the form and answers requests; the listener role starts the program and
// checks what the bus reports.
TEST_F(frmPrevRecNoLeitorTest, AEscolhaDaDataDePagamentoEOuvidaPeloRotulo)
{
    // Waits up to 10 seconds for accessibility to become active. It then prints "pronta" and
    // flushes, so the listener waiting for that line knows the form is open.
    if (LeitorNoBarramento::ehPrograma()) {
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000)) << "no bridge to the bus";
        entra(QStringLiteral("Raizu"), "QUOVEN_SQL");
        auto* form = abre<frmPrevRec>(4510);
        ASSERT_TRUE(form);
        std::printf("pronta\n");
        std::fflush(stdout);
        // "Escolhe": the user goes to the list and picks the next choice with the arrow.
        LeitorNoBarramento::atende([form](const QString&) {
            form->cboTipoData->setFocus();
            QTest::keyClick(form->cboTipoData, Qt::Key_Down);
        });
        return;
    }

    // Skips the test when the bus or the reader is absent; any other failure fails the test.
    LeitorNoBarramento leitor;
    if (!leitor.ausente().isEmpty())
        GTEST_SKIP() << leitor.ausente().toStdString();
    ASSERT_TRUE(leitor.falha().isEmpty()) << leitor.falha().toStdString();
    ASSERT_TRUE(leitor.escuta()) << leitor.falha().toStdString();
    // Starts the program and waits up to 120 seconds for its "pronta" line.
    ASSERT_TRUE(leitor.iniciaPrograma(QStringLiteral("pronta"), 120000)) << leitor.falha().toStdString();
    // Finds the inquiry frame by its title, then within it the combo by the name its label gives.
    const LeitorNoBarramento::Objeto previsao =
        leitor.procura(leitor.programa(), LeitorNoBarramento::kPapelQuadro, QStringLiteral("Previsão de Recebimento"));
    ASSERT_TRUE(previsao.valido()) << leitor.falha().toStdString();
    const LeitorNoBarramento::Objeto tipoData =
        leitor.procura(previsao, LeitorNoBarramento::kPapelCombo, QStringLiteral("Data de Pagamento"));
    ASSERT_TRUE(tipoData.valido()) << "no combo heard as \"Data de Pagamento\"";
    // Before the change, the combo shows "Data Pagto. Real".
    EXPECT_EQ(leitor.texto(tipoData), "Data Pagto. Real");

    leitor.ouvidos(1000);
    ASSERT_TRUE(leitor.pede(QStringLiteral("Escolhe"))) << leitor.falha().toStdString();
    const std::vector<LeitorNoBarramento::Evento> ouvidos = leitor.ouvidos();
    // A SelectionChanged event whose source has the combo's path must be among the events heard.
    EXPECT_TRUE(std::any_of(ouvidos.begin(), ouvidos.end(), [&](const LeitorNoBarramento::Evento& evento) {
        return evento.tipo == "SelectionChanged" && evento.origem.caminho == tipoData.caminho;
    })) << "the change of choice not heard";
    // After the change the name stays the same and the text becomes "Data Pagto.".
    EXPECT_EQ(leitor.nome(tipoData), "Data de Pagamento");
    EXPECT_EQ(leitor.texto(tipoData), "Data Pagto.");
    // "fim" ends the program. If it does not end within 30 seconds, its output is printed with the
    // failure.
    leitor.pede(QStringLiteral("fim"));
    EXPECT_TRUE(leitor.aguardaFimPrograma(30000)) << leitor.saida().toStdString();
}
