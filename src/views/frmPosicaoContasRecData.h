#pragma once

#include "views/FormVisao.h"

// "Posição do Contas a Receber em uma Data Pré-fixada": the card-sale receivables open at
// the base date (moved on or before it, paid after it), one row per store, movement day
// and payment day with gross value, fee, the adjustments of the same store and days and
// the net value; the balance of each row and the running balance beside them (not shown);
// a closing "Total: " row. Exports the grid and prints REL_CR_POSICAO_CONTAS_REC_DATA.
// Opened from "&Posição do Contas a Receber numa Data Pré-fixada" (option 4631).
class frmPosicaoContasRecData : public FormVisao {
    Q_OBJECT
public:
    explicit frmPosicaoContasRecData(QWidget* parent = nullptr);

    QDateEdit* dtpDataBase;

protected:
    void cmdLocalizar_Click() override;
    void cmdImprime_Click() override;
    void cmdExportar_Click() override;

private:
    visoes::FiltroVisao filtroComLista();
};

namespace visoes {
// The grid recordset of a position result read to its end: one row per result row with its
// balance and running balance, then the "Total: " row (store "0").
ado::RecordsetPtr gradePosicao(ado::Recordset& resultado);
} // namespace visoes
