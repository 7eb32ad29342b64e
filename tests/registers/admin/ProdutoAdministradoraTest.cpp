// The product-by-administrator register's own rules: the pair looked up first, and the
// administrators an ordinary login sees.

#include "registers/CadastroFixture.h"
#include "support/LinhasCadastrosAdm.h"

#include "shell/widgets/ComboDados.h"

#include <QLineEdit>

class ProdutoAdministradoraTest : public CadastroFixture {
public:
    void SetUp() override
    {
        CadastroFixture::SetUp();
        executa(linhasCadastrosAdm());
    }
    // A column of the query's rows, joined by "|".
    QString coluna(const QString& sql) const
    {
        // Reads only column 0 of each row, so rows "a" and "b" give "a|b" and no rows give an
        // empty string.
        const auto rs = query(sql);
        QStringList valores;
        for (int i = 0; i < rs->rowCount(); ++i)
            valores << rs->value(i, 0).toString();
        return valores.join(QLatin1Char('|'));
    }
};

TEST_F(ProdutoAdministradoraTest, UmLinkDoParLocalizaNenhumOuVariosAbremABusca)
{
    // Gives the pair B2/DB a second information row, "Dois".
    exec("INSERT INTO CNC_PRODUTO_ADMIN (Adm_Codigo_Admin, Prod_Codigo, Prod_Admin_Inf) VALUES ('B2', 'DB', 'Dois')");
    ASSERT_TRUE(abre("mnuCadProdAdmin"));
    const struct {
        const char* adm;
        const char* produto;
        // True when Localizar must open the search dialog instead of loading a record at once.
        bool busca;
    } casos[] = {
        {"A1", "CR", false}, // one link: located at once
        {"B2", "DB", true},  // two informations
        {"B2", "CR", true},  // none
        {"A1", "", true},    // no product chosen
    };
    for (const auto& c : casos) {
        escolhe("dcAdmin", c.adm);
        escolhe("dcProduto", c.produto);
        bool abriu = false;
        // The handler is installed only when a search is expected, and abriu records whether it
        // ran, so a dialog that opens or stays closed against the case's expectation fails the
        // check below.
        if (c.busca)
            ui.onModal([&](QDialog& busca) {
                abriu = true;
                // Four rows show that the search was not narrowed to the chosen pair.
                EXPECT_EQ(colunaDaGrade(busca, "dgProdAdmin", 0).size(), 4) << "the whole list, not the pair";
                clica("cmdSair", &busca);
            });
        clica("cmdLocalizar");
        EXPECT_EQ(abriu, c.busca) << c.adm << c.produto;
        // A search left with Sair keeps mode 0, while a direct hit reaches mode 2.
        EXPECT_EQ(form->intModo, c.busca ? 0 : 2) << c.adm << c.produto;
        if (!c.busca) {
            // A1/CR carries the information "Visa", and Cancelar clears the form before the next
            // case picks its pair.
            EXPECT_EQ(w<QLineEdit>("txtInfProduto")->text(), "Visa");
            clica("cmdCancelar");
        }
    }
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(ProdutoAdministradoraTest, LoginComumVeSoSuasAdministradorasETodosOsProdutos)
{
    usuarioComum("ana", {2000, 2100, 2140});
    ASSERT_TRUE(abre("mnuCadProdAdmin", kSqlServerAlias, "ana"));
    // The ordinary login's administrator combo holds only A1, while the product combo still holds
    // all three products.
    EXPECT_EQ(w<ComboDados>("dcAdmin")->count(), 1);
    EXPECT_EQ(w<ComboDados>("dcAdmin")->itemData(0).toString(), "A1");
    EXPECT_EQ(w<ComboDados>("dcProduto")->count(), 3);
    ui.onModal([&](QDialog& busca) {
        // Both rows of the search grid belong to Alfacard, the login's single administrator.
        EXPECT_EQ(colunaDaGrade(busca, "dgProdAdmin", 0), (QStringList{"Alfacard", "Alfacard"}));
        EXPECT_EQ(w<ComboDados>("dcAdmin", &busca)->count(), 1);
        clica("cmdSair", &busca);
    });
    clica("cmdLocalizar");
    // With nothing chosen, the per-user command is sent with three Null filters and the login
    // name.
    EXPECT_TRUE(comandos().contains("CNC_CONS_PROD_ADMIN_POR_USUARIO NULL, NULL, NULL, 'ana'"));
}

TEST_F(ProdutoAdministradoraTest, InformacaoVaziaELocalizadaEExcluidaSemTocarAsOutrasDoPar)
{
    // B2 has product DB twice: without an information and as "Dois".
    exec("INSERT INTO CNC_PRODUTO_ADMIN (Adm_Codigo_Admin, Prod_Codigo, Prod_Admin_Inf) VALUES ('B2', 'DB', 'Dois')");
    // The same steps run for both aliases, and the empty-information row is inserted again each
    // round because the previous round deleted it, with OR IGNORE keeping it single.
    for (const char* alias : {kSqlServerAlias, kOracleAlias}) {
        exec("INSERT OR IGNORE INTO CNC_PRODUTO_ADMIN (Adm_Codigo_Admin, Prod_Codigo, Prod_Admin_Inf) VALUES ('B2', 'DB', '')");
        ASSERT_TRUE(abre("mnuCadProdAdmin", alias));
        // Picks the grid row whose column 2 is empty, that is the row without information.
        ui.onModal([&](QDialog& busca) { escolheNaGrade(busca, "dgProdAdmin", 2, QString()); });
        clica("cmdLocalizar");
        ASSERT_EQ(form->intModo, 2) << alias;
        EXPECT_EQ(w<QLineEdit>("txtInfProduto")->text(), "") << alias;

        // The empty information already stands: adding it again is refused, another passes.
        clica("cmdCancelar");
        clica("cmdAdiciona");
        escolhe("dcAdmin", "B2");
        escolhe("dcProduto", "DB");
        ui.answer(ui::Answer::Ok);
        clica("cmdSalvar");
        EXPECT_EQ(ui.lastBox().text, "Relacionamento já cadastrado na base de dados!") << alias;
        clica("cmdCancelar");

        ui.onModal([&](QDialog& busca) { escolheNaGrade(busca, "dgProdAdmin", 2, QString()); });
        clica("cmdLocalizar");
        ui.answer(ui::Answer::Yes);
        clica("cmdExcluir");
        // Only "Dois" remains for B2, so the delete removed just the empty-information row.
        EXPECT_EQ(coluna("SELECT Prod_Admin_Inf FROM CNC_PRODUTO_ADMIN WHERE Adm_Codigo_Admin = 'B2'"), "Dois") << alias;
        // Closing lets the next alias open a fresh form.
        fecha();
    }
}
