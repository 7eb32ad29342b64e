#include "app/Formularios.h"

#include "access/frm_Cad_Opcao_Menu.h"
#include "concil/RegistroConcil.h"
#include "manual/RegistroManual.h"

void sbRegistraForms()
{
    sbRegistraFormsAcesso();
    sbRegistraFormsConcil();
    sbRegistraFormsManual();
}
