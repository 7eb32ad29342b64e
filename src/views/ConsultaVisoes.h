#pragma once

#include "shell/funcs/RestricaoAdm.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

// The statements of the three management views, built from their filters as pure text:
// nothing here reads a widget or the database, so each text is checked against its
// filters in both dialects. Pieces are joined by one blank each, as the views have always
// written them (doubled blanks where a piece brings its own).
namespace visoes {

// What the restriction of a user to some administrators adds for a row source of the
// given alias; the forms pass fnRestricaoAdm with the chosen administrator, so that it adds
// nothing for the superuser or when an administrator is chosen.
using RestricaoPorAlias = std::function<RestricaoAdm(const QString& alias)>;

// The filters of a view as the search reads them.
struct FiltroVisao {
    QString adm;                    // chosen Adm_Codigo_Admin; "" none (written through fnAspas)
    std::optional<qint64> loja;     // chosen store number; none without a store
    QString listaLojas;             // the stores below the chosen one ("" when none)
    bool ajustes = true;            // "Considerar Ajustes"
    QDate data;                     // the base date; its year is the base year
    RestricaoPorAlias restricao;    // empty: no restriction

    // The stores of the hierarchy, or the store alone when it has none below it.
    QString lojasOuLoja() const;
    RestricaoAdm restricaoDe(const QString& alias) const;
};

// The receivables open at the base date, one row per store, movement day and payment day,
// ordered by them (LOJ_NUMERO_LOJA, LOJ_NOME_LOJA, Valor_Bruto, Valor_Liq, Valor_Tarifa,
// Valor_Ajuste, Res_Data_Mov, Res_Data_Pag).
QString sqlPosicaoContasRec(const FiltroVisao& filtro, const QString& strConexao);

// The year before the base year: one row at most (Valor_Bruto, Ano_Ant, VALOR_LIQ,
// Valor_Tarifa, Valor_Ajuste), over the store's hierarchy.
QString sqlSaldoAnoAnterior(const FiltroVisao& filtro, const QString& strConexao);
// The months of the base year that have sales, in month order (Valor_Bruto, Valor_Tarifa,
// Mes_Ref, Ano_Ref, Valor_Liq, Valor_Ajuste), over the chosen store alone.
QString sqlSaldoMeses(const FiltroVisao& filtro, const QString& strConexao);

// The fees of the service products moved before the base year (SOMA_TARIFA, one row).
QString sqlTarifaAcumulada(const FiltroVisao& filtro, const QString& strConexao);
// The months of the base year with movements of service products, in month order
// (Tot_Bruto, Tot_Tarifa, Res_Mes).
QString sqlTotalizadaMeses(const FiltroVisao& filtro, const QString& strConexao);

} // namespace visoes
