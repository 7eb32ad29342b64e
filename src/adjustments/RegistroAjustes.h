#pragma once

// Registers the forms of the adjustments inquiry with the form registry: the filter form
// of the main menu, the list and detail that other subsystems open by name, and the
// synthetic list frmAjustes2, modal, which the filter form shows after it has set the
// synthetic hand-over (grsAjustesSint, gdTotalAjustes, gdTotalEsperado).
void sbRegistraFormsAjustes();
