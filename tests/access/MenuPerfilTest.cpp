// The navigable menu and the page fragments over the stored options: the first open-menu
// list of a profile, the option tree of its grants and the fragments from the register.

#include "AcessoFixture.h"

#include "access/cneMenu.h"
#include "access/cneOpcaoMenu.h"

// Wraps cneMenu::fnPaginaWeb in a static call so the table of cases at the end of the file can
// drive it with plain strings.
struct cneMenuTeste {
    static QString paginaWeb(const QString& programa) { return cneMenu::fnPaginaWeb(programa); }
};

class MenuPerfilTest : public AcessoFixture {
protected:
    // Options 1 (top), 20 and 30 below 1; profile 5 granted 1, 30 and 20 in that order.
    void opcoesPequenas() const
    {
        // Option 1 has a NULL parent, so it is the top; 20 and 30 both hang from it.
        exec("INSERT INTO FJX_OPCAO_MENU (Codigo_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu) VALUES "
             "(1, NULL, 'Raiz'), (20, 1, 'Vinte'), (30, 1, 'Trinta')");
        // Profile 6 is created without any grant, for the second half of the first test.
        exec("INSERT INTO FJX_PERFIL (Codigo_Perfil, Descricao) VALUES (5, 'cinco'), (6, 'seis')");
        for (const char* codigo : {"1", "30", "20"})
            exec(QStringLiteral("INSERT INTO FJX_OPCAO_MENU_PERFIL (Codigo_Opcao_Menu, Codigo_Perfil, Cod_Sistema) "
                                "VALUES (%1, 5, 'QUOVEN_SQL')")
                     .arg(codigo));
    }
};

TEST_F(MenuPerfilTest, InitMenu2AbreOPaiDaMenorOpcaoConcedida)
{
    opcoesPequenas();
    // The answer is the parent of option 20, which is 1, zero-padded to nine digits and followed
    // by a comma.
    EXPECT_EQ(cneOpcaoMenu().InitMenu2("5"), QStringLiteral("000000001,"));
    // The grant query goes with null option, profile 5 and null system, so every grant of the
    // profile is read before the single option read.
    EXPECT_EQ(comandos(), (QStringList {"HBN_Consultar_Opcao_Menu_Perfil null,5,null", "HBN_Consultar_OpcaoMenu 20"}));

    // No grant: option 1 is read; it exists and has no parent.
    EXPECT_EQ(cneOpcaoMenu().InitMenu2("6"), QStringLiteral("000000000,"));
    // Option 1 has no parent, so the padded parent code is all zeros.
    EXPECT_EQ(comandos().last(), QStringLiteral("HBN_Consultar_OpcaoMenu 1"));
}

TEST_F(MenuPerfilTest, InitMenu2SemOpcaoLidaDaAResposta)
{
    // Only the profile exists here: no options and no grants.
    exec("INSERT INTO FJX_PERFIL (Codigo_Perfil, Descricao) VALUES (6, 'seis')");
    // Without grants and without option 1 the answer is the first list.
    EXPECT_EQ(cneOpcaoMenu().InitMenu2("6"), QStringLiteral("000000001,"));
}

