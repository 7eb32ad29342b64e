/*
 * Registers six exported-file forms with the form registry, each with a factory that builds it.
 * The inquiry and the cleanup open as MDI children, and the other four open as modal dialogs.
 */
#include "files/RegistroExportados.h"

#include "files/frmArqExportados.h"
#include "files/frmArqExportados_Det.h"
#include "files/frmConsProc.h"
#include "files/frmIntEntrada.h"
#include "files/frmIntSaida.h"
#include "files/frmLimpeza.h"
#include "shell/mdi/FormRegistry.h"

void sbRegistraFormsArquivosExportados()
{
    sbRegistraForm(QStringLiteral("frmArqExportados"), {FormEntry::Show::MdiChild, [] { return new frmArqExportados; }});
    // Opened by the inquiry and by the transaction detail; a key that finds no file shows
    // nothing.
    sbRegistraForm(QStringLiteral("frmArqExportados_Det"),
                   {FormEntry::Show::Modal, [] { return static_cast<QWidget*>(frmArqExportados_Det::abre()); }});
    // Each call of these factories builds a new input interface, output interface or frmConsProc
    // for the registry to show modally.
    sbRegistraForm(QStringLiteral("frmIntEntrada"), {FormEntry::Show::Modal, [] { return new frmIntEntrada; }});
    sbRegistraForm(QStringLiteral("frmIntSaida"), {FormEntry::Show::Modal, [] { return new frmIntSaida; }});
    sbRegistraForm(QStringLiteral("frmConsProc"), {FormEntry::Show::Modal, [] { return new frmConsProc; }});
    sbRegistraForm(QStringLiteral("frmLimpeza"), {FormEntry::Show::MdiChild, [] { return new frmLimpeza; }});
}
