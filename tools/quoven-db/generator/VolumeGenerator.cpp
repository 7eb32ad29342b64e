/*
 * Fills a database in one transaction. It checks the options, opens the file and takes the write
 * lock. If administrators or stores already exist it stops. Otherwise it writes the registers, the
 * movements, the anticipations and the expected files, in that order, then recomputes the totals
 * that depend on those rows and commits. A single Acaso built from the seed serves both registers
 * and movements. Any exception after the lock rolls the transaction back and is rethrown.
 */
#include "generator/VolumeGenerator.h"

#include "dbengine/DatabaseHandle.h"
#include "generator/Antecipacoes.h"
#include "generator/ArquivosPrevistos.h"
#include "generator/ExportadosGerados.h"
#include "generator/Negocio.h"

#include <sqlite3.h>
#include <stdexcept>

namespace volume {

namespace {

// A failure of the database as a whole (a lock another program holds) names the file.
[[noreturn]] void falha(const dbengine::DatabaseHandle& banco, const QString& erro)
{
    // Formats the message as "path: error".
    throw std::runtime_error(QStringLiteral("%1: %2").arg(banco.path(), erro).toStdString());
}

void executa(dbengine::DatabaseHandle& banco, const char* sql)
{
    QString erro;
    if (!banco.exec(sql, &erro))
        falha(banco, erro);
}

qint64 conta(dbengine::DatabaseHandle& banco, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(banco.db(), sql, -1, &stmt, nullptr);
    // rc is reused. A failed prepare, or a step that returns no row, leaves rc other than
    // SQLITE_ROW, and the check below then throws. The 0 given in those cases is never returned.
    const qint64 valor = rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    // Finalizing a null statement is harmless, so this also runs when the prepare failed.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW)
        falha(banco, QString::fromUtf8(sqlite3_errmsg(banco.db())));
    return valor;
}

} // namespace

Resultado gerar(const QString& arquivoBanco, const Opcoes& opcoes)
{
    // Both checks come before the file is opened, so bad options leave the database untouched.
    if (opcoes.transacoes <= 0)
        throw std::runtime_error("the number of transactions must be above zero");
    if (!opcoes.ate.isValid())
        throw std::runtime_error("the last day of sales is not a date");
    QString erro;
    const auto banco = dbengine::DatabaseHandle::open(arquivoBanco, false, &erro);
    if (!banco)
        throw std::runtime_error(QStringLiteral("%1: %2").arg(arquivoBanco, erro).toStdString());
    // A large page cache keeps the indexes of the big tables in memory while they grow.
    executa(*banco, "PRAGMA cache_size = -262144");
    // The database's write lock first: one that another program holds past the wait is the
    // database's failure, not the first table's.
    executa(*banco, "BEGIN IMMEDIATE");
    Resultado resultado;
    try {
        // This check sits inside the try block, so refusing a filled database also releases the
        // lock through the rollback.
        if (conta(*banco, "SELECT COUNT(*) FROM CNC_Administradora") > 0 || conta(*banco, "SELECT COUNT(*) FROM CNC_LOJA") > 0)
            throw std::runtime_error(arquivoBanco.toStdString()
                                     + ": the database holds business data already; generate fills a database made by init");
        // The sales cover ultimo - 119 through ultimo inclusive, 120 days. For a last day J the
        // first day is J - 119.
        const int ultimo = int(opcoes.ate.toJulianDay());
        const Negocio negocio = montaNegocio(opcoes.transacoes, ultimo - 119, ultimo);
        // The seed fixes the draws. The same seed and last day give the same business only if the
        // steps below keep their order.
        Acaso acaso(opcoes.semente);
        resultado.linhas += gravaCadastros(banco->db(), negocio, acaso);
        resultado.linhas += gravaMovimento(banco->db(), negocio, opcoes.transacoes, acaso, opcoes.progresso);
        resultado.linhas += gravaAntecipacoes(banco->db());
        resultado.linhas += gravaArquivosPrevistos(banco->db(), negocio);
        // Totals that the rows written above decide: the counter of manual
        // reconciliations, the records of each exported file, the discards of each file.
        executa(*banco,
                "UPDATE CNC_CONTADOR SET Cont_Valor = (SELECT COALESCE(MAX(CMan_Id_Conciliacao), 0) FROM CNC_CONCIL_MANUAL)"
                " WHERE Cont_Nome = 'CNC_CONCIL_MANUAL';"
                "UPDATE CNC_Arquivos_Exportados SET AExp_Numero_Registros ="
                " (SELECT COUNT(*) FROM CNC_AEXP_TRANSACAO e WHERE e.ArqS_Nome_Exportacao = CNC_Arquivos_Exportados.ArqS_Nome_Exportacao"
                "   AND e.AExp_Sequencial = CNC_Arquivos_Exportados.AExp_Sequencial)"
                " + (SELECT COUNT(*) FROM CNC_AEXP_AJUSTE e WHERE e.ArqS_Nome_Exportacao = CNC_Arquivos_Exportados.ArqS_Nome_Exportacao"
                "   AND e.AExp_Sequencial = CNC_Arquivos_Exportados.AExp_Sequencial);"
                "UPDATE CNC_ARQUIVOS_SAIDA SET ArqS_Ultimo_Sequencial = (SELECT COALESCE(MAX(AExp_Sequencial), 0)"
                " FROM CNC_Arquivos_Exportados e WHERE e.ArqS_Nome_Exportacao = CNC_ARQUIVOS_SAIDA.ArqS_Nome_Exportacao);"
                "UPDATE CNC_ARQUIVOS_PROCESSADOS SET AProc_Qtd_Registros_Descart ="
                " (SELECT COUNT(*) FROM CNC_DESC_CONCIL d WHERE d.AProc_Id = CNC_ARQUIVOS_PROCESSADOS.AProc_Id)"
                " + (SELECT COUNT(*) FROM CNC_DESC_PREVISAO d WHERE d.AProc_Id = CNC_ARQUIVOS_PROCESSADOS.AProc_Id)"
                " + (SELECT COUNT(*) FROM CNC_DESC_AJUSTES d WHERE d.AProc_Id = CNC_ARQUIVOS_PROCESSADOS.AProc_Id)"
                " + (SELECT COUNT(*) FROM CNC_DESC_RECEBIMENTO d WHERE d.AProc_Id = CNC_ARQUIVOS_PROCESSADOS.AProc_Id)"
                " WHERE Or_Codigo IN ('AD', 'FN', 'BC');");
        // This runs after the record counts of the exported files have been set.
        completaExportados(*banco);
        // COMMIT is inside the try block, so a failed commit is rolled back too.
        executa(*banco, "COMMIT");
    } catch (...) {
        // The result of the rollback is ignored, so the exception that got here is the one
        // rethrown.
        banco->exec("ROLLBACK");
        throw;
    }
    // The count reported is the one requested.
    resultado.transacoes = opcoes.transacoes;
    return resultado;
}

} // namespace volume
