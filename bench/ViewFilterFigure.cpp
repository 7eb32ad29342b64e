// view_filter: the transaction inquiry's view filtered by administrator and a one-month
// period on the generated million transactions, run through the engine as the inquiry
// sends it and read to the end, against the same query written by hand on the base
// tables through a raw sqlite3_stmt that reads every value (goal <= 1.5).

#include "Figure.h"
#include "GeneratedBusiness.h"

#include "dbengine/DatabaseHandle.h"

#include <sqlite3.h>
#include <stdexcept>

namespace {

// Rounds passed to bestOfBoth for each side: the engine's read of the view and the raw read by
// hand.
constexpr int kRounds = 5;

// Written in the SQL Server dialect the inquiry sends (CONVERT with style 103, day first, and a
// .997 end of day), so it runs only through the engine's session. The raw side runs kByHand, which
// has the same filter in ISO dates.
const char* const kInquiry =
    "          SELECT grid.*, case when CSint_Tipo_Plano = '03' then CSint_Numero_Parcelas else Null end as Numero_Parcelas, "
    "0 AS CParc_Numero_Parcela  FROM VW_Concil_Sintetica_GRID  grid   WHERE  grid.Adm_Codigo_Admin = '01' AND "
    "Conc_Data_Transacao BETWEEN CONVERT(DATETIME, '01/05/2024 00:00:00', 103)     AND CONVERT(DATETIME, '31/05/2024 "
    "23:59:59.997', 103) ORDER BY Conc_Data_Transacao ";

// The same rows and columns, joined by hand.
const char* const kByHand =
    "SELECT t.Conc_NSU_Admin, t.Conc_NSU_Admin, t.Adm_Codigo_Admin, t.Conc_Data_Transacao, a.Adm_Nome_Administradora,"
    " t.Loj_Numero_Loja, l.Loj_Nome_Loja, CASE WHEN t.CSint_Valor_Admin > 0 THEN t.CSint_Valor_Admin WHEN t.CSint_Valor_Tef > 0"
    " THEN t.CSint_Valor_Tef ELSE t.CSint_Valor_Loja END, t.CSint_Numero_Parcelas, t.CSint_Tipo_Plano, t.CSint_Status_Tef,"
    " t.CSint_Status_Adm, t.CSint_Conc_Admin_Mov_Vendas, t.CSint_Conc_Admin_Mov_Financ, t.CSint_Conc_Admin_Mov_Banco,"
    " t.CSint_Conc_Loja_Tef, t.CSint_Conc_Admin_Evt_Fut, t.CSint_Status_DV_Valor, t.CSint_Status_DV_Taxa, t.CSint_Status_DV_Pag,"
    " CASE WHEN t.CSint_AProc_Origem_Vendas IS NOT NULL THEN '*' END, CASE WHEN t.CSint_AProc_Origem_Loja IS NOT NULL THEN '*' END,"
    " CASE WHEN t.CSint_AProc_Origem_Tef IS NOT NULL THEN '*' END, mo.Mod_Descricao, t.CSint_Valor_Loja, t.CSint_Valor_Admin,"
    " t.CSint_Valor_Tef, t.CSint_Info_Transacao, t.CSint_AProc_Origem_Loja, t.CSint_AProc_Origem_Vendas,"
    " t.CSint_AProc_Origem_Financ, t.CSint_AProc_Origem_Banco, t.CSint_AProc_Origem_Evt_Fut, t.CSint_AProc_Origem_Tef,"
    " t.CSint_Codigo_Resposta, d.CDet_Numero_RV, t.Prod_Codigo, t.CSint_PDV, d.CDet_Operador_PDV, d.CDet_Ident_Terminal,"
    " t.CSint_Data_Contabil, d.CDet_Data_Terminal, t.CSint_Tipo_Captura, d.CDet_Modo_Entrada, d.CDet_Modalidade_Pagto,"
    " d.CDet_Cod_Processamento, d.InstF_Codigo_Inst_Financ, d.CDet_Valor_Acrescimo, t.CSint_Codigo_Autorizacao,"
    " t.CSint_Data_Prev_Pag, d.CDet_Data_Pag_RV, t.CSint_NSU_Tef, d.CDet_Maquineta, t.CSint_Flag_Exportado, t.Conc_Data_Lote,"
    " CASE WHEN t.CSint_Tipo_Plano = '03' THEN t.CSint_Numero_Parcelas END, 0"
    "  FROM CNC_CONCIL_TRANSACAO t"
    "  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = t.Adm_Codigo_Admin"
    "  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = t.Loj_Numero_Loja"
    "  LEFT JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id"
    "  LEFT JOIN CNC_MODALIDADE mo ON mo.Mod_Codigo = d.CDet_Modalidade_Pagto"
    " WHERE t.Adm_Codigo_Admin = '01' AND t.Conc_Data_Transacao BETWEEN '2024-05-01 00:00:00' AND '2024-05-31 23:59:59.997'"
    " ORDER BY t.Conc_Data_Transacao";

// Reads every column of the current row so the raw side fetches each value as the engine does, and
// returns the bytes it saw: 8 for an integer or a float, the text's length for text. For example,
// an integer, a 10-byte text and a NULL give 8 + 10 + 0 = 18.
std::size_t readRow(sqlite3_stmt* stmt)
{
    std::size_t bytes = 0;
    // The column count is asked again on each pass; it stays the same for one prepared statement.
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            bytes += sizeof(sqlite3_column_int64(stmt, i));
            break;
        case SQLITE_FLOAT:
            bytes += sizeof(sqlite3_column_double(stmt, i));
            break;
        case SQLITE_TEXT:
            // sqlite3_column_text is called before sqlite3_column_bytes, so the length is that of
            // the UTF-8 text just fetched. A null pointer adds 0.
            bytes += sqlite3_column_text(stmt, i) ? std::size_t(sqlite3_column_bytes(stmt, i)) : 0;
            break;
        // NULLs and blobs add nothing to the count.
        default:
            break;
        }
    }
    return bytes;
}

