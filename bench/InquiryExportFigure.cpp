// inquiry_export: the transaction list's export of 100,000 listed transactions of the
// generated million to its 68-column file (the list's rows already read, the names and the
// manual reconciliations looked up as the export does), against a raw C loop that runs one
// statement giving the same 68 columns of the same transactions, the look-ups done by the
// database in joins, and writes them as the same quoted, ";"-separated lines (goal <= 2).

#include "ClienteGerado.h"
#include "Figure.h"
#include "GeneratedBusiness.h"

#include "concil/ConsultaConcil.h"
#include "concil/ExportacaoConcil.h"
#include "dbengine/DatabaseHandle.h"
#include "shell/data/cConexaoSQL.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// Both the export and the raw loop run this many rounds, and bestOfBoth compares the best time of
// each.
constexpr int kRounds = 3;
// The date cut aims at this many rows, but it cuts on whole days, so the list holds at least this
// many when the base has them, and more when the cut day also holds earlier transactions.
constexpr int kLinhas = 100000;

// The 68 values of each listed transaction of a period, looked up by the database: the
// processed files' and the institution's names in joins, the last manual reconciliation of
// each movement from one numbered pass over the reconciliations.
const char* const kSql = R"sql(
WITH ultimas AS (
    SELECT l.Conc_Id, m.TCon_Tipo_Conciliacao AS tipo, TRIM(m.CMan_Descricao) AS descricao, TRIM(j.just_desc) AS justificativa,
           TRIM(m.Usuario_Incl) AS usuario,
           ROW_NUMBER() OVER (PARTITION BY l.Conc_Id, m.TCon_Tipo_Conciliacao ORDER BY m.Data_Hora_Incl DESC) AS n
      FROM (SELECT CMan_Id_Conciliacao, Conc_Id FROM CNC_CONCIL_MANUAL_TRANS
            UNION SELECT CMan_Id_Conciliacao, Conc_Id FROM CNC_CONCIL_MANUAL_PARC) l
      JOIN CNC_CONCIL_MANUAL m ON m.CMan_Id_Conciliacao = l.CMan_Id_Conciliacao
      LEFT JOIN CNC_JUSTIFICATIVA j ON j.just_codigo = m.just_codigo)
