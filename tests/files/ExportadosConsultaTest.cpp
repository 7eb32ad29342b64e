// The exported-files inquiry's SQL text and report parameters, and the rows the text finds
// on the database in both dialects.

#include "files/ConsultaExportados.h"
#include "files/ExportadosFixture.h"
#include "shell/sql/FuncSQL.h"

namespace {

// The same two connection texts, one for each dialect.
const QString kSql = QStringLiteral("Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=conc");
const QString kOra = QStringLiteral("Provider=MSDAORA.1;Data Source=conc;User ID=u");

} // namespace

TEST(ConsultaExportados, TextOfEachFilterInBothDialects)
{
    // Both ends fall on the same day, so a period filter covers just the 14th.
    const QDate de(2024, 3, 14);
    const QDate ate(2024, 3, 14);
    // With no exporter and no period, SQL Server gets a NOLOCK hint and Oracle none. The dates
    // play no part while the period flag is off.
    EXPECT_EQ(sqlArquivosExportados({}, false, de, ate, kSql),
              QStringLiteral("SELECT * FROM CNC_Arquivos_Exportados WITH (NOLOCK) "));
    EXPECT_EQ(sqlArquivosExportados({}, false, de, ate, kOra), QStringLiteral("SELECT * FROM CNC_Arquivos_Exportados"));
    // An exporter adds its condition with the name quoted.
    EXPECT_EQ(sqlArquivosExportados(QStringLiteral("CONTAB"), false, de, ate, kOra),
              QStringLiteral("SELECT * FROM CNC_Arquivos_Exportados  WHERE ArqS_Nome_Exportacao = 'CONTAB' "));
    // With both filters, the hint comes before the WHERE and the period fragment follows AND with
    // no blank, built from midnight of both days.
    EXPECT_EQ(sqlArquivosExportados(QStringLiteral("CONTAB"), true, de, ate, kSql),
              QStringLiteral("SELECT * FROM CNC_Arquivos_Exportados  WITH (NOLOCK)  WHERE ArqS_Nome_Exportacao = 'CONTAB' AND")
                  + fnSQLEntreDatas(kSql, QStringLiteral(" AExp_Data_Exportacao "), QDateTime(de, QTime(0, 0)),
                                    QDateTime(ate, QTime(0, 0)), true));
    // A quote in an exporter's name stays inside its literal.
    EXPECT_TRUE(sqlArquivosExportados(QStringLiteral("X' OR '1'='1"), false, de, ate, kOra)
                    .endsWith(QStringLiteral("= 'X'' OR ''1''=''1' ")));
}

