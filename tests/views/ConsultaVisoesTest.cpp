// The statements of the management views from their filters in both dialects, and the
// amounts they are read into.

#include "platform/error/RunTimeError.h"
#include "shell/sql/FuncSQL.h"
#include "views/ConsultaVisoes.h"
#include "views/Valor.h"

#include <gtest/gtest.h>

#include <functional>

using namespace visoes;

namespace {

// kSql and kOra differ in their provider, and that difference chooses the dialect. Each
// expectation built with fnSQLAno, fnSQLMes, fnSQLNulo or fnSQLCondicaoData is built from the same
// string that the builder under test receives.
const QString kSql = QStringLiteral("Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=conc");
const QString kOra = QStringLiteral("Provider=MSDAORA.1;Data Source=conc;User ID=u");

// The base filter sets only the date, 15/03/2005. It reaches the position view as the literal
// '15/03/2005', the year-before balance as 2004 and the months and services views as 2005. The
// first expectation in each test shows that adjustments are included unless ajustes is set false.
FiltroVisao base()
{
    FiltroVisao f;
    f.data = QDate(2005, 3, 15);
    return f;
}

// A user restricted through the link table of the business base.
RestricaoAdm restricaoLigacao(const QString& alias)
{
    // The alias lets one restriction serve every source: Res, Res2, PRec or RExp. The tables part
    // starts with its own comma, and the condition has no leading AND, so the builders supply the
    // joining AND. The expected fragments show this as "AND UPPER(usu...".
    return {QStringLiteral(", CNC_Usuario_Admin usu"),
            QStringLiteral("UPPER(usu.usu_nome_usuario) = UPPER('ana') AND ") + alias
                + QStringLiteral(".Adm_Codigo_Admin = usu.Adm_Codigo_Admin")};
}

// A case starts from a fresh base filter and applies prepara to it. It then lists the fragments
// that must appear in order and the fragments that must not appear anywhere.
struct Caso {
    const char* nome;
    std::function<void(FiltroVisao&)> prepara;
    QStringList trechos; // each in the text, in this order
    // This defaults to empty, so most cases name only the fragments they expect.
    QStringList ausentes = {};
};

// Each fragment is searched for only after the end of the previous match. With fragments "A" then
// "B", the text "B A" fails on "B". Fragments may not overlap, and a repeated fragment must occur
// twice.
void confere(const QString& texto, const Caso& caso)
{
    qsizetype de = 0;
    for (const QString& t : caso.trechos) {
        // A fragment that is missing fails but leaves the start unchanged, so the later fragments
        // are still checked from the last match.
        const qsizetype em = texto.indexOf(t, de);
        // The message carries the case name, the fragment, the search start and the whole
        // statement, so one failure shows where the text went off.
        EXPECT_GE(em, 0) << caso.nome << ": [" << t.toStdString() << "] after " << de << " in\n" << texto.toStdString();
        if (em >= 0)
            de = em + t.size();
    }
    // Absent fragments are checked against the whole text, with no order.
    for (const QString& a : caso.ausentes)
        EXPECT_FALSE(texto.contains(a)) << caso.nome << ": " << a.toStdString();
}

} // namespace

