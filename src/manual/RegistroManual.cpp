#include "manual/RegistroManual.h"

#include "manual/frmConcilManual.h"
#include "manual/frmConcilManualAjustes.h"
#include "manual/frmConcilManualCons.h"
#include "manual/frmConcilManualRec.h"
#include "manual/frmConsConcilManual.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/selecao/SelecaoConcil.h"

void sbRegistraFormsManual()
{
    sbRegistraForm(QStringLiteral("frmConsConcilManual"),
                   {FormEntry::Show::MdiChild, [] { return new frmConsConcilManual; }});
    // The justification statistics.
    sbRegistraForm(QStringLiteral("frmConcilManualCons"),
                   {FormEntry::Show::MdiChild, [] { return new frmConcilManualCons; }});
    // The dialogs as the transaction list, the adjustment list and the mass grids open them.
    sbRegistraForm(QStringLiteral("frmConcilManual"), {FormEntry::Show::Modal, [] {
                       auto* dialogo = new frmConcilManual;
                       dialogo->bParcela = gbVisaoParcela;
                       return dialogo;
                   }});
    sbRegistraForm(QStringLiteral("frmConcilManualAjustes"),
                   {FormEntry::Show::Modal, [] { return new frmConcilManualAjustes; }});
    sbRegistraForm(QStringLiteral("frmConcilManualRec"), {FormEntry::Show::Modal, [] { return new frmConcilManualRec; }});
}