FigureResult viewFilter()
{
    const GeneratedBusiness& business = generatedBusiness();
    const auto session = business.database.openSession();
    const auto raw = dbengine::DatabaseHandle::open(business.file(), false);
    sqlite3_stmt* stmt = nullptr;
    // Prepared once outside the timed rounds. Each round then only steps the statement and resets
    // it.
    if (sqlite3_prepare_v2(raw->db(), kByHand, -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(raw->db()));
    int engineRows = 0, rawRows = 0;
    std::size_t bytes = 0;
    const Timings timings = bestOfBoth(
        kRounds, [&] { engineRows = session->execute(QString::fromLatin1(kInquiry)).rows->rowCount(); },
        [&] {
            // The row count starts again in each round, so it holds the last round's rows. The
            // bytes keep adding up over every round.
            rawRows = 0;
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                bytes += readRow(stmt);
                ++rawRows;
            }
            // Rewinds the statement so the next round reads from the first row again.
            sqlite3_reset(stmt);
        });
    sqlite3_finalize(stmt);
    // Both sides must give the same number of rows, and at least one. Otherwise the timings would
    // compare different reads or two empty ones.
    if (engineRows != rawRows || engineRows == 0)
        throw std::runtime_error("the view and the query by hand give different rows");
    // Only the last digit of the bytes summed over every round is printed. It keeps readRow's
    // result in use.
    benchNote(QStringLiteral("%1 rows of one administrator in one month: view through the engine %2 ms, by hand %3 ms (%4)")
                  .arg(engineRows).arg(timings.ours * 1e3, 0, 'f', 1).arg(timings.baseline * 1e3, 0, 'f', 1).arg(bytes % 10));
    // The figure is the timings' ratio, with 1.5 as its goal.
    return {timings.ratio(), 1.5};
}

const FigureRegistration registration("view_filter", viewFilter);

} // namespace
