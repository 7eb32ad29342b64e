// store_view_search: the store view of the forecast for one store and one month of movement
// on the generated million transactions, from the click on Localizar to the first screen of
// its list painted offscreen (the query, whose sales status joins the open sales of each
// administrator, store and movement day and of each summary of that day, the five totals,
// the list's load), against the same joined query, as the engine translates it, run through
// a raw sqlite3_stmt (goal <= 2).

#include "ClienteGerado.h"
#include "Figure.h"
#include "GeneratedBusiness.h"
#include "LeituraCrua.h"

#include "dbengine/DatabaseHandle.h"
#include "receivables/ConsultaRecebiveis.h"
#include "receivables/frmPrevRecLoja.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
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
    return buscaContraCrua(business.file(), sql, kRounds, [&] { form.cmdLocalizar->click(); }, linhasLista,
                           QStringLiteral("store view of store %1").arg(loja), 2.0);
}

const FigureRegistration registration("store_view_search", storeViewSearch);

} // namespace
