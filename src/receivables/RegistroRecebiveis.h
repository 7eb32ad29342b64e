#pragma once

// Registers the receivables forms: the inquiries the main window's menu opens as child
// windows (frmPrevRec "Previsão &Administradora", frmPrevRecLoja "Previsão &Loja",
// frmRecebimentos "&Recebimentos") and the two details as modal forms for the openers of
// other subsystems: frmRec_Det (the manual-reconciliation detail) and frmPrevRec_Det (the
// forecast mass grid), each reading its key globals. A forecast key that finds no forecast
// shows its message and opens nothing.
void sbRegistraFormsRecebiveis();
