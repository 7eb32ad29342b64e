#pragma once

#include "platform/ado/Recordset.h"

#include <QString>
#include <QStringList>

// Which card administrators a user may see. The built-in superuser sees them all; every
// other user sees only the administrators linked to the login (CNC_Usuario_Admin, kept
// with the users on the access-control base).

// The built-in superuser's login, compared without regard to case.
inline const QString ksSuperUsuario = QStringLiteral("Raizu");
bool fnEhSuperUsuario(const QString& sLogin);

// True when the access-control base is the current base: fnStrConexao gives the same
// text (exactly) for gsSistema with and without the access flag.
bool fnAcessoMesmaBase();

// The codes of the administrators linked to the logged user (gsUsuario, upper-cased), read
// where the links lie (the access-control base), in the order of the procedure's rows.
// Errors reach the caller.
QStringList fnCodigosAdmUsuario();
// The same as a list for an IN (...): each code quoted ('01','02'); "" when the user has
// none. The argument is not read.
QString fnListaAdmUsuario(const QString& sLogin);

// The command that lists the administrators the user may pick, for the administrator
// combos: every administrator for the superuser, else the user's own. It runs on the
// access-control base; fnAdministradorasDoUsuario runs it there.
QString fnComandoListaAdm();
ado::RecordsetPtr fnAdministradorasDoUsuario();

// What an inquiry adds to its SQL so that it covers only the user's administrators, for
// the main row source carrying the alias (grid, aj, VW, ...). Nothing when an
// administrator was picked (the form's own condition restricts then) or for the
// superuser. When the link table lies in the current base, the FROM list gains the link
// table and the WHERE clause the join with it; otherwise the WHERE clause gains the list
// of the user's administrators, and a user linked to none gets a condition that matches
// no row.
struct RestricaoAdm {
    QString from;  // to append to the FROM list, starting with ", "; "" for none
    QString where; // one condition, to join into the WHERE clause with AND; "" for none
    bool vazia() const { return from.isEmpty() && where.isEmpty(); }
};
RestricaoAdm fnRestricaoAdm(const QString& sAlias, const QString& sAdmEscolhido = {});

// The filter of a register's result set (fields by their bare names): the picked
// administrator; else, for a restricted user whose links lie in another base, the user's
// administrators (none of them for a user linked to none); else "" (no filter).
QString fnFiltroAdm(const QString& sAdmEscolhido = {});
// The filter of a result set of the current base to the restricted user's administrators,
// wherever the links lie: "" for the superuser; a user linked to none sees no row.
QString fnFiltroAdmUsuario();
