// store_view_search: the store view of the forecast for one store and one month of movement
// on the generated million transactions, from the click on Localizar to the first screen of
// its list painted offscreen (the query, which calls fn_StatusConciliacaoVendas for every
// row, the five totals, the list's load), against the same query run through a raw
// sqlite3_stmt with the function's logic written as joins: the pending sales of each
// administrator, store and movement day, and of each summary of that day (goal <= 2).

#include "ClienteGerado.h"
#include "Figure.h"
#include "GeneratedBusiness.h"

#include "dbengine/DatabaseHandle.h"
#include "dbengine/dialect/Dialect.h"
#include "receivables/ConsultaRecebiveis.h"
#include "receivables/frmPrevRecLoja.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int kRounds = 5;

// The store with the most sales in the month among those with no store below them (the
// search covers a store's hierarchy), read from the base.
QString lojaDoMes(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT Loj_Numero_Loja FROM CNC_CONCIL_TRANSACAO WHERE CSint_Data_Contabil >= '2024-05-01' "
                       "AND CSint_Data_Contabil < '2024-06-01' AND Loj_Numero_Loja NOT IN (SELECT Loj_Numero_Loja_Sup FROM CNC_LOJA "
                       "WHERE Loj_Numero_Loja_Sup IS NOT NULL) GROUP BY Loj_Numero_Loja ORDER BY COUNT(*) DESC LIMIT 1",
                       -1, &stmt, nullptr);
    QString loja;
    if (stmt && sqlite3_step(stmt) == SQLITE_ROW)
        loja = QString::number(sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    if (loja.isEmpty())
        throw std::runtime_error("no store has sales in May 2024");
    return loja;
}

// The search's text with the function replaced by the pending sales of the day (all of them
// for a row without a summary, those of its summary otherwise), counted by two joins over
// the same store and month.
QByteArray comJuncoes(const QString& traduzido, const QString& loja)
{
    // The call as the translator wrote it (the owner prefix gone, its blanks its own).
    const QRegularExpression chamada(QStringLiteral("fn_StatusConciliacaoVendas\\s*\\([^)]*\\)"),
                                     QRegularExpression::CaseInsensitiveOption);
    const QString pendentes = QStringLiteral(
        "(SELECT t.Adm_Codigo_Admin AS adm, t.CSint_Data_Contabil AS dia, %1 COUNT(*) AS n FROM CNC_CONCIL_TRANSACAO t "
        "LEFT JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id WHERE t.Loj_Numero_Loja = %2 AND t.CSint_Data_Contabil "
        ">= '2024-05-01' AND t.CSint_Data_Contabil < '2024-06-01' AND COALESCE(t.CSint_Conc_Admin_Mov_Vendas, '  ') NOT "
        "IN ('00', 'CM') GROUP BY t.Adm_Codigo_Admin, t.CSint_Data_Contabil%3)");
    QString sql = traduzido;
    const QRegularExpressionMatch achada = chamada.match(sql);
    if (!achada.hasMatch())
        throw std::runtime_error("the store view's text does not call the function");
    sql.replace(achada.capturedStart(), achada.capturedLength(),
                QStringLiteral("CASE WHEN (CASE WHEN grid.PRec_Numero_RO IS NULL THEN pd.n ELSE pr.n END) > 0 THEN ' ' "
                               "ELSE 'C' END"));
    const QString juncoes =
        QStringLiteral(" LEFT JOIN ") + pendentes.arg(QString(), loja, QString())
        + QStringLiteral(" pd ON pd.adm = grid.Adm_Codigo_Admin AND pd.dia = grid.data_transacao LEFT JOIN ")
        + pendentes.arg(QStringLiteral("d.CDet_Numero_RV AS rv,"), loja, QStringLiteral(", d.CDet_Numero_RV"))
        + QStringLiteral(" pr ON pr.adm = grid.Adm_Codigo_Admin AND pr.dia = grid.data_transacao AND pr.rv = "
                         "grid.PRec_Numero_RO");
    const QRegularExpression deGrid(QStringLiteral("VW_LJ_PREVISAO_RECEBTO_GRID\\s+grid"),
                                    QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch origem = deGrid.match(sql);
    if (!origem.hasMatch())
        throw std::runtime_error("the store view's text does not read the view");
    sql.insert(origem.capturedEnd(), juncoes);
    return sql.toUtf8();
}

FigureResult storeViewSearch()
{
    const GeneratedBusiness& business = generatedBusiness();
    ClienteGerado cliente(business);
    const auto raw = dbengine::DatabaseHandle::open(business.file(), false);
    const QString loja = lojaDoMes(raw->db());

    frmPrevRecLoja form;
    form.chkIntervaloPagto->setChecked(false);
    form.chkIntervaloPagtoAdm->setChecked(false);
    form.dtpInicialMovto->setDate(QDate(2024, 5, 1));
    form.dtpFinalMovto->setDate(QDate(2024, 5, 31));
    // The store alone: its hierarchy would add the stores below it.
    recebiveis::FiltroPrevisaoLoja filtro;
    filtro.loja = loja;
    filtro.movimento = {true, QDate(2024, 5, 1), QDate(2024, 5, 31)};
    recebiveis::ApoioRecebiveis apoio{QStringLiteral("Raizu"), true, true, {}, loja};
    form.dcLoja->setBoundText(loja);

    int linhasLista = 0;
    cliente.aoMostrar = [&linhasLista](QDialog& lista) {
        auto* grade = lista.findChild<GradeDados*>(QStringLiteral("dgCons"));
        linhasLista = grade->model()->rowCount();
    };
    const QString sql = recebiveis::sqlPrevisaoLoja(filtro, apoio, cliente.strConexao());
    const QByteArray baseline =
        comJuncoes(dbengine::translateSql(sql, dbengine::Dialect::SqlServer).sql, loja);
    int linhasRaw = 0;
    const Timings t = bestOfBoth(
        kRounds, [&] { form.cmdLocalizar->click(); },
        [&] {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(raw->db(), baseline.constData(), -1, &stmt, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(raw->db()));
            linhasRaw = 0;
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                    sqlite3_column_text(stmt, i);
                ++linhasRaw;
            }
            sqlite3_finalize(stmt);
        });
    if (linhasLista != linhasRaw || linhasLista == 0)
        throw std::runtime_error("the list and the raw query read different rows");
    benchNote(QStringLiteral("store view of store %1, %2 rows to the list's first screen %3 ms, raw with joins %4 ms")
                  .arg(loja)
                  .arg(linhasLista)
                  .arg(t.ours * 1e3, 0, 'f', 1)
                  .arg(t.baseline * 1e3, 0, 'f', 1));
    return {t.ratio(), 2.0};
}

const FigureRegistration registration("store_view_search", storeViewSearch);

} // namespace
