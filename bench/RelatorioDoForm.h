#pragma once

#include "Figure.h"

#include "reports/PlanosRelat.h"

// A report of the reports form printed to PDF on the generated million transactions, as the
// form prints it (the plan its filters give, the report's definition in the program folder),
// against reading the same rows through a raw sqlite3_stmt; the report must read as many
// rows as the raw statement. `figura` names the figure in its note, `stem` the definition
// under reports/ (its _SQL file is what prints).
FigureResult relatorioContraCru(const char* figura, const char* stem, int codigo, const relat::FiltrosRelat& filtros,
                                const char* sqlCru, double limite);
