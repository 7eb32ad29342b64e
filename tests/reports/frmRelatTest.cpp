// The reports form as the user meets it from the main menu: the reports the profile
// grants, the lookups, the choice of a report, the panels' starting values and rules, the
// checks of typed values, "&Limpar", and the print's refusals.

#include "RelatFixture.h"
#include "platform/report/ReportControl.h"
#include "reports/frmRelat.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ImpressaoCadastro.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/widgets/ComboDados.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

QStringList linhas(const QListWidget* lista)
{
    QStringList l;
    for (int i = 0; i < lista->count(); ++i)
        l << lista->item(i)->text();
    return l;
}

QStringList itens(const QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

} // namespace

class frmRelatTest : public RelatFixture {
protected:
    template <class T> T* c(const char* nome) { return form->ctl<T>(QLatin1String(nome)); }
    QListWidget* lista() { return c<QListWidget>("lstRelat"); }
    void escolhe(const QString& relatorio)
    {
        const auto achados = lista()->findItems(relatorio, Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1) << relatorio.toStdString();
        QTest::mouseClick(lista()->viewport(), Qt::LeftButton, {}, lista()->visualItemRect(achados.first()).center());
    }
    void clica(const char* nome) { QTest::mouseClick(c<QAbstractButton>(nome), Qt::LeftButton); }
    // Types into a box and leaves it with Tab, as the user does.
    void digita(const char* nome, const QString& texto)
    {
        auto* caixa = c<QLineEdit>(nome);
        caixa->setFocus(Qt::MouseFocusReason);
        caixa->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(caixa, Qt::Key_Delete);
        else
            QTest::keyClicks(caixa, texto);
        QTest::keyClick(caixa, Qt::Key_Tab);
    }
    frmRelat* form = nullptr;
};

// The superuser (whatever the case he types it in) gets every registered report in the
// catalogue's order, every administrator, the lookups in their combos; the window counts
// as open until it closes.
TEST_F(frmRelatTest, TheSuperuserSeesEveryReportAndTheLookups)
{
    const int abertosAntes = giFormsAbertos;
    entra(QStringLiteral("RAIZU"));
    form = abreRelatorios();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), "Relatórios");
    EXPECT_EQ(giFormsAbertos, abertosAntes + 1);
    EXPECT_EQ(lista()->count(), 21);
    EXPECT_EQ(lista()->item(0)->text(), "Relatório de Faixa de Valores");
    EXPECT_EQ(lista()->item(0)->data(Qt::UserRole).toInt(), 4610);
    EXPECT_EQ(lista()->item(19)->data(Qt::UserRole).toInt(), 4632);
    EXPECT_EQ(lista()->item(20)->data(Qt::UserRole).toInt(), 4633);
    EXPECT_TRUE(lista()->selectedItems().isEmpty());
    EXPECT_TRUE(c<QLabel>("lblMensagemRelat")->isVisible());
    EXPECT_EQ(c<QLabel>("lblDesc")->text(), "");

    EXPECT_EQ(itens(c<ComboDados>("dcAdmin9")), (QStringList{"Cartão Alfa", "Rede Beta"}));
    EXPECT_EQ(itens(c<ComboDados>("dcLoja17")).size(), 3);
    EXPECT_EQ(itens(c<ComboDados>("dcExportador6")), QStringList{"EXP SAP"});
    EXPECT_EQ(itens(c<ComboDados>("dcConcMF3")).size(), 2) << "DV and DL";
    EXPECT_FALSE(itens(c<ComboDados>("dcConcMV2")).contains("Conciliado")) << "no CO in set D";
    EXPECT_TRUE(itens(c<ComboDados>("dcConcMV1")).contains("Conciliado"));
    EXPECT_EQ(itens(c<ComboDados>("dcJustificativa")), QStringList{"Acordo"});
    auto* plano = c<QComboBox>("cboTipoPlano_6");
    EXPECT_EQ(plano->count(), 3);
    EXPECT_EQ(plano->itemData(2).toInt(), 3) << "plan 03 as its number";
    EXPECT_EQ(plano->currentIndex(), -1);

    // Choosing the menu item again brings the same window forward.
    lista()->setCurrentRow(3);
    ASSERT_TRUE(principal->escolhe(QStringLiteral("Resultados > Relatórios")));
    EXPECT_EQ(principal->formAtivo<frmRelat>(), form);
    EXPECT_EQ(lista()->currentRow(), 3);
    EXPECT_EQ(giFormsAbertos, abertosAntes + 1);

    clica("cmdSair");
    JanelaPrincipal::processa();
    EXPECT_EQ(giFormsAbertos, abertosAntes);
}

