#pragma once

#include <QString>
#include <cstdint>

// The rights check: whether the logged user may use a menu-option code. It reads the user's
// profile and that profile's enabled grants in the current system (gsSistema) anew at every
// call; nothing is cached, so a change of grants counts at the next check.

// True when the user may use the option. The built-in superuser may use every code without
// a database read. A failure shows the error box and answers false. The third argument is
// accepted and ignored.
bool fnVerificaAcesso(const QString& usuario, std::int32_t codigo, std::int32_t ignorado = 0);

// The enabled options of a profile in the current system, "|" between codes, newest grant
// row first; empty when there is none or the read failed (which shows the error box).
QString fnOpcoesPerfil(const QString& perfil);

// Whether the option code is defined at all. Errors reach the caller.
bool fnOpcaoMenuExiste(const QString& codigo);
