// The register-form pattern driven through the menu-option register, as a user would.

#include "AcessoFixture.h"

#include "access/frm_Cad_Opcao_Menu.h"
#include "shell/LoginState.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/widgets/GradeDados.h"
#include "support/JanelaPrincipal.h"
#include "support/UiScript.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// The notice has CR LF inside it, and the comparison is exact.
const QString kNaoEncontrado = QStringLiteral(
    "Nenhum registro encontrado!\r\nSe você selecionou o registro na janela de busca, o registro pode ter sido excluido");

} // namespace

// Each test opens the register through the main menu as the superuser and drives it only through
// its widgets.
class CadastroOpcaoMenuTest : public AcessoFixture {
protected:
    void SetUp() override
    {
        AcessoFixture::SetUp();
        // Stamps are fixed earlier than the 2024-03-02 value that the concurrency test writes
        // afterwards.
        exec("UPDATE FJX_OPCAO_MENU SET Data_Hora_Altr = '2024-03-01 08:00:00'");
        // Option 2420 is disabled so a test can see its box unticked and then tick it.
        exec("UPDATE FJX_OPCAO_MENU SET Ind_Habilitado = 'N' WHERE Codigo_Opcao_Menu = 2420");
        // The superuser opens the register from the main menu.
        principal = std::make_unique<JanelaPrincipal>(QStringLiteral("Raizu"), QString::fromLatin1(kSqlServerAlias));
        ASSERT_TRUE(principal->escolhe("Cadastros > Segurança > Opção Menu"));
        // form is a QPointer, so it turns null if the window is destroyed.
        form = principal->formAtivo<frm_Cad_Opcao_Menu_1>();
        ASSERT_TRUE(form);
    }
    void TearDown() override
    {
        principal.reset();
        AcessoFixture::TearDown();
    }

    // EXPECT rather than ASSERT: a missing widget fails the test but still returns null to the
    // caller.
    template <class T = QWidget>
    T* w(const char* nome) const
    {
        T* achado = form->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_TRUE(achado) << nome;
        return achado;
    }
    // The box is cleared with select-all and Delete, then each character is sent as a key event
    // carrying its text, so accented letters arrive as typed input.
    void digita(const char* caixa, const QString& texto) const
    {
        auto* box = w<QLineEdit>(caixa);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        for (const QChar c : texto) { // key by key, accented letters included
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &tecla);
        }
    }
    // A click on a disabled button would do nothing silently, so the test stops here instead.
    void clica(const char* botao) const
    {
        auto* b = w<QPushButton>(botao);
        ASSERT_TRUE(b->isEnabled()) << botao << " is disabled";
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // coluna is pasted into the SELECT as is, so callers can pass a concatenated expression.
    QString banco(const QString& coluna, int codigo) const
    {
        return scalar(QStringLiteral("SELECT %1 FROM FJX_OPCAO_MENU WHERE Codigo_Opcao_Menu = %2").arg(coluna).arg(codigo))
            .toString();
    }
    // Which of the pattern's controls the user can use now.
    QString estado() const
    {
        // One flag per control in the listed order: "111000" is idle, with code, Localizar and
        // Adiciona enabled and Salvar, Cancelar and the description frame disabled.
        QString s;
        for (const char* nome : {"txtCodInt", "cmdLocalizar", "cmdAdiciona", "cmdSalvar", "cmdCancelar", "framDesc"})
            s += w(nome)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }

    UiScript ui;
    std::unique_ptr<JanelaPrincipal> principal;
    QPointer<frm_Cad_Opcao_Menu_1> form;
};

TEST_F(CadastroOpcaoMenuTest, AbreOciosoEContaAJanela)
{
    EXPECT_EQ(giFormsAbertos, 1);
    ASSERT_EQ(principal->janelas().size(), 1);
    EXPECT_EQ(principal->janelas().first()->widget(), form.data());
    EXPECT_EQ(form->windowTitle(), "Cadastro de Opção de Menu");
    EXPECT_FALSE(w<QPushButton>("cmdImprime")->isVisibleTo(form));
    EXPECT_FALSE(w<QPushButton>("cmdExcluir")->isVisibleTo(form));
    EXPECT_FALSE(w<QPushButton>("cmdAjuda")->isEnabled());
    // An opened register counts in giFormsAbertos and starts idle.
    EXPECT_EQ(estado(), "111000");

    // Chosen again, the item brings the same window forward.
    ASSERT_TRUE(principal->escolhe(2430));
    EXPECT_EQ(principal->janelas().size(), 1);
    EXPECT_EQ(giFormsAbertos, 1);

    clica("cmdSair");
    // Pending events are processed so that the deferred close of the window completes.
    JanelaPrincipal::processa();
    EXPECT_EQ(giFormsAbertos, 0);
    EXPECT_TRUE(principal->janelas().isEmpty()) << "Sair left the window of the form behind";
}

