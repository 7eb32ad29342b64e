// The windows of file processing as a user meets them: every column of their grids shows
// whole inside the window after a search (none left behind the scroll bar), every read-only
// box shows its text whole, the inquiries keep a fixed frame, a search button is found by
// the name a screen reader gives it, and a sort before any search says it cannot be done.
// The stores have names as long as a chain's usual ones.

#include "files/ArquivosFixture.h"
#include "files/ExportadosFixture.h"
#include "files/frmArqExportados.h"
#include "files/frmArqProc.h"
#include "files/frmLimpeza.h"
#include "shell/widgets/GradeDados.h"
#include "support/BotaoAcessivel.h"
#include "support/TextosCortados.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>

namespace {

void inteira(const QWidget& janela)
{
    QApplication::processEvents();
    EXPECT_EQ(fnTextosCortados(janela), QStringList()) << janela.objectName().toStdString();
}

// Localizar as a screen reader finds it.
void localiza(const QWidget& janela)
{
    QAbstractButton* localizar = fnBotaoAcessivel(janela, QStringLiteral("Localizar"));
    ASSERT_TRUE(localizar) << janela.objectName().toStdString();
    QTest::mouseClick(localizar, Qt::LeftButton);
}

// The MDI window of an inquiry: a title and a close box only, and the user cannot resize it.
void molduraFixa(const QWidget* form)
{
    auto* janela = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    ASSERT_TRUE(janela);
    const Qt::WindowFlags flags = janela->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint)) << form->objectName().toStdString();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint)) << form->objectName().toStdString();
    EXPECT_TRUE(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint)) << form->objectName().toStdString();
}

} // namespace

class TextosProcessadosTest : public ArquivosFixture, public ::testing::WithParamInterface<const char*> {
};

TEST_P(TextosProcessadosTest, ListaDetalheFiltroELogInteiros)
{
    exec("UPDATE CNC_LOJA SET Loj_Nome_Loja = 'Loja 0101 Nordeste Shopping' WHERE Loj_Numero_Loja = 11");
    entra(QStringLiteral("Raizu"), GetParam());
    frmArqProc* form = abreConsulta();
    ASSERT_TRUE(form);
    molduraFixa(form);
    campo<QCheckBox>(form, "chkIntervalo")->setChecked(false);
    localiza(*form);
    ASSERT_EQ(linhasGrade(form, "dgCons").size(), 6);
    inteira(*form->parentWidget());

    // A file of an origin that sends one file for the whole chain belongs to no store, in
    // the list as in its detail.
    auto* grade = campo<GradeDados>(form, "dgCons");
    QStringList lojasDaRede;
    for (int r = 0; r < grade->model()->rowCount(); ++r)
        if (grade->texto(r, 0) == QStringLiteral("Vendas Adm"))
            lojasDaRede << grade->texto(r, 1);
    EXPECT_EQ(lojasDaRede, (QStringList{QString(), QString()}));

    QStringList vistas;
    const auto verifica = [&vistas](QDialog& janela) {
        vistas << janela.objectName();
        inteira(janela);
    };
    // The chain's file with everything logged: its detail and the log of its discards.
    for (int r = 0; r < grade->model()->rowCount(); ++r)
        if (grade->texto(r, 0) == QStringLiteral("Vendas Adm") && grade->texto(r, 2).startsWith(QStringLiteral("11/03")))
            grade->setCurrentIndex(grade->model()->index(r, 0));
    ui.onModal([&](QDialog& detalhe) {
        verifica(detalhe);
        ui.onModal(verifica);
        clica(&detalhe, "cmdLog");
    });
    clica(form, "cmdSelecionar");

    // The discard-log filter opens on its first tab.
    ui.onModal([&](QDialog& filtro) {
        verifica(filtro);
        EXPECT_EQ(filtro.findChild<QTabWidget*>(QStringLiteral("sstFiltros"))->currentIndex(), 0);
    });
    clica(form, "cmdLog");
    EXPECT_EQ(vistas, (QStringList{"frmArqProc_Det", "frmLogDescartes", "frmFiltroLog"}));
}

INSTANTIATE_TEST_SUITE_P(Dialetos, TextosProcessadosTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));