TEST(ConsultaVisoes, PositionAtADate)
{
    // This column list is shared by every variant. Only the Valor_Ajuste column and the
    // adjustments join change between them.
    const QString inicio = QStringLiteral(
        "SELECT Res.LOJ_NUMERO_LOJA LOJ_NUMERO_LOJA , Loj.LOJ_NOME_LOJA LOJ_NOME_LOJA , SUM(Res.RES_VALOR_BRUTO) Valor_Bruto , "
        "SUM(Res.RES_VALOR_LIQUIDO) Valor_Liq , SUM(Res.RES_TARIFA) Valor_Tarifa");
    const QString de = QStringLiteral(
        " , Res.Res_Data_Mov , Res.Res_Data_Pag FROM VW_RESUMO_EXP Res INNER JOIN CNC_LOJA Loj ON RES.LOJ_NUMERO_LOJA = "
        "LOJ.LOJ_NUMERO_LOJA");
    // This selects the sales moved by the date but paid after it, i.e. the position open on that
    // day. The double space before ">" is part of the expected text, and the exact comparisons
    // depend on it.
    const QString fim = QStringLiteral(
        " WHERE Res.RES_TIPO = 0 AND Res.RES_DATA_MOV <= '15/03/2005' AND Res.RES_DATA_PAG  > '15/03/2005' "
        "GROUP BY Res.LOJ_NUMERO_LOJA, Loj.LOJ_NOME_LOJA, Res.Res_Data_Mov, Res.Res_Data_Pag "
        "ORDER BY Res.LOJ_NUMERO_LOJA, Res.Res_Data_Mov, Res.Res_Data_Pag");
    // The subquery totals the type-1 rows over the same date window, grouped by store and both
    // dates. It is joined on those three keys, so each group meets at most one Aj row, or NULLs
    // when that group had no adjustment.
    const QString ajustes = QStringLiteral(
        " LEFT OUTER JOIN (SELECT Res2.LOJ_NUMERO_LOJA, Res2.RES_DATA_MOV, Res2.RES_DATA_PAG , SUM(RES2.RES_VALOR_LIQUIDO) "
        "Valor_Ajuste FROM VW_RESUMO_EXP Res2 WHERE Res2.RES_TIPO = 1 AND Res2.RES_DATA_MOV <= '15/03/2005' AND "
        "Res2.RES_DATA_PAG  > '15/03/2005' GROUP BY Res2.LOJ_NUMERO_LOJA, Res2.RES_DATA_MOV, Res2.RES_DATA_PAG) Aj ON "
        "Aj.LOJ_NUMERO_LOJA = Res.LOJ_NUMERO_LOJA AND Aj.RES_DATA_MOV = Res.RES_DATA_MOV AND Aj.RES_DATA_PAG = Res.RES_DATA_PAG");
    // The expected text is the same for both connection strings, because this statement writes its
    // dates as plain literals and calls no dialect function.
    for (const QString& cs : {kSql, kOra}) {
        FiltroVisao f = base();
        // Valor_Ajuste is not in the GROUP BY, so it is wrapped in MAX. The single joined Aj row
        // per group makes MAX return that row's value.
        EXPECT_EQ(sqlPosicaoContasRec(f, cs), inicio + QStringLiteral(" , MAX(Aj.Valor_Ajuste) Valor_Ajuste") + de + ajustes + fim);
        f.ajustes = false;
        // Without adjustments the column becomes the constant 0 and the join disappears, so the
        // result keeps the same columns.
        EXPECT_EQ(sqlPosicaoContasRec(f, cs), inicio + QStringLiteral(" , 0 Valor_Ajuste") + de + fim);
    }

    // These cases cover four filters. The administrator's quote is doubled ('0''1') in both the
    // subquery and the outer query. A store with a list filters by that list only. A store without
    // one is compared with "=". A restricted user adds the link table to both sources.
    const Caso casos[] = {
        {"an administrator, quoted, in the sales and in their adjustments",
         [](FiltroVisao& f) { f.adm = QStringLiteral("0'1"); },
         QStringList{"WHERE Res2.RES_TIPO = 1 AND Res2.Adm_Codigo_Admin = '0''1' AND Res2.RES_DATA_MOV",
                                "AND Res.RES_DATA_PAG  > '15/03/2005' AND Res.Adm_Codigo_Admin = '0''1' GROUP BY"}},
        {"a store with stores below it restricts the sales to them",
         [](FiltroVisao& f) {
             // The contiguous fragment "IN ( 11,12 ) GROUP BY" shows that the list holds only the
             // stores in listaLojas, not store 10 itself.
             f.loja = 10;
             f.listaLojas = QStringLiteral("11,12");
         },
         QStringList{"> '15/03/2005' AND Res.LOJ_NUMERO_LOJA IN ( 11,12 ) GROUP BY"}},
        {"a store alone, above 32767",
         [](FiltroVisao& f) { f.loja = 40000; },
         QStringList{"> '15/03/2005' AND Res.LOJ_NUMERO_LOJA = 40000 GROUP BY"}},
        {"a restricted user: the link table in both sources",
         [](FiltroVisao& f) { f.restricao = restricaoLigacao; },
         QStringList{"FROM VW_RESUMO_EXP Res2, CNC_Usuario_Admin usu WHERE Res2.RES_TIPO = 1",
                                "AND UPPER(usu.usu_nome_usuario) = UPPER('ana') AND Res2.Adm_Codigo_Admin = usu.Adm_Codigo_Admin",
                                "AND Aj.RES_DATA_PAG = Res.RES_DATA_PAG, CNC_Usuario_Admin usu WHERE",
                                "AND UPPER(usu.usu_nome_usuario) = UPPER('ana') AND Res.Adm_Codigo_Admin = usu.Adm_Codigo_Admin "
                                "GROUP BY"}},
    };
    // The cases run only against the SQL Server connection string; the exact comparisons above
    // cover both dialects.
    for (const Caso& caso : casos) {
        FiltroVisao f = base();
        caso.prepara(f);
        confere(sqlPosicaoContasRec(f, kSql), caso);
    }
    // Without adjustments the link table follows the store table.
    FiltroVisao f = base();
    // With adjustments the link table comes after the Aj join's ON clause, as the third fragment
    // of the restricted-user case shows. Without them it follows the store join directly.
    f.ajustes = false;
    f.restricao = restricaoLigacao;
    EXPECT_TRUE(sqlPosicaoContasRec(f, kSql).contains(
        QLatin1String("ON RES.LOJ_NUMERO_LOJA = LOJ.LOJ_NUMERO_LOJA, CNC_Usuario_Admin usu WHERE Res.RES_TIPO = 0")));
}

