// The input and output interfaces: scheduling a processor run and starting an exporter,
// from the main window's menu, in both dialects.

#include "files/ExportadosFixture.h"
#include "files/InterfacesExportados.h"
#include "files/frmIntEntrada.h"
#include "files/frmIntSaida.h"
#include "shell/LoginState.h"
#include "shell/widgets/GradeDados.h"

#include <QDateTimeEdit>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTest>

// fnComandoAgendamento writes the run time as day/month/year with seconds and the end date on its
// own, followed by '0'. The text must be the same under both locales tried here.
TEST(InterfacesExportados, ScheduleTextWhateverTheLocale)
{
    // The default locale is saved and restored, because setDefault applies to the whole process
    // and later tests would otherwise run under German.
    const QLocale antes;
    for (const QLocale& local : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German)}) {
        QLocale::setDefault(local);
        EXPECT_EQ(fnComandoAgendamento(QStringLiteral("AD"), QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)),
                                       QDateTime(QDate(2024, 12, 31), QTime(0, 0))),
                  QStringLiteral("SP_CNC_EXEC_PROC_INC 'AD', '05/03/2024 09:07:03', '31/12/2024', '0'"));
    }
    QLocale::setDefault(antes);
    // A quote in the origin code is doubled inside the SQL literal, so A' becomes 'A''', and only
    // the first 27 characters are compared, up to the comma after it.
    EXPECT_EQ(fnComandoAgendamento(QStringLiteral("A'"), QDateTime(QDate(2024, 3, 5), QTime(23, 0)),
                                   QDateTime(QDate(2024, 3, 5), QTime(23, 0)))
                  .left(27),
              QStringLiteral("SP_CNC_EXEC_PROC_INC 'A''',"));
}

class InterfacesTest : public ExportadosFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ExportadosFixture::SetUp();
        entra(QStringLiteral("Raizu"), GetParam());
    }

    // The rows of CNC_EXEC_PROC scheduled after the fixture's, as "origin inclusion due status".
    QStringList agendados() const
    {
        QStringList linhas;
        // Or_Seq above 5 skips the five runs the fixture inserts and leaves only those the test
        // scheduled, in Or_Seq order, with dates as yyyy-MM-dd HH:mm:ss text.
        const auto rs = query(QStringLiteral("SELECT Or_Codigo || ' ' || Atv_Data_Inc || ' ' || Atv_Data_Atv || ' ' || Atv_Status "
                                             "FROM CNC_EXEC_PROC WHERE Or_Seq > 5 ORDER BY Or_Seq"));
        // With no result set the list comes back empty.
        for (int i = 0; rs && i < rs->rowCount(); ++i)
            linhas << rs->value(i, 0).toString();
        return linhas;
    }

    // Opens a dialog through its menu code and drives it.
    template <class D> void abre(int codigo, const std::function<void(D&)>& driver)
    {
        // The handler is set before the menu choice because the dialog is modal and the choice
        // returns only once it has closed. An ASSERT inside the lambda leaves only the lambda, so
        // aberto still shows whether the dialog came up.
        bool aberto = false;
        ui.onModal([&](QDialog& d) {
            aberto = true;
            auto* dialogo = qobject_cast<D*>(&d);
            ASSERT_TRUE(dialogo);
            driver(*dialogo);
        });
        ASSERT_TRUE(principal->escolhe(codigo));
        EXPECT_TRUE(aberto);
    }
};

INSTANTIATE_TEST_SUITE_P(Dialetos, InterfacesTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));

TEST_P(InterfacesTest, SchedulesRunsOfTheChosenProcessor)
{
    abre<frmIntEntrada>(3100, [&](frmIntEntrada& d) {
        // Both origins are listed with the program column hidden, and the date defaults to the
        // clock's day.
        ASSERT_EQ(d.dgEntrada->model()->rowCount(), 2);
        EXPECT_EQ(d.dgEntrada->texto(0, 1), QStringLiteral("Vendas Adm"));
        EXPECT_TRUE(d.dgEntrada->isColumnHidden(2));
        EXPECT_EQ(d.dtpDataExec->dateTime().date(), kAgora.date());
        d.dgEntrada->setCurrentIndex(d.dgEntrada->model()->index(0, 0));
        d.dtpDataExec->setDateTime(QDateTime(QDate(2024, 3, 16), QTime(0, 0)));
        ui.answer(ui::Answer::Ok);
        // Scheduling stores the clock's time, 15/03/2024 10:30, as the inclusion, the chosen time
        // as the due time and status 0, as agendados() shows below.
        QTest::mouseClick(d.cmdExecutar, Qt::LeftButton);
        EXPECT_EQ(ui.lastBox().text, QStringLiteral("Processamento agendado com sucesso!"));
        EXPECT_EQ(ui.lastBox().title, QStringLiteral("Atenção!"));
        // A time in the past is sent as it stands; a second run is a second row.
        d.dtpDataExec->setDateTime(QDateTime(QDate(2024, 3, 1), QTime(6, 45)));
        ui.answer(ui::Answer::Ok);
        QTest::mouseClick(d.cmdExecutar, Qt::LeftButton);

        // An origin without a program is refused before anything is sent.
        d.dgEntrada->setCurrentIndex(d.dgEntrada->model()->index(1, 0));
        ui.answer(ui::Answer::Ok);
        QTest::mouseClick(d.cmdExecutar, Qt::LeftButton);
        EXPECT_EQ(ui.lastBox().text, QStringLiteral("Origem de arquivo sem a informação do executável!"));
        EXPECT_EQ(ui.lastBox().icon, ui::Icon::Critical);
    });
    // Two rows only: the refused origin added none, and the past time was kept exactly as chosen.
    EXPECT_EQ(agendados(), (QStringList{"AD 2024-03-15 10:30:00 2024-03-16 00:00:00 0",
                                        "AD 2024-03-15 10:30:00 2024-03-01 06:45:00 0"}));
}

