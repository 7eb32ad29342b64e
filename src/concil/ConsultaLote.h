#pragma once

#include "concil/ConsultaConcil.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

// The lot inquiry's search and the searches of a lot's transactions, as values and the SQL
// texts they become. Pure functions, as the inquiry's builder; written as the staff's
// queries have always been written, blanks included. Codes and texts go in through
// fnAspas, numbers from their parsed values.

// The filter form's controls (codes of the chosen rows, "" for none).
struct FiltroLote {
    QString adm;
    QString loja;
    QString produto;
    QString captura;  // the lot's capture type (CLOTE_TIPO_CAPTURA)
    QString status;   // a reconciliation status: "00" and "CO" pick the lots within the
                      // tolerance, a blank code the others; no lot carries any other code
    PeriodoConcil periodo;
};

// The tolerance of configuration id 12 as the statement writes it: the leading number of
// the text (blanks skipped, the point as decimal separator, the first other character, a
// comma too, ends it; none gives 0), held in single precision and written with up to seven
// significant digits and a decimal point.
QString fnToleranciaLote(const QString& valorConfig);

// The lots of the filter with their status ("00" when the store's and the administrator's
// values, compared to the cent, agree within the tolerance, else two blanks) and the
// difference of the others, by lot date; restricted to the user's administrators as the
// transaction inquiry is (ApoioConcil: the join with the user's links in the business base,
// else the list).
QString sqlConsultaLote(const FiltroLote& filtro, const ApoioConcil& apoio, const QString& tolerancia,
                        const QString& strConexao);

// The approved, not eliminated transactions of a lot (one lot day) or of the lot's
// administrator, store and product over a range of lot days, of one capture type or of all
// ("" for all), in the transaction list's row shape: one row per transaction, parcel 0.
struct TransacoesLote {
    QString adm;
    qint32 loja = 0;
    QString produto;
    QString captura;
    QDate inicio;
    QDate fim;
    bool umDia = true; // the lot's day compared as "DD/MM/YYYY"; else the range inicio..fim
};
QString sqlTransacoesLote(const TransacoesLote& lote, const QString& strConexao);
