#pragma once

#include <QList>
#include <QString>

// Passwords never reach a log file in the clear. A procedure's password arguments are
// known by its parameters' names (the connection class tells this module which they are,
// from what the database declares); a connection string's Password= (or Pwd=) value is
// always masked. The arguments of a call to a procedure whose parameters are not known are
// all masked, since any of them might be a password. An argument given by name
// ("@Senha = 'x'", "p_senha => 'x'") is a password by that name, wherever it stands in the
// call. A quoted value ("...", '...' or {...}) is masked whole, whatever it holds.

// Records which arguments (0-based) of a procedure are passwords; an empty list when none.
void sbRegistrarSenhas(const QString& sProcedimento, const QList<int>& posicoes);
bool fnSenhasConhecidas(const QString& sProcedimento);

// A parameter name that stands for a password (it holds SENHA, PASSWORD or PWD).
bool fnParametroDeSenha(const QString& sNomeParametro);

// The procedure that a command text calls ("NAME args", "EXEC NAME args", "CALL NAME(args)",
// "{CALL NAME(args)}"), or an empty text for an SQL statement.
QString fnProcedimentoDoComando(const QString& sComando);

QString fnMascararConexao(const QString& sTexto);
// Masks the password arguments of a call, and any Password= value.
QString fnMascararComando(const QString& sComando);
