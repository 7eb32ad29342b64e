// The figures of the processed files, on the generated million transactions:
//
// missing_files: the expected files of one origin (a file from every store every day) that
// did not arrive over one year, with every active store, as the inquiry builds its list
// (the origin's schedule, then one call that works the list out), against one SQL text
// computing the same list read raw through a sqlite3_stmt (goal <= 3).
//
// discard_log_open: the discard log of one processed file with 100,000 discarded
// transactions, as the file's detail opens it (the source's procedure, then the list with
// its count and exact total to its first screen painted offscreen), against reading the same
// rows raw through a sqlite3_stmt (goal <= 1.5).

#include "ClienteGerado.h"
#include "Figure.h"
#include "GeneratedBusiness.h"
#include "LeituraCrua.h"

#include "dbengine/DatabaseHandle.h"
#include "files/ArquivosNaoProcessados.h"
#include "files/SelecaoArqProc.h"
#include "files/frmLogDescartes.h"
#include "shell/data/cConexaoSQL.h"

#include <QApplication>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// This is the number of rounds that bestOfBoth runs for each side of both figures in this file.
constexpr int kRounds = 5;

// This takes SQL text, so one call can run several statements through sqlite3_exec. SQLite's error
// message is copied into a std::string before sqlite3_free releases it, and then thrown.
void executaCru(sqlite3* db, const char* sql)
{
    char* erro = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        const std::string texto = erro ? erro : "sqlite error";
        sqlite3_free(erro);
        throw std::runtime_error(texto);
    }
}

FigureResult missingFiles()
{
    const GeneratedBusiness& business = generatedBusiness();
    ClienteGerado cliente(business);
    const QDate fim = GeneratedBusiness::kUntil;
    // The window is one year ending on kUntil, with both ends included: for an end of 30 June, the
    // start is 1 July of the year before.
    const QDate inicio = fim.addYears(-1).addDays(1);
    PedidoNaoProc pedido{QStringLiteral("LJ"), QStringLiteral("Vendas Lojas"), {}, true, QDateTime(inicio, QTime(9, 0)),
                         QDateTime(fim, QTime(9, 0))};
    // The days run from the start to the end at 09:00. They are crossed with every active store
    // and kept only when the origin's flag for that weekday is nonzero (strftime '%w' gives 0 for
    // Sunday). A day is dropped when a processed file of the store falls within it. Only %1 and %2
    // are placeholders for QString::arg, so '%w' reaches SQLite unchanged.
    const QByteArray cru =
        QStringLiteral(
            "WITH RECURSIVE dias (n, d) AS (SELECT 0, '%1 09:00:00' UNION ALL SELECT n + 1, datetime(d, '+1 day') FROM dias"
            " WHERE datetime(d, '+1 day') <= '%2 09:00:00')"
            " SELECT 'Vendas Lojas' AS Origem, l.Loj_Nome_Loja AS Loja, d.d AS datas"
            "   FROM CNC_ORIGEM_ARQUIVO o CROSS JOIN dias d CROSS JOIN CNC_LOJA l"
            "  WHERE o.Or_Codigo = 'LJ' AND l.Loj_Ind_Ativa = 'S'"
            "    AND CASE CAST(strftime('%w', d.d) AS INTEGER) WHEN 0 THEN o.Or_Domingo WHEN 1 THEN o.Or_Segunda"
            "        WHEN 2 THEN o.Or_Terca WHEN 3 THEN o.Or_Quarta WHEN 4 THEN o.Or_Quinta WHEN 5 THEN o.Or_Sexta"
            "        ELSE o.Or_Sabado END <> 0"
            "    AND NOT EXISTS (SELECT 1 FROM CNC_ARQUIVOS_PROCESSADOS ap WHERE ap.Or_Codigo = o.Or_Codigo"
            "        AND ap.Loj_Numero_Loja = l.Loj_Numero_Loja AND ap.AProc_Data_Movimento >= date(d.d)"
            "        AND ap.AProc_Data_Movimento < date(d.d, '+1 day'))"
            "  ORDER BY d.n, l.Loj_Numero_Loja")
            .arg(inicio.toString(Qt::ISODate), fim.toString(Qt::ISODate))
            .toUtf8();
    const auto raw = dbengine::DatabaseHandle::open(business.file(), false);
    int nossas = 0, cruas = 0;
    std::size_t bytes = 0;
    // Our side counts the records of the list the inquiry builds; the baseline reads every row of
    // the raw query through leTudoCru.
    const Timings t = bestOfBoth(
        kRounds, [&] { nossas = fnListaArquivosNaoProcessados(pedido).lista->recordCount(); },
        [&] {
            const LeituraCrua lido = leTudoCru(raw->db(), cru);
            cruas = lido.linhas;
            // The byte total only feeds the last figure of the note, bytes % 10.
            bytes += lido.bytes;
        });
    // Both sides must find the same number of rows. A count of zero also fails, since two empty
    // lists would prove nothing.
    if (nossas != cruas || nossas == 0)
        throw std::runtime_error("the missing-files list and the raw query found different rows");
    benchNote(QStringLiteral("missing files of one origin over a year: %1 rows in %2 ms, raw sqlite3_stmt %3 ms (%4)")
                  .arg(nossas)
                  .arg(t.ours * 1e3, 0, 'f', 1)
                  .arg(t.baseline * 1e3, 0, 'f', 1)
                  .arg(bytes % 10));
    return {t.ratio(), 3};
}

