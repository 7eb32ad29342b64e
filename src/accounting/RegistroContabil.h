#pragma once

// Registers the forms of the accounting data with the form registry: the register of the
// main menu, the copy between stores and the inquiry, which the menu opens modally with
// bConsultaExternaDCont set.
void sbRegistraFormsContabil();
