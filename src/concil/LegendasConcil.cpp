/*
 * Turns stored transaction codes into the words the detail shows and reshapes card values for
 * display; every function reads only its arguments and keeps no state, so callers may use them in
 * any order.
 */
#include "concil/LegendasConcil.h"

#include "shell/funcs/MascaraCartao.h"
#include "shell/regional/Regional.h"

QString fnLegendaStatusTransacao(const QVariant& status)
{
    // A Null variant and a value of only blanks both end up empty, which yields the empty legend
    // rather than "Indefinido".
    const QString codigo = regional::apara(status.isNull() ? QString() : status.toString());
    static const struct {
        const char* codigo;
        const char* legenda;
    } legendas[] = {
        {"A", "Andamento"}, {"R", "Rejeitada"}, {"C", "Aprovada"},  {"D", "Desfeita"},
        {"d", "Desfeita CTF"}, {"P", "Pendente"}, {"X", "Cancelada"}, {"E", "Estornada"},
    };
    if (codigo.isEmpty())
        return {};
    // The match is exact, case included: "c" finds no entry and gives "Indefinido", while "d" and
    // "D" get different words.
    for (const auto& l : legendas)
        if (codigo == QLatin1String(l.codigo))
            return QString::fromUtf8(l.legenda);
    return QStringLiteral("Indefinido");
}

QString fnLegendaModoEntrada(const QString& modo)
{
    if (modo == QLatin1String("010"))
        return QStringLiteral("Digitado");
    if (modo == QLatin1String("020"))
        return QStringLiteral("Magnética");
    if (modo == QLatin1String("030"))
        return QStringLiteral("Leitura Barras");
    return modo;
}

std::optional<QString> fnLegendaTipoTransacao(const QString& tipo)
{
    if (tipo == QLatin1String("01"))
        return QStringLiteral("Ajuste");
    if (tipo == QLatin1String("02"))
        return QStringLiteral("Aluguel de POS");
    if (tipo == QLatin1String("03"))
        return QStringLiteral("Capturado");
    if (tipo == QLatin1String("04"))
        return QStringLiteral("Liquidação (venda)");
    return std::nullopt;
}

QString fnInfoTransacaoExibida(const QString& info, const QString& produto)
{
    const bool sempre = produto.isEmpty() || produto == QLatin1String("CC") || produto == QLatin1String("CE")
        || produto == QLatin1String("TF");
    const bool pareceCartao = info.size() == 16 || info.size() == 19 || info.contains(u'=') || info.contains(u'D');
    // Under product "XX" a 10-character value with no "=" or "D" comes back unchanged.
    return sempre || pareceCartao ? fnMascaraCartao(info, 6, 4) : info;
}

QString fnValidadeCartao(const QString& validade)
{
    // There is no length check: a two-character "25" gives "/25", since mid past the end yields an
    // empty string.
    return validade.mid(2, 2) + u'/' + validade.mid(0, 2);
}

qint64 fnNumeroInstituicao(const QString& codigo)
{
    const QString digitos = regional::aparaEsquerda(codigo);
    qint64 numero = 0;
    // The column holds four characters; more digits than a number holds are not a code.
    for (qsizetype i = 0; i < digitos.size() && i < 18 && digitos.at(i) >= u'0' && digitos.at(i) <= u'9'; ++i)
        numero = numero * 10 + digitos.at(i).digitValue();
    return numero;
}
