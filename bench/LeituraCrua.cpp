/*
 * Gives the search figures their baseline by running a search's SQL text, translated as the engine
 * does, on a second handle to the base through a raw sqlite3_stmt. One reading only reads every
 * value (leTudoCru); the other also keeps the values in a plain table model shown in a QTableView
 * (leEMostraCru). buscaContraCrua and buscaContraLista time the caller's click against one of
 * these over the same rounds, passing entreCliques to bestOfBoth. Afterwards they check that both
 * sides read the same non-zero number of rows, note the times and return their ratio with the
 * caller's limit.
 */
#include "LeituraCrua.h"

#include "dbengine/DatabaseHandle.h"
#include "dbengine/dialect/Dialect.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QTableView>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

// Rows read into memory, one QVariant a value, as a plain table.
class ModeloCru : public QAbstractTableModel {
public:
    ModeloCru(std::vector<QVariant> valores, int colunas)
        : m_valores(std::move(valores))
        , m_colunas(colunas)
    {
    }
    // Values are stored row after row, so the row count is the number of values over the number of
    // columns: 6 values in 3 columns give 2 rows. A statement with no columns gives 0 rather than
    // a division by zero.
    int rowCount(const QModelIndex& = {}) const override { return m_colunas ? int(m_valores.size()) / m_colunas : 0; }
    int columnCount(const QModelIndex& = {}) const override { return m_colunas; }
    QVariant data(const QModelIndex& i, int papel) const override
    {
        // The index is row-major: with 3 columns, row 1, column 2 is value 5. Any role other than
        // DisplayRole gets an empty QVariant.
        return papel == Qt::DisplayRole ? m_valores[std::size_t(i.row() * m_colunas + i.column())] : QVariant();
    }

private:
    std::vector<QVariant> m_valores;
    int m_colunas;
};

// NULL and BLOB values both fall to the default case and become an invalid QVariant.
QVariant valorCru(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return qlonglong(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, i);
    case SQLITE_TEXT:
        // sqlite3_column_bytes, called after sqlite3_column_text, gives the length of that UTF-8
        // text without its terminator.
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)), sqlite3_column_bytes(stmt, i));
    default: return {};
    }
}

// Reads every column by its type and folds it into a sum that depends on the values themselves:
// integers count by their low bit and floats by their sign. Each read therefore has an effect on
// the result.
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

// Between two clicks the program's event loop runs what the last one left for it (the
// memory of the closed list goes back to the system there): without it, that work would
// fall inside the next click, in whatever pump of events came first (the progress window's
// in the middle of the search).
void entreCliques()
{
    QApplication::processEvents();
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

FigureResult buscaContraCrua(const QString& arquivo, const QString& sql, int rounds, const std::function<void()>& clique,
                             const int& linhasLista, const QString& rotulo, double limite)
{
    const QByteArray traduzido = dbengine::translateSql(sql, dbengine::Dialect::SqlServer).sql.toUtf8();
    const auto raw = dbengine::DatabaseHandle::open(arquivo, false);
    int linhasRaw = 0;
    std::size_t bytes = 0;
    const Timings t = bestOfBoth(
        rounds, clique,
        [&] {
            // Each round overwrites the row count but adds to the byte sum, which the note then
            // prints.
            const LeituraCrua lido = leTudoCru(raw->db(), traduzido);
            linhasRaw = lido.linhas;
            bytes += lido.bytes;
        },
        entreCliques);
    // Two empty results would also agree, so a count of zero rows throws as well.
    if (linhasLista != linhasRaw || linhasLista == 0)
        throw std::runtime_error("the list and the raw query read different rows");
    benchNote(QStringLiteral("%1 of %2 rows to the list's first screen %3 ms, raw sqlite3_stmt %4 ms (%5)")
                  .arg(rotulo)
                  .arg(linhasLista)
                  .arg(t.ours * 1e3, 0, 'f', 1)
                  .arg(t.baseline * 1e3, 0, 'f', 1)
                  .arg(bytes % 10));
    return {t.ratio(), limite};
}

int leEMostraCru(sqlite3* db, const QByteArray& sql, const QSize& tamanho)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    // The column count is read once, before stepping, and later divides the values into rows.
    const int colunas = sqlite3_column_count(stmt);
    std::vector<QVariant> valores;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int i = 0; i < colunas; ++i)
            valores.push_back(valorCru(stmt, i));
    sqlite3_finalize(stmt);
    // The values are moved into the model, not copied a second time.
    ModeloCru modelo(std::move(valores), colunas);
    // The view is declared after the model, so it is destroyed first at return and never outlives
    // the model it shows.
    QTableView tabela;
    tabela.setModel(&modelo);
    tabela.resize(tamanho);
    tabela.show();
    // Processing events here lets the shown view lay out and paint before the rows are counted,
    // which puts painting inside the timed round.
    QApplication::processEvents();
    return modelo.rowCount();
}

FigureResult buscaContraLista(const QString& arquivo, const QString& sql, int rounds, const std::function<void()>& clique,
                              const int& linhasLista, const QString& rotulo, double limite, const QSize& tamanho)
{
    const QByteArray traduzido = dbengine::translateSql(sql, dbengine::Dialect::SqlServer).sql.toUtf8();
    const auto raw = dbengine::DatabaseHandle::open(arquivo, false);
    int linhasRaw = 0;
    // Only the last round's row count is compared.
    const Timings t = bestOfBoth(rounds, clique, [&] { linhasRaw = leEMostraCru(raw->db(), traduzido, tamanho); }, entreCliques);
    if (linhasLista != linhasRaw || linhasLista == 0)
        throw std::runtime_error("the list and the raw query read different rows");
    benchNote(QStringLiteral("%1 of %2 rows to the list's first screen %3 ms, raw sqlite3_stmt shown in a plain table view %4 ms")
                  .arg(rotulo)
                  .arg(linhasLista)
                  .arg(t.ours * 1e3, 0, 'f', 1)
                  .arg(t.baseline * 1e3, 0, 'f', 1));
    return {t.ratio(), limite};
}
