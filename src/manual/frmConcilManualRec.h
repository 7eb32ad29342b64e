#pragma once

#include "manual/FormConcilSimples.h"

// The receipt reconciliation dialog, "Conciliação Manual de Recebimentos": the bank movement
// (MB) of a receipt, in modes "U" and "S" (see FormConcilSimples for opening it and for
// mode "S"); "C" is refused as an unknown mode.
// - "U": one database transaction reconciles the receipt of gsRecAdm, gsRecLoja,
//   gsRecDataPag and giRecBanco (SelecaoRecebiveis.h) and, through SP_CONCILIA_RECEBIMENTO,
//   every forecast it settles; all of it is written or none. Ends with "Atualização
//   realizada!" or with why nothing was written; *pbReload is set in both cases.
class frmConcilManualRec : public FormConcilSimples {
    Q_OBJECT
public:
    explicit frmConcilManualRec(QWidget* parent = nullptr);

protected:
    bool confirmaModo() override;
};
