/*
 * Drives the shell's small dialogs through UiScript and checks what they show and return: the
 * error box from sbMostraErro, the folder picker frmDiretorio::escolhe and the export-path prompt
 * fnPedeArquivoExportacao. Each test queues answers or onModal callbacks on a UiScript before the
 * call that opens the dialog. The callbacks then run in the order queued, one for each modal
 * dialog that comes up, and act by clicking named buttons or folder rows. The Dialogos fixture
 * creates Dados and Saida/Mensal under the program-folder fixture's folder and clears the picker's
 * remembered folder and the last export path before each test.
 */
#include "platform/error/RunTimeError.h"
#include "platform/folder/ProgramFolder.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/frmDiretorio.h"
#include "shell/dialogs/frm_Exportacao.h"
#include "support/ProgramFolderFixture.h"
#include "support/UiScript.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

TEST(CaixaErro, SentenceTwoCarriageReturnsNumberAndDescription)
{
    UiScript script;
    // The Ok answer is the scripted reply to the box sbMostraErro raises, so the call returns
    // without waiting on a user.
    script.answer(ui::Answer::Ok);
    // The box text is the phrase for FraseErro::Consulta, two carriage returns, then "Erro
    // (number): description"; the second argument of RunTimeError does not appear in it.
    sbMostraErro(FraseErro::Consulta,
                 RunTimeError(-2147171504, "cConexaoSQL.ExecutarSpSQL", "50000;Registro alterado por outro usuário"));
    const ui::Message& box = script.lastBox();
    EXPECT_EQ(box.text, QString("Ocorreu o seguinte erro ao realizar consulta. Consulta cancelada.\r\r"
                                "Erro (-2147171504): 50000;Registro alterado por outro usuário"));
    EXPECT_EQ(box.title, "Erro");
    EXPECT_EQ(box.icon, ui::Icon::Critical);
    EXPECT_EQ(box.buttons, ui::Buttons::Ok);
}

namespace {

void clica(QDialog& form, const char* botao)
{
    // Finds the button by object name; an ASSERT inside a void helper returns only from the
    // helper, so a missing button fails the test while the calling callback goes on.
    auto* b = form.findChild<QPushButton*>(botao);
    ASSERT_NE(b, nullptr) << botao;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Clicks the folder in the picker's folder list, as a user picks it.
void clicaPasta(QDialog& picker, const QString& pasta)
{
    auto* lista = picker.findChild<QTreeView*>("diretorio");
    ASSERT_NE(lista, nullptr);
    // The picker's tree must be backed by a QFileSystemModel, whose index(path) maps an absolute
    // path to its row.
    auto* modelo = qobject_cast<QFileSystemModel*>(lista->model());
    const QModelIndex indice = modelo->index(pasta);
    ASSERT_TRUE(indice.isValid()) << pasta.toStdString();
    lista->scrollTo(indice);
    // QFileSystemModel fills folders asynchronously, so the row may have no visible rectangle
    // right after scrolling; qWaitFor pumps events until it has one or its default timeout passes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lista->visualRect(indice).isValid(); }));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(indice).center());
    // Confirms the click selected this row, since a click on a stale rectangle would select some
    // other folder.
    ASSERT_EQ(lista->currentIndex(), indice);
}

QString caminhoMostrado(QDialog& picker)
{
    // The static_cast holds only because the modal dialog handed in is a frmDiretorio.
    return static_cast<frmDiretorio&>(picker).caminhoAtual();
}

} // namespace

class Dialogos : public ProgramFolderFixture {
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        // mkpath also creates the intermediate Saida, so both Saida and Saida/Mensal exist for the
        // picker tests.
        QDir(folder()).mkpath("Dados");
        QDir(folder()).mkpath("Saida/Mensal");
        // Both values persist between calls; clearing them keeps one test's choice from reaching
        // the next.
        frmDiretorio::sDir.clear();
        gsArqExportacao.clear();
    }
};

TEST_F(Dialogos, PickerStartsInTheDefaultFolderAndReturnsTheFolderClicked)
{
    UiScript script;
    script.onModal([&](QDialog& picker) {
        EXPECT_EQ(picker.windowTitle(), QString("Selecione o Diretório"));
        auto* unidade = picker.findChild<QComboBox*>("unidade");
        ASSERT_NE(unidade, nullptr);
        EXPECT_EQ(unidade->currentText(), "/");
        EXPECT_EQ(caminhoMostrado(picker), path("Saida"));
        clicaPasta(picker, path("Saida/Mensal"));
        clica(picker, "cmdOK");
    });
    // The default passed in is where the picker opens; the folder clicked is returned and stored
    // in sDir, while sDirPadrao keeps the default.
    const auto escolhida = frmDiretorio::escolhe(path("Saida"));
    ASSERT_TRUE(escolhida.has_value());
    EXPECT_EQ(*escolhida, path("Saida/Mensal"));
    EXPECT_EQ(frmDiretorio::sDir, path("Saida/Mensal"));
    EXPECT_EQ(frmDiretorio::sDirPadrao, path("Saida"));
}

TEST_F(Dialogos, PickerWithoutAnExistingDefaultStartsInTheProgramFolder)
{
    // A missing folder, an empty string and a blank one each fall back to the program folder,
    // compared through QDir::cleanPath so a trailing separator or redundant parts do not matter.
    for (const QString& padrao : {path("NaoExiste"), QString(), QString("   ")}) {
        UiScript script;
        script.onModal([&](QDialog& picker) {
            EXPECT_EQ(caminhoMostrado(picker), QDir::cleanPath(programFolder())) << padrao.toStdString();
            clica(picker, "cmdOK");
        });
        EXPECT_EQ(frmDiretorio::escolhe(padrao), QDir::cleanPath(programFolder()));
    }
}