class TextosExportadosTest : public ExportadosFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ExportadosFixture::SetUp();
        exec("UPDATE CNC_LOJA SET Loj_Nome_Loja = 'Loja 0101 Nordeste Shopping' WHERE Loj_Numero_Loja = 11");
        entra(QStringLiteral("Raizu"), GetParam());
    }

    // A header click on the grid before any search: the error box of an operation.
    void ordenaSemBusca(GradeDados* grade)
    {
        ASSERT_GT(grade->model()->columnCount(), 0) << "the grid shows headers to click";
        ui.answer(ui::Answer::Ok);
        const QRect secao(grade->horizontalHeader()->sectionViewportPosition(0), 0,
                          grade->horizontalHeader()->sectionSize(0), grade->horizontalHeader()->height());
        QTest::mouseClick(grade->horizontalHeader()->viewport(), Qt::LeftButton, {}, secao.center());
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_TRUE(ui.lastBox().text.startsWith(QStringLiteral("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.")))
            << ui.lastBox().text.toStdString();
        ui.clearBoxes();
    }
};

TEST_P(TextosExportadosTest, ExportadosEDetalheInteiros)
{
    ASSERT_TRUE(principal->escolhe(4100));
    auto* form = principal->formAtivo<frmArqExportados>();
    ASSERT_TRUE(form);
    molduraFixa(form);
    ordenaSemBusca(campo<GradeDados>(form, "dgCons"));
    campo<QCheckBox>(form, "chkIntervalo")->setChecked(false);
    localiza(*form);
    auto* grade = campo<GradeDados>(form, "dgCons");
    ASSERT_EQ(grade->model()->rowCount(), 3);
    inteira(*form->parentWidget());

    for (int r = 0; r < grade->model()->rowCount(); ++r)
        if (grade->texto(r, 0) == QStringLiteral("CONTAB") && grade->texto(r, 1) == QStringLiteral("1/3/2024"))
            grade->setCurrentIndex(grade->model()->index(r, 0));
    int detalhes = 0;
    ui.onModal([&](QDialog& detalhe) {
        ++detalhes;
        inteira(detalhe);
        auto* abas = detalhe.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        for (int aba = 1; aba < abas->count(); ++aba) {
            abas->setCurrentIndex(aba);
            inteira(detalhe);
        }
    });
    clica(form, "cmdSelecionar");
    EXPECT_EQ(detalhes, 1);
}

TEST_P(TextosExportadosTest, LimpezaInteiraEmCadaConsulta)
{
    ASSERT_TRUE(principal->escolhe(4700));
    auto* form = principal->formAtivo<frmLimpeza>();
    ASSERT_TRUE(form);
    ordenaSemBusca(form->dgConsulta);
    form->dtpInicio->setDate(QDate(2024, 3, 1));
    for (int tipo = 0; tipo < form->cmbTipoConsulta->count(); ++tipo) {
        const QString nome = form->cmbTipoConsulta->itemText(tipo);
        SCOPED_TRACE(nome.toStdString());
        form->cmbTipoConsulta->setCurrentIndex(tipo);
        // The row count of every table lists the whole database: nothing of this test.
        if (nome == QStringLiteral("Qtd.de Registros"))
            continue;
        localiza(*form);
        EXPECT_TRUE(ui.boxes().empty()) << ui.lastBox().text.toStdString();
        EXPECT_GT(form->dgConsulta->model()->rowCount(), 0);
        inteira(*form->parentWidget());
    }
    // After a search that finds nothing, sorting fails again.
    form->cmbTipoConsulta->setCurrentIndex(1);
    form->dtpInicio->setDate(QDate(2030, 1, 1));
    ui.answer(ui::Answer::Ok);
    localiza(*form);
    ui.clearBoxes();
    ordenaSemBusca(form->dgConsulta);
}

TEST_P(TextosExportadosTest, InterfacesFixasEInteiras)
{
    for (const int codigo : {3100, 3200}) {
        SCOPED_TRACE(codigo);
        int abertas = 0;
        ui.onModal([&](QDialog& dialogo) {
            ++abertas;
            inteira(dialogo);
            EXPECT_EQ(dialogo.minimumSize(), dialogo.maximumSize()) << "a fixed dialog cannot be resized";
            EXPECT_FALSE(dialogo.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
            EXPECT_FALSE(dialogo.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        });
        ASSERT_TRUE(principal->escolhe(codigo));
        EXPECT_EQ(abertas, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Dialetos, TextosExportadosTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
