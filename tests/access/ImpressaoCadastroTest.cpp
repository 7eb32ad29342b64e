// The pattern's print step, through a small register that prints the option list.

#include "AcessoFixture.h"

#include "access/cneOpcaoMenu.h"
#include "platform/report/ReportControl.h"
#include "shell/cadastro/FormCadastro.h"
#include "support/UiScript.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The report title and file base name are set here; the run below is expected to use that base
// name with "_SQL.rpt", the copy made in the test.
cadastro::Textos textosImpressao()
{
    cadastro::Textos t;
    t.caption = "Cadastro de Exemplo";
    t.objectName = "frm_Cad_Exemplo_1";
    t.relatorioTitulo = "Cadastro de Opções (Visualização)";
    t.relatorioArquivo = "REL_CR_EXEMPLO_OPCOES_MENU";
    return t;
}

// This register has one key box, reads through the option business class, has no search form and
// does nothing on insert or change. `concluirCarga` runs after the key is added.
class frm_Cad_Exemplo_1 : public cadastro::FormCadastro {
public:
    frm_Cad_Exemplo_1() : FormCadastro(textosImpressao())
    {
        adicionarChave({{"txtCodigo", "Código:", 10, "Cod_Opcao_Menu"}, true, {}});
        concluirCarga();
    }

protected:
    // `value(0)` yields an empty code when the key list is empty.
    ado::RecordsetPtr ler(const QStringList& chave) override { return cneOpcaoMenu().Consultar(chave.value(0)); }
    cadastro::FormBusca* criarBusca() override { return nullptr; }
    void incluir() override {}
    void alterar() override {}
};

} // namespace

class ImpressaoCadastroTest : public AcessoFixture {};

TEST_F(ImpressaoCadastroTest, ImprimeOCadastroInteiroSoNoModoOcioso)
{
    // The report source is taken from the directory named by an environment variable and copied
    // under the name the run looks for.
    QDir().mkpath(path("Relatorios"));
    const QString fonte = qEnvironmentVariable("QUOVEN_SOURCE_DIR") + "/reports/REL_CR_EXEMPLO_OPCOES_MENU.rpt";
    ASSERT_TRUE(QFile::copy(fonte, path("Relatorios/REL_CR_EXEMPLO_OPCOES_MENU_SQL.rpt")));

    // `UiScript` records message boxes; the print must raise none, and the first one's text is
    // shown if it does.
    UiScript ui;
    frm_Cad_Exemplo_1 form;
    form.show();
    auto* relatorio = form.findChild<ReportControl*>("rptRelatorio");
    ASSERT_TRUE(relatorio);
    // Sending the output to a PDF leaves a file whose presence shows the report ran.
    relatorio->setOutputFile(path("cadastro.pdf"));
    QTest::mouseClick(form.cmdImprime, Qt::LeftButton);
    EXPECT_TRUE(ui.boxes().empty()) << (ui.boxes().empty() ? "" : ui.lastBox().text.toStdString());
    EXPECT_TRUE(QFile::exists(path("cadastro.pdf")));
    EXPECT_EQ(relatorio->lastRun().windowTitle, "Cadastro de Opções (Visualização)");
    EXPECT_TRUE(relatorio->lastRun().reportFile.endsWith("REL_CR_EXEMPLO_OPCOES_MENU_SQL.rpt"));
    // The run's record count equals the whole table's, so the register prints every option, not
    // one key.
    EXPECT_EQ(relatorio->lastRun().records, scalar("SELECT COUNT(*) FROM FJX_OPCAO_MENU").toInt());
    EXPECT_EQ(relatorio->formulas(0), "sistema = 'ZWQ - TALVORA'");
    EXPECT_EQ(relatorio->windowState(), ReportControl::Maximized);
    // Mode 0 is the mode the form opened in, where printing is allowed.
    EXPECT_EQ(form.intModo, 0);

    // In alteration nothing can be printed.
    QTest::keyClicks(form.findChild<QLineEdit*>("txtCodigo"), "2430");
    // Locating existing option 2430 moves the form out of that mode, and the print button goes
    // disabled.
    QTest::mouseClick(form.cmdLocalizar, Qt::LeftButton);
    EXPECT_FALSE(form.cmdImprime->isEnabled());
}
