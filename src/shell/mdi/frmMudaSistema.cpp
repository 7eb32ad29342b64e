/*
 * Lets the user switch gsSistema to another alias. The alias list fills at load with its first row
 * selected; OK or a double click runs confirma, which looks up the logged user on the chosen alias
 * and checks that he exists, is enabled and that the session's password gsSenha matches the stored
 * hash there. If any check fails, the dialog shows its message and rejects. If all pass, gsSistema
 * and status panel 3 change and the dialog accepts. A database error escapes confirma and is
 * caught in cmdOK_Click, which keeps the dialog open.
 */
#include "shell/mdi/frmMudaSistema.h"

#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/login/AliasList.h"
#include "shell/login/ComandosUsuario.h"
#include "shell/mdi/MDIMain.h"
#include "shell/mdi/StatusBar.h"
#include "shell/password/Senha.h"
#include "shell/dialogs/JanelaDialogo.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmMudaSistema::frmMudaSistema(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMudaSistema"));
    setWindowTitle(QStringLiteral("Selecione o Sistema"));
    sbJanelaDialogo(this);

    lstSistema = new QListWidget(this);
    lstSistema->setObjectName(QStringLiteral("lstSistema"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancela"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    // With auto-default off, Enter still clicks OK even while Cancela has focus.
    cmdCancelar->setAutoDefault(false);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstSistema);
    layout->addLayout(botoes);
    // Fixed at the size the layout first asks for, so the dialog cannot be resized.
    setFixedSize(sizeHint());

    connect(cmdOK, &QPushButton::clicked, this, &frmMudaSistema::cmdOK_Click);
    connect(lstSistema, &QListWidget::itemDoubleClicked, this, &frmMudaSistema::cmdOK_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    Form_Load();
}

void frmMudaSistema::Form_Load()
{
    lstSistema->addItems(fnListaAliases());
    // An empty list leaves no current item, and confirma then just rejects.
    if (lstSistema->count() > 0)
        lstSistema->setCurrentRow(0);
}

void frmMudaSistema::cmdOK_Click()
{
    try {
        confirma();
    } catch (const RunTimeError& erro) {
        // The dialog stays open on the alias it had; the user may pick again or cancel.
        sbMostraErro(FraseErro::Operacao, erro);
    }
}

void frmMudaSistema::confirma()
{
    const QListWidgetItem* escolhido = lstSistema->currentItem();
    if (!escolhido) {
        reject();
        return;
    }
    const QString alias = escolhido->text();
    // The user is looked up on the chosen alias's connection, not on gsSistema's, so the checks
    // concern the base being switched to.
    const ado::RecordsetPtr usuario = fnConsultaUsuario(gsUsuario, fnStrConexao(alias, true));
    if (!usuario->isOpen() || usuario->eof()) {
        ui::msgBox(QStringLiteral("Usuário não existe no sistema selecionado."), ui::Buttons::Ok,
                   ui::Icon::Information);
        reject();
        return;
    }
    if (usuario->field(QStringLiteral("Usu_Habilitado")).toString() == QLatin1String("N")) {
        ui::msgBox(QStringLiteral("O Usuário '") + gsUsuario + QStringLiteral("' Está Desabilitado."),
                   ui::Buttons::Ok, ui::Icon::Critical);
        reject();
        return;
    }
    // gsSenha holds the password in clear (frmAltSenha sets it so), so it can be verified against
    // this alias's own hash.
    if (!fnConfereSenha(gsSenha, usuario->field(QStringLiteral("Usu_Senha")).toString())) {
        ui::msgBox(QStringLiteral("A Senha não confere."), ui::Buttons::Ok, ui::Icon::Critical);
        reject();
        return;
    }
    // gsSistema changes only after every check passes; MDIMain::onPanelDblClick compares it with
    // its earlier value to decide whether to re-evaluate the menu.
    gsSistema = alias;
    // existing(), not instance(), so no main window is created from here.
    if (MDIMain* principal = MDIMain::existing())
        principal->sbMDI()->setPanelText(3, alias);
    accept();
}