SELECT CASE WHEN t.Conc_NSU_Admin > 0 THEN t.Conc_NSU_Admin END, t.Adm_Codigo_Admin, t.Conc_Data_Transacao,
       TRIM(a.Adm_Nome_Administradora), t.Loj_Numero_Loja, TRIM(lj.Loj_Nome_Loja),
       '[' || TRIM(COALESCE(t.CSint_Status_Tef, '')) || ']' || CASE t.CSint_Status_Tef WHEN 'A' THEN ' Andamento'
           WHEN 'R' THEN ' Rejeitada' WHEN 'C' THEN ' Aprovada' WHEN 'D' THEN ' Desfeita' WHEN 'P' THEN ' Pendente'
           WHEN 'X' THEN ' Cancelada' WHEN 'E' THEN ' Estornada' ELSE ' Indefinido' END,
       '[' || TRIM(COALESCE(t.CSint_Status_Adm, '')) || ']' || CASE t.CSint_Status_Adm WHEN 'A' THEN ' Andamento'
           WHEN 'R' THEN ' Rejeitada' WHEN 'C' THEN ' Aprovada' WHEN 'D' THEN ' Desfeita' WHEN 'P' THEN ' Pendente'
           WHEN 'X' THEN ' Cancelada' WHEN 'E' THEN ' Estornada' ELSE ' Indefinido' END,
       t.CSint_Valor_Loja, t.CSint_Valor_Admin, t.CSint_Valor_Tef,
       CASE WHEN LENGTH(TRIM(t.CSint_Info_Transacao)) > 10
            THEN SUBSTR(TRIM(t.CSint_Info_Transacao), 1, 6) || SUBSTR('**********************************', 1,
                 LENGTH(TRIM(t.CSint_Info_Transacao)) - 10) || SUBSTR(TRIM(t.CSint_Info_Transacao), -4)
            ELSE TRIM(t.CSint_Info_Transacao) END,
       TRIM(t.CSint_Conc_Admin_Mov_Vendas), TRIM(t.CSint_Conc_Admin_Mov_Financ), TRIM(t.CSint_Conc_Admin_Mov_Banco),
       TRIM(t.CSint_Conc_Admin_Evt_Fut), TRIM(t.CSint_Conc_Loja_Tef),
       CASE WHEN t.CSint_AProc_Origem_Vendas IS NOT NULL THEN '*' END, CASE WHEN t.CSint_AProc_Origem_Tef IS NOT NULL THEN '*' END,
       CASE WHEN t.CSint_AProc_Origem_Loja IS NOT NULL THEN '*' END,
       t.CSint_AProc_Origem_Loja, TRIM(f1.AProc_Nome_Arquivo), t.CSint_AProc_Origem_Vendas, TRIM(f2.AProc_Nome_Arquivo),
       t.CSint_AProc_Origem_Financ, TRIM(f3.AProc_Nome_Arquivo), t.CSint_AProc_Origem_Banco, TRIM(f4.AProc_Nome_Arquivo),
       t.CSint_AProc_Origem_Evt_Fut, TRIM(f5.AProc_Nome_Arquivo), t.CSint_AProc_Origem_Tef, TRIM(f6.AProc_Nome_Arquivo),
       t.CSint_Codigo_Resposta, t.CSint_Numero_Parcelas, TRIM(d.CDet_Numero_RV), t.Prod_Codigo, TRIM(t.CSint_PDV),
       TRIM(d.CDet_Operador_PDV), TRIM(d.CDet_Ident_Terminal), t.CSint_Data_Contabil, d.CDet_Data_Terminal, t.CSint_Tipo_Captura,
       CASE WHEN TRIM(COALESCE(d.CDet_Modo_Entrada, '')) = '' THEN '' ELSE '[' || d.CDet_Modo_Entrada || ']' ||
           CASE d.CDet_Modo_Entrada WHEN '010' THEN ' Digitado' WHEN '020' THEN ' Magnética' WHEN '030' THEN ' Leitura Barras'
           ELSE '' END END,
       CASE WHEN TRIM(COALESCE(d.CDet_Modalidade_Pagto, '')) = '' THEN '' ELSE '[' || d.CDet_Modalidade_Pagto || ']' ||
           COALESCE(' ' || mo.Mod_Descricao, '') END,
       TRIM(d.CDet_Cod_Processamento), TRIM(d.InstF_Codigo_Inst_Financ), TRIM(i.IF_Nome),
       mv.descricao, mv.justificativa, mv.usuario, mf.descricao, mf.justificativa, mf.usuario,
       mb.descricao, mb.justificativa, mb.usuario, ef.descricao, ef.justificativa, ef.usuario,
       lt.descricao, lt.justificativa, lt.usuario,
       d.CDet_Valor_Acrescimo, t.CSint_Tipo_Plano, t.CSint_Codigo_Autorizacao,
       TRIM(t.CSint_Status_DV_Valor), TRIM(t.CSint_Status_DV_Taxa), TRIM(t.CSint_Status_DV_Pag)
  FROM CNC_CONCIL_TRANSACAO t
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = t.Adm_Codigo_Admin
  JOIN CNC_LOJA lj ON lj.Loj_Numero_Loja = t.Loj_Numero_Loja
  LEFT JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id
  LEFT JOIN CNC_MODALIDADE mo ON mo.Mod_Codigo = d.CDet_Modalidade_Pagto
  LEFT JOIN CNC_INSTITUICAO_FINANCEIRA i ON i.IF_Codigo = CAST(d.InstF_Codigo_Inst_Financ AS INTEGER)
  LEFT JOIN CNC_ARQUIVOS_PROCESSADOS f1 ON f1.AProc_Id = t.CSint_AProc_Origem_Loja
  LEFT JOIN CNC_ARQUIVOS_PROCESSADOS f2 ON f2.AProc_Id = t.CSint_AProc_Origem_Vendas
  LEFT JOIN CNC_ARQUIVOS_PROCESSADOS f3 ON f3.AProc_Id = t.CSint_AProc_Origem_Financ
  LEFT JOIN CNC_ARQUIVOS_PROCESSADOS f4 ON f4.AProc_Id = t.CSint_AProc_Origem_Banco
  LEFT JOIN CNC_ARQUIVOS_PROCESSADOS f5 ON f5.AProc_Id = t.CSint_AProc_Origem_Evt_Fut
  LEFT JOIN CNC_ARQUIVOS_PROCESSADOS f6 ON f6.AProc_Id = t.CSint_AProc_Origem_Tef
  LEFT JOIN ultimas mv ON mv.Conc_Id = t.Conc_Id AND mv.tipo = 'MV' AND mv.n = 1
  LEFT JOIN ultimas mf ON mf.Conc_Id = t.Conc_Id AND mf.tipo = 'MF' AND mf.n = 1
  LEFT JOIN ultimas mb ON mb.Conc_Id = t.Conc_Id AND mb.tipo = 'MB' AND mb.n = 1
  LEFT JOIN ultimas ef ON ef.Conc_Id = t.Conc_Id AND ef.tipo = 'EF' AND ef.n = 1
  LEFT JOIN ultimas lt ON lt.Conc_Id = t.Conc_Id AND lt.tipo = 'LT' AND lt.n = 1
 WHERE t.Conc_Data_Transacao >= ?1
 ORDER BY t.Conc_Data_Transacao
)sql";

