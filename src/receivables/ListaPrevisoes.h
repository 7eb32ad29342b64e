#pragma once

#include "platform/ado/Recordset.h"
#include "shell/export/ArquivoExportacao.h"
#include "shell/widgets/ModeloRecordset.h"

#include <vector>

// What the lists of forecasts share: the grid of the forecasts of a receipt and of the
// forecast inquiry, their export files, and the forecast key they hand to the detail.
namespace recebiveis::previsoes {

// The money columns of these grids: "R$ " and the amount with "." between thousands and
// two decimals after ",".
inline const QString kFormatoMoeda = QStringLiteral("\"R$ \"#.##0,00");

std::vector<ColunaGrade> fnColunasRecebimento(); // the forecasts of a receipt
std::vector<ColunaGrade> fnColunasPrevisao();    // the forecast inquiry
std::vector<ColunaExportacao> fnExportacaoRecebimento(); // 18 columns
std::vector<ColunaExportacao> fnExportacaoPrevisao();    // 20 columns

// The forecast key of the current row into gsPRecAdm, gsPRecNumeroRO, gsPRecDataRO,
// gsPRecDataPag and gsPRecLoja, each as the column's text (trimmed when aparada). A Null
// key column cannot be handed over: run-time error 94, and no global changes.
void sbEntregaChave(const ado::Recordset& rs, bool aparada);

} // namespace recebiveis::previsoes
