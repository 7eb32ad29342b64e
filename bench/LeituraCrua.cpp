#include "LeituraCrua.h"

#include <sqlite3.h>
#include <stdexcept>

namespace {

std::size_t leLinha(sqlite3_stmt* stmt)
{
    std::size_t bytes = 0;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER: bytes += std::size_t(sqlite3_column_int64(stmt, i) & 1) + 8; break;
        case SQLITE_FLOAT: bytes += sqlite3_column_double(stmt, i) > 0 ? 8 : 7; break;
        case SQLITE_TEXT: bytes += sqlite3_column_text(stmt, i) ? std::size_t(sqlite3_column_bytes(stmt, i)) : 0; break;
        default: break;
        }
    }
    return bytes;
}

} // namespace

LeituraCrua leTudoCru(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    LeituraCrua lido;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        lido.bytes += leLinha(stmt);
        ++lido.linhas;
    }
    sqlite3_finalize(stmt);
    return lido;
}
