/*
 * Drives volume::gerar against the fixture's database and checks what it leaves there. The opcoes
 * helper pins the end date so that runs with equal counts and seeds can be compared. The first
 * test generates 3000 transactions, then checks the business through SQL: each status the forms
 * tell apart must occur, the totals must agree, and each accounting day must follow its
 * administrator's cut-off. The second test checks that equal seeds give equal data and that a
 * second run is refused. The third holds a write lock from a raw sqlite3 connection and shortens
 * the process-wide lock wait, which a scope guard restores.
 */
#include "dbengine/DatabaseHandle.h"
#include "dbengine/Session.h"
#include "generator/VolumeGenerator.h"
#include "support/DatabaseFixture.h"

#include <QFile>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <sqlite3.h>

// The volume generator, on the database of a fresh program folder: a consistent business
// in every status the forms tell apart, the same one for the same seed, and never on top
// of business data.
class GeradorTest : public DatabaseFixture {
protected:
    // Pins the end date to 2024-06-30 so that two runs with the same count and seed can give the
    // same business; the seed defaults to 7.
    static volume::Opcoes opcoes(qint64 transacoes, quint64 semente = 7)
    {
        volume::Opcoes o;
        o.transacoes = transacoes;
        o.semente = semente;
        o.ate = QDate(2024, 6, 30);
        return o;
    }

};

