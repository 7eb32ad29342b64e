/*
 * Tests for report definitions: how a definition is parsed, and how a folder of sources is
 * installed. parseDefinition takes JSON text plus a file name, and the file name's suffix, _SQL or
 * _ORA, decides the dialect. Each invalid input must raise a DefinitionError whose message names
 * the wrong entry. installDefinitions copies a source folder into the installed folder, turning
 * each unsuffixed .rpt into both dialect files. The installed files must stay as they were when a
 * write fails.
 */
#include "platform/report/Definition.h"
#include "support/FullDisk.h"
#include "support/ProgramFolderFixture.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace report;

TEST(ReportDefinition, DialectDecidesParameterNamesAndQuery)
{
    // The first parameter asks for the "@" prefix. The second is already written with "@" and does
    // not ask, so it keeps that name in both dialects.
    const QByteArray json = R"j({
      "parameters": [{"name": "LOJA", "prefixed": true, "type": "number", "default": "-1"},
                     {"name": "@NOME_LOJA"}],
      "source": {"kind": "sql", "sql": {"sqlserver": "SELECT ISNULL(a, 0) a FROM t", "oracle": "SELECT NVL(a, 0) a FROM t"}},
      "columns": [{"field": "a"}]
    })j";
    // Only the _SQL or _ORA suffix of the file name differs between these two parses; the folder
    // plays no part in the dialect.
    const Definition sql = parseDefinition(json, "/x/REL_CR_LOJA_SQL.rpt");
    const Definition ora = parseDefinition(json, "/x/REL_CR_LOJA_ORA.rpt");
    EXPECT_EQ(sql.dialect, Dialect::SqlServer);
    EXPECT_EQ(ora.dialect, Dialect::Oracle);
    // "prefixed" adds "@" only for SQL Server, so LOJA becomes @LOJA there and stays LOJA for
    // Oracle.
    EXPECT_EQ(sql.parameters[0].name, "@LOJA");
    EXPECT_EQ(ora.parameters[0].name, "LOJA");
    EXPECT_EQ(sql.parameters[1].name, "@NOME_LOJA");
    EXPECT_EQ(ora.parameters[1].name, "@NOME_LOJA");
    // main() picks the query of the source's "sql" object that matches the dialect of the file.
    EXPECT_EQ(sql.main().sql, "SELECT ISNULL(a, 0) a FROM t");
    EXPECT_EQ(ora.main().sql, "SELECT NVL(a, 0) a FROM t");
    // Texts of the definition name a parameter as sent or as declared.
    EXPECT_EQ(sql.parameter("loja"), &sql.parameters[0]);
    // The lookup ignores case and accepts the name with or without "@", so "loja" and "@LOJA" both
    // find @LOJA.
    EXPECT_EQ(sql.parameter("@LOJA"), &sql.parameters[0]);
    // Under Oracle the declared name is LOJA, so asking for it with the "@" it would have under
    // SQL Server finds nothing.
    EXPECT_EQ(ora.parameter("@LOJA"), nullptr);
}

