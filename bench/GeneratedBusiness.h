#pragma once

#include "BenchDatabase.h"

#include <QDate>

// The project's database filled once per run by the volume generator with a million
// transactions up to kUntil, shared by the figures that need the volume; how long the
// generator took and how many rows it wrote.
struct GeneratedBusiness {
    static constexpr qint64 kTransactions = 1000000;
    static inline const QDate kUntil = QDate(2024, 6, 30);

    GeneratedBusiness();
    QString file() const;

    BenchDatabase database;
    double seconds = 0;
    qint64 rows = 0;
};

const GeneratedBusiness& generatedBusiness();
