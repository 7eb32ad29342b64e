/*
 * Checks the lot side of reconciliation. It covers how fnToleranciaLote reads the tolerance
 * setting and the text sqlConsultaLote builds for the lot grid from a FiltroLote, the support and
 * a tolerance. It also covers the text sqlTransacoesLote builds for the transactions of one lot or
 * of a lot filter. Every expectation is compared exactly for both connection strings. The parts
 * that depend on the dialect are built with the FuncSQL helpers, so only the fixed parts are
 * spelled out.
 */
#include "concil/ConsultaLote.h"
#include "shell/sql/FuncSQL.h"
#include "support/QtPrinters.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kSql = QStringLiteral("Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=conc");
const QString kOra = QStringLiteral("Provider=MSDAORA.1;Data Source=conc;User ID=u");

// The tolerance given to the generator, 0.5 in these cases, appears twice. A difference between
// store and administrator values, rounded to two places, that is at most the tolerance gives
// status '00' and a null difference. Otherwise the status is two blanks and the difference is the
// administrator's value minus the store's.
const QString kSelect = QStringLiteral(
    "          SELECT grid.*,  CASE WHEN ROUND(ABS(VALOR_LOJA - VALOR_ADMIN), 2) <= 0.5 THEN '00' ELSE '  ' END AS STATUS_CONC"
    "     , CASE WHEN ROUND(ABS(VALOR_LOJA - VALOR_ADMIN), 2) <= 0.5 THEN Null ELSE VALOR_ADMIN - VALOR_LOJA END AS DIF_VALORES"
    "  FROM VW_CONCIL_LOTE grid  ");
const QString kOrdem = QStringLiteral(" ORDER BY CONC_DATA_LOTE ");

} // namespace

TEST(ConsultaLote, ToleranceReadAsItsLeadingNumber)
{
    const struct {
        const char* config;
        const char* texto;
    } casos[] = {
        {"", "0"},           {"0.5", "0.5"},         {"0,5", "0"},   {" 1 2.5", "12.5"},
        {"abc", "0"},        {"0.123456789", "0.1234568"}, {"10", "10"}, {"2.5 reais", "2.5"},
    };
    // The leading number is read skipping blanks and stopping at the first other character. " 1
    // 2.5" gives 12.5 and "2.5 reais" gives 2.5. A comma stops at 0, blank or letters give 0, and
    // long fractions keep seven significant digits.
    for (const auto& caso : casos)
        EXPECT_EQ(fnToleranciaLote(QString::fromLatin1(caso.config)), caso.texto) << caso.config;
}

TEST(ConsultaLote, TextOfTheLotSearchInBothDialects)
{
    const struct {
        const char* nome;
        std::function<void(FiltroLote&, ApoioConcil&)> prepara;
        std::function<QString(const QString& cs)> texto;
    } casos[] = {
        {"the superuser, nothing chosen: every lot", [](FiltroLote&, ApoioConcil&) {},
         [](const QString&) { return kSelect + kOrdem; }},
        {"an ordinary user on the business base: the join, then AND",
         [](FiltroLote& f, ApoioConcil& a) {
             // Unlike the reconciliation inquiry, the lock hint comes after the links table and is
             // produced by fnSQLNoLock.
             a = {QStringLiteral("ana"), false, true, {}, {}};
             f.produto = QStringLiteral("CC");
         },
         [](const QString& cs) {
             return kSelect + QStringLiteral(", CNC_Usuario_Admin usu ") + fnSQLNoLock(cs)
                 + QStringLiteral(" WHERE UPPER(usu.usu_nome_usuario) = UPPER('ana') AND grid.Adm_Codigo_Admin = "
                                  "usu.Adm_Codigo_Admin  AND  Prod_Codigo = 'CC' ")
                 + kOrdem;
         }},
        {"with a separate access base: the list comes first",
         [](FiltroLote&, ApoioConcil& a) { a = {QStringLiteral("ana"), false, false, QStringLiteral("'01'"), {}}; },
         [](const QString&) { return kSelect + QStringLiteral(" WHERE  grid.Adm_Codigo_Admin IN ('01') ") + kOrdem; }},
        {"a user linked to none sees no lot",
         [](FiltroLote&, ApoioConcil& a) { a = {QStringLiteral("ana"), false, false, {}, {}}; },
         [](const QString&) { return kSelect + QStringLiteral(" WHERE  grid.Adm_Codigo_Admin IN (NULL) ") + kOrdem; }},
        {"a chosen administrator for any user, store hierarchy, period",
         [](FiltroLote& f, ApoioConcil& a) {
             // The store IN takes the support's hierarchy, and the chosen administrator replaces
             // the user's restriction. The period comes from fnSQLEntreDatas with true as its last
             // argument.
             a = {QStringLiteral("ana"), false, true, {}, QStringLiteral("40000,40001")};
             f.adm = QStringLiteral("01");
             f.loja = QStringLiteral("40000");
             f.periodo = {true, QDate(2024, 3, 5), QDate(2024, 3, 6)};
         },
         [](const QString& cs) {
             return kSelect + QStringLiteral(" WHERE  grid.Adm_Codigo_Admin = '01' AND Loj_Numero_Loja IN (40000,40001)AND ")
                 + fnSQLEntreDatas(cs, QStringLiteral("CONC_DATA_LOTE"), QDateTime(QDate(2024, 3, 5), QTime()),
                                   QDateTime(QDate(2024, 3, 6), QTime()), true)
                 + kOrdem;
         }},
        {"capture type and status filter the lots",
         [](FiltroLote& f, ApoioConcil&) {
             f.captura = QStringLiteral("01");
             // The status filter repeats the CASE expression, since STATUS_CONC is only a name in
             // the select list. CO again means '00' or 'CM'.
             f.status = QStringLiteral("CO");
         },
         [](const QString&) {
             return kSelect
                 + QStringLiteral(" WHERE  CLOTE_TIPO_CAPTURA = '01' AND (CASE WHEN ROUND(ABS(VALOR_LOJA - VALOR_ADMIN), 2) "
                                  "<= 0.5 THEN '00' ELSE '  ' END) IN ('CM', '00') ")
                 + kOrdem;
         }},
        {"an open status",
         [](FiltroLote& f, ApoioConcil&) { f.status = QStringLiteral("  "); },
         [](const QString&) {
             return kSelect
                 + QStringLiteral(" WHERE  (CASE WHEN ROUND(ABS(VALOR_LOJA - VALOR_ADMIN), 2) <= 0.5 THEN '00' ELSE '  ' "
                                  "END) = '  ' ")
                 + kOrdem;
         }},
    };
    // The dialect is the outer loop, so every case runs once for each connection string.
    for (const QString& cs : {kSql, kOra}) {
        for (const auto& caso : casos) {
            SCOPED_TRACE(caso.nome);
            FiltroLote f;
            // Each case starts from the superuser and a blank filter, and prepara replaces the
            // support only where it needs an ordinary user.
            ApoioConcil a{QStringLiteral("Raizu"), true, true, {}, {}};
            caso.prepara(f, a);
            EXPECT_EQ(sqlConsultaLote(f, a, QStringLiteral("0.5"), cs), caso.texto(cs)) << cs.toStdString();
        }
    }
}

