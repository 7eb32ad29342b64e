#pragma once

// The commands of the registers: the procedure name, a blank and the literal arguments, each
// written once from its value. Texts go between quotes through fnAspas (a quote inside
// doubled, nothing trimmed), numbers and amounts as the program writes them, never as they
// were typed, so no typed value can change what a command does.

#include "platform/ado/Recordset.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace cadastro {

class Arg {
public:
    static Arg texto(const QString& valor);            // 'valor'
    static Arg textoOuNulo(const QString& valor);      // NULL when empty, else 'valor'
    static Arg lista(const QStringList& valores);      // a LIST parameter: IN('a','b'); IN(NULL) matches nothing
    static Arg numero(qint64 valor);                   // 1234
    static Arg centavos(qint64 valor);                 // an amount in cents: 1234.56, 0.00
    static Arg decimal(qint64 centavos);               // the same without trailing zeros: 1234.5, 0
    static Arg nulo(const QString& grafia = QStringLiteral("NULL")); // NULL (or Null)

    const QString& literal() const { return m_literal; }

private:
    explicit Arg(QString literal) : m_literal(std::move(literal)) {}
    QString m_literal;
};

// "PROCEDURE a, b, c": the arguments joined by the separator (", " unless the command
// writes blanks before its commas).
QString comando(const QString& procedimento, const std::vector<Arg>& argumentos,
                const QString& separador = QStringLiteral(", "));

// A command on the current base (fnStrConexao of gsSistema) or on the access-control base.
ado::RecordsetPtr naBase(const QString& texto);
// The commands on the current base in one transaction: all of them or none.
void naBaseEmTransacao(const QStringList& textos);
ado::RecordsetPtr noAcesso(const QString& texto);

// Registers whose rows belong to card administrators. The superuser reads through the
// procedure itself; anyone else through the procedure with "_POR_USUARIO" and the login as
// its last argument, which keeps the rows of the login's administrators.
QString comandoPorUsuario(const QString& procedimento, std::vector<Arg> argumentos);
// Their locate: the superuser's on the current base, anyone else's on the access-control base.
ado::RecordsetPtr localizarPorUsuario(const QString& procedimento, std::vector<Arg> argumentos);
// Their search list, on the access-control base.
ado::RecordsetPtr listarPorUsuario(const QString& procedimento, std::vector<Arg> argumentos);

// For the tests: receives every command of the registers as it is sent (nullptr: nobody).
void definirObservadorComandos(std::function<void(const QString&)> observador);

} // namespace cadastro
