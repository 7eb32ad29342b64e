/*
 * Runs the login dialog: one window with a login frame and a new-password frame in the same place,
 * only one of them shown at a time. cmdConfirma_Click, also reached by Enter in the password box,
 * runs tentaLogin. tentaLogin checks the user on the access-control base, counts failed attempts,
 * applies inactivity and expiry, and on success opens the main window. An expired password
 * switches to the other frame, whose Ok writes the new password and returns to the login frame.
 * The dialog closes only through m_descarregando, which a successful login sets, while the cancel
 * buttons end the program.
 */
#include "shell/login/frmLogin.h"

#include "platform/clock/Clock.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/Artwork.h"
#include "shell/EndProgram.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/funcs/CaixaTexto.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/funcs/Configuracao.h"
#include "shell/login/AliasList.h"
#include "shell/login/ComandosUsuario.h"
#include "shell/login/PoliticaSenha.h"
#include "shell/mdi/MDIMain.h"
#include "shell/mdi/StatusBar.h"
#include "shell/password/Senha.h"
#include "shell/sql/FuncSQL.h"
#include "shell/regional/Regional.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {


// Password boxes mask the text and take at most limite characters; every box here uses 12.
QLineEdit* caixaSenha(QWidget* pai, const char* nome, int limite)
{
    auto* caixa = new QLineEdit(pai);
    caixa->setObjectName(QLatin1String(nome));
    caixa->setEchoMode(QLineEdit::Password);
    caixa->setMaxLength(limite);
    return caixa;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

void informa(const QString& texto)
{
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Information);
}

void critica(const QString& texto)
{
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical);
}

} // namespace

frmLogin::frmLogin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("ZWQ - Login"));
    // A fixed dialog without a control box: the only ways out are the two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowIcon(fnIconePrograma());

    auto* banner = new QLabel(this);
    banner->setPixmap(fnBannerLogin(360, 64));

    frLogin = new QFrame(this);
    frLogin->setObjectName(QStringLiteral("frLogin"));
    txtLogin = new QLineEdit(frLogin);
    txtLogin->setObjectName(QStringLiteral("txtLogin"));
    txtLogin->setMaxLength(20);
    txtSenha = caixaSenha(frLogin, "txtSenha", 12);
    Combo1 = new QComboBox(frLogin);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    cmdConfirma = botao(frLogin, "cmdConfirma", QStringLiteral("&Confirmar"));
    // Enter that reaches the dialog itself, as from the base combo, presses this button while the
    // login frame is visible.
    cmdConfirma->setDefault(true);
    cmdCancela = botao(frLogin, "cmdCancela", QStringLiteral("C&ancelar"));
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Login:"), txtLogin);
    campos->addRow(QStringLiteral("Senha:"), txtSenha);
    campos->addRow(QStringLiteral("Base:"), Combo1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdConfirma);
    botoes->addWidget(cmdCancela);
    auto* layoutLogin = new QVBoxLayout(frLogin);
    layoutLogin->addLayout(campos);
    layoutLogin->addLayout(botoes);

    frNovaSenha = new QFrame(this);
    frNovaSenha->setObjectName(QStringLiteral("frNovaSenha"));
    txtNovaSenha = caixaSenha(frNovaSenha, "txtNovaSenha", 12);
    txtConfNovaSenha = caixaSenha(frNovaSenha, "txtConfNovaSenha", 12);
    cmdConfirmaNovaSenha = botao(frNovaSenha, "cmdConfirmaNovaSenha", QStringLiteral("&Ok"));
    cmdCancelaNovaSenha = botao(frNovaSenha, "cmdCancelaNovaSenha", QStringLiteral("C&ancelar"));
    auto* camposNova = new QFormLayout;
    camposNova->addRow(QStringLiteral("Senha:"), txtNovaSenha);
    camposNova->addRow(QStringLiteral("Confirmação da Senha:"), txtConfNovaSenha);
    auto* botoesNova = new QHBoxLayout;
    botoesNova->addStretch();
    botoesNova->addWidget(cmdConfirmaNovaSenha);
    botoesNova->addWidget(cmdCancelaNovaSenha);
    auto* layoutNova = new QVBoxLayout(frNovaSenha);
    layoutNova->addLayout(camposNova);
    layoutNova->addLayout(botoesNova);

    // Both frames lie on the same place; exactly one is visible.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(banner);
    auto* lugar = new QVBoxLayout;
    lugar->setContentsMargins(12, 4, 12, 0);
    lugar->addWidget(frLogin);
    lugar->addWidget(frNovaSenha);
    layout->addLayout(lugar);

    // Only the login and password boxes get the Enter and select-all handling of eventFilter.
    for (QLineEdit* caixa : {txtLogin, txtSenha})
        caixa->installEventFilter(this);

    connect(cmdConfirma, &QPushButton::clicked, this, &frmLogin::cmdConfirma_Click);
    connect(cmdConfirmaNovaSenha, &QPushButton::clicked, this, &frmLogin::cmdConfirmaNovaSenha_Click);
    // Cancel ends the program at once, with no clean-up and no database write.
    connect(cmdCancela, &QPushButton::clicked, this, &sbEncerraPrograma);
    connect(cmdCancelaNovaSenha, &QPushButton::clicked, this, &sbEncerraPrograma);

    // Form_Load runs before the size is fixed, so the fixed size already counts the filled combo
    // and the hidden new-password frame.
    Form_Load();
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmLogin::Form_Load()
{
    Combo1->addItems(fnListaAliases());
    // With no aliases the index stays -1, and tentaLogin refuses to go on.
    if (Combo1->count() > 0)
        Combo1->setCurrentIndex(0);
    sbMostraFrame(frLogin);
}

