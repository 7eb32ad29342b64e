// The store register's own rules: the hierarchy that never closes a cycle, the number that
// is never 0, the writes as the procedures take them, and the search form that filters the
// rows it read without a word when nothing matches.

#include "registers/CadastroFixture.h"
#include "support/LinhasCadastrosLojas.h"
#include "registers/stores/frm_Cad_Lojas.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// A fixture parameterized by a dialect name. SetUp seeds Matriz (1), Sul (2), Porto (3) and Norte
// (4) before opening the store form.
class LojasTest : public CadastroFixture, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        CadastroFixture::SetUp();
        executa(linhasCadastrosLojas());
        ASSERT_TRUE(abre("mnuCadLojas", GetParam()));
    }
    // Locates a store by its identification. A failed ASSERT here ends only this helper, and gtest
    // still records the failure.
    void localiza(const QString& identificacao)
    {
        digita("txtIdentLoja", identificacao);
        clica("cmdLocalizar");
        // Mode 2 means a store was loaded, so callers can edit it at once.
        ASSERT_EQ(form->intModo, 2) << identificacao.toStdString();
    }
};

} // namespace

TEST_P(LojasTest, NenhumaLojaFicaAbaixoDeSiMesmaNemComNumeroZero)
{
    struct Caso {
        const char* loja;
        const char* superior;
        const char* aviso;
    };
    // The seeded chain is Matriz > Sul > Porto. Putting Matriz below Sul or Porto, or Sul below
    // Porto, would close a cycle.
    const Caso casos[] = {
        {"Matriz", "1", "Uma Loja não pode ser o seu próprio Nível Superior."},
        {"Matriz", "2", "O Nível Superior escolhido está abaixo desta Loja na hierarquia."},
        {"Matriz", "3", "O Nível Superior escolhido está abaixo desta Loja na hierarquia."},
        {"Sul", "3", "O Nível Superior escolhido está abaixo desta Loja na hierarquia."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.loja) + " below " + c.superior);
        localiza(c.loja);
        escolhe("dcNivelSup", c.superior);
        ui.answer(ui::Answer::Ok);
        clica("cmdSalvar");
        EXPECT_EQ(ui.lastBox().text, QString::fromUtf8(c.aviso));
        EXPECT_EQ(ui.lastBox().title, ui::appTitle());
        // A refusal keeps the form in mode 2; Cancelar drops the chosen parent before the next
        // case locates again.
        EXPECT_EQ(form->intModo, 2);
        clica("cmdCancelar");
    }
    // The stored parents, in number order, are unchanged, which shows no refused save wrote
    // anything.
    EXPECT_EQ(linha("SELECT group_concat(COALESCE(Loj_Numero_Loja_Sup, '-'), ',') FROM "
                    "(SELECT * FROM CNC_LOJA ORDER BY Loj_Numero_Loja)"),
              "-,1,2,-");

    // Norte may hang below Porto, at the bottom of the chain.
    localiza("Norte");
    // Norte (4) goes below Porto (3); nothing sits below Norte, so no cycle can form.
    escolhe("dcNivelSup", "3");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(conta("SELECT Loj_Numero_Loja_Sup FROM CNC_LOJA WHERE Loj_Numero_Loja = 4"), 3);

    // A new store numbered 0 (what the number box falls back to) is refused before any command.
    clica("cmdAdiciona");
    digita("txtIdentLoja", "Oeste");
    digita("txtDesc", "Filial oeste");
    // Drains the commands, so the empty list afterwards shows the refusal came before any command,
    // the duplicate lookups included.
    comandos();
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O número da Loja deve ser maior que zero.");
    EXPECT_TRUE(comandos().isEmpty());
    EXPECT_EQ(form->intModo, 1);
}

TEST_P(LojasTest, InclusaoEnviaOsDezenoveArgumentosEOfereceALojaComoNivelSuperior)
{
    clica("cmdAdiciona");
    EXPECT_TRUE(w<QCheckBox>("chkLojaAtiva")->isChecked()) << "a new store is active";
    EXPECT_FALSE(w<QCheckBox>("chkHorarioVerao")->isChecked());
    digita("txtIdentLoja", "Oeste");
    digita("txtDesc", "Filial d'Oeste");
    digita("txtNumero", "4");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    // 4 is Norte's number, so it is refused before anything is written.
    EXPECT_EQ(ui.lastBox().text, "Já existe um registro com esse número de Loja!");
    // A duplicate number shows Information, while a duplicate identification below shows
    // Exclamation.
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Information);
    EXPECT_EQ(ui.lastBox().title, ui::appTitle());

    digita("txtNumero", "12");
    escolhe("dcTipoOp", "2");
    w<QTabWidget>("tabCad")->setCurrentIndex(1);
    // The ten digits typed return formatted as "(11) 5555-0012", both in the command and in the
    // stored row.
    digita("mskTel", "1155550012");
    comandos();
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi adicionado com sucesso!");
    EXPECT_EQ(ui.lastBox().title, "Aviso!");
    const QStringList incluidos = comandos();
    // Nineteen arguments follow the procedure's order: number, identification, description with
    // its quote doubled, the phone, operation type 2, a NULL parent, the user and two flags.
    EXPECT_TRUE(incluidos.contains(
        "SP_CNC_LOJA_INC 12   , 'Oeste'   , 'Filial d''Oeste'   , ''   , ''   , ''   , ''   , Null   , '(11) 5555-0012'"
        "   , ''   , ''   , 0   , 0   , NULL   , 2   , NULL   , 'Raizu'   , 'S'   , 'N'"))
        << incluidos.join('\n').toStdString();
    EXPECT_EQ(linha("SELECT Loj_Descricao_Loja, TpOp_Codigo_Interno_Tp_Oper, Loj_Telefone FROM CNC_LOJA WHERE Loj_Numero_Loja = 12"),
              "Filial d'Oeste|2|(11) 5555-0012");

    // The new store is offered as a parent store without reopening the form.
    localiza("Norte");
    // The store added above is already in the open form's parent list.
    escolhe("dcNivelSup", "12");
    comandos();
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    const QStringList enviados = comandos();
    ASSERT_FALSE(enviados.isEmpty());
    // An alteration sends 20 arguments: the inclusion layout with parent 12 in place, plus the
    // timestamp read on locate before the flags. The procedure compares that timestamp to refuse a
    // stale write.
    EXPECT_TRUE(enviados.contains(
        "SP_CNC_LOJA_ALT 4   , 'Norte'   , 'Filial norte'   , ''   , ''   , ''   , ''   , Null   , ''   , ''   , ''"
        "   , 0   , 0   , NULL   , NULL   , 12   , 'Raizu'   , '01/03/2024 08:00:00'   , 'S'   , 'N'"))
        << enviados.join('\n').toStdString();
}

