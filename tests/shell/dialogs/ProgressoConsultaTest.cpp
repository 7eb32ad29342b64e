/*
 * Checks ProgressoConsulta, the window that appears while a database command runs, against the
 * fixture's sql and ora connection strings. observaDurante queues a zero-delay timer before the
 * command starts; the timer fires only if events are processed while the command runs, and it then
 * records what janelaAtual reported and may click the window's Cancel. ui::setProgressDelay, set
 * before the work begins, decides how soon the window is due. The tests cover a long search, a
 * short one, cancelling inside a transaction, how a cancel reaches the error box, and the
 * long-task factory used by printing.
 */
#include "platform/ui/Progress.h"
#include "shell/data/ConexaoFixture.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "support/UiScript.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Counts to two hundred thousand: a long moment of the database, with no table behind it.
const QString kContagemLonga = QStringLiteral(
    "WITH n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) SELECT COUNT(*) AS Total FROM n");

class ProgressoConsultaTest : public ConexaoFixture {
protected:
    // What the user saw while the command ran: a timer set before it fires only when the
    // windows are painted under way.
    struct Visto {
        // Set only when the timer fires, so it tells whether events were pumped at all during the
        // command.
        bool eventos = false;
        bool janela = false;
        bool modal = false;
        QString texto;
    };

    // The timer captures visto by reference, so visto must outlive the command; acao is copied
    // into the timer and runs only if a window exists when it fires.
    void observaDurante(Visto& visto, const std::function<void(QDialog&)>& acao = {})
    {
        QTimer::singleShot(0, [&visto, acao] {
            visto.eventos = true;
            QDialog* janela = ProgressoConsulta::janelaAtual();
            // No window yet: the timer records only that events ran.
            if (!janela)
                return;
            visto.janela = janela->isVisible();
            visto.modal = QApplication::activeModalWidget() == janela;
            if (auto* texto = janela->findChild<QLabel*>(QStringLiteral("lblProgresso")))
                visto.texto = texto->text();
            if (acao)
                acao(*janela);
        });
    }

    // The script lives for the whole test, so every box and modal the code under test raises goes
    // to it.
    UiScript script;
};

TEST_F(ProgressoConsultaTest, ALongSearchShowsTheWindowAndKeepsTheScreenPainted)
{
    for (const QString& conexaoStr : {sql, ora}) {
        SCOPED_TRACE(conexaoStr.toStdString());
        // Delay 0 makes the window due as soon as the command starts.
        ui::setProgressDelay(0);
        Visto visto;
        observaDurante(visto);
        {
            // The window lasts only as long as this object; the inner block destroys it before
            // janelaAtual is checked for null.
            const ProgressoConsulta progresso;
            const ado::RecordsetPtr rs = conexao->ExecutarQuerySQL(kContagemLonga, conexaoStr);
            EXPECT_EQ(rs->field("Total").toLongLong(), 200000);
        }
        EXPECT_TRUE(visto.eventos);
        EXPECT_TRUE(visto.janela);
        EXPECT_TRUE(visto.modal) << "the other windows take no input meanwhile";
        EXPECT_TRUE(visto.texto.startsWith(QStringLiteral("Consultando... 0:"))) << visto.texto.toStdString();
        EXPECT_EQ(ProgressoConsulta::janelaAtual(), nullptr);
        QApplication::processEvents(); // the timer of the next round fires during its own command
    }
}

TEST_F(ProgressoConsultaTest, AShortSearchAndAnyUnderTheScriptsDefaultShowNothing)
{
    // Under the test script the window never shows unless a test asks for it.
    for (const int demora : {-1, 60000}) {
        SCOPED_TRACE(demora);
        if (demora >= 0)
            ui::setProgressDelay(demora);
        Visto visto;
        observaDurante(visto);
        {
            const ProgressoConsulta progresso;
            conexao->ExecutarQuerySQL(kContagemLonga, sql);
            EXPECT_EQ(ProgressoConsulta::janelaAtual(), nullptr);
        }
        EXPECT_FALSE(visto.eventos) << "nothing is pumped before the window is due";
        QApplication::processEvents();
    }
    // With no delay at all, a one-row lookup still leaves no window open once it has returned.
    ui::setProgressDelay(0);
    {
        const ProgressoConsulta progresso;
        EXPECT_EQ(conexao->ExecutarQuerySQL("SELECT Loj_Nome FROM LOJA WHERE Loj_Codigo = 2", sql)->field("Loj_Nome").toString(),
                  "Norte");
        EXPECT_EQ(ProgressoConsulta::janelaAtual(), nullptr);
    }
}

