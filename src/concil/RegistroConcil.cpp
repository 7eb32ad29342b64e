/*
 * Binds each form name to a factory and a display mode, so the registry can create a new form
 * whenever one is asked for; the two browsing forms open as MDI children, the others modal.
 */
#include "concil/RegistroConcil.h"

#include "concil/frmConcilCons.h"
#include "concil/frmConcilConsLote.h"
#include "concil/frmConcil_Det.h"
#include "concil/frmFiltroLote.h"
#include "shell/mdi/FormRegistry.h"

void sbRegistraFormsConcil()
{
    sbRegistraForm(QStringLiteral("frmConcilCons"), {FormEntry::Show::MdiChild, [] { return new frmConcilCons; }});
    sbRegistraForm(QStringLiteral("frmConcilConsLote"), {FormEntry::Show::MdiChild, [] { return new frmConcilConsLote; }});
    sbRegistraForm(QStringLiteral("frmConcil_Det"), {FormEntry::Show::Modal, [] { return new frmConcil_Det; }});
    sbRegistraForm(QStringLiteral("frmFiltroLote"), {FormEntry::Show::Modal, [] { return new frmFiltroLote; }});
}
