/*
 * Derives the anticipations in one SQL statement from the forecasts already in
 * CNC_PREVISAO_RECEBIMENTO, so it must run after those rows exist. INSERT OR IGNORE skips rows
 * whose key is already present instead of failing, and any SQLite error becomes a
 * std::runtime_error.
 */
#include "generator/Antecipacoes.h"

#include <sqlite3.h>
#include <stdexcept>

namespace volume {

qint64 gravaAntecipacoes(sqlite3* db)
{
    // Worked example: the forecast with PRec_Id 34 passes 34 % 17 = 0. Dias = 5 + 34 % 20 = 19,
    // and with 1000.00 left after the fee, Desconto = 1000 × 19 × 0.0006 = 11.40. The payment date
    // is 19 days before the due date.
    static const char* const sql =
        "INSERT OR IGNORE INTO CNC_ANTECIPACAO (Adm_Codigo_Admin, Loj_Numero_Loja, Prod_Codigo, Ant_Numero_RV,"
        " Ant_Codigo_Identificador, Ant_Data_Vencimento, Ant_Data_Pagamento, Ant_Valor_Bruto, Ant_Desconto_Taxa_Adm,"
        " Ant_Desconto_Antecipacao, Ant_Valor_Liquido)"
        " SELECT Adm_Codigo_Admin, Loj_Numero_Loja, Prod_Codigo, PRec_Numero_RO, 'ANT' || PRec_Id, PRec_Data_Pag,"
        "        date(PRec_Data_Pag, '-' || Dias || ' days') || ' 00:00:00', PRec_Valor_Bruto, PRec_Valor_Comissao, Desconto,"
        "        ROUND(PRec_Valor_Bruto - PRec_Valor_Comissao - Desconto, 2)"
        "   FROM (SELECT p.*, 5 + p.PRec_Id % 20 AS Dias,"
        "                ROUND((p.PRec_Valor_Bruto - p.PRec_Valor_Comissao) * (5 + p.PRec_Id % 20) * 0.0006, 2) AS Desconto"
        "           FROM CNC_PREVISAO_RECEBIMENTO p"
        "          WHERE p.PRec_Id % 17 = 0 AND p.PRec_Numero_Parcela <= 1 AND p.PRec_Valor_Bruto > 0)";
    char* erro = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        const std::string texto = erro ? erro : "anticipations";
        sqlite3_free(erro);
        throw std::runtime_error(texto);
    }
    // Counts only the rows this statement inserted, so forecasts skipped by OR IGNORE are not
    // counted.
    return sqlite3_changes(db);
}

} // namespace volume
