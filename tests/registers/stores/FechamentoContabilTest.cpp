// The accounting-closing register: every save appends the month's next state; a save
// needs both statuses and a real month; a month changed by someone else meanwhile is
// refused; the search form lists a year and hands back the statuses chosen.

#include "registers/CadastroFixture.h"
#include "support/LinhasCadastrosLojas.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>

namespace {

// A fixture parameterized by a dialect name, which is passed to abre. The instantiation at the end
// runs each test once per name, so every expectation must hold for both dialects.
class FechamentoContabilTest : public CadastroFixture, public testing::WithParamInterface<const char*> {
protected:
    // Seeds the shared store-register rows before the form opens. The tests rely on them: March
    // 2024 starts with sequences 1 and 2, and the table holds 2 rows. ASSERT_TRUE stops the test
    // if the menu entry does not open.
    void SetUp() override
    {
        CadastroFixture::SetUp();
        executa(linhasCadastrosLojas());
        ASSERT_TRUE(abre("MnuCadFechamentoContabil", GetParam()));
    }
    // Types the month key by key; a blank leaves its place empty (the cursor moves on).
    void mes(const QString& texto)
    {
        // Empties the box first, so the key clicks below start from nothing rather than adding to
        // the previous month.
        digita("txtMesAno", QString());
        auto* caixa = w<QLineEdit>("txtMesAno");
        for (const QChar c : texto) {
            // A space sends Right instead of a character, so "4 2024" leaves the month's second
            // position empty for the leave check to deal with.
            if (c == u' ')
                QTest::keyClick(caixa, Qt::Key_Right);
            else
                QTest::keyClicks(caixa, QString(c));
        }
        // The month check runs when focus leaves the field, so a FocusOut is sent by hand; without
        // it the leave-check cases in the second test would raise no box.
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w("txtMesAno"), &saida);
    }
    // Returns the month's rows as "sequence:statusstatusProc" pairs, for example "1:00,2:10,3:01".
    // dia is the month's first day in ISO form, matched against the stored midnight timestamp. The
    // ordered subquery fixes the order of the pairs.
    QString historia(const QString& dia) const
    {
        return linha(QStringLiteral("SELECT group_concat(FCont_Sequencial || ':' || FCont_Status || FCont_Status_Proc, ',') FROM "
                                    "(SELECT * FROM CNC_FECHAMENTO_CONTABIL WHERE FCont_Data = '%1 00:00:00' ORDER BY 1, 2)")
                         .arg(dia));
    }
};

} // namespace

// The exclude and print buttons start hidden, since this register only ever appends a new state.
TEST_P(FechamentoContabilTest, CadaGravacaoAcrescentaASequenciaSeguinte)
{
    EXPECT_FALSE(w<QPushButton>("cmdExcluir")->isVisible());
    EXPECT_FALSE(w<QPushButton>("cmdImprime")->isVisible());

    // A typed month with rows shows its current state.
    mes("032024");
    clica("cmdLocalizar");
    // In these tests mode 2 follows a locate, 1 an Adiciona or a refused inclusion, and 0 an idle
    // form.
    ASSERT_EQ(form->intModo, 2);
    EXPECT_EQ(w<QComboBox>("cboStatus")->currentText(), "Fechado");
    EXPECT_EQ(w<QComboBox>("cboStatusProc")->currentText(), "Habilitado");
    EXPECT_FALSE(w("txtMesAno")->isEnabled());
    escolhe("cboStatus", "Aberto");
    escolhe("cboStatusProc", "Desabilitado");
    // Drains the recorded commands, so the next call returns only what this save sends.
    comandos();
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(ui.lastBox().title, "Aviso!");
    // The sequence sent is 3, one past the two seeded rows. Aberto and Desabilitado go as 0 and 1,
    // as "3:01" in the history confirms; Fechado and Habilitado correspond to 1 and 0.
    EXPECT_EQ(comandos(), QStringList({"SP_CNC_FCONT_INC '01/03/2024'      , 3      , 0      , 1      , 'Raizu'"}));
    EXPECT_EQ(historia("2024-03-01"), "1:00,2:10,3:01");

    // A month without rows starts at 1; one with rows gets the next, without a warning.
    clica("cmdAdiciona");
    mes("4 2024");
    EXPECT_EQ(w<QLineEdit>("txtMesAno")->text(), "04/2024") << "the month check writes two digits";
    escolhe("cboStatus", "Fechado");
    escolhe("cboStatusProc", "Habilitado");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi incluído com sucesso!");
    // An inclusion shows the application title, while the alteration above shows "Aviso!".
    EXPECT_EQ(ui.lastBox().title, ui::appTitle());
    // April had no rows, so its first state is sequence 1, with Fechado and Habilitado stored as
    // 10.
    EXPECT_EQ(historia("2024-04-01"), "1:10");
    clica("cmdAdiciona");
    mes("042024");
    escolhe("cboStatus", "Aberto");
    escolhe("cboStatusProc", "Habilitado");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    // Adding a month that already has rows needs no locate first; the form picks sequence 2 by
    // itself.
    EXPECT_EQ(historia("2024-04-01"), "1:10,2:00");
}

