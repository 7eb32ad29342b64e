// The scheduled-processor list: its filter, its refresh and the cancelling of a run, from
// the main window's menu, in both dialects.

#include "dbengine/FailureHook.h"
#include "files/ExportadosFixture.h"
#include "files/frmConsProc.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "support/TextosCortados.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// A script whose message boxes first run a hook, as a timer tick would while the box is up.
class UiScriptComGancho : public UiScript {
public:
    // The hook is optional. When set, it runs before each message box is answered, as a timer tick
    // would while the box is open.
    std::function<void()> gancho;
    ui::Answer message(const ui::Message& message) override
    {
        if (gancho)
            gancho();
        return UiScript::message(message);
    }
};

// Returns column c's text for every row, in the model's order.
QStringList coluna(GradeDados* grade, int c)
{
    QStringList textos;
    for (int r = 0; r < grade->model()->rowCount(); ++r)
        textos << grade->texto(r, c);
    return textos;
}

} // namespace

class ProcessadoresTest : public ExportadosFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ExportadosFixture::SetUp();
        // User ana is created with the two codes shown. The menu entry abre opens, 3300, is one of
        // them.
        criaUsuario(QStringLiteral("ana"), {1000, 3300}, GetParam());
    }

    // abre logs in and registers the driver to run inside the modal dialog, then opens the dialog
    // from the menu. The handler must be registered first, because the dialog blocks until it
    // closes.
    void abre(const QString& login, const std::function<void(frmConsProc&)>& driver)
    {
        entra(login, GetParam());
        bool aberto = false;
        ui.onModal([&](QDialog& d) {
            aberto = true;
            auto* f = qobject_cast<frmConsProc*>(&d);
            // A failed ASSERT here returns only from the lambda. The test still ends through
            // aberto and the failure.
            ASSERT_TRUE(f);
            driver(*f);
        });
        ASSERT_TRUE(principal->escolhe(3300));
        EXPECT_TRUE(aberto);
    }

    // Selects the first row whose column 0 equals entrada and whose column 3 equals status. The
    // test fails if there is no such row.
    static void naLinha(frmConsProc& f, const QString& entrada, const QString& status)
    {
        for (int r = 0; r < f.dgCons->model()->rowCount(); ++r)
            if (f.dgCons->texto(r, 0) == entrada && f.dgCons->texto(r, 3) == status) {
                f.dgCons->setCurrentIndex(f.dgCons->model()->index(r, 0));
                return;
            }
        ADD_FAILURE() << "no row " << entrada.toStdString() << " " << status.toStdString();
    }

    // Reads the stored status of the run with Or_Seq seq, straight from the table.
    int status(int seq) const
    {
        return scalar(QStringLiteral("SELECT Atv_Status FROM CNC_EXEC_PROC WHERE Or_Seq = %1").arg(seq)).toInt();
    }
};

INSTANTIATE_TEST_SUITE_P(Dialetos, ProcessadoresTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));

TEST_P(ProcessadoresTest, ListsFiltersAndRefreshes)
{
    abre(QStringLiteral("Raizu"), [&](frmConsProc& f) {
        EXPECT_TRUE(f.Timer_Atualizacao->isActive());
        // The list refreshes itself every 5000 ms.
        EXPECT_EQ(f.Timer_Atualizacao->interval(), 5000);
        // There are four statuses to choose from, and none is chosen on opening, so every status
        // is listed.
        EXPECT_EQ(f.dcStatus->count(), 4);
        EXPECT_EQ(f.dcStatus->currentIndex(), -1);
        // The runs due today or later, every status; the count from the first load on.
        EXPECT_EQ(coluna(f.dgCons, 3), (QStringList{"Concluído", "Em andamento", "Pendente", "Cancelado"}));
        EXPECT_EQ(coluna(f.dgCons, 2), (QStringList{"15/03/2024 03:00:00", "15/03/2024 08:00:00", "15/03/2024 12:00:00",
                                                    "16/03/2024 01:00:00"}));
        // Two spaces separate the count from "Registros". Panel 1 stays empty.
        EXPECT_EQ(f.painel(2)->text(), QStringLiteral("4  Registros"));
        EXPECT_EQ(f.painel(1)->text(), QString());
        EXPECT_EQ(fnTextosCortados(f), QStringList()) << "every column and text whole";

        // With bound status "0" and runs due from 01/03/2024, two runs are listed. The pending run
        // of seq 1 is stored with status 0, as the permission test checks.
        f.dcStatus->setBoundText(QStringLiteral("0"));
        f.dtpDataAtv->setDate(QDate(2024, 3, 1));
        QTest::mouseClick(f.cmdLocalizar, Qt::LeftButton);
        EXPECT_EQ(coluna(f.dgCons, 2), (QStringList{"10/03/2024 01:00:00", "15/03/2024 12:00:00"}));

        // A run that arrives meanwhile shows at the next tick.
        exec(QStringLiteral("INSERT INTO CNC_EXEC_PROC (Or_Seq, Or_Codigo, Atv_Data_Inc, Atv_Data_Atv, Atv_Status) VALUES "
                            "(9, 'LJ', '2024-03-15 10:00:00', '2024-03-20 10:00:00', 0)"));
        f.Timer_Atualizacao_Timer();
        EXPECT_EQ(f.painel(2)->text(), QStringLiteral("3  Registros"));
        f.dcStatus->setBoundText(QStringLiteral("3"));
        f.Timer_Atualizacao_Timer();
        // One row uses the singular "Registro". Bound status "3" is the status a cancelled run
        // gets.
        EXPECT_EQ(f.painel(2)->text(), QStringLiteral("1  Registro"));
        f.dcStatus->limpa();
        f.dtpDataAtv->setDate(QDate(2024, 4, 1));
        f.Timer_Atualizacao_Timer();
        // With no rows panel 2 is empty, and the timer is still running.
        EXPECT_EQ(f.painel(2)->text(), QString());
        EXPECT_TRUE(f.Timer_Atualizacao->isActive());
    });
}