TEST_F(GeradorTest, ABusinessInEveryStatusTheFormsTellApart)
{
    // Holds the last count the progress callback reported. The callback checks that counts never
    // go back and that the total stays 3000, and the check after the run shows that the last
    // report reaches the full total.
    qint64 ultimo = 0;
    auto o = opcoes(3000, 1);
    o.progresso = [&](qint64 feitas, qint64 total) {
        EXPECT_GE(feitas, ultimo);
        EXPECT_EQ(total, 3000);
        ultimo = feitas;
    };
    const volume::Resultado resultado = volume::gerar(databaseFile(), o);
    EXPECT_EQ(ultimo, 3000);
    EXPECT_EQ(resultado.transacoes, 3000);
    // foreign_key_check returns one row per dangling reference, so zero rows means every generated
    // row points at rows that exist.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_CONCIL_TRANSACAO").toInt(), 3000);
    EXPECT_EQ(query("PRAGMA foreign_key_check")->rowCount(), 0);

    // Each row: a condition that some rows must meet.
    const char* const presentes[] = {
        "SELECT COUNT(*) FROM CNC_CONCIL_TRANSACAO WHERE CSint_Conc_Admin_Mov_Vendas = '00'",
        "SELECT COUNT(*) FROM CNC_CONCIL_TRANSACAO WHERE CSint_Conc_Admin_Mov_Vendas = 'CM'",
        "SELECT COUNT(*) FROM CNC_CONCIL_TRANSACAO WHERE hex(CSint_Conc_Admin_Mov_Vendas) = '2020'",
        "SELECT COUNT(*) FROM CNC_CONCIL_TRANSACAO WHERE CSint_Conc_Admin_Mov_Vendas = 'DV' AND CSint_Status_DV_Valor = 'X'",
        "SELECT COUNT(*) FROM CNC_CONCIL_TRANSACAO WHERE CSint_Conc_Admin_Mov_Vendas = 'DV' AND CSint_Status_DV_Taxa = 'X'",
        "SELECT COUNT(*) FROM CNC_CONCIL_TRANSACAO WHERE CSint_Conc_Admin_Mov_Vendas = 'DV' AND CSint_Status_DV_Pag = 'X'",
        "SELECT COUNT(*) FROM CNC_CONCIL_TRANSACAO WHERE CSint_Conc_Admin_Mov_Vendas = 'EM'",
        "SELECT COUNT(*) FROM CNC_CONCIL_TRANSACAO WHERE CSint_Status_Adm IS NULL",
        "SELECT COUNT(*) FROM CNC_CONCIL_TRANSACAO WHERE CSint_Tipo_Plano = '03' AND CSint_Numero_Parcelas > 1",
        "SELECT COUNT(*) FROM CNC_CONCIL_TRANSACAO WHERE CSint_Flag_Exportado = 1",
        "SELECT COUNT(*) FROM CNC_CONCIL_PARCELA WHERE CParc_Conc_Admin_Mov_Financ = 'DV'",
        "SELECT COUNT(*) FROM CNC_CONCIL_PARCELA WHERE CParc_Conc_Admin_Mov_Banco = 'CM'",
        "SELECT COUNT(*) FROM CNC_CONCIL_MODALIDADE",
        "SELECT COUNT(*) FROM CNC_CONCIL_LOTE WHERE CLote_Valor_Loja = CLote_Valor_Admin",
        "SELECT COUNT(*) FROM CNC_CONCIL_LOTE WHERE CLote_Valor_Loja <> CLote_Valor_Admin",
        "SELECT COUNT(*) FROM CNC_PREVISAO_RECEBIMENTO WHERE PRec_Numero_Parcela > 0",
        "SELECT COUNT(*) FROM CNC_PREVISAO_RECEBIMENTO WHERE PRec_Data_Pag_Real IS NOT NULL",
        "SELECT COUNT(*) FROM CNC_PREVISAO_RECEBIMENTO WHERE ABS(PRec_Valor_Ajustado - PRec_Valor_Previsto) >= 0.01",
        "SELECT COUNT(*) FROM CNC_RECEBIMENTO WHERE Rec_Concil_Bancaria = 'DV'",
        "SELECT COUNT(*) FROM CNC_AJUSTES WHERE hex(Aj_Conc_Admin_Mov_Financ) = '2020'",
        "SELECT COUNT(*) FROM CNC_AJUSTES WHERE Aj_Conc_Admin_Mov_Financ = 'CM'",
        "SELECT COUNT(*) FROM CNC_AJUSTES WHERE Mot_Codigo = 'AL'",
        "SELECT COUNT(*) FROM CNC_AJUSTES WHERE Aj_Data_Pagamento <> PRec_Data_Pag",
        "SELECT COUNT(*) FROM CNC_CONCIL_MANUAL_TRANS",
        "SELECT COUNT(*) FROM CNC_CONCIL_MANUAL_PARC",
        "SELECT COUNT(*) FROM CNC_CONCIL_MANUAL_AJUSTE",
        "SELECT COUNT(*) FROM CNC_CONCIL_MANUAL_REC",
        "SELECT COUNT(*) FROM CNC_CONCIL_MANUAL WHERE CMan_Status_DV = 'VL'",
        "SELECT COUNT(*) FROM CNC_DESC_CONCIL",
        "SELECT COUNT(*) FROM CNC_DESC_PREVISAO",
        "SELECT COUNT(*) FROM CNC_DESC_AJUSTES",
        "SELECT COUNT(*) FROM CNC_DESC_RECEBIMENTO",
        "SELECT COUNT(*) FROM CNC_ERROS_GENERICOS",
        "SELECT COUNT(*) FROM CNC_ARQUIVOS_PROCESSADOS WHERE Aproc_Ind_Status IS NULL",
        "SELECT COUNT(DISTINCT Aproc_Ind_Status) = 4 FROM CNC_ARQUIVOS_PROCESSADOS",
        "SELECT COUNT(*) FROM CNC_DESC_AJUSTES WHERE Aj_Num_Cartao IS NOT NULL AND Conc_NSU_Admin IS NOT NULL",
        "SELECT COUNT(*) FROM CNC_DESC_CONCIL WHERE CSint_Valor_Tef IS NOT NULL AND CDet_Cod_Estabelecimento IS NOT NULL",
        // Expected files missing: fewer store files than stores on the days the stores sent any.
        "SELECT (SELECT COUNT(*) FROM CNC_LOJA) * (SELECT COUNT(DISTINCT AProc_Data_Movimento) FROM CNC_ARQUIVOS_PROCESSADOS"
        " WHERE Or_Codigo = 'RP') - (SELECT COUNT(*) FROM CNC_ARQUIVOS_PROCESSADOS WHERE Or_Codigo = 'RP')",
        "SELECT COUNT(*) FROM CNC_AEXP_AJUSTE",
        "SELECT COUNT(*) FROM CNC_EXEC_PROC WHERE Atv_Status IN (0, 1)",
        "SELECT COUNT(*) FROM CNC_FECHAMENTO_CONTABIL WHERE FCont_Sequencial = 3",
        "SELECT COUNT(*) FROM CNC_LOJA WHERE Loj_Numero_Loja_Sup IN (SELECT Loj_Numero_Loja FROM CNC_LOJA WHERE Loj_Numero_Loja_Sup = 1)",
        "SELECT COUNT(*) FROM CNC_ANTECIPACAO WHERE Ant_Data_Pagamento < Ant_Data_Vencimento AND Ant_Desconto_Antecipacao > 0",
    };
    // Each query must give more than zero. The DISTINCT query yields 1 or 0 as a boolean, so this
    // check still fits it. The missing-files query yields stores times days with store files, less
    // the store files, which is positive when some store skipped a day.
    for (const char* sql : presentes)
        EXPECT_GT(scalar(QString::fromLatin1(sql)).toInt(), 0) << sql;

    // The totals hang together: a lot holds what its transactions reported, a receipt the
    // credits of the forecasts it settles (except the few divergent ones).
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_CONCIL_LOTE lo WHERE ABS(lo.CLote_Valor_Loja - (SELECT COALESCE(SUM(t.CSint_Valor_Loja), 0)"
                     " FROM CNC_CONCIL_TRANSACAO t WHERE t.Adm_Codigo_Admin = lo.Adm_Codigo_Admin AND t.Loj_Numero_Loja ="
                     " lo.Loj_Numero_Loja AND t.Prod_Codigo = lo.Prod_Codigo AND t.CSint_Tipo_Captura = lo.CLote_Tipo_Captura"
                     " AND t.Conc_Data_Lote = lo.CLote_Data_Lote AND t.CSint_Status_Adm = 'C')) >= 0.005")
                  .toInt(),
              0);
    // Compares the forecast credits the grid adds up with the receipt's own credit. Receipts
    // marked 'DV' are left out because they are the divergent ones.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VW_Recebimento_GRID WHERE ABS(Credito - Rec_Valor_Credito) >= 0.01"
                     " AND Rec_Concil_Bancaria <> 'DV'")
                  .toInt(),
              0);
    // The counter must equal the highest manual reconciliation id, so the next id the program
    // takes follows the generated ones without colliding.
    EXPECT_EQ(scalar("SELECT Cont_Valor FROM CNC_CONTADOR").toInt(), scalar("SELECT MAX(CMan_Id_Conciliacao) FROM CNC_CONCIL_MANUAL").toInt());
    // An anticipation pays its gross less the administrator's fee and its own discount.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_ANTECIPACAO WHERE ABS(Ant_Valor_Bruto - Ant_Desconto_Taxa_Adm - Ant_Desconto_Antecipacao"
                     " - Ant_Valor_Liquido) >= 0.005 OR Ant_Data_Pagamento >= Ant_Data_Vencimento")
                  .toInt(),
              0);
    // The accounting day: the sale's own before its administrator's cut-off on a day with
    // accounting; else a later one, never a Sunday or a holiday.
    const QString corte = "FROM CNC_CONCIL_TRANSACAO t JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = t.Adm_Codigo_Admin"
                          " WHERE CAST(strftime('%H%M', t.Conc_Data_Transacao) AS INTEGER) ";
    // Marks a day with accounting: strftime '%w' of '0' is Sunday, and holidays come from
    // CNC_FERIADO. The shared corte prefix compares the sale's time as an HHMM number (14:30
    // becomes 1430) with the administrator's cut-off.
    const QString comContabilidade = " strftime('%w', t.Conc_Data_Transacao) <> '0' AND date(t.Conc_Data_Transacao) NOT IN"
                                     " (SELECT date(Fer_Data_Feriado) FROM CNC_FERIADO)";
    // A sale before the cut-off on a day with accounting must be booked on its own date.
    EXPECT_EQ(scalar("SELECT COUNT(*) " + corte + "< a.Adm_Hora_Corte AND" + comContabilidade
                     + " AND date(t.CSint_Data_Contabil) <> date(t.Conc_Data_Transacao)")
                  .toInt(),
              0);
    // Some sales at or after the cut-off must move to a later day, and the next check requires
    // that none of them stay on or before the sale's date.
    EXPECT_GT(scalar("SELECT COUNT(*) " + corte + ">= a.Adm_Hora_Corte AND date(t.CSint_Data_Contabil) > date(t.Conc_Data_Transacao)").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) " + corte + ">= a.Adm_Hora_Corte AND date(t.CSint_Data_Contabil) <= date(t.Conc_Data_Transacao)").toInt(), 0);
    // Some sales made on a Sunday or a holiday must be booked on a later day.
    EXPECT_GT(scalar("SELECT COUNT(*) FROM CNC_CONCIL_TRANSACAO t WHERE NOT (" + comContabilidade
                     + ") AND date(t.CSint_Data_Contabil) > date(t.Conc_Data_Transacao)")
                  .toInt(),
              0);
    // No accounting date may fall on a Sunday or a holiday, or before the sale.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_CONCIL_TRANSACAO WHERE strftime('%w', CSint_Data_Contabil) = '0' OR date(CSint_Data_Contabil)"
                     " IN (SELECT date(Fer_Data_Feriado) FROM CNC_FERIADO) OR CSint_Data_Contabil < date(Conc_Data_Transacao)")
                  .toInt(),
              0);
}