TEST_F(ProgressoConsultaTest, CancelStopsTheUnitWholeAndLeavesTheConnectionUsable)
{
    for (const QString& conexaoStr : {sql, ora}) {
        SCOPED_TRACE(conexaoStr.toStdString());
        ui::setProgressDelay(0);
        Visto visto;
        observaDurante(visto, [](QDialog& janela) {
            QTest::mouseClick(janela.findChild<QPushButton*>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
        });
        // A blank error that falha replaces with what the transaction threw.
        RunTimeError erro(0, {}, {});
        {
            const ProgressoConsulta progresso;
            erro = falha([&] {
                // The unit inserts store 90 and then runs the long count; the cancel lands during
                // the count, so the insert must be undone with it.
                conexao->ExecutarTransacaoSQL(
                    {QStringLiteral("INSERT INTO LOJA (Loj_Codigo, Loj_Nome) VALUES (90, 'Longe')"), kContagemLonga},
                    conexaoStr);
            });
        }
        EXPECT_TRUE(visto.janela);
        // Each connection reports the cancel in its own words, checked by the text expected for
        // that connection.
        EXPECT_TRUE(erro.description().contains(conexaoStr == ora ? QStringLiteral("ORA-01013")
                                                                  : QStringLiteral("Operation canceled.")))
            << erro.description().toStdString();
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM LOJA WHERE Loj_Codigo = 90").toInt(), 0) << "the unit's write went back";
        // No transaction is left open after the cancelled unit.
        EXPECT_FALSE(conexao->StatusTransaction());
        // The same connection still answers, and its count agrees with the fixture's own scalar
        // query.
        EXPECT_EQ(conexao->ExecutarQuerySQL("SELECT COUNT(*) AS Total FROM LOJA", conexaoStr)->field("Total").toInt(),
                  scalar("SELECT COUNT(*) FROM LOJA").toInt());
        QApplication::processEvents();
    }
}

// A cancelled search reaches the error box as what it is, the user's choice: its notice with
// the information icon, no number; an error after it is an error again.
TEST_F(ProgressoConsultaTest, ACancelIsSaidSoAndTheNextErrorIsAnErrorAgain)
{
    ui::setProgressDelay(0);
    Visto visto;
    observaDurante(visto, [](QDialog& janela) {
        QTest::mouseClick(janela.findChild<QPushButton*>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
    });
    // One Ok answer for the cancel notice, which protegido shows instead of letting the error
    // escape.
    script.answer(ui::Answer::Ok);
    protegido(FraseErro::Consulta, [&] {
        const ProgressoConsulta progresso;
        conexao->ExecutarQuerySQL(kContagemLonga, sql);
    });
    EXPECT_TRUE(visto.janela);
    // Exactly one box: the cancel produces the notice and nothing else.
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.lastBox().text, QStringLiteral("Consulta cancelada."));
    EXPECT_EQ(script.lastBox().icon, ui::Icon::Information);

    // A second answer for a plain error, which must get the Critical icon and fnTextoErro's full
    // text, so no trace of the cancel carries over.
    script.answer(ui::Answer::Ok);
    protegido(FraseErro::Consulta, [] { throw RunTimeError(5, QStringLiteral("teste"), QStringLiteral("Falhou.")); });
    EXPECT_EQ(script.lastBox().icon, ui::Icon::Critical);
    EXPECT_EQ(script.lastBox().text, fnTextoErro(FraseErro::Consulta, 5, QStringLiteral("Falhou.")));
    QApplication::processEvents();
}

// A print's long task says what it does: the reading of its rows as a search does, the
// writing of a file in its own words.
TEST_F(ProgressoConsultaTest, APrintsLongTaskSaysWhatItDoes)
{
    // Makes ProgressoConsulta the window behind ui::startLongTask; the factory is cleared at the
    // end of the test.
    ProgressoConsulta::sbRegistraTarefasLongas();
    ui::setProgressDelay(0);
    const struct {
        QString acao;
        QString visto;
    } casos[] = {
        {{}, QStringLiteral("Consultando... 0:")},
        {QStringLiteral("Gravando o PDF..."), QStringLiteral("Gravando o PDF... 0:")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.acao.toStdString());
        const std::unique_ptr<ui::LongTask> tarefa = ui::startLongTask(caso.acao);
        ASSERT_TRUE(tarefa);
        // With delay 0 the first step brings the window up; step returns true here, with nothing
        // cancelled.
        EXPECT_TRUE(tarefa->step());
        QDialog* janela = ProgressoConsulta::janelaAtual();
        ASSERT_TRUE(janela && janela->isVisible());
        const QString texto = janela->findChild<QLabel*>(QStringLiteral("lblProgresso"))->text();
        EXPECT_TRUE(texto.startsWith(caso.visto)) << texto.toStdString();
    }
    // Clears the factory so later tests get no progress window from startLongTask.
    ui::setLongTaskFactory({});
}

} // namespace
