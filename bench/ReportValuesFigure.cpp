// report_values_all: the value-range report with no period and no filter on the generated
// million transactions, printed to PDF by the report control with the query and formulas
// the reports form sends, against reading the same bands of R$ 100, their counts and sums,
// grouped by a raw sqlite3_stmt (goal <= 2).

#include "RelatorioDoForm.h"

namespace {

const char* const kCru =
    "SELECT CAST(Valor_Valido / 100 AS INTEGER) * 100 AS Faixa, COUNT(*) AS Transacoes, SUM(Valor_Valido) AS Valor"
    "  FROM VW_Concil_Sintetica_GRID"
    " WHERE (CSint_Conc_Loja_Tef IN ('00', 'CM') OR Conc_Admin_Mov_Vendas IN ('00', 'CM'))"
    " GROUP BY CAST(Valor_Valido / 100 AS INTEGER)";

FigureResult valuesAll()
{
    relat::FiltrosRelat f;
    f.intervalo = QStringLiteral("100");
    return relatorioContraCru("report_values_all", "REL_CR_CONCIL_VALORES", 4610, f, kCru, 2);
}

const FigureRegistration registration("report_values_all", valuesAll);

} // namespace
