/*
 * Calls reset on each of the eight hand-over recordset pointers, the receivables' two included, so
 * every global is released in the same call.
 */
#include "shell/selecao/Selecoes.h"

#include "shell/selecao/SelecaoAjustes.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/selecao/SelecaoRecebiveis.h"

void sbLiberaSelecoes()
{
    for (ado::RecordsetPtr* recordset : {&grsConsulta, &grsConsultaLote, &grsAjustes, &grsAjustesSint, &grsConcilSel,
                                         &grsConcManuais, &grsPRecRecebimento, &grsPrevRecLoja})
        recordset->reset();
}
