// The three management views as a user works them, opened from the main window's menu in
// both dialects: searches with and without filters and adjustments, the grid's totals
// against the database's sums, the export and the print into a PDF.

#include "views/VisoesFixture.h"

#include "dbengine/FailureHook.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportTestSupport.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ImpressaoCadastro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/mdi/MDIMain.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "support/CancelaProgresso.h"
#include "views/frmPosicaoContasRecData.h"
#include "views/frmVisaoSaldoRecVendas.h"
#include "views/frmVisaoTotalizada.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

namespace {

using Linhas = QList<QStringList>;

void escolhe(ComboDados* combo, const char* texto)
{
    combo->setCurrentIndex(combo->findText(QString::fromUtf8(texto)));
    ASSERT_FALSE(combo->boundText().isEmpty()) << texto;
}

} // namespace

class frmVisoesTest : public VisoesFixture, public ::testing::WithParamInterface<const char*> {
protected:
    bool oracle() const { return QLatin1String(GetParam()) == QLatin1String(kOracleAlias); }
    QString p() const { return oracle() ? QString() : QStringLiteral("@"); }

    template <class F> F* abre(int codigo)
    {
        EXPECT_TRUE(principal->escolhe(codigo));
        return principal->formAtivo<F>();
    }

    // Prints through the form's report control into a PDF; the PDF's text.
    QString imprime(FormVisao* form)
    {
        ReportControl* controle = cadastro::controleRelatorio(form);
        controle->setOutputFile(path("visao.pdf"));
        QFile::remove(path("visao.pdf"));
        clica(form->cmdImprime);
        EXPECT_TRUE(script.boxes().empty()) << (script.boxes().empty() ? "" : script.lastBox().text.toStdString());
        return squeezedLines(pdfText(path("visao.pdf"))).join(u'\n');
    }

    QString soma(const QString& sql) const
    {
        return visoes::Valor::de(scalar(sql)).grade();
    }
};

