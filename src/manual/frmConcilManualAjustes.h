#pragma once

#include "manual/FormConcilSimples.h"

// The adjustment reconciliation dialog, "Conciliação Manual ou Eliminação de Ajustes": the
// financial movement (MF) of adjustments, in modes "U", "C" and "S" (see FormConcilSimples
// for opening it and for mode "S"). Every confirmation of modes "U" and "C" is one database
// transaction: one header, the adjustments linked to it, SP_CNC_ATU_STATUS_CONC_AJ.
// - "U": the adjustment of gsCodAdm, gsAjNumeroRV, gdDataSelecao (adjustment date),
//   gdAjDataPag, gsAjLoja and gsAjIdentificador (SelecaoConcil.h, SelecaoAjustes.h); a
//   refused one (closed period) rolls everything back and says so; *pbReload is set.
// - "C": every row of grsConcilSel (columns Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste,
//   PRec_Data_Pag, Loj_Numero_Loja, Aj_Identificador) until the first one that cannot be
//   written; those written before it are committed, and the closing message says how many
//   were written, which one was not and why, and how many were not tried. The opener's
//   bReload is left alone.
class frmConcilManualAjustes : public FormConcilSimples {
    Q_OBJECT
public:
    explicit frmConcilManualAjustes(QWidget* parent = nullptr);

protected:
    bool confirmaModo() override;

private:
    void modoUnico();
    void modoLista();
};
