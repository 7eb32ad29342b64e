// The manual reconciliation's figure, against raw SQLite on the same file in the same run:
//   manual_mass_run  10,000 transactions reconciled as the list mode of the transaction
//                    dialog does it: one database transaction for the run (ExecucaoTransacoes),
//                    fnConciliaManual once per item as a part of it (the detail and
//                    accounting-period reads, the header for the first item, the link that
//                    gives the item its status), then the header's status procedure; against
//                    the same header insert, link inserts and status updates through cached
//                    sqlite3_stmt, one transaction with a savepoint per item (goal <= 3).

#include "BenchDatabase.h"
#include "ClienteBench.h"
#include "Figure.h"

#include "dbengine/dialect/Comparison.h"
#include "manual/ExecucaoConcil.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"

#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int kItens = 10000;
constexpr int kRodadas = 3;

// Each round gives the items another status, so that every round writes every item.
const char* const kStatus[] = {"CM", "EM", "CT", "TP", "CN", "CV"};

FigureResult manualMassRun()
{
    const BenchDatabase database(QStringLiteral(QUOVEN_SOURCE_TREE "/database"));
    // The raw connection writes with the engine's text collations and keeps its durability
    // settings.
    dbengine::registerComparison(database.raw(), false);
    database.exec("PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL;");
    database.exec("INSERT INTO CNC_PRODUTO (Prod_Codigo, Prod_Nome_Produto, Prod_Tipo_Receita) VALUES ('CC', 'Crédito', '');"
                  "INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora, Prod_Codigo, "
                  "  Adm_Resto_Parcelamento) VALUES ('01', 'Cartão Alfa', 'CC', 'P');"
                  "INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Ind_Ativa) VALUES (11, 'Filial', 'S');"
                  "INSERT INTO CNC_JUSTIFICATIVA (just_codigo, just_desc) VALUES (1, 'Acerto de valor');"
                  "INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, "
                  "  Loj_Numero_Loja, Prod_Codigo, CSint_Tipo_Plano, CSint_Valor_Admin, CSint_Numero_Parcelas, "
                  "  CSint_Conc_Admin_Mov_Vendas, CSint_Data_Prev_Pag) "
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                  "SELECT i, 100000 + i, '01', printf('2024-03-%02d %02d:%02d:00', 1 + i % 28, i % 24, i % 60), 11, 'CC', '01', "
                  "  i % 500, 1, '  ', '2024-04-05 00:00:00' FROM n;"
                  "INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Valor_Parcela) "
                  "SELECT Conc_Id, 1, CSint_Valor_Admin FROM CNC_CONCIL_TRANSACAO;");


    const ClienteBench cliente(database);

    // The rows of the run, read once, as the list's recordset hands them over.
    std::vector<manual::ItemConcil> itens;
    {
        const ado::RecordsetPtr rs = goConexao->ExecutarQuerySQL(
            QStringLiteral("SELECT Conc_NSU_Admin, Conc_Data_Transacao FROM CNC_CONCIL_TRANSACAO ORDER BY Conc_Id"),
            fnStrConexao(gsSistema, false));
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            manual::ItemConcil item;
            item.chave = {rs->field(0).toString(), QStringLiteral("01"), rs->field(1).toDateTime()};
            item.sNumParcelas = QStringLiteral("1");
            item.sTipoPlano = QStringLiteral("01");
            itens.push_back(item);
        }
    }
    if (int(itens.size()) != kItens)
        throw std::runtime_error("manual_mass_run: rows");

    int rodadaNossa = 0;
    const auto nosso = [&] {
        manual::EscolhaConcil escolha;
        escolha.sTipo = QStringLiteral("MV");
        escolha.sStatus = QString::fromLatin1(kStatus[rodadaNossa++ % 6]);
        escolha.sJustificativa = QStringLiteral("1");
        escolha.sDescricao = QStringLiteral("Conciliação da lista");
        escolha.sUsuario = gsUsuario;
        escolha.sData = QStringLiteral("20240305");
        manual::ExecucaoTransacoes execucao({escolha}, {});
        for (const manual::ItemConcil& item : itens)
            execucao.concilia(item);
        if (execucao.resumo().gravados() != kItens)
            throw std::runtime_error(("manual_mass_run: " + execucao.resumo().textoNaoGravados()).toStdString());
        goConexao->ExecutarSQL(manual::comando::atualizaStatus(execucao.ids().front()), fnStrConexao(gsSistema, false));
        execucao.confirma();
    };

    sqlite3* db = database.raw();
    sqlite3_stmt* inicio = preparaCru(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* fim = preparaCru(db, "COMMIT");
    sqlite3_stmt* parte = preparaCru(db, "SAVEPOINT item");
    sqlite3_stmt* fimParte = preparaCru(db, "RELEASE item");
    sqlite3_stmt* cabecalho = preparaCru(
        db, "INSERT INTO CNC_CONCIL_MANUAL (CMan_Id_Conciliacao, TCon_Tipo_Conciliacao, CMan_Status_Conciliacao, just_codigo, "
            "CMan_Descricao, CMan_Status_DV, Usuario_Incl, Data_Hora_Incl) VALUES (?, 'MV', ?, 1, 'Conciliação da lista', '', "
            "'Raizu', '2024-03-05 10:00:00')");
    sqlite3_stmt* vinculo = preparaCru(db, "INSERT INTO CNC_CONCIL_MANUAL_TRANS (CMan_Id_Conciliacao, Conc_Id) VALUES (?, ?)");
    sqlite3_stmt* status = preparaCru(db, "UPDATE CNC_CONCIL_TRANSACAO SET CSint_Conc_Admin_Mov_Vendas = ? WHERE Conc_Id = ?");
    int rodadaBase = 0;
    const auto base = [&] {
        const char* codigo = kStatus[rodadaBase % 6];
        // Ids below every id of ours, so that our runs stay the latest reconciliation of each item.
        const int id = -1 - rodadaBase++;
        executaCru(db, inicio);
        for (int conc = 1; conc <= kItens; ++conc) {
            executaCru(db, parte);
            if (conc == 1) {
                sqlite3_bind_int(cabecalho, 1, id);
                sqlite3_bind_text(cabecalho, 2, codigo, -1, SQLITE_STATIC);
                executaCru(db, cabecalho);
            }
            sqlite3_bind_int(vinculo, 1, id);
            sqlite3_bind_int(vinculo, 2, conc);
            executaCru(db, vinculo);
            sqlite3_bind_text(status, 1, codigo, -1, SQLITE_STATIC);
            sqlite3_bind_int(status, 2, conc);
            executaCru(db, status);
            executaCru(db, fimParte);
        }
        executaCru(db, fim);
    };

    const Timings t = bestOfBoth(kRodadas, nosso, base);
    for (sqlite3_stmt* stmt : {inicio, fim, parte, fimParte, cabecalho, vinculo, status})
        sqlite3_finalize(stmt);
    benchNote(QStringLiteral("manual_mass_run: %1 items, ours %2 s, raw SQLite %3 s")
                  .arg(kItens)
                  .arg(t.ours, 0, 'f', 3)
                  .arg(t.baseline, 0, 'f', 3));
    return {t.ratio(), 3};
}

const FigureRegistration registration("manual_mass_run", manualMassRun);

} // namespace