TEST_P(InterfacesTest, AnEmptyOriginListSchedulesNothing)
{
    // With no origins the grid has no current row, and the click is refused with the same message
    // as an origin without a program.
    exec(QStringLiteral("DELETE FROM CNC_EXEC_PROC; DELETE FROM CNC_ORIGEM_ARQUIVO"));
    abre<frmIntEntrada>(3100, [&](frmIntEntrada& d) {
        ui.answer(ui::Answer::Ok);
        QTest::mouseClick(d.cmdExecutar, Qt::LeftButton);
        EXPECT_EQ(ui.lastBox().text, QStringLiteral("Origem de arquivo sem a informação do executável!"));
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CNC_EXEC_PROC")).toInt(), 0);
}

// Blanks and quotes in the path, the login, the password and the alias reach the exporter
// each as one argument, after its switch.
TEST_P(InterfacesTest, StartsTheExporterWithItsArgumentsAsTheyAre)
{
    // The path has a blank and an accented letter, and the password is full of shell syntax. The
    // expected argument list, and the absence of a file x, show that each value arrives whole and
    // that nothing goes through a shell.
    const QString programa = path("bin dir/exportador contábil");
    escreveExportador(programa);
    gsUsuario = QStringLiteral("Raizu");
    gsSenha = QStringLiteral("se nha'; rm -rf x \"$HOME\"");
    // gsSistema is read before the dialog so that the -s argument can be compared with the alias
    // as it stood.
    const QString alias = gsSistema;
    abre<frmIntSaida>(3200, [&](frmIntSaida& d) {
        ASSERT_EQ(d.dgSaida->model()->rowCount(), 2) << "only the exporters that run on this machine";
        EXPECT_EQ(d.dgSaida->texto(0, 0), QStringLiteral("CONTAB"));
        EXPECT_TRUE(d.dgSaida->isColumnHidden(2));
        d.dgSaida->setCurrentIndex(d.dgSaida->model()->index(0, 0));
        QTest::mouseClick(d.cmdExecutar, Qt::LeftButton);
        // Starting the exporter raises no box and leaves the dialog open for another run.
        EXPECT_TRUE(ui.boxes().empty()) << ui.boxTexts().front().toStdString();
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
    });
    // Switch, then value, for the user, the password and the alias, in that order.
    EXPECT_EQ(argumentosRecebidos(), (QStringList{"-u", "Raizu", "-p", "se nha'; rm -rf x \"$HOME\"", "-s", alias}));
    EXPECT_FALSE(QFile::exists(path("x")));
}

TEST_P(InterfacesTest, RefusesAPathThatIsNoProgram)
{
    const QString programa = path("bin dir/exportador contábil");
    // The same message is expected for a missing file and for a file without execute permission.
    const QString mensagem = QStringLiteral("O Caminho do Arquivo Executável é inválido!\r\nVerifique sua configuração no "
                                            "cadastro de Arquivos de Saida.");
    abre<frmIntSaida>(3200, [&](frmIntSaida& d) {
        // No file at the path.
        d.dgSaida->setCurrentIndex(d.dgSaida->model()->index(0, 0));
        ui.answer(ui::Answer::Ok);
        QTest::mouseClick(d.cmdExecutar, Qt::LeftButton);
        EXPECT_EQ(ui.lastBox().text, mensagem);
        // A file that may not be run.
        escreveExportador(programa);
        // Read and write only: the file exists but may not be run.
        QFile(programa).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ui.answer(ui::Answer::Ok);
        emit d.dgSaida->doubleClicked(d.dgSaida->model()->index(0, 0));
        EXPECT_EQ(ui.lastBox().text, mensagem);
        // A program the system cannot start: the error box.
        QFile::remove(programa);
        QFile lixo(programa);
        ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
        // An executable whose interpreter does not exist passes the checks above but fails to
        // start, and that failure reaches the generic error box.
        lixo.write("#!/nonexistent/interpreter\n");
        lixo.close();
        lixo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        ui.answer(ui::Answer::Ok);
        QTest::mouseClick(d.cmdExecutar, Qt::LeftButton);
        EXPECT_TRUE(ui.lastBox().text.startsWith(QStringLiteral("Ocorreu o seguinte erro ao realizar operação.")))
            << ui.lastBox().text.toStdString();
        // An exporter without a program.
        d.dgSaida->setCurrentIndex(d.dgSaida->model()->index(1, 0));
        ui.answer(ui::Answer::Ok);
        QTest::mouseClick(d.cmdExecutar, Qt::LeftButton);
        EXPECT_EQ(ui.lastBox().text, QStringLiteral("Você deve selecionar uma exportação!"));
        // Each answer queued above was consumed by a box.
        EXPECT_EQ(ui.pendingAnswers(), 0);
    });
    // The script never wrote its file, so none of the attempts started it.
    EXPECT_FALSE(QFile::exists(registo()));
}