// Runs kSql from `inicio` and writes every row to `caminho`, leaving the number of rows written in
// `linhas`. Throws std::runtime_error with SQLite's message when the text does not prepare, and
// also when the file cannot be opened.
void escreveRaw(sqlite3* db, const QByteArray& inicio, const QString& caminho, int& linhas)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, kSql, -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    // ?1 takes the text "YYYY-MM-DD 00:00:00" and is compared with >= against the stored
    // transaction dates. SQLITE_TRANSIENT makes SQLite keep its own copy of the bytes.
    sqlite3_bind_text(stmt, 1, inicio.constData(), int(inicio.size()), SQLITE_TRANSIENT);
    // Opening with WriteOnly truncates an existing baseline.txt, so each round starts from an
    // empty file.
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw std::runtime_error("the baseline file cannot be written");
    // Lines gather here and reach the file in blocks of a little over 256 KiB, not in one write
    // per line.
    QByteArray bloco;
    // Reset here so each round counts only its own rows instead of adding to the previous round's
    // count.
    linhas = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            // The first value opens a quote, and each later value closes the previous one and
            // opens its own. Two values a and b become "a";"b" once the closing quote and CRLF
            // below are added.
            bloco += c == 0 ? "\"" : "\";\"";
            // A NULL value has no text, so it leaves an empty quoted field "".
            if (const unsigned char* texto = sqlite3_column_text(stmt, c))
                bloco.append(reinterpret_cast<const char*>(texto), sqlite3_column_bytes(stmt, c));
        }
        bloco += "\"\r\n";
        if (bloco.size() > 256 * 1024) {
            arquivo.write(bloco);
            bloco.clear();
        }
        ++linhas;
    }
    // Whatever is left below the mark is written after the last row. With no rows this writes an
    // empty block, and the file stays empty.
    arquivo.write(bloco);
    sqlite3_finalize(stmt);
}

