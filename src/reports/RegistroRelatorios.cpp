/*
 * Registers a factory that builds the reports form as an MDI child.
 */
#include "reports/RegistroRelatorios.h"

#include "reports/frmRelat.h"
#include "shell/mdi/FormRegistry.h"

void sbRegistraFormsRelatorios()
{
    sbRegistraForm(QStringLiteral("frmRelat"), {FormEntry::Show::MdiChild, [] { return new frmRelat; }});
}