TEST_F(MenuPerfilTest, MontaMenuDesceAsOpcoesConcedidasAoPerfil)
{
    exec("INSERT INTO FJX_PERFIL (Codigo_Perfil, Descricao) VALUES (5, 'cinco')");
    // Only the grants are inserted here; the captions in the expected table are not written by
    // this test.
    for (const char* codigo : {"2400", "2420", "2410", "2100"})
        exec(QStringLiteral("INSERT INTO FJX_OPCAO_MENU_PERFIL (Codigo_Opcao_Menu, Codigo_Perfil, Cod_Sistema) "
                            "VALUES (%1, 5, 'QUOVEN_SQL')")
                 .arg(codigo));

    // The arguments are profile 5, parent option 2000, level 1 and the open-menu list with its
    // trailing comma.
    const auto tabela = cneOpcaoMenu().MontaMenu("5", "2000", 1, "000000001,");
    // Children of 2000 come at level "1" and children of 2400 at level "2" right under it. 2420
    // comes before 2410, which follows the captions' alphabetical order rather than the codes. The
    // table ends with an all-empty row.
    const std::vector<acesso::menu::TabelaOpcoes::Linha> esperado {
        {"1", "&Administradoras", "Administradoras", "2100"},
        {"1", "&Segurança", "Segurança", "2400"},
        {"2", "&Perfis", "Cadastro de Perfis", "2420"},
        {"2", "&Usuários", "Cadastro de Usuários", "2410"},
        {"", "", "", ""},
    };
    EXPECT_EQ(tabela.conteudo(), esperado);
    // The open-menu list reaches the procedure without its trailing comma: "000000001," is sent as
    // 000000001.
    EXPECT_EQ(comandos().first(), QStringLiteral("HBN_SUPORTE_OPCAO_MENU_CONS_NIVEL 2000, 5, 000000001"));

    // The open-menu list without its last comma is checked before anything is sent.
    EXPECT_THROW(cneOpcaoMenu().MontaMenu("5", "2000", 1, ""), RunTimeError);
    EXPECT_TRUE(comandos().isEmpty());
}

TEST_F(MenuPerfilTest, FragmentosLidosDoCadastroDeOpcoes)
{
    // A width of "600" becomes the table's "600px". Each row links its code through enviar(code).
    // The & in captions is escaped as &amp;. The parent column shows "code - caption", or a
    // centred " - " when the option has no parent.
    const QString consulta = cneOpcaoMenu().fnMontarConsulta("600", true);
    EXPECT_TRUE(consulta.startsWith(R"(<table width="600px"><tr>)"));
    EXPECT_TRUE(consulta.contains(R"(<tr><td  class=conteudotabela><a href="javascript:enviar('2400');">2400</a></td>)"
                                  "<td class=conteudotabela>&amp;Segurança</td>"
                                  "<td class=conteudotabela>2000 - &amp;Cadastros</td></tr>"));
    EXPECT_TRUE(consulta.contains(
        "<td class=conteudotabela>&amp;Sistema</td><td class=conteudotabela><CENTER> - </CENTER></td></tr>"));
    EXPECT_TRUE(consulta.endsWith("</table>"));

    // Both select lists mark 2400, so a count of exactly two "selected" means no other entry is
    // marked.
    const QString superior = cneOpcaoMenu().fnMontarPerfilSuperior("2400");
    EXPECT_TRUE(superior.contains(R"(<option value=2400 style="HEIGHT: 22px; WIDTH: 170px" selected>2400)"));
    EXPECT_TRUE(superior.contains("<option value=2400 selected>&amp;Segurança"));
    EXPECT_EQ(superior.count("selected"), 2);
}

TEST_F(MenuPerfilTest, MenuDaPaginaNaoMontaNada)
{
    cneMenu menu;
    // cneMenu gives the same fixed first list as InitMenu2 does when nothing can be read. Its two
    // HTML builders return empty strings, and the check after them shows none of the three sends a
    // command.
    EXPECT_EQ(menu.InitMenu(), QStringLiteral("000000001,"));
    EXPECT_EQ(menu.HtmlMenu("5", "1", "1", "000000001,"), QString());
    EXPECT_EQ(menu.HtmlMenuSuspenso("5", "1", "1", "000000001,"), QString());
    EXPECT_TRUE(comandos().isEmpty());

    // Surrounding blanks do not stop ".asp" from counting. ".html" gives "T", upper-case ".HTM"
    // gives "F", and a form name or an empty string give "F".
    const std::pair<const char*, const char*> casos[]
        = {{" consulta.asp ", "T"}, {"pagina.html", "T"}, {"pagina.HTM", "F"}, {"frm_Cad_Users_1", "F"}, {"", "F"}};
    for (const auto& [programa, esperado] : casos)
        EXPECT_EQ(cneMenuTeste::paginaWeb(programa), QString::fromLatin1(esperado)) << programa;
}
