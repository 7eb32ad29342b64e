#pragma once

#include "manual/EscritaConcil.h"
#include "manual/FormMassa.h"
#include "manual/ResumoConcil.h"
#include "platform/ado/Recordset.h"

// "Listagem - Conciliação em Massa de Transações": the rows of a transaction inquiry
// (transactions, or parcels in the parcel view) in the tick grid; "&Conciliar" asks the
// transaction dialog (mode "S") once for the types, status, justification, description and
// lot data, and reconciles every ticked row with them, one header per type for the run.
//
// Opening (the transaction list and the lot detail reach it through the form registry as
// "frmConcilMassa", a modal form), after checking option 4320 and that there are rows:
//
//   grsConsulta = rs;            // not empty; stays the opener's, which closes it afterwards
//   gdValorTotal = ...;          // the total of Valor_Valido
//   gbVisaoParcela = ...;        // True when the rows are parcels (the view of the opener's list)
//   gbMassaLote = true/false;    // True while it is shown from a lot
//   sbMostraForm("frmConcilMassa", caption);   // a caption of its own, or the window's
//
// The window takes the recordset, the view and the lot flag when it loads. It sorts the
// opener's recordset on a header click (the opener's list follows) but never closes it,
// refreshes nothing of its opener and sets no bReload. "&Filtros" is enabled only when a
// lot opened the window: the lot filter ("frmFiltroLote") then replaces grsConsulta and
// gdValorTotal and the grid is filled again from them.
//
// A ticked row's keys come from its values in the recordset (Conc_NSU_Admin,
// Adm_Codigo_Admin, Conc_Data_Transacao, CSint_Numero_Parcelas, CSint_Tipo_Plano and, in
// the parcel view, CParc_Numero_Parcela), never from the texts the grid shows. After the
// run every header that got items is brought up to date (SP_CNC_ATU_STATUS_CONC, or
// SP_CNC_ATU_STATUS_CONC_PAR for parcels), even when the run stopped on an error, and the
// closing message tells what was written and what was not. Items already carrying the
// very reconciliation are not written again (EscritaConcil.h).
class frmConcilMassa : public FormMassa {
    Q_OBJECT
public:
    explicit frmConcilMassa(QWidget* parent = nullptr);

    QPushButton* cmdFiltros;

protected:
    void preenche() override;
    void cmdSelecionar_Click() override;
    void cmdConciliar_Click() override;
    void selecaoMudou() override;

private:
    void cmdFiltros_Click();
    void paineisCarga();
    void conciliaMarcadas();
    // Writes the ticked rows for each choice, filling resumo; what stopped the run, if
    // anything did.
    QString gravaMarcadas(std::vector<manual::EscolhaConcil> escolhas, manual::ResumoConcil& resumo);

    ado::RecordsetPtr rsTransacoes;
    bool m_bParcela = false;
    bool m_bLote = false;
};
