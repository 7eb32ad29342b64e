#pragma once

#include "platform/registry/Registry.h"

#include <QString>
#include <QVariant>

// The machine's fallback connection parameters, read at each creation of a connection
// object from HKEY_LOCAL_MACHINE "SOFTWARE\KVT\QOLM" (the machine-wide settings file).
extern QString gsTipoServer; // read, used by nothing
extern QString gsNomeServer; // server of the fallback connection
extern QString gsDatabase;   // catalog of the fallback connection
extern QString gsParm01;     // user of the fallback connection; empty means integrated security
extern QString gsParm02;     // password of the fallback connection

// Reads TipoServer, NomeServer, Database, Parm01 and Parm02 into their globals (the file is
// read once in the run; see Registry.h). A damaged file is shown once, in a message box with
// its problem, and its good values are kept. Any error that reaches it becomes -2147221494,
// "daSQL - sbLerRegistry", "Erro na leitura dos parâmetros".
void sbLerRegistry();

// A value under HKEY_LOCAL_MACHINE "SOFTWARE\KVT\QOLM" as text: empty when there is none,
// a number as its decimal digits.
QString fnLerChaveRegistro(const QString& sNomeValor);

// Opens the key, reads the value and closes the key. A key that cannot be opened gives an
// empty value; any error is shown in a message box and gives an empty value.
QVariant fnQueryValue(registry::Root hChave, const QString& sSubChave, const QString& sNomeValor);

// Reads a text or 32-bit number value into vValor and returns the registry's result code;
// -1, with vValor untouched, for a missing value or one of another type.
long fnQueryValueEx(const registry::Key& hChave, const QString& sNomeValor, QVariant& vValor);
