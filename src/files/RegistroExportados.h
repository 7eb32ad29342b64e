#pragma once

// Registers the forms of exported files, interfaces, scheduled processor runs and the
// table clean-up inquiry with the main menu and the form registry.
void sbRegistraFormsArquivosExportados();
