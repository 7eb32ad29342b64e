/*
 * Tests how the logged user (gsUsuario) is restricted to the administrators linked to them, on
 * both dialects. fnRestricaoAdm returns from and where fragments to add to an inquiry, fnFiltroAdm
 * returns a filter for register recordsets, and fnListaAdmUsuario returns a quoted code list. With
 * no CTRACESSO alias, the link table is joined in the same base. With a separate access base, the
 * linked codes come back as an IN list. The login is matched case-insensitively, and the "Raizu"
 * login is never restricted. The last test checks fnHierarquiaLoja, which lists a store and the
 * stores beneath it.
 */
#include "platform/error/RunTimeError.h"
#include "shell/BaseTeste.h"
#include "shell/funcs/HierarquiaLoja.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/widgets/ComboDados.h"

#include <QTest>

namespace {

// Administrators, the users' links and a small table of movements by administrator.
const char* kFixture =
    "INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES"
    "  ('01', 'Visa'), ('02', 'Amex'), ('03', 'Elo');"
    "INSERT INTO CNC_Usuario_Admin (usu_nome_usuario, Adm_Codigo_Admin) VALUES"
    "  ('ana', '01'), ('ana', '03'), ('D''AVILA', '02');"
    "CREATE TABLE TESTE_MOV (Id INTEGER, Adm_Codigo_Admin VARCHAR(2));"
    "INSERT INTO TESTE_MOV VALUES (1, '01'), (2, '02'), (3, '03'), (4, '01');";

} // namespace

class Restricao : public BaseTeste, public ::testing::WithParamInterface<dbengine::Dialect> {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        exec(kFixture);
        gsSistema = alias(GetParam());
    }

    // The movements an inquiry over TESTE_MOV (alias grid) lists for the logged user.
    QList<int> movimentos(const QString& admEscolhido = {})
    {
        // Builds the inquiry the way a screen would. r.from is added to the FROM list after
        // TESTE_MOV. The picked administrator's condition and r.where are joined with AND, and
        // WHERE is added only when a condition exists.
        const RestricaoAdm r = fnRestricaoAdm("grid", admEscolhido);
        QString sql = "SELECT grid.Id FROM TESTE_MOV grid" + r.from;
        QStringList condicoes;
        if (!admEscolhido.isEmpty())
            condicoes << "grid.Adm_Codigo_Admin = " + fnAspas(admEscolhido);
        if (!r.where.isEmpty())
            condicoes << r.where;
        if (!condicoes.isEmpty())
            sql += " WHERE " + condicoes.join(" AND ");
        // Ordering by Id lets the result be compared with a fixed list.
        const auto rs = goConexao->ExecutarQuerySQL(sql + " ORDER BY grid.Id", fnStrConexao(gsSistema, false));
        QList<int> ids;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            ids << rs->field("Id").toInt();
        return ids;
    }

    // A separate access-control base whose links differ from the business base's.
    void baseDeAcessoSeparada()
    {
        // The copy is emptied and refilled with different links whose case differs from the
        // logins. Emptying the business base's links means any row a user sees must come from the
        // access base. Registering CTRACESSO then makes fnAcessoMesmaBase false.
        const QString acesso = copiaBase("acesso", GetParam());
        execEm("acesso", "DELETE FROM CNC_Usuario_Admin; DELETE FROM CNC_Administradora");
        execEm("acesso", "INSERT INTO CNC_Usuario_Admin VALUES ('ANA', '02'), ('d''avila', '01'), ('d''avila', '03')");
        exec("DELETE FROM CNC_Usuario_Admin");
        escreveDbConfig({"CTRACESSO#" + acesso});
    }
};

INSTANTIATE_TEST_SUITE_P(Dialetos, Restricao, ::testing::Values(dbengine::Dialect::SqlServer, dbengine::Dialect::Oracle));

