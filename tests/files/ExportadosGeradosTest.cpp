// The generated business as the forms of exports, scheduled runs and clean-up read it.

#include "generator/VolumeGenerator.h"
#include "support/DatabaseFixture.h"

#include <gtest/gtest.h>

class ExportadosGeradosTest : public DatabaseFixture {};

TEST_F(ExportadosGeradosTest, FilesRunsAndCleanUpAsTheFormsReadThem)
{
    volume::Opcoes o;
    o.transacoes = 3000;
    o.semente = 1;
    o.ate = QDate(2024, 6, 30);
    volume::gerar(databaseFile(), o);

    // Each file sent the value of what it carried; all but the latest of its exporter have
    // an answer, some of them short of what was sent.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_Arquivos_Exportados e WHERE e.AExp_Total_Valor <> "
                     "COALESCE((SELECT SUM(CASE WHEN x.CParc_Numero_Parcela <> 0 THEN p.CParc_Valor_Parcela "
                     "WHEN t.CSint_Valor_Admin > 0 THEN t.CSint_Valor_Admin WHEN t.CSint_Valor_Tef > 0 THEN t.CSint_Valor_Tef "
                     "ELSE t.CSint_Valor_Loja END) FROM CNC_AEXP_TRANSACAO x JOIN CNC_CONCIL_TRANSACAO t ON t.Conc_Id = x.Conc_Id "
                     "LEFT JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = x.Conc_Id AND p.CParc_Numero_Parcela = x.CParc_Numero_Parcela "
                     "WHERE x.ArqS_Nome_Exportacao = e.ArqS_Nome_Exportacao AND x.AExp_Sequencial = e.AExp_Sequencial), 0) "
                     "+ COALESCE((SELECT SUM(j.Aj_Valor_Ajuste) FROM CNC_AEXP_AJUSTE x JOIN CNC_AJUSTES j ON j.Aj_Id = x.Aj_Id "
                     "WHERE x.ArqS_Nome_Exportacao = e.ArqS_Nome_Exportacao AND x.AExp_Sequencial = e.AExp_Sequencial), 0)")
                  .toInt(),
              0);
    EXPECT_GE(scalar("SELECT COUNT(*) FROM CNC_Arquivos_Exportados").toInt(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_Arquivos_Exportados WHERE AExp_Numero_Registros_Ac IS NULL").toInt(), 1);
    EXPECT_GE(scalar("SELECT COUNT(*) FROM CNC_Arquivos_Exportados WHERE AExp_Numero_Registros_Ac < AExp_Numero_Registros")
                  .toInt(),
              1);
    EXPECT_GT(scalar("SELECT COUNT(*) FROM CNC_AEXP_TRANSACAO").toInt(), 0);
    EXPECT_GT(scalar("SELECT COUNT(*) FROM CNC_AEXP_AJUSTE").toInt(), 0);
    // An exporter that runs on the operator's machine, for the output interfaces.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_ARQUIVOS_SAIDA WHERE ArqS_F_Proc_Local = 1 AND ArqS_Path_Executavel <> ''").toInt(),
              1);
    // Runs in every status, and the clean-up job's configuration and logs.
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT Atv_Status) FROM CNC_EXEC_PROC").toInt(), 4);
    for (const char* tabela : {"TABELA_LIMPEZA", "LOG_LIMPEZA", "LOG_LIMPEZA_TABELA", "TRACE_LIMPEZA"})
        EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(), 0) << tabela;

    // The detail's reads find every transaction and adjustment a file carried.
    auto sessao = openSession();
    const auto arquivo = query("SELECT ArqS_Nome_Exportacao, AExp_Sequencial, AExp_Numero_Registros FROM CNC_Arquivos_Exportados "
                               "ORDER BY AExp_Numero_Registros DESC LIMIT 1");
    ASSERT_EQ(arquivo->rowCount(), 1);
    const QString chave = QStringLiteral("'%1', %2").arg(arquivo->value(0, 0).toString(), arquivo->value(0, 1).toString());
    const auto linhas = [&](const char* procedimento) {
        const auto rs = sessao->execute(QLatin1String(procedimento) + QLatin1Char(' ') + chave).rows;
        return rs ? rs->rowCount() : 0;
    };
    EXPECT_EQ(linhas("CNC_CONS_ARQUIVOS_EXP_TRANS") + linhas("CNC_CONS_AJUSTES_EXP"), arquivo->value(0, 2).toInt());
    EXPECT_EQ(linhas("CNC_CONS_AEXP"), 1);
}
