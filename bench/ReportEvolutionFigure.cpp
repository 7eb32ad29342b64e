// report_evolution_pdf: the analytic evolution of the movements by store over the first
// half of 2024 on the generated million transactions, its gross value month by month in a
// cross table, printed to PDF by the report control with the parameters the reports form
// sends, against reading the same rows, fee included, through a raw sqlite3_stmt
// (goal <= 2).

#include "RelatorioDoForm.h"

namespace {

const char* const kCru =
    "SELECT v.Loj_Numero_Loja, v.Loj_Nome_Loja, v.Adm_Nome_Administradora, v.Prod_Nome_Produto, v.Desc_MV, v.Conc_Data_Transacao,"
    " v.Valor_Valido, COALESCE((SELECT SUM(p.CParc_Valor_Parcela - COALESCE(p.CParc_Valor_Liquido, p.CParc_Valor_Parcela))"
    " FROM CNC_CONCIL_PARCELA p WHERE p.Conc_Id = v.Conc_Id), 0) AS Tarifa"
    "  FROM VW_REL_TRANSACOES v"
    " WHERE v.Conc_Data_Transacao >= '2024-01-01 00:00:00' AND v.Conc_Data_Transacao < '2024-07-01 00:00:00'";

FigureResult evolutionPdf()
{
    relat::FiltrosRelat f;
    f.periodo = {true, QDate(2024, 1, 1), QDate(2024, 6, 30)};
    f.analitico = true;
    f.tipoDados = 1;
    f.visualizar = QStringLiteral("Valor Bruto");
    return relatorioContraCru("report_evolution_pdf", "REL_CR_EVOLUCAO_MOVTO_ANALITICO", 4620, f, kCru, 2);
}

const FigureRegistration registration("report_evolution_pdf", evolutionPdf);

} // namespace
