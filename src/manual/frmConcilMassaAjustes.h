#pragma once

#include "manual/FormMassa.h"
#include "platform/ado/Recordset.h"

// "Listagem - Conciliação em Massa de Ajustes": the adjustments of the adjustment list in
// the tick grid; "&Conciliar" asks the adjustment dialog (mode "S") for the status,
// justification and description and reconciles the ticked adjustments (financial movement
// MF) in one database transaction with one header (manual/ConcilAjustes.h): up to the first
// one that cannot be written, those before it committed, and the user told how many were
// written, which one was not and why.
//
// Opening (the adjustment list "frmAjustes" does it when the user answers No to its question
// whether to reconcile every adjustment; the form registry holds the window as
// "frmConcilMassaAjustes", a modal form), after checking option 4512 and that the list is
// not empty:
//
//   grsAjustes = rs;   // the list's own recordset (not empty), with the columns
//                      // ADM_NOME_ADMINISTRADORA, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag,
//                      // LOJ_NOME_LOJA, LOJ_NOME_LOJA_ORIGINAL, Aj_Identificador, Aj_Valor_Ajuste,
//                      // Aj_Conc_Admin_Mov_Financ, MOT_DESCRICAO, TA_DESCRICAO, Adm_Codigo_Admin,
//                      // Loj_Numero_Loja and Data_Pagamento (the day it was paid), as
//                      // VW_AJUSTES_GRID names them
//   sbMostraForm("frmConcilMassaAjustes");
//   if (bReload) ...   // the window never sets it: the list requeries only on its own flag
//
// The window takes grsAjustes when it loads, sorts it on a header click (the list follows)
// and never closes it. A ticked row's keys come from its values in the recordset, with their
// types: the dates as dates (never read back from the "dd/mm/yy" cells) and the store as a
// whole number of any size. "&Selecionar" (or a double click) opens "frmAjustes_Det" with the
// adjustment's key (gsCodAdm, gsAjNumeroRV, gdDataSelecao, gdAjDataPag, gsAjLoja,
// gsAjIdentificador and gsAjDataPagReal) when that form is registered.
class frmConcilMassaAjustes : public FormMassa {
    Q_OBJECT
public:
    explicit frmConcilMassaAjustes(QWidget* parent = nullptr);

protected:
    void preenche() override;
    void cmdSelecionar_Click() override;
    void cmdConciliar_Click() override;
    void selecaoMudou() override;

private:
    void paineisCarga();

    ado::RecordsetPtr rsAjustes;
};
