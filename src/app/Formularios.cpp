#include "app/Formularios.h"

#include "access/frm_Cad_Opcao_Menu.h"

void sbRegistraForms()
{
    sbRegistraFormsAcesso();
}
