// The file-origin register's own rules: the executable's path that ends with its name, a
// grouping always written by a first save, a name changed in alteration that stays
// unique, the pickers that keep the box when cancelled, and the write as the procedure
// takes it.

#include "registers/CadastroFixture.h"
#include "support/LinhasCadastrosLojas.h"

#include "shell/dialogs/frmDiretorio.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// A fixture parameterized by a dialect name; the seeded rows include the origin "Trivela" with
// code RD.
class OrigensArquivosTest : public CadastroFixture, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        CadastroFixture::SetUp();
        executa(linhasCadastrosLojas());
        ASSERT_TRUE(abre("mnuOrigemArq", GetParam()));
    }
    // Locates an origin by its name and asserts the form loaded it.
    void localiza(const QString& nome)
    {
        digita("txtNomeOrigem", nome);
        clica("cmdLocalizar");
        ASSERT_EQ(form->intModo, 2);
    }
};

} // namespace

TEST_P(OrigensArquivosTest, PrimeiraGravacaoEscreveOAgrupamentoEOComando)
{
    // The Rede option is checked even before Adiciona.
    EXPECT_TRUE(w<QRadioButton>("optRede")->isChecked()) << "a first save writes a grouping";
    clica("cmdAdiciona");
    digita("txtNomeOrigem", "Cobalto");
    digita("txtCodigo", "CI");
    digita("txtPathEntrada", "/dados/ci");
    digita("txtNomeExec", " proccobalto ");
    digita("txtPathExec", "/opt/proc/ProcCobalto");
    w<QTabWidget>("tabCad")->setCurrentIndex(1);
    w<QCheckBox>("chkDomingo")->click();
    w<QCheckBox>("chkQuarta")->click();
    ui.answer(ui::Answer::Ok);
    comandos();
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi adicionado com sucesso!");
    EXPECT_EQ(ui.lastBox().title, "Aviso!");
    // The separator the form puts between arguments; the insert is the third command, after two
    // duplicate lookups.
    const QString sep = "             , ";
    EXPECT_EQ(comandos().value(2), "SP_CNC_ORIGEM_ARQUIVO_INC 'CI'" + sep + "'Cobalto'" + sep + "'/dados/ci'" + sep + "''" + sep + "0"
                                       + sep + "0" + sep + "0" + sep + "1" + sep + "0" + sep + "0" + sep + "0" + sep + "1" + sep
                                       + "1" + sep + "'proccobalto'" + sep + "'/opt/proc/ProcCobalto'")
        << "the two duplicate checks come first; the executable's name goes trimmed";

    // A located origin with a Null grouping shows neither option and keeps it.
    exec("UPDATE CNC_ORIGEM_ARQUIVO SET Or_Loja = NULL WHERE Or_Codigo = 'RD'");
    // With Or_Loja set to NULL for RD, locating Trivela shows neither grouping option.
    localiza("Trivela");
    EXPECT_FALSE(w<QRadioButton>("optRede")->isChecked());
    EXPECT_FALSE(w<QRadioButton>("optLoja")->isChecked());
    // Once an origin exists, its code is fixed.
    EXPECT_FALSE(w<QLineEdit>("txtCodigo")->isEnabled());
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    // Saving without choosing an option writes the Null back; linha renders a Null as <null>.
    EXPECT_EQ(linha("SELECT Or_Loja FROM CNC_ORIGEM_ARQUIVO WHERE Or_Codigo = 'RD'"), "<null>");
    EXPECT_TRUE(w<QRadioButton>("optRede")->isChecked()) << "after Cancelar the grouping is Rede";
}

TEST_P(OrigensArquivosTest, ExecutavelNoFimDoPathENomeUnicoNaAlteracao)
{
    localiza("Trivela");
    struct Caso {
        const char* nome;
        const char* path;
        const char* aviso;
    };
    const Caso casos[] = {
        {"procrd", "/opt/proc/procrd.bak", "O executável não foi devidamente informado no path!"},
        {"  ", "/opt/proc/procrd", "É necessário digitar o Nome do Executável!"},
        {"PROCRD", "/opt/proc/procrd", "O Registro foi alterado com sucesso!"},
    };
    for (const Caso& c : casos) {
        // A successful save leaves mode 2, so the origin is located again before the next case.
        if (form->intModo != 2)
            localiza("Trivela");
        digita("txtNomeExec", c.nome);
        digita("txtPathExec", c.path);
        ui.answer(ui::Answer::Ok);
        clica("cmdSalvar");
        EXPECT_EQ(ui.lastBox().text, QString::fromUtf8(c.aviso)) << c.nome << " " << c.path;
    }

    // Another origin's name is refused in alteration too; the name can change otherwise.
    exec("INSERT INTO CNC_ORIGEM_ARQUIVO (Or_Codigo, Or_Nome) VALUES ('CI', 'Cobalto')");
    // A second origin, Cobalto, now exists, inserted straight into the table.
    localiza("Trivela");
    // Lower case "cobalto" is still refused, so names compare without regard to case.
    digita("txtNomeOrigem", "cobalto");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "Já existe um Registro com esse Nome de Origem!");
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Exclamation);
    EXPECT_EQ(form->intModo, 2);
    digita("txtNomeOrigem", "Rede Nova");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(linha("SELECT Or_Nome FROM CNC_ORIGEM_ARQUIVO WHERE Or_Codigo = 'RD'"), "Rede Nova");
}

TEST_P(OrigensArquivosTest, PickersCanceladosGuardamACaixa)
{
    localiza("Trivela");
    // Rejecting both pickers leaves the two boxes as they were loaded.
    ui.onModal([](QDialog& pasta) { pasta.reject(); });
    clica("cmdDirEntrada");
    ui.onModal([](QDialog& arquivo) { arquivo.reject(); });
    clica("cmdDigExec");
    EXPECT_EQ(w<QLineEdit>("txtPathEntrada")->text(), "/dados/rd");
    EXPECT_EQ(w<QLineEdit>("txtPathExec")->text(), "/opt/proc/procrd");

    // A folder chosen replaces the box, without a closing separator.
    QDir().mkpath(path("entrada/rd"));
    // Creates the folder under the fixture's path first, so the chosen directory exists.
    ui.onModal([&](QDialog& pasta) {
        EXPECT_EQ(pasta.windowTitle(), "Selecione o Diretório");
        // The form reads the chosen folder from frmDiretorio::sDir on accept, so the handler sets
        // it before accepting.
        frmDiretorio::sDir = QDir::toNativeSeparators(path("entrada/rd"));
        pasta.accept();
    });
    clica("cmdDirSaida");
    // cmdDirSaida fills txtPathSaida with the folder as set, without adding a separator.
    EXPECT_EQ(w<QLineEdit>("txtPathSaida")->text(), QDir::toNativeSeparators(path("entrada/rd")));
}

INSTANTIATE_TEST_SUITE_P(Dialetos, OrigensArquivosTest, testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
