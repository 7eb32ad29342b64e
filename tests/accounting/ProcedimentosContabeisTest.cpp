// The procedures behind the accounting data: locating, the interval and gap reads, the
// record with its fee rows, its copy down a store hierarchy and between stores.

#include "support/DatabaseFixture.h"

namespace {

// Each test starts from four stores, 1 over 2 over 3 and 40000 apart, plus two administrators and
// one product. It drives the procedures through one session opened after that data is in.
class ProcedimentosContabeisTest : public DatabaseFixture {
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        exec("INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES ('A1', 'Alfacard'), ('B2', 'Betacard');"
             "INSERT INTO CNC_PRODUTO (Prod_Codigo, Prod_Nome_Produto) VALUES ('CR', 'Crédito');"
             "INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Numero_Loja_Sup) VALUES"
             " (1, 'Matriz', NULL), (2, 'Sul', 1), (3, 'Porto', 2), (40000, 'Norte', NULL);");
        m_sessao = openSession();
    }

    dbengine::Outcome executar(const QString& texto) { return m_sessao->execute(texto); }

    // Gives the engine's error text for a refused command and an empty string when the command
    // runs, so a case expecting success compares against QString().
    QString recusa(const QString& texto)
    {
        try {
            executar(texto);
        } catch (const dbengine::EngineError& erro) {
            return erro.text();
        }
        return QString();
    }

    // A record of product CR with the cash fee and two fee rows, as the register sends it.
    void inclui(const QString& adm, int loja, const QString& inicio, const QString& fim, const QString& tarifa = "1.5")
    {
        executar(QStringLiteral("SP_CNC_DADOS_CONTABEIS_INC 'CR', '%1', %2, '%3', '%4', %5, 2.25, 0, 'D', 30, '11#12;21', '', 'op',"
                                " 'D', 30, 'D', 30, 0, 0, 0, 1.50, 0, 0, 0")
                     .arg(adm).arg(loja).arg(inicio, fim, tarifa));
        // Each fee row's fee is its instalment count with .1 appended, 2.1 and 3.1, so each
        // record's rows sum to 5.2.
        for (int parcelas : {2, 3})
            executar(QStringLiteral("SP_CNC_DCON_PARC_INC 'CR', '%1', %2, %3, '%4', '%5', %3.1, 0, 0, 0, 0")
                         .arg(adm).arg(loja).arg(parcelas).arg(inicio, fim));
    }

    int linhas(const QString& texto)
    {
        const auto rs = executar(texto).rows;
        // Zero also when the command returns no result set at all.
        return rs ? rs->rowCount() : 0;
    }

    QString lista(const QString& sql)
    {
        const auto rs = query(sql);
        QStringList linhas;
        for (int i = 0; rs && i < rs->rowCount(); ++i) {
            QStringList campos;
            for (int c = 0; c < rs->columnCount(); ++c)
                campos << rs->value(i, c).toString();
            linhas << campos.join(u',');
        }
        // Fields join with ',' and rows with '|', so a two-row, two-column read looks like
        // "1,2|3,4"; no rows give an empty string.
        return linhas.join(u'|');
    }

    std::shared_ptr<dbengine::Session> m_sessao;
};

} // namespace

TEST_F(ProcedimentosContabeisTest, LocalizaListaEAsParcelasVemPorNumero)
{
    inclui("A1", 1, "01/01/2024", "31/12/2024");
    inclui("B2", 40000, "01/01/2024", "30/06/2024");
    exec("INSERT INTO CNC_Usuario_Admin (usu_nome_usuario, Adm_Codigo_Admin) VALUES ('ana', 'B2')");

    auto rs = executar("CNC_CONS_DCONT 'A1', '1', 'CR', '01/01/2024', '31/12/2024'").rows;
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->rowCount(), 1);
    EXPECT_EQ(rs->value(0, rs->columnIndex("Loj_Nome_Loja")).toString(), "Matriz");
    EXPECT_EQ(rs->value(0, rs->columnIndex("DCont_Tarifa")).toDouble(), 1.5);
    EXPECT_EQ(rs->value(0, rs->columnIndex("DCont_Conta_Receita")).toString(), "11#12;21");
    // NULL keys match every record, so both come back. The dates must equal the stored validity
    // exactly, which is why 30/12 finds nothing.
    EXPECT_EQ(linhas("CNC_CONS_DCONT NULL, NULL, NULL, NULL, NULL"), 2);
    EXPECT_EQ(linhas("CNC_CONS_DCONT NULL, 40000, NULL, NULL, NULL"), 1);
    EXPECT_EQ(linhas("CNC_CONS_DCONT 'A1', '1', 'CR', '01/01/2024', '30/12/2024'"), 0);

    // The login is matched regardless of case: 'ANA' finds the row stored for 'ana'.
    rs = executar("CNC_CONS_DCONT_POR_USUARIO NULL, NULL, NULL, 'ANA'").rows;
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->rowCount(), 1);
    EXPECT_EQ(rs->value(0, rs->columnIndex("Adm_Codigo_Admin")).toString(), "B2");

    // Fee rows are written 6 before 2, so the read must sort by instalment count to return 2
    // first.
    exec("DELETE FROM CNC_Dados_Contabeis_Parc; INSERT INTO CNC_Dados_Contabeis_Parc (Prod_Codigo, Adm_Codigo_Admin,"
         " Loj_Numero_Loja, DCont_Data_Inicial, DCont_Data_Final, DCParc_Parcelas) VALUES"
         " ('CR', 'A1', 1, '2024-01-01 00:00:00', '2024-12-31 00:00:00', 6),"
         " ('CR', 'A1', 1, '2024-01-01 00:00:00', '2024-12-31 00:00:00', 2)");
    rs = executar("CNC_CONS_DCPARC 'A1', 1, 'CR', '01/01/2024', '31/12/2024'").rows;
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->value(0, 0).toInt(), 2);
    EXPECT_EQ(rs->value(1, 0).toInt(), 6);
}