TEST_F(CadastroOpcaoMenuTest, LocalizaPorCodigoDigitadoETravaAChave)
{
    // The surrounding blanks are trimmed, as the check of the code text below shows.
    digita("txtCodInt", " 2430 ");
    clica("cmdLocalizar");
    EXPECT_EQ(form->intModo, 2);
    // "000111" is alteration: the key field, Localizar and Adiciona are locked, and Salvar,
    // Cancelar and the frame are enabled.
    EXPECT_EQ(estado(), "000111") << "in alteration the located code cannot be changed";
    EXPECT_EQ(w<QLineEdit>("txtCodInt")->text(), "2430");
    EXPECT_EQ(w<QLineEdit>("txtDescricao")->text(), "Cadastro de Opções de Menu");
    EXPECT_TRUE(w<QCheckBox>("chkIndhabilitado")->isChecked());

    clica("cmdCancelar");
    EXPECT_EQ(estado(), "111000");
    EXPECT_TRUE(w<QLineEdit>("txtDescricao")->text().isEmpty());

    // Enter locates too; a code nobody has is a notice and the form stays idle.
    ui.answer(ui::Answer::Ok);
    digita("txtCodInt", "9999");
    // Return in the code box starts the same lookup as Localizar.
    QTest::keyClick(w<QLineEdit>("txtCodInt"), Qt::Key_Return);
    EXPECT_EQ(ui.lastBox().text, kNaoEncontrado);
    EXPECT_EQ(ui.lastBox().title, "Conciliação");
    EXPECT_EQ(form->intModo, 0);
    EXPECT_EQ(w<QLineEdit>("txtCodInt")->text(), "9999");
}

TEST_F(CadastroOpcaoMenuTest, CodigoQueNaoENumeroNaoVaiAoBanco)
{
    ui.answer(ui::Answer::Ok);
    digita("txtCodInt", "24a0");
    // This drains the log so the check below sees only what Localizar sent.
    comandos();
    clica("cmdLocalizar");
    EXPECT_EQ(ui.lastBox().text, "O Código Interno deve ser um número inteiro.");
    EXPECT_TRUE(comandos().isEmpty());
    // The invalid text is left selected so the user can type over it.
    EXPECT_EQ(w<QLineEdit>("txtCodInt")->selectedText(), "24a0");
}

TEST_F(CadastroOpcaoMenuTest, IncluiComVersaoZeroEHabilitadoMarcado)
{
    clica("cmdAdiciona");
    // "100111" is inclusion: only the code box stays open among the idle controls.
    EXPECT_EQ(estado(), "100111");
    EXPECT_TRUE(w<QCheckBox>("chkIndhabilitado")->isChecked());

    // Required fields, in order, then the duplicate.
    ui.answer(ui::Answer::Ok).answer(ui::Answer::Ok).answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "É necessário digitar o Código Interno.");
    EXPECT_EQ(ui.lastBox().title, "Atenção!");
    digita("txtCodInt", "2430");
    // A description of blanks counts as missing.
    digita("txtDescricao", "   ");
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "É necessário o nome da Opção de Menu.");
    digita("txtDescricao", "Repetida");
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "Já existe um Registro com esse Código Interno!");
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Exclamation);
    EXPECT_EQ(w<QLineEdit>("txtCodInt")->selectedText(), "2430");
    EXPECT_EQ(form->intModo, 1);
    // The refused duplicate left the existing row untouched.
    EXPECT_EQ(banco("Descricao_Acesso", 2430), "Cadastro de Opções de Menu");

    // A new code with blanks around it, above 32767, stored trimmed.
    ui.answer(ui::Answer::Ok);
    digita("txtCodInt", " 40000 ");
    digita("txtDescricao", "  Nova opção ");
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi incluido com sucesso!");
    EXPECT_EQ(ui.lastBox().title, ui::appTitle());
    // A new row is stored with Ind_Habilitado 'S' and Numero_Versao 0.
    EXPECT_EQ(banco("Descricao_Acesso || '|' || Ind_Habilitado || '|' || Numero_Versao", 40000), "Nova opção|S|0");
    EXPECT_EQ(form->intModo, 0);
    EXPECT_EQ(estado(), "111000");
    EXPECT_TRUE(w<QLineEdit>("txtCodInt")->text().isEmpty());

    // And it can be located again.
    digita("txtCodInt", "40000");
    clica("cmdLocalizar");
    EXPECT_EQ(w<QLineEdit>("txtDescricao")->text(), "Nova opção");
}

