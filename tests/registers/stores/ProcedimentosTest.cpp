// The procedures behind the store, file-source and calendar registers: what each refuses
// (stale timestamps, broken hierarchies, reused keys, overlapping periods) and what it keeps.

#include "support/DatabaseFixture.h"

namespace {

// The procedures' texts for a stale timestamp and for a missing row, shared by several tests.
const QString kAlterado = QStringLiteral("Registro alterado por outro usuário.");
const QString kNaoEncontrado = QStringLiteral("Registro não encontrado: pode ter sido excluído por outro usuário.");

// Calls the procedures directly through a database session, with no form involved.
class ProcedimentosTest : public DatabaseFixture {
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // Seeds two administrators, a store type and an operation type with code 1, and the chain
        // Matriz (1) > Sul (2) > Porto (3), all stamped 01/03/2024 08:00:00. It also renames
        // config type 12 to Tolerancia and sets 99999 to 5.1.
        exec("INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES ('01', 'Visa'), ('02', 'Amex');"
             "INSERT INTO CNC_TIPO_LOJA (TpLoj_Codigo_Interno_Tp_Loja, TpLoj_Tipo_Loja, Data_Hora_Altr)"
             " VALUES (1, 'Shopping', '2024-03-01 08:00:00');"
             "INSERT INTO CNC_TIPO_OPERACAO (TpOp_Codigo_Interno_Tp_Oper, TpOp_Tipo_Operacao, Data_Hora_Altr)"
             " VALUES (1, 'Varejo', '2024-03-01 08:00:00');"
             "INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Numero_Loja_Sup, TpLoj_Codigo_Interno_Tp_Loja,"
             " Data_Hora_Altr) VALUES (1, 'Matriz', NULL, 1, '2024-03-01 08:00:00'), (2, 'Sul', 1, NULL, '2024-03-01 08:00:00'),"
             " (3, 'Porto', 2, NULL, '2024-03-01 08:00:00');"
             "UPDATE CNC_CONFIG SET Configuracao = 'Tolerancia', Valor_Config = '0.05',"
             " Data_Hora_Altr = '2024-03-01 08:00:00' WHERE Tipo_Config = 12;"
             "UPDATE CNC_CONFIG SET Valor_Config = '5.1' WHERE Tipo_Config = 99999;");
        // One session serves every call in a test, so each call sees the writes before it.
        m_sessao = openSession();
    }

    dbengine::Outcome executar(const QString& texto) { return m_sessao->execute(texto); }

    // The procedure's refusal, or "" when the command ran.
    QString recusa(const QString& texto)
    {
        // Only EngineError becomes a text. Any other exception escapes and fails the test, and an
        // error with empty text would read as success.
        try {
            executar(texto);
        } catch (const dbengine::EngineError& erro) {
            return erro.text();
        }
        return QString();
    }

    // A column of the command's rows, joined by "|".
    QString coluna(const QString& texto, const QString& nome)
    {
        // A command without a row set leaves rs empty, c becomes -1 and the result is "".
        const auto rs = executar(texto).rows;
        // A missing column records a failure and also yields "".
        const int c = rs ? rs->columnIndex(nome) : -1;
        EXPECT_TRUE(!rs || c >= 0) << "no column " << nome.toStdString();
        QStringList valores;
        for (int i = 0; c >= 0 && i < rs->rowCount(); ++i)
            valores << rs->value(i, c).toString();
        return valores.join(u'|');
    }

    // The session opened in SetUp, shared by executar, recusa and coluna.
    std::shared_ptr<dbengine::Session> m_sessao;
};

} // namespace

