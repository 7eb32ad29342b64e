/*
 * Drives the password-change dialog. Form_Load reads the logged user's row from the access-control
 * base of gsSistema into m_usuario and sets m_carregou only on success; MDIMain shows the dialog
 * only when carregou() is true. On confirm, the order is: optional upper-casing, confirmation
 * match, rules and history, then the old password against the row read at load. gravaNovaSenha
 * then writes the row, the history and the dates in one transaction, and gsSenha takes the new
 * password. Any RunTimeError becomes a message and leaves the dialog open.
 */
#include "shell/password/frmAltSenha.h"

#include "platform/clock/Clock.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/funcs/CaixaTexto.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/login/ComandosUsuario.h"
#include "shell/password/Senha.h"
#include "shell/dialogs/JanelaDialogo.h"
#include "shell/regional/Regional.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Between two arguments of the rewrite: ten blanks, a comma and a blank.
const QString kSeparador = QStringLiteral("          , ");

// Creates a named line edit; with senha set, its text is masked.
QLineEdit* caixa(QWidget* pai, const char* nome, bool senha)
{
    auto* c = new QLineEdit(pai);
    c->setObjectName(QLatin1String(nome));
    if (senha)
        c->setEchoMode(QLineEdit::Password);
    return c;
}

void critica(const QString& texto)
{
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical);
}

} // namespace

frmAltSenha::frmAltSenha(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAltSenha"));
    setWindowTitle(QStringLiteral("Alteração de Senha"));
    sbJanelaDialogo(this);

    txtLogin = caixa(this, "txtLogin", false);
    // The login is always the logged user's and cannot be edited.
    txtLogin->setEnabled(false);
    txtOldPass = caixa(this, "txtOldPass", true);
    txtNewPass = caixa(this, "txtNewPass", true);
    txtConfPass = caixa(this, "txtConfPass", true);
    cmdConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    cmdConfirmar->setObjectName(QStringLiteral("cmdConfirmar"));
    cmdConfirmar->setDefault(true);
    cmdCancelar = new QPushButton(QStringLiteral("C&ancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setAutoDefault(false);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Login:"), txtLogin);
    campos->addRow(QStringLiteral("Senha antiga:"), txtOldPass);
    campos->addRow(QStringLiteral("Nova Senha:"), txtNewPass);
    campos->addRow(QStringLiteral("Confirme a Nova Senha:"), txtConfPass);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdConfirmar);
    botoes->addWidget(cmdCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    // SetFixedSize keeps the dialog at its layout's size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdConfirmar, &QPushButton::clicked, this, &frmAltSenha::cmdConfirmar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    Form_Load();
}

void frmAltSenha::Form_Load()
{
    txtLogin->setText(gsUsuario);
    try {
        m_usuario = fnConsultaUsuario(txtLogin->text(), fnStrConexao(gsSistema, true));
    } catch (const RunTimeError& erro) {
        sbMostraErro(FraseErro::Operacao, erro);
        // m_carregou stays false, so the dialog is not shown.
        return;
    }
    if (!m_usuario->isOpen() || m_usuario->eof()) {
        critica(QStringLiteral("Erro Interno"));
        return;
    }
    const QVariant alteracao = m_usuario->field(QStringLiteral("Data_Hora_Altr"));
    const QDateTime data = fnDataHora(alteracao);
    // A value fnDataHora cannot read is kept in its own text form. The text goes back unchanged as
    // an argument of the rewrite in gravaNovaSenha.
    strDataHoraAltr = data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : alteracao.toString();
    m_carregou = true;
}

void frmAltSenha::cmdConfirmar_Click()
{
    try {
        // All three boxes are upper-cased, the old password too, before any comparison, and the
        // boxes then show the upper-cased text.
        if (gbSenhaMaiuscula) {
            for (QLineEdit* c : {txtNewPass, txtConfPass, txtOldPass})
                c->setText(c->text().toUpper());
        }
        // Compared case-sensitively, after any upper-casing.
        if (txtConfPass->text() != txtNewPass->text()) {
            critica(QStringLiteral("A Senha de Confirmação Não Confere Com a Nova Senha!"));
            sbSelecionaTexto(txtNewPass);
            return;
        }
        QString mensagem;
        if (fnValidaSenha(txtNewPass->text(), m_usuario->field(QStringLiteral("Usu_Nome_Usuario")).toString(),
                          mensagem)) {
            critica(mensagem);
            sbSelecionaTexto(txtNewPass);
            return;
        }
        // Checked against the hash read at load; the row is not read again.
        if (!fnConfereSenha(txtOldPass->text(), m_usuario->field(QStringLiteral("Usu_Senha")).toString())) {
            critica(QStringLiteral("Senha Antiga Não Confere!"));
            sbSelecionaTexto(txtOldPass);
            return;
        }
        gravaNovaSenha();
        // Updated only after the write succeeds; frmMudaSistema verifies this value on other
        // aliases.
        gsSenha = txtNewPass->text();
        ui::msgBox(QStringLiteral("Senha alterada com sucesso!"), ui::Buttons::Ok, ui::Icon::Information);
        accept();
    } catch (const RunTimeError& erro) {
        sbMostraErro(FraseErro::Operacao, erro);
    }
}

void frmAltSenha::gravaNovaSenha()
{
    const ado::Recordset& usuario = *m_usuario;
    const QString nome = usuario.field(QStringLiteral("Usu_Nome_Usuario")).toString();
    // Hashed once, and the same string goes to the row, the history and the update; each
    // crypto_pwhash_str call uses a fresh salt, so hashing again would give a different string.
    const QString armazenada = fnCriptSenha(txtNewPass->text(), 12, true);

    QString reescrita = QStringLiteral("SP_CNC_USUARIO_ALT ") + fnAspas(regional::apara(txtLogin->text()));
    // After the login the arguments go in this order: full name, new hash, cargo, setor, telefone,
    // ramal, centro de custo, then the profile, the changing user, the last-change time and 'S'.
    const QVariant campos[] = {usuario.field(QStringLiteral("Usu_Nome_Completo")), armazenada,
                               usuario.field(QStringLiteral("Usu_Cargo")),         usuario.field(QStringLiteral("Usu_Setor")),
                               usuario.field(QStringLiteral("Usu_Telefone")),      usuario.field(QStringLiteral("Usu_Ramal")),
                               usuario.field(QStringLiteral("Usu_Centro_Custo"))};
    for (const QVariant& valor : campos)
        reescrita += kSeparador + fnAspas(valor.toString());
    const QVariant perfil = usuario.field(QStringLiteral("Perf_Codigo_Interno_Perfil"));
    // A Null profile is sent as an unquoted SQL Null, not as an empty text.
    reescrita += kSeparador + (perfil.isNull() ? QStringLiteral("Null") : fnAspas(perfil.toString()));
    reescrita += kSeparador + fnAspas(regional::apara(gsUsuario));
    reescrita += kSeparador + fnAspas(strDataHoraAltr);
    reescrita += kSeparador + QStringLiteral("'S'");

    // Today's date from appclock is both the access and the activation date, and the attempt count
    // goes back to 0.
    const QDate hoje = appclock::now().date();
    // The row, the history and the dates change together or not at all.
    sbExecutaTransacao({reescrita, fnCmdIncluiSenha(nome, armazenada),
                        fnCmdAtualizaUsuario({.dataAcesso = hoje, .dataAtivacao = hoje, .senha = armazenada, .tentativas = 0}, nome)},
                       fnStrConexao(gsSistema, true));
}
