#pragma once

#include "manual/ConsultaEstatistico.h"

#include <QString>
#include <utility>
#include <vector>

// The print of the justification statistics, "REL_CR_JUSTIFICATIVAS": its own filter text
// over VW_CONCIL_AGRUPADA (alias CORREC), independent of the grid, its two counts, the
// statement the report reads (operator, justification, administrator, type and value,
// ordered by operator, administrator name and justification) and the nine formulas.
// Pure functions, as the search's builder.
//
// The print covers the administrators the search would show the user and no others: a
// chosen one, else every one for the superuser, else those linked to the login (none for a
// user linked to none).

namespace manual {

inline const QString ksRelatorioJustificativas = QStringLiteral("REL_CR_JUSTIFICATIVAS");

// The texts the combos show for the chosen rows; "" for a combo with no choice. The
// statement takes the codes, the report names the choices by these.
struct NomesEstatistico {
    QString administradora;
    QString usuario;
    QString loja;
    QString justificativa;
    QString conciliacao;
};

// The filter text of the print (R): " " when nothing narrows it.
QString filtroRelatorioJustificativas(const FiltroEstatistico& filtro, const RestricaoEstatistico& restricao,
                                      const QString& strConexao);

// The count before the filters (field TotalTabela), as the search counts it.
QString sqlRelatorioTotalTabela(const RestricaoEstatistico& restricao, const QString& strConexao);
// The count of the filters (field TotalConsulta); "" when no condition stands (the count is
// then TotalTabela).
QString sqlRelatorioTotalConsulta(const FiltroEstatistico& filtro, const RestricaoEstatistico& restricao,
                                  const QString& strConexao);
// The statement the report prints.
QString sqlRelatorioJustificativas(const FiltroEstatistico& filtro, const RestricaoEstatistico& restricao,
                                   const QString& strConexao);

// The formulas by index, in index order: 0 "sistema" (the application's title in upper
// case), 1 "porcentagemConsulta" (TotalConsulta x 100 / TotalTabela, a point before the
// fraction as the formulas read numbers) and 2 "qtdConsulta" always; 3 to 7 the names of the
// chosen combos, 8 the period when it is ticked. totalTabela must not be 0.
std::vector<std::pair<int, QString>> formulasRelatorioJustificativas(const FiltroEstatistico& filtro,
                                                                    const NomesEstatistico& nomes, qint64 totalTabela,
                                                                    qint64 totalConsulta, const QString& sistema);

} // namespace manual
