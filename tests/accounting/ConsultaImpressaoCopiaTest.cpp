// The accounting data inquiry with its detail, the printing of both layouts (a restricted
// user prints only the administrators linked to the login) and the copy between stores.

#include "accounting/GradeContas.h"
#include "accounting/GradeTarifa.h"
#include "accounting/frm_Cad_DCon_1.h"
#include "accounting/frm_Cad_DCon_Loja_1.h"
#include "platform/report/ReportControl.h"
#include "registers/CadastroFixture.h"
#include "shell/LoginState.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "support/CancelaProgresso.h"
#include "support/LeitorNoBarramento.h"
#include "support/TextosCortados.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cstdio>

namespace {

// Sets up two administrators, one product and three stores. Stores 1 and 2 each get a record per
// administrator, and store 40000 starts empty so it can serve as a copy destination.
class ConsultaImpressaoCopiaTest : public CadastroFixture {
protected:
    void SetUp() override
    {
        CadastroFixture::SetUp();
        QStringList sqls{"INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES ('A1', 'Alfacard'),"
                         " ('B2', 'Betacard')",
                         "INSERT INTO CNC_PRODUTO (Prod_Codigo, Prod_Nome_Produto) VALUES ('CR', 'Crédito')",
                         "INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Numero_Loja_Sup) VALUES (1, 'Matriz', NULL),"
                         " (2, 'Sul', 1), (40000, 'Norte', NULL)"};
        // Four records in all: A1 and B2, each in store 1 and in store 2.
        for (const char* adm : {"A1", "B2"})
            for (int loja : {1, 2})
                sqls << registro(adm, loja);
        // Two parcel rows, for 2 and 6 parcels, exist only under A1 in store 1; store 2 has none,
        // which the copy tests rely on.
        sqls << "INSERT INTO CNC_Dados_Contabeis_Parc (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial,"
                " DCont_Data_Final, DCParc_Parcelas, DCParc_Tarifa) VALUES ('CR', 'A1', 1, '2024-01-01 00:00:00',"
                " '2024-12-31 00:00:00', 6, 9.5), ('CR', 'A1', 1, '2024-01-01 00:00:00', '2024-12-31 00:00:00', 2, 2)";
        executa(sqls);
        // ana is created with only these option codes and is then linked to administrator B2
        // alone, which limits what she sees in the print and copy tests.
        usuarioComum(QStringLiteral("ana"), {2000, 2600, 2610, 2620, 2630});
        exec("INSERT INTO CNC_Usuario_Admin (usu_nome_usuario, Adm_Codigo_Admin) VALUES ('ana', 'B2')");
    }

    // Builds one record for an administrator and store, with fee 1.5, credit accounts 'a#b;c' and
    // DCont_Proximo_Dia 7, which the detail shows as "Sabado".
    static QString registro(const char* adm, int loja)
    {
        return QStringLiteral("INSERT INTO CNC_Dados_Contabeis (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja,"
                              " DCont_Data_Inicial, DCont_Data_Final, DCont_Tarifa, DCont_F_Data_Rec, DCont_Proximo_Dia,"
                              " DCont_Data_Recebimento, DCont_Conta_Receita, Data_Hora_Altr) VALUES ('CR', '%1', %2,"
                              " '2024-01-01 00:00:00', '2024-12-31 00:00:00', 1.5, 'S', 7, 30, 'a#b;c',"
                              " '2024-03-01 08:00:00')")
            .arg(QLatin1String(adm))
            .arg(loja);
    }

    // The copy window opened from the menu by the user.
    frm_Cad_DCon_Loja_1* abreCopia(const QString& usuario = QStringLiteral("Raizu"))
    {
        principal = std::make_unique<JanelaPrincipal>(usuario, QString::fromLatin1(kSqlServerAlias));
        // Option 2620 is the menu choice that opens the copy form, which is then read back as the
        // active form.
        EXPECT_TRUE(principal->escolhe(2620));
        return principal->formAtivo<frm_Cad_DCon_Loja_1>();
    }

