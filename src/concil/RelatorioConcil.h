#pragma once

#include "concil/ConsultaConcil.h"

#include <QString>
#include <utility>
#include <vector>

// The reconciliation report ("REL_CR_CONCILIACAO") of the inquiry's filters: the SQL text
// the report engine reads and the formulas that name the filters on the report. Both
// variants, analytic and synthetic, take the same text; the formula "analitico" tells
// them apart and the report file lays out by it. Pure functions, as the inquiry's builder:
// the filter form reads its controls and asks the database for ApoioConcil first.
//
// The text reads the report's view whole: "SELECT * FROM VW_Concil_Sintetica_DET", the
// conditions after " WHERE" in a fixed order joined by "AND" (each brings its blanks), then
// " ORDER BY Loj_Numero_Loja ASC, Adm_Codigo_Admin ASC, CSint_Status_Tef ASC". It covers the
// administrators the inquiry would show the user and no others: a chosen one, else every
// one for the superuser, else those linked to the login. Codes and typed texts go in
// through fnAspas, numbers from their parsed values.

inline const QString ksRelatorioConcil = QStringLiteral("REL_CR_CONCILIACAO");
inline const QString ksTituloAnalitico = QStringLiteral("Relatório Analítico de Conciliação (Visualização)");
inline const QString ksTituloSintetico = QStringLiteral("Relatório Sintético de Conciliação (Visualização)");

// The texts the combos show for the chosen rows (the report names them; the SQL text
// takes their codes).
struct NomesRelatorioConcil {
    QString administradora;
    QString loja;
    QString status;
};

// The condition that keeps a report to the administrators the user may see (for a user
// who is not the superuser and chose none): " Adm_Codigo_Admin IN (" the user's links read
// in the business base when they lie there, else the list read from the access base
// (NULL for a user linked to none, which matches no row) ") ".
QString fnClausulaAdmRelatorio(const ApoioConcil& apoio, const QString& strConexao);

// Run-time error 13 or 6 for a parcel count or exporter that is no number or too large
// (ConsultaConcil.h).
QString sqlRelatorioConcil(const FiltroConcil& filtro, const ApoioConcil& apoio, const QString& strConexao);

// The formulas by index, in index order: 0 "sistema" (the application's title in upper
// case) and 1 "analitico" always, 2 to 9 those whose filter is set.
std::vector<std::pair<int, QString>> formulasRelatorioConcil(const FiltroConcil& filtro, const NomesRelatorioConcil& nomes,
                                                            bool analitico, const QString& sistema);