TEST_F(ProcedimentosContabeisTest, IntervaloELimitesDoPeriodo)
{
    inclui("A1", 1, "01/01/2024", "31/03/2024");
    inclui("A1", 1, "01/07/2024", "31/12/2024");
    struct Caso {
        const char* inicio;
        const char* fim;
        int coincidentes;
        const char* anterior;
        const char* posterior;
    };
    // Against records for January to March and July to December, a range touching a record's first
    // or last day counts as overlapping. The bound reads return only a date strictly before the
    // start or after the end, so a touching range gets an empty bound.
    const Caso casos[] = {
        {"01/04/2024", "30/06/2024", 0, "2024-03-31", "2024-07-01"},
        {"31/03/2024", "30/06/2024", 1, "", "2024-07-01"},
        {"01/04/2024", "01/07/2024", 1, "2024-03-31", ""},
        {"01/01/2023", "31/12/2025", 2, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio);
        EXPECT_EQ(linhas(QStringLiteral("CNC_CONS_DCONT_INTERVALO 'A1', '1', 'CR', '%1', '%2'").arg(c.inicio, c.fim)), c.coincidentes);
        const auto ant = executar(QStringLiteral("CNC_CONS_DCONT_LIMITE_ANT 'CR', 'A1', 1, '%1'").arg(c.inicio)).rows;
        // Only the date part is compared; an empty bound reads as an empty string.
        EXPECT_EQ(ant->value(0, ant->columnIndex("DATA_ANTERIOR")).toString().left(10), c.anterior);
        const auto pos = executar(QStringLiteral("CNC_CONS_DCONT_LIMITE_POS 'CR', 'A1', 1, '%1'").arg(c.fim)).rows;
        EXPECT_EQ(pos->value(0, pos->columnIndex("DATA_POSTERIOR")).toString().left(10), c.posterior);
    }
    // The record a save replaces does not count against its new validity.
    EXPECT_EQ(linhas("CNC_CONS_DCONT_INTERVALO 'A1', '1', 'CR', '01/01/2024', '30/04/2024', '01/01/2024', '31/03/2024'"), 0);
}