TEST_F(CadastroOpcaoMenuTest, AlteraALinhaLocalizada)
{
    digita("txtCodInt", "2420");
    clica("cmdLocalizar");
    EXPECT_FALSE(w<QCheckBox>("chkIndhabilitado")->isChecked());
    digita("txtDescricao", "Perfis de acesso");
    w<QCheckBox>("chkIndhabilitado")->setFocus();
    // Space toggles the focused check box from off to on.
    QTest::keyClick(w<QCheckBox>("chkIndhabilitado"), Qt::Key_Space);
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(banco("Descricao_Acesso || '|' || Ind_Habilitado || '|' || Numero_Versao", 2420), "Perfis de acesso|S|1");
    // Usuario_Altr is the operator the main window was opened with.
    EXPECT_EQ(banco("Usuario_Altr", 2420), "Raizu");
    EXPECT_EQ(estado(), "111000");
}

TEST_F(CadastroOpcaoMenuTest, DataHoraVencidaERecusadaEOFormularioFicaEmAlteracao)
{
    digita("txtCodInt", "2430");
    clica("cmdLocalizar");
    // The newer stamp than the one the form read makes the save be refused as a change by another
    // user.
    exec("UPDATE FJX_OPCAO_MENU SET Descricao_Acesso = 'Outro', Data_Hora_Altr = '2024-03-02 09:00:00' "
         "WHERE Codigo_Opcao_Menu = 2430");
    digita("txtDescricao", "Minha");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    // The text has two CR characters between the lines and the negative error number, compared
    // exactly.
    EXPECT_EQ(ui.lastBox().text, "Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\r\r"
                                 "Erro (-2147171504): Registro alterado por outro usuário.");
    EXPECT_EQ(ui.lastBox().title, "Erro");
    // After the refusal the form stays in alteration with the typed description kept.
    EXPECT_EQ(form->intModo, 2);
    EXPECT_EQ(w<QLineEdit>("txtDescricao")->text(), "Minha");
    EXPECT_EQ(banco("Descricao_Acesso", 2430), "Outro");
}

TEST_F(CadastroOpcaoMenuTest, BuscaOrdenaPeloCabecalhoEDevolveALinhaEscolhida)
{
    QString primeiraPorNome;
    ui.onModal([&](QDialog& busca) {
        EXPECT_EQ(busca.objectName(), "frm_Cad_Opcao_Menu_2");
        EXPECT_EQ(busca.windowTitle(), "Localizar em Cadastro de Opcões de Menu");
        auto* grade = busca.findChild<GradeDados*>("dgOpcaoMenu");
        ASSERT_TRUE(grade);
        EXPECT_EQ(grade->texto(0, 0), "1000") << "in code order at first";
        QHeaderView* cabecalho = grade->horizontalHeader();
        // A click on header section 1 sorts the grid by description.
        QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {},
                          QPoint(cabecalho->sectionViewportPosition(1) + 5, cabecalho->height() / 2));
        primeiraPorNome = grade->texto(0, 1);
        const QModelIndex linha = grade->model()->index(0, 1);
        grade->scrollTo(linha);
        const QPoint centro = grade->visualRect(linha).center();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, centro);
        // A click makes the row current, and the double click picks it.
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, centro);
    });
    clica("cmdLocalizar");
    EXPECT_EQ(primeiraPorNome, scalar("SELECT Descricao_Acesso FROM FJX_OPCAO_MENU ORDER BY Descricao_Acesso LIMIT 1")
                                   .toString());
    EXPECT_EQ(form->intModo, 2);
    EXPECT_EQ(w<QLineEdit>("txtDescricao")->text(), primeiraPorNome);
    // strKey is empty again once the picked row has been located.
    EXPECT_TRUE(form->strKey.isEmpty());

    // Leaving the search form with Sai(r) changes nothing.
    clica("cmdCancelar");
    // Sair closes the search form without a choice, and no message box follows.
    ui.onModal([](QDialog& busca) { QTest::mouseClick(busca.findChild<QPushButton*>("cmdSair"), Qt::LeftButton); });
    clica("cmdLocalizar");
    EXPECT_EQ(form->intModo, 0);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(CadastroOpcaoMenuTest, RegistradoNoMenuPrincipal)
{
    // The registry is emptied before and after, so only the access forms are registered in
    // between.
    sbLimpaRegistroForms();
    sbRegistraFormsAcesso();
    const FormEntry* entrada = fnFormRegistrado("frm_Cad_Opcao_Menu_1");
    ASSERT_TRUE(entrada);
    // The register opens as an MDI child of the main window.
    EXPECT_EQ(entrada->show, FormEntry::Show::MdiChild);
    std::unique_ptr<QWidget> criado(entrada->create());
    EXPECT_TRUE(qobject_cast<frm_Cad_Opcao_Menu_1*>(criado.get()));
    sbLimpaRegistroForms();
}