    void instalaRelatorios()
    {
        QDir().mkpath(path("Relatorios"));
        // The Oracle grouped layout names the data source VQ_REL, as the program folder maps it.
        QFile fontes(path("datasources.cfg"));
        ASSERT_TRUE(fontes.open(QIODevice::WriteOnly));
        // Maps the name VQ_REL to the Oracle alias, one entry per line ending in CR LF.
        fontes.write(QByteArray("VQ_REL#") + kOracleAlias + "\r\n");
        fontes.close();
        // Each of the two layouts is copied once per suffix, so four report files are installed
        // from the source tree named by QUOVEN_SOURCE_DIR.
        for (const char* stem : {"REL_CR_DADOS_CONTABEIS", "REL_CR_DADOS_CONTABEIS_QUEBRA"})
            for (const char* sufixo : {"_SQL", "_ORA"})
                ASSERT_TRUE(QFile::copy(qEnvironmentVariable("QUOVEN_SOURCE_DIR") + "/reports/" + stem + ".rpt",
                                        path(QStringLiteral("Relatorios/") + stem + sufixo + ".rpt")));
    }

    // Prints from the register with the chooser's option (and store); the rows printed.
    int imprime(int opcao, const QString& loja = QString())
    {
        auto* relatorio = form->findChild<ReportControl*>("rptRelatorio");
        EXPECT_TRUE(relatorio);
        // Sends the output to a PDF in the test folder. Removing any old file first makes the
        // exists check below prove that this print wrote it.
        relatorio->setOutputFile(path("dados.pdf"));
        QFile::remove(path("dados.pdf"));
        // The options dialog is modal, so its handling is queued before the click that opens it.
        ui.onModal([&](QDialog& opcoes) {
            w<QRadioButton>(QStringLiteral("optRelatorio_%1").arg(opcao).toLatin1().constData(), &opcoes)->click();
            if (!loja.isEmpty())
                escolhe("dcLojID", loja, &opcoes);
            clica("cmdOK", &opcoes);
        });
        clica("cmdImprime");
        EXPECT_TRUE(ui.boxes().empty()) << (ui.boxes().empty() ? "" : ui.lastBox().text.toStdString());
        EXPECT_TRUE(QFile::exists(path("dados.pdf")));
        // The count of records the last report run printed.
        return relatorio->lastRun().records;
    }
};

} // namespace

TEST_F(ConsultaImpressaoCopiaTest, ConsultaFiltraEAbreODetalheSemAlterarNada)
{
    // Uses the Oracle alias here, while the other tests mostly use the SQL Server alias.
    principal = std::make_unique<JanelaPrincipal>(QStringLiteral("Raizu"), QString::fromLatin1(kOracleAlias));
    QStringList lojas;
    ui.onModal([&](QDialog& consulta) {
        EXPECT_EQ(consulta.windowTitle(), "Consulta de Dados Contábeis");
        EXPECT_FALSE(w<QPushButton>("cmdSelecionar", &consulta)->isEnabled());
        escolhe("dcAdmID", "A1", &consulta);
        clica("cmdLocalizar", &consulta);
        // Column 2 holds the store names; only stores 1 and 2 have records for A1.
        lojas = colunaDaGrade(consulta, "dgDCon", 2);
        // Queued before cmdDetalhe is clicked, so it runs once the detail dialog opens modally
        // inside the inquiry.
        ui.onModal([&](QDialog& detalhe) {
            EXPECT_EQ(detalhe.windowTitle(), "Detalhe do Registro de Dados Contábeis");
            auto* tarifas = w<GradeTarifa>("flgTarifa", &detalhe);
            // Row 0 is the cash fee 1,50 from the record, and row n is parcel n+1. Six rows reach
            // the highest parcel stored, 6 (9,50). Parcel 5 has no row in the table and shows
            // 0,00.
            EXPECT_EQ(tarifas->rowCount(), 6);
            EXPECT_EQ(tarifas->linha(4).value(0), "0,00");
            EXPECT_EQ(tarifas->linha(5).value(0), "9,50");
            EXPECT_EQ(w<QComboBox>("cboDataRec", &detalhe)->currentText(), "Sabado");
            EXPECT_EQ(w<QLineEdit>("txtQtdEventos", &detalhe)->text(), "2");
            EXPECT_EQ(w<GradeContas>("flgContasCredito", &detalhe)->texto(), "a#b;c");
            // A key typed into the grid leaves the fee unchanged and moves the current cell to the
            // last row.
            QTest::keyClick(tarifas, '7');
            EXPECT_EQ(tarifas->linha(0).value(0), "1,50");
            EXPECT_EQ(tarifas->currentRow(), 5);
            EXPECT_EQ(tarifas->currentColumn(), 1);
            // Disabled after the filling: the pickers, the options, the interest, the counters
            // and the day boxes but those of a fixed day of the month.
            for (const char* nome : {"dtpInicial", "dtpFinal", "optCorte_0", "optCorte_1", "optDiaFixo", "optDiasDireto",
                                     "optDiaSemanaFixo", "optDiasForaMes", "optPeriodoFixo", "txtDiaCorte",
                                     "txtDiaCorteCJuros", "txtDiaCorteSJuros", "txtDataRec", "txtDataRecCJuros",
                                     "txtDataRecSJuros", "txtDataRec2", "txtDataRecCJuros2", "txtDataRecSJuros2",
                                     "txtJuros", "txtQtdEventos", "txtQtdSubContas", "dcProdID", "dcAdmID", "dcLojID"})
                EXPECT_FALSE(w(nome, &detalhe)->isEnabled()) << nome;
            for (const char* nome : {"txtDiaMesDRec", "txtDiaMesDRecCJuros", "txtDiaMesDRecSJuros", "cboDataRec",
                                     "cboDataRecCJuros", "cboDataRecSJuros", "updEvento", "updConta", "flgTarifa",
                                     "flgContasCredito", "flgContasDebito"})
                EXPECT_TRUE(w(nome, &detalhe)->isEnabled()) << nome;
            auto* eventos = w<QSpinBox>("updEvento", &detalhe);
            // Neither the Up key nor a click near the top of the spin box may change the event
            // count or the credit accounts shown.
            QTest::keyClick(eventos, Qt::Key_Up);
            QTest::mouseClick(eventos, Qt::LeftButton, {}, QPoint(eventos->width() / 2, 2));
            EXPECT_EQ(w<QLineEdit>("txtQtdEventos", &detalhe)->text(), "2");
            EXPECT_EQ(w<GradeContas>("flgContasCredito", &detalhe)->texto(), "a#b;c");
        });
        clica("cmdDetalhe", &consulta);
    });
    // Choosing 2630 opens the inquiry, and every queued handler above runs inside this call.
    ASSERT_TRUE(principal->escolhe(2630));
    EXPECT_EQ(lojas, (QStringList{"Matriz", "Sul"}));
    // Both dialogs have closed and been counted out, so no form is left open.
    EXPECT_EQ(giFormsAbertos, 0);
}