// Times the export against the raw loop on the same period and returns their ratio with 2 as the
// goal. The list's rows are read once before timing, while the raw loop runs its joined statement
// inside every timed round.
FigureResult inquiryExport()
{
    const GeneratedBusiness& business = generatedBusiness();
    ClienteGerado cliente(business);
    // This second, direct handle on the generated base serves the date query and the raw loop.
    const auto raw = dbengine::DatabaseHandle::open(business.file(), false);

    // About the last 100,000 transactions: from the day of the 100,000th from the end.
    sqlite3_stmt* stmt = nullptr;
    // The query orders newest first and skips kLinhas - 1 rows (99,999), so the one row it returns
    // is the 100,000th newest transaction, and that transaction's day starts the period.
    sqlite3_prepare_v2(raw->db(),
                       "SELECT Conc_Data_Transacao FROM CNC_CONCIL_TRANSACAO ORDER BY Conc_Data_Transacao DESC LIMIT 1 OFFSET ?1",
                       -1, &stmt, nullptr);
    sqlite3_bind_int(stmt, 1, kLinhas - 1);
    // A base with fewer than 100,000 transactions has no row at that offset, so the step ends
    // without SQLITE_ROW.
    if (sqlite3_step(stmt) != SQLITE_ROW)
        throw std::runtime_error("the generated base holds too few transactions");
    // Only the first 10 characters, the date part of a text such as YYYY-MM-DD hh:mm:ss, are
    // parsed, which drops the time of day.
    const QDate dia = QDate::fromString(QString::fromLatin1(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))).left(10),
                                        Qt::ISODate);
    sqlite3_finalize(stmt);
    // The same day at midnight, as text for the raw statement's ?1, so both sides start the period
    // at the same instant.
    const QByteArray inicio = dia.toString(Qt::ISODate).toLatin1() + " 00:00:00";

    FiltroConcil filtro;
    // The list's filter runs from that day to 9999-12-31, which leaves it open at the end just as
    // the raw statement's single >= is.
    filtro.transacao = {true, dia, QDate(9999, 12, 31)};
    const QString sql = sqlConcil(filtro, {QStringLiteral("Raizu"), true, true, {}, {}}, cliente.strConexao());
    // The list is read here, once and outside the timing, so each timed export starts from rows
    // already in memory.
    const ado::RecordsetPtr lista = goConexao->ExecutarQuerySQL(sql, cliente.strConexao());

    // Both files go to the generated database's folder and are rewritten in every round.
    const QString nosso = QDir(business.database.folder()).filePath(QStringLiteral("export.txt"));
    const QString base = QDir(business.database.folder()).filePath(QStringLiteral("baseline.txt"));
    // The raw loop fills this; after the timing it holds the count from the last round.
    int linhasRaw = 0;
    // The "ours" side is sbExportaConsulta over the same recordset in every round, and the
    // baseline side is escreveRaw.
    const Timings t = bestOfBoth(
        kRounds, [&] { sbExportaConsulta(nosso, *lista); }, [&] { escreveRaw(raw->db(), inicio, base, linhasRaw); });
    // Both sides must write the same number of rows for the ratio to compare like with like. Only
    // the counts are compared, not the column values.
    if (linhasRaw != lista->recordCount())
        throw std::runtime_error("the export and the baseline wrote different rows");
    // The note reports each side's best time in milliseconds and each file's size in megabytes of
    // 1e6 bytes, read after the last round.
    benchNote(QStringLiteral("export of %1 rows: %2 ms (%3 MB), raw loop %4 ms (%5 MB)")
                  .arg(lista->recordCount())
                  .arg(t.ours * 1e3, 0, 'f', 1)
                  .arg(double(QFile(nosso).size()) / 1e6, 0, 'f', 1)
                  .arg(t.baseline * 1e3, 0, 'f', 1)
                  .arg(double(QFile(base).size()) / 1e6, 0, 'f', 1));
    // The ratio of the two times, with 2 as its goal.
    return {t.ratio(), 2};
}

// Registered at static initialisation under "inquiry_export"; inquiryExport runs only when the
// registry calls it.
const FigureRegistration registration("inquiry_export", inquiryExport);

} // namespace
