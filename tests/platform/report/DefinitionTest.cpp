#include "platform/report/Definition.h"
#include "support/ProgramFolderFixture.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace report;

TEST(ReportDefinition, DialectDecidesParameterNamesAndQuery)
{
    const QByteArray json = R"({
      "parameters": [{"name": "LOJA", "prefixed": true, "type": "number", "default": "-1"},
                     {"name": "@NOME_LOJA"}],
      "source": {"kind": "sql", "sql": {"sqlserver": "SELECT ISNULL(a, 0) a FROM t", "oracle": "SELECT NVL(a, 0) a FROM t"}},
      "columns": [{"field": "a"}]
    })";
    const Definition sql = parseDefinition(json, "/x/REL_CR_LOJA_SQL.rpt");
    const Definition ora = parseDefinition(json, "/x/REL_CR_LOJA_ORA.rpt");
    EXPECT_EQ(sql.dialect, Dialect::SqlServer);
    EXPECT_EQ(ora.dialect, Dialect::Oracle);
    EXPECT_EQ(sql.parameters[0].name, "@LOJA");
    EXPECT_EQ(ora.parameters[0].name, "LOJA");
    EXPECT_EQ(sql.parameters[1].name, "@NOME_LOJA");
    EXPECT_EQ(ora.parameters[1].name, "@NOME_LOJA");
    EXPECT_EQ(sql.sql, "SELECT ISNULL(a, 0) a FROM t");
    EXPECT_EQ(ora.sql, "SELECT NVL(a, 0) a FROM t");
    // Texts of the definition name a parameter as sent or as declared.
    EXPECT_EQ(sql.parameter("loja"), &sql.parameters[0]);
    EXPECT_EQ(sql.parameter("@LOJA"), &sql.parameters[0]);
    EXPECT_EQ(ora.parameter("@LOJA"), nullptr);
}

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
        {R"({"page": {"size": "A5"}})", "relatório.page.size: esperado um de: A4, A3, Letter, Legal"},
        {R"({"source": {"kind": "table"}})", "relatório.source.table: entrada obrigatória"},
        {R"({"source": {"kind": "table", "table": "VW X"}})", "nome de tabela ou visão inválido"},
        {R"({"source": {"kind": "table", "table": "V", "selection": "{V.a} = "}})", "source.selection: posição 9"},
        {R"({"source": {"kind": "query", "sql": "SELECT 1"}})", "source.sql: só vale para a fonte \"sql\""},
        {R"({"source": {"kind": "sql", "sql": {"oracle": "SELECT 1"}}})", "source.sql.sqlserver: entrada obrigatória"},
        {R"({"formulas": {"a": "'sem fim"}})", "formulas.a: posição 1"},
        {R"({"formulas": {"a": 1}})", "formulas.a: esperado o valor escrito como na fórmula"},
        {R"({"parameters": [{"name": "@A", "prefixed": true}]})", "declarado sem o \"@\""},
        {R"({"parameters": [{"name": "A"}, {"name": "a"}]})", "parâmetro repetido"},
        {R"({"parameters": [{"name": "A", "type": "money"}]})", "parameters[0].type"},
        {R"({"header": ["{@sistema}"]})", "header[0]: a fórmula {@sistema} não está em \"formulas\""},
        {R"({"header": [{"text": "x", "when": "{?P}"}]})", "header[0].when: o parâmetro {?P}"},
        {R"({"header": [{"text": "x", "when": "{V.a} = 1"}]})", "uma condição não pode usar campos"},
        {R"({"title": "{#paginas}"})", "{#paginas}\" não existe"},
        {R"({"source": {"kind": "query"}, "columns": [{"field": "a", "format": "moeda"}]})", "columns[0].format"},
        {R"({"source": {"kind": "query"}, "columns": [{"field": "a", "width": 0}]})", "columns[0].width: esperado um número de 1 a 1000"},
        {R"({"source": {"kind": "query"}, "columns": [{"field": "a"}], "totals": ["b"]})", "totals: b não é uma das colunas"},
        {R"({"source": {"kind": "query"}, "columns": [{"field": "a"}], "groups": [{"field": "a", "sums": ["c"]}]})", "groups[0].sums: c"},
        {R"({"columns": [{"field": "a"}]})", "sem fonte de dados não tem colunas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            parseDefinition(c.json, "REL_CR_X_SQL.rpt");
            ADD_FAILURE() << "accepted";
        } catch (const DefinitionError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
}

class ReportInstall : public ProgramFolderFixture {};

TEST_F(ReportInstall, OneSourceBecomesBothDialectFiles)
{
    writeFile("reports/REL_CR_LOJA.rpt", R"({"title": "Lojas"})");
    writeFile("reports/REL_CR_SO_ORACLE_ORA.rpt", R"({"title": "Oracle"})");
    writeFile("reports/LEIAME.md", "not a report");
    const QStringList written = installDefinitions(path("reports"), path("Relatorios"));
    EXPECT_EQ(written.size(), 3);
    EXPECT_EQ(QDir(path("Relatorios")).entryList(QDir::Files),
              QStringList({"REL_CR_LOJA_ORA.rpt", "REL_CR_LOJA_SQL.rpt", "REL_CR_SO_ORACLE_ORA.rpt"}));
    EXPECT_EQ(loadDefinition(path("Relatorios/REL_CR_LOJA_ORA.rpt")).dialect, Dialect::Oracle);

    writeFile("reports/REL_CR_ERRADO.rpt", R"({"titulo": "x"})");
    try {
        installDefinitions(path("reports"), path("Relatorios"));
        ADD_FAILURE() << "installed a broken definition";
    } catch (const DefinitionError& e) {
        EXPECT_TRUE(e.message().startsWith("REL_CR_ERRADO.rpt: ")) << e.message().toStdString();
    }
}