void frmLogin::sbMostraFrame(QFrame* frame)
{
    frNovaSenha->setVisible(frame == frNovaSenha);
    frLogin->setVisible(frame == frLogin);
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    auto* caixa = qobject_cast<QLineEdit*>(watched);
    if (caixa && event->type() == QEvent::FocusIn) {
        // Selected after the focus change is done, whatever brought the focus.
        QTimer::singleShot(0, caixa, [caixa] { caixa->selectAll(); });
    } else if (caixa && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (caixa == txtLogin)
                txtSenha->setFocus();
            else
                cmdConfirma_Click();
            // The key is consumed so it never reaches the dialog, whose default button would run
            // the login a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmLogin::reject()
{
    // Escape does not close the login: only its buttons leave it.
}

void frmLogin::closeEvent(QCloseEvent* event)
{
    // m_descarregando is set only by a successful login, so a close from anywhere else is refused.
    if (!m_descarregando)
        event->ignore();
}

void frmLogin::cmdConfirma_Click()
{
    try {
        // Only RunTimeError is caught: a database failure in any step shows a message and leaves
        // the dialog as it is, and other exceptions pass on.
        tentaLogin();
    } catch (const RunTimeError& erro) {
        sbMostraErro(FraseErro::Operacao, erro);
    }
}

void frmLogin::tentaLogin()
{
    if (txtLogin->text().isEmpty() || txtSenha->text().isEmpty()) {
        informa(QStringLiteral("Digite seu Login e Senha."));
        txtLogin->setFocus();
        return;
    }
    if (Combo1->currentIndex() < 0) {
        informa(QStringLiteral("Selecione a base para conexão."));
        Combo1->setFocus();
        return;
    }
    // gsSistema is set before any check, so a failed attempt still leaves the chosen alias in it.
    gsSistema = Combo1->currentText();
    // The true flag gives the access-control base, where the user rows, their counters and the
    // password history lie.
    const QString acesso = fnStrConexao(gsSistema, true);

    const ado::RecordsetPtr usuario = fnConsultaUsuario(txtLogin->text(), acesso);
    if (!usuario->isOpen() || usuario->eof()) {
        informa(QStringLiteral("Usuário não existe."));
        sbSelecionaTexto(txtLogin);
        return;
    }

    // The policy is read only once the user is known, and before any check that uses its values.
    sbLePoliticaSenha();

    const QString atual = fnStrConexao(gsSistema, false);
    // For base type 1 the character set decides whether passwords are taken in upper case; when no
    // row comes back, gbSenhaMaiuscula keeps its earlier value.
    if (fnTipoBanco(atual) == 1) {
        const ado::RecordsetPtr nls = goConexao->ExecutarQuerySQL(
            QStringLiteral("SELECT VALUE FROM NLS_DATABASE_PARAMETERS ")
                + QStringLiteral("WHERE PARAMETER LIKE '%NLS_CHARACTERSET%'"),
            atual);
        if (nls->isOpen() && !nls->eof())
            gbSenhaMaiuscula = nls->field(QStringLiteral("Value")).toString() == QLatin1String("WE8ISO8859P1");
        if (gbSenhaMaiuscula)
            txtSenha->setText(txtSenha->text().toUpper());
    }

    const QString nome = usuario->field(QStringLiteral("Usu_Nome_Usuario")).toString();
    // gsUsuario takes the stored name, trimmed, before any check. nome keeps that name untrimmed
    // for the commands, and digitado keeps the typed text for the messages.
    gsUsuario = regional::apara(nome);
    const QString digitado = txtLogin->text();

    if (usuario->field(QStringLiteral("Usu_Habilitado")).toString() == QLatin1String("N")) {
        critica(QStringLiteral("O Usuário '") + digitado + QStringLiteral("' Está Desabilitado."));
        sbSelecionaTexto(txtLogin);
        return;
    }

    if (!fnConfereSenha(regional::apara(txtSenha->text()), usuario->field(QStringLiteral("Usu_Senha")).toString())) {
        // The stored failure count plus this one; it is written before any message, so the attempt
        // counts even if the program then ends.
        const auto tentativas = std::int16_t(usuario->field(QStringLiteral("Usu_Qtd_Acesso_Neg")).toInt() + 1);
        sbExecutaComando(fnCmdAtualizaUsuario({.tentativas = tentativas}, nome), acesso);
        // Example with giMaxTentativas 3: a first failure gives 1 and "A Senha não confere", a
        // second gives 2 and the warning, a third gives 3 and disables the user. With 0, the first
        // failure already disables the user.
        if (tentativas == giMaxTentativas - 1) {
            informa(QStringLiteral("Atenção! No Caso de Uma Nova Tentativa de Senha Inválida, o Usuário Será Desabilitado."));
        } else if (tentativas < giMaxTentativas) {
            critica(QStringLiteral("A Senha não confere."));
        } else {
            sbExecutaComando(fnCmdAtualizaUsuario({.habilitado = QStringLiteral("N")}, nome), acesso);
            critica(QStringLiteral("O Usuário '") + digitado
                    + QStringLiteral("' Foi Desabilitado por Exceder o Número de Tentativas Permitido."));
        }
        sbSelecionaTexto(txtSenha);
        return;
    }
    // The password as typed: the database switch checks it against the other base.
    gsSenha = regional::apara(txtSenha->text());

    const QDateTime acessoAnterior = fnDataHora(usuario->field(QStringLiteral("Usu_Data_Acesso")));
    // A user with no previous access date skips this check; the 360-day default applies when the
    // policy holds 0.
    if (acessoAnterior.isValid() && fnDiasDecorridos(acessoAnterior) > giDiasInatividade) {
        sbExecutaComando(fnCmdAtualizaUsuario({.habilitado = QStringLiteral("N")}, nome), acesso);
        critica(QStringLiteral("O Usuário '") + digitado + QStringLiteral("' Foi Desabilitado por Inatividade."));
        sbSelecionaTexto(txtLogin);
        return;
    }

    const QDateTime ativacao = fnDataHora(usuario->field(QStringLiteral("Usu_Data_Ativacao")));
    if (ativacao.isValid()) {
        const double idade = fnDiasDecorridos(ativacao);
        if (idade > giValidadeSenha) {
            // The access date and counter are not written here: the user is not logged in until a
            // new password is chosen and the login is run again.
            trocaSenhaExpirada();
            return;
        }
        // Example: validity 90, warning 30 and a password 65.5 days old leave 24.5 days, which is
        // within 30, so the warning shows.
        if (giValidadeSenha - idade <= giDiasAvisoSenha)
            informa(QStringLiteral("Atenção, sua Senha Está Próxima da Data de Expiração."));
    }

    // A successful login records today as the access date and clears the failure counter in one
    // command.
    sbExecutaComando(fnCmdAtualizaUsuario({.dataAcesso = appclock::now().date(), .tentativas = 0}, nome), acesso);

    MDIMain* principal = MDIMain::instance();
    // Panel 3 of the status bar shows the chosen alias.
    principal->sbMDI()->setPanelText(3, Combo1->currentText());
    principal->show();
    // Set before close so that closeEvent lets the close through; the dialog is then deleted, as
    // Main gives it WA_DeleteOnClose.
    m_descarregando = true;
    close();
}

void frmLogin::trocaSenhaExpirada()
{
    sbMostraFrame(frNovaSenha);
    // Repainted so the new frame shows before the message box blocks.
    repaint();
    informa(QStringLiteral("Senha Expirada.\r\rCrie Uma Nova Senha."));
    sbSelecionaTexto(txtNovaSenha);
}

void frmLogin::cmdConfirmaNovaSenha_Click()
{
    try {
        // Both boxes get the same case change the login applied to the password.
        if (gbSenhaMaiuscula) {
            txtNovaSenha->setText(txtNovaSenha->text().toUpper());
            txtConfNovaSenha->setText(txtConfNovaSenha->text().toUpper());
        }
        if (txtConfNovaSenha->text() != txtNovaSenha->text()) {
            critica(QStringLiteral("A Senha de Confirmação Não Confere Com a Nova Senha!"));
            sbSelecionaTexto(txtNovaSenha);
            return;
        }
        QString mensagem;
        // A true result means the password was refused, with the reason left in mensagem.
        if (fnValidaSenha(txtNovaSenha->text(), gsUsuario, mensagem)) {
            critica(mensagem);
            sbSelecionaTexto(txtNovaSenha);
            return;
        }
        // The row and the history change together or not at all.
        const QString armazenada = fnCriptSenha(txtNovaSenha->text(), 12, true);
        // Runs on the access-control base. The user is enabled again, activated today, given the
        // new stored password and a cleared counter, and the password joins the history.
        sbExecutaTransacao({fnCmdAtualizaUsuario({.habilitado = QStringLiteral("S"), .dataAtivacao = appclock::now().date(),
                                                   .senha = armazenada, .tentativas = 0},
                                                  gsUsuario),
                            fnCmdIncluiSenha(gsUsuario, armazenada)},
                           fnStrConexao(gsSistema, true));
        // The dialog goes back to the login frame, so the user logs in again with the new password
        // and passes every check once more.
        sbMostraFrame(frLogin);
        txtSenha->clear();
        informa(QStringLiteral("Senha Alterada com Sucesso."));
        sbSelecionaTexto(txtSenha);
    } catch (const RunTimeError& erro) {
        sbMostraErro(FraseErro::Operacao, erro);
    }
}
