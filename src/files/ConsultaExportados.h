#pragma once

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

// The search and the report of the exported-files inquiry (frmArqExportados).

// The SQL text over CNC_Arquivos_Exportados on the base of strConexao: every column, with
// up to two terms after " WHERE" joined by "AND": the exporter (when not empty, quoted with
// fnAspas) and the export moment between 00:00:00 of the first day and 23:59:59 of the last
// (when intervalo). Without a term the text has no WHERE. No ORDER BY.
QString sqlArquivosExportados(const QString& exportador, bool intervalo, const QDate& inicial, const QDate& final_,
                              const QString& strConexao);

// What the report control is given besides its file: the formulas by index (0 "sistema",
// 1 "exportacao", 2 "periodo") and the record selection formula ("" selects every file).
struct ParametrosRelatorioExportados {
    std::vector<std::pair<int, QString>> formulas;
    QString selecao;
};

// The formulas and the selection of the report. The two day texts are dates
// ("dd/mm/yyyy") or empty when the interval is off; only when both are dates does the
// selection hold the export period. Texts reach the formulas quoted, a quote doubled.
ParametrosRelatorioExportados sbParametrosRelatorio(const QString& titulo, const QString& exportador,
                                                    const QString& nomeExportador, const QString& primeiroDia,
                                                    const QString& ultimoDia);

inline const QString ksRelatorioExportados = QStringLiteral("REL_CR_ARQUIVOS_EXPORTADOS");
inline const QString ksTituloRelatorioExportados =
    QStringLiteral("Relatório Analítico de Arquivos Exportados (Visualização)");
