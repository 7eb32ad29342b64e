#pragma once

// Registers the reports form ("frmRelat", an MDI child) with the form registry, which
// enables the main menu's "&Relatórios".
void sbRegistraFormsRelatorios();
