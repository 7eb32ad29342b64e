// How the dialogs present themselves as windows: in Portuguese, and without window buttons
// they cannot honour.

#include "shell/LoginState.h"
#include "shell/Traducoes.h"
#include "shell/cadastro/FormBusca.h"
#include "shell/dialogs/frmDiretorio.h"
#include "shell/dialogs/frm_Exportacao.h"
#include "shell/login/LoginFixture.h"
#include "shell/login/frmLogin.h"
#include "shell/mdi/frmAbout.h"
#include "shell/mdi/frmMudaSistema.h"
#include "shell/password/frmAltSenha.h"

#include <QAction>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPushButton>

class JanelasDeDialogoTest : public LoginFixture {};

TEST_F(JanelasDeDialogoTest, NoMinimizeAndNoMaximizeUnlessTheyResize)
{
    criaUsuario({});
    gsUsuario = "Maria";
    gsSenha = kSenha;
    gsSistema = kSqlServerAlias;
    frmLogin login;
    frmAbout sobre;
    frmMudaSistema muda;
    frmAltSenha senha;
    frmDiretorio diretorio;
    frm_Exportacao exportacao;
    cadastro::ConfigBusca config;
    config.objectName = "frm_Cad_Teste_2";
    cadastro::FormBusca busca(config, [](const QStringList&) {});
    // Each case pairs a window with whether it may be resized; FormBusca is the one resizable
    // window here, so it alone keeps its maximize button.
    const struct {
        QWidget* janela;
        bool redimensiona;
    } casos[] = {
        {&login, false}, {&sobre, false}, {&muda, false}, {&senha, false},
        {&diretorio, false}, {&exportacao, false}, {&busca, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.janela->objectName().toStdString());
        // Each window is shown before its flags are read and hidden afterwards, so the windows are
        // checked on screen one at a time.
        c.janela->show();
        const Qt::WindowFlags flags = c.janela->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << "the window names its own buttons";
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.redimensiona);
        if (!c.redimensiona) {
            // A fixed window is one whose minimum and maximum sizes are equal.
            EXPECT_EQ(c.janela->minimumSize(), c.janela->maximumSize()) << "a fixed dialog cannot be resized";
        }
        c.janela->hide();
    }
}

TEST_F(JanelasDeDialogoTest, QtsOwnTextsAreInPortuguese)
{
    // The translations are loaded before the box is built; the expected strings are Qt's
    // standard-button texts in Portuguese.
    sbCarregaTraducoes();
    QMessageBox caixa(QMessageBox::Question, "t", "x", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(caixa.button(QMessageBox::Yes)->text(), "&Sim");
    EXPECT_EQ(caixa.button(QMessageBox::No)->text(), "&Não");
    EXPECT_EQ(caixa.button(QMessageBox::Cancel)->text(), "Cancelar");

    QPrintPreviewDialog previa;
    QStringList textos;
    // Collects the text of every action in the print preview, whose toolbar must offer Imprimir.
    for (const QAction* acao : previa.findChildren<QAction*>())
        textos << acao->text();
    EXPECT_TRUE(textos.contains("Imprimir")) << textos.join(" | ").toStdString();
    // After loading the translations the default locale is also Brazilian Portuguese.
    EXPECT_EQ(QLocale().name(), "pt_BR");
}
