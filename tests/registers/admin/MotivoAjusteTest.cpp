// The adjustment-reason register's own rules: a reason without type or description, the
// superuser's reads and an ordinary login's, and the default filter of its search form.

#include "registers/CadastroFixture.h"
#include "support/LinhasCadastrosAdm.h"

#include "shell/widgets/ComboDados.h"

#include <QLineEdit>
#include <QPushButton>

// Each test starts from the shared register fixture with the administrator-register rows loaded on
// top, so every case sees the same A1 and B2 data.
class MotivoAjusteTest : public CadastroFixture {
public:
    void SetUp() override
    {
        CadastroFixture::SetUp();
        executa(linhasCadastrosAdm());
    }
    // Fills the administrator combo and the code box before pressing Localizar, so the lookup gets
    // both parts of the key.
    void localiza(const QString& adm, const QString& codigo)
    {
        escolhe("dcAdmin", adm);
        digita("txtCodigoAjuste", codigo);
        clica("cmdLocalizar");
    }
};

TEST_F(MotivoAjusteTest, MotivoSemTipoNemDescricaoELocalizadoEExcluido)
{
    // Only the key columns are inserted, leaving the type and the description unset.
    exec("INSERT INTO CNC_MOTIVO_AJUSTE (Adm_Codigo_Admin, Mot_Codigo) VALUES ('B2', 'M05')");
    ASSERT_TRUE(abre("mnuCadMotAjustes"));
    localiza("B2", "M05");
    ASSERT_EQ(form->intModo, 2);
    EXPECT_EQ(w<QLineEdit>("txtDescricao")->text(), "");
    // Index -1 is a combo with no selection, which is how the missing type shows.
    EXPECT_EQ(w<ComboDados>("dcTipoAjuste")->currentIndex(), -1);
    EXPECT_TRUE(ui.boxes().empty());
    // The Yes answer is queued before the click so the delete confirmation is accepted.
    ui.answer(ui::Answer::Yes);
    clica("cmdExcluir");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_MOTIVO_AJUSTE WHERE Mot_Codigo = 'M05'"), 0);
}

TEST_F(MotivoAjusteTest, SuperusuarioEmQualquerCaixaLeNaBaseOsOutrosPeloAcesso)
{
    // Each case pairs a login with the exact command text its lookup must send.
    usuarioComum("ana", {2000, 2100, 2160});
    const struct {
        const char* login;
        QString localiza;
    } casos[] = {
        {"rAIZU", "CNC_CONS_MOTIVO 'A1', 'M01'"},
        {"ana", "CNC_CONS_MOTIVO_POR_USUARIO 'A1', 'M01', 'ana'"},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(abre("mnuCadMotAjustes", kSqlServerAlias, c.login));
        localiza("A1", "M01");
        EXPECT_EQ(form->intModo, 2) << c.login;
        EXPECT_TRUE(comandos().contains(c.localiza)) << c.login;
        // Closing the form lets the next login open its own instance.
        fecha();
    }
}

TEST_F(MotivoAjusteTest, FiltroPadraoDaBuscaSaoAsAdministradorasDoLogin)
{
    usuarioComum("ana", {2000, 2100, 2160});
    acessoSeparado();
    ASSERT_TRUE(abre("mnuCadMotAjustes", kSqlServerAlias, "ana"));
    // The handler runs when the search dialog opens modally, so these checks happen inside the
    // click on Localizar below.
    ui.onModal([&](QDialog& busca) {
        // No administrator chosen: the login's own, as a list the recordset filter reads.
        clica("cmdLocalizar", &busca);
        EXPECT_TRUE(comandosDoLog().filter("'ANA'").filter("CNC_CONS_ADMIN_POR_USUARIO").size() == 1);
        // Column 1 of the search grid lists only M01 and M03.
        EXPECT_EQ(colunaDaGrade(busca, "dgMotivosAjustes", 1), (QStringList{"M01", "M03"}));
        EXPECT_TRUE(w<QPushButton>("cmdSelecionar", &busca)->isEnabled());
        clica("cmdSair", &busca);
    });
    clica("cmdLocalizar");
    // Prints the last box's text if any box appeared.
    EXPECT_TRUE(ui.boxes().empty()) << ui.lastBox().text.toStdString();
}
