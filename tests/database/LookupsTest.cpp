/*
 * Runs the lookup procedures the forms call, once for each SQL dialect, through the NegocioFixture
 * helpers that build a call (chamada), run it (rows), take a column's values (coluna) and report
 * columns (faltando). The first test is driven by a table: each case names a procedure, its
 * argument text and a key column, and then checks either the key values in order or only the row
 * count. The second test checks where the open status sits in the status list. The third takes
 * manual reconciliation ids inside transactions opened on a session, to show that the counter
 * follows the caller's commit or rollback.
 */
#include "NegocioFixture.h"

// The lookups several subsystems call, as the forms call them, in both dialects: the rows
// each picks and the columns the forms read.
class LookupsTest : public NegocioFixture {};

// Each TEST_P runs once for SqlServer and once for Oracle, and GetParam gives the dialect to the
// session the third test opens.
INSTANTIATE_TEST_SUITE_P(Dialetos, LookupsTest, ::testing::Values(dbengine::Dialect::SqlServer, dbengine::Dialect::Oracle));

TEST_P(LookupsTest, EachLookupGivesItsRowsAndColumns)
{
    // Four closing records: March 2024 with sequences 1 and 2, April 2024, and December 2023. The
    // CNC_CONS_FCONT cases rely on these: month 3 of 2024 gives sequences 2 then 1, a NULL month
    // in 2024 gives three rows, both NULL give all four, and month 5 gives none.
    exec("INSERT INTO CNC_FECHAMENTO_CONTABIL (FCont_Data, FCont_Sequencial, FCont_Status, FCont_Status_Proc) VALUES"
         " ('2024-03-01 00:00:00', 1, 1, 0), ('2024-03-01 00:00:00', 2, 0, 0), ('2024-04-01 00:00:00', 1, 1, 1),"
         " ('2023-12-01 00:00:00', 1, 1, 0)");
    struct Caso {
        const char* procedimento;
        const char* argumentos;
        const char* chave;
        QStringList esperados; // the key column of every row, in order
        QStringList colunas;
        // The default of -1 makes a case compare esperados, while a count of 0 or more checks only
        // how many rows came back.
        int linhas = -1;       // when >= 0: only the number of rows is checked
    };
    // The argument text goes into the call as it stands. CNC_CONS_SC_IN takes a whole IN or NOT IN
    // clause, and its empty clause is expected to give no rows, while the other cases with empty
    // text are procedures called without arguments.
    const Caso casos[] = {
        {"CNC_CONS_LOJA", "NULL, NULL, NULL, NULL", "Loj_Numero_Loja", {"10", "11", "12", "20"},
         {"Loj_Nome_Loja", "Loj_Numero_Loja_Sup", "Loj_Ind_Ativa", "Loj_CGC", "TpLoj_Codigo_Interno_Tp_Loja",
          "TpOp_Codigo_Interno_Tp_Oper", "Loj_Centro_Custo", "Loj_Horario_Verao", "Loj_Rua", "Loj_Complemento", "Loj_Bairro",
          "Loj_Cidade", "EST_Sigla", "Loj_Telefone", "Loj_Descricao_Loja", "Data_Hora_Altr"}},
        {"CNC_CONS_LOJA", "NULL, NULL, NULL, 'S'", "Loj_Nome_Loja", {"Matriz", "Filial Norte", "Avulsa"}, {}},
        {"CNC_CONS_LOJA", "'0011', NULL, NULL, NULL", "Loj_Nome_Loja", {"Filial Norte"}, {}},
        {"CNC_CONS_LOJA", "NULL, 'filial sul', NULL, NULL", "Loj_Numero_Loja", {"12"}, {}},
        {"CNC_CONS_PROD", "NULL, NULL", "Prod_Codigo", {"CC", "CD", "TX"},
         {"Prod_Nome_Produto", "Prod_Descricao_Produto", "Prod_Tipo_Receita", "Prod_Int_CPag", "Data_Hora_Altr"}},
        {"CNC_CONS_PROD", "'CD', NULL", "PROD_NOME_PRODUTO", {"Débito"}, {}},
        {"CNC_CONS_SC", "", "SC_Descricao", {}, {"SC_Codigo"}, 19},
        {"CNC_CONS_SC_IN", "IN('  ','CM','DV')", "SC_Codigo", {"  ", "CM", "DV"}, {"SC_Descricao"}},
        {"CNC_CONS_SC_IN", "in('  ','00','DV','CA')", "SC_Codigo", {"  ", "00", "CA", "DV"}, {}},
        {"CNC_CONS_SC_IN", "NOT IN ('CO')", "SC_Codigo", {}, {}, 18},
        {"CNC_CONS_SC_IN", "", "SC_Codigo", {}, {}, 0},
        {"CNC_CONS_ST", "", "st_Codigo", {"A", "R", "C", "D", "d", "P", "X", "E"}, {"st_Status"}},
        {"CNC_CONS_TC", "", "tc_codigo", {"01", "02", "03", "04"}, {"tc_descricao"}},
        {"CNC_CONS_TIPO_PLANO", "NULL", "TP_Codigo", {"01", "02", "03"}, {"TP_Descricao"}},
        {"CNC_CONS_TIPO_PLANO", "'03'", "TP_DESCRICAO", {"Parcelado"}, {}},
        {"CNC_CONS_MOD", "'04'", "Mod_Descricao", {"Cartão de Débito (Tef)"}, {"Mod_Codigo"}},
        {"CNC_CONS_LISTA_CRESP", "", "Descricao", {}, {"CR_Codigo"}, 12},
        {"CNC_CONS_CR", "'05'", "CR_Descricao", {"Não Autorizada"}, {"CR_Codigo"}},
        {"CNC_CONS_IF", "33", "IF_Nome", {"Banco Santander"}, {}},
        {"CNC_CONS_JUST", "NULL", "just_desc", {"Acerto de valor", "Venda cancelada"}, {"just_codigo"}},
        {"CNC_CONS_JUST", "2", "just_desc", {"Venda cancelada"}, {}},
        {"CNC_CONS_APROC_POR_ID", "2", "AProc_Nome_Arquivo", {"LJ11_0305.TXT"}, {}},
        {"CNC_CONS_APROC_POR_ID", "9", "AProc_Nome_Arquivo", {}, {}},
        {"CNC_CONS_USU_TRANS", "", "Usuario_Incl", {"ana", "bia"}, {}},
        // A month's current state comes first.
        {"CNC_CONS_FCONT", "3, 2024", "FCont_Sequencial", {"2", "1"},
         {"FCont_Data", "FCont_Status", "FCont_Status_Proc", "MES_ANO", "DESC_STATUS", "DESC_STATUS_PROC"}},
        {"CNC_CONS_FCONT", "NULL, 2024", "MES_ANO", {"03/2024", "03/2024", "04/2024"}, {}},
        {"CNC_CONS_FCONT", " NULL, NULL ", "DESC_STATUS", {"Fechado", "Aberto", "Fechado", "Fechado"}, {}},
        {"CNC_CONS_FCONT", "5, 2024", "FCont_Status", {}, {}},
    };
    for (const Caso& caso : casos) {
        const QString comando = chamada(QString::fromLatin1(caso.procedimento), QString::fromUtf8(caso.argumentos));
        const auto rs = rows(comando);
        const QStringList valores = coluna(rs, QString::fromLatin1(caso.chave));
        if (caso.linhas >= 0)
            EXPECT_EQ(valores.size(), caso.linhas) << comando.toStdString();
        else
            EXPECT_EQ(valores, caso.esperados) << comando.toStdString();
        // Runs for every case: faltando must come back empty for the columns the case lists, and
        // cases that list none check no columns.
        EXPECT_EQ(faltando(rs, caso.colunas), QStringList()) << comando.toStdString();
    }
}