// An ordinary user gets the registered reports his profile grants and his administrators.
TEST_F(frmRelatTest, AUserSeesWhatHisProfileGrants)
{
    criaUsuario(QStringLiteral("ana"), {4000, 4600, 4611, 4612, 4619, 4629});
    exec("PRAGMA foreign_keys = OFF; DELETE FROM FJX_OPCAO_MENU WHERE Codigo_Opcao_Menu = 4612");
    entra(QStringLiteral("ana"));
    form = abreRelatorios();
    ASSERT_TRUE(form);
    EXPECT_EQ(linhas(lista()), (QStringList{"Relatório de Sintético de Transações", "Pendências de Conciliação"}));
    EXPECT_EQ(itens(c<ComboDados>("dcAdmin1")), QStringList{"Cartão Alfa"});

    // Nothing chosen: the print does nothing and says nothing.
    clica("cmdImprime");
    EXPECT_TRUE(script.boxes().empty());
    EXPECT_TRUE(cadastro::controleRelatorio(form)->lastRun().reportFile.isEmpty());
}

// Choosing a report shows its panel and description; the shared panels keep their values;
// the evolution reports show Frame14 for 4621 only and put "Quantidade" back.
TEST_F(frmRelatTest, ChoosingAReportShowsItsPanel)
{
    entra(QStringLiteral("Raizu"));
    form = abreRelatorios();
    ASSERT_TRUE(form);
    escolhe("Conciliações Efetuadas Visão Lojas");
    EXPECT_TRUE(c<QWidget>("framFiltros6")->isVisible());
    EXPECT_FALSE(c<QLabel>("lblMensagemRelat")->isVisible());
    EXPECT_EQ(c<QLabel>("lblDesc")->text(), "Relatório de conciliações efetuadas visão lojas.");
    c<ComboDados>("dcLoja6")->setCurrentIndex(1);
    escolhe("Conciliações Efetuadas Visão Administradoras");
    EXPECT_TRUE(c<QWidget>("framFiltros6")->isVisible());
    EXPECT_EQ(c<ComboDados>("dcLoja6")->currentIndex(), 1);
    EXPECT_EQ(c<QLabel>("lblDesc")->text(), "Relatório de conciliação efetuadas visão administradoras.");

    const struct {
        const char* relatorio;
        bool frame14;
    } evolucao[] = {{"Evolução Movimentações por Loja", false},
                    {"Evolução Movimentações por Admin/Produto", true},
                    {"Evolução Movimentações por Motivo Concil.", false}};
    for (const auto& e : evolucao) {
        c<QComboBox>("cmbVisualizar")->setCurrentIndex(3);
        escolhe(QString::fromUtf8(e.relatorio));
        EXPECT_FALSE(c<QWidget>("framFiltros6")->isVisible());
        EXPECT_TRUE(c<QWidget>("framFiltros10")->isVisible());
        EXPECT_EQ(c<QWidget>("Frame14")->isVisible(), e.frame14) << e.relatorio;
        EXPECT_EQ(c<QComboBox>("cmbVisualizar")->currentText(), "Quantidade");
    }

    // A report whose definition is not installed answers as a missing report file.
    script.answer(ui::Answer::Ok);
    clica("cmdImprime");
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_TRUE(script.lastBox().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada."));
    EXPECT_TRUE(script.lastBox().text.contains("Erro (31001)"));
}

// Starting values, the period, value and export rules, "&Limpar".
TEST_F(frmRelatTest, StartingValuesRulesAndReset)
{
    entra(QStringLiteral("Raizu"));
    form = abreRelatorios();
    ASSERT_TRUE(form);
    const QDate hoje(2024, 3, 25);
    for (const char* nome : {"chkPeriodo0", "chkPeriodo9", "chkPeriodo92", "chkPeriodo12", "chkPeriodo18"})
        EXPECT_TRUE(c<QCheckBox>(nome)->isChecked()) << nome;
    for (const char* nome : {"dtpDataInic0", "dtpDataFim92", "dtpDataRef", "dtDataFin", "dtpDataBase14", "dtpDataInic14"})
        EXPECT_EQ(c<QDateEdit>(nome)->date(), hoje) << nome;
    EXPECT_FALSE(c<QCheckBox>("chkValores0")->isChecked());
    EXPECT_FALSE(c<QLineEdit>("txtValorInic0")->isEnabled());
    for (const char* nome : {"optStatusExportacao2_0", "optStatusExportacao6_1", "dcExportador3", "dcExportador10"})
        EXPECT_FALSE(c<QWidget>(nome)->isEnabled()) << nome;
    EXPECT_TRUE(c<QWidget>("optStatusExportacao12_0")->isEnabled()) << "panel 12 has no export rule";
    EXPECT_TRUE(c<QRadioButton>("optTipoRelatorio9_0")->isChecked());
    EXPECT_TRUE(c<QRadioButton>("OptRelSinteticoPorDataTrans")->isChecked());
    EXPECT_TRUE(c<QCheckBox>("chkAjusteAging")->isChecked());
    EXPECT_EQ(c<QLineEdit>("txtParcelas")->text(), "0");
    EXPECT_EQ(c<QLineEdit>("txtRangeDias")->text(), "30");
    EXPECT_EQ(c<QSpinBox>("UpDnQtdRange")->value(), 12);

    escolhe("Estratificação Movimentações por Tipo");
    clica("chkPeriodo2");
    EXPECT_FALSE(c<QDateEdit>("dtpDataInic2")->isEnabled());
    EXPECT_FALSE(c<QDateEdit>("dtpDataFim2")->isEnabled());
    clica("chkPeriodo2");
    EXPECT_TRUE(c<QDateEdit>("dtpDataInic2")->isEnabled());
    EXPECT_TRUE(c<QDateEdit>("dtpDataInic2")->hasFocus());
    clica("chkFiltroExportacao2");
    EXPECT_TRUE(c<QWidget>("optStatusExportacao2_1")->isEnabled());
    clica("optStatusExportacao2_1");
    c<ComboDados>("dcExportador2")->setCurrentIndex(0);
    clica("chkFiltroExportacao2");
    EXPECT_FALSE(c<QWidget>("dcExportador2")->isEnabled());
    EXPECT_TRUE(c<QRadioButton>("optStatusExportacao2_1")->isChecked()) << "a disabled control keeps its choice";
    EXPECT_EQ(c<ComboDados>("dcExportador2")->boundText(), "3");

    clica("chkPeriodo2");
    c<ComboDados>("dcAdmin2")->setCurrentIndex(1);
    clica("optTipoRelatorio5_1");
    clica("cmdLimpar");
    EXPECT_TRUE(script.boxes().empty());
    EXPECT_TRUE(lista()->selectedItems().isEmpty());
    EXPECT_FALSE(c<QWidget>("framFiltros2")->isVisible());
    EXPECT_TRUE(c<QLabel>("lblMensagemRelat")->isVisible());
    EXPECT_TRUE(c<QCheckBox>("chkPeriodo2")->isChecked());
    EXPECT_TRUE(c<QDateEdit>("dtpDataInic2")->isEnabled());
    EXPECT_EQ(c<ComboDados>("dcAdmin2")->boundText(), "");
    EXPECT_EQ(c<ComboDados>("dcExportador2")->boundText(), "");
    EXPECT_TRUE(c<QRadioButton>("optTipoRelatorio5_1")->isChecked()) << "the reset leaves panel 5's layout";
}

// The value boxes keep an amount in the regional form, or "0" after the message; the
// levels and days of the aging report stay within their bounds; the instalments box takes
// digits only.
TEST_F(frmRelatTest, TypedValuesAreChecked)
{
    entra(QStringLiteral("Raizu"));
    form = abreRelatorios();
    ASSERT_TRUE(form);
    escolhe("Relatório de Faixa de Valores");
    clica("chkValores0");
    EXPECT_TRUE(c<QLineEdit>("txtValorInic0")->hasFocus());
    const struct {
        const char* caixa;
        const char* digitado;
        const char* fica;
        bool mensagem;
    } casos[] = {{"txtValorInic0", "1,5", "1,5", false},       {"txtValorFim0", "1.000,50", "1.000,50", false},
                 {"txtValorFim0", "2.000", "2.000", false},    {"txtValorFim0", "1.5", "0", true},
                 {"txtValorFim0", "dez", "0", true},           {"txtIntervaloValor0", "", "0", true},
                 {"txtIntervaloValor0", "250", "250", false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.digitado);
        script.clearBoxes();
        if (caso.mensagem)
            script.answer(ui::Answer::Ok);
        digita(caso.caixa, QString::fromUtf8(caso.digitado));
        EXPECT_EQ(c<QLineEdit>(caso.caixa)->text(), caso.fica);
        ASSERT_EQ(script.boxes().size(), caso.mensagem ? 1u : 0u);
        if (caso.mensagem)
            EXPECT_EQ(script.lastBox().text, "Você deve digitar um valor numérico!");
    }
    clica("cmdLimpar");
    EXPECT_TRUE(script.boxes().size() <= 1u);
    EXPECT_EQ(c<QLineEdit>("txtValorFim0")->text(), "");

    escolhe("Relatório de Aging em Aberto");
    const struct {
        const char* digitado;
        const char* fica;
    } niveis[] = {{"1", "2"}, {"14", "12"}, {"7", "7"}};
    for (const auto& n : niveis) {
        digita("txtQtdRange", QString::fromUtf8(n.digitado));
        EXPECT_EQ(c<QLineEdit>("txtQtdRange")->text(), n.fica);
    }
    digita("txtQtdRange", "12");
    auto* setas = c<QSpinBox>("UpDnQtdRange");
    for (int i = 0; i < 5; ++i)
        setas->stepUp();
    EXPECT_EQ(c<QLineEdit>("txtQtdRange")->text(), "15");

    c<QLineEdit>("txtRangeDias")->clear();
    EXPECT_EQ(c<QSpinBox>("UpDnEvento")->value(), 1);
    c<QSpinBox>("UpDnEvento")->stepUp();
    EXPECT_EQ(c<QLineEdit>("txtRangeDias")->text(), "2");

    escolhe("Vendas Parceladas");
    digita("txtParcelas", "a-,9");
    EXPECT_EQ(c<QLineEdit>("txtParcelas")->text(), "9");
}

// A load that fails shows the error box, leaves what was filled, and the window still
// takes off exactly what it added to the open windows.
TEST_F(frmRelatTest, AFailedLoadKeepsTheCountBalanced)
{
    exec("DROP TABLE CNC_JUSTIFICATIVA");
    const int abertosAntes = giFormsAbertos;
    entra(QStringLiteral("Raizu"));
    script.answer(ui::Answer::Ok);
    form = abreRelatorios();
    ASSERT_TRUE(form);
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_TRUE(script.lastBox().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada."));
    EXPECT_EQ(lista()->count(), 0) << "the list comes after the lookups";
    EXPECT_EQ(itens(c<ComboDados>("dcLoja0")).size(), 3) << "the stores were read before the failure";
    EXPECT_EQ(giFormsAbertos, abertosAntes + 1);
    clica("cmdSair");
    JanelaPrincipal::processa();
    EXPECT_EQ(giFormsAbertos, abertosAntes);
}

// The administrators' lookup names the login between quotes as any text: a quote in it
// stays inside the literal; the superuser, in any case, lists every administrator.
TEST(frmRelatLogin, TheLoginReachesTheLookupQuoted)
{
    const QString antes = gsUsuario;
    gsUsuario = QStringLiteral("O'Neil");
    EXPECT_EQ(fnComandoListaAdm(), "CNC_CONS_ADMIN_POR_USUARIO NULL, NULL, 'O''Neil'");
    gsUsuario = QStringLiteral("raizu");
    EXPECT_EQ(fnComandoListaAdm(), "CNC_CONS_ADMIN NULL, NULL");
    gsUsuario = antes;
}
