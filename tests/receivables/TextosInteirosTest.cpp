// At its default size every window of the receivables shows its usual texts whole: the
// captions, dates, store names and values of the receipt and forecast grids (the store
// view's list among them), the read-only boxes of the receipt and forecast details, and
// every line of the forecast report chooser. The store has a name as long as a chain's usual
// ones.

#include "receivables/RecebiveisFixture.h"

#include "receivables/frmPrevRec.h"
#include "receivables/frmPrevRecLoja.h"
#include "receivables/frmRecebimentos.h"
#include "shell/widgets/GradeDados.h"
#include "support/TextosCortados.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

namespace {

void inteira(const QWidget& janela)
{
    QApplication::processEvents();
    EXPECT_EQ(fnTextosCortados(janela), QStringList()) << janela.objectName().toStdString();
}

} // namespace

class TextosInteirosTest : public RecebiveisFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        RecebiveisFixture::SetUp();
        exec("UPDATE CNC_LOJA SET Loj_Nome_Loja = 'Loja 0101 Nordeste' WHERE Loj_Numero_Loja = 11");
        entra(QStringLiteral("Raizu"), GetParam());
    }
    // Checks the next modal window and counts it.
    void proxima()
    {
        ui.onModal([this](QDialog& d) {
            ++m_janelas;
            inteira(d);
        });
    }
    int m_janelas = 0;
};

TEST_P(TextosInteirosTest, NenhumTextoCortado)
{
    struct Caso {
        const char* nome;
        std::function<void()> abre;
        int modais; // the modal windows the case checks
    };
    const Caso casos[] = {
        {"recebimentos e a baixa",
         [&] {
             auto* form = abre<frmRecebimentos>(4530);
             ASSERT_TRUE(form);
             form->chkIntervalo->setChecked(false);
             clica(form->cmdLocalizar);
             inteira(*form);
             form->dgCons->setCurrentIndex(form->dgCons->model()->index(0, 0));
             proxima();
             clica(form->cmdSelecionar);
         },
         1},
        {"previsoes e o relatorio",
         [&] {
             auto* form = abre<frmPrevRec>(4510);
             ASSERT_TRUE(form);
             form->chkIntervaloMov->setChecked(false);
             form->chkIntervaloPag->setChecked(false);
             clica(form->cmdLocalizar);
             inteira(*form);
             proxima();
             clica(form->cmdImprime);
         },
         1},
        {"visao loja",
         [&] {
             auto* form = abre<frmPrevRecLoja>(4520);
             ASSERT_TRUE(form);
             for (QCheckBox* c : {form->chkIntervaloMovto, form->chkIntervaloPagto, form->chkIntervaloPagtoAdm})
                 c->setChecked(false);
             ui.onModal([this](QDialog& lista) {
                 ++m_janelas;
                 inteira(lista);
                 auto* grade = lista.findChild<GradeDados*>(QStringLiteral("dgCons"));
                 for (int l = 0; l < grade->model()->rowCount(); ++l)
                     if (grade->texto(l, 6) == QStringLiteral("RV1"))
                         grade->setCurrentIndex(grade->model()->index(l, 0));
                 proxima();
                 clica(lista.findChild<QPushButton*>(QStringLiteral("cmdSelecionar")));
             });
             clica(form->cmdLocalizar);
         },
         2},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        m_janelas = 0;
        caso.abre();
        EXPECT_EQ(m_janelas, caso.modais);
    }
}

INSTANTIATE_TEST_SUITE_P(Dialetos, TextosInteirosTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