TEST(ConsultaVisoes, BalanceOfTheYearBefore)
{
    for (const QString& cs : {kSql, kOra}) {
        // The year expressions differ only in the column text. The casing of Res.RES_DATA_MOV and
        // Res.Res_Data_Mov must match exactly, because the comparison is by string.
        const QString ano = fnSQLAno(cs, QStringLiteral("Res.RES_DATA_MOV"));
        const QString anoRo = fnSQLAno(cs, QStringLiteral("PRec.PREC_DATA_RO"));
        const QString anoRes2 = fnSQLAno(cs, QStringLiteral("Res2.RES_DATA_MOV"));
        const QString anoJoin = fnSQLAno(cs, QStringLiteral("Res.Res_Data_Mov"));
        // VL_CRED and VL_AJUSTE come from LEFT OUTER JOINs, so a year without credits or
        // adjustments would give NULL. fnSQLNulo turns that into 0. Because these columns are not
        // aggregated, they are repeated in the GROUP BY.
        const QString cred = fnSQLNulo(cs, QStringLiteral("VL_CRED"), QStringLiteral("0"));
        const QString aj = fnSQLNulo(cs, QStringLiteral("VL_AJUSTE"), QStringLiteral("0"));
        FiltroVisao f = base();
        // The year compared is 2004, one before the filter's 2005. The credits join PRevisao rows
        // by the year of PREC_DATA_RO. The sales and adjustment sources both exclude products with
        // PROD_TIPO_RECEITA 'T'.
        EXPECT_EQ(sqlSaldoAnoAnterior(f, cs),
                  QStringLiteral("SELECT SUM(Res.Res_Valor_Bruto) Valor_Bruto , ") + ano + " Ano_Ant , " + cred
                      + " VALOR_LIQ , SUM(Res.Res_Tarifa) Valor_Tarifa , " + aj
                      + " Valor_Ajuste FROM VW_RESUMO_EXP Res LEFT OUTER JOIN ( SELECT " + anoRo
                      + " ANO , SUM(PRec.PRec_Valor_Credito) VL_CRED FROM CNC_PREVISAO_RECEBIMENTO PRec GROUP BY " + anoRo
                      + " ) VL_CRED ON VL_CRED.ANO = " + anoJoin + " LEFT OUTER JOIN ( SELECT " + anoRes2
                      + " ANO , SUM(Res2.RES_VALOR_LIQUIDO) VL_AJUSTE FROM VW_RESUMO_EXP Res2, CNC_PRODUTO Prod2 WHERE "
                        "Res2.PROD_CODIGO = Prod2.PROD_CODIGO AND Res2.RES_TIPO = 1 AND Prod2.PROD_TIPO_RECEITA <> 'T' GROUP BY "
                      + anoRes2 + " ) VL_AJUSTE ON VL_AJUSTE.ANO = " + anoJoin + " , CNC_PRODUTO Prod WHERE " + ano
                      + " = 2004 AND Prod.PROD_CODIGO = Res.PROD_CODIGO AND Res.RES_TIPO = 0 AND Prod.PROD_TIPO_RECEITA <> 'T' "
                        "GROUP BY "
                      + ano + " , " + cred + " , " + aj);
        f.ajustes = false;
        // Here "Valor_Tarifa," has no space before the comma, unlike the form with adjustments.
        // The exact comparison depends on that spacing.
        EXPECT_EQ(sqlSaldoAnoAnterior(f, cs),
                  QStringLiteral("SELECT SUM(Res.Res_Valor_Bruto) Valor_Bruto , ") + ano + " Ano_Ant , " + cred
                      + " VALOR_LIQ , SUM(Res.Res_Tarifa) Valor_Tarifa, 0 Valor_Ajuste FROM VW_RESUMO_EXP Res LEFT OUTER JOIN ( "
                        "SELECT "
                      + anoRo + " ANO , SUM(PRec.PRec_Valor_Credito) VL_CRED FROM CNC_PREVISAO_RECEBIMENTO PRec GROUP BY " + anoRo
                      + " ) VL_CRED ON VL_CRED.ANO = " + anoJoin + " , CNC_PRODUTO Prod WHERE " + ano
                      + " = 2004 AND Prod.PROD_CODIGO = Res.PROD_CODIGO AND Res.RES_TIPO = 0 AND Prod.PROD_TIPO_RECEITA <> 'T' "
                        "GROUP BY "
                      + ano + " , " + cred);
    }

    // The credits subquery had no WHERE, so its first filter opens one. The other two sources
    // append their filters with AND. Here a store is always written as an IN list, even when it
    // stands alone, unlike the "=" of the position view.
    const Caso casos[] = {
        {"administrator and the store's hierarchy in the three sources, the payments opening with WHERE",
         [](FiltroVisao& f) {
             f.adm = QStringLiteral("01");
             f.loja = 10;
             f.listaLojas = QStringLiteral("11,12");
         },
         QStringList{"FROM CNC_PREVISAO_RECEBIMENTO PRec WHERE PRec.Adm_Codigo_Admin = '01' AND PRec.Loj_Numero_Loja IN ( "
                                "11,12 ) GROUP BY",
                                "AND Prod2.PROD_TIPO_RECEITA <> 'T' AND Res2.Adm_Codigo_Admin = '01' AND Res2.Loj_Numero_Loja IN ( "
                                "11,12 ) GROUP BY",
                                "AND Prod.PROD_TIPO_RECEITA <> 'T' AND Res.Adm_Codigo_Admin = '01' AND Res.Loj_Numero_Loja IN ( "
                                "11,12 ) GROUP BY"}},
        {"a store alone in its list, the payments opening with it",
         [](FiltroVisao& f) { f.loja = 40000; },
         QStringList{"FROM CNC_PREVISAO_RECEBIMENTO PRec WHERE PRec.Loj_Numero_Loja IN ( 40000 ) GROUP BY",
                                "AND Res.Loj_Numero_Loja IN ( 40000 ) GROUP BY"}},
        {"a user restricted through a list read from the access base",
         [](FiltroVisao& f) {
             // This restriction has an empty tables part, so no table is added. Only the IN
             // condition lands in each of the three sources.
             f.restricao = [](const QString& alias) {
                 return RestricaoAdm{{}, alias + QStringLiteral(".Adm_Codigo_Admin IN ('01')")};
             };
         },
         QStringList{"FROM CNC_PREVISAO_RECEBIMENTO PRec WHERE PRec.Adm_Codigo_Admin IN ('01') GROUP BY",
                                "AND Prod2.PROD_TIPO_RECEITA <> 'T' AND Res2.Adm_Codigo_Admin IN ('01') GROUP BY",
                                "AND Prod.PROD_TIPO_RECEITA <> 'T' AND Res.Adm_Codigo_Admin IN ('01') GROUP BY"}},
    };
    // As in the position test, the filter cases use only the SQL Server dialect.
    for (const Caso& caso : casos) {
        FiltroVisao f = base();
        caso.prepara(f);
        confere(sqlSaldoAnoAnterior(f, kSql), caso);
    }
}