// The position at 15/03/2024: the groups moved by then and paid after, by store number,
// the adjustment of the first group, the store above 32767, and the running balance; the
// filters and the unchecked adjustments; the totals those of the database.
TEST_P(frmVisoesTest, PositionAtADate)
{
    entra(QStringLiteral("Raizu"), GetParam());
    auto* form = abre<frmPosicaoContasRecData>(4631);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->dtpDataBase->date(), QDate(2024, 3, 15));
    EXPECT_TRUE(form->chkAjustes->isChecked());
    clica(form->cmdLocalizar);
    EXPECT_TRUE(script.boxes().empty());
    const Linhas todas = {
        {"Filial Norte", "10/03/2024", "10/04/2024", "100,00", "3,00", "-5,00", "92,00"},
        {"Filial Norte", "15/03/2024", "16/03/2024", "200,00", "6,00", "0,00", "194,00"},
        {"Avulsa", "05/03/2024", "05/04/2024", "4,00", "0,40", "0,00", "0,40"}, // a service: its net is its fee
        {"Loja Grande", "01/03/2024", "01/05/2024", "1.000,01", "30,00", "0,00", "970,01"},
        {"Total: ", "", "", "1.304,01", "39,40", "-5,00", "1.256,41"},
    };
    EXPECT_EQ(linhas(form->dgCons), todas);
    EXPECT_EQ(painel(form), QStringLiteral("Total de reg.: 5"));
    const char* abertas = " FROM VW_RESUMO_EXP WHERE Res_Tipo = 0 AND Res_Data_Mov <= '2024-03-15 00:00:00' "
                          "AND Res_Data_Pag > '2024-03-15 00:00:00'";
    EXPECT_EQ(soma(QStringLiteral("SELECT SUM(Res_Valor_Bruto)") + abertas), todas.last()[3]);
    EXPECT_EQ(soma(QStringLiteral("SELECT SUM(Res_Tarifa)") + abertas), todas.last()[4]);

    // The running balance goes on across the stores.
    ado::Recordset& grade = *form->grade();
    QStringList saldos;
    for (grade.moveFirst(); !grade.eof(); grade.moveNext())
        saldos << visoes::textoGradeValor(grade.field(QStringLiteral("saldo_final")));
    EXPECT_EQ(saldos, QStringList({"-5,00", "-5,00", "-1,80", "-1,80", ""}));

    form->chkAjustes->setChecked(false);
    clica(form->cmdLocalizar);
    EXPECT_EQ(linhas(form->dgCons).first(), QStringList({"Filial Norte", "10/03/2024", "10/04/2024", "100,00", "3,00", "0,00", "97,00"}));

    const struct {
        const char* loja;
        const char* admin;
        int grupos;
        const char* total;
    } filtros[] = {
        {"Loja Grande", nullptr, 1, "1.000,01"},
        {"Matriz", nullptr, 2, "300,00"}, // the stores below it
        {nullptr, "Rede Beta", 2, "1.004,01"},
        {"Avulsa", nullptr, 1, "4,00"},
        {"Filial Norte", "Rede Beta", 0, "0,00"},
    };
    for (const auto& f : filtros) {
        clica(form->cmdLimpar);
        if (f.loja)
            escolhe(form->dcLoja, f.loja);
        if (f.admin)
            escolhe(form->dcAdmin, f.admin);
        clica(form->cmdLocalizar);
        const Linhas vistas = linhas(form->dgCons);
        ASSERT_EQ(vistas.size(), f.grupos + 1) << (f.loja ? f.loja : f.admin);
        EXPECT_EQ(vistas.last()[3], QLatin1String(f.total));
        EXPECT_EQ(painel(form), f.grupos ? QStringLiteral("Total de reg.: %1").arg(f.grupos + 1) : QString());
    }
    EXPECT_TRUE(script.boxes().empty()) << "no notice with the total row alone";

    // Limpar empties the grid; nothing to export then.
    clica(form->cmdLimpar);
    EXPECT_EQ(form->dgCons->model()->rowCount(), 0);
    EXPECT_EQ(painel(form), QStringLiteral("Total de reg.: 0"));
    EXPECT_EQ(form->dcLoja->boundText(), QString());
    script.answer(ui::Answer::Ok);
    clica(form->cmdExportar);
    EXPECT_EQ(script.lastBox().text, QStringLiteral("Nenhum registro selecionado!"));
}

