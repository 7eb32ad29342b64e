// report_evolution_all: the synthetic evolution of the movements by store, net amounts, no
// filter, over the generated year on the generated million transactions, printed to PDF by
// the report control with the parameters the reports form sends, against the monthly sums
// per store (sales, their value and their fee) grouped by a raw sqlite3_stmt (goal <= 2).
// Net sales is the view that costs most: it and the fee volume are the only ones that read
// each sale's parcels, and it shows their fee beside the value.

#include "GeneratedBusiness.h"
#include "RelatorioDoForm.h"

namespace {

const char* const kCru =
    "SELECT v.Loj_Numero_Loja, substr(v.Conc_Data_Transacao, 1, 7) AS Mes, COUNT(*), SUM(v.Valor_Valido),"
    " SUM(COALESCE((SELECT SUM(p.CParc_Valor_Parcela - COALESCE(p.CParc_Valor_Liquido, p.CParc_Valor_Parcela))"
    " FROM CNC_CONCIL_PARCELA p WHERE p.Conc_Id = v.Conc_Id), 0))"
    "  FROM VW_REL_TRANSACOES v"
    " WHERE v.Conc_Data_Transacao >= '2024-01-01 00:00:00' AND v.Conc_Data_Transacao < '2025-01-01 00:00:00'"
    " GROUP BY v.Loj_Numero_Loja, substr(v.Conc_Data_Transacao, 1, 7)";

FigureResult evolutionAll()
{
    relat::FiltrosRelat f;
    const int ano = GeneratedBusiness::kUntil.year();
    f.periodo = {true, QDate(ano, 1, 1), QDate(ano, 12, 31)};
    f.analitico = false;
    f.tipoDados = 3;
    f.visualizar = QStringLiteral("Venda líquida");
    return relatorioContraCru("report_evolution_all", "REL_CR_EVOLUCAO_MOVTO_SINTETICO", 4620, f, kCru, 2);
}

const FigureRegistration registration("report_evolution_all", evolutionAll);

} // namespace
