#pragma once

#include <QString>

// Users' passwords. A password is stored only as a salted one-way hash (Argon2id in
// libsodium's self-describing text form, at most 128 characters); nothing ever turns a
// stored password back into clear text. Every place that compares a typed password with a
// stored one asks fnConfereSenha.

// The stored form of a password: fnCriptSenha(clear, 12, true). Blanks around the password
// are not part of it, as they never were when passwords were padded to 12 characters. The
// width is accepted for the callers' sake and not used; asking for the decoding direction
// is a programming error (run-time error 5) because there is nothing to decode.
QString fnCriptSenha(const QString& texto, int largura = 12, bool codifica = true);

// Whether the typed password is the one whose stored form is given. A stored value that is
// empty, Null or not a hash at all never matches.
bool fnConfereSenha(const QString& digitada, const QString& armazenada);

// The rules every new password must meet, without the history: the message of the first
// rule that fails, or an empty text when the password passes them.
QString fnRegraSenha(const QString& senha);

// All the rules, the user's earlier passwords included: true when the password is
// rejected, with the reason in mensagem (left as it was when accepted). The history is
// read on the access-control base of the current alias. Database errors reach the caller.
bool fnValidaSenha(const QString& senha, const QString& login, QString& mensagem);
