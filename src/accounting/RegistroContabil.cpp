/*
 * Registers the accounting forms by name, each with the way the shell shows it and a factory that
 * builds a fresh instance at every opening.
 */
#include "accounting/RegistroContabil.h"

#include "accounting/frm_Cad_DCon_1.h"
#include "accounting/frm_Cad_DCon_2.h"
#include "accounting/frm_Cad_DCon_Loja_1.h"
#include "shell/mdi/FormRegistry.h"

void sbRegistraFormsContabil()
{
    sbRegistraForm(QStringLiteral("frm_Cad_DCon_1"), {FormEntry::Show::MdiChild, [] { return new frm_Cad_DCon_1; }});
    sbRegistraForm(QStringLiteral("frm_Cad_DCon_Loja_1"), {FormEntry::Show::MdiChild, [] { return new frm_Cad_DCon_Loja_1; }});
    sbRegistraForm(QStringLiteral("frm_Cad_DCon_2"), {FormEntry::Show::Modal, [] {
                                                          // Set before each construction, so every inquiry
                                                          // built through this entry starts with the flag
                                                          // already true.
                                                          frm_Cad_DCon_2::bConsultaExternaDCont = true;
                                                          return static_cast<QWidget*>(new frm_Cad_DCon_2);
                                                      }});
}
