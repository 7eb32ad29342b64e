// The accounting data's figure, against raw SQLite on the same file in the same run:
//   accounting_replicate  a record with ten fee rows saved as the register saves a change
//                         of it (the record, its fee rows and its copies to the 999 stores
//                         below its store, one transaction, through the client's connection);
//                         against the same update, deletes and inserts through cached
//                         sqlite3_stmt in one transaction (goal <= 3).

#include "BenchDatabase.h"
#include "ClienteBench.h"
#include "Figure.h"

#include "accounting/ComandosContabeis.h"
#include "dbengine/dialect/Comparison.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ComandoCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/funcs/HierarquiaLoja.h"

#include <sqlite3.h>
#include <stdexcept>

namespace {

// Store 1 plus stores 2 to 1000 from the recursive insert below; the count check at the end
// expects kLojas × kParcelas = 10,000 fee rows.
constexpr int kLojas = 1000;
constexpr int kParcelas = 10;
constexpr int kRodadas = 3;

FigureResult accountingReplicate()
{
    const BenchDatabase database(QStringLiteral(QUOVEN_SOURCE_TREE "/database"));
    dbengine::registerComparison(database.raw(), false);
    // SQLite leaves foreign keys off on each new connection, so they are switched on here for the
    // raw baseline's deletes and inserts.
    database.exec("PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL;");
    // Store 1 has no superior, and each store i from 2 to 1000 goes under store 1 + (i - 2) / 50.
    // For example, stores 2 to 51 go under 1 and store 52 goes under 2, so every store hangs below
    // store 1. The only accounting record seeded is store 1's, with no fee rows.
    database.exec("INSERT INTO CNC_PRODUTO (Prod_Codigo, Prod_Nome_Produto) VALUES ('CC', 'Crédito');"
                  "INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES ('01', 'Cartão Alfa');"
                  "INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Numero_Loja_Sup) VALUES (1, 'Matriz', NULL);"
                  "INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Numero_Loja_Sup) "
                  "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                  "SELECT i, 'Filial ' || i, 1 + (i - 2) / 50 FROM n;"
                  "INSERT INTO CNC_Dados_Contabeis (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial,"
                  " DCont_Data_Final, DCont_F_Data_Rec, DCont_Data_Recebimento, Data_Hora_Altr)"
                  " VALUES ('CC', '01', 1, '2024-01-01 00:00:00', '2024-12-31 00:00:00', 'D', 30, '2024-01-01 00:00:00');");

    // The client sets goConexao, gsSistema and gsUsuario, which `nosso` reads, so it must be built
    // before the first round and live until the timings are taken.
    const ClienteBench cliente(database);

    contabil::TelaContabil tela;
    tela.prod = QStringLiteral("CC");
    tela.adm = QStringLiteral("01");
    tela.loja = QStringLiteral("1");
    tela.inicial = QDate(2024, 1, 1);
    tela.final = QDate(2024, 12, 31);
    tela.dataRec = tela.dataRecCJuros = tela.dataRecSJuros = QStringLiteral("30");
    tela.juros = QStringLiteral("1,50");
    // The first fee row's first cell is rewritten on every round of `nosso`; the other cells stay
    // as set here.
    tela.tarifas << QStringList{QStringLiteral("1,25"), QStringLiteral("2,00"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                                QStringLiteral("0,00")};
    // There are ten instalment rows for n = 2 to 11, with first cells "2,00" to "11,00" in the
    // screen's decimal comma, matching the instalment number and fee that the baseline binds for
    // each n.
    for (int n = 2; n < 2 + kParcelas; ++n)
        tela.tarifas << QStringList{QStringLiteral("%1,00").arg(n), QStringLiteral("1,50"), QStringLiteral("0,00"),
                                    QStringLiteral("0,00"), QStringLiteral("0,00")};
    int rodadaNossa = 0;
    const auto nosso = [&] {
        // Store 1's current Data_Hora_Altr is read back into the screen state on each round, so
        // cmdsGravacao gets the value now in the file and not the one from the previous round.
        tela.dataHoraAltr = goConexao->ExecutarQuerySQL(QStringLiteral("SELECT Data_Hora_Altr FROM CNC_Dados_Contabeis"
                                                                       " WHERE Loj_Numero_Loja = 1"),
                                                        fnStrConexao(gsSistema, false))
                                ->field(0)
                                .toString();
        // The fee changes on every round: round 1 writes "1,25" and round 2 writes "2,25". This
        // follows the same sequence as the baseline's ++rodadaBase + 0.25.
        tela.tarifas[0][0] = QStringLiteral("%1,25").arg(++rodadaNossa);
        QStringList comandos = contabil::cmdsGravacao(tela, false, tela.loja, gsUsuario);
        // The replica commands follow the save commands in the same list; fnHierarquiaLoja(1,
        // false) supplies the stores below store 1 that the record is copied to.
        comandos << contabil::cmdReplica(tela.prod, tela.adm, tela.loja, tela.inicial, tela.final, fnHierarquiaLoja(1, false));
        cadastro::naBaseEmTransacao(comandos);
    };

    sqlite3* db = database.raw();
    // The statements are prepared once, with SQLITE_PREPARE_PERSISTENT through preparaCru, and
    // reused on every round. BEGIN IMMEDIATE takes the write lock when the transaction opens.
    sqlite3_stmt* inicio = preparaCru(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* fim = preparaCru(db, "COMMIT");
    sqlite3_stmt* altera = preparaCru(db, "UPDATE CNC_Dados_Contabeis SET DCont_Tarifa = ?, Data_Hora_Altr = Data_Hora_Altr"
                                       " WHERE Prod_Codigo = 'CC' AND Adm_Codigo_Admin = '01' AND Loj_Numero_Loja = 1");
    sqlite3_stmt* apagaParcelas = preparaCru(db, "DELETE FROM CNC_Dados_Contabeis_Parc WHERE Prod_Codigo = 'CC'"
                                              " AND Adm_Codigo_Admin = '01' AND Loj_Numero_Loja = 1");
    sqlite3_stmt* apagaCopias = preparaCru(db, "DELETE FROM CNC_Dados_Contabeis WHERE Prod_Codigo = 'CC' AND Adm_Codigo_Admin = '01'"
                                            " AND Loj_Numero_Loja = ?");
    sqlite3_stmt* registro2 = preparaCru(db, "INSERT INTO CNC_Dados_Contabeis (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja,"
                                          " DCont_Data_Inicial, DCont_Data_Final, DCont_Tarifa, DCont_F_Data_Rec,"
                                          " DCont_Data_Recebimento, Data_Hora_Altr) VALUES ('CC', '01', ?, '2024-01-01 00:00:00',"
                                          " '2024-12-31 00:00:00', ?, 'D', 30, '2024-01-01 00:00:00')");
    // One insert statement serves both store 1's fee rows and the copies' fee rows. It binds the
    // store, the instalment count and the fee; the discount is fixed at 1.5.
    sqlite3_stmt* parcela = preparaCru(db, "INSERT INTO CNC_Dados_Contabeis_Parc (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja,"
                                        " DCont_Data_Inicial, DCont_Data_Final, DCParc_Parcelas, DCParc_Tarifa, DCParc_Desconto)"
                                        " VALUES ('CC', '01', ?, '2024-01-01 00:00:00', '2024-12-31 00:00:00', ?, ?, 1.5)");
    int rodadaBase = 0;
    const auto base = [&] {
        // This gives 1.25 on round 1 and 2.25 on round 2, the same fee that `nosso` writes on its
        // round of the same number.
        const double tarifa = ++rodadaBase + 0.25;
        executaCru(db, inicio);
        sqlite3_bind_double(altera, 1, tarifa);
        executaCru(db, altera);
        // Only store 1's fee rows are deleted by a statement of this writer. The copies are
        // replaced store by store in the loop below.
        executaCru(db, apagaParcelas);
        for (int n = 2; n < 2 + kParcelas; ++n) {
            sqlite3_bind_int(parcela, 1, 1);
            sqlite3_bind_int(parcela, 2, n);
            sqlite3_bind_double(parcela, 3, n);
            executaCru(db, parcela);
        }
        // There are 999 copies (stores 2 to 1000), each with one delete, one record insert and ten
        // fee-row inserts, all inside the one transaction opened above.
        for (int loja = 2; loja <= kLojas; ++loja) {
            sqlite3_bind_int(apagaCopias, 1, loja);
            executaCru(db, apagaCopias);
            sqlite3_bind_int(registro2, 1, loja);
            sqlite3_bind_double(registro2, 2, tarifa);
            executaCru(db, registro2);
            for (int n = 2; n < 2 + kParcelas; ++n) {
                sqlite3_bind_int(parcela, 1, loja);
                sqlite3_bind_int(parcela, 2, n);
                sqlite3_bind_double(parcela, 3, n);
                executaCru(db, parcela);
            }
        }
        executaCru(db, fim);
    };

    // Both writers run kRodadas rounds through bestOfBoth. Their round counters keep climbing
    // across calls, so each round writes a fee different from the one before it.
    const Timings t = bestOfBoth(kRodadas, nosso, base);
    // The statements are finalized before the count query is prepared on the same connection.
    for (sqlite3_stmt* s : {inicio, fim, altera, apagaParcelas, apagaCopias, registro2, parcela})
        sqlite3_finalize(s);
    sqlite3_stmt* conta = preparaCru(db, "SELECT COUNT(*) FROM CNC_Dados_Contabeis_Parc");
    // A step that yields no row counts as zero fee rows, so the check below fails.
    const int parcelas = sqlite3_step(conta) == SQLITE_ROW ? sqlite3_column_int(conta, 0) : 0;
    sqlite3_finalize(conta);
    // Whichever writer ran last must leave store 1 and each of its 999 copies with ten fee rows:
    // 1000 × 10 = 10,000.
    if (parcelas != kLojas * kParcelas)
        throw std::runtime_error("accounting_replicate: fee rows");
    // The timings are in seconds; multiplying by 1000 gives milliseconds, shown with one decimal.
    benchNote(QStringLiteral("accounting_replicate: %1 ms against %2 ms raw").arg(t.ours * 1000, 0, 'f', 1).arg(t.baseline * 1000, 0, 'f', 1));
    return FigureResult{t.ratio(), 3};
}

// The figure is registered under its name at static initialization, through a FigureRegistration
// object.
const FigureRegistration registration("accounting_replicate", accountingReplicate);

} // namespace