// In the detail, Tab goes round the fee grid, the credit grid, the debit grid and Sair (Shift+Tab
// the other way), each grid bringing its tab to the front; the two counters' arrows are heard
// by their own labels.
TEST_F(ConsultaImpressaoCopiaTest, TabNoDetalheDaAVoltaPelasGradesESair)
{
    principal = std::make_unique<JanelaPrincipal>(QStringLiteral("Raizu"), QString::fromLatin1(kSqlServerAlias));
    int detalhes = 0;
    ui.onModal([&](QDialog& consulta) {
        escolhe("dcAdmID", "A1", &consulta);
        clica("cmdLocalizar", &consulta);
        ui.onModal([&](QDialog& detalhe) {
            ++detalhes;
            auto* abas = w<QTabWidget>("tabCad", &detalhe);
            // The detail opens with the focus on the fee grid, on tab 0.
            EXPECT_EQ(detalhe.focusWidget(), w("flgTarifa", &detalhe));
            // Presses the key five times from wherever the focus is and records the focused object
            // with the index of the tab in front.
            const auto percorre = [&](Qt::Key tecla) {
                QStringList passos;
                for (int i = 0; i < 5; ++i) {
                    QTest::keyClick(detalhe.focusWidget(), tecla);
                    passos << detalhe.focusWidget()->objectName() + QLatin1Char(' ') + QString::number(abas->currentIndex());
                }
                return passos;
            };
            // Leaving the debit grid for Sair keeps tab 2 in front; the next Tab comes back to the
            // fee grid on tab 0.
            EXPECT_EQ(percorre(Qt::Key_Tab), (QStringList{"flgContasCredito 1", "flgContasDebito 2", "cmdSair 2",
                                                         "flgTarifa 0", "flgContasCredito 1"}));
            // Starts from the credit grid, where the Tab run ended.
            EXPECT_EQ(percorre(Qt::Key_Backtab), (QStringList{"flgTarifa 0", "cmdSair 0", "flgContasDebito 2",
                                                             "flgContasCredito 1", "flgTarifa 0"}));
            // Each counter's spin box and its text box report the same label as their accessible
            // name.
            const std::pair<const char*, const char*> nomes[] = {{"updEvento", "Qtd. de Eventos:"},
                                                                 {"updConta", "Qtd. de Contas:"},
                                                                 {"txtQtdEventos", "Qtd. de Eventos:"},
                                                                 {"txtQtdSubContas", "Qtd. de Contas:"}};
            for (const auto& [controle, nome] : nomes)
                EXPECT_EQ(QAccessible::queryAccessibleInterface(w(controle, &detalhe))->text(QAccessible::Name), nome)
                    << controle;
        });
        clica("cmdDetalhe", &consulta);
    });
    ASSERT_TRUE(principal->escolhe(2630));
    // The detail opened exactly once.
    EXPECT_EQ(detalhes, 1);
}

