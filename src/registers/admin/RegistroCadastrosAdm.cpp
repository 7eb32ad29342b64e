/*
 * Registers each of the eight administrator register forms in the form registry under its form
 * name, as an MDI child that a factory lambda creates on request.
 */
#include "registers/admin/RegistroCadastrosAdm.h"

#include "registers/admin/frm_Cad_Acquirer.h"
#include "registers/admin/frm_Cad_Admin_Externa.h"
#include "registers/admin/frm_Cad_Adm.h"
#include "registers/admin/frm_Cad_Aluguel_POS.h"
#include "registers/admin/frm_Cad_Motivos_Ajustes.h"
#include "registers/admin/frm_Cad_Prod.h"
#include "registers/admin/frm_Cad_Prod_Admin.h"
#include "registers/admin/frm_Cad_Tipo_Ajuste.h"
#include "shell/mdi/FormRegistry.h"

namespace {

// The factory captures nothing and builds a new parentless Form each time it is called. The name
// passes through QString::fromLatin1.
template <class Form>
void registra(const char* nome)
{
    sbRegistraForm(QString::fromLatin1(nome), {FormEntry::Show::MdiChild, [] { return new Form; }});
}

} // namespace

void sbRegistraFormsCadastrosAdm()
{
    registra<frm_Cad_Acquirer_1>("frm_Cad_Acquirer_1");
    registra<frm_Cad_Prod_1>("frm_Cad_Prod_1");
    registra<frm_Cad_Adm_1>("frm_Cad_Adm_1");
    registra<frm_Cad_Prod_Admin_1>("frm_Cad_Prod_Admin_1");
    registra<frm_Cad_Admin_Externa_1>("frm_Cad_Admin_Externa_1");
    registra<frm_Cad_Aluguel_POS_1>("frm_Cad_Aluguel_POS_1");
    registra<frm_Cad_Motivos_Ajustes_1>("frm_Cad_Motivos_Ajustes_1");
    registra<frm_Cad_Tipo_Ajuste_1>("frm_Cad_Tipo_Ajuste_1");
}