// The export of two groups and the total, each of eight quoted values, amounts in their
// plain text; the print with its six parameters and the report's totals those of the grid.
TEST_P(frmVisoesTest, PositionExportsAndPrints)
{
    instalaRelatorios();
    entra(QStringLiteral("Raizu"), GetParam());
    auto* form = abre<frmPosicaoContasRecData>(4631);
    ASSERT_TRUE(form);
    escolhe(form->dcLoja, "Matriz");
    clica(form->cmdLocalizar);
    const QString arquivo = path("posicao.txt");
    script.onModal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Exportação - Conciliação/Movimento de Vendas"));
        exportaPara(d, arquivo);
    });
    script.answer(ui::Answer::Ok);
    clica(form->cmdExportar);
    EXPECT_EQ(script.lastBox().text, QStringLiteral("Exportação concluída!"));
    EXPECT_EQ(linhasArquivo(arquivo),
              QStringList({"\"LOJA\";\"NOME_LOJA\";\"DATA_MOV\";\"DATA_PAG\";\"VALOR\";\"TARIFA\";\"AJUSTE\";\"LIQUIDO\"",
                           "\"11\";\"Filial Norte\";\"10/03/2024\";\"10/04/2024\";\"100\";\"3\";\"-5\";\"92\"",
                           "\"11\";\"Filial Norte\";\"15/03/2024\";\"16/03/2024\";\"200\";\"6\";\"0\";\"194\"",
                           "\"0\";\"Total: \";\"\";\"\";\"300\";\"9\";\"-5\";\"286\""}));
    script.clearBoxes();

    escolhe(form->dcAdmin, "Cartão Alfa");
    const QString texto = imprime(form);
    ReportControl* controle = cadastro::controleRelatorio(form);
    EXPECT_EQ(controle->lastRun().records, 2);
    EXPECT_EQ(controle->lastRun().windowTitle, QStringLiteral("Relatório do Saldo do Contas a Receber"));
    EXPECT_TRUE(controle->lastRun().reportFile.endsWith(oracle() ? "Relatorios/REL_CR_POSICAO_CONTAS_REC_DATA_ORA.rpt"
                                                                 : "Relatorios/REL_CR_POSICAO_CONTAS_REC_DATA_SQL.rpt"));
    EXPECT_EQ(controle->windowState(), ReportControl::Maximized);
    const QStringList esperados = {p() + "LOJA;10;true",           p() + "DATA_BASE;15/03/2024;true", p() + "ADMINISTRADORA;01;true",
                                   p() + "INCLUI_AJUSTES;1;true", "@NOME_ADMIN;Cartão Alfa;true",     "@NOME_LOJA;Matriz;true"};
    for (int i = 0; i < esperados.size(); ++i)
        EXPECT_EQ(controle->parameterFields(i), esperados[i]);
    for (const char* visto : {"Data base: 15/03/2024", "Administradora: Cartão Alfa", "Loja: Matriz", "300,00", "286,00", "-5,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(visto))) << visto << "\n" << texto.toStdString();

    // Without choices: "-1" for both, empty names, "0" without adjustments.
    clica(form->cmdLimpar);
    form->chkAjustes->setChecked(false);
    const QString todas = imprime(form);
    EXPECT_EQ(controle->lastRun().records, 4);
    EXPECT_EQ(controle->parameterFields(0), p() + "LOJA;-1;true");
    EXPECT_EQ(controle->parameterFields(2), p() + "ADMINISTRADORA;-1;true");
    EXPECT_EQ(controle->parameterFields(3), p() + "INCLUI_AJUSTES;0;true");
    EXPECT_EQ(controle->parameterFields(4), QStringLiteral("@NOME_ADMIN;;true"));
    EXPECT_TRUE(todas.contains(QLatin1String("1.304,01"))) << todas.toStdString();

    // A print the user cancels under its progress window says so, without an error box, and
    // writes no file.
    {
        const CancelaProgresso cancela;
        QFile::remove(path("visao.pdf"));
        script.answer(ui::Answer::Ok);
        clica(form->cmdImprime);
        EXPECT_TRUE(cancela.cancelou());
    }
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.lastBox().text, QStringLiteral("Impressão cancelada."));
    EXPECT_EQ(script.lastBox().icon, ui::Icon::Information);
    EXPECT_FALSE(QFile::exists(path("visao.pdf")));
    EXPECT_EQ(ProgressoConsulta::janelaAtual(), nullptr);
    script.clearBoxes();

    // A print that fails shows the error box and the window stays.
    QFile::remove(path(oracle() ? "Relatorios/REL_CR_POSICAO_CONTAS_REC_DATA_ORA.rpt"
                                : "Relatorios/REL_CR_POSICAO_CONTAS_REC_DATA_SQL.rpt"));
    script.answer(ui::Answer::Ok);
    clica(form->cmdImprime);
    ASSERT_FALSE(script.boxes().empty());
    EXPECT_TRUE(script.lastBox().text.startsWith(QStringLiteral("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.")));
    EXPECT_EQ(principal->formAtivo<frmPosicaoContasRecData>(), form);
}

