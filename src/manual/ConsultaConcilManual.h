#pragma once

#include "shell/funcs/RestricaoAdm.h"

#include <QDate>
#include <QString>

// The manual-reconciliation inquiry: the filters as a plain value and the SQL text over the
// view of the chosen kind (VW_CONS_CONCIL_MANUAL_TRANS, _PARC, _AJ or _REC, alias grid),
// ordered by grid.data_movimento.
namespace manual {

struct FiltroConcilManual {
    int iVisualizar = 0;  // 0 transactions, 1 parcels, 2 adjustments, 3 receipts
    QString sAdm;         // administrator code; "" for none
    RestricaoAdm restricao; // fnRestricaoAdm("grid", sAdm): the user's administrators
    QString sLojas;       // the chosen store's hierarchy (fnHierarquiaLoja); "" for no store
    QString sStatusMV, sStatusMF, sStatusMB, sStatusEF, sStatusLT; // "" for none
    int iTipoDivergencia = -1; // MV "DV" only: 0 Taxa, 1 Valor, 2 Vencimento
    QString sJust;        // just_codigo; "" for none
    QString sUsuario;     // author; "" for none
    bool bPeriodo = false; // movement date (due date in the receipts view)
    QDate dtInicio, dtFinal;
    bool bPeriodoCMan = false; // the moment the reconciliation was recorded
    QDate dtInicioCMan, dtFinalCMan;
    QString sNsu;         // leading characters of the NSU; "" for none
    QString sProduto;     // product code; "" for none (or when the view has no product)
};

// The SELECT of the view, its two blanks, the administrator restriction, the filter terms
// joined by "AND" and " ORDER BY grid.data_movimento ". Texts are quoted with fnAspas, the
// justification goes through fnNumeroSQL; a restricted user linked to no administrator gets
// a condition that matches no row. Both period filters cover every moment of both days.
QString sqlConcilManual(const FiltroConcilManual& filtro, const QString& strConexao);

} // namespace manual
