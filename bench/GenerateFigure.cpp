// generate_1m: the volume generator's rows per second for a million transactions, against
// raw SQLite inserting the same rows (read back from the generated database) into the plain
// tables of another database of the same schema (the triggers that keep the summaries' list of
// sales dropped), through prepared statements in one transaction, with the same page cache
// and the same references checked (goal <= 2). What the generator pays for those triggers is
// thus in the figure; summaries_generate shows it alone.

#include "CopiaGerada.h"
#include "Figure.h"
#include "GeneratedBusiness.h"

#include <stdexcept>

namespace {

FigureResult generate1m()
{
    const GeneratedBusiness& business = generatedBusiness();
    if (business.seconds == 0)
        throw std::runtime_error("the business was copied, not generated: run without QUOVEN_BENCH_BUSINESS");
    const CopiaGerada& plain = copiaGerada(true);
    const double ours = double(business.rows) / business.seconds;
    const double baseline = double(plain.rows) / plain.seconds;
    benchNote(QStringLiteral("generator %1 rows/s; raw SQLite inserts %2 rows into the plain tables in %3 s, %4 rows/s")
                  .arg(ours, 0, 'f', 0).arg(plain.rows).arg(plain.seconds, 0, 'f', 1).arg(baseline, 0, 'f', 0));
    return {baseline / ours, 2};
}

const FigureRegistration registration("generate_1m", generate1m);

} // namespace
