// What the list of the summaries' sales (CNC_VENDA_RESUMO, kept by triggers on the
// transactions and their details) costs those who write the sales, against the same writes
// on the plain tables (the triggers dropped), side by side in the same run:
//   summaries_generate: the volume generator writing 200,000 transactions into a fresh
//     database with the triggers, against writing them into one with the triggers dropped,
//     three runs of each in turns (goal <= 1.5);
//   summaries_write: on two copies of the generated business, in turns, 50,000 new sales
//     written sale by sale in one transaction; every parcel's net value raised by 0,01; every
//     parcel's due day and payment day moved a day on; every tenth detail's summary number
//     and date changed and every tenth sale moved to another store; one sale in 32 deleted
//     with its detail and parcels. The worst of the five ratios (goal <= 2).

#include "CopiaGerada.h"
#include "Figure.h"
#include "GeneratedBusiness.h"
#include "dbengine/DatabaseHandle.h"
#include "generator/VolumeGenerator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// Seconds the volume generator takes to write a business of `transactions` into a fresh
// database, with the summaries' triggers or without them.
double generation(qint64 transactions, bool plain)
{
    const BenchDatabase database(QStringLiteral(QUOVEN_SOURCE_TREE "/database"));
    if (plain)
        semResumos(database.raw());
    volume::Opcoes opcoes;
    opcoes.transacoes = transactions;
    opcoes.ate = GeneratedBusiness::kUntil;
    QElapsedTimer timer;
    timer.start();
    volume::gerar(QDir(database.folder()).filePath(QStringLiteral("dados/bench.db")), opcoes);
    return double(timer.nsecsElapsed()) / 1e9;
}

FigureResult summariesGenerate()
{
    // In turns, each side first as often as last, so that a load that rises or falls while
    // the figure runs falls on both sides alike; the shortest run of each side counts.
    constexpr qint64 kTransactions = 200000;
    double with = 1e300;
    double without = 1e300;
    for (const bool plain : {false, true, true, false, false, true}) {
        const double seconds = generation(kTransactions, plain);
        double& best = plain ? without : with;
        best = std::min(best, seconds);
        benchNote(QStringLiteral("summaries_generate: %1 transactions in %2 s %3 the summaries' triggers")
                      .arg(kTransactions).arg(seconds, 0, 'f', 1).arg(plain ? QStringLiteral("without") : QStringLiteral("with")));
    }
    return {with / without, 1.5};
}

class Copia {
public:
    Copia(const QString& from, const QString& to, bool plain)
    {
        if (!QFile::copy(from, to))
            throw std::runtime_error("the business cannot be copied");
        // Opened as the program opens it: the text keys' collations are the database's own.
        QString error;
        m_handle = dbengine::DatabaseHandle::open(to, false, &error);
        if (!m_handle)
            throw std::runtime_error(error.toStdString());
        m_db = m_handle->db();
        exec("PRAGMA cache_size = -262144; PRAGMA foreign_keys = OFF");
        if (plain)
            semResumos(m_db);
    }

    void exec(const QString& sql) const
    {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message ? message : "?";
            sqlite3_free(message);
            throw std::runtime_error(text);
        }
    }
    QString columns(const char* table, const char* except) const
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT group_concat(name, ', ') FROM pragma_table_info(?1) WHERE instr(?2, ',' || name || ',') = 0",
                           -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, table, -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, except, -1, SQLITE_STATIC);
        QString names;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            names = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return names;
    }
    // 50,000 copies of the first sales under new ids and NSUs, each sale's transaction, detail
    // and parcels written before the next sale's.
    void novasVendas() const
    {
        const QString t = columns("CNC_CONCIL_TRANSACAO", ",Conc_Id,Conc_NSU_Admin,");
        const QString d = columns("CNC_CONCIL_DETALHE", ",Conc_Id,");
        const QString p = columns("CNC_CONCIL_PARCELA", ",Conc_Id,");
        const QString sql = QStringLiteral(
                                "INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, %1) SELECT ?1 + 100000000, Conc_NSU_Admin + 1000000000, %1"
                                " FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id = ?1;"
                                "INSERT INTO CNC_CONCIL_DETALHE (Conc_Id, %2) SELECT ?1 + 100000000, %2 FROM CNC_CONCIL_DETALHE WHERE Conc_Id = ?1;"
                                "INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, %3) SELECT ?1 + 100000000, %3 FROM CNC_CONCIL_PARCELA WHERE Conc_Id = ?1;")
                                .arg(t, d, p);
        const QByteArray text = sql.toUtf8();
        std::vector<sqlite3_stmt*> statements;
        for (const char* next = text.constData(); *next;) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(m_db, next, -1, &stmt, &next) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(m_db));
            if (stmt)
                statements.push_back(stmt);
        }
        exec("BEGIN");
        for (int id = 1; id <= 50000; ++id) {
            for (sqlite3_stmt* stmt : statements) {
                sqlite3_bind_int(stmt, 1, id);
                if (sqlite3_step(stmt) != SQLITE_DONE)
                    throw std::runtime_error(sqlite3_errmsg(m_db));
                sqlite3_reset(stmt);
            }
        }
        exec("COMMIT");
        for (sqlite3_stmt* stmt : statements)
            sqlite3_finalize(stmt);
    }

