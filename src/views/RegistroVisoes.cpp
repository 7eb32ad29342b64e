/*
 * Binds each management view's name to a factory that builds that view as a child window of the
 * main window.
 */
#include "views/RegistroVisoes.h"

#include "shell/mdi/FormRegistry.h"
#include "views/frmPosicaoContasRecData.h"
#include "views/frmVisaoSaldoRecVendas.h"
#include "views/frmVisaoTotalizada.h"

void sbRegistraFormsVisoes()
{
    // Each call of a factory makes a new window with no parent.
    sbRegistraForm(QStringLiteral("frmVisaoTotalizada"), {FormEntry::Show::MdiChild, [] { return new frmVisaoTotalizada; }});
    sbRegistraForm(QStringLiteral("frmVisaoSaldoRecVendas"),
                   {FormEntry::Show::MdiChild, [] { return new frmVisaoSaldoRecVendas; }});
    sbRegistraForm(QStringLiteral("frmPosicaoContasRecData"),
                   {FormEntry::Show::MdiChild, [] { return new frmPosicaoContasRecData; }});
}