// In the detail only the page in front is shown, to the eye and to a screen reader on the bus:
// after Tab to the credit grid and Shift+Tab back to the fee grid, and after clicks on the
// tabs while a grid on another page has the focus.
TEST_F(ConsultaImpressaoCopiaTest, NoDetalheSoAPaginaDaFrenteSeMostraPeloTecladoEPeloMouse)
{
    // The same test runs twice. The outer run starts it as a separate program through
    // iniciaPrograma and reads it over the bus. The inner run, for which ehPrograma holds, drives
    // the dialog on request.
    if (LeitorNoBarramento::ehPrograma()) {
        // Waits up to 10 seconds for accessibility to become active before opening any window.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000)) << "no bridge to the bus";
        principal = std::make_unique<JanelaPrincipal>(QStringLiteral("Raizu"), QString::fromLatin1(kSqlServerAlias));
        ui.onModal([&](QDialog& consulta) {
            escolhe("dcAdmID", "A1", &consulta);
            clica("cmdLocalizar", &consulta);
            ui.onModal([&](QDialog& detalhe) {
                auto* abas = w<QTabWidget>("tabCad", &detalhe);
                // The window the user works in is the active one: the focus is the program's.
                QApplication::setActiveWindow(&detalhe);
                ASSERT_EQ(QApplication::focusWidget(), w("flgTarifa", &detalhe));
                // The outer run waits for this text, so it is printed and flushed only once the
                // dialog has its focus.
                std::printf("pronta\n");
                std::fflush(stdout);
                // "Tab", "Shift+Tab", or a click on the tab of that name.
                LeitorNoBarramento::atende([&](const QString& pedido) {
                    if (pedido == QLatin1String("Tab") || pedido == QLatin1String("Shift+Tab")) {
                        QTest::keyClick(detalhe.focusWidget(), pedido == QLatin1String("Tab") ? Qt::Key_Tab : Qt::Key_Backtab);
                        return;
                    }
                    for (int i = 0; i < abas->count(); ++i)
                        if (abas->tabText(i) == pedido)
                            QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(i).center());
                });
            });
            clica("cmdDetalhe", &consulta);
        });
        ASSERT_TRUE(principal->escolhe(2630));
        return;
    }

    LeitorNoBarramento leitor;
    // Skips the test when the reader reports that something it needs is absent.
    if (!leitor.ausente().isEmpty())
        GTEST_SKIP() << leitor.ausente().toStdString();
    ASSERT_TRUE(leitor.falha().isEmpty()) << leitor.falha().toStdString();
    // Starts the program and waits up to 60 seconds for it to print "pronta".
    ASSERT_TRUE(leitor.iniciaPrograma(QStringLiteral("pronta"), 60000)) << leitor.falha().toStdString();
    const LeitorNoBarramento::Objeto detalhe = leitor.procura(leitor.programa(), LeitorNoBarramento::kPapelDialogo,
                                                              QStringLiteral("Detalhe do Registro de Dados Contábeis"));
    ASSERT_TRUE(detalhe.valido()) << leitor.falha().toStdString();
    // The fee grid, the credit grid and the debit grid, in the order of their tabs: "x" for
    // the one the reader sees showing.
    const std::vector<LeitorNoBarramento::Objeto> grades = leitor.todos(detalhe, LeitorNoBarramento::kPapelTabela);
    ASSERT_EQ(grades.size(), 3u);
    const auto mostradas = [&] {
        QString vistas;
        for (const LeitorNoBarramento::Objeto& grade : grades)
            vistas += LeitorNoBarramento::tem(leitor.estados(grade), LeitorNoBarramento::kEstadoMostrado) ? u'x' : u'.';
        return vistas;
    };
    // At first only the fee grid is shown.
    EXPECT_EQ(mostradas().toStdString(), "x..");
    const std::pair<const char*, const char*> passos[] = {
        {"Tab", ".x."},
        {"Shift+Tab", "x.."},
        {"Tab", ".x."},
        {"Informações Gerais", "x.."}, // the credit grid had the focus
        {"Contas Débito", "..x"},      // the fee grid had it
    };
    for (const auto& [pedido, esperadas] : passos) {
        ASSERT_TRUE(leitor.pede(QString::fromUtf8(pedido))) << leitor.falha().toStdString();
        EXPECT_EQ(mostradas().toStdString(), esperadas) << pedido;
    }
    // After the last step, asks the program to finish, then waits up to 30 seconds and checks its
    // own test summary.
    leitor.pede(QStringLiteral("fim"));
    EXPECT_TRUE(leitor.aguardaFimPrograma(30000)) << leitor.saida().toStdString();
    EXPECT_TRUE(leitor.saida().contains(QStringLiteral("[  PASSED  ] 1 test"))) << leitor.saida().toStdString();
}