private:
    std::unique_ptr<dbengine::DatabaseHandle> m_handle;
    sqlite3* m_db = nullptr;
};

FigureResult summariesWrite()
{
    const GeneratedBusiness& business = generatedBusiness();
    QTemporaryDir folder;
    const Copia with(business.file(), QDir(folder.path()).filePath(QStringLiteral("with.db")), false);
    const Copia plain(business.file(), QDir(folder.path()).filePath(QStringLiteral("plain.db")), true);

    struct Write {
        const char* what;
        std::function<void(const Copia&)> run;
    };
    const std::vector<Write> writes = {
        {"50,000 sales written sale by sale", [](const Copia& c) { c.novasVendas(); }},
        {"every parcel's net value + 0,01",
         [](const Copia& c) { c.exec("UPDATE CNC_CONCIL_PARCELA SET CParc_Valor_Liquido = CParc_Valor_Liquido + 0.01"); }},
        {"every parcel's due and payment day a day on",
         [](const Copia& c) {
             c.exec("UPDATE CNC_CONCIL_PARCELA SET CParc_Data_Prev_Pag = datetime(CParc_Data_Prev_Pag, '+1 day'),"
                    " CParc_Data_Contabil = datetime(CParc_Data_Contabil, '+1 day')");
         }},
        {"every tenth detail's summary and sale's store changed",
         [](const Copia& c) {
             c.exec("BEGIN; UPDATE CNC_CONCIL_DETALHE SET CDet_Numero_RV = CDet_Numero_RV || 'X', CDet_Data_RV = datetime(CDet_Data_RV, '+1 day')"
                    " WHERE Conc_Id % 10 = 0; UPDATE CNC_CONCIL_TRANSACAO SET Loj_Numero_Loja = (SELECT MIN(Loj_Numero_Loja) FROM CNC_LOJA)"
                    " WHERE Conc_Id % 10 = 5; COMMIT");
         }},
        {"one sale in 32 deleted",
         [](const Copia& c) {
             c.exec("BEGIN; DELETE FROM CNC_CONCIL_PARCELA WHERE Conc_Id % 32 = 0; DELETE FROM CNC_CONCIL_DETALHE WHERE Conc_Id % 32 = 0;"
                    " DELETE FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id % 32 = 0; COMMIT");
         }},
    };
    double worst = 0;
    for (const Write& write : writes) {
        QElapsedTimer timer;
        timer.start();
        write.run(with);
        const double ours = double(timer.nsecsElapsed()) / 1e9;
        timer.restart();
        write.run(plain);
        const double baseline = double(timer.nsecsElapsed()) / 1e9;
        benchNote(QStringLiteral("summaries_write: %1: %2 s with the summaries' triggers, %3 s without (%4)")
                      .arg(QLatin1String(write.what)).arg(ours, 0, 'f', 2).arg(baseline, 0, 'f', 2).arg(ours / baseline, 0, 'f', 2));
        worst = std::max(worst, ours / baseline);
    }
    return {worst, 2};
}

const FigureRegistration generate("summaries_generate", summariesGenerate);
const FigureRegistration write("summaries_write", summariesWrite);

} // namespace
