// The administrator register's own rules: the cut-off hour as a time, the remainder and
// daylight-saving values, the two tabs, the elapsed days and the lists read again.

#include "registers/CadastroFixture.h"
#include "support/LinhasCadastrosAdm.h"
#include "registers/admin/frm_Cad_Adm.h"

#include "dbengine/FailureHook.h"
#include "shell/LoginState.h"
#include "shell/widgets/ComboDados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

// Every test starts with the register rows written and the administrator form opened through its
// menu item. The helpers drive that one open form by its control names.
class AdministradoraTest : public CadastroFixture {
public:
    void SetUp() override
    {
        // The rows are written before the form opens, so the lists the form reads on opening
        // already hold them. ListasDeAcquirerEProdutoRelidasAoAdicionar shows that rows added
        // later are missing until Adicionar.
        CadastroFixture::SetUp();
        executa(linhasCadastrosAdm());
        // A fatal failure here skips the test body, so no test runs against a form that did not
        // open.
        ASSERT_TRUE(abre("mnuCadAdmin"));
    }
    // Locates by the name box alone, with no search form answered. The callers read the located
    // row's controls right after.
    void localiza(const QString& nome)
    {
        digita("txtNomeAdm", nome);
        clica("cmdLocalizar");
    }
    // Adds administrator D4 with what the other fields need, the cut-off box as typed.
    void adicionaComCorte(const QString& corte)
    {
        clica("cmdAdiciona");
        digita("txtNomeAdm", "Deltacard");
        digita("txtCodInt", "D4");
        // The remainder is chosen because a new row without it stops the save on the remainder
        // message, as the shared Administradora case checks.
        escolhe("dcRestoParcela", "Primeira Parcela");
        escolhe("dcEstados", "SP");
        digita("mskHoraCorte", corte);
        // The answer is queued before Salvar, so whichever box Salvar raises, success or warning,
        // is dismissed without blocking the test.
        ui.answer(ui::Answer::Ok);
        clica("cmdSalvar");
    }
    // Index 0 is the first tab; txtRua lives on tab 1, as FocoMostraAAbaDoCampo shows.
    int aba() const { return w<QTabWidget>("tabCad")->currentIndex(); }
};

// Betacard's row has a null hour, product and contact. They show as "00:00" and as empty text.
TEST_F(AdministradoraTest, LinhaLocalizadaMostraCorteRestoEVerao)
{
    const struct {
        const char* nome;
        QString corte, resto;
        bool verao;
        QString acquirer, produto, contato;
    } casos[] = {
        {"Alfacard", "09:30", "Primeira Parcela", true, "01", "CR", "Rui"},
        {"Betacard", "00:00", "Última Parcela", false, "02", "", ""}, // Null hour, product and contact
        {"Gamacard", "18:00", "Última Parcela", false, "02", "DB", "Lia"},
    };
    for (const auto& c : casos) {
        localiza(c.nome);
        EXPECT_EQ(w<QLineEdit>("mskHoraCorte")->text(), c.corte) << c.nome;
        EXPECT_EQ(w<QComboBox>("dcRestoParcela")->currentText(), c.resto) << c.nome;
        EXPECT_EQ(w<QCheckBox>("chkHorarioVerao")->isChecked(), c.verao) << c.nome;
        EXPECT_EQ(w<ComboDados>("dcAcquirer")->boundText(), c.acquirer) << c.nome;
        EXPECT_EQ(w<ComboDados>("dcProduto")->boundText(), c.produto) << c.nome;
        EXPECT_EQ(w<QLineEdit>("txtContato")->text(), c.contato) << c.nome;
        // Locating lands on the first tab for each of these rows.
        EXPECT_EQ(aba(), 0);
        // Cancelar returns the form to its empty state, so the next name is located from scratch.
        clica("cmdCancelar");
    }
    EXPECT_TRUE(ui.boxes().empty());
}

// Four typed digits are saved as an HHMM number: "0930" is stored as 930. "2400" fails on the hour
// and "1260" on the minutes, while "14" fills only half the mask.
TEST_F(AdministradoraTest, HoraDeCorteSoComoHorarioCompleto)
{
    const struct {
        QString digitada;
        QString aviso; // empty: saved
        QVariant gravada;
    } casos[] = {
        {"1430", "", 1430},
        {"0930", "", 930},
        {"", "", 0}, // a blank box since load counts as midnight
        {"2400", "A Hora de Corte deve ser um horário entre 00:00 e 23:59!", {}},
        {"9999", "A Hora de Corte deve ser um horário entre 00:00 e 23:59!", {}},
        {"1260", "A Hora de Corte deve ser um horário entre 00:00 e 23:59!", {}},
        {"14", "O campo Hora de Corte está incompleto!", {}},
    };
    for (const auto& c : casos) {
        // D4 is deleted each round, so a case that saved does not turn the next one's add into a
        // duplicate.
        exec("DELETE FROM CNC_Administradora WHERE Adm_Codigo_Admin = 'D4'");
        // Boxes are cleared so that lastBox belongs to this case only.
        ui.clearBoxes();
        adicionaComCorte(c.digitada);
        if (c.aviso.isEmpty()) {
            EXPECT_EQ(ui.lastBox().text, "O Registro foi adicionado com sucesso!") << c.digitada.toStdString();
            EXPECT_EQ(scalar("SELECT Adm_Hora_Corte FROM CNC_Administradora WHERE Adm_Codigo_Admin = 'D4'").toInt(),
                      c.gravada.toInt());
        } else {
            EXPECT_EQ(ui.lastBox().text, c.aviso) << c.digitada.toStdString();
            EXPECT_EQ(ui.lastBox().title, ui::appTitle());
            // intModo stays at 1, the mode Adicionar set, so the user can correct the box without
            // typing the rest again.
            EXPECT_EQ(form->intModo, 1);
            EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_Administradora WHERE Adm_Codigo_Admin = 'D4'"), 0);
            // Cancelar leaves the failed add, so the next round's Adicionar starts from the idle
            // form.
            clica("cmdCancelar");
        }
    }
}

