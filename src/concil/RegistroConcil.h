#pragma once

// Registers the reconciliation inquiry's forms with the main window's menu and the form
// registry: the filter form "frmConcilCons" (menu "Consulta Conciliação", or "Por
// Transação/Parcela" in lot mode) and the lot inquiry "frmConcilConsLote" (menu "Por
// Lote"), opened as MDI children; the transaction detail "frmConcil_Det" for the forms of
// other subsystems that open it (the mass grid, the detail of a manual reconciliation) and
// the lot filter "frmFiltroLote" for the mass grid in lot mode, both modal.
void sbRegistraFormsConcil();