TEST_P(LojasTest, LocalizarMostraOsCamposENaoRepeteIdentificacaoNaAlteracao)
{
    localiza("Sul");
    EXPECT_FALSE(w<QLineEdit>("txtNumero")->isEnabled()) << "the number is fixed once the store exists";
    EXPECT_TRUE(w<QLineEdit>("txtIdentLoja")->isEnabled()) << "the identification stays editable";
    EXPECT_EQ(w<QLineEdit>("txtNumero")->text(), "2");
    EXPECT_EQ(w<QComboBox>("dcNivelSup")->currentText(), "Matriz");
    EXPECT_EQ(w<QComboBox>("dcTipoLoja")->currentText(), "Shopping");
    // An index of -1 means the combo shows no selection.
    EXPECT_EQ(w<QComboBox>("dcEstados")->currentIndex(), -1) << "no state";
    EXPECT_FALSE(w<QCheckBox>("chkHorarioVerao")->isChecked()) << "a Null flag shows unchecked";
    EXPECT_EQ(w<QLineEdit>("txtDesc")->selectedText(), "Filial sul");

    // "porto" differs from Porto only in case and is still refused; row 2 keeps "Sul".
    digita("txtIdentLoja", "porto");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "Já existe uma Loja com essa identificação!");
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Exclamation);
    EXPECT_EQ(linha("SELECT Loj_Nome_Loja FROM CNC_LOJA WHERE Loj_Numero_Loja = 2"), "Sul");

    digita("txtIdentLoja", "Sudeste");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    // The Null flag read on locate is written back as 'N' from the unchecked box.
    EXPECT_EQ(linha("SELECT Loj_Nome_Loja, Loj_Horario_Verao FROM CNC_LOJA WHERE Loj_Numero_Loja = 2"), "Sudeste|N");

    // Letters left in the number box fall back to 0.
    clica("cmdAdiciona");
    digita("txtNumero", "1a");
    ui.answer(ui::Answer::Ok);
    // The numeric check runs when the number box loses focus.
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w("txtNumero"), &saida);
    EXPECT_EQ(ui.lastBox().text, "Você deve digitar um valor numérico!");
    EXPECT_EQ(w<QLineEdit>("txtNumero")->text(), "0");
}

TEST_P(LojasTest, BuscaFiltraAsLinhasLidasSemAvisoQuandoNadaSobra)
{
    ui.onModal([&](QDialog& busca) {
        EXPECT_EQ(busca.windowTitle(), "Localizar Cadastro de Loja");
        EXPECT_EQ(colunaDaGrade(busca, "dgLojas", 0), QStringList({"Matriz", "Norte", "Porto", "Sul"}));
        // Column 5 holds the parent's name, resolved from its number.
        EXPECT_EQ(colunaDaGrade(busca, "dgLojas", 5), QStringList({"", "", "Sul", "Matriz"}));
        escolhe("dcNivelSup", "1", &busca);
        clica("cmdLocalizar", &busca);
        // Only Sul has Matriz as its direct parent; Porto, below Sul, is not listed.
        EXPECT_EQ(colunaDaGrade(busca, "dgLojas", 0), QStringList({"Sul"})) << "the direct children only";
        escolhe("dcTipoLoja", "2", &busca);
        clica("cmdLocalizar", &busca);
        // Adding type 2 to parent 1 leaves no row.
        EXPECT_TRUE(colunaDaGrade(busca, "dgLojas", 0).isEmpty());
        EXPECT_FALSE(w<QPushButton>("cmdSelecionar", &busca)->isEnabled());
        EXPECT_TRUE(ui.boxes().empty()) << "no notice when nothing matches";
        // A row inserted while the dialog is open appears only after Limpar reads the table again,
        // giving 4 + 1 = 5.
        exec("INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja) VALUES (30, 'Nova')");
        clica("cmdLimpar", &busca);
        EXPECT_EQ(colunaDaGrade(busca, "dgLojas", 0).size(), 5) << "Limpar reads the list again";
        // Limpar also clears the parent filter.
        EXPECT_EQ(w<QComboBox>("dcNivelSup", &busca)->currentIndex(), -1);
        escolheNaGrade(busca, "dgLojas", 0, "Porto");
    });
    clica("cmdLocalizar");
    EXPECT_EQ(form->intModo, 2);
    EXPECT_EQ(w<QLineEdit>("txtIdentLoja")->text(), "Porto");
}

INSTANTIATE_TEST_SUITE_P(Dialetos, LojasTest, testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
