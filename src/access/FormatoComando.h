#pragma once

#include <QString>

// The argument forms of the access-control command texts. Each data-access operation builds
// its text from these, so the forms are spelled once: a value is "blank" when nothing but
// spaces is left after trimming.
namespace acesso::formato {

bool vazio(const QString& valor);

// The value exactly as given. It is spliced into the command unquoted, so it must be a
// number (blanks around it allowed): anything else is refused with run-time error 13
// before a command is built, so that no typed text can change what the command does. The
// error does not quote the value: it may be a password.
QString nu(const QString& valor);
// The word in its place when the value is blank, else the value bare.
QString nuOu(const QString& valor, const QString& palavra);

// Between single quotes, a quote inside doubled, nothing trimmed.
QString aspas(const QString& valor);
// Trimmed, then quoted.
QString aspasAparado(const QString& valor);
// The word (unquoted) when the value is blank, else the value quoted.
QString aspasOu(const QString& valor, const QString& palavra);
// Today's date as dd/mm/yyyy when the value is blank, then quoted.
QString aspasHojeSeVazio(const QString& valor);

// Today as dd/mm/yyyy, and tomorrow, by the program's clock.
QString hoje();
QString amanha();

} // namespace acesso::formato
