#include "adjustments/RegistroAjustes.h"

#include "adjustments/frmAjustes2.h"
#include "shell/mdi/FormRegistry.h"

void sbRegistraFormsAjustes()
{
    sbRegistraForm(QStringLiteral("frmAjustes2"), {FormEntry::Show::Modal, [] { return new frmAjustes2; }});
}
