// mass_grid_load: 100,000 transactions of the generated million into the transaction mass
// grid, from the query through the connection class to its first screen painted offscreen,
// against running the same SQL text, as the engine translates it, through a raw
// sqlite3_stmt that reads every value of every row (goal <= 2). Beside it, in the notes,
// inverting every tick of those 100,000 rows from the header's tick cell (goal < 100 ms).

#include "ClienteGerado.h"
#include "Figure.h"
#include "GeneratedBusiness.h"

#include "dbengine/DatabaseHandle.h"
#include "dbengine/dialect/Dialect.h"
#include "manual/frmConcilMassa.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/selecao/SelecaoConcil.h"

#include <QElapsedTimer>
#include <QImage>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// Used both as the round count of the timed comparison and as the number of timed inversions.
constexpr int kRounds = 5;
constexpr int kLinhas = 100000;

// Written in the SqlServer dialect (TOP, case). The grid's connection takes it as it is, while the
// baseline gets it translated. Numero_Parcelas is filled only for plan '03' and is NULL otherwise.
const QString kSql = QStringLiteral(
    "SELECT TOP 100000 grid.*, case when CSint_Tipo_Plano = '03' then CSint_Numero_Parcelas else Null end as "
    "Numero_Parcelas, 0 AS CParc_Numero_Parcela FROM VW_Concil_Sintetica_GRID grid");

// Fetches every column of the current row and adds a size that depends on each value: 8 or 9 for
// an integer by its low bit, 8 or 7 for a float by its sign, the byte length for text, nothing
// otherwise. The total therefore rests on every value read.
std::size_t leValores(sqlite3_stmt* stmt)
{
    std::size_t bytes = 0;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER: bytes += std::size_t(sqlite3_column_int64(stmt, i) & 1) + 8; break;
        case SQLITE_FLOAT: bytes += sqlite3_column_double(stmt, i) > 0 ? 8 : 7; break;
        case SQLITE_TEXT: bytes += std::size_t(sqlite3_column_bytes(stmt, i)); break;
        default: break;
        }
    }
    return bytes;
}

FigureResult massGridLoad()
{
    const GeneratedBusiness& business = generatedBusiness();
    ClienteGerado cliente(business);
    // The shared flags and total are set before any load, so every round of carrega starts from
    // the same values.
    gbMassaLote = false;
    gbVisaoParcela = false;
    gdValorTotal = 0;

    int linhasGrade = 0;
    // Starts high so that the first timed inversion replaces it through std::min; afterwards it
    // holds the fastest inversion in milliseconds.
    double inverte = 1e9;
    // The query goes into the shared grsConsulta before the form is made. Rendering into an image
    // paints the first screen offscreen. The recordset is released at the end, so no round keeps
    // the previous one.
    const auto carrega = [&](bool inverter) {
        grsConsulta = goConexao->ExecutarQuerySQL(kSql, cliente.strConexao());
        frmConcilMassa massa;
        massa.show();
        QImage tela(massa.size(), QImage::Format_ARGB32_Premultiplied);
        massa.render(&tela);
        linhasGrade = massa.fgCons->linhasDados();
        if (inverter) {
            QElapsedTimer relogio;
            relogio.start();
            massa.fgCons->inverteTodas();
            inverte = std::min(inverte, double(relogio.nsecsElapsed()) / 1e6);
        }
        massa.hide();
        grsConsulta.reset();
    };

    // Translated once, outside the timing, so the baseline measures only the prepare, step and
    // read.
    const QByteArray traduzido = dbengine::translateSql(kSql, dbengine::Dialect::SqlServer).sql.toUtf8();
    const auto raw = dbengine::DatabaseHandle::open(business.file(), false);
    int linhasRaw = 0;
    std::size_t bytes = 0;
    const Timings t = bestOfBoth(
        kRounds, [&] { carrega(false); },
        [&] {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(raw->db(), traduzido.constData(), -1, &stmt, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(raw->db()));
            // Reset on each run, so the check sees one run's rows, while `bytes` keeps adding
            // across runs.
            linhasRaw = 0;
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                bytes += leValores(stmt);
                ++linhasRaw;
            }
            sqlite3_finalize(stmt);
        });
    // Checked after the timing, on the last run of each side.
    if (linhasGrade != kLinhas || linhasRaw != kLinhas)
        throw std::runtime_error("mass_grid_load: the grid and the baseline did not read 100,000 rows");
    // The inversion is timed in separate loads, so it never counts in t.ours.
    for (int i = 0; i < kRounds; ++i)
        carrega(true);
    benchNote(QStringLiteral("mass grid: 100,000 rows loaded and painted in %1 ms, read raw in %2 ms (%3 bytes read)")
                  .arg(t.ours * 1000, 0, 'f', 1)
                  .arg(t.baseline * 1000, 0, 'f', 1)
                  .arg(bytes / std::size_t(kRounds)));
    benchNote(QStringLiteral("mass_grid_invert %1 ms on 100,000 rows (goal < 100 ms)").arg(inverte, 0, 'f', 2));
    return FigureResult{t.ratio(), 2};
}

const FigureRegistration registration("mass_grid_load", massGridLoad);

} // namespace
