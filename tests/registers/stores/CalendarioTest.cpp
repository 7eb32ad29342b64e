// The bank-holiday and daylight-saving registers: date pickers as keys, the window that
// resets an idle picker when it becomes the active one again but keeps a located row's
// dates, and the periods that start before they end and never overlap.

#include "registers/CadastroFixture.h"
#include "support/LinhasCadastrosLojas.h"

#include "shell/mdi/MDIMain.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

class CalendarioTest : public CadastroFixture, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        CadastroFixture::SetUp();
        executa(linhasCadastrosLojas());
    }
    QDateEdit* data(const char* nome) const { return w<QDateEdit>(nome); }
    // Another child window becomes the active one, then the register's again.
    void vaiEVolta()
    {
        QMdiArea* area = MDIMain::existing()->mdiArea();
        QMdiSubWindow* registro = area->activeSubWindow();
        MDIMain::existing()->item(QStringLiteral("mnuJust"))->trigger();
        QApplication::processEvents();
        ASSERT_NE(area->activeSubWindow(), registro);
        area->setActiveSubWindow(registro);
        QApplication::processEvents();
    }
};

} // namespace

TEST_P(CalendarioTest, FeriadoLocalizadoGuardaADataAoVoltarParaAJanela)
{
    ASSERT_TRUE(abre("mnuCadFeriados", GetParam()));
    EXPECT_EQ(data("dtpFeriado")->date(), QDate(1900, 1, 1)) << "no date when the window opens";

    // A typed date without a holiday: the notice, and the typed date stays.
    data("dtpFeriado")->setDate(QDate(2024, 7, 9));
    ui.answer(ui::Answer::Ok);
    clica("cmdLocalizar");
    EXPECT_TRUE(ui.lastBox().text.startsWith("Nenhum registro encontrado!"));
    EXPECT_EQ(data("dtpFeriado")->date(), QDate(2024, 7, 9));

    // Idle, coming back to the window resets the picker; a located holiday keeps its date.
    vaiEVolta();
    EXPECT_EQ(data("dtpFeriado")->date(), QDate(1900, 1, 1));
    data("dtpFeriado")->setDate(QDate(2024, 12, 25));
    clica("cmdLocalizar");
    ASSERT_EQ(form->intModo, 2);
    vaiEVolta();
    EXPECT_EQ(data("dtpFeriado")->date(), QDate(2024, 12, 25));
    EXPECT_NE(QApplication::focusWidget(), data("dtpFeriado")) << "the focus never goes to a locked box";
    EXPECT_TRUE(w<QLineEdit>("txtDescricao")->hasFocus());

    // A description of one space is accepted; the date 01/01/1900 cannot be saved.
    digita("txtDescricao", " ");
    ui.answer(ui::Answer::Ok);
    comandos();
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(comandos().value(0), "SP_CNC_FERIADO_BANCARIO_ALT '25/12/2024'               , ' '               , 'Raizu'"
                                   "               , '01/03/2024 08:00:00'");
    clica("cmdAdiciona");
    data("dtpFeriado")->setDate(QDate(1900, 1, 1));
    digita("txtDescricao", "Nada");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "É necessário digitar a data do feriado.");
    EXPECT_TRUE(data("dtpFeriado")->hasFocus());
}

TEST_P(CalendarioTest, PeriodoDeHorarioDeVeraoSoEntraSemSobreposicao)
{
    ASSERT_TRUE(abre("MnuCadHorarioVerao", GetParam()));
    const QDate hoje(2024, 3, 5);
    EXPECT_EQ(data("dtpInicial")->date(), hoje);
    EXPECT_EQ(data("dtpFinal")->date(), hoje);
    EXPECT_FALSE(w<QPushButton>("cmdImprime")->isVisible());

    clica("cmdAdiciona");
    struct Caso {
        QDate inicio;
        QDate fim;
        const char* aviso;
    };
    const Caso casos[] = {
        {QDate(2024, 10, 20), QDate(2024, 10, 20), "Data inválida."},
        {QDate(2024, 10, 21), QDate(2024, 10, 20), "Data inválida."},
        {QDate(2024, 2, 18), QDate(2024, 3, 1), "Período Inválido. Pode estar havendo sobreposição de datas!"},
        {QDate(2024, 2, 19), QDate(2024, 2, 20), "O Registro foi incluído com sucesso!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aviso);
        if (form->intModo != 1)
            clica("cmdAdiciona");
        data("dtpInicial")->setDate(c.inicio);
        data("dtpFinal")->setDate(c.fim);
        ui.answer(ui::Answer::Ok);
        clica("cmdSalvar");
        EXPECT_EQ(ui.lastBox().text, QString::fromUtf8(c.aviso));
    }
    EXPECT_EQ(ui.lastBox().title, ui::appTitle());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_HORARIO_VERAO"), 2);

    // Located by a typed start, a period offers only its deletion, of the dates shown.
    data("dtpInicial")->setDate(QDate(2023, 10, 15));
    data("dtpFinal")->setDate(QDate(2023, 10, 16));
    clica("cmdLocalizar");
    ASSERT_EQ(form->intModo, 2);
    EXPECT_EQ(data("dtpFinal")->date(), QDate(2024, 2, 18));
    EXPECT_FALSE(w<QPushButton>("cmdSalvar")->isEnabled());
    EXPECT_TRUE(data("dtpInicial")->isEnabled());
    vaiEVolta();
    EXPECT_EQ(data("dtpInicial")->date(), QDate(2023, 10, 15)) << "a located period keeps its dates";
    ui.answer(ui::Answer::Yes);
    comandos();
    clica("cmdExcluir");
    EXPECT_EQ(comandos(), QStringList({"SP_CNC_HORARIO_VERAO_EXC '15/10/2023', '18/02/2024'"}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_HORARIO_VERAO"), 1);
    EXPECT_EQ(data("dtpInicial")->date(), hoje);

    // The search hands back the start alone; the form reads the period again.
    ui.onModal([&](QDialog& busca) {
        EXPECT_EQ(busca.windowTitle(), "Localizar Cadastros de Vigência de Horário de Verão");
        escolheNaGrade(busca, "dgConfig", 0, "19/02/2024");
    });
    clica("cmdLocalizar");
    EXPECT_EQ(data("dtpFinal")->date(), QDate(2024, 2, 20));

    // With no periods the search form says so and closes.
    exec("DELETE FROM CNC_HORARIO_VERAO");
    clica("cmdCancelar");
    ui.answer(ui::Answer::Ok);
    clica("cmdLocalizar");
    EXPECT_EQ(ui.lastBox().text, "Não foram encontrados registros!");
    EXPECT_EQ(form->intModo, 0);
}

INSTANTIATE_TEST_SUITE_P(Dialetos, CalendarioTest, testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
