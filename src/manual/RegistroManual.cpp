#include "manual/RegistroManual.h"

#include "manual/frmConsConcilManual.h"
#include "shell/mdi/FormRegistry.h"

void sbRegistraFormsManual()
{
    sbRegistraForm(QStringLiteral("frmConsConcilManual"),
                   {FormEntry::Show::MdiChild, [] { return new frmConsConcilManual; }});
}
