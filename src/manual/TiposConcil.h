#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The reconciliation types of the transaction dialog and the statuses each allows.
namespace manual {

struct TipoConcil {
    QString sTexto;  // "Movimento de Vendas"
    QString sCodigo; // "MV"
};

// The type rows in list order: the five movements, or only MF and MB for a parcel.
std::vector<TipoConcil> fnTiposConciliacao(bool bParcela);

// The statuses a type allows, as the text inside the IN list of CNC_CONS_SC_IN:
// "'  ','CM','DV','EM'" ("" for an unknown type).
QString fnStatusPermitidos(const QString& sTipo);

// The statuses every ticked type allows: the first type's list, then, for each further type,
// its entries (in its own order) that are in the list built so far. "" for no type.
QString fnStatusComuns(const QStringList& tipos);

// The divergence code of an entry of "Campo para Divergência": 0 "VL", 1 "TX", 2 "VE",
// anything else "".
QString fnCodigoDivergencia(int iIndice);

} // namespace manual
