#pragma once

// Registers the forms of manual reconciliation that the main window's menu opens: the
// manual-reconciliation inquiry frmConsConcilManual. The dialogs are built by their openers
// (their headers say how).
void sbRegistraFormsManual();
