#include "concil/RegistroConcil.h"

#include "concil/frmConcilCons.h"
#include "shell/mdi/FormRegistry.h"

void sbRegistraFormsConcil()
{
    sbRegistraForm(QStringLiteral("frmConcilCons"), {FormEntry::Show::MdiChild, [] { return new frmConcilCons; }});
}