// "11234" fills only part of the fax mask. The save is refused, the form stays adding, and the
// table keeps its three loaded rows.
TEST_F(AdministradoraTest, TelefoneIncompletoERecusado)
{
    clica("cmdAdiciona");
    digita("txtNomeAdm", "Deltacard");
    digita("txtCodInt", "D4");
    escolhe("dcRestoParcela", "Primeira Parcela");
    escolhe("dcEstados", "SP");
    digita("mskFax", "11234");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O campo Fax está incompleto!");
    EXPECT_EQ(form->intModo, 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_Administradora"), 3);
}

// B2 already belongs to Betacard. The save is started from tab 1, and the warning brings the form
// back to tab 0 with the code selected, so typing replaces it.
TEST_F(AdministradoraTest, CodigoRepetidoESelecionadoNaAbaDele)
{
    clica("cmdAdiciona");
    digita("txtNomeAdm", "Deltacard");
    digita("txtCodInt", "B2");
    escolhe("dcRestoParcela", "Primeira Parcela");
    // Focusing txtRua switches to its tab, which is why aba() reads 1 before saving.
    w("txtRua")->setFocus();
    escolhe("dcEstados", "SP");
    EXPECT_EQ(aba(), 1);
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "Já existe um Registro com esse Código Interno!");
    // A single box proves the duplicate stops at the warning and raises no database error after
    // it.
    EXPECT_EQ(ui.boxes().size(), 1u) << "no error box after the warning";
    EXPECT_EQ(aba(), 0);
    EXPECT_EQ(w<QLineEdit>("txtCodInt")->selectedText(), "B2");
}

// Leaving the elapsed-days box with a non-number warns and puts "0" back into it.
TEST_F(AdministradoraTest, DiasDecorridosSoNumericos)
{
    clica("cmdAdiciona");
    digita("txtElapTime", "x");
    ui.answer(ui::Answer::Ok);
    // Focus is moved away as a Tab key would move it; the warning and the reset come from leaving
    // the box.
    w("txtContato")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ui.lastBox().text, "É necessário digitar um valor numérico!");
    EXPECT_EQ(w<QLineEdit>("txtElapTime")->text(), "0");
}

// Tab order runs from the remainder combo to txtRua on tab 1. Focusing a field on tab 0 shows tab
// 0 again.
TEST_F(AdministradoraTest, FocoMostraAAbaDoCampo)
{
    clica("cmdAdiciona");
    w("dcRestoParcela")->setFocus();
    QTest::keyClick(w("dcRestoParcela"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w("txtRua"));
    EXPECT_EQ(aba(), 1);
    w("txtContato")->setFocus();
    EXPECT_EQ(aba(), 0);
}

TEST_F(AdministradoraTest, ListasDeAcquirerEProdutoRelidasAoAdicionar)
{
    exec("INSERT INTO CNC_ACQUIRER (Acq_Codigo_Acquirer, Acq_Nome_Van) VALUES ('07', 'VANNOVA')");
    exec("INSERT INTO CNC_PRODUTO (Prod_Codigo, Prod_Nome_Produto) VALUES ('VC', 'Voucher')");
    // "07" was inserted after the form opened, so the list does not hold it until Adicionar reads
    // it again.
    EXPECT_LT(w<ComboDados>("dcAcquirer")->findData("07"), 0);
    clica("cmdAdiciona");
    EXPECT_GE(w<ComboDados>("dcAcquirer")->findData("07"), 0);
    EXPECT_GE(w<ComboDados>("dcProduto")->findData("VC"), 0);
}

// No SetUp of its own, so the test can arm a failure before the form opens.
class AdministradoraCargaTest : public CadastroFixture {};

TEST_F(AdministradoraCargaTest, ListaQueFalhaNaCargaMostraOErroEAJanelaAbreContada)
{
    executa(linhasCadastrosAdm());
    // falhas keeps the failure hook armed while it lives.
    dbengine::FailureHook::Scope falhas;
    // Only the acquirer list's command fails. The lists read before it are filled and the lists
    // read after it stay empty, as the last two checks show.
    dbengine::FailureHook::failNext("CNC_CONS_ACQ");
    // Ok is queued for the error box that the failed list raises during opening.
    ui.answer(ui::Answer::Ok);
    ASSERT_TRUE(abre("mnuCadAdmin"));
    EXPECT_EQ(ui.lastBox().title, "Erro");
    // The form still counts as open despite the failed list.
    EXPECT_EQ(giFormsAbertos, 1);
    EXPECT_GT(w<ComboDados>("dcProduto")->count(), 0) << "the lists read before the failure";
    EXPECT_EQ(w<ComboDados>("dcEstados")->count(), 0) << "the lists after it stay empty";
}
