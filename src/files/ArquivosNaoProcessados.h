#pragma once

#include "platform/ado/Recordset.h"

#include <QDateTime>
#include <QString>
#include <functional>

// The expected files that did not arrive: the days of a period on which an origin's weekly
// schedule expects a file (Sunday counted as 1), and every store that should have sent
// one, without a processed file. The list keeps three fields, "Origem" (the origin's
// name), "Loja" (the store's name, Null for a file of the whole chain) and "datas" (the
// expected day: the day alone for the whole chain, else the day with the period start's
// time of day).
//
// The list is worked out by the database in one call (CNC_CONS_ARQUIVOS_NAO_PROC), after
// the origin's schedule and, for a chosen store, its hierarchy: a bounded number of
// commands whatever the period and the number of stores.

struct PedidoNaoProc {
    QString origemCodigo; // "" when no origin is chosen
    QString origemNome;   // as the origin combo shows it
    QString loja;         // the chosen store's number; "" for none
    bool intervalo = false;
    QDateTime inicio, fim;
};

struct ResultadoNaoProc {
    ado::RecordsetPtr lista; // the rows found (empty after a refusal)
    QString painel;          // the status panel's text: the count, or why nothing was listed
};

// An empty list with the three fields.
ado::RecordsetPtr fnListaNaoProcVazia();

// Builds the list on the current base. Errors of the database reach the caller.
ResultadoNaoProc fnListaArquivosNaoProcessados(const PedidoNaoProc& pedido);

// Copies the rows of the list, in their order, into the rows the missing-files report
// reads, as one new print of the logged user, in one transaction: the user's earlier
// prints are dropped first, and a failure leaves nothing of this print. Gives the print's
// id, which the report selects its rows by. segue, the caller's cancel check, is asked
// before each row and before the commit: once it says stop, the print's cancel error
// reaches the caller and nothing of the print stays.
qint64 fnGravaImpressaoNaoProc(ado::Recordset& lista, const std::function<bool()>& segue = {});