TEST_P(Restricao, SuperuserIsNeverRestricted)
{
    // Three spellings of the same login all bypass the restriction, so the superuser check ignores
    // case.
    for (const char* login : {"Raizu", "RAIZU", "raizu"}) {
        gsUsuario = login;
        EXPECT_TRUE(fnRestricaoAdm("grid").vazia());
        EXPECT_EQ(movimentos(), QList<int>({1, 2, 3, 4}));
        EXPECT_EQ(fnFiltroAdm(), "");
        // The superuser is offered all three administrators.
        EXPECT_EQ(fnAdministradorasDoUsuario()->recordCount(), 3);
    }
}

TEST_P(Restricao, SameBaseJoinsTheLinkTable)
{
    ASSERT_TRUE(fnAcessoMesmaBase());
    gsUsuario = "Ana";
    // Ana's links are 01 and 03.
    EXPECT_EQ(fnListaAdmUsuario("ANA"), "'03','01'"); // in the procedure's order: by name
    const RestricaoAdm r = fnRestricaoAdm("grid");
    EXPECT_TRUE(r.from.startsWith(", CNC_Usuario_Admin usu"));
    // The lock hint appears only in the SQL Server dialect.
    EXPECT_EQ(r.from.contains("NOLOCK"), GetParam() == dbengine::Dialect::SqlServer);
    // Movements 1 and 4 belong to 01 and movement 3 to 03. Movement 2, of 02, is hidden.
    EXPECT_EQ(movimentos(), QList<int>({1, 3, 4}));
    EXPECT_EQ(movimentos("03"), QList<int>({3})); // a picked administrator: its own condition alone
    EXPECT_EQ(fnFiltroAdm(), "");                 // registers filter nothing on the same base

    gsUsuario = "d'Avila"; // a quote in the login is a quote in the literal
    // The stored login is 'D''AVILA' and the logged one is "d'Avila", so the match ignores case.
    // That user's only link is 02.
    EXPECT_EQ(movimentos(), QList<int>({2}));
}

TEST_P(Restricao, SeparateAccessBaseListsTheUsersAdministrators)
{
    baseDeAcessoSeparada();
    ASSERT_FALSE(fnAcessoMesmaBase());
    gsUsuario = "d'avila";
    // In the access base, d'avila is linked to 01 and 03.
    EXPECT_EQ(fnListaAdmUsuario("D'AVILA"), "'01','03'");
    const RestricaoAdm r = fnRestricaoAdm("grid");
    EXPECT_EQ(r.from, "");
    // On a separate base, nothing is joined and the codes go straight into an IN list on the
    // alias's column.
    EXPECT_EQ(r.where, "grid.Adm_Codigo_Admin IN ('01','03')");
    EXPECT_EQ(movimentos(), QList<int>({1, 3, 4}));

    gsUsuario = "ana";
    // In the access base, "ana" matches the stored 'ANA', linked only to 02.
    EXPECT_EQ(movimentos(), QList<int>({2}));
    EXPECT_EQ(fnFiltroAdm(), "Adm_Codigo_Admin IN ('02')");
    // Without an argument, the filter lists the user's codes. With one, it compares that code
    // alone.
    EXPECT_EQ(fnFiltroAdm("01"), "Adm_Codigo_Admin = '01'");
}

TEST_P(Restricao, AUserWithoutLinksSeesNoRowAndNothingFails)
{
    gsUsuario = "Bruno";
    EXPECT_EQ(fnListaAdmUsuario("BRUNO"), "");
    // A user with no links gets no rows, and the query still runs without an SQL error.
    EXPECT_EQ(movimentos(), QList<int>());
    baseDeAcessoSeparada();
    EXPECT_EQ(movimentos(), QList<int>());
    EXPECT_EQ(fnAdministradorasDoUsuario()->recordCount(), 0);

    // The register filter of such a user keeps no row either.
    auto rs = goConexao->ExecutarSpSQL("CNC_CONS_ADMIN NULL, NULL", fnStrConexao(gsSistema, false));
    ASSERT_EQ(rs->recordCount(), 3);
    rs->setFilter(fnFiltroAdm());
    EXPECT_EQ(rs->recordCount(), 0);
    gsUsuario = "ana";
    rs->setFilter(fnFiltroAdm());
    // Ana's single link in the access base keeps one row.
    EXPECT_EQ(rs->recordCount(), 1);
}