TEST(ConsultaVisoes, BalanceMonthsInMonthOrder)
{
    for (const QString& cs : {kSql, kOra}) {
        // The lambdas capture cs by reference, so each pass of the loop builds its month and year
        // expressions in the current dialect.
        const auto mes = [&](const char* x) { return fnSQLMes(cs, QLatin1String(x)); };
        const auto ano = [&](const char* x) { return fnSQLAno(cs, QLatin1String(x)); };
        const QString cred = fnSQLNulo(cs, QStringLiteral("VL_CRED"), QStringLiteral("0"));
        const QString aj = fnSQLNulo(cs, QStringLiteral("VL_AJUSTE"), QStringLiteral("0"));
        // Credits are joined by both month and year of the movement. A credit month without sales,
        // such as 02/2024 in the fixture data, has no sales row to join.
        const QString pagamentos = QStringLiteral(" FROM VW_RESUMO_EXP Res LEFT OUTER JOIN ( SELECT SUM(PRec.PRec_Valor_Credito) "
                                                  "VL_CRED , ")
            + mes("PRec.PREC_DATA_RO") + " MES , " + ano("PRec.PREC_DATA_RO")
            + " ANO FROM CNC_PREVISAO_RECEBIMENTO PRec GROUP BY " + mes("PRec.PREC_DATA_RO") + " , " + ano("PRec.PREC_DATA_RO")
            + " ) VL_CRED ON VL_CRED.ANO = " + ano("Res.Res_Data_Mov") + " AND VL_CRED.MES = " + mes("Res.Res_Data_Mov");
        // The months view keeps the filter's own year, 2005, and excludes service products. When
        // adjustments are on, the adjustment column is also appended to this GROUP BY.
        const QString onde = QStringLiteral(" , CNC_PRODUTO Prod WHERE Res.RES_TIPO = 0 AND Res.Prod_Codigo = Prod.Prod_Codigo AND ")
            + ano("Res.Res_Data_Mov") + " = 2005 AND Prod.Prod_Tipo_Receita <> 'T' GROUP BY " + mes("Res.RES_DATA_MOV") + " , "
            + ano("Res.RES_DATA_MOV") + " , " + cred;
        // The statement is ordered by month only, since every row belongs to one year.
        const QString ordem = QStringLiteral(" ORDER BY ") + mes("Res.RES_DATA_MOV");
        const QString colunas = QStringLiteral("SELECT SUM(Res.Res_Valor_Bruto) Valor_Bruto , SUM(Res.Res_Tarifa) Valor_Tarifa , ")
            + mes("Res.RES_DATA_MOV") + " Mes_Ref , " + ano("Res.RES_DATA_MOV") + " Ano_Ref";
        FiltroVisao f = base();
        EXPECT_EQ(sqlSaldoMeses(f, cs),
                  colunas + " , " + cred + " Valor_Liq , " + aj + " Valor_Ajuste" + pagamentos
                      + " LEFT OUTER JOIN ( SELECT SUM(Res2.RES_VALOR_LIQUIDO) VL_AJUSTE , " + mes("Res2.RES_DATA_MOV") + " MES , "
                      + ano("Res2.RES_DATA_MOV") + " ANO FROM VW_RESUMO_EXP Res2 WHERE Res2.RES_TIPO = 1 GROUP BY "
                      + mes("Res2.RES_DATA_MOV") + " , " + ano("Res2.RES_DATA_MOV") + " ) VL_AJUSTE ON VL_AJUSTE.ANO = "
                      + ano("Res.Res_Data_Mov") + " AND VL_AJUSTE.MES = " + mes("Res.Res_Data_Mov") + onde + " , " + aj + ordem);
        f.ajustes = false;
        // Without adjustments the constant 0 Valor_Ajuste comes before the credit column, whose
        // alias is spelled Valor_LIQ. Both details are checked by exact equality.
        EXPECT_EQ(sqlSaldoMeses(f, cs), colunas + " , 0 Valor_Ajuste , " + cred + " Valor_LIQ" + pagamentos + onde + ordem);
    }

    // This view filters by the store itself, IN ( 10 ), even when listaLojas names stores below
    // it. The "11,12" absence check makes that hold for the whole text.
    const Caso casos[] = {
        {"the store alone, never its hierarchy",
         [](FiltroVisao& f) {
             f.adm = QStringLiteral("02");
             f.loja = 10;
             f.listaLojas = QStringLiteral("11,12");
         },
         QStringList{"FROM CNC_PREVISAO_RECEBIMENTO PRec WHERE PRec.Adm_Codigo_Admin = '02' AND PRec.Loj_Numero_Loja IN ( 10 )",
                                "WHERE Res2.RES_TIPO = 1 AND Res2.Adm_Codigo_Admin = '02' AND Res2.Loj_Numero_Loja IN ( 10 ) GROUP BY",
                                "AND Res.Adm_Codigo_Admin = '02' AND Res.Loj_Numero_Loja IN ( 10 ) GROUP BY"},
         {"11,12"}},
        {"a restricted user through the link table",
         [](FiltroVisao& f) { f.restricao = restricaoLigacao; },
         QStringList{"FROM CNC_PREVISAO_RECEBIMENTO PRec, CNC_Usuario_Admin usu WHERE UPPER(usu.usu_nome_usuario) = "
                                "UPPER('ana') AND PRec.Adm_Codigo_Admin = usu.Adm_Codigo_Admin GROUP BY",
                                "FROM VW_RESUMO_EXP Res2, CNC_Usuario_Admin usu WHERE Res2.RES_TIPO = 1 AND",
                                ", CNC_PRODUTO Prod, CNC_Usuario_Admin usu WHERE Res.RES_TIPO = 0",
                                "AND Res.Adm_Codigo_Admin = usu.Adm_Codigo_Admin GROUP BY"}},
    };
    for (const Caso& caso : casos) {
        FiltroVisao f = base();
        caso.prepara(f);
        confere(sqlSaldoMeses(f, kSql), caso);
    }
}

