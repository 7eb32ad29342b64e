#pragma once

// Registers the forms of manual reconciliation: the inquiry frmConsConcilManual and the
// justification statistics frmConcilManualCons that the main window's menu opens, and the three reconciliation dialogs as modal forms for the openers
// of the upper subsystems that reach them through the registry (their headers say what each
// mode reads and hands back), and the three mass grids frmConcilMassa, frmConcilMassaAjustes
// and frmConcilMassaRec as modal forms for their openers.
void sbRegistraFormsManual();
