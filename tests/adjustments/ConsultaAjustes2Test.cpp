// The drill-down of the synthetic list: the months of a row and the SQL text in both dialects.

#include "adjustments/ConsultaAjustes2.h"
#include "platform/error/RunTimeError.h"
#include "shell/sql/FuncSQL.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Only the provider differs: SQLOLEDB selects the SQL Server text and MSDAORA the Oracle one.
const QString kSql = QStringLiteral("Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=conc");
const QString kOra = QStringLiteral("Provider=MSDAORA.1;Data Source=conc;User ID=u");

} // namespace

TEST(ConsultaAjustes2, MonthsOfARow)
{
    const struct {
        const char* mes;
        QDate inicio;
        QDate fim;
    } casos[] = {
        {"2005/02", QDate(2005, 2, 1), QDate(2005, 2, 28)},
        {"2004/02", QDate(2004, 2, 1), QDate(2004, 2, 29)},
        {"2005/12", QDate(2005, 12, 1), QDate(2005, 12, 31)},
        {"2005-04", QDate(2005, 4, 1), QDate(2005, 4, 30)}, // only the places of year and month count
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mes);
        // fnFimMes gives the last day of the month that starts on inicio: 2004 is a leap year, so
        // its February ends on the 29th.
        const QDate inicio = fnInicioMes(QLatin1String(caso.mes));
        EXPECT_EQ(inicio, caso.inicio);
        EXPECT_EQ(fnFimMes(inicio), caso.fim);
    }
    // A month outside 01..12, a two-digit year, a one-digit or non-digit month, an empty text and
    // a leading space each raise RunTimeError number 13.
    for (const char* errado : {"2005/13", "2005/00", "05/12", "2005/1", "2005/1x", "", " 2005/01"}) {
        SCOPED_TRACE(errado);
        try {
            fnInicioMes(QLatin1String(errado));
            ADD_FAILURE() << "accepted";
        } catch (const RunTimeError& erro) {
            EXPECT_EQ(erro.number(), 13);
        }
    }
}

TEST(ConsultaAjustes2, TextOfTheDrillDownInBothDialects)
{
    // A quoted administrator, store 40000, type AL, the adjustment month February 2004 and the
    // payment month December 2004.
    const FiltroAjustes2 f{QStringLiteral("0'1"), 40000, QStringLiteral("AL"), QDate(2004, 2, 1), QDate(2004, 12, 1)};
    for (const QString& cs : {kSql, kOra}) {
        SCOPED_TRACE(cs.toStdString());
        // Built from fnSQLEntreDatas itself, so this checks the order of terms, the doubled quote
        // and the month ends (29/02 and 31/12) rather than each dialect's date format.
        const QString esperado =
            QStringLiteral("          SELECT aj.*  FROM VW_AJUSTES_GRID aj WHERE aj.Adm_Codigo_Admin = '0''1'"
                           "   and Loj_Numero_Loja = 40000   and TA_Codigo = 'AL'   and ")
            + fnSQLEntreDatas(cs, QStringLiteral("Aj_Data_Ajuste"), QDateTime(QDate(2004, 2, 1), QTime(0, 0)),
                              QDateTime(QDate(2004, 2, 29), QTime(0, 0)), true)
            + QStringLiteral("   and ")
            + fnSQLEntreDatas(cs, QStringLiteral("DATA_PAGAMENTO"), QDateTime(QDate(2004, 12, 1), QTime(0, 0)),
                              QDateTime(QDate(2004, 12, 31), QTime(0, 0)), false)
            + QStringLiteral(" ORDER BY Aj_Data_Ajuste ");
        EXPECT_EQ(sqlAjustes2(f, cs), esperado);
    }
    // The adjustment days run to the end of the last day on both dialects.
    EXPECT_TRUE(sqlAjustes2(f, kSql).contains(QLatin1String("'29/02/2004 23:59:59.997', 103)")));
    // The true flag ends the adjustment range at the last instant of the day: .997 seconds on SQL
    // Server, whole seconds on Oracle.
    EXPECT_TRUE(sqlAjustes2(f, kOra).contains(QLatin1String("TO_DATE('29/02/2004 23:59:59', 'DD/MM/YYYY HH24:MI:SS')")));
}
