#include "app/Formularios.h"

#include "access/frm_Cad_Opcao_Menu.h"
#include "registers/admin/RegistroCadastrosAdm.h"
#include "registers/stores/RegistroCadastrosLojas.h"

void sbRegistraForms()
{
    sbRegistraFormsAcesso();
    sbRegistraFormsCadastrosAdm();
    sbRegistraFormsCadastrosLojas();
}
