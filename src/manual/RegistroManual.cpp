#include "manual/RegistroManual.h"

#include "manual/frmConcilManual.h"
#include "manual/frmConcilManualAjustes.h"
#include "manual/frmConcilManualCons.h"
#include "manual/frmConcilManualRec.h"
#include "manual/frmConcilMassa.h"
#include "manual/frmConcilMassaAjustes.h"
#include "manual/frmConcilMassaRec.h"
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
    // The mass grids, modal over the transaction list or the lot detail, the adjustment list
    // and the receipt detail (their headers say what each opener sets first).
    sbRegistraForm(QStringLiteral("frmConcilMassa"), {FormEntry::Show::Modal, [] { return new frmConcilMassa; }});
    sbRegistraForm(QStringLiteral("frmConcilMassaAjustes"),
                   {FormEntry::Show::Modal, [] { return new frmConcilMassaAjustes; }});
    sbRegistraForm(QStringLiteral("frmConcilMassaRec"), {FormEntry::Show::Modal, [] { return new frmConcilMassaRec; }});
}
