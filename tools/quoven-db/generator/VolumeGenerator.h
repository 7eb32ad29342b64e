#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace volume {

// What to generate: the number of card transactions, the seed of chance and the last day
// of sales (the sales take the 120 days up to it; payments, forecasts and receipts reach
// into the months after). One seed and last day give the same business every time.
struct Opcoes {
    qint64 transacoes = 0;
    quint64 semente = 1;
    QDate ate = QDate::currentDate();
    // Called after each day of sales with the transactions written so far.
    std::function<void(qint64 feitas, qint64 total)> progresso;
};

struct Resultado {
    qint64 transacoes = 0;
    qint64 linhas = 0; // every row written, in every table
};

// Fills the business tables of a database made by `quoven-db init`: the registers
// (administrators, stores in a hierarchy, products, reasons, origins, accounting data...)
// sized to the volume, then the transactions with their detail records, parcels,
// modalities and lots, the processed files with their discards, the forecasts, receipts
// and adjustments, the manual reconciliations and the exported files, in realistic
// mixes of statuses. Everything is written in one transaction. Throws
// std::runtime_error when the database cannot be written or already holds business data.
Resultado gerar(const QString& arquivoBanco, const Opcoes& opcoes);

} // namespace volume