FigureResult discardLogOpen()
{
    constexpr int kDescartes = 100000;
    const GeneratedBusiness& business = generatedBusiness();
    const auto raw = dbengine::DatabaseHandle::open(business.file(), false);
    // One file of the chain's sales with its 100,000 discarded transactions, taken away
    // again at the end so that the other figures find the business as generated.
    executaCru(raw->db(),
               "INSERT INTO CNC_ARQUIVOS_PROCESSADOS (AProc_Id, Or_Codigo, Loj_Numero_Loja, AProc_Data_Movimento,"
               " AProc_Num_Seq_Arquivo, AProc_Num_Seq_Proc, AProc_Nome_Arquivo, AProc_Data_Entrada, Aproc_Ind_Status)"
               " SELECT MAX(AProc_Id) + 1, 'AD', 1, '2024-06-29 23:59:00', 99, 1, 'BENCH.TXT', '2024-06-30 02:00:00', 'E'"
               " FROM CNC_ARQUIVOS_PROCESSADOS;"
               "WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)"
               " INSERT INTO CNC_DESC_CONCIL (AProc_Id, DConc_Sequencial, DConc_Data_Ocorrencia, DConc_Ocorrencia,"
               " Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja_Concil, CSint_Info_Transacao,"
               " CSint_Valor_Tef, CSint_Valor_Admin, CSint_Valor_Loja, CSint_Numero_Parcelas, Prod_Codigo, CSint_Tipo_Plano)"
               " SELECT (SELECT MAX(AProc_Id) FROM CNC_ARQUIVOS_PROCESSADOS), i, '2024-06-30 02:01:00', 'Loja não cadastrada',"
               " 800000 + i, '01', '2024-06-29 10:00:00', 1 + i % 40, '4000001234567890=2512', i % 9000 / 100.0,"
               " CASE WHEN i % 3 = 0 THEN NULL ELSE i % 7000 / 100.0 END, 12.5, 1, '01', '01' FROM n;");
    // The destructor deletes the processed file by its name 'BENCH.TXT' when the function leaves,
    // also when a check throws. Its SQLite errors are not reported.
    struct Limpa {
        sqlite3* db;
        ~Limpa()
        {
            sqlite3_exec(db, "DELETE FROM CNC_ARQUIVOS_PROCESSADOS WHERE AProc_Nome_Arquivo = 'BENCH.TXT'", nullptr, nullptr,
                         nullptr);
        }
    } limpa{raw->db()};

    ClienteGerado cliente(business);
    // These globals are set to the key of the file inserted above (AD, store 1, 2024-06-29 23:59,
    // file sequence 99, process 1) before the command text is built from fnArgumentosArqProc.
    gsAProcOrigem = QStringLiteral("AD");
    glAProcLoja = 1;
    gdAProcDataMov = QDateTime(QDate(2024, 6, 29), QTime(23, 59));
    glAProcSeqArquivo = 99;
    glAProcSeqProc = 1;
    const QString comando = QStringLiteral("CNC_CONS_DESC_CONCIL ") + fnArgumentosArqProc() + QStringLiteral(", NULL");
    // The raw query filters on the same key and orders by the discard sequence. Valor_Valido takes
    // the administrator value if it is above zero, otherwise the TEF value if above zero,
    // otherwise the store value. For i = 3 the administrator value is NULL, so the comparison is
    // not true and the TEF value 0.03 is used.
    const QByteArray cru =
        "SELECT grid.*, grid.Adm_Nome_Administradora AS NOME_ADMINISTRADORA,"
        " CASE WHEN grid.CSint_Valor_Admin > 0 THEN grid.CSint_Valor_Admin WHEN grid.CSint_Valor_Tef > 0 THEN grid.CSint_Valor_Tef"
        " ELSE grid.CSint_Valor_Loja END AS Valor_Valido"
        " FROM VW_APROC_DESC_CONCIL grid WHERE grid.Or_Codigo = 'AD' AND grid.Loj_Numero_Loja = 1"
        " AND grid.AProc_Data_Movimento = '2024-06-29 23:59:00' AND grid.AProc_Num_Seq_Arquivo = 99"
        " AND grid.AProc_Num_Seq_Proc = 1 ORDER BY grid.DConc_Sequencial";
    int linhas = 0, cruas = 0;
    qint64 total = 0;
    std::size_t bytes = 0;
    const Timings t = bestOfBoth(
        kRounds,
        [&] {
            LiberaLogAoSair libera;
            // Every log source's flag is cleared, and then only the transactions log is loaded and
            // flagged, so the form has only that source to show.
            for (int f = 0; f < kFontesLog; ++f)
                fnFlagLog(FonteLog(f)) = false;
            grsLogTransacoes = goConexao->ExecutarSpSQL(comando, cliente.strConexao());
            gbLogTransacoes = true;
            frmLogDescartes lista;
            lista.resize(1000, 600);
            // The form is shown and the pending events are processed, which paints its first
            // screen offscreen before the count and the total are read.
            lista.show();
            QApplication::processEvents();
            linhas = lista.ocorrencias(FonteLog::Transacoes);
            total = lista.totalDecimos(FonteLog::Transacoes);
            lista.hide();
        },
        [&] {
            const LeituraCrua lido = leTudoCru(raw->db(), cru);
            cruas = lido.linhas;
            bytes += lido.bytes;
        });
    // Both sides must read all 100,000 discards, and the form's total must be nonzero.
    if (linhas != kDescartes || cruas != kDescartes || total == 0)
        throw std::runtime_error("the discard log and the raw reading found different rows");
    benchNote(QStringLiteral("discard log of %1 transactions to its first screen %2 ms, raw sqlite3_stmt %3 ms (%4)")
                  .arg(linhas)
                  .arg(t.ours * 1e3, 0, 'f', 1)
                  .arg(t.baseline * 1e3, 0, 'f', 1)
                  .arg(bytes % 10));
    return {t.ratio(), 1.5};
}

// Both figures are registered at static initialization under the names the header comment uses.
const FigureRegistration missing("missing_files", missingFiles);
const FigureRegistration discard("discard_log_open", discardLogOpen);

} // namespace
