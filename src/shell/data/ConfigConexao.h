#pragma once

#include <QString>
#include <QStringList>

// Database aliases of dbconfig.cfg in the program folder: one "alias#connection string"
// entry a line, the alias CTRACESSO reserved for the access-control database.

// The connection string of an alias. With bAcesso the CTRACESSO entry is used instead when
// the file has one (searched once per run). A ";replica=" option ends the string right after
// its ";" and its value goes into sReplica. The last alias asked and its string are cached
// (exact, case-sensitive comparison). No file gives the empty string (the registry's
// connection); an alias that the file does not name raises run-time error 5.
QString fnStrConexao(const QString& sAlias, bool bAcesso, QString& sReplica);
QString fnStrConexao(const QString& sAlias, bool bAcesso);

// The access-control base's string: fnStrConexao(gsSistema, True).
QString fnStrConexaoAcesso();

// A text as one quoted literal of a command text: between single quotes, each single quote
// inside it doubled, nothing trimmed.
QString fnAspas(const QString& sTexto);

// A number as a bare argument of a command text: the text as given when it is a whole or
// decimal number (blanks around it allowed), otherwise run-time error 13 before any command
// is built, so that no typed or stored text can change what the command does. The error
// does not quote the value.
QString fnNumeroSQL(const QString& sTexto);

// Forgets the resolver's cache and its CTRACESSO search, as at program start. The program
// never calls it: a test that gives the run a new program folder does.
void sbReiniciarCacheConexao();

// The lines of dbconfig.cfg as the resolver reads them (empty when the file is missing), for
// the alias lists of the login and of the database switch; configAlias (ConfigFile.h) tells
// a line's alias.
QStringList fnLinhasDbConfig();
