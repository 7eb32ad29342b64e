#pragma once

#include "views/FormVisao.h"
#include "views/Valor.h"

#include <optional>

// "Visão Totalizada dos Serviços": for a base year, the gross value and the fee of the
// service products (Prod_Tipo_Receita 'T'; their net value is the fee) month by month,
// with the fee accumulated from every earlier year: one row for the year before carrying
// that opening fee, one per month with movements, and a "Total: " row when there is
// anything to total. Prints REL_CR_TOTALIZACAO_SERVICOS; no export. Opened from "&Visão
// Totalizada dos Serviços" (option 4629).
//
// The opening fee of the last search is what the print sends, whatever the filters show
// by then (0 before the first search). A search whose opening statement fails starts its
// accumulated fee from nothing rather than from an earlier search's.
class frmVisaoTotalizada : public FormVisao {
    Q_OBJECT
public:
    explicit frmVisaoTotalizada(QWidget* parent = nullptr);

    QDateEdit* dtpAnoBase;

    visoes::Valor tarifaAcumulada() const { return m_tarifaAcumulada; }
    visoes::Valor tarifaInicial() const { return m_tarifaInicial; }

protected:
    void cmdLocalizar_Click() override;
    void cmdImprime_Click() override;

private:
    visoes::Valor m_tarifaAcumulada; // running, grown by each month
    visoes::Valor m_tarifaInicial;   // as the opening statement left it
};

namespace visoes {
// The grid of a search of base year `ano`: the row of the year before with the opening fee
// (empty when the opening statement failed, the fee then counted from 0), the month rows
// of `meses` read to its end, and the "Total: " row unless the sums and the accumulated fee
// are all zero or negative.
struct GradeTotalizada {
    ado::RecordsetPtr grade;
    Valor tarifaAcumulada; // after the last month
    int meses = 0;
};
GradeTotalizada gradeTotalizada(int ano, std::optional<Valor> abertura, ado::Recordset& meses);
} // namespace visoes
