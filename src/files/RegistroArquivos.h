#pragma once

// Registers the processed-files inquiry (frmArqProc, the main menu's "Arquivos
// &Processados") with the form registry. Its detail, the discard-log filter, the list and
// the five discard details are opened by it directly, modally.
void sbRegistraFormsArquivos();
