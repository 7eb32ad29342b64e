/*
 * Adds the password history to fnRegraSenha's rules. The login's earlier password hashes are read
 * from the access-control base of gsSistema, and the new password is verified against each one.
 */
#include "shell/password/Senha.h"

#include "shell/LoginState.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/data/ConfigConexao.h"
#include "shell/regional/Regional.h"

bool fnValidaSenha(const QString& senha, const QString& login, QString& mensagem)
{
    const QString regra = fnRegraSenha(senha);
    if (!regra.isEmpty()) {
        mensagem = regra;
        return true;
    }
    const ado::RecordsetPtr historico = goConexao->ExecutarSpSQL(
        QStringLiteral("CNC_CONS_USUARIO_SENHAS ") + fnAspas(login), fnStrConexao(gsSistema, true));
    // A recordset that is not open means there is no history to check, so the password is
    // accepted.
    if (!historico->isOpen())
        return false;
    // The password as given, case and all: stored forms are matched, never decoded.
    const QString digitada = regional::apara(senha);
    // One Argon2 verify per row, so the check takes longer as the history grows.
    for (historico->moveFirst(); !historico->eof(); historico->moveNext()) {
        if (fnConfereSenha(digitada, historico->field(QStringLiteral("Usu_Senha")).toString())) {
            mensagem = QStringLiteral("Não é Permitido Repetir a Senha.");
            return true;
        }
    }
    return false;
}
