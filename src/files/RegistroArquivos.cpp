/*
 * Adds frmArqProc to the form registry, to open as an MDI child.
 */
#include "files/RegistroArquivos.h"

#include "files/frmArqProc.h"
#include "shell/mdi/FormRegistry.h"

void sbRegistraFormsArquivos()
{
    sbRegistraForm(QStringLiteral("frmArqProc"), {FormEntry::Show::MdiChild, [] { return new frmArqProc; }});
}
