// store_view_summary: one administrator's summary of 20,000 sales over 100 movement days,
// which the store view shows in 100 rows (one per day, each with its share of the summary's
// values), read whole through the engine, against the same parcels grouped plainly by
// movement day through a raw sqlite3_stmt (goal <= 10). The view shares the summary out in
// one pass over its parcels, not in one for each row it shows it in.

#include "BenchDatabase.h"
#include "Figure.h"

#include "dbengine/DatabaseHandle.h"

#include <QDir>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int kRounds = 5;
constexpr int kDays = 100;

// Store 30's sales of 2024-01-01 to 2024-04-09, all paid under summary RVG of 2024-04-15 on
// 2024-05-15, and the summary's forecast.
constexpr const char* kSummary = R"sql(
INSERT INTO CNC_PRODUTO (Prod_Codigo, Prod_Nome_Produto, Prod_Tipo_Receita) VALUES ('CC', 'Crédito', '');
INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora, Prod_Codigo, Adm_Resto_Parcelamento)
VALUES ('01', 'Cartão Alfa', 'CC', 'P');
INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Numero_Loja_Sup, Loj_Ind_Ativa) VALUES (30, 'Centro', NULL, 'S');
INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja,
    Prod_Codigo, CSint_Tipo_Plano, CSint_Valor_Admin, CSint_Valor_Loja, CSint_Numero_Parcelas, CSint_Data_Contabil)
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999)
SELECT 100000 + i, 100000 + i, '01', date('2024-01-01', '+' || (i % 100) || ' days') || ' 10:00:00', 30, 'CC', '01',
       10 + i % 97 + (i % 13) / 100.0, 10 + i % 97 + (i % 13) / 100.0, 1, date('2024-01-01', '+' || (i % 100) || ' days') || ' 00:00:00'
  FROM n;
INSERT INTO CNC_CONCIL_DETALHE (Conc_Id, CDet_Numero_RV, CDet_Data_RV, CDet_Data_Pag_RV)
SELECT Conc_Id, 'RVG', '2024-04-15 00:00:00', '2024-05-15 00:00:00' FROM CNC_CONCIL_TRANSACAO WHERE Loj_Numero_Loja = 30;
INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Data_Contabil, CParc_Data_Prev_Pag, CParc_Valor_Parcela,
    CParc_Valor_Liquido)
SELECT Conc_Id, 1, '2024-05-15 00:00:00', '2024-05-15 00:00:00', CSint_Valor_Loja, round(CSint_Valor_Loja * 0.97, 2)
  FROM CNC_CONCIL_TRANSACAO WHERE Loj_Numero_Loja = 30;
INSERT INTO CNC_PREVISAO_RECEBIMENTO (PRec_Id, Adm_Codigo_Admin, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag, Loj_Numero_Loja,
    Prod_Codigo, PRec_Numero_Parcela, PRec_Numero_Parcelas, PRec_Valor_Bruto, PRec_Valor_Liquido, PRec_Valor_Credito)
VALUES (1, '01', 'RVG', '2024-04-15 00:00:00', '2024-05-15 00:00:00', 30, 'CC', 0, 0, 1172466.31, 1137292.32, 1137000.01);
)sql";

FigureResult storeViewSummary()
{
    const BenchDatabase base(QStringLiteral(QUOVEN_SOURCE_TREE "/database"));
    // Written and read plainly through a handle that knows the database's collations.
    QString error;
    const auto raw = dbengine::DatabaseHandle::open(QDir(base.folder()).filePath(QStringLiteral("dados/bench.db")), false, &error);
    if (!raw || !raw->exec(kSummary, &error))
        throw std::runtime_error(error.toStdString());
    const auto session = base.openSession();
    const QString view = QStringLiteral("SELECT * FROM VW_LJ_PREVISAO_RECEBTO_GRID WHERE Loj_Numero_Loja = 30");
    sqlite3_stmt* plain = nullptr;
    if (sqlite3_prepare_v2(raw->db(),
                           "SELECT t.CSint_Data_Contabil, COUNT(*), SUM(ROUND(p.CParc_Valor_Parcela * 100)),"
                           " SUM(ROUND(p.CParc_Valor_Liquido * 100)) FROM CNC_CONCIL_TRANSACAO t"
                           " JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = t.Conc_Id WHERE t.Loj_Numero_Loja = 30"
                           " GROUP BY t.CSint_Data_Contabil",
                           -1, &plain, nullptr)
        != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(raw->db()));
    int rows = 0;
    int groups = 0;
    const Timings timings = bestOfBoth(
        kRounds, [&] { rows = session->execute(view).rows->rowCount(); },
        [&] {
            groups = 0;
            while (sqlite3_step(plain) == SQLITE_ROW)
                ++groups;
            sqlite3_reset(plain);
        });
    sqlite3_finalize(plain);
    if (rows != kDays || groups != kDays)
        throw std::runtime_error("the summary does not show in one row per movement day");
    benchNote(QStringLiteral("store_view_summary: a summary of 20,000 sales in %1 rows of the store view %2 s, its parcels "
                             "grouped plainly %3 s")
                  .arg(rows)
                  .arg(timings.ours, 0, 'f', 3)
                  .arg(timings.baseline, 0, 'f', 3));
    return {timings.ratio(), 10};
}

const FigureRegistration registration("store_view_summary", storeViewSummary);

} // namespace
