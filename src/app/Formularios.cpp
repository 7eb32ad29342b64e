/*
 * Registers every subsystem's forms by calling each subsystem's own routine in a fixed order:
 * access, administrator and store registers, reconciliation, manual, receivables, adjustments,
 * accounting, files, exported files, reports and views.
 */
#include "app/Formularios.h"

#include "access/frm_Cad_Opcao_Menu.h"
#include "accounting/RegistroContabil.h"
#include "adjustments/RegistroAjustes.h"
#include "concil/RegistroConcil.h"
#include "files/RegistroArquivos.h"
#include "files/RegistroExportados.h"
#include "manual/RegistroManual.h"
#include "receivables/RegistroRecebiveis.h"
#include "reports/RegistroRelatorios.h"
#include "registers/admin/RegistroCadastrosAdm.h"
#include "registers/stores/RegistroCadastrosLojas.h"
#include "views/RegistroVisoes.h"

void sbRegistraForms()
{
    sbRegistraFormsAcesso();
    sbRegistraFormsCadastrosAdm();
    sbRegistraFormsCadastrosLojas();
    sbRegistraFormsConcil();
    sbRegistraFormsManual();
    sbRegistraFormsRecebiveis();
    sbRegistraFormsAjustes();
    sbRegistraFormsContabil();
    sbRegistraFormsArquivos();
    sbRegistraFormsArquivosExportados();
    sbRegistraFormsRelatorios();
    sbRegistraFormsVisoes();
}