TEST_F(ProcedimentosContabeisTest, GravacaoRecusaPeriodoSobrepostoEAlteracaoVencida)
{
    inclui("A1", 1, "01/01/2024", "31/12/2024");
    // A second period for the same key that starts inside the saved one is refused with the
    // overlap message.
    EXPECT_EQ(recusa("SP_CNC_DADOS_CONTABEIS_INC 'CR', 'A1', 1, '01/06/2024', '31/12/2025', 0, 0, 0, 'D', 30, '', '', 'op',"
                     " 'D', 30, 'D', 30, 0, 0, 0, 0, 0, 0, 0"),
              "Intervalo para o Dado Contábil coincide com registros no Banco de Dados. Verifique!");
    // The alteration carries this change stamp back and is accepted only when it equals the stored
    // one.
    const QString carimbo = scalar("SELECT Data_Hora_Altr FROM CNC_Dados_Contabeis").toString();
    const QString alteracao = QStringLiteral(
        "SP_CNC_DADOS_CONTABEIS_ALT 'CR', 'A1', 1, '01/01/2024', '31/12/2024', 1234.5, 0, 0, 'P', 10, '', '9', 'op', '%1',"
        " 'P', 20, 'P', 25, 5, 6, 7, 2.5, 0, 0, 0");
    EXPECT_EQ(recusa(alteracao.arg("2000-01-01 00:00:00")), "Registro alterado por outro usuário.");
    EXPECT_EQ(recusa(alteracao.arg(carimbo)), QString());
    // Checks four altered columns: the fee 1234.5, the rule 'P', and the 7 and 2.5 passed near the
    // end of the call.
    EXPECT_EQ(lista("SELECT DCont_Tarifa, DCont_F_Data_Rec, DCont_PDia_Parc_Sem_Juros, DCont_Juros_Atraso_Adm FROM CNC_Dados_Contabeis"),
              "1234.5,P,7,2.5");
    // The accepted change renews the stamp, so replaying the same stamp is refused just as the old
    // date was.
    EXPECT_EQ(recusa(alteracao.arg(carimbo)), "Registro alterado por outro usuário.");

    // Deleting the fee rows of the key leaves the record itself in place; both of its rows go.
    executar("SP_CNC_DCON_PARC_EXC 'CR', 'A1', 1, '01/01/2024', '31/12/2024'");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_Dados_Contabeis_Parc").toInt(), 0);
    inclui("A1", 2, "01/01/2024", "31/12/2024");
    // Deleting a record takes its fee rows with it. Store 2's two rows go, and store 1's were
    // already deleted above, so none remain.
    executar("SP_CNC_DADOS_CONTABEIS_EXC 'CR', 'A1', 2, '01/01/2024', '31/12/2024'");
    EXPECT_EQ(lista("SELECT Loj_Numero_Loja FROM CNC_Dados_Contabeis"), "1");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_Dados_Contabeis_Parc").toInt(), 0);
}

TEST_F(ProcedimentosContabeisTest, ReplicaDesceAHierarquiaOuVaiATodasAsLojas)
{
    inclui("A1", 1, "01/01/2024", "31/12/2024");
    inclui("A1", 3, "01/06/2024", "31/12/2025", "9");
    inclui("A1", 3, "01/01/2023", "31/12/2023", "8");
    // Stores 2 and 3 get the copy; store 3's overlapping period gives way, its earlier one stays.
    executar("SP_CNC_DADOS_CONTABEIS_EXC 'CR', 'A1', 1, '01/01/2024', '31/12/2024', 1");
    executar("SP_CNC_DCON_REPLICA 'CR', 'A1', 1, '01/01/2024', '31/12/2024', '2,3'");
    // Store 1 keeps its own record through the delete call with the trailing 1 and through the
    // copy. Store 2 gains one. Store 3 ends with its 2023 record at fee 8 and the copy at 1.5, and
    // its record at fee 9 is gone.
    EXPECT_EQ(lista("SELECT Loj_Numero_Loja, substr(DCont_Data_Inicial, 1, 10), DCont_Tarifa FROM CNC_Dados_Contabeis"
                    " ORDER BY 1, 2"),
              "1,2024-01-01,1.5|2,2024-01-01,1.5|3,2023-01-01,8|3,2024-01-01,1.5");
    // Fee rows follow the records: 2.1 + 3.1 = 5.2 per record, so store 3, with two records, has
    // four rows summing to 10.4.
    EXPECT_EQ(lista("SELECT Loj_Numero_Loja, COUNT(*), SUM(DCParc_Tarifa) FROM CNC_Dados_Contabeis_Parc GROUP BY 1 ORDER BY 1"),
              "1,2,5.2|2,2,5.2|3,4,10.4");

    // An empty list copies to every store, so all four stores hold a record starting 2024-01-01.
    executar("SP_CNC_DCON_REPLICA 'CR', 'A1', 1, '01/01/2024', '31/12/2024', ''");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_Dados_Contabeis WHERE DCont_Data_Inicial = '2024-01-01 00:00:00'").toInt(), 4);
    // The list must be store numbers separated by commas, with no other character and no leading
    // zero. Anything else is refused with the list quoted back.
    EXPECT_EQ(recusa("SP_CNC_DCON_REPLICA 'CR', 'A1', 1, '01/01/2024', '31/12/2024', '2);DROP'"),
              "Lista de lojas inválida: 2);DROP");
    EXPECT_EQ(recusa("SP_CNC_DCON_REPLICA 'CR', 'A1', 1, '01/01/2024', '31/12/2024', '020,30'"),
              "Lista de lojas inválida: 020,30");
    EXPECT_EQ(recusa("SP_CNC_DCON_REPLICA 'CR', 'A1', 1, '01/01/2024', '31/12/2024', '3,040000'"),
              "Lista de lojas inválida: 3,040000");
}