TEST_F(ConsultaImpressaoCopiaTest, ImprimeAsDuasDisposicoesSoComAsAdministradorasDoUsuario)
{
    instalaRelatorios();
    // Both aliases print through the same steps.
    for (const char* alias : {kSqlServerAlias, kOracleAlias}) {
        SCOPED_TRACE(alias);
        ASSERT_TRUE(abre("mnuCadDadosCont", alias));
        // Superuser with no store chosen: 4 records, A1 and B2 in stores 1 and 2.
        EXPECT_EQ(imprime(0), 4);
        escolhe("dcLojID", "2");
        // With store 2 picked in the register, layout 0 prints that store's 2 records.
        EXPECT_EQ(imprime(0), 2);
        EXPECT_EQ(imprime(1, "1"), 2);
        EXPECT_EQ(imprime(2), 2);
        fecha();
        // ana is linked only to B2, so with no store chosen she gets B2's 2 records instead of 4.
        ASSERT_TRUE(abre("mnuCadDadosCont", alias, QStringLiteral("ana")));
        EXPECT_EQ(imprime(0), 2);
        EXPECT_EQ(imprime(2), 2);
        EXPECT_EQ(imprime(1, "1"), 2);
        fecha();
    }
}

TEST_F(ConsultaImpressaoCopiaTest, CopiaEntreLojasPerguntaQuandoODestinoTemDados)
{
    principal = std::make_unique<JanelaPrincipal>(QStringLiteral("Raizu"), QString::fromLatin1(kSqlServerAlias));
    ASSERT_TRUE(principal->escolhe(2620));
    auto* copia = principal->formAtivo<frm_Cad_DCon_Loja_1>();
    ASSERT_TRUE(copia);
    EXPECT_EQ(giFormsAbertos, 1);
    escolhe("dcLojID", "40000", copia);
    escolhe("dcLojDestino", "1", copia);
    ui.answer(ui::Answer::Ok);
    clica("cmdExecutar", copia);
    // Store 40000 has no records, so the copy stops before asking anything.
    EXPECT_EQ(ui.lastBox().text, "Não existem Dados Contábeis para a Loja de Origem selecionada.");

    escolhe("dcLojID", "1", copia);
    escolhe("dcLojDestino", "40000", copia);
    ui.answer(ui::Answer::Ok);
    clica("cmdExecutar", copia);
    // The two records of store 1 (A1 and B2) and A1's two parcel rows reach store 40000.
    EXPECT_EQ(ui.lastBox().text, "O Processo de Replicação foi realizado com sucesso!");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_Dados_Contabeis WHERE Loj_Numero_Loja = 40000"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_Dados_Contabeis_Parc WHERE Loj_Numero_Loja = 40000"), 2);

    escolhe("dcLojID", "2", copia);
    escolhe("dcLojDestino", "40000", copia);
    // Store 40000 now holds data, so the copy asks before overwriting. Answering No leaves its
    // parcels as they were.
    ui.answer(ui::Answer::No);
    clica("cmdExecutar", copia);
    EXPECT_TRUE(ui.lastBox().text.startsWith("Já existem registros de Dados Contábeis para a Loja Destino (40000)."));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_Dados_Contabeis_Parc WHERE Loj_Numero_Loja = 40000"), 2);
    // With Yes, the destination takes store 2's data: still 2 records, and no parcels, since store
    // 2 has none.
    ui.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    clica("cmdExecutar", copia);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_Dados_Contabeis_Parc WHERE Loj_Numero_Loja = 40000"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_Dados_Contabeis WHERE Loj_Numero_Loja = 40000"), 2);
    clica("cmdSair", copia);
    // Lets the closing of the window finish before the window list and the counter are checked.
    JanelaPrincipal::processa();
    EXPECT_TRUE(principal->janelas().isEmpty());
    EXPECT_EQ(giFormsAbertos, 0);
}