TEST(ConsultaVisoes, ServicesOpeningFeeAndMonths)
{
    for (const QString& cs : {kSql, kOra}) {
        // In the services views the movement column is RExp.Res_Data_Mov. The fee before the year
        // compares it with "<" against 01/01/2005, the first day of the filter's year.
        const QString mes = fnSQLMes(cs, QStringLiteral("RExp.Res_Data_Mov"));
        const QString data = fnSQLCondicaoData(cs, QStringLiteral("RExp.Res_Data_Mov"), QDateTime(QDate(2005, 1, 1), QTime()),
                                               QStringLiteral("<"), false);
        FiltroVisao f = base();
        EXPECT_EQ(sqlTarifaAcumulada(f, cs),
                  QStringLiteral("SELECT SUM(RExp.Res_Valor_Liquido) SOMA_TARIFA FROM VW_RESUMO_EXP RExp , CNC_Produto Prod WHERE ")
                      + data + " AND Prod.Prod_Tipo_Receita = 'T' AND RExp.Prod_Codigo = Prod.Prod_Codigo");
        EXPECT_EQ(sqlTotalizadaMeses(f, cs),
                  QStringLiteral("SELECT SUM(RExp.Res_Valor_Bruto) Tot_Bruto , SUM(RExp.Res_Valor_Liquido) Tot_Tarifa , ") + mes
                      + " Res_Mes FROM VW_RESUMO_EXP RExp, CNC_Produto Prod WHERE " + fnSQLAno(cs, QStringLiteral("RExp.Res_Data_Mov"))
                      + " = 2005 AND Prod.Prod_Tipo_Receita  = 'T' AND RExp.Prod_Codigo = Prod.Prod_Codigo GROUP BY " + mes
                      + " ORDER BY " + mes);
        // Both dialects write the literal day first. SQL Server uses CONVERT with style 103, and
        // Oracle uses TO_DATE with 'DD/MM/YYYY'.
        EXPECT_TRUE(data.contains(cs == kSql ? QLatin1String("CONVERT(DATETIME, '01/01/2005', 103)")
                                             : QLatin1String("TO_DATE('01/01/2005', 'DD/MM/YYYY')")));
    }

    // The filters end both statements, in this order.
    const Caso casos[] = {
        {"administrator, store hierarchy, sales only",
         [](FiltroVisao& f) {
             f.adm = QStringLiteral("01");
             f.loja = 10;
             f.listaLojas = QStringLiteral("11");
             // Turning adjustments off is the only thing that adds "RExp.Res_Tipo = 0", and it
             // comes last. The next case's absence of "Res_Tipo" shows that with adjustments no
             // type filter is written.
             f.ajustes = false;
         },
         QStringList{"AND RExp.Prod_Codigo = Prod.Prod_Codigo AND RExp.Adm_Codigo_Admin = '01' AND RExp.Loj_Numero_Loja IN "
                                "( 11 ) AND RExp.Res_Tipo = 0"}},
        {"a store without stores below it stands in its own list",
         [](FiltroVisao& f) { f.loja = 40000; },
         QStringList{"AND RExp.Loj_Numero_Loja IN ( 40000 )"},
         {"Res_Tipo"}},
        {"a restricted user",
         [](FiltroVisao& f) { f.restricao = restricaoLigacao; },
         QStringList{", CNC_Usuario_Admin usu", "AND RExp.Prod_Codigo = Prod.Prod_Codigo AND UPPER(usu.usu_nome_usuario) = "
                                                           "UPPER('ana') AND RExp.Adm_Codigo_Admin = usu.Adm_Codigo_Admin"}},
    };
    // Both statements are checked against one case, so both must end with the same filters in the
    // same order.
    for (const Caso& caso : casos) {
        FiltroVisao f = base();
        caso.prepara(f);
        confere(sqlTarifaAcumulada(f, kSql), caso);
        confere(sqlTotalizadaMeses(f, kSql), caso);
    }
}

