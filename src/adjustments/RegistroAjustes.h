#pragma once

// Registers the adjustments forms with the form registry: the synthetic list frmAjustes2,
// modal, which the adjustments query shows after it has set the synthetic hand-over
// (grsAjustesSint, gdTotalAjustes, gdTotalEsperado).
void sbRegistraFormsAjustes();