// A copy the user cancels under its progress window takes itself back whole: the destination
// keeps its own records, and the notice says that nothing was written.
TEST_F(ConsultaImpressaoCopiaTest, CopiaCanceladaDeixaODestinoComoEstava)
{
    // Adds parcels 7 to 3000 under A1 in store 1, which gives the copy 2996 parcel rows to write.
    exec("WITH n(i) AS (SELECT 7 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) INSERT INTO CNC_Dados_Contabeis_Parc "
         "(Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial, DCont_Data_Final, DCParc_Parcelas, "
         "DCParc_Tarifa) SELECT 'CR', 'A1', 1, '2024-01-01 00:00:00', '2024-12-31 00:00:00', i, 1 FROM n");
    auto* copia = abreCopia();
    ASSERT_TRUE(copia);
    escolhe("dcLojID", "1", copia);
    escolhe("dcLojDestino", "2", copia);
    // Yes to overwrite store 2, which already has records, and Ok for the final notice.
    ui.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    {
        // Cancels the progress window while it exists; its scope ends right after the copy so
        // nothing else is cancelled.
        const CancelaProgresso cancela;
        clica("cmdExecutar", copia);
        EXPECT_TRUE(cancela.cancelou());
    }
    EXPECT_EQ(ui.lastBox().text, "Replicação cancelada: nada foi gravado.");
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Information);
    // Store 2 keeps its 2 records and still has no parcels, just as before the copy.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_Dados_Contabeis WHERE Loj_Numero_Loja = 2"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_Dados_Contabeis_Parc WHERE Loj_Numero_Loja = 2"), 0);
}

// Store names typed as the list shows them, at full speed, with Tab between the boxes: each
// box takes its store and the focus moves on; a name that is no store keeps the focus.
TEST_F(ConsultaImpressaoCopiaTest, CopiaAceitaONomeDaLojaDigitadoComoAListaMostra)
{
    // Stores 104 and 144 share the text "Loja 0" and "Leste" in their names, and only 104 has a
    // record (A1).
    executa({"INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja) VALUES (104, 'Loja 0104 Leste'), (144, 'Loja 0144 Leste')",
             registro("A1", 104)});
    auto* copia = abreCopia();
    ASSERT_TRUE(copia);
    copia->dcLojID->setFocus();
    QTest::keyClicks(copia->dcLojID, QStringLiteral("Loja 0104 Leste"));
    QTest::keyClick(copia->dcLojID, Qt::Key_Tab);
    JanelaPrincipal::processa();
    ASSERT_TRUE(ui.boxes().empty()) << ui.lastBox().text.toStdString();
    ASSERT_TRUE(copia->dcLojDestino->hasFocus());
    // The grid lists the origin's single record once the typed name is taken.
    EXPECT_EQ(copia->dgLoja->model()->rowCount(), 1);
    EXPECT_EQ(fnTextosCortados(*copia->parentWidget()), QStringList());
    QTest::keyClicks(copia->dcLojDestino, QStringLiteral("Loja 0144 Leste"));
    QTest::keyClick(copia->dcLojDestino, Qt::Key_Tab);
    JanelaPrincipal::processa();
    ASSERT_TRUE(ui.boxes().empty()) << ui.lastBox().text.toStdString();
    EXPECT_EQ(copia->dcLojID->currentText(), "Loja 0104 Leste");
    EXPECT_EQ(copia->dcLojDestino->currentText(), "Loja 0144 Leste");

    ui.answer(ui::Answer::Ok);
    clica("cmdExecutar", copia);
    EXPECT_EQ(ui.lastBox().text, "O Processo de Replicação foi realizado com sucesso!");
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Information);
    // One record, the one from store 104, was copied into store 144.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_Dados_Contabeis WHERE Loj_Numero_Loja = 144"), 1);

    ui.clearBoxes();
    // For each box in turn, an unknown name raises the invalid-store box (Ok queued), the focus
    // stays in that box, and the text is cleared before the next round.
    for (auto* caixa : {copia->dcLojID, copia->dcLojDestino}) {
        caixa->setFocus();
        QTest::keyClicks(caixa, QStringLiteral("Loja 0199 Leste"));
        ui.answer(ui::Answer::Ok);
        QTest::keyClick(caixa, Qt::Key_Tab);
        JanelaPrincipal::processa();
        EXPECT_EQ(ui.lastBox().text, caixa == copia->dcLojID ? "Loja Origem Inválida." : "Loja Destino Inválida.");
        EXPECT_TRUE(caixa->hasFocus());
        caixa->setEditText(QString());
    }
}