TEST_F(GeradorTest, TheSameSeedGivesTheSameBusinessAndNeverWritesOverOne)
{
    // The business in short: every transaction's store value and sales status, the
    // adjustments and forecasts.
    const auto resumo = [](const QString& arquivo) {
        // Concatenates each transaction's store value and sales status in Conc_Id order, then the
        // count and total of adjustments and of forecasts. A NULL in any part makes the whole text
        // NULL, which comes back as an empty QString, so the isEmpty check below also shows that
        // transactions exist.
        const auto banco = dbengine::DatabaseHandle::open(arquivo, false);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(banco->db(),
                           "SELECT (SELECT group_concat(CSint_Valor_Loja || CSint_Conc_Admin_Mov_Vendas, ',') FROM"
                           " (SELECT * FROM CNC_CONCIL_TRANSACAO ORDER BY Conc_Id)) || '|' ||"
                           " (SELECT COUNT(*) || '/' || TOTAL(Aj_Valor_Ajuste) FROM CNC_AJUSTES) || '|' ||"
                           " (SELECT COUNT(*) || '/' || TOTAL(PRec_Valor_Credito) FROM CNC_PREVISAO_RECEBIMENTO)",
                           -1, &stmt, nullptr);
        sqlite3_step(stmt);
        const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return texto;
    };
    const QString mesma = databaseFile() + QStringLiteral(".mesma");
    const QString outra = databaseFile() + QStringLiteral(".outra");
    // The copies are taken before any generation, so all three files start from the same database
    // without business data.
    ASSERT_TRUE(QFile::copy(databaseFile(), mesma));
    ASSERT_TRUE(QFile::copy(databaseFile(), outra));
    volume::gerar(databaseFile(), opcoes(200));
    volume::gerar(mesma, opcoes(200));
    // Seed 8 against seed 7 must give a different business.
    volume::gerar(outra, opcoes(200, 8));
    EXPECT_FALSE(resumo(databaseFile()).isEmpty());
    EXPECT_EQ(resumo(mesma), resumo(databaseFile()));
    EXPECT_NE(resumo(outra), resumo(databaseFile()));

    // A second run on a database that already holds a business must throw, and the count check
    // afterwards shows it left the first run's 200 transactions as they were.
    try {
        volume::gerar(databaseFile(), opcoes(10));
        ADD_FAILURE() << "generated on top of a business";
    } catch (const std::runtime_error& erro) {
        EXPECT_TRUE(QString::fromUtf8(erro.what()).contains("business data already")) << erro.what();
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_CONCIL_TRANSACAO").toInt(), 200);
}

// A database that another program keeps locked past the wait is named as the cause, not the
// first table the generator would have written; nothing is written.
TEST_F(GeradorTest, ALockHeldByAnotherProgramNamesTheDatabase)
{
    sqlite3* outro = nullptr;
    // A separate raw connection takes a write lock with BEGIN IMMEDIATE, so the generator cannot
    // write while it holds.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(databaseFile()).constData(), &outro), SQLITE_OK);
    const auto fecha = qScopeGuard([outro] { sqlite3_close(outro); });
    ASSERT_EQ(sqlite3_exec(outro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Shortens the default lock wait so the generator gives up quickly. The guard sets it back to
    // 30000 even when the test fails, because the setting is shared by later tests.
    dbengine::setDefaultLockWait(200);
    const auto espera = qScopeGuard([] { dbengine::setDefaultLockWait(30000); });
    try {
        volume::gerar(databaseFile(), opcoes(10));
        ADD_FAILURE() << "generated under another program's lock";
    } catch (const std::runtime_error& erro) {
        // The message must be exactly the database path followed by ": database is locked".
        EXPECT_EQ(QString::fromUtf8(erro.what()), databaseFile() + ": database is locked");
    }
    // Releases the lock before the fixture reads, so the store count of zero shows that the failed
    // run wrote nothing.
    sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_LOJA").toInt(), 0);
}
