#pragma once

#include "concil/ConsultaConcil.h"

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

class QWidget;

// The adjustments report ("REL_CR_AJUSTES"), printed from the adjustments query with part
// of its filters, in the analytic or the synthetic variant: the same SQL text for both; the
// formula "analitico" tells them apart and the report file lays out by it.
//
// The text reads the reconciliation detail view whole: "SELECT * FROM
// VW_Concil_Sintetica_DET", the conditions after " WHERE" in a fixed order joined by "AND"
// (each brings its blanks), then " ORDER BY Loj_Numero_Loja ASC, Adm_Codigo_Admin ASC". It
// covers the administrators the query would show the user and no others: a chosen one,
// else every one for the superuser, else those linked to the login. Codes and names go in
// through fnAspas, the store's hierarchy from its number.
//
// The status combo holds the reconciliation statuses of the financial movement in the
// analytic view and the revision statuses in the synthetic one: the status condition tests
// the column of the view chosen (Aj_Conc_Admin_Mov_Financ, or STATUS_REVISAO). The open
// MF status (a blank code) also finds the rows whose status is Null, in both dialects.

inline const QString ksRelatorioAjustes = QStringLiteral("REL_CR_AJUSTES");
inline const QString ksTituloAjustesAnalitico = QStringLiteral("Relatório Analítico de Conciliação (Visualização)");
inline const QString ksTituloAjustesSintetico = QStringLiteral("Relatório Sintético de Conciliação (Visualização)");

// The query form's controls that the report reads, at the moment of printing. A combo's
// value is "" when nothing is chosen (a blank status code is a choice); the texts are what
// the combos show.
struct FiltroRelatorioAjustes {
    QString dcAdmin; // Adm_Codigo_Admin
    QString dcAdminTexto;
    QString dcLoja; // Loj_Numero_Loja
    QString dcLojaTexto;
    QString dcProduto; // Prod_Codigo
    QString dcStatusConciliacao;
    QString dcStatusConciliacaoTexto;
    bool chkPeriodo = false; // "Data do Ajuste"
    QDate dtpInicio;
    QDate dtpFinal;
    bool chkFiltroExportacao = false;
    bool optStatusExportacao0 = true; // "Registros Não Exportados"; else "Registros Exportados"
    QString dcExportador;             // ArqS_Num_Exportador
    bool optVisualiza1 = false;       // "Sintética": the status combo holds revision statuses
};

// Prints the report in the preview window through the report control of pai, titled
// titulo. It reads the user's administrators and the store's hierarchy first. Failures
// (a lookup, a missing report file, the engine refusing the report, a store or exporter
// that is no number) are raised to the caller, whose handler shows the error box.
void sbImprimeRelatorioAjustes(QWidget* pai, const FiltroRelatorioAjustes& filtro, bool analitico, const QString& titulo);

// The SQL text on the base of strConexao. Run-time error 13 or 6 for an exporter that is
// no whole number or too large.
QString sqlRelatorioAjustes(const FiltroRelatorioAjustes& filtro, const ApoioConcil& apoio, const QString& strConexao);

// The formulas by index, in index order: 0 "sistema" (the application's title in upper
// case) and 1 "analitico" always; 2 "administradora", 3 "loja" and 4 "status" when chosen
// with a name that is not blank; 8 "periodo" when the period is ticked.
std::vector<std::pair<int, QString>> formulasRelatorioAjustes(const FiltroRelatorioAjustes& filtro, bool analitico,
                                                              const QString& sistema);