TEST(Valor, ReadExactlyAndWrittenForGridExportAndReport)
{
    // Each cell is read into integer units of 1/10000; 1234 becomes 12340000. The grid writes dots
    // between thousands and two decimals after a comma. Export writes a comma with its trailing
    // zeros dropped. The report writes two decimals after a point.
    const struct {
        QVariant celula;
        qint64 unidades;
        const char* grade;
        const char* exportacao;
        const char* relatorio;
    } casos[] = {
        {QVariant(), 0, "0,00", "0", "0.00"},
        {QVariant(qlonglong(1234)), 12340000, "1.234,00", "1234", "1234.00"},
        {QVariant(1234.5), 12345000, "1.234,50", "1234,5", "1234.50"},
        {QVariant(0.1 + 0.2), 3000, "0,30", "0,3", "0.30"},
        {QVariant(-0.005), -50, "-0,01", "-0,005", "-0.01"},
        {QVariant(-0.0049), -49, "0,00", "-0,0049", "0.00"},
        {QVariant(QStringLiteral("98765432109,87")), 987654321098700, "98.765.432.109,87", "98765432109,87", "98765432109.87"},
    };
    for (const auto& c : casos) {
        const Valor v = Valor::de(c.celula);
        EXPECT_EQ(v.unidades(), c.unidades) << c.grade;
        EXPECT_EQ(v.grade(), QLatin1String(c.grade));
        EXPECT_EQ(v.exportacao(), QLatin1String(c.exportacao));
        EXPECT_EQ(v.relatorio(), QLatin1String(c.relatorio));
    }

    // A million cents add up to every cent, where floating sums drift.
    Valor soma;
    double flutuante = 0;
    for (int i = 0; i < 1000000; ++i) {
        soma += Valor::de(QVariant(0.01));
        flutuante += 0.01;
    }
    EXPECT_EQ(soma.grade(), QStringLiteral("10.000,00"));
    EXPECT_EQ(soma.exportacao(), QStringLiteral("10000"));
    EXPECT_NE(flutuante, 10000.0);

    // Three inputs throw RunTimeError: a double beyond the 64-bit unit range, an addition past
    // qint64's maximum, and text that is not a number.
    EXPECT_THROW(Valor::de(QVariant(1e300)), RunTimeError);
    EXPECT_THROW(Valor::deUnidades(std::numeric_limits<qint64>::max()) + Valor::deUnidades(1), RunTimeError);
    EXPECT_THROW(Valor::de(QVariant(QStringLiteral("dez"))), RunTimeError);
}
