#pragma once

#include "platform/ado/Recordset.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

// The commands on the user row and the password history that the login, the switch and the
// password dialog send, each through goConexao. Every text value passes through fnAspas, so
// a quote typed in a login or a name never breaks or changes a command.

// "CNC_CONS_USU 'login'" on the given connection string: at most one row.
ado::RecordsetPtr fnConsultaUsuario(const QString& login, const QString& strConexao);

// The command text of CNC_ATU_USUARIO: each argument left as a null QVariant sends NULL,
// which keeps that column; dates go as 'dd/mm/yyyy'.
struct AtualizacaoUsuario {
    QVariant habilitado{};   // "S" or "N"
    QVariant dataAcesso{};   // QDate
    QVariant dataAtivacao{}; // QDate
    QVariant senha{};        // the stored form
    QVariant tentativas{};   // failed logins
};
QString fnCmdAtualizaUsuario(const AtualizacaoUsuario& valores, const QString& login);
// "SP_CNC_USUARIO_SENHAS_INC 'login', 'stored form'".
QString fnCmdIncluiSenha(const QString& login, const QString& senhaArmazenada);

// Runs one command, or several as one transaction, on the connection string.
void sbExecutaComando(const QString& comando, const QString& strConexao);
void sbExecutaTransacao(const QStringList& comandos, const QString& strConexao);

// A date column of a result set as a moment: a null value or one that is no date gives an
// invalid QDateTime. Dates come as date values or as ISO text.
QDateTime fnDataHora(const QVariant& valor);
// Days, with fractions, from a moment until now; the moment must be valid.
double fnDiasDecorridos(const QDateTime& desde);