TEST_F(ProcedimentosContabeisTest, CopiaEntreLojasSubstituiOsDadosDoDestino)
{
    inclui("A1", 1, "01/01/2024", "31/12/2024");
    inclui("B2", 1, "01/01/2024", "31/12/2024");
    inclui("A1", 40000, "01/01/2020", "31/12/2020");

    // A restricted login's copy: only the administrators of the list the client read; a login
    // with none has nothing to copy.
    EXPECT_EQ(recusa("SP_REPLICA_DCONT_LOJA 1, 40000, 'ana', IN(NULL)"),
              "Não existem Dados Contábeis para a Loja de Origem selecionada.");
    // The refused copy leaves store 40000's 2020 record as it was.
    EXPECT_EQ(lista("SELECT Adm_Codigo_Admin, substr(DCont_Data_Inicial, 1, 4) FROM CNC_Dados_Contabeis"
                    " WHERE Loj_Numero_Loja = 40000 ORDER BY 1"),
              "A1,2020");
    // With a login and a list, only B2's record is copied, stamped with that login. A1's 2020
    // record, outside the list, stays.
    executar("SP_REPLICA_DCONT_LOJA 1, 40000, 'ana', IN('B2')");
    EXPECT_EQ(lista("SELECT Adm_Codigo_Admin, substr(DCont_Data_Inicial, 1, 4), Usuario_Altr FROM CNC_Dados_Contabeis"
                    " WHERE Loj_Numero_Loja = 40000 ORDER BY 1"),
              "A1,2020,op|B2,2024,ana");
    // Without a login every origin record is copied and the destination's earlier data is
    // replaced, so A1's 2020 record gives way to the 2024 copy.
    executar("SP_REPLICA_DCONT_LOJA 1, 40000");
    EXPECT_EQ(lista("SELECT Adm_Codigo_Admin, substr(DCont_Data_Inicial, 1, 4) FROM CNC_Dados_Contabeis"
                    " WHERE Loj_Numero_Loja = 40000 ORDER BY 1"),
              "A1,2024|B2,2024");
    // Two copied records with two fee rows each.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_Dados_Contabeis_Parc WHERE Loj_Numero_Loja = 40000").toInt(), 4);
    EXPECT_EQ(recusa("SP_REPLICA_DCONT_LOJA 1, 1"), "A Loja Destino não pode ser igual a Loja Origem.");
}

// A copy with nothing to copy is refused before it deletes anything: an origin without
// records (or whose records another user deleted since the form looked), without records of
// the login's administrators, or not given.
TEST_F(ProcedimentosContabeisTest, CopiaSemNadaACopiarNaoApagaODestino)
{
    inclui("A1", 1, "01/01/2024", "31/12/2024");
    inclui("A1", 40000, "01/01/2020", "31/12/2020");
    // Reads the destination as "records,fee rows". "1,2" is store 40000's 2020 record with its two
    // rows, which every refused case must leave intact.
    const QString destino = QStringLiteral("SELECT COUNT(*) || ',' || (SELECT COUNT(*) FROM CNC_Dados_Contabeis_Parc"
                                           " WHERE Loj_Numero_Loja = 40000) FROM CNC_Dados_Contabeis WHERE Loj_Numero_Loja = 40000");
    const QString semDados = QStringLiteral("Não existem Dados Contábeis para a Loja de Origem selecionada.");
    struct Caso {
        const char* comando;
        QString mensagem;
    };
    // Store 2 has no records and 99 is not registered, yet both give the no-data message. A
    // missing destination is reported even with origin 30, which is not registered. An
    // unregistered destination 31 gets its own message.
    const Caso casos[] = {
        {"SP_REPLICA_DCONT_LOJA 2, 40000", semDados},
        {"SP_REPLICA_DCONT_LOJA 99, 40000", semDados},
        {"SP_REPLICA_DCONT_LOJA 1, 40000, 'ana', IN('B2')", semDados},
        {"SP_REPLICA_DCONT_LOJA NULL, 40000", QStringLiteral("A Loja Origem não foi informada.")},
        {"SP_REPLICA_DCONT_LOJA 30, NULL", QStringLiteral("A Loja Destino não foi informada.")},
        {"SP_REPLICA_DCONT_LOJA 1, 31", QStringLiteral("Loja 31 não cadastrada.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comando);
        EXPECT_EQ(recusa(QString::fromUtf8(c.comando)), c.mensagem);
        EXPECT_EQ(lista(destino), "1,2");
    }
    // Only the records are removed and store 1's fee rows stay, yet the copy is still refused with
    // the no-data message.
    exec("DELETE FROM CNC_Dados_Contabeis WHERE Loj_Numero_Loja = 1");
    EXPECT_EQ(recusa("SP_REPLICA_DCONT_LOJA 1, 40000"), semDados);
    EXPECT_EQ(lista(destino), "1,2");
}