TEST_P(FechamentoContabilTest, GravacaoPedeStatusEMesDeVerdade)
{
    // Each case leaves exactly one required input bad, and the expected box names the check that
    // fired.
    struct Caso {
        const char* mes;
        const char* status;
        const char* statusProc;
        const char* aviso;
    };
    const Caso casos[] = {
        {"052024", "", "Habilitado", "É necessário informar o Status."},
        {"052024", "Aberto", "", "É necessário informar o Status p/ Processamento."},
        {"002024", "Aberto", "Habilitado", "Mês Inválido."},
        {"", "Aberto", "Habilitado", "Mês Inválido."},
    };
    // One Adiciona serves every case, because each refusal keeps the form in mode 1.
    clica("cmdAdiciona");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aviso);
        // digita sends no FocusOut, so the leave check never runs here; "002024" and "" are
        // refused by the save's own month check.
        digita("txtMesAno", c.mes);
        escolhe("cboStatus", c.status);
        escolhe("cboStatusProc", c.statusProc);
        ui.answer(ui::Answer::Ok);
        clica("cmdSalvar");
        EXPECT_EQ(ui.lastBox().text, QString::fromUtf8(c.aviso));
        EXPECT_EQ(form->intModo, 1);
    }
    // Both rows are the seeded March states; any accepted case would have raised the count.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_FECHAMENTO_CONTABIL"), 2) << "nothing written";

    // The month check when the field is left.
    struct Verificacao {
        const char* mes;
        const char* aviso; // "" passes
    };
    // The leave check refuses month 13 but lets month 00 through, leaving it to the save check
    // above. For the year, 2050 passes while 1999 and 2051 are refused.
    const Verificacao verificacoes[] = {
        {"132024", "Mês Inválido."}, {"011999", "Ano Inválido."}, {"012051", "Ano Inválido."}, {"002024", ""}, {"122050", ""},
    };
    for (const Verificacao& v : verificacoes) {
        // Clears the recorded boxes, so an empty list afterwards means the leave check stayed
        // silent.
        ui.clearBoxes();
        // Queues an Ok only for the cases that expect a box.
        if (*v.aviso)
            ui.answer(ui::Answer::Ok);
        mes(v.mes);
        EXPECT_EQ(ui.boxes().empty() ? QString() : ui.lastBox().text, QString::fromUtf8(v.aviso)) << v.mes;
    }
}

TEST_P(FechamentoContabilTest, DoisUsuariosNaoGravamAMesmaSequencia)
{
    // Locating reads sequence 2 as the month's latest, so the save will send 3.
    mes("032024");
    clica("cmdLocalizar");
    // Someone else closes the month meanwhile: this save would write sequence 3 again.
    exec("INSERT INTO CNC_FECHAMENTO_CONTABIL (FCont_Data, FCont_Sequencial, FCont_Status, FCont_Status_Proc) "
         "VALUES ('2024-03-01 00:00:00', 3, 1, 1)");
    escolhe("cboStatus", "Aberto");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    // The text is checked with endsWith because the error box puts other text before the
    // procedure's message.
    EXPECT_EQ(ui.lastBox().title, "Erro");
    EXPECT_TRUE(ui.lastBox().text.endsWith("O Fechamento Contábil deste mês foi alterado por outro usuário."))
        << ui.lastBox().text.toStdString();
    // Sequence 3 keeps the other writer's statuses 11, and no further row was appended.
    EXPECT_EQ(historia("2024-03-01"), "1:00,2:10,3:11");
}

TEST_P(FechamentoContabilTest, BuscaListaUmAnoEDevolveOsStatusEscolhidos)
{
    // This November 2023 row appears only when the year filter is blank.
    exec("INSERT INTO CNC_FECHAMENTO_CONTABIL (FCont_Data, FCont_Sequencial, FCont_Status, FCont_Status_Proc) "
         "VALUES ('2023-11-01 00:00:00', 1, 1, 1)");
    ui.onModal([&](QDialog& busca) {
        EXPECT_EQ(busca.windowTitle(), "Localizar Cadastro de Fechamento Contábil");
        // The year box starts at 2024. March lists sequence 2 (Fechado) before sequence 1
        // (Aberto).
        EXPECT_EQ(w<QLineEdit>("txtAno", &busca)->text(), "2024");
        EXPECT_EQ(colunaDaGrade(busca, "dgFCont", 0), QStringList({"03/2024", "03/2024"}));
        EXPECT_EQ(colunaDaGrade(busca, "dgFCont", 1), QStringList({"Fechado", "Aberto"}));
        digita("txtAno", "2022", &busca);
        clica("cmdLocalizar", &busca);
        EXPECT_TRUE(colunaDaGrade(busca, "dgFCont", 0).isEmpty());
        // An empty grid leaves nothing to select, so the button is disabled.
        EXPECT_FALSE(w<QPushButton>("cmdSelecionar", &busca)->isEnabled());
        w<QLineEdit>("txtAno", &busca)->clear();
        clica("cmdLocalizar", &busca);
        // The count of 3 is the two March rows plus the November 2023 row.
        EXPECT_EQ(colunaDaGrade(busca, "dgFCont", 0).size(), 3) << "a blank year lists every year";
        // The older state of March: its own statuses come back, not the month's current ones.
        escolheNaGrade(busca, "dgFCont", 1, "Aberto");
    });
    // With the month box empty, Localizar opens the search dialog handled above, not a direct
    // lookup.
    clica("cmdLocalizar");
    ASSERT_EQ(form->intModo, 2);
    EXPECT_EQ(w<QLineEdit>("txtMesAno")->text(), "03/2024");
    // Aberto is sequence 1's own status, even though the month's latest state is Fechado.
    EXPECT_EQ(w<QComboBox>("cboStatus")->currentText(), "Aberto");
}

// Every test above runs once for each dialect name.
INSTANTIATE_TEST_SUITE_P(Dialetos, FechamentoContabilTest, testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