TEST_P(ProcessadoresTest, CancelsAPendingOrRunningRun)
{
    abre(QStringLiteral("Raizu"), [&](frmConsProc& f) {
        naLinha(f, QStringLiteral("Vendas Adm"), QStringLiteral("Pendente"));
        QTest::mouseClick(f.cmdCancelar, Qt::LeftButton);
        EXPECT_TRUE(ui.boxes().empty()) << ui.boxTexts().front().toStdString();
        // A cancelled run is stored with status 3.
        EXPECT_EQ(status(1), 3);
        // The second row now reads "Cancelado" without waiting for a tick.
        EXPECT_EQ(coluna(f.dgCons, 3), (QStringList{"Concluído", "Em andamento", "Cancelado", "Cancelado"}))
            << "the list shows the new status at once";
        naLinha(f, QStringLiteral("Vendas Adm"), QStringLiteral("Em andamento"));
        QTest::mouseClick(f.cmdCancelar, Qt::LeftButton);
        EXPECT_EQ(status(2), 3);

        // A finished run is refused, and nothing is sent.
        naLinha(f, QStringLiteral("Vendas Lojas"), QStringLiteral("Concluído"));
        ui.answer(ui::Answer::Ok);
        QTest::mouseClick(f.cmdCancelar, Qt::LeftButton);
        EXPECT_EQ(ui.lastBox().text, QStringLiteral("Só é possível cancelar uma transação Pendente ou Em andamento."));
        EXPECT_EQ(ui.lastBox().title, QStringLiteral("Atenção!"));
        // The finished run of seq 3 keeps status 2.
        EXPECT_EQ(status(3), 2);
    });
}

// The list showed a run pending; the scheduler finished it meanwhile: the cancel is refused
// and the list shows the run as it now stands.
TEST_P(ProcessadoresTest, ARunThatChangedMeanwhileIsNotCancelled)
{
    abre(QStringLiteral("Raizu"), [&](frmConsProc& f) {
        naLinha(f, QStringLiteral("Vendas Adm"), QStringLiteral("Pendente"));
        // The run changes behind the list's back, which still shows it as pending.
        exec(QStringLiteral("UPDATE CNC_EXEC_PROC SET Atv_Status = 2 WHERE Or_Seq = 1"));
        ui.answer(ui::Answer::Ok);
        QTest::mouseClick(f.cmdCancelar, Qt::LeftButton);
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_TRUE(ui.lastBox().text.startsWith(
            QStringLiteral("Ocorreu o seguinte erro ao realizar o cancelamento de agendamento. Atualização cancelada.")));
        EXPECT_TRUE(ui.lastBox().text.contains(QStringLiteral("O agendamento mudou de situação")));
        // The run keeps its new status 2, and the list is reloaded to show it.
        EXPECT_EQ(status(1), 2);
        EXPECT_EQ(coluna(f.dgCons, 3), (QStringList{"Concluído", "Em andamento", "Concluído", "Cancelado"}));
    });
}