TEST_F(ProcedimentosTest, TiposDeLojaEDeOperacaoRecusamNomeRepetidoAlteracaoVencidaEExclusaoEmUso)
{
    struct Caso {
        const char* cadastro;
        const char* tabela;
        const char* prefixo;
        const char* repetido;
        const char* emUso;
    };
    // Both registers use SP_CNC_<cadastro>_INC, _ALT and _EXC and a CNC_CONS_<tabela> query, so
    // one loop covers both.
    const Caso casos[] = {
        {"TIPO_LOJA", "TPLOJ", "TpLoj_", "Já existe um Tipo de Loja com esse Nome!",
         "O Tipo de Loja está associado a lojas e não pode ser excluído."},
        {"TIPO_OPERACAO", "TPOP", "TpOp_", "Já existe um Tipo de Operação com esse Nome!",
         "O Tipo de Operação está associado a lojas e não pode ser excluído."},
    };
    // Links operation type 1 to Matriz. Store type 1 is already Matriz's, so each register has a
    // code-1 row in use.
    exec("UPDATE CNC_LOJA SET TpOp_Codigo_Interno_Tp_Oper = 1 WHERE Loj_Numero_Loja = 1");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cadastro);
        const QString inc = QStringLiteral("SP_CNC_%1_INC ").arg(c.cadastro);
        const QString alt = QStringLiteral("SP_CNC_%1_ALT ").arg(c.cadastro);
        const QString exc = QStringLiteral("SP_CNC_%1_EXC ").arg(c.cadastro);
        const QString cons = QStringLiteral("CNC_CONS_%1 ").arg(c.tabela);
        EXPECT_EQ(recusa(inc + "'Novo', 'Descrição nova', 'ana'"), "");
        // A trailing space and upper case still match 'Novo'.
        EXPECT_EQ(recusa(inc + "'NOVO ', '', 'ana'"), c.repetido) << "names compare as the server does";
        const QString prefixo = QString::fromLatin1(c.prefixo);
        const QString colunaCodigo = prefixo + (prefixo == "TpLoj_" ? "Codigo_Interno_Tp_Loja" : "Codigo_Interno_Tp_Oper");
        const QString colunaNome = prefixo + (prefixo == "TpLoj_" ? "Tipo_Loja" : "Tipo_Operacao");
        // The new row takes code 2, after the seeded 1.
        EXPECT_EQ(coluna(cons + "NULL, 'Novo'", colunaCodigo), "2");
        EXPECT_EQ(recusa(alt + "1, 'Novo', '', 'ana', '01/03/2024 08:00:00'"), c.repetido);
        // One second before the stored stamp counts as stale.
        EXPECT_EQ(recusa(alt + "1, 'Primeiro', 'd', 'ana', '01/03/2024 07:59:59'"), kAlterado);
        EXPECT_EQ(recusa(alt + "1, 'Primeiro', 'd', 'ana', '01/03/2024 08:00:00'"), "");
        EXPECT_EQ(recusa(alt + "1, 'Primeiro', 'd', 'ana', '01/03/2024 08:00:00'"), kAlterado)
            << "the change moved the timestamp on";
        EXPECT_EQ(recusa(exc + "9, '01/03/2024 08:00:00'"), kNaoEncontrado);
        // The alteration moved row 1's stamp, so it is read again in the dd/mm/yyyy form the
        // procedures take. The exclusion then gets past the stale check and reaches the in-use
        // check.
        const QString hora = scalar(QStringLiteral("SELECT strftime('%d/%m/%Y %H:%M:%S', Data_Hora_Altr) FROM CNC_%1"
                                                   " WHERE rowid = 1")
                                        .arg(QLatin1String(c.cadastro)))
                                 .toString();
        EXPECT_EQ(recusa(exc + "1, '" + hora + "'"), c.emUso);
        // Both rows remain, since the in-use row was refused.
        EXPECT_EQ(coluna(cons + "NULL, NULL", colunaNome), "Novo|Primeiro");
    }
}

