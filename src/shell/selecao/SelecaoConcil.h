#pragma once

#include "platform/ado/Recordset.h"

#include <QDateTime>
#include <QString>

class QWidget;

// What the forms of the reconciliation inquiry hand to each other and to the forms of the
// other subsystems: the transaction list's rows, the selected transaction's key, the view
// the rows were read in and the lot that is being reconciled. The writer of each global is
// named beside it; a reader takes what the last writer left.

// The rows of the transaction list and their total (sum of Valor_Valido, Null as 0). Every
// opener of the list sets both, shows the list and then releases grsConsulta (see
// concil/frmConcilConsGrid.h); the mass grid borrows the same recordset.
extern ado::RecordsetPtr grsConsulta;
extern double gdValorTotal;

// The selected transaction, written by the list's "Se&lecionar" (and by every other form
// that opens the transaction detail): Conc_NSU_Admin as text, Adm_Codigo_Admin, and
// Conc_Data_Transacao to the second; CSint_Numero_Parcelas as text and the plan type
// (CSint_Tipo_Plano, written by the detail at every load).
extern QString gsNSUAdm;
extern QString gsCodAdm;
extern QDateTime gdDataSelecao;
extern QString gsNumParcelas;
extern QString gsTipoPlano;

// The view of the rows. gbVisaoParcela: True when the rows are parcels. The inquiry sets it
// at every search, and the transaction list sets it to the view of its own rows just before
// it opens the manual-reconciliation dialog or the mass grid, which read it. It is never
// reset. gbVisaoModalidade: True only while the list of a modality search is open.
extern bool gbVisaoParcela;
extern bool gbVisaoModalidade;

// The lot of the transaction being reconciled (date as text in the short date form, and
// capture type), written by the transaction detail before its "&Manual" and by the lot
// inquiry; gbMassaLote is True only while the mass grid is shown from a lot.
extern QString gsLoteData;
extern QString gsLoteTipoCaptura;
extern bool gbMassaLote;
// The rest of the lot picked in the lot list, written with the two above at every pick and
// never cleared: administrator code, store number as text, product code, and its status
// ("00" reconciled within the tolerance, else two blanks). The lot detail, the mass grid in
// lot mode and the lot filter read them.
extern QString gsLoteAdm;
extern QString gsLoteLoja;
extern QString gsLoteProduto;
extern QString gsLoteStatus;

// The lots of the last lot search and the sums of their administrator's and store's values
// (Null as 0): the lot inquiry fills them, shows its list and releases the rows when the
// list returns.
extern ado::RecordsetPtr grsConsultaLote;
extern double gdValorTotalAdm;
extern double gdValorTotalLoja;

// The transaction list while it is open (nullptr otherwise). The manual-reconciliation
// dialog in mode "C" reaches the list's widgets through it by their names: it hides the
// status bar "stBar" and the grid "dgCons", and shows and steps the progress bar
// "pgbProgresso" while it works through the rows.
QWidget* fnListaConcilAberta();
void sbRegistraListaConcilAberta(QWidget* lista);