TEST_F(Dialogos, PickerCancelledOrClosedKeepsTheLastChoice)
{
    // sDir is seeded with Dados so the test can see that neither round below changes it.
    frmDiretorio::sDir = path("Dados");
    UiScript script;
    script.onModal([&](QDialog& picker) {
        clicaPasta(picker, path("Saida"));
        clica(picker, "cmdCancelar");
    });
    // This second callback answers the second escolhe call; both rounds select Saida before
    // leaving, so a picker that kept the selection on cancel or close would change sDir.
    script.onModal([&](QDialog& picker) {
        clicaPasta(picker, path("Saida"));
        picker.close(); // the window's close box
    });
    EXPECT_FALSE(frmDiretorio::escolhe(folder()).has_value());
    EXPECT_FALSE(frmDiretorio::escolhe(folder()).has_value());
    EXPECT_EQ(frmDiretorio::sDir, path("Dados"));
}

TEST_F(Dialogos, PickerAtTheRootKeepsItsSeparator)
{
    UiScript script;
    script.onModal([&](QDialog& picker) {
        clicaPasta(picker, "/");
        clica(picker, "cmdOK");
    });
    // The root is the one folder whose separator is its whole name; the expected result is "/" and
    // not an empty string.
    EXPECT_EQ(frmDiretorio::escolhe(folder()), "/");
}

TEST_F(Dialogos, ExportDialogGivesThePathAsTyped)
{
    UiScript script;
    script.onModal([&](QDialog& dialogo) {
        EXPECT_EQ(dialogo.windowTitle(), QString("Exportação - Ajustes"));
        auto* caixa = dialogo.findChild<QLineEdit*>("txtPathSaida");
        ASSERT_NE(caixa, nullptr);
        EXPECT_EQ(caixa->text(), "");
        QTest::keyClicks(caixa, " /tmp/ajustes.txt");
        clica(dialogo, "cmdExecutar");
    });
    EXPECT_TRUE(fnPedeArquivoExportacao("Ajustes"));
    EXPECT_EQ(gsArqExportacao, " /tmp/ajustes.txt"); // neither trimmed nor checked
}

TEST_F(Dialogos, ExportDialogCancelledClosedOrBlankExportsNothing)
{
    // Four ways out of the dialog: Cancel, the close box, Escape, and Executar with only spaces
    // typed.
    const std::function<void(QDialog&)> modos[] = {
        [](QDialog& d) { clica(d, "cmdCancelar"); },
        [](QDialog& d) { d.close(); },
        [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](QDialog& d) {
            QTest::keyClicks(d.findChild<QLineEdit*>("txtPathSaida"), "   ");
            clica(d, "cmdExecutar");
        },
    };
    for (const auto& modo : modos) {
        gsArqExportacao = "/tmp/anterior.txt"; // the path of an earlier export
        UiScript script;
        script.onModal([&](QDialog& d) {
            // Each round types a path and clears it before leaving, so the box has been edited yet
            // ends empty.
            QTest::keyClicks(d.findChild<QLineEdit*>("txtPathSaida"), "/tmp/x");
            d.findChild<QLineEdit*>("txtPathSaida")->clear();
            modo(d);
        });
        EXPECT_FALSE(fnPedeArquivoExportacao("Ajustes"));
        // The earlier path must not survive; the result may be empty or only spaces, as the
        // blank-typed round leaves.
        EXPECT_TRUE(gsArqExportacao.trimmed().isEmpty()) << gsArqExportacao.toStdString();
    }
}

TEST_F(Dialogos, ProcurarPutsTheChosenFolderWithASeparatorAndCancelKeepsTheBox)
{
    // Three callbacks in order: the export dialog, then the picker its first Procurar opens, then
    // the picker its second Procurar opens; the two picker callbacks run while the first callback
    // is still inside its clicks.
    UiScript script;
    script.onModal([&](QDialog& dialogo) {
        auto* caixa = dialogo.findChild<QLineEdit*>("txtPathSaida");
        clica(dialogo, "cmdDirEntrada"); // picks Dados
        // The chosen folder is written with a trailing "/", so the file name can be typed straight
        // after it.
        EXPECT_EQ(caixa->text(), path("Dados") + "/");
        QTest::keyClicks(caixa, "vendas.txt");
        clica(dialogo, "cmdDirEntrada"); // cancelled
        // The cancelled picker leaves the box as it was, folder and typed name together.
        EXPECT_EQ(caixa->text(), path("Dados") + "/vendas.txt");
        clica(dialogo, "cmdExecutar");
    });
    script.onModal([&](QDialog& picker) {
        EXPECT_EQ(caminhoMostrado(picker), QDir::cleanPath(programFolder()));
        clicaPasta(picker, path("Dados"));
        clica(picker, "cmdOK");
    });
    script.onModal([&](QDialog& picker) {
        clicaPasta(picker, path("Saida"));
        clica(picker, "cmdCancelar");
    });
    EXPECT_TRUE(fnPedeArquivoExportacao("Ajustes"));
    EXPECT_EQ(gsArqExportacao, path("Dados") + "/vendas.txt");
}
