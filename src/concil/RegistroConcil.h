#pragma once

// Registers the reconciliation inquiry's forms with the main window's menu and the form
// registry: the filter form "frmConcilCons" (menu "Consulta Conciliação", or "Por
// Transação/Parcela" in lot mode), opened as an MDI child.
void sbRegistraFormsConcil();
