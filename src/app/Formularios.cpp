#include "app/Formularios.h"

#include "access/frm_Cad_Opcao_Menu.h"
#include "concil/RegistroConcil.h"
#include "manual/RegistroManual.h"
#include "registers/admin/RegistroCadastrosAdm.h"
#include "registers/stores/RegistroCadastrosLojas.h"

void sbRegistraForms()
{
    sbRegistraFormsAcesso();
    sbRegistraFormsCadastrosAdm();
    sbRegistraFormsCadastrosLojas();
    sbRegistraFormsConcil();
    sbRegistraFormsManual();
}
