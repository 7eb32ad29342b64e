/*
 * Builds the search text and the report parameters of the exported-files inquiry from plain
 * values. Both apply the same two filters, the exporter and the export period: the search as SQL,
 * the report as a selection formula plus display formulas.
 */
#include "files/ConsultaExportados.h"

#include "shell/data/ConfigConexao.h"
#include "shell/regional/Regional.h"
#include "shell/sql/FuncSQL.h"

QString sqlArquivosExportados(const QString& exportador, bool intervalo, const QDate& inicial, const QDate& final_,
                              const QString& cs)
{
    QStringList termos;
    // The exporter term carries leading and trailing spaces, which the bare " WHERE" and "AND"
    // below rely on.
    if (!exportador.isEmpty())
        termos << QStringLiteral(" ArqS_Nome_Exportacao = ") + fnAspas(exportador) + QLatin1Char(' ');
    if (intervalo)
        termos << fnSQLEntreDatas(cs, QStringLiteral(" AExp_Data_Exportacao "), QDateTime(inicial, QTime(0, 0)),
                                  QDateTime(final_, QTime(0, 0)), true);
    // Without a term, the no-lock hint ends the text.
    if (termos.isEmpty())
        return QStringLiteral("SELECT * FROM CNC_Arquivos_Exportados") + fnSQLNoLock(cs);
    return QStringLiteral("SELECT * FROM CNC_Arquivos_Exportados ") + fnSQLNoLock(cs) + QStringLiteral(" WHERE")
        + termos.join(QStringLiteral("AND"));
}

ParametrosRelatorioExportados sbParametrosRelatorio(const QString& titulo, const QString& exportador,
                                                    const QString& nomeExportador, const QString& primeiroDia,
                                                    const QString& ultimoDia)
{
    ParametrosRelatorioExportados p;
    // Formula 0 is always set, and 1 and 2 fall back to (SEM FILTRO), so the report always gets
    // three formulas.
    p.formulas.emplace_back(0, QStringLiteral("sistema = ") + fnAspas(titulo));
    if (!exportador.isEmpty()) {
        p.selecao = QStringLiteral("{CNC_Arquivos_Exportados.ArqS_Nome_Exportacao} = ") + fnAspas(exportador);
        p.formulas.emplace_back(1, QStringLiteral("exportacao = ") + fnAspas(nomeExportador));
    } else {
        p.formulas.emplace_back(1, QStringLiteral("exportacao = '(SEM FILTRO)'"));
    }
    // A day text must pass both regional::ehData and regional::paraData. If either end fails,
    // neither the selection nor the formula holds a period.
    const auto inicio = regional::ehData(primeiroDia) ? regional::paraData(primeiroDia) : std::nullopt;
    const auto fim = regional::ehData(ultimoDia) ? regional::paraData(ultimoDia) : std::nullopt;
    if (inicio && fim) {
        const QDate de = inicio->date();
        const QDate ate = fim->date();
        // " and " is added only after an exporter term, so a period alone starts the selection.
        if (!p.selecao.isEmpty())
            p.selecao += QStringLiteral(" and ");
        p.selecao += QStringLiteral("{CNC_Arquivos_Exportados.AExp_Data_Exportacao} in")
            + QStringLiteral("   DateTime (%1, %2, %3,0,0,0) to ").arg(de.year()).arg(de.month()).arg(de.day())
            + QStringLiteral("   DateTime (%1, %2, %3,23,59,59)").arg(ate.year()).arg(ate.month()).arg(ate.day());
        p.formulas.emplace_back(2, QStringLiteral("periodo = 'de ") + regional::formatDate(de, QStringLiteral("dd/mm/yyyy"))
                                       + QStringLiteral(" ate ") + regional::formatDate(ate, QStringLiteral("dd/mm/yyyy"))
                                       + QLatin1Char('\''));
    } else {
        p.formulas.emplace_back(2, QStringLiteral("periodo = '(SEM FILTRO)'"));
    }
    return p;
}