TEST_P(Restricao, AccessBaseIsTheSameWithoutCtracessoOrWithTheSameString)
{
    EXPECT_TRUE(fnAcessoMesmaBase());
    // CTRACESSO holding exactly the current alias's connection text still counts as the same base.
    escreveDbConfig({"CTRACESSO#" + connectionString(GetParam())});
    EXPECT_TRUE(fnAcessoMesmaBase()); // exactly the text of the current alias
    escreveDbConfig({"CTRACESSO#" + connectionString(GetParam()).toLower()});
    // The comparison is case-sensitive: lowercase text makes it a different base.
    EXPECT_FALSE(fnAcessoMesmaBase());
}

TEST_P(Restricao, AdministratorComboOffersTheUsersAdministrators)
{
    gsUsuario = "ANA";
    ComboDados combo;
    // The combo shows the name column and binds the code column. ANA's two administrators are
    // listed by name.
    combo.setRowSource(fnAdministradorasDoUsuario(), "Adm_Nome_Administradora", "Adm_Codigo_Admin");
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "Elo");
    EXPECT_EQ(combo.itemText(1), "Visa");
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Down);
    // After one Down key, the bound value is "03", the code the fixture gives the first listed
    // item.
    EXPECT_EQ(combo.boundText(), "03");
}

TEST_P(Restricao, StoreHierarchy)
{
    // Store 10 is the top store, with 11 and 12 under it and 15 under 12. Store 20 stands alone.
    exec("INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Numero_Loja_Sup) VALUES"
         " (10, 'Matriz', NULL), (12, 'Centro', 10), (15, 'Norte', 12), (11, 'Sul', 10), (20, 'Outra', NULL)");
    const struct {
        qint16 loja;
        bool comLoja;
        const char* lista;
    } casos[] = {
        {10, true, "10,11,12,15"}, {10, false, "11,12,15"}, {12, true, "12,15"},
        {15, true, "15"},          {15, false, ""},         {99, true, "99"},
    };
    // For store 10 with itself, the result is 10 with its descendants 11, 12 and 15, in ascending
    // order. An unknown store such as 99 gives only itself, and store 15 without itself gives an
    // empty list.
    for (const auto& c : casos)
        EXPECT_EQ(fnHierarquiaLoja(c.loja, c.comLoja), c.lista) << c.loja << " " << c.comLoja;

    // The list stands inside IN (...) of a real query.
    const auto rs = goConexao->ExecutarQuerySQL(
        "SELECT COUNT(*) AS N FROM CNC_LOJA WHERE Loj_Numero_Loja IN (" + fnHierarquiaLoja(12, true) + ")",
        fnStrConexao(gsSistema, false));
    // fnHierarquiaLoja(12, true) gives "12,15", which matches two rows.
    EXPECT_EQ(rs->field("N").toInt(), 2);
    // Without the store, a store with none below gives no list: wrapped as it stands, it is
    // refused as the servers refuse it, never answered with no rows.
    try {
        goConexao->ExecutarQuerySQL("SELECT COUNT(*) AS N FROM CNC_LOJA WHERE Loj_Numero_Loja IN ("
                                        + fnHierarquiaLoja(15, false) + ")",
                                    fnStrConexao(gsSistema, false));
        ADD_FAILURE() << "an empty IN list was answered";
    } catch (const RunTimeError& erro) {
        // Each dialect reports its own error code at the start of the description.
        EXPECT_TRUE(erro.description().startsWith(GetParam() == dbengine::Dialect::Oracle ? "936;" : "102;"))
            << erro.description().toStdString();
    }

    exec("ALTER TABLE CNC_LOJA RENAME TO CNC_LOJA_FORA");
    // A failed store read raises RunTimeError, unlike the configuration read, which answers empty.
    EXPECT_THROW(fnHierarquiaLoja(10, true), RunTimeError);
}
