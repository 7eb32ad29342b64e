/*
 * Maps each receivables form name to how the shell shows it, as a child window or as a modal, and
 * to a factory that builds the form when it is opened by name.
 */
#include "receivables/RegistroRecebiveis.h"

#include "receivables/frmPrevRec.h"
#include "receivables/frmPrevRecLoja.h"
#include "receivables/frmPrevRec_Det.h"
#include "receivables/frmRec_Det.h"
#include "receivables/frmRecebimentos.h"
#include "shell/mdi/FormRegistry.h"

void sbRegistraFormsRecebiveis()
{
    sbRegistraForm(QStringLiteral("frmPrevRec"), {FormEntry::Show::MdiChild, [] { return new frmPrevRec; }});
    sbRegistraForm(QStringLiteral("frmPrevRecLoja"), {FormEntry::Show::MdiChild, [] { return new frmPrevRecLoja; }});
    sbRegistraForm(QStringLiteral("frmRecebimentos"), {FormEntry::Show::MdiChild, [] { return new frmRecebimentos; }});
    sbRegistraForm(QStringLiteral("frmRec_Det"), {FormEntry::Show::Modal, [] { return new frmRec_Det; }});
    // The detail is built first and kept only when encontrado() reports a forecast. Otherwise it
    // is deleted and null is returned, so nothing opens.
    sbRegistraForm(QStringLiteral("frmPrevRec_Det"), {FormEntry::Show::Modal, []() -> QWidget* {
                       auto* detalhe = new frmPrevRec_Det;
                       if (detalhe->encontrado())
                           return detalhe;
                       delete detalhe;
                       return nullptr;
                   }});
}
