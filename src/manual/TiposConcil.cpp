/*
 * Holds the fixed tables of the reconciliation dialog: the type rows offered for a transaction or
 * a parcel, the status codes each type allows, and the code of each divergence entry.
 * fnStatusComuns intersects the lists of several types so that the status combo offers only what
 * every ticked type accepts.
 */
#include "manual/TiposConcil.h"

#include <QHash>

namespace manual {

std::vector<TipoConcil> fnTiposConciliacao(bool bParcela)
{
    if (bParcela)
        return {{QStringLiteral("Movimento Financeiro"), QStringLiteral("MF")},
                {QStringLiteral("Movimento de Banco"), QStringLiteral("MB")}};
    return {{QStringLiteral("Movimento de Vendas"), QStringLiteral("MV")},
            {QStringLiteral("Movimento Financeiro"), QStringLiteral("MF")},
            {QStringLiteral("Movimento de Banco"), QStringLiteral("MB")},
            {QStringLiteral("Evento Futuro"), QStringLiteral("EF")},
            {QStringLiteral("Loja com TEF"), QStringLiteral("LT")}};
}

QString fnStatusPermitidos(const QString& sTipo)
{
    // Each value is already quoted and comma-separated so it goes straight between the parentheses
    // of the IN list; value() gives an empty string for an unknown type.
    static const QHash<QString, QString> permitidos{
        {QStringLiteral("MV"), QStringLiteral("'  ','CM','DV','DL','EM','CT','TP','CN','CV'")},
        {QStringLiteral("MF"), QStringLiteral("'  ','CM','DV','DL','EM','CA','DM','CT'")},
        {QStringLiteral("MB"), QStringLiteral("'  ','CM','DV','EM'")},
        {QStringLiteral("EF"), QStringLiteral("'  ','DL','CB','CV','EM'")},
        {QStringLiteral("LT"), QStringLiteral("'  ','CM','DV','EM'")},
    };
    return permitidos.value(sTipo);
}

QString fnStatusComuns(const QStringList& tipos)
{
    if (tipos.isEmpty())
        return {};
    // Entries are compared with their quotes. Example: MV then MB keeps the MB entries found in
    // the MV list, all of them, giving "'  ','CM','DV','EM'".
    QStringList comuns = fnStatusPermitidos(tipos.first()).split(QLatin1Char(','));
    for (qsizetype i = 1; i < tipos.size(); ++i) {
        QStringList mantidos;
        for (const QString& codigo : fnStatusPermitidos(tipos[i]).split(QLatin1Char(',')))
            if (comuns.contains(codigo))
                mantidos << codigo;
        comuns = mantidos;
    }
    return comuns.join(QLatin1Char(','));
}

QString fnCodigoDivergencia(int iIndice)
{
    switch (iIndice) {
    case 0: return QStringLiteral("VL");
    case 1: return QStringLiteral("TX");
    case 2: return QStringLiteral("VE");
    default: return {};
    }
}

} // namespace manual
