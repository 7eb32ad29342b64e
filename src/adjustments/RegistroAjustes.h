#pragma once

// Registers the forms of the adjustments inquiry with the form registry: the filter form
// of the main menu and the list and detail that other subsystems open by name.
void sbRegistraFormsAjustes();