TEST(ConsultaLote, TransactionsOfALotAndOfTheFilter)
{
    TransacoesLote lote;
    lote.adm = QStringLiteral("01");
    lote.loja = 40000;
    lote.produto = QStringLiteral("CC");
    lote.captura = QStringLiteral("01");
    // A lot of one day. With umDia left as constructed, the day is compared as text, '05/03/2024',
    // through fnSQLDataTexto.
    lote.inicio = lote.fim = QDate(2024, 3, 5);
    const QString select = QStringLiteral(
        "          SELECT distinct vw.*     , case when CSint_Tipo_Plano = '03' then CSint_Numero_Parcelas else Null end as "
        "Numero_Parcelas, 0 AS CParc_Numero_Parcela  FROM VW_Concil_Sintetica_GRID vw");
    for (const QString& cs : {kSql, kOra}) {
        // Every lot transaction query ends with the product clause. It excludes movement status
        // EM, with null read as two blanks, and keeps administrator status C.
        const QString fim = QStringLiteral("   AND vw.Prod_Codigo = 'CC'   AND ")
            + fnSQLNulo(cs, QStringLiteral("vw.Conc_Admin_Mov_Vendas"), QStringLiteral("'  '"))
            + QStringLiteral(" <> 'EM'   AND vw.CSint_Status_Adm = 'C' ORDER BY vw.Conc_Data_Transacao");
        EXPECT_EQ(sqlTransacoesLote(lote, cs),
                  select + fnSQLNoLock(cs) + QStringLiteral(" WHERE ")
                      + fnSQLDataTexto(cs, QStringLiteral("vw.conc_data_lote"), false)
                      + QStringLiteral(" = '05/03/2024'   AND vw.Loj_Numero_Loja = 40000   AND vw.Adm_Codigo_Admin = '01'   AND "
                                       "vw.CSint_Tipo_Captura = '01'")
                      + fim);
        TransacoesLote filtro = lote;
        // Turning umDia off makes the lot date a BETWEEN from inicio to fim, with false as the
        // last argument. Clearing the capture type drops its clause.
        filtro.umDia = false;
        filtro.fim = QDate(2024, 3, 6);
        filtro.captura.clear();
        EXPECT_EQ(sqlTransacoesLote(filtro, cs),
                  select + fnSQLNoLock(cs) + QStringLiteral(" WHERE ")
                      + fnSQLEntreDatas(cs, QStringLiteral("vw.conc_data_lote"), QDateTime(QDate(2024, 3, 5), QTime()),
                                        QDateTime(QDate(2024, 3, 6), QTime()), false)
                      + QStringLiteral("   AND vw.Loj_Numero_Loja = 40000   AND vw.Adm_Codigo_Admin = '01'") + fim)
            << "every capture type when none is chosen";
    }
}
