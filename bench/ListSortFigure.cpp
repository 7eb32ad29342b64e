// The transaction list's figures on a million rows of the list's shape (every column the
// inquiry's transaction view gives it), built in memory:
//   list_sort    a header click of the list's grid sorting the rows by the store name, by
//                the administrator's name, by the card number (a text of each row), by the
//                value and by the date and time, the slowest of the five, in seconds
//                (goal <= 0.5: well under a second);
//   list_memory  what the list holds while the sort runs (the result's cells, the visible
//                rows, the sort's keys) against the rows' own size, the bytes of their cells
//                (goal <= 2).

#include "Figure.h"

#include "platform/ado/Recordset.h"
#include "shell/widgets/GradeDados.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>

namespace {

// One million generated rows, which means a million keys for each sort.
constexpr int kLinhas = 1000000;
// Each sort is timed this many times, and the best time is kept.
constexpr int kRodadas = 3;
// What the sort holds a row beyond the rows themselves: its key (16 bytes), the new order
// (4) and the visible rows it replaces (4).
constexpr std::size_t kSortPorLinha = 24;

// Builds the list's rows in memory, one column for each pair in `colunas`, typed as the
// transaction view gives them; nothing is read from a database.
std::shared_ptr<dbengine::ResultSet> lista()
{
    using dbengine::ColumnType;
    const ColumnType i = ColumnType::Integer, d = ColumnType::Decimal, t = ColumnType::Text, h = ColumnType::DateTime;
    const std::vector<std::pair<const char*, ColumnType>> colunas = {
        {"NSU_Admin", i}, {"Conc_NSU_Admin", i}, {"Adm_Codigo_Admin", t}, {"Conc_Data_Transacao", h},
        {"Adm_Nome_Administradora", t}, {"Loj_Numero_Loja", i}, {"Loj_Nome_Loja", t}, {"Valor_Valido", d},
        {"CSint_Numero_Parcelas", i}, {"CSint_Tipo_Plano", t}, {"CSint_Status_Tef", t}, {"CSint_Status_Adm", t},
        {"Conc_Admin_Mov_Vendas", t}, {"Conc_Admin_Mov_Financ", t}, {"Conc_Admin_Mov_Banco", t}, {"CSint_Conc_Loja_Tef", t},
        {"Conc_Admin_Evt_Fut", t}, {"CSint_Status_DV_Valor", t}, {"CSint_Status_DV_Taxa", t}, {"CSint_Status_DV_Pag", t},
        {"Origem_Admin", t}, {"Origem_Loja", t}, {"Origem_Tef", t}, {"Mod_Descricao", t}, {"CSint_Valor_Loja", d},
        {"CSint_Valor_Admin", d}, {"CSint_Valor_Tef", d}, {"CSint_Info_Transacao", t}, {"CSint_AProc_Origem_Loja", i},
        {"CSint_AProc_Origem_Vendas", i}, {"CSint_AProc_Origem_Financ", i}, {"CSint_AProc_Origem_Banco", i},
        {"CSint_AProc_Origem_Evt_Fut", i}, {"CSint_AProc_Origem_Tef", i}, {"CSint_Codigo_Resposta", t},
        {"CDet_Numero_RV", t}, {"Prod_Codigo", t}, {"CSint_PDV", t}, {"CDet_Operador_PDV", t}, {"CDet_Ident_Terminal", t},
        {"CSint_Data_Contabil", h}, {"CDet_Data_Terminal", h}, {"CSint_Tipo_Captura", t}, {"CDet_Modo_Entrada", t},
        {"CDet_Modalidade_Pagto", t}, {"CDet_Cod_Processamento", t}, {"InstF_Codigo_Inst_Financ", t},
        {"CDet_Valor_Acrescimo", d}, {"CSint_Codigo_Autorizacao", t}, {"CSint_Data_Prev_Pag", h}, {"CDet_Data_Pag_RV", h},
        {"CSint_NSU_Tef", t}, {"CDet_Maquineta", t}, {"CSint_Flag_Exportado", i}, {"Conc_Data_Lote", h},
        {"Numero_Parcelas", i}, {"CParc_Numero_Parcela", i},
    };
    std::vector<dbengine::Column> definicao;
    for (const auto& [nome, tipo] : colunas)
        definicao.push_back({QLatin1String(nome), tipo});
    auto rs = std::make_shared<dbengine::ResultSet>(std::move(definicao));

    const QDateTime inicio(QDate(2023, 7, 1), QTime(8, 0));
    const QVariant nulo;
    const auto texto = [](const QString& s) { return QVariant(s); };
    for (int r = 0; r < kLinhas; ++r) {
        // 7919 shares no factor with 1,000,000, so mapping r to k shuffles 0..999,999 one-to-one
        // and each k appears once; row 1 gets k = 7919. The product is computed in qint64 because
        // 999,999 × 7919 is about 7.9e9, past the range of int.
        const int k = int((qint64(r) * 7919) % kLinhas);
        // One k in five gets 2 to 12 instalments (k = 15 gives 2 + 15 % 11 = 6); every other row
        // gets 1.
        const int parcelas = k % 5 == 0 ? 2 + k % 11 : 1;
        // Times rise by 31 seconds per row in r order, so the million rows cover about 359 days,
        // while the other values follow the shuffled k.
        const QDateTime quando = inicio.addSecs(qint64(r) * 31);
        const QDateTime dia(quando.date(), QTime(0, 0));
        // Values run from 0.00 to 4999.99 in steps of one cent.
        const double valor = (k % 500000) / 100.0;
        // Administrator codes run from "01" to "40", zero-padded to two digits so that they sort
        // as text in number order.
        const QString adm = QStringLiteral("%1").arg(1 + k % 40, 2, 10, QChar('0'));
        // File ids run from 1 to 9000, and one id is shared by several of the row's origin
        // columns.
        const QVariant arquivo = qlonglong(1 + k % 9000);
        // Values follow the order of `colunas`, with nulo filling the columns a row leaves empty.
        // The card text is "4" followed by k × 7919 padded to 15 digits, so k = 1 gives
        // 4000000000007919.
        rs->appendRow({qlonglong(100000 + k), qlonglong(100000 + k), adm, quando,
                       QStringLiteral("Administradora %1").arg(1 + k % 40), qlonglong(1 + k % 3000),
                       QStringLiteral("Loja %1").arg(1 + k % 3000), valor, qlonglong(parcelas),
                       texto(parcelas > 1 ? QStringLiteral("03") : QStringLiteral("01")), texto(QStringLiteral("C")),
                       texto(QStringLiteral("C")), texto(k % 4 ? QStringLiteral("00") : QStringLiteral("  ")),
                       texto(QStringLiteral("  ")), texto(QStringLiteral("  ")),
                       texto(k % 3 ? QStringLiteral("00") : QStringLiteral("  ")), texto(QStringLiteral("  ")),
                       k % 17 ? nulo : texto(QStringLiteral("X")), nulo, nulo, texto(QStringLiteral("*")),
                       k % 2 ? texto(QStringLiteral("*")) : nulo, texto(QStringLiteral("*")),
                       texto(QStringLiteral("Cartão de Crédito")), valor, valor, valor,
                       texto(QStringLiteral("4%1").arg(qint64(k) * 7919 % 1000000000000000LL, 15, 10, QChar('0'))),
                       k % 2 ? arquivo : nulo, arquivo, nulo, nulo, nulo, arquivo, texto(QStringLiteral("00")),
                       texto(QStringLiteral("%1").arg(k % 90000)), texto(QStringLiteral("CC")),
                       texto(QString::number(1 + k % 20)), nulo, texto(QStringLiteral("T%1").arg(k % 500)), dia, quando,
                       texto(QStringLiteral("02")), texto(QStringLiteral("020")), texto(QStringLiteral("05")),
                       texto(QStringLiteral("003000")), texto(QStringLiteral("0341")), nulo,
                       texto(QStringLiteral("%1").arg(k % 999999, 6, 10, QChar('0'))), dia.addDays(30), dia.addDays(30),
                       texto(QString::number(k)), texto(QStringLiteral("M%1").arg(k % 800)), nulo, dia,
                       parcelas > 1 ? QVariant(qlonglong(parcelas)) : nulo, qlonglong(0)});
    }
    return rs;
}

// The bytes of the cells: texts as stored, 8 for a number.
std::size_t tamanhoDasLinhas(const dbengine::ResultSet& rs)
{
    // Dates and any other cell that is neither text nor null also count 8 bytes, and null cells
    // count nothing.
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

// The results of the single run that both figures share.
struct Medidas {
    double segundos = 0;
    double memoria = 0;
};

const Medidas& medidas()
{
    // Built on the first call only, so list_sort and list_memory share one build and one set of
    // sorts, and whichever figure runs first pays for them.
    static const Medidas m = [] {
        const auto linhas = lista();
        const auto rs = std::make_shared<ado::Recordset>(linhas);
        GradeDados grade;
        // The grid is given a size so that it has visible rows to rebuild after each sort.
        grade.resize(1024, 700);
        grade.setDataSource(rs);
        Medidas resultado;
        for (const char* campo :
             {"Loj_Nome_Loja", "Adm_Nome_Administradora", "CSint_Info_Transacao", "Valor_Valido", "Conc_Data_Transacao"}) {
            const int coluna = linhas->columnIndex(QLatin1String(campo));
            // Starts far above any possible time so that the first round sets it.
            double melhor = 1e300;
            for (int i = 0; i < kRodadas; ++i) {
                grade.modelo()->sort(0); // another order first, as between two clicks
                QElapsedTimer relogio;
                relogio.start();
                // The timed part covers the model's sort and the grid's sincroniza that follows
                // it.
                grade.modelo()->sort(coluna);
                grade.sincroniza();
                melhor = std::min(melhor, double(relogio.nsecsElapsed()) / 1e9);
            }
            benchNote(QStringLiteral("sorting 1,000,000 rows by %1: %2 ms").arg(QLatin1String(campo)).arg(melhor * 1000, 0, 'f', 1));
            // The figure is the slowest of the five columns' best times.
            resultado.segundos = std::max(resultado.segundos, melhor);
        }
        const std::size_t dados = tamanhoDasLinhas(*linhas);
        // Adds 24 bytes for each of the million rows (24,000,000 bytes) to the rows' own memory,
        // for the sort's keys, new order and visible rows.
        const std::size_t guardado = linhas->memoryUsage() + std::size_t(kLinhas) * kSortPorLinha;
        benchNote(QStringLiteral("rows' cells %1 MB, held with the sort %2 MB").arg(double(dados) / 1e6, 0, 'f', 1).arg(double(guardado) / 1e6, 0, 'f', 1));
        // The held bytes over the cells' own bytes; the goal of 2 allows twice the size of the
        // cells.
        resultado.memoria = double(guardado) / double(dados);
        return resultado;
    }();
    return m;
}

// Both lambdas call medidas(), so each figure reads its own field of the one shared run.
const FigureRegistration ordenacao("list_sort", [] { return FigureResult{medidas().segundos, 0.5}; });
const FigureRegistration memoria("list_memory", [] { return FigureResult{medidas().memoria, 2}; });

} // namespace
