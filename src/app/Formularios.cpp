#include "app/Formularios.h"

#include "access/frm_Cad_Opcao_Menu.h"
#include "adjustments/RegistroAjustes.h"
#include "concil/RegistroConcil.h"
#include "files/RegistroArquivos.h"
#include "manual/RegistroManual.h"
#include "receivables/RegistroRecebiveis.h"
#include "registers/admin/RegistroCadastrosAdm.h"
#include "registers/stores/RegistroCadastrosLojas.h"

void sbRegistraForms()
{
    sbRegistraFormsAcesso();
    sbRegistraFormsCadastrosAdm();
    sbRegistraFormsCadastrosLojas();
    sbRegistraFormsConcil();
    sbRegistraFormsManual();
    sbRegistraFormsRecebiveis();
    sbRegistraFormsAjustes();
    sbRegistraFormsArquivos();
}