TEST_P(LookupsTest, OpenStatusLeadsTheStatusListAsTwoBlanks)
{
    const auto rs = rows(chamada("CNC_CONS_SC"));
    ASSERT_TRUE(rs);
    // The open status has the code of two blanks and must come first, ahead of the other codes,
    // such as 'CO'.
    EXPECT_EQ(coluna(rs, "SC_Codigo").value(0), "  ");
    EXPECT_TRUE(coluna(rs, "SC_Codigo").contains("CO"));
}

TEST_P(LookupsTest, ManualReconciliationIdsFollowTheRecordedOnesAndAreTakenInTheCallersTransaction)
{
    auto sessao = openSession(GetParam());
    const auto proximo = [&] { return sessao->execute(chamada("CNC_PEGA_PROX_ID_MAN")).rows->value(0, 0).toInt(); };
    // Headers 1 to 4 are recorded; the counter starts behind them.
    sessao->beginTransaction();
    // The id taken inside a transaction that is rolled back is handed out again, which shows that
    // the increment happens in the caller's transaction.
    EXPECT_EQ(proximo(), 5);
    sessao->rollbackTransaction();
    sessao->beginTransaction();
    EXPECT_EQ(proximo(), 5);
    EXPECT_EQ(proximo(), 6);
    sessao->commitTransaction();
    // After the commit the counter keeps 6, so a call outside any transaction gives 7.
    EXPECT_EQ(proximo(), 7);
}
