#include "adjustments/RegistroAjustes.h"

#include "adjustments/frmAjustes.h"
#include "adjustments/frmAjustes2.h"
#include "adjustments/frmAjustesCons.h"
#include "adjustments/frmAjustes_Det.h"
#include "shell/mdi/FormRegistry.h"

void sbRegistraFormsAjustes()
{
    sbRegistraForm(QStringLiteral("frmAjustesCons"), {FormEntry::Show::MdiChild, [] { return new frmAjustesCons; }});
    // The list as the forecast detail opens it, and the detail as the mass grid of
    // adjustments and the detail of a manual reconciliation open it.
    sbRegistraForm(QStringLiteral("frmAjustes"), {FormEntry::Show::Modal, [] { return new frmAjustes; }});
    sbRegistraForm(QStringLiteral("frmAjustes_Det"), {FormEntry::Show::Modal, [] { return new frmAjustes_Det; }});
    sbRegistraForm(QStringLiteral("frmAjustes2"), {FormEntry::Show::Modal, [] { return new frmAjustes2; }});
}