TEST_F(ProcedimentosTest, LojaNuncaFechaUmCicloNaHierarquia)
{
    // The 18 arguments after the store number, with %1 as the parent.
    const QString argsInc = QStringLiteral("'Nova'   , 'Desc'   , 'Rua'   , ''   , ''   , ''   , Null   , '(11) 5555-1234'"
                                           "   , ''   , ''   , 0   , 0   , NULL   , NULL   , %1   , 'ana'   , 'S'   , 'N'");
    struct Caso {
        const char* comando;
        const char* recusa;
    };
    // Number 0 is refused, 2 is taken, and 9 is accepted under identification 'Nova'.
    const Caso casos[] = {
        {"SP_CNC_LOJA_INC 0   , ", "O número da Loja deve ser maior que zero."},
        {"SP_CNC_LOJA_INC 2   , ", "Já existe um registro com esse número de Loja!"},
        {"SP_CNC_LOJA_INC 9   , ", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(recusa(c.comando + argsInc.arg("NULL")), c.recusa) << c.comando;
    // The duplicate identification of 9 is reported before the self-parent check.
    EXPECT_EQ(recusa("SP_CNC_LOJA_INC 10   , " + argsInc.arg(10)), "Já existe uma Loja com essa identificação!");
    exec("DELETE FROM CNC_LOJA WHERE Loj_Numero_Loja = 9");
    // Once 9 is gone, the same command reaches the self-parent check.
    EXPECT_EQ(recusa("SP_CNC_LOJA_INC 10   , " + argsInc.arg(10)), "Uma Loja não pode ser o seu próprio Nível Superior.");
    // Parent 77 does not exist.
    EXPECT_EQ(recusa("SP_CNC_LOJA_INC 10   , " + argsInc.arg(77)), "O Nível Superior escolhido não está cadastrado.");

    // Matriz (1) > Sul (2) > Porto (3): Matriz may hang below neither of them, nor below itself.
    const QString alt = QStringLiteral("SP_CNC_LOJA_ALT 1   , 'Matriz'   , 'Desc'   , ''   , ''   , ''   , ''   , 'SP'"
                                       "   , ''   , ''   , ''   , 0   , 0   , 1   , NULL   , %1   , 'ana'"
                                       "   , '01/03/2024 08:00:00'   , 'S'   , 'S'");
    // All three alterations send the seeded 08:00:00 stamp, so only the hierarchy checks can
    // refuse them.
    EXPECT_EQ(recusa(alt.arg(1)), "Uma Loja não pode ser o seu próprio Nível Superior.");
    EXPECT_EQ(recusa(alt.arg(2)), "O Nível Superior escolhido está abaixo desta Loja na hierarquia.");
    EXPECT_EQ(recusa(alt.arg(3)), "O Nível Superior escolhido está abaixo desta Loja na hierarquia.");
    EXPECT_EQ(recusa(alt.arg("NULL")), "");
    // The state 'SP', the summer-time flag 'S' and user 'ana' concatenate to "SPSana".
    EXPECT_EQ(scalar("SELECT EST_Sigla || Loj_Horario_Verao || Usuario_Altr FROM CNC_LOJA WHERE Loj_Numero_Loja = 1")
                  .toString(),
              "SPSana");
    // The same stamp is now stale, because the successful alteration moved it.
    EXPECT_EQ(recusa(alt.arg("NULL")), kAlterado);

    // The search list names type, operation type and parent.
    const auto grade = executar("CNC_CONS_LOJA_GRID").rows;
    // Three stores, since 9 was deleted and 10 refused.
    ASSERT_EQ(grade->rowCount(), 3);
    EXPECT_EQ(grade->value(1, grade->columnIndex("Loj_Nome_Loja")).toString(), "Porto");
    EXPECT_EQ(grade->value(1, grade->columnIndex("Loj_Nome_Loja_Nivel_Sup")).toString(), "Sul");
    EXPECT_EQ(grade->value(0, grade->columnIndex("TpLoj_Tipo_Loja")).toString(), "Shopping");

    // Sul still has Porto below it.
    EXPECT_EQ(recusa("SP_CNC_LOJA_EXC 2, '01/03/2024 08:00:00'"),
              "A Loja é Nível Superior de outras lojas e não pode ser excluída.");
    // Porto has no store below it, so it is removed.
    EXPECT_EQ(recusa("SP_CNC_LOJA_EXC 3, '01/03/2024 08:00:00'"), "");
}

TEST_F(ProcedimentosTest, ConfiguracaoGuardaAVersaoENomesUnicos)
{
    // 99999 is left out of the no-version list.
    EXPECT_EQ(coluna("CNC_CONS_CONFIG_SEM_VERSAO NULL, NULL", "Tipo_Config").contains("99999"), false);
    // '00012', read as a number, matches type 12.
    EXPECT_EQ(coluna("CNC_CONS_CONFIG_SEM_VERSAO 00012, NULL", "Configuracao"), "Tolerancia");
    struct Caso {
        const char* comando;
        const char* recusa;
    };
    // The cases share state in order. 20 is inserted before its alteration, whose 08:00:00 stamp
    // is then stale, and 'Lote' belongs to 20 when 12 tries to take it. 99999 is refused by each
    // procedure.
    const Caso casos[] = {
        {"SP_CNC_CONFIG_INC 99999, 'Outra', '', 'ana'", "Identificação Inválida."},
        {"SP_CNC_CONFIG_INC 12, 'Outra', '', 'ana'", "Já existe uma Configuração com essa Identificação!"},
        {"SP_CNC_CONFIG_INC 20, 'TOLERANCIA', '', 'ana'", "Já existe uma Configuração com esse Nome!"},
        {"SP_CNC_CONFIG_INC 20, 'Lote', 'S', 'ana'", ""},
        {"SP_CNC_CONFIG_ALT '20', 'Tolerancia', 'N', 'ana', '01/03/2024 08:00:00'", "Registro alterado por outro usuário."},
        {"SP_CNC_CONFIG_ALT '99999', 'Versao', '6', 'ana', '01/03/2024 08:00:00'", "Identificação Inválida."},
        {"SP_CNC_CONFIG_ALT '12', 'Lote', '1', 'ana', '01/03/2024 08:00:00'", "Já existe uma Configuração com esse Nome!"},
        {"SP_CNC_CONFIG_ALT '12', 'Tolerância', '0.10', 'ana', '01/03/2024 08:00:00'", ""},
        {"SP_CNC_CONFIG_EXC 99999", "Identificação Inválida."},
        {"SP_CNC_CONFIG_EXC 20", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(recusa(c.comando), QString::fromUtf8(c.recusa)) << c.comando;
    // Type 20 is gone, 12 holds 0.10 and 99999 keeps 5.1.
    EXPECT_EQ(scalar("SELECT group_concat(Tipo_Config || '=' || Valor_Config, ',') FROM CNC_CONFIG"
                     " WHERE Tipo_Config IN (12, 20, 99999)")
                  .toString(),
              "12=0.10,99999=5.1");
}

TEST_F(ProcedimentosTest, FechamentoContabilSoAcrescentaASequenciaSeguinte)
{
    // The arguments are the month's first day, sequence, Status, Status p/ Processamento and user;
    // -1 means a status not given.
    const char* inc = "SP_CNC_FCONT_INC '01/03/2005'      , %1      , %2      , %3      , 'ana'";
    struct Caso {
        int sequencia, status, statusProc;
        const char* recusa;
    };
    // Only the next sequence is accepted. With no rows, sequence 2 counts as a stale writer, and
    // once 1 exists a second 1 is refused too.
    const Caso casos[] = {
        {2, 0, 0, "O Fechamento Contábil deste mês foi alterado por outro usuário."},
        {1, 1, -1, "É necessário informar o Status p/ Processamento."},
        {1, -1, 0, "É necessário informar o Status."},
        {1, 1, 0, ""},
        {1, 0, 0, "O Fechamento Contábil deste mês foi alterado por outro usuário."}, // a second writer of sequence 1
        {2, 0, 1, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(recusa(QString::fromLatin1(inc).arg(c.sequencia).arg(c.status).arg(c.statusProc)),
                  QString::fromUtf8(c.recusa))
            << c.sequencia << " " << c.status << " " << c.statusProc;
    // A day other than the 1st is refused as an invalid month.
    EXPECT_EQ(recusa("SP_CNC_FCONT_INC '02/03/2005', 1, 0, 0, 'ana'"), "Mês Inválido.");
    EXPECT_EQ(scalar("SELECT group_concat(FCont_Sequencial || ':' || FCont_Status || FCont_Status_Proc, ',')"
                     " FROM CNC_FECHAMENTO_CONTABIL WHERE FCont_Data = '2005-03-01 00:00:00'")
                  .toString(),
              "1:10,2:01");
}

TEST_F(ProcedimentosTest, PeriodosDeHorarioDeVeraoNaoSeSobrepoem)
{
    // The seeded period runs from 15/10/2023 to 18/02/2024.
    ASSERT_EQ(recusa("SP_CNC_HORARIO_VERAO_INC '15/10/2023'            , '18/02/2024'            , 'ana'"), "");
    struct Caso {
        const char* inicio;
        const char* fim;
        const char* recusa;
    };
    // An end on or before the start is refused as invalid. Sharing an end day, or lying inside the
    // period, counts as overlap; 19/02/2024 is the first free day.
    const Caso casos[] = {
        {"01/03/2024", "01/03/2024", "Data inválida."},
        {"02/03/2024", "01/03/2024", "Data inválida."},
        {"18/02/2024", "01/03/2024", "Período Inválido. Pode estar havendo sobreposição de datas!"}, // shares a day
        {"01/01/2023", "15/10/2023", "Período Inválido. Pode estar havendo sobreposição de datas!"},
        {"01/11/2023", "01/12/2023", "Período Inválido. Pode estar havendo sobreposição de datas!"}, // inside
        {"19/02/2024", "20/02/2024", ""},                                                          // the day after
    };
    for (const Caso& c : casos) {
        // The interval query must return rows exactly for the overlap cases. The invalid-date
        // cases overlap nothing, and the accepted period is checked before it is inserted.
        EXPECT_EQ(coluna(QStringLiteral("CNC_CONS_HORV_INTERVALO  '%1', '%2'").arg(c.inicio, c.fim), "HorV_Data_Inicial")
                      .isEmpty(),
                  QString::fromUtf8(c.recusa).startsWith("Período") ? false : true)
            << c.inicio;
        EXPECT_EQ(recusa(QStringLiteral("SP_CNC_HORARIO_VERAO_INC '%1', '%2', 'ana'").arg(c.inicio, c.fim)),
                  QString::fromUtf8(c.recusa))
            << c.inicio << " " << c.fim;
    }
    // Looks up a period by its start date; left(10) keeps only the date part of the stored end.
    EXPECT_EQ(coluna("CNC_CONS_HORVERAO '15/10/2023', NULL", "HorV_Data_Final").left(10), "2024-02-18");
    // Exclusion needs the exact period, so a wrong end day finds nothing.
    EXPECT_EQ(recusa("SP_CNC_HORARIO_VERAO_EXC '15/10/2023', '19/02/2024'"), kNaoEncontrado);
    EXPECT_EQ(recusa("SP_CNC_HORARIO_VERAO_EXC '15/10/2023', '18/02/2024'"), "");
    // The one row left is the period 19/02/2024 to 20/02/2024.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_HORARIO_VERAO").toInt(), 1);
}

TEST_F(ProcedimentosTest, JustificativaAlteradaContaAsLinhasEExclusaoEmUsoERecusada)
{
    executar("SP_CNC_JUSTIFICATIVAS_INC 'Cliente desistiu'");
    const int codigo = scalar("SELECT just_codigo FROM CNC_JUSTIFICATIVA").toInt();
    // rowsAffected reports 1 for an existing code.
    EXPECT_EQ(executar(QStringLiteral("SP_CNC_JUSTIFICATIVAS_ALT %1, 'Cliente voltou'").arg(codigo)).rowsAffected, 1);
    // A missing code raises no refusal, only 0 affected rows.
    EXPECT_EQ(executar(QStringLiteral("SP_CNC_JUSTIFICATIVAS_ALT %1, 'Ninguém'").arg(codigo + 1)).rowsAffected, 0);
    EXPECT_EQ(scalar("SELECT just_desc FROM CNC_JUSTIFICATIVA").toString(), "Cliente voltou");
    // A manual reconciliation now refers to the code.
    exec(QStringLiteral("INSERT INTO CNC_CONCIL_MANUAL (CMan_Id_Conciliacao, TCon_Tipo_Conciliacao, just_codigo, Usuario_Incl)"
                        " VALUES (1, 'MV', %1, 'ana')")
             .arg(codigo));
    // The lower-case procedure name is accepted as it stands.
    EXPECT_EQ(recusa(QStringLiteral("sp_CNC_Justificativas_exc %1").arg(codigo)),
              "A Justificativa foi usada em conciliações manuais e não pode ser excluída.");
}

TEST_F(ProcedimentosTest, CodigosDeOrigemEmOrdemEPorUsuario)
{
    // Links user ana to administrator 02 only.
    exec("INSERT INTO CNC_Usuario_Admin (usu_nome_usuario, Adm_Codigo_Admin) VALUES ('ana', '02')");
    // The arguments are administrator, store, position, code and user.
    const char* inc = "SP_CNC_CODIGO_ORIGEM_INC '%1'          , %2          , %3          , '%4'          , 'ana'";
    // The codes are inserted out of order; the query returns them by position as A, b, C.
    for (const auto& [adm, loja, pos, codigo] : {std::tuple{"01", 1, 2, "C"}, {"01", 1, 0, "A"}, {"01", 1, 1, "b"},
                                                 {"02", 2, 1, "X"}})
        ASSERT_EQ(recusa(QString::fromLatin1(inc).arg(adm).arg(loja).arg(pos).arg(codigo)), "");
    // A blank row keeps its place in the list.
    EXPECT_EQ(recusa(QString::fromLatin1(inc).arg("01").arg(1).arg(3).arg("")), "");
    // Position 4 comes after the blank at 3.
    EXPECT_EQ(recusa(QString::fromLatin1(inc).arg("01").arg(1).arg(4).arg("D")), "");
    EXPECT_EQ(coluna("CNC_CONS_ADMLJ '01', 1", "AdmLj_Codigo_Origem"), "A|b|C||D");
    EXPECT_EQ(coluna("CNC_CONS_ADMLJ '01', 1", "AdmLj_Posicao"), "0|1|2|3|4");
    // With NULL, NULL the query lists every administrator and store row: Amex's one and Visa's
    // five.
    EXPECT_EQ(coluna("CNC_CONS_ADMLJ NULL, NULL", "Adm_Nome_Administradora"), "Amex|Visa|Visa|Visa|Visa|Visa");
    // 'ANA' matches 'ana', so user names compare without regard to case; only administrator 02's X
    // is linked.
    EXPECT_EQ(coluna("CNC_CONS_ADMLJ_POR_USUARIO NULL, NULL, 'ANA'", "AdmLj_Codigo_Origem"), "X");
    // ana has no link to administrator 01, so nothing comes back.
    EXPECT_EQ(coluna("CNC_CONS_ADMLJ_POR_USUARIO '01', 1, 'ana'", "AdmLj_Codigo_Origem"), "");
    // Deletes every code of administrator 01 and store 1, leaving only X.
    executar("SP_CNC_CODIGO_ORIGEM_EXC '01'          , 1");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_ADMIN_LOJA_ORIGEM").toInt(), 1);
}
