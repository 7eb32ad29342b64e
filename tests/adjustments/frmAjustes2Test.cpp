// The synthetic adjustment list as the adjustments query opens it: its rows, totals and the
// drill-down to the analytic list, in both dialects.

#include "adjustments/AjustesRelFixture.h"
#include "adjustments/frmAjustes2.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/selecao/SelecaoAjustes.h"
#include "shell/widgets/GradeDados.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace {

const QString kSintetico = QStringLiteral("Listagem - Conciliação/Ajustes (Sintético)");

QStringList paineis(QStatusBar* barra)
{
    QStringList textos;
    for (int i = 1; auto* painel = barra->findChild<QLabel*>(QStringLiteral("stBarPainel%1").arg(i)); ++i)
        textos << painel->text();
    return textos;
}

QStringList linha(GradeDados* grade, int linha)
{
    QStringList textos;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        textos << grade->texto(linha, c);
    return textos;
}

// The grid's row of a store and movement month.
int linhaDe(GradeDados* grade, const QString& loja, const QString& mesMov)
{
    for (int l = 0; l < grade->model()->rowCount(); ++l)
        if (grade->texto(l, 1) == loja && grade->texto(l, 2) == mesMov)
            return l;
    ADD_FAILURE() << "no row of " << loja.toStdString() << " " << mesMov.toStdString();
    return 0;
}

} // namespace

class frmAjustes2Test : public AjustesRelFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        AjustesRelFixture::SetUp();
        entra(QStringLiteral("Raizu"), GetParam());
        registraSubstituto(QStringLiteral("frmAjustes"));
    }

    // The hand-over as the adjustments query leaves it after a synthetic search for the
    // rental adjustments: the rows of the query's text and their two totals.
    void entrega(const QString& sql = QStringLiteral(
                     "          SELECT aj.*, CASE STATUS_REVISAO WHEN 'A' THEN 'ANALISADO' WHEN ' ' THEN 'PENDENTE' END AS "
                     "REVISAO  FROM VW_AJUSTES_GRID2 aj   WHERE  TA_Codigo = 'AL'  ORDER BY MES_MOV "))
    {
        grsAjustesSint = goConexao->ExecutarQuerySQL(sql, fnStrConexao(gsSistema, false));
        gdTotalAjustes = 125;
        gdTotalEsperado = 140;
    }

    // Shows the list as the query does, the driver acting in it while it is open.
    void mostra(std::function<void(frmAjustes2&)> driver)
    {
        script.onModal([driver](QDialog& d) {
            auto* lista = qobject_cast<frmAjustes2*>(&d);
            ASSERT_TRUE(lista);
            EXPECT_EQ(lista->windowTitle(), kSintetico);
            driver(*lista);
        });
        sbMostraForm(QStringLiteral("frmAjustes2"), kSintetico);
    }

    static void seleciona(frmAjustes2& lista, int linha)
    {
        lista.dgCons->setCurrentIndex(lista.dgCons->model()->index(linha, 0));
        QTest::mouseClick(lista.cmdSelecionar, Qt::LeftButton);
    }
};