// With the access control in a base of its own, a restricted user's preview and copy follow
// the links kept there, not what the business base holds.
TEST_F(ConsultaImpressaoCopiaTest, CopiaDoUsuarioRestritoSegueOsVinculosDaBaseDeAcesso)
{
    // From here on, the access control lives in its own base, separate from the business data.
    separaBaseAcesso();
    // This changes ana's link only in the business base; the access base still links her to B2.
    exec("UPDATE CNC_Usuario_Admin SET Adm_Codigo_Admin = 'A1' WHERE usu_nome_usuario = 'ana'");
    auto* copia = abreCopia(QStringLiteral("ana"));
    ASSERT_TRUE(copia);
    escolhe("dcLojID", "1", copia);
    escolhe("dcLojDestino", "40000", copia);
    ASSERT_EQ(copia->dgLoja->model()->rowCount(), 1);
    // The only record offered is B2's (Betacard), following the access base.
    EXPECT_EQ(copia->dgLoja->texto(0, 1), "Betacard");
    ui.answer(ui::Answer::Ok);
    clica("cmdExecutar", copia);
    EXPECT_EQ(ui.lastBox().text, "O Processo de Replicação foi realizado com sucesso!");
    // Only B2 was copied, and ana is recorded as the one who changed it.
    EXPECT_EQ(linha("SELECT group_concat(Adm_Codigo_Admin), group_concat(Usuario_Altr) FROM CNC_Dados_Contabeis"
                    " WHERE Loj_Numero_Loja = 40000"),
              "B2|ana");
    // B2 has no parcel rows in store 1, so none are copied.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_Dados_Contabeis_Parc WHERE Loj_Numero_Loja = 40000"), 0);
}

// The fee grid as the register and the detail show it: every column with its heading whole
// and in sight, "#P" and the cash row "A Vista" first, the register in a fixed frame.
TEST_F(ConsultaImpressaoCopiaTest, GradeDeTarifasInteiraNoCadastroENoDetalhe)
{
    ASSERT_TRUE(abre("mnuCadDadosCont", kSqlServerAlias));
    auto* janela = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    ASSERT_TRUE(janela);
    const Qt::WindowFlags flags = janela->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Together with the two hints above, the register's frame can be neither minimized, maximized
    // nor resized.
    EXPECT_TRUE(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint)) << "the user cannot resize it";
    auto* tarifas = w<GradeTarifa>("flgTarifa");
    QApplication::processEvents();
    EXPECT_EQ(fnTextosCortados(*janela), QStringList());
    // The grid starts scrolled fully left, so the first columns are in view.
    EXPECT_EQ(tarifas->horizontalScrollBar()->value(), 0) << "#P and A Vista in sight";
    fecha();

    principal = std::make_unique<JanelaPrincipal>(QStringLiteral("Raizu"), QString::fromLatin1(kSqlServerAlias));
    int detalhes = 0;
    ui.onModal([&](QDialog& consulta) {
        escolhe("dcAdmID", "A1", &consulta);
        clica("cmdLocalizar", &consulta);
        QApplication::processEvents();
        // The inquiry grid also shows every text whole once its search has filled it.
        EXPECT_EQ(fnTextosCortados(consulta), QStringList());
        ui.onModal([&](QDialog& detalhe) {
            ++detalhes;
            QApplication::processEvents();
            EXPECT_EQ(fnTextosCortados(detalhe), QStringList());
        });
        clica("cmdDetalhe", &consulta);
    });
    ASSERT_TRUE(principal->escolhe(2630));
    EXPECT_EQ(detalhes, 1);
}
