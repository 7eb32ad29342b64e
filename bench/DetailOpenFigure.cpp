// detail_open: opening the transaction detail with every tab filled (the transaction with
// its plan, exported files, statuses, input files, product and manual reconciliations, the
// detail record with its modalities and institution, the parcels) and its first tab
// painted offscreen, on a transaction of the generated million against the same on a
// generated business of a thousand transactions, in the same program folder (goal <= 1.5):
// every read of the detail finds its rows through an index, none grows with the data.

#include "ClienteGerado.h"
#include "Figure.h"
#include "GeneratedBusiness.h"

#include "concil/frmConcil_Det.h"
#include "dbengine/ConnectionString.h"
#include "dbengine/Initializer.h"
#include "generator/VolumeGenerator.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/selecao/SelecaoConcil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRandomGenerator>
#include <algorithm>
#include <limits>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int kRounds = 7;
constexpr qint64 kMil = 1000;

struct Chave {
    QString nsu;
    QString adm;
    QDateTime data;
};

// The transaction with the most to show: a detail record, instalments, exported, reconciled
// by hand; the conditions are given up from the last while no transaction meets them.
Chave transacaoCompleta(const QString& arquivo)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("the generated database cannot be read");
    const char* condicoes[] = {
        " AND t.CSint_Flag_Exportado IS NOT NULL AND t.CSint_Numero_Parcelas > 1"
        " AND t.Conc_Id IN (SELECT Conc_Id FROM CNC_CONCIL_MANUAL_TRANS)",
        " AND t.CSint_Flag_Exportado IS NOT NULL AND t.CSint_Numero_Parcelas > 1",
        " AND t.CSint_Numero_Parcelas > 1",
        "",
    };
    Chave chave;
    for (const char* condicao : condicoes) {
        const QByteArray sql = QByteArrayLiteral("SELECT t.Conc_NSU_Admin, t.Adm_Codigo_Admin, t.Conc_Data_Transacao "
                                                 "FROM CNC_CONCIL_TRANSACAO t JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id "
                                                 "WHERE 1 = 1")
            + condicao + " ORDER BY t.Conc_Id LIMIT 1";
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        if (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            chave.nsu = QString::number(sqlite3_column_int64(stmt, 0));
            chave.adm = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
            chave.data = QDateTime::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2))),
                                               QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
        sqlite3_finalize(stmt);
        if (!chave.nsu.isEmpty())
            break;
    }
    sqlite3_close_v2(db);
    if (chave.nsu.isEmpty())
        throw std::runtime_error("the generated database has no transaction with a detail record");
    return chave;
}

// Seconds from building the detail (its load) to its first tab painted.
double abre(const QString& alias, const Chave& chave)
{
    gsSistema = alias;
    gsNSUAdm = chave.nsu;
    gsCodAdm = chave.adm;
    gdDataSelecao = chave.data;
    QElapsedTimer relogio;
    relogio.start();
    frmConcil_Det detalhe;
    detalhe.show();
    QImage tela(detalhe.size(), QImage::Format_ARGB32_Premultiplied);
    detalhe.render(&tela);
    const double segundos = double(relogio.nsecsElapsed()) / 1e9;
    if (detalhe.caixa(QStringLiteral("txtNomeAdm"))->text().isEmpty() || !detalhe.rsParc || detalhe.rsParc->recordCount() == 0)
        throw std::runtime_error("the detail did not load its transaction");
    return segundos;
}

FigureResult detailOpen()
{
    const GeneratedBusiness& business = generatedBusiness();
    ClienteGerado cliente(business);

    // The small business beside the large one, under an alias of its own.
    const QDir pasta(business.database.folder());
    const QString arquivoMil = pasta.filePath(QStringLiteral("mil/bench.db"));
    const QString senha = QString::number(QRandomGenerator::system()->generate64(), 36);
    dbengine::initDatabase(arquivoMil, QStringLiteral(QUOVEN_SOURCE_TREE "/database"), QStringLiteral("bench"), senha);
    volume::Opcoes opcoes;
    opcoes.transacoes = kMil;
    opcoes.ate = GeneratedBusiness::kUntil;
    volume::gerar(arquivoMil, opcoes);
    QFile config(pasta.filePath(QStringLiteral("dbconfig.cfg")));
    if (!config.open(QIODevice::WriteOnly))
        throw std::runtime_error("dbconfig.cfg cannot be written");
    config.write(QStringLiteral("QUOVEN_SQL#%1\r\nQUOVEN_MIL#%2\r\n")
                     .arg(business.database.connectionString(),
                          dbengine::makeConnectionString(dbengine::Dialect::SqlServer, QStringLiteral("mil"),
                                                         QStringLiteral("bench"), QStringLiteral("bench"), senha))
                     .toUtf8());
    config.close();
    sbReiniciarCacheConexao();

    const Chave milhao = transacaoCompleta(business.file());
    const Chave mil = transacaoCompleta(arquivoMil);
    double tMilhao = std::numeric_limits<double>::max();
    double tMil = std::numeric_limits<double>::max();
    // Each side opened once untimed before it is timed: the switch of base reopens the
    // connection, which is no part of opening the detail.
    for (int i = 0; i < kRounds; ++i) {
        abre(QStringLiteral("QUOVEN_SQL"), milhao);
        tMilhao = std::min(tMilhao, abre(QStringLiteral("QUOVEN_SQL"), milhao));
        abre(QStringLiteral("QUOVEN_MIL"), mil);
        tMil = std::min(tMil, abre(QStringLiteral("QUOVEN_MIL"), mil));
    }
    gsSistema = QStringLiteral("QUOVEN_SQL");
    benchNote(QStringLiteral("transaction detail opened in %1 ms on a million transactions, %2 ms on a thousand")
                  .arg(tMilhao * 1e3, 0, 'f', 2)
                  .arg(tMil * 1e3, 0, 'f', 2));
    return {tMilhao / tMil, 1.5};
}

const FigureRegistration registration("detail_open", detailOpen);

} // namespace