// Every month of the rental adjustments with its totals; each drill-down opens the analytic
// list on that month's adjustments of the row's administrator, store and type, whatever
// their status, and leaves the synthetic list as it was.
TEST_P(frmAjustes2Test, ShowsTheMonthsAndDrillsDownToTheirAdjustments)
{
    entrega();
    mostra([this](frmAjustes2& lista) {
        ASSERT_EQ(lista.dgCons->model()->rowCount(), 3);
        EXPECT_EQ(linha(lista.dgCons, 0), QStringList({"Cartão Alfa", "Filial Norte", "2024/02", "2024/03", "R$ 70,00",
                                                       "R$ 70,00", "  ", "PENDENTE"}));
        EXPECT_EQ(linha(lista.dgCons, linhaDe(lista.dgCons, "Avulsa", "2024/03")),
                  QStringList({"Rede Beta", "Avulsa", "2024/03", "2024/04", "R$ 20,00", "R$ 0,00", "  ", "PENDENTE"}));
        const QStringList paineisAntes{"Total de ajustes: 3", "Valor total: R$ 125,00", "Total Esperado: R$ 140,00"};
        EXPECT_EQ(paineis(lista.stBar), paineisAntes);
        EXPECT_FALSE(lista.cmdAjuda->isEnabled());

        const struct {
            const char* loja;
            const char* mesMov;
            bool duploClique;
            QStringList rvs; // in the order of their dates
            double total;
        } casos[] = {
            // RV1 at 23:00 on the last day of February (2024 is a leap year) is inside.
            {"Filial Norte", "2024/02", false, {"RV2", "RV1"}, 70},
            // The chargeback RV4 of the same store, month and payment month is another type.
            {"Filial Norte", "2024/03", true, {"RV3"}, 35},
            {"Avulsa", "2024/03", false, {"RV5"}, 20},
        };
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::string(caso.loja) + " " + caso.mesMov);
            QStringList lidos;
            script.onModal([&](QDialog& analitica) {
                EXPECT_EQ(analitica.objectName(), "frmAjustes");
                EXPECT_EQ(analitica.windowTitle(), "Listagem - Conciliação/Ajustes (Analítico)");
                ASSERT_TRUE(grsAjustes && grsAjustes->isOpen());
                for (int l = 0; l < grsAjustes->recordCount(); ++l)
                    lidos << grsAjustes->value(l, grsAjustes->fieldIndex(QStringLiteral("Aj_Numero_RV"))).toString();
                EXPECT_EQ(grsAjustes->absolutePosition(), 1) << "the list opens on its first row";
                EXPECT_DOUBLE_EQ(gdTotalAjustes, caso.total);
            });
            const int l = linhaDe(lista.dgCons, QLatin1String(caso.loja), QLatin1String(caso.mesMov));
            if (caso.duploClique) {
                const QModelIndex celula = lista.dgCons->model()->index(l, 0);
                lista.dgCons->scrollTo(celula);
                const QPoint centro = lista.dgCons->visualRect(celula).center();
                QTest::mouseClick(lista.dgCons->viewport(), Qt::LeftButton, {}, centro);
                QTest::mouseDClick(lista.dgCons->viewport(), Qt::LeftButton, {}, centro);
            } else {
                seleciona(lista, l);
            }
            EXPECT_EQ(lidos, caso.rvs);
            EXPECT_FALSE(grsAjustes) << "the drill-down releases its rows";
        }
        EXPECT_TRUE(script.boxes().empty()) << script.lastBox().text.toStdString();
        EXPECT_EQ(paineis(lista.stBar), paineisAntes);
        EXPECT_EQ(lista.dgCons->model()->rowCount(), 3);
    });
    EXPECT_TRUE(grsAjustesSint && grsAjustesSint->isOpen()) << "the synthetic rows stay the query's";
}

// A month whose adjustments are gone says so; a row whose month cannot be read shows the
// error box of the query. Neither opens the analytic list.
TEST_P(frmAjustes2Test, NothingFoundAndAMonthThatIsNone)
{
    entrega();
    exec(QStringLiteral("DELETE FROM CNC_AJUSTES WHERE Aj_Id = 5"));
    mostra([this](frmAjustes2& lista) {
        script.answer(ui::Answer::Ok);
        seleciona(lista, linhaDe(lista.dgCons, QStringLiteral("Avulsa"), QStringLiteral("2024/03")));
        ASSERT_EQ(script.boxes().size(), 1u);
        EXPECT_EQ(script.lastBox().text, "Não foram encontrados registros!");
        EXPECT_EQ(script.lastBox().icon, ui::Icon::Information);
        EXPECT_EQ(script.lastBox().title, ui::appTitle());
        EXPECT_FALSE(grsAjustes);
        EXPECT_FALSE(script.busy());
    });

    script.clearBoxes();
    entrega(QStringLiteral("SELECT Adm_Codigo_Admin, Adm_Nome_Administradora, Loj_Numero_Loja, Loj_Nome_Loja, TA_Codigo, MES_MOV, "
                           "NULL AS MES_PAG, TOTAL_DE_AJUSTES, VALOR_ALUGUEL_MENSAL, STATUS_ATUAL, 'PENDENTE' AS REVISAO "
                           "FROM VW_AJUSTES_GRID2 WHERE TA_Codigo = 'AL' AND Loj_Numero_Loja = 11"));
    mostra([this](frmAjustes2& lista) {
        script.answer(ui::Answer::Ok);
        seleciona(lista, 0);
        ASSERT_EQ(script.boxes().size(), 1u);
        EXPECT_TRUE(script.lastBox().text.startsWith("Ocorreu o seguinte erro ao realizar consulta. Consulta cancelada.\r\rErro (94)"))
            << script.lastBox().text.toStdString();
        EXPECT_EQ(script.lastBox().icon, ui::Icon::Critical);
        EXPECT_FALSE(script.busy());
    });
}

INSTANTIATE_TEST_SUITE_P(Dialetos, frmAjustes2Test, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
