// generate_1m: the volume generator's rows per second for a million transactions, against
// raw SQLite inserting the same rows (read back from the generated database) into another
// database of the same schema, its triggers firing as they do for the generator, through
// prepared statements in one transaction, with the same page cache and the same references
// checked (goal <= 2). What the triggers of the summaries' list cost the generator is
// summaries_generate's figure.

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
    const CopiaGerada& raw = copiaGerada();
    const double ours = double(business.rows) / business.seconds;
    const double baseline = double(raw.rows) / raw.seconds;
    benchNote(QStringLiteral("generator %1 rows/s; raw SQLite inserts %2 rows in %3 s, %4 rows/s")
                  .arg(ours, 0, 'f', 0).arg(raw.rows).arg(raw.seconds, 0, 'f', 1).arg(baseline, 0, 'f', 0));
    return {baseline / ours, 2};
}

const FigureRegistration registration("generate_1m", generate1m);

} // namespace