// Each case is a small invalid definition, and the expected text is a fragment of the message it
// must raise.
TEST(ReportDefinition, ErrorsNameTheEntryThatIsWrong)
{
    struct Case {
        const char* json;
        const char* message; // a piece of it
    };
    const Case cases[] = {
        {"{\"title\": \"x\",\n \"colunas\": []}", "relatório.colunas: entrada desconhecida"},
        {"{\"title\": \"x\",\n \"columns\": [}", "linha 2, coluna"},
        {"[]", "objeto JSON"},
        {R"j({"page": {"size": "A5"}})j", "relatório.page.size: esperado um de: A4, A3, Letter, Legal"},
        {R"j({"source": {"kind": "table"}})j", "relatório.source.table: entrada obrigatória"},
        {R"j({"source": {"kind": "table", "table": "VW X"}})j", "nome de tabela ou visão inválido"},
        {R"j({"source": {"kind": "table", "table": "V", "selection": "{V.a} = "}})j", "source.selection: posição 9"},
        {R"j({"source": {"kind": "query", "sql": "SELECT 1"}})j", "source.sql: só vale para a fonte \"sql\""},
        {R"j({"source": {"kind": "sql", "sql": {"oracle": "SELECT 1"}}})j", "source.sql.sqlserver: entrada obrigatória"},
        {R"j({"source": {"kind": "sql", "sql": "SELECT 1", "around": "SELECT * FROM ({query}) q"}})j", "source.around: só vale para a fonte \"query\""},
        {R"j({"source": {"kind": "query", "around": "SELECT COUNT(*) FROM V"}})j", "source.around: a consulta do formulário, {query}, deve aparecer uma vez"},
        {R"j({"source": {"kind": "query", "around": "SELECT * FROM ({query}) a, ({query}) b"}})j", "source.around: a consulta do formulário"},
        {R"j({"formulas": {"a": "'sem fim"}})j", "formulas.a: posição 1"},
        {R"j({"formulas": {"a": 1}})j", "formulas.a: esperado o valor escrito como na fórmula"},
        {R"j({"parameters": [{"name": "@A", "prefixed": true}]})j", "declarado sem o \"@\""},
        {R"j({"parameters": [{"name": "A"}, {"name": "a"}]})j", "parâmetro repetido"},
        {R"j({"parameters": [{"name": "A", "type": "money"}]})j", "parameters[0].type"},
        {R"j({"header": ["{@sistema}"]})j", "header[0]: a fórmula {@sistema} não está em \"formulas\""},
        {R"j({"header": [{"text": "x", "when": "{?P}"}]})j", "header[0].when: o parâmetro {?P}"},
        {R"j({"source": {"kind": "query"}, "columns": [{"field": "a", "when": "{a} = 1"}]})j", "columns[0].when: esta condição é decidida uma vez por impressão e não pode usar campos"},
        {R"j({"body": [{"text": "x", "when": "{a} = 1"}]})j", "body[0].when: esta condição"},
        // The sort of a table report takes fields with ASC or DESC, nothing else.
        {R"j({"source": {"kind": "table", "table": "V", "orderBy": "a; DELETE FROM V"}})j", "source.orderBy: só nomes de campos"},
        {R"j({"source": {"kind": "table", "table": "V", "orderBy": "(SELECT 1)"}})j", "source.orderBy"},
        {R"j({"source": {"kind": "table", "table": "V", "orderBy": "a ASC, b descending"}})j", "source.orderBy"},
        {R"j({"source": {"kind": "query"}, "fields": {"f": "{a} +"}})j", "fields.f: posição 6"},
        {R"j({"source": {"kind": "query"}, "fields": {"f": "Soma({a})"}})j", "função desconhecida \"Soma\""},
        {R"j({"source": {"kind": "query"}, "fields": {"f": "Left({a})"}})j", "Left espera 2 argumento(s), recebeu 1"},
        {R"j({"source": {"kind": "query"}, "columns": [{"field": "a", "format": "#,##0.00;;;"}]})j", "columns[0].format"},
        {R"j({"source": {"kind": "query"}, "columns": [{"field": "a", "fit": "cut"}]})j", "columns[0].fit"},
        {R"j({"source": {"kind": "query"}, "summary": [{"text": "x", "left": "y"}]})j", "summary[0]: uma linha é um texto"},
        {R"j({"body": [{"image": "../segredo.png"}]})j", "body[0].image: a imagem fica na pasta dos relatórios"},
        {R"j({"body": [{"image": "/etc/logo.png"}]})j", "body[0].image"},
        {R"j({"body": [{"text": "x", "background": "verde-limão"}]})j", "body[0].background: cor inválida"},
        {R"j({"title": "{=Sum({a})"})j", "title: falta \"}\""},
        {R"j({"title": "{=Sum({a}}"})j", "title: em \"{=Sum({a}}\", posição 8"},
        {R"j({"source": {"kind": "query"}, "columns": [{"field": "a"}], "crosstab": {"rows": {"field": "a"}, "columns": {"field": "b"}, "value": "Sum({c})"}})j", "crosstab: uma tabela cruzada não tem"},
        {R"j({"source": {"kind": "query"}, "columns": [{"field": "a"}], "carryForward": {"columns": ["b"]}})j", "carryForward.columns: b não é uma das colunas"},
        {R"j({"sections": [{"source": {"kind": "query"}}]})j", "sections[0].source.kind: uma seção lê"},
        {R"j({"title": "{#paginas}"})j", "{#paginas}\" não existe"},
        {R"j({"source": {"kind": "query"}, "columns": [{"field": "a", "format": "moeda"}]})j", "columns[0].format"},
        {R"j({"source": {"kind": "query"}, "columns": [{"field": "a", "width": 0}]})j", "columns[0].width: esperado um número de 1 a 1000"},
        {R"j({"source": {"kind": "query"}, "columns": [{"field": "a"}], "totals": ["b"]})j", "totals: b não é uma das colunas"},
        {R"j({"source": {"kind": "query"}, "columns": [{"field": "a"}], "groups": [{"field": "a", "sums": ["c"]}]})j", "groups[0].sums: c"},
        {R"j({"columns": [{"field": "a"}]})j", "sem fonte de dados não tem colunas"},
    };
    // SCOPED_TRACE adds the JSON of the current case to any failure, so a failing case can be told
    // apart in the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            // The _SQL suffix makes SQL Server the dialect. That is why a "sql" object with only
            // an "oracle" query fails on a missing sqlserver entry.
            parseDefinition(c.json, "REL_CR_X_SQL.rpt");
            // ADD_FAILURE records the failure but lets the loop go on to the next case. An
            // exception other than DefinitionError would leave the test.
            ADD_FAILURE() << "accepted";
        } catch (const DefinitionError& e) {
            // Matching a substring lets the full message carry more context around the fragment.
            // On failure the whole message is printed.
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
}

// A separate suite for installing, on the same program-folder fixture that provides writeFile,
// path and readFile.
class ReportInstall : public ProgramFolderFixture {};

TEST_F(ReportInstall, OneSourceBecomesBothDialectFiles)
{
    // With no dialect suffix, this source should give both REL_CR_LOJA_ORA.rpt and
    // REL_CR_LOJA_SQL.rpt.
    writeFile("reports/REL_CR_LOJA.rpt", R"j({"title": "Lojas"})j");
    // A source that already ends in _ORA is installed only under that name.
    writeFile("reports/REL_CR_SO_ORACLE_ORA.rpt", R"j({"title": "Oracle"})j");
    writeFile("reports/LEIAME.md", "not a report");
    writeFile("reports/TIMBRE.png", "the letterhead of the letters");
    const QStringList written = installDefinitions(path("reports"), path("Relatorios"));
    // Four written files: two from REL_CR_LOJA, one from REL_CR_SO_ORACLE_ORA and the copied
    // image. LEIAME.md is left out.
    EXPECT_EQ(written.size(), 4);
    EXPECT_EQ(QDir(path("Relatorios")).entryList(QDir::Files),
              QStringList({"REL_CR_LOJA_ORA.rpt", "REL_CR_LOJA_SQL.rpt", "REL_CR_SO_ORACLE_ORA.rpt", "TIMBRE.png"}));
    // The installed copy takes its dialect from its new name, not from the unsuffixed source.
    EXPECT_EQ(loadDefinition(path("Relatorios/REL_CR_LOJA_ORA.rpt")).dialect, Dialect::Oracle);

    // The unknown key "titulo" makes this source invalid, so the second install must stop.
    writeFile("reports/REL_CR_ERRADO.rpt", R"j({"titulo": "x"})j");
    try {
        installDefinitions(path("reports"), path("Relatorios"));
        ADD_FAILURE() << "installed a broken definition";
    } catch (const DefinitionError& e) {
        // The message starts with the source file's name, which tells the maintainer which input
        // to correct.
        EXPECT_TRUE(e.message().startsWith("REL_CR_ERRADO.rpt: ")) << e.message().toStdString();
    }
}

// An installed file that cannot be written anew (a full disk) stays as it was, and the
// install says which and why.
TEST_F(ReportInstall, AFailedInstallLeavesTheInstalledDefinitions)
{
    writeFile("reports/REL_CR_LOJA.rpt", R"j({"title": "Lojas"})j");
    installDefinitions(path("reports"), path("Relatorios"));
    // A snapshot of the first install's output, used to check the failed install further down.
    const QByteArray installed = readFile("Relatorios/REL_CR_LOJA_ORA.rpt");
    writeFile("reports/REL_CR_LOJA.rpt", R"j({"title": "Lojas e mais lojas"})j");
    // The error expected below is ENOSPC, the "no space left on device" error.
    const FullDisk disk;
    try {
        installDefinitions(path("reports"), path("Relatorios"));
        ADD_FAILURE() << "installed on a full disk";
    } catch (const DefinitionError& e) {
        // The message names the installed SQL file's full path, followed by the system text for
        // ENOSPC.
        EXPECT_EQ(e.message(), path("Relatorios/REL_CR_LOJA_SQL.rpt") + ": " + QString::fromLocal8Bit(std::strerror(ENOSPC)));
    }
    EXPECT_EQ(readFile("Relatorios/REL_CR_LOJA_ORA.rpt"), installed);
    // Both dialect files still hold the first install's bytes, which are the same for the two
    // since the dialect comes only from the name.
    EXPECT_EQ(readFile("Relatorios/REL_CR_LOJA_SQL.rpt"), installed);
    // QDir::Hidden is included so that no leftover file, hidden or not, escapes the check; exactly
    // the two installed files remain.
    EXPECT_EQ(QDir(path("Relatorios")).entryList(QDir::Files | QDir::Hidden), QStringList({"REL_CR_LOJA_ORA.rpt", "REL_CR_LOJA_SQL.rpt"}));
}
