#pragma once

#include <QString>
#include <cstdint>

// The login state of the run: set by the login, read by every form, the rights check and
// the data layer. Nothing here is ever written to disk.

// The current database alias, as it stands in dbconfig.cfg. Changed only by the login and
// by the database switch.
extern QString gsSistema;
// The logged user's login, as stored in the user row, trimmed.
extern QString gsUsuario;
// The logged user's password as typed (upper-cased where the base wants it so). Kept only
// in memory: the database switch checks it against the other base's stored hash.
extern QString gsSenha;
// On an Oracle base with the WE8ISO8859P1 character set passwords are upper-cased before
// they are compared, checked or stored.
extern bool gbSenhaMaiuscula;

// Password and access policy, read at every login attempt that finds the user.
extern std::int16_t giDiasInatividade; // days without access before the user is disabled
extern std::int16_t giMaxTentativas;   // failed logins before the user is disabled
extern std::int16_t giValidadeSenha;   // days a password stays valid
extern std::int16_t giDiasAvisoSenha;  // days before expiry from which the login warns

// Register and inquiry windows open right now; the database switch waits for 0.
extern std::int16_t giFormsAbertos;

// Set by the main window's menu evaluation.
extern bool gbValidaExportado;      // configuration 14 is "S"
extern bool gbAlteraConcAutomatica; // the user holds option 4401
