// The transaction list's figures on a million rows of the list's shape (its grid's
// columns and its keys), built in memory:
//   list_sort    a header click of the list's grid sorting the rows by the store name, by
//                the value and by the date and time, the slowest of the three, in seconds
//                (goal <= 0.5: well under a second);
//   list_memory  what the rows and their sorted order hold while the sort runs (the
//                result's cells, the visible rows, the sort's keys) against the rows' own
//                size, their cells' bytes (goal <= 2).

#include "Figure.h"

#include "platform/ado/Recordset.h"
#include "shell/widgets/GradeDados.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>

namespace {

constexpr int kLinhas = 1000000;
constexpr int kRodadas = 3;
// What the sort holds a row beyond the rows themselves: its key (32 bytes), the new order
// (4) and the visible rows it replaces (4).
constexpr std::size_t kSortPorLinha = 40;

std::shared_ptr<dbengine::ResultSet> lista()
{
    using dbengine::ColumnType;
    auto rs = std::make_shared<dbengine::ResultSet>(std::vector<dbengine::Column>{
        {"NSU_Admin", ColumnType::Integer},         {"Conc_NSU_Admin", ColumnType::Integer},
        {"Adm_Codigo_Admin", ColumnType::Text},     {"Adm_Nome_Administradora", ColumnType::Text},
        {"Loj_Nome_Loja", ColumnType::Text},        {"Conc_Data_Transacao", ColumnType::DateTime},
        {"Valor_Valido", ColumnType::Decimal},      {"Numero_Parcelas", ColumnType::Integer},
        {"CSint_Numero_Parcelas", ColumnType::Integer}, {"CSint_Status_Tef", ColumnType::Text},
        {"CSint_Status_Adm", ColumnType::Text},     {"Conc_Admin_Mov_Vendas", ColumnType::Text},
        {"Conc_Admin_Mov_Financ", ColumnType::Text}, {"Conc_Admin_Mov_Banco", ColumnType::Text},
        {"CSint_Conc_Loja_Tef", ColumnType::Text},  {"CSint_Status_DV_Valor", ColumnType::Text},
        {"CSint_Status_DV_Taxa", ColumnType::Text}, {"CSint_Status_DV_Pag", ColumnType::Text},
        {"Origem_Admin", ColumnType::Text},         {"Origem_Loja", ColumnType::Text},
        {"Origem_Tef", ColumnType::Text},           {"Conc_Admin_Evt_Fut", ColumnType::Text},
        {"Mod_Descricao", ColumnType::Text},
    });
    const QDateTime inicio(QDate(2023, 7, 1), QTime(8, 0));
    const QVariant nulo;
    for (int i = 0; i < kLinhas; ++i) {
        const int k = int((qint64(i) * 7919) % kLinhas);
        const int parcelas = k % 5 == 0 ? 1 + k % 12 : 1;
        rs->appendRow({qlonglong(100000 + k), qlonglong(100000 + k), QStringLiteral("%1").arg(k % 40, 2, 10, QChar('0')),
                       QStringLiteral("Administradora %1").arg(k % 40), QStringLiteral("Loja %1").arg(k % 3000),
                       inicio.addSecs(qint64(i) * 31), (k % 500000) / 100.0, parcelas > 1 ? QVariant(qlonglong(parcelas)) : nulo,
                       qlonglong(parcelas), QStringLiteral("C"), QStringLiteral("C"), k % 4 ? QStringLiteral("00") : QStringLiteral("  "),
                       QStringLiteral("  "), QStringLiteral("  "), k % 3 ? QStringLiteral("00") : QStringLiteral("  "),
                       k % 17 ? nulo : QVariant(QStringLiteral("X")), nulo, nulo, QStringLiteral("*"),
                       k % 2 ? QVariant(QStringLiteral("*")) : nulo, QStringLiteral("*"), QStringLiteral("  "), nulo});
    }
    return rs;
}

// The bytes of the cells: texts as stored, 8 for a number.
std::size_t tamanhoDasLinhas(const dbengine::ResultSet& rs)
{
    std::size_t bytes = 0;
    for (int r = 0; r < rs.rowCount(); ++r)
        for (int c = 0; c < rs.columnCount(); ++c) {
            const dbengine::RawCell celula = rs.raw(r, c);
            if (celula.kind == dbengine::RawCell::Kind::Text)
                bytes += std::size_t(celula.length);
            else if (celula.kind != dbengine::RawCell::Kind::Null)
                bytes += 8;
        }
    return bytes;
}

struct Medidas {
    double segundos = 0;
    double memoria = 0;
};

const Medidas& medidas()
{
    static const Medidas m = [] {
        const auto linhas = lista();
        const auto rs = std::make_shared<ado::Recordset>(linhas);
        GradeDados grade;
        grade.resize(1024, 700);
        grade.setDataSource(rs);
        Medidas resultado;
        for (const char* campo : {"Loj_Nome_Loja", "Valor_Valido", "Conc_Data_Transacao"}) {
            const int coluna = linhas->columnIndex(QLatin1String(campo));
            double melhor = 1e300;
            for (int i = 0; i < kRodadas; ++i) {
                grade.modelo()->sort(0); // another order first, as between two clicks
                QElapsedTimer relogio;
                relogio.start();
                grade.modelo()->sort(coluna);
                grade.sincroniza();
                melhor = std::min(melhor, double(relogio.nsecsElapsed()) / 1e9);
            }
            benchNote(QStringLiteral("sorting 1,000,000 rows by %1: %2 ms").arg(QLatin1String(campo)).arg(melhor * 1000, 0, 'f', 1));
            resultado.segundos = std::max(resultado.segundos, melhor);
        }
        const std::size_t dados = tamanhoDasLinhas(*linhas);
        const std::size_t guardado = linhas->memoryUsage() + std::size_t(kLinhas) * kSortPorLinha;
        benchNote(QStringLiteral("rows' cells %1 MB, held with the sort %2 MB").arg(double(dados) / 1e6, 0, 'f', 1).arg(double(guardado) / 1e6, 0, 'f', 1));
        resultado.memoria = double(guardado) / double(dados);
        return resultado;
    }();
    return m;
}

const FigureRegistration ordenacao("list_sort", [] { return FigureResult{medidas().segundos, 0.5}; });
const FigureRegistration memoria("list_memory", [] { return FigureResult{medidas().memoria, 2}; });

} // namespace