TEST_P(ProcessadoresTest, CancellingNeedsTheRightAndARow)
{
    abre(QStringLiteral("ana"), [&](frmConsProc& f) {
        naLinha(f, QStringLiteral("Vendas Adm"), QStringLiteral("Pendente"));
        ui.answer(ui::Answer::Ok);
        QTest::mouseClick(f.cmdCancelar, Qt::LeftButton);
        // A user without the right is refused with an exclamation box, and the run keeps status 0.
        EXPECT_EQ(ui.lastBox().text, QStringLiteral("Seu perfil não está autorizado a cancelar processadores agendados!"));
        EXPECT_EQ(ui.lastBox().icon, ui::Icon::Exclamation);
        EXPECT_EQ(status(1), 0);
    });
    abre(QStringLiteral("Raizu"), [&](frmConsProc& f) {
        // From 01/04/2024 there are no runs, so no row is selected for cancelling.
        f.dtpDataAtv->setDate(QDate(2024, 4, 1));
        QTest::mouseClick(f.cmdLocalizar, Qt::LeftButton);
        ui.answer(ui::Answer::Ok);
        QTest::mouseClick(f.cmdCancelar, Qt::LeftButton);
        EXPECT_EQ(ui.lastBox().text, QStringLiteral("Nenhum registro foi selecionado!"));
    });
}

// A reload that fails is reported once, and the refresh goes on; it recovers by itself.
TEST_P(ProcessadoresTest, AFailedReloadIsReportedOnce)
{
    abre(QStringLiteral("Raizu"), [&](frmConsProc& f) {
        // The scope restores the failure hook when the driver ends. The next three calls to the
        // procedure fail.
        dbengine::FailureHook::Scope falhas;
        dbengine::FailureHook::failNext(QStringLiteral("CNC_CONS_EXEC_PROC"), 3);
        ui.answer(ui::Answer::Ok);
        for (int i = 0; i < 3; ++i) {
            f.Timer_Atualizacao_Timer();
            EXPECT_TRUE(f.Timer_Atualizacao->isActive());
        }
        // Three failing ticks give one "Erro" box, and the timer keeps running after each.
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.lastBox().title, QStringLiteral("Erro"));
        EXPECT_EQ(f.painel(1)->text(), QString());
        exec(QStringLiteral("DELETE FROM CNC_EXEC_PROC WHERE Or_Seq = 4"));
        f.Timer_Atualizacao_Timer();
        // The next tick succeeds without intervention and lists three runs after run 4 was
        // removed.
        EXPECT_EQ(f.painel(2)->text(), QStringLiteral("3  Registros"));
        // A later failure is reported again.
        dbengine::FailureHook::failNext(QStringLiteral("CNC_CONS_EXEC_PROC"));
        ui.answer(ui::Answer::Ok);
        f.Timer_Atualizacao_Timer();
        // After a success a new failure is reported again, making two boxes in all.
        EXPECT_EQ(ui.boxes().size(), 2u);
    });
}

// While one of the dialog's boxes is open, a tick leaves the list alone.
TEST_P(ProcessadoresTest, NoReloadWhileABoxIsOpen)
{
    UiScriptComGancho script;
    // The custom script is installed as the backend, so its hook runs inside the cancel's message
    // box.
    ui::installBackend(&script);
    entra(QStringLiteral("Raizu"), GetParam());
    bool aberto = false;
    script.onModal([&](QDialog& d) {
        aberto = true;
        auto& f = static_cast<frmConsProc&>(d);
        const ado::RecordsetPtr antes = f.agendamentos();
        ado::RecordsetPtr durante;
        // While the refusal box is open, the hook empties the table and ticks. The recordset must
        // stay the same object, or the tick reloaded the list.
        script.gancho = [&] {
            exec(QStringLiteral("DELETE FROM CNC_EXEC_PROC"));
            f.Timer_Atualizacao_Timer();
            durante = f.agendamentos();
        };
        naLinha(f, QStringLiteral("Vendas Lojas"), QStringLiteral("Concluído"));
        script.answer(ui::Answer::Ok);
        QTest::mouseClick(f.cmdCancelar, Qt::LeftButton);
        script.gancho = nullptr;
        EXPECT_EQ(durante, antes) << "the tick under the box reloaded the list";
        // Once the box is closed a tick does reload, and finds no runs.
        f.Timer_Atualizacao_Timer();
        EXPECT_EQ(f.dgCons->model()->rowCount(), 0);
    });
    ASSERT_TRUE(principal->escolhe(3300));
    EXPECT_TRUE(aberto);
    // The main window is destroyed here, while script is still installed as the backend.
    principal.reset();
}
