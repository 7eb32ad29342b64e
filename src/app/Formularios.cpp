#include "app/Formularios.h"

#include "access/frm_Cad_Opcao_Menu.h"
#include "concil/RegistroConcil.h"
#include "manual/RegistroManual.h"
#include "registers/admin/RegistroCadastrosAdm.h"

void sbRegistraForms()
{
    sbRegistraFormsAcesso();
    sbRegistraFormsCadastrosAdm();
    sbRegistraFormsConcil();
    sbRegistraFormsManual();
}
