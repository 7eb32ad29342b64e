// The procedures behind the user register: the new user row, the administrator links, the
// list of administrators with the user's links, and the deletion of a user.

#include "support/DatabaseFixture.h"

#include <QSet>

namespace {

class ProcedimentosUsuarioTest : public DatabaseFixture {
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        exec("INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES "
             "('01', 'Visa'), ('02', 'Amex'), ('03', 'Elo')");
        exec("INSERT INTO FJX_PERFIL (Codigo_Perfil, Descricao) VALUES (7, 'sete')");
        m_sessao = openSession();
    }

    dbengine::Outcome executar(const QString& texto) { return m_sessao->execute(texto); }

    int recusa(const QString& texto)
    {
        try {
            executar(texto);
        } catch (const dbengine::EngineError& erro) {
            return erro.nativeNumber();
        }
        return 0;
    }

    // The administrators that CNC_CONS_USU_ADMIN shows linked, and the order of its rows.
    std::pair<QStringList, QStringList> administradoras(const QString& login)
    {
        const auto rs = executar("CNC_CONS_USU_ADMIN '" + login + "'").rows;
        QStringList ordem, vinculadas;
        for (int i = 0; i < rs->rowCount(); ++i) {
            const QString codigo = rs->value(i, rs->columnIndex("Adm_Codigo_Admin")).toString();
            ordem << rs->value(i, rs->columnIndex("ADM_NOME_ADMINISTRADORA")).toString();
            if (!rs->value(i, rs->columnIndex("Usu_Nome_Usuario")).isNull())
                vinculadas << codigo;
        }
        return {ordem, vinculadas};
    }

    std::shared_ptr<dbengine::Session> m_sessao;
};

} // namespace

TEST_F(ProcedimentosUsuarioTest, IncluiVinculaListaEExcluiUsuario)
{
    executar("SP_CNC_USUARIO_INC ' bia ', 'Beatriz', 'hash', 'Analista', 'TI', '5555', '12', '', '7', 'ana', 'S'");
    executar("SP_CNC_USUARIO_INC 'caio', 'Caio', 'hash', '', '', '', '', '', Null, 'ana', 'x'");
    const auto linhas
        = query("SELECT Usu_Nome_Usuario, Usu_Codigo_Usuario, Perf_Codigo_Interno_Perfil, Usu_Habilitado, "
                "Usuario_Altr FROM CNC_USUARIO WHERE Usu_Nome_Usuario IN ('bia', 'caio') ORDER BY 1");
    ASSERT_EQ(linhas->rowCount(), 2);
    EXPECT_EQ(linhas->value(0, 0).toString(), QStringLiteral("bia")); // kept without the blanks
    EXPECT_EQ(linhas->value(0, 2).toInt(), 7);
    EXPECT_EQ(linhas->value(0, 3).toString(), QStringLiteral("S"));
    EXPECT_EQ(linhas->value(0, 4).toString(), QStringLiteral("ana"));
    EXPECT_TRUE(linhas->value(1, 2).isNull());
    EXPECT_EQ(linhas->value(1, 3).toString(), QStringLiteral("N"));
    EXPECT_NE(linhas->value(0, 1), linhas->value(1, 1)); // each user gets a code of its own

    // Refusals: the same login in another case, a profile that does not exist.
    EXPECT_EQ(recusa("SP_CNC_USUARIO_INC 'BIA', 'x', 'h', '', '', '', '', '', Null, 'ana', 'S'"), 50000);
    EXPECT_EQ(recusa("SP_CNC_USUARIO_INC 'dora', 'x', 'h', '', '', '', '', '', '99', 'ana', 'S'"), 50000);

    // Links: a repeated one stays single, an unknown administrator or user is refused.
    executar("SP_CNC_USUARIO_ADMIN_INC 'bia', '01'");
    executar("SP_CNC_USUARIO_ADMIN_INC 'BIA', '01'");
    executar("SP_CNC_USUARIO_ADMIN_INC 'bia', '03'");
    executar("SP_CNC_USUARIO_ADMIN_INC 'caio', '02'");
    EXPECT_EQ(recusa("SP_CNC_USUARIO_ADMIN_INC 'bia', '09'"), 50000);
    EXPECT_EQ(recusa("SP_CNC_USUARIO_ADMIN_INC 'ninguem', '01'"), 50000);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_Usuario_Admin WHERE usu_nome_usuario = 'bia'").toInt(), 2);

    // Every administrator, by name, with the user's links filled in; the login is matched
    // without its blanks and without regard to case.
    const auto [ordem, vinculadas] = administradoras(" Bia ");
    EXPECT_EQ(ordem, (QStringList {"Amex", "Elo", "Visa"}));
    EXPECT_EQ(vinculadas, (QStringList {"03", "01"}));
    EXPECT_TRUE(administradoras("ninguem").second.isEmpty());

    // One link, then every link of the user; the other user's stay.
    executar("SP_CNC_USUARIO_ADMIN_EXC 'bia', '03'");
    EXPECT_EQ(administradoras("bia").second, (QStringList {"01"}));
    executar("SP_CNC_USUARIO_ADMIN_EXC 'bia', NULL");
    EXPECT_TRUE(administradoras("bia").second.isEmpty());
    EXPECT_EQ(administradoras("caio").second, (QStringList {"02"}));

    // Deleting a user takes its history and links along.
    executar("SP_CNC_USUARIO_SENHAS_INC 'caio', 'antiga'");
    executar("CNC_EX_USU 'caio'");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_USUARIO WHERE Usu_Nome_Usuario = 'caio'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_USUARIO_SENHAS WHERE Usu_Nome_Usuario = 'caio'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_Usuario_Admin WHERE usu_nome_usuario = 'caio'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_USUARIO WHERE Usu_Nome_Usuario = 'bia'").toInt(), 1);
}