// The balance of 2024: the year before, January and March in month order with their
// running final balance, the total; without adjustments; a store; the export and the
// print with its eleven parameters.
TEST_P(frmVisoesTest, BalanceOfTheReceivablesOfSales)
{
    instalaRelatorios();
    entra(QStringLiteral("Raizu"), GetParam());
    auto* form = abre<frmVisaoSaldoRecVendas>(4630);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->dtpAnoBase->displayFormat(), QStringLiteral("yyyy"));
    clica(form->cmdLocalizar);
    const Linhas todas = {
        {"2023", "300,00", "9,00", "0,00", "250,00", "41,00", "41,00"},
        {"Jan/2024", "40,00", "1,20", "1,00", "0,00", "39,80", "80,80"},
        {"Mar/2024", "1.430,01", "42,90", "2,00", "145,50", "1.243,61", "1.324,41"},
        {"Total: ", "1.470,01", "44,10", "3,00", "145,50", "0,00", "1.324,41"},
    };
    EXPECT_EQ(linhas(form->dgCons), todas);
    EXPECT_EQ(painel(form), QStringLiteral("Total de reg.: 2"));
    EXPECT_EQ(soma(QStringLiteral("SELECT SUM(v.Res_Valor_Bruto) FROM VW_RESUMO_EXP v JOIN CNC_PRODUTO p ON p.Prod_Codigo = "
                                  "v.Prod_Codigo WHERE v.Res_Tipo = 0 AND p.Prod_Tipo_Receita <> 'T' AND v.Res_Data_Mov LIKE '2024%'")),
              todas.last()[1]);

    form->chkAjustes->setChecked(false);
    clica(form->cmdLocalizar);
    EXPECT_EQ(linhas(form->dgCons).last(), QStringList({"Total: ", "1.470,01", "44,10", "0,00", "145,50", "0,00", "1.321,41"}));

    // The store alone in the months; a year before without sales is a row of zeros.
    form->chkAjustes->setChecked(true);
    escolhe(form->dcLoja, "Avulsa");
    clica(form->cmdLocalizar);
    EXPECT_EQ(linhas(form->dgCons), Linhas({{"2023", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
                                            {"Jan/2024", "40,00", "1,20", "0,00", "0,00", "38,80", "38,80"},
                                            {"Mar/2024", "130,00", "3,90", "7,00", "48,50", "84,60", "123,40"},
                                            {"Total: ", "170,00", "5,10", "7,00", "48,50", "0,00", "123,40"}}));

    const QString arquivo = path("saldo.txt");
    script.onModal([&](QDialog& d) { exportaPara(d, arquivo); });
    script.answer(ui::Answer::Ok);
    clica(form->cmdExportar);
    const QStringList exportadas = linhasArquivo(arquivo);
    ASSERT_EQ(exportadas.size(), 5);
    EXPECT_EQ(exportadas[0], QStringLiteral("\"MES_ANO\";\"VENDAS\";\"TARIFA\";\"AJUSTE\";\"LIQUIDO\";\"SALDO\";\"SALDO_FINAL\""));
    EXPECT_EQ(exportadas[3], QStringLiteral("\"Mar/2024\";\"130\";\"3,9\";\"7\";\"48,5\";\"84,6\";\"123,4\""));
    script.clearBoxes();

    // The print computes the year before itself, from the filters now.
    clica(form->cmdLimpar);
    const QString texto = imprime(form);
    ReportControl* controle = cadastro::controleRelatorio(form);
    EXPECT_EQ(controle->lastRun().records, 2);
    const QStringList esperados = {p() + "LOJA;-1;true",           p() + "ANO_BASE;2024;true",      p() + "ADMINISTRADORA;-1;true",
                                   p() + "INCLUI_AJUSTES;1;true", "@NOME_ADMIN;;true",             "@NOME_LOJA;;true",
                                   "@SALDO_ACUMULADO;41.00;true", "@VENDAS_ACUMULADAS;300.00;true", "@TARIFA_ACUMULADA;9.00;true",
                                   "@AJUSTES_ACUMULADOS;0.00;true", "@PAGAMENTOS_ACUMULADOS;250.00;true"};
    for (int i = 0; i < esperados.size(); ++i)
        EXPECT_EQ(controle->parameterFields(i), esperados[i]);
    for (const char* visto : {"Ano anterior", "250,00", "Jan/2024", "Mar/2024", "1.324,41", "1.470,01"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(visto))) << visto << "\n" << texto.toStdString();

    // Without adjustments the statement names its payments Valor_LIQ; the report reads them all the same.
    form->chkAjustes->setChecked(false);
    const QString semAjustes = imprime(form);
    EXPECT_EQ(controle->parameterFields(3), p() + "INCLUI_AJUSTES;0;true");
    EXPECT_TRUE(semAjustes.contains(QLatin1String("1.321,41"))) << semAjustes.toStdString();
}

