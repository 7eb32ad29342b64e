/*
 * Applies the form's typing rules to plain texts and returns the new text, accepted key, message
 * or value, with no widget involved.
 */
#include "accounting/EntradaContabil.h"

#include "shell/regional/Regional.h"

#include <cmath>

namespace contabil {

namespace {

QString formataCentavos(qint64 centavos)
{
    return regional::formatNumber(double(centavos) / 100.0, QStringLiteral("#,##0.00"));
}

QString digitos(const QString& texto)
{
    QString so;
    for (QChar c : texto)
        if (c.isDigit())
            so += c;
    return so;
}

} // namespace

QString teclaTarifa(const QString& celula, QChar tecla)
{
    QString texto = celula;
    // The cell is rebuilt from its digits alone, with leading zeros stripped: "0,12" plus 5
    // becomes "0,125", then "0125", then "125", shown as "1,25".
    if (tecla.isDigit())
        texto += tecla;
    else if (tecla == u'.')
        texto.clear();
    else if (tecla == u'\b' && !regional::apara(celula).isEmpty())
        texto.chop(1);
    QString numero = digitos(texto);
    while (numero.size() > 1 && numero.startsWith(u'0'))
        numero.remove(0, 1);
    // Fifteen digits means 13 whole plus 2 decimals; a longer result keeps the previous cell
    // value, reformatted, so the extra key has no effect.
    if (numero.size() > 15)
        return formataCentavos(digitos(celula).toLongLong());
    return formataCentavos(numero.toLongLong());
}

std::optional<QChar> teclaJuros(const QString& texto, QChar tecla)
{
    if (tecla.isDigit() || tecla == u'\b')
        return tecla;
    // Only the box's current text is checked for a comma, so the second separator is refused
    // whether it is typed as "." or ",".
    if ((tecla == u'.' || tecla == u',') && !texto.contains(u','))
        return QChar(u',');
    return std::nullopt;
}

QString juroAposTecla(const QString& texto)
{
    const QString aparado = regional::apara(texto);
    const qsizetype virgula = aparado.indexOf(u',');
    // With no comma the whole text counts as decimals, so "123" has three and is reformatted as
    // "123,00".
    const QString decimais = virgula < 0 ? aparado : aparado.mid(virgula + 1);
    if (decimais.size() <= 2)
        return texto;
    const auto valor = regional::paraNumero(aparado);
    return valor ? regional::formatNumber(*valor, QStringLiteral("##0.00")) : texto;
}

QString verificaDia(const QString& texto, bool faixaDoMes)
{
    if (texto.isEmpty())
        return QString();
    const auto valor = regional::paraNumero(texto);
    if (!valor)
        return QStringLiteral("Os dados não são numéricos!");
    const double dia = std::nearbyint(*valor);
    if (faixaDoMes && (dia < 1 || dia > 31))
        return QStringLiteral("O Dia deve ser entre 1 e 31.");
    return QString();
}

std::optional<int> diasRotativo(const QString& texto)
{
    const auto valor = regional::paraNumero(texto);
    if (!valor)
        return std::nullopt;
    // The rounding is half to even, so "2,5" stores 2 and "255,4" stores 255, while "255,6" rounds
    // to 256 and gives no value.
    const double dias = std::nearbyint(*valor);
    if (dias < 0 || dias > 255)
        return std::nullopt;
    return int(dias);
}

} // namespace contabil
