#pragma once

#include "views/FormVisao.h"
#include "views/Valor.h"

// "Visão do Saldo do Contas a Receber das Vendas": for a base year, the year before it
// (sales, fees, adjustments, payments and balance) and each month of the base year that
// has sales, with the month's balance and the running final balance from the previous
// year's; a closing "Total: " row. Sales are the type-0 summary rows of products that are
// not services; payments the credits of the receivable forecasts by their RO date.
// Exports the grid and prints REL_CR_VISAO_SALDO_REC_VENDAS. Opened from "Visão do
// &Saldo do Contas a Receber das Vendas" (option 4630).
class frmVisaoSaldoRecVendas : public FormVisao {
    Q_OBJECT
public:
    explicit frmVisaoSaldoRecVendas(QWidget* parent = nullptr);

    QDateEdit* dtpAnoBase;

    // The previous year's values from the filters now: stored in the window (on success
    // only) and the balance returned. Errors reach the caller.
    visoes::Valor fnSaldoAnoAnterior();

    struct AnoAnterior {
        visoes::Valor vendas, tarifa, ajustes, pagamentos, saldo;
    };
    const AnoAnterior& anoAnterior() const { return m_anterior; }

protected:
    void cmdLocalizar_Click() override;
    void cmdImprime_Click() override;
    void cmdExportar_Click() override;

private:
    AnoAnterior m_anterior;
};