// The services of 2024: the fee of the years before, January (its adjustment counted) and
// March, the total; sales only; a year with nothing; the print sends the opening fee of the
// last search whatever the filters show by then.
TEST_P(frmVisoesTest, TotalisedServices)
{
    instalaRelatorios();
    entra(QStringLiteral("Raizu"), GetParam());
    auto* form = abre<frmVisaoTotalizada>(4629);
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->cmdExportar);

    const QString antes = imprime(form);
    ReportControl* controle = cadastro::controleRelatorio(form);
    EXPECT_EQ(controle->parameterFields(6), QStringLiteral("@TARIFA_ACUMULADA;0.00;true"));

    clica(form->cmdLocalizar);
    EXPECT_EQ(linhas(form->dgCons), Linhas({{"2023", "0,00", "0,00", "2,00"},
                                            {"janeiro/2024", "11,00", "1,50", "3,50"},
                                            {"março/2024", "4,00", "0,40", "3,90"},
                                            {"Total: ", "15,00", "1,90", "3,90"}}));
    EXPECT_EQ(painel(form), QStringLiteral("Total de reg.: 2"));

    form->chkAjustes->setChecked(false);
    clica(form->cmdLocalizar);
    EXPECT_EQ(linhas(form->dgCons)[1], QStringList({"janeiro/2024", "10,00", "0,50", "2,50"}));

    // Nothing in the year nor before: the year before alone, no total, no count.
    form->dtpAnoBase->setDate(QDate(2020, 6, 1));
    clica(form->cmdLocalizar);
    EXPECT_EQ(linhas(form->dgCons), Linhas({{"2019", "0,00", "0,00", "0,00"}}));
    EXPECT_EQ(painel(form), QString());

    // Nothing in 2025 but fees before: a total of the opening fee and no months.
    form->dtpAnoBase->setDate(QDate(2025, 1, 1));
    clica(form->cmdLocalizar);
    EXPECT_EQ(linhas(form->dgCons), Linhas({{"2024", "0,00", "0,00", "2,90"}, {"Total: ", "0,00", "0,00", "2,90"}}));
    EXPECT_EQ(painel(form), QStringLiteral("Total de reg.: 0"));
    EXPECT_TRUE(script.boxes().empty());

    form->dtpAnoBase->setDate(QDate(2024, 1, 1));
    form->chkAjustes->setChecked(true);
    clica(form->cmdLocalizar);
    escolhe(form->dcAdmin, "Rede Beta");
    const QString texto = imprime(form);
    EXPECT_EQ(controle->parameterFields(6), QStringLiteral("@TARIFA_ACUMULADA;2.00;true"));
    EXPECT_EQ(controle->parameterFields(1), p() + "ANO_BASE;2024;true");
    EXPECT_EQ(controle->lastRun().records, 1) << "Rede Beta's March";
    for (const char* visto : {"Anos anteriores", "março/2024", "2,40"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(visto))) << visto << "\n" << texto.toStdString();
    EXPECT_FALSE(antes.isEmpty());
}

