#pragma once

#include "manual/FormMassa.h"
#include "platform/ado/Recordset.h"

class QDateEdit;

// "Listagem - Conciliação em Massa de Previsões de Recebimentos": one card receipt and the
// forecasts (ROs) behind it. The user may search another period ("de:", "até:",
// cmdLocalizar; Enter in a date runs the search), ticks forecasts and reconciles: the
// receipt dialog (mode "S") gives the status, justification and description, and one
// database transaction writes the header, the receipt's bank movement (MB) and the MB
// status of each ticked forecast, up to the first one that cannot be written. The receipt
// decides: when it is not written (closed period, already carrying this very
// reconciliation, a failure) everything is rolled back and the user is told why; otherwise
// the transaction is committed with the forecasts written so far and the message tells
// which forecast failed and how many were not tried.
//
// Opening (the receipt detail "frmRec_Det" does it when the user answers No to its mass
// question; the form registry holds the window as "frmConcilMassaRec", a modal form):
//
//   grsPRecRecebimento = ...;    // CNC_CONS_PREC_RECEBIMENTO for the receipt's credit day;
//                                // may be empty
//   gdblTotPRecBruto, gdblTotPRecLiquido, gdblTotPRecAjustado, gdblTotPRecCredito = its sums;
//   gdRecDataIni = gdRecDataFim = the credit day; gsRecAdmMassa, gsRecLojasMassa (the store
//   hierarchy), gsRecBancoMassa; the receipt's key gsRecAdm, gsRecLoja, gsRecDataPag;
//   sbMostraForm("frmConcilMassaRec");
//   grsPRecRecebimento.reset();  // the window never sets the opener's bReload
//
// A search that finds rows replaces grsPRecRecebimento and the four totals; one that finds
// none says so, releases grsPRecRecebimento and keeps the grid. The search sends the bank as
// a number, as the receipt detail does. A ticked row's keys come from its values in the
// recordset, the dates with their full year; "&Selecionar" (or a double click) opens
// "frmPrevRec_Det" with the forecast's key when that form is registered.
class frmConcilMassaRec : public FormMassa {
    Q_OBJECT
public:
    explicit frmConcilMassaRec(QWidget* parent = nullptr);

    QDateEdit* dtpInicial;
    QDateEdit* dtpFinal;
    QPushButton* cmdLocalizar;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void preenche() override;
    void cmdSelecionar_Click() override;
    void cmdConciliar_Click() override;
    void selecaoMudou() override;

private:
    void cmdLocalizar_Click();
    void paineis();
    void concilia();

    ado::RecordsetPtr rsPrevisoes;
};
