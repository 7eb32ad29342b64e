// report_pending_pdf: the analytic pending-reconciliation report of every store over one
// year on the generated million transactions, printed to PDF by the report control with
// the parameters the reports form sends, against reading the same rows, sorted as printed,
// through a raw sqlite3_stmt (goal <= 2.5).

#include "RelatorioDoForm.h"

namespace {

const char* const kCru =
    "SELECT Loj_Numero_Loja, Loj_Nome_Loja, Adm_Codigo_Admin, Adm_Nome_Administradora, Conc_Data_Transacao, Conc_NSU_Admin,"
    " Prod_Nome_Produto, CSint_Data_Prev_Pag, CSint_Numero_Parcelas, Valor_Valido"
    "  FROM VW_REL_TRANSACOES"
    " WHERE Status_MV = '' AND Conc_Data_Transacao >= '2023-07-01 00:00:00' AND Conc_Data_Transacao < '2024-07-01 00:00:00'"
    " ORDER BY Loj_Numero_Loja, Adm_Codigo_Admin, Conc_Data_Transacao";

FigureResult pendingPdf()
{
    relat::FiltrosRelat f;
    f.periodo2 = {true, QDate(2023, 7, 1), QDate(2024, 6, 30)}; // "Período de Movimento"
    return relatorioContraCru("report_pending_pdf", "REL_CR_CONCIL_PENDENTES", 4619, f, kCru, 2.5);
}

const FigureRegistration registration("report_pending_pdf", pendingPdf);

} // namespace