TEST(ConsultaExportados, ReportFormulasAndSelection)
{
    // Each case gives the exporter and the first and last day texts, then the expected export
    // formula, period formula and selection.
    const struct {
        const char* nome;
        QString exportador, primeiro, ultimo;
        QString exportacao, periodo, selecao;
    } casos[] = {
        {"no filter: every file", {}, {}, {}, QStringLiteral("exportacao = '(SEM FILTRO)'"),
         QStringLiteral("periodo = '(SEM FILTRO)'"), {}},
        {"an exporter only", QStringLiteral("CONTAB"), {}, {}, QStringLiteral("exportacao = 'CONTAB'"),
         QStringLiteral("periodo = '(SEM FILTRO)'"), QStringLiteral("{CNC_Arquivos_Exportados.ArqS_Nome_Exportacao} = 'CONTAB'")},
        {"a period only, numbers without leading zeros", {}, QStringLiteral("01/03/2024"), QStringLiteral("09/03/2024"),
         QStringLiteral("exportacao = '(SEM FILTRO)'"), QStringLiteral("periodo = 'de 01/03/2024 ate 09/03/2024'"),
         QStringLiteral("{CNC_Arquivos_Exportados.AExp_Data_Exportacao} in   DateTime (2024, 3, 1,0,0,0) to    DateTime "
                        "(2024, 3, 9,23,59,59)")},
        {"both, joined by and", QStringLiteral("O'Brien"), QStringLiteral("14/03/2024"), QStringLiteral("15/03/2024"),
         QStringLiteral("exportacao = 'O''Brien'"), QStringLiteral("periodo = 'de 14/03/2024 ate 15/03/2024'"),
         QStringLiteral("{CNC_Arquivos_Exportados.ArqS_Nome_Exportacao} = 'O''Brien' and "
                        "{CNC_Arquivos_Exportados.AExp_Data_Exportacao} in   DateTime (2024, 3, 14,0,0,0) to    DateTime "
                        "(2024, 3, 15,23,59,59)")},
        {"one day text missing: no period", {}, QStringLiteral("14/03/2024"), {}, QStringLiteral("exportacao = '(SEM FILTRO)'"),
         QStringLiteral("periodo = '(SEM FILTRO)'"), {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The exporter name is passed for both exporter parameters, and the system name already in
        // capitals.
        const ParametrosRelatorioExportados p =
            sbParametrosRelatorio(QStringLiteral("ZWQ - TALVORA"), c.exportador, c.exportador, c.primeiro, c.ultimo);
        // Exactly three formulas, numbered 0 to 2, whatever the filter.
        ASSERT_EQ(p.formulas.size(), 3u);
        EXPECT_EQ(p.formulas[0], std::make_pair(0, QStringLiteral("sistema = 'ZWQ - TALVORA'")));
        EXPECT_EQ(p.formulas[1], std::make_pair(1, c.exportacao));
        EXPECT_EQ(p.formulas[2], std::make_pair(2, c.periodo));
        EXPECT_EQ(p.selecao, c.selecao);
    }
}

class ExportadosConsultaDbTest : public ExportadosFixture, public ::testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Dialetos, ExportadosConsultaDbTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));

// The interval holds the last day up to 23:59:59 and nothing of the day after.
TEST_P(ExportadosConsultaDbTest, RowsOfEachFilter)
{
    // The Oracle run is the one whose alias equals kOracleAlias. The session and the connection
    // text share that dialect, so each text runs on the database it was written for.
    const bool oracle = QLatin1String(GetParam()) == QLatin1String(kOracleAlias);
    auto sessao = openSession(oracle ? dbengine::Dialect::Oracle : dbengine::Dialect::SqlServer);
    const QString cs = connectionString(oracle ? dbengine::Dialect::Oracle : dbengine::Dialect::SqlServer);
    // Runs the query text and returns the file names sorted and joined by blanks, so row order
    // plays no part. A missing result set gives an empty text.
    const auto arquivos = [&](const QString& exportador, bool intervalo, QDate de, QDate ate) {
        const auto rs = sessao->execute(sqlArquivosExportados(exportador, intervalo, de, ate, cs)).rows;
        if (!rs)
            return QString();
        QStringList nomes;
        for (int i = 0; i < rs->rowCount(); ++i)
            nomes << rs->value(i, rs->columnIndex(QStringLiteral("AExp_Nome_Arquivo"))).toString();
        nomes.sort();
        return nomes.join(u' ');
    };
    const QDate dia14(2024, 3, 14);
    const QDate dia15(2024, 3, 15);
    // With the period off the dates are ignored, and all three files come back.
    EXPECT_EQ(arquivos({}, false, dia14, dia14), QStringLiteral("CONT7.TXT CONT8.TXT ERP1.TXT"));
    // CONT7 was exported at 23:59:59 on the 14th and CONT8 at midnight on the 15th, so each single
    // day finds exactly one of them.
    EXPECT_EQ(arquivos({}, true, dia14, dia14), QStringLiteral("CONT7.TXT"));
    EXPECT_EQ(arquivos({}, true, dia15, dia15), QStringLiteral("CONT8.TXT"));
    EXPECT_EQ(arquivos(QStringLiteral("CONTAB"), false, dia14, dia14), QStringLiteral("CONT7.TXT CONT8.TXT"));
    // ERP1 was exported on 1 March, outside the 14th to the 15th.
    EXPECT_EQ(arquivos(QStringLiteral("ERP"), true, dia14, dia15), QString());
    EXPECT_EQ(arquivos({}, true, dia15, dia14), QString()) << "a first day after the last finds nothing";
}