// A user linked to Cartão Alfa alone sees and prints only its totals when no administrator
// is chosen, with the links in the business base or in an access-control base apart.
TEST_P(frmVisoesTest, RestrictedUserSeesOnlyHisAdministrators)
{
    instalaRelatorios();
    criaUsuario(QStringLiteral("ana"), {4000, 4629, 4630, 4631}, GetParam());
    for (const bool apartada : {false, true}) {
        SCOPED_TRACE(apartada ? "access base apart" : "one base");
        if (apartada) {
            principal.reset();
            separaBaseAcesso();
        }
        entra(QStringLiteral("ana"), GetParam());
        auto* posicao = abre<frmPosicaoContasRecData>(4631);
        ASSERT_TRUE(posicao);
        EXPECT_EQ(posicao->dcAdmin->count(), 1);
        clica(posicao->cmdLocalizar);
        EXPECT_EQ(linhas(posicao->dgCons).last(), QStringList({"Total: ", "", "", "300,00", "9,00", "-5,00", "286,00"}));
        EXPECT_TRUE(imprime(posicao).contains(QLatin1String("286,00")));
        EXPECT_EQ(cadastro::controleRelatorio(posicao)->lastRun().records, 2);

        auto* saldo = abre<frmVisaoSaldoRecVendas>(4630);
        ASSERT_TRUE(saldo);
        clica(saldo->cmdLocalizar);
        EXPECT_EQ(linhas(saldo->dgCons), Linhas({{"2023", "300,00", "9,00", "0,00", "250,00", "41,00", "41,00"},
                                                 {"Mar/2024", "300,00", "9,00", "-5,00", "97,00", "189,00", "230,00"},
                                                 {"Total: ", "300,00", "9,00", "-5,00", "97,00", "0,00", "230,00"}}));
        imprime(saldo);
        EXPECT_EQ(cadastro::controleRelatorio(saldo)->lastRun().records, 1);

        auto* servicos = abre<frmVisaoTotalizada>(4629);
        ASSERT_TRUE(servicos);
        clica(servicos->cmdLocalizar);
        EXPECT_EQ(linhas(servicos->dgCons).last(), QStringList({"Total: ", "11,00", "1,50", "3,50"}));
        imprime(servicos);
        EXPECT_EQ(cadastro::controleRelatorio(servicos)->lastRun().records, 1);
        principal.reset();
    }
}

// The grids of the views answer none of their events: a click on any of their column headers
// leaves the rows, the "Total: " row last, as the search gave them, and the export writes
// them in that order.
TEST_P(frmVisoesTest, AHeaderClickLeavesTheRowsAndTheTotalInPlace)
{
    entra(QStringLiteral("Raizu"), GetParam());
    for (const int codigo : {4631, 4630, 4629}) {
        SCOPED_TRACE(codigo);
        ASSERT_TRUE(principal->escolhe(codigo));
        auto* form = principal->formAtivo<FormVisao>();
        ASSERT_TRUE(form);
        clica(form->cmdLocalizar);
        const Linhas antes = linhas(form->dgCons);
        ASSERT_GT(antes.size(), 2);
        ASSERT_EQ(antes.last().first(), QStringLiteral("Total: "));
        QHeaderView* cabecalho = form->dgCons->horizontalHeader();
        for (int coluna = 0; coluna < cabecalho->count(); ++coluna) {
            if (cabecalho->isSectionHidden(coluna))
                continue;
            QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {},
                              QPoint(cabecalho->sectionViewportPosition(coluna) + 5, cabecalho->height() / 2));
            EXPECT_EQ(linhas(form->dgCons), antes) << "after a click on column " << coluna;
        }
        if (!form->cmdExportar)
            continue;
        const QString arquivo = path("visao.txt");
        script.onModal([&](QDialog& d) { exportaPara(d, arquivo); });
        script.answer(ui::Answer::Ok);
        clica(form->cmdExportar);
        const QStringList exportadas = linhasArquivo(arquivo);
        ASSERT_EQ(exportadas.size(), antes.size() + 1) << "the header line, then a line per row";
        EXPECT_TRUE(exportadas.last().contains(QStringLiteral("\"Total: \""))) << exportadas.last().toStdString();
    }
}

// A lookup that fails while the window loads shows the error box; the window opens with what
// it could read and searches.
TEST_P(frmVisoesTest, LoadFailureShowsTheErrorBoxAndTheWindowWorks)
{
    entra(QStringLiteral("Raizu"), GetParam());
    dbengine::FailureHook::Scope falhas;
    dbengine::FailureHook::failNext(QStringLiteral("CNC_CONS_LOJA"));
    script.answer(ui::Answer::Ok);
    auto* form = abre<frmVisaoTotalizada>(4629);
    ASSERT_TRUE(form);
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_TRUE(script.lastBox().text.startsWith(QStringLiteral("Ocorreu o seguinte erro ao carregar a tela. Carga cancelada.")));
    EXPECT_EQ(form->dcLoja->count(), 0);
    clica(form->cmdLocalizar);
    EXPECT_EQ(linhas(form->dgCons).last(), QStringList({"Total: ", "15,00", "1,90", "3,90"}));
}

INSTANTIATE_TEST_SUITE_P(Dialetos, frmVisoesTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
