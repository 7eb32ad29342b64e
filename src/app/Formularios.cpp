#include "app/Formularios.h"

#include "access/frm_Cad_Opcao_Menu.h"
#include "concil/RegistroConcil.h"

void sbRegistraForms()
{
    sbRegistraFormsAcesso();
    sbRegistraFormsConcil();
}
