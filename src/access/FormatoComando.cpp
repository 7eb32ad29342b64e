/*
 * Builds the argument pieces of command texts. Numbers are checked and spliced bare, texts are
 * quoted through `fnAspas`, and a blank value gives way to a word or to a date. Dates come from
 * `appclock`, so tests that set the program's clock get fixed texts.
 */
#include "access/FormatoComando.h"

#include "platform/clock/Clock.h"
#include "platform/error/RunTimeError.h"
#include "shell/data/ConfigConexao.h"
#include "shell/regional/Regional.h"

#include <QRegularExpression>

namespace acesso::formato {

bool vazio(const QString& valor)
{
    return regional::apara(valor).isEmpty();
}

QString nu(const QString& valor)
{
    // Optional sign, digits, optional decimal part, blanks around: "  -12.5 " passes, while "1e3",
    // ".5" and "1," are refused.
    static const QRegularExpression numero(QStringLiteral(R"(^\s*[-+]?\d+(\.\d+)?\s*$)"));
    if (!numero.match(valor).hasMatch())
        throw RunTimeError(13, QStringLiteral("acesso"), QStringLiteral("Tipo incompatível: um argumento numérico não é um número."));
    // The value is returned as given, surrounding blanks included.
    return valor;
}

QString nuOu(const QString& valor, const QString& palavra)
{
    return vazio(valor) ? palavra : nu(valor);
}

QString aspas(const QString& valor)
{
    return fnAspas(valor);
}

QString aspasAparado(const QString& valor)
{
    return fnAspas(regional::apara(valor));
}

QString aspasOu(const QString& valor, const QString& palavra)
{
    return vazio(valor) ? palavra : fnAspas(valor);
}

QString aspasHojeSeVazio(const QString& valor)
{
    return fnAspas(vazio(valor) ? hoje() : valor);
}

QString hoje()
{
    return appclock::now().date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString amanha()
{
    // `addDays(1)` rolls over month and year ends.
    return appclock::now().date().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace acesso::formato
