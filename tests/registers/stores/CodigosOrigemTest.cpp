// The origin-code register's own rules: the code grid written with the keyboard, the
// inclusion (every row at its place from 0, blank rows included) and the alteration (the
// codes that are not blank, from 1), each in one transaction, and the read-only inquiry of
// the main menu.

#include "registers/CadastroFixture.h"
#include "registers/stores/GradeTeclado.h"
#include "support/LinhasCadastrosLojas.h"
#include "registers/stores/SetasLinhas.h"
#include "registers/stores/frm_Cad_CodOrigem.h"

#include "dbengine/FailureHook.h"
#include "platform/report/ReportControl.h"
#include "shell/mdi/MDIMain.h"
#include "shell/widgets/GradeDados.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using cadlojas::GradeTeclado;

class CodigosOrigemTest : public CadastroFixture, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        CadastroFixture::SetUp();
        executa(linhasCadastrosLojas());
        ASSERT_TRUE(abre("MnuCodOrigem", GetParam()));
    }
    GradeTeclado* grade() const { return w<GradeTeclado>("flgOrigem"); }
    QStringList codigos() const { return static_cast<frm_Cad_CodOrigem_1*>(form.data())->codigos(); }
    // Keys as the user presses them on the current cell: characters, "\b" Backspace,
    // "\x7f" Delete, "\n" Enter.
    void teclas(int linha, const QString& texto) const
    {
        grade()->setFocus();
        grade()->setCurrentCell(linha, 1);
        for (const QChar c : texto) {
            const Qt::Key tecla = c == u'\b' ? Qt::Key_Backspace
                                  : c == u'\x7f' ? Qt::Key_Delete
                                  : c == u'\n'   ? Qt::Key_Return
                                  : c == u'.'    ? Qt::Key_Period
                                                 : Qt::Key_unknown;
            const QString textoTecla = (tecla == Qt::Key_unknown || tecla == Qt::Key_Period) ? QString(c) : QString();
            QKeyEvent evento(QEvent::KeyPress, tecla, Qt::NoModifier, textoTecla);
            QApplication::sendEvent(grade(), &evento);
        }
    }
    void linhas(int n) const
    {
        while (grade()->rowCount() < n)
            w<cadlojas::SetasLinhas>("updOrigem")->stepBy(-1);
    }
    QString lista(const QString& adm, int loja) const
    {
        return linha(QStringLiteral("SELECT COALESCE(group_concat(AdmLj_Posicao || ':' || COALESCE(AdmLj_Codigo_Origem, ''), ','), '') FROM "
                                    "(SELECT * FROM CNC_ADMIN_LOJA_ORIGEM WHERE Adm_Codigo_Admin = '%1' AND Loj_Numero_Loja = %2 "
                                    "ORDER BY AdmLj_Posicao)")
                         .arg(adm)
                         .arg(loja));
    }
};

} // namespace

TEST_P(CodigosOrigemTest, GradeEscritaComOTeclado)
{
    clica("cmdAdiciona");
    ASSERT_EQ(grade()->rowCount(), 1);
    linhas(3);
    EXPECT_EQ(grade()->texto(2, 0), "3") << "rows are numbered";
    teclas(0, "abcdefghijklmno1");
    EXPECT_EQ(codigos().value(0), "abcdefghijklmno") << "a code holds 15 characters";
    teclas(1, "B-2 é");
    teclas(2, "C");
    EXPECT_EQ(codigos(), QStringList({"abcdefghijklmno", "B2", "C"}));
    teclas(1, ".");
    EXPECT_EQ(codigos(), QStringList({"abcdefghijklmno", "C"})) << "a period empties the code and closes the gap";
    teclas(1, "\b\b");
    EXPECT_EQ(codigos(), QStringList({"abcdefghijklmno"})) << "Backspace on an empty code closes the gap too";
    teclas(0, "\x7f");
    EXPECT_EQ(codigos(), QStringList({""})) << "the only row stays";

    // The spinner and Shift+Insert/Delete add and remove rows; one row always stays.
    QTest::keyClick(grade(), Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(grade(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(grade()->rowCount(), 3);
    w<cadlojas::SetasLinhas>("updOrigem")->stepBy(1);
    QTest::keyClick(grade(), Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(grade(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(grade()->rowCount(), 1);

    // Enter goes down the codes and stays on the last one.
    linhas(2);
    teclas(0, "\n");
    EXPECT_EQ(grade()->currentRow(), 1);
    teclas(1, "\n");
    EXPECT_EQ(grade()->currentRow(), 1);
    EXPECT_EQ(grade()->currentColumn(), 1);
}

TEST_P(CodigosOrigemTest, InclusaoGravaCadaLinhaNaSuaPosicao)
{
    dbengine::FailureHook::Scope falhas;
    // The grid left at its single untouched row: that row, blank, at position 0.
    clica("cmdAdiciona");
    escolhe("dcAdmin", "B2");
    escolhe("dcLoja", "2");
    ui.answer(ui::Answer::Ok);
    comandosDoLog();
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi incluido com sucesso!");
    EXPECT_EQ(comandosDoLog().filter("SP_CNC_CODIGO_ORIGEM_INC").size(), 1);
    EXPECT_EQ(lista("B2", 2), "0:");

    // "A", blank middle rows and "B": every row at its place.
    clica("cmdAdiciona");
    escolhe("dcAdmin", "B2");
    escolhe("dcLoja", "3");
    linhas(4);
    teclas(0, "A");
    teclas(3, "B");
    dbengine::FailureHook::failNext(QStringLiteral("SP_CNC_CODIGO_ORIGEM_INC"), 2);
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().title, "Erro");
    EXPECT_EQ(form->intModo, 1);
    EXPECT_EQ(lista("B2", 3), "") << "a failure leaves no code written";

    dbengine::FailureHook::clear();
    ui.answer(ui::Answer::Ok);
    comandosDoLog();
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi incluido com sucesso!");
    const QStringList inclusoes = comandosDoLog().filter("SP_CNC_CODIGO_ORIGEM_INC");
    EXPECT_EQ(inclusoes.size(), 4) << inclusoes.join('\n').toStdString();
    EXPECT_EQ(lista("B2", 3), "0:A,1:,2:,3:B") << "blank middle rows keep their places";

    // Localizar shows the rows as they were written.
    escolhe("dcAdmin", "B2");
    escolhe("dcLoja", "3");
    clica("cmdLocalizar");
    EXPECT_EQ(codigos(), QStringList({"A", "", "", "B"}));
    clica("cmdCancelar");

    // Saving the same pair again meets the duplicate check.
    clica("cmdAdiciona");
    escolhe("dcAdmin", "B2");
    escolhe("dcLoja", "3");
    teclas(0, "Z");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "Já existe um registro com essa Loja e Administradora Cadastradas!");
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Exclamation);
    EXPECT_EQ(lista("B2", 3), "0:A,1:,2:,3:B");
}

TEST_P(CodigosOrigemTest, AlteracaoTrocaALista)
{
    dbengine::FailureHook::Scope falhas;
    escolhe("dcAdmin", "A1");
    escolhe("dcLoja", "1");
    clica("cmdLocalizar");
    ASSERT_EQ(form->intModo, 2);
    EXPECT_EQ(codigos(), QStringList({"X1", "X2"}));
    EXPECT_FALSE(w("dcAdmin")->isEnabled());
    linhas(4);
    teclas(3, "X3");
    teclas(0, "\b\b");
    EXPECT_EQ(codigos(), QStringList({"", "X2", "", "X3"}));

    // A failing insert rolls the delete back: the pair keeps its former codes.
    dbengine::FailureHook::failNext(QStringLiteral("SP_CNC_CODIGO_ORIGEM_INC"));
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().title, "Erro");
    EXPECT_EQ(lista("A1", 1), "1:X1,2:X2");
    EXPECT_EQ(form->intModo, 2);

    ui.answer(ui::Answer::Ok);
    comandosDoLog();
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(lista("A1", 1), "1:X2,2:X3") << "the codes that are not blank, numbered from 1";
    const QStringList escritos = comandosDoLog().filter("SP_CNC_CODIGO_ORIGEM");
    EXPECT_EQ(escritos.size(), 3) << "the delete and two inserts: " << escritos.join('\n').toStdString();

    // Every code emptied: the pair loses its codes.
    escolhe("dcAdmin", "A1");
    escolhe("dcLoja", "1");
    clica("cmdLocalizar");
    teclas(0, "\x7f");
    teclas(0, "\x7f");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(lista("A1", 1), "");
}

TEST_P(CodigosOrigemTest, ConsultaDoMenuSoMostra)
{
    ui.onModal([&](QDialog& consulta) {
        EXPECT_EQ(consulta.windowTitle(), "Consulta Códigos de Origem");
        EXPECT_EQ(colunaDaGrade(consulta, "dgCodigoOrigem", 2), QStringList({"X1", "X2"}));
        EXPECT_FALSE(w<QPushButton>("cmdSelecionar", &consulta)->isEnabled());
        digita("txtCodOrigem", "X2", &consulta);
        clica("cmdLocalizar", &consulta);
        EXPECT_EQ(colunaDaGrade(consulta, "dgCodigoOrigem", 2), QStringList({"X2"}));
        EXPECT_FALSE(w<QPushButton>("cmdSelecionar", &consulta)->isEnabled());
        clica("cmdLimpar", &consulta);
        EXPECT_FALSE(w<QPushButton>("cmdSelecionar", &consulta)->isEnabled());
        // Escape closes it, as it closes the menu's other inquiries.
        QTest::keyClick(w<QLineEdit>("txtCodOrigem", &consulta), Qt::Key_Escape);
        EXPECT_FALSE(consulta.isVisible());
    });
    QAction* item = MDIMain::existing()->item(QStringLiteral("MnuConsCodOrigem"));
    ASSERT_TRUE(item && item->isEnabled());
    item->trigger();
    EXPECT_EQ(form->intModo, 0);
    EXPECT_FALSE(frm_Cad_CodOrigem_2::bConsultaExternaCodOrigem);

    // Afterwards the edit form's Localizar gets the picker.
    ui.onModal([&](QDialog& busca) {
        EXPECT_EQ(busca.windowTitle(), "Localizar Cadastros de Codigos de Origem");
        escolheNaGrade(busca, "dgCodigoOrigem", 2, "X2");
    });
    clica("cmdLocalizar");
    EXPECT_EQ(form->intModo, 2);
    EXPECT_EQ(codigos(), QStringList({"X1", "X2"}));
}

// The inquiry opens with the focus in its list, as it should; from there Tab goes on to the
// buttons below and Shift+Tab back to the search button, wherever the current row stands,
// and the arrows still move from row to row.
TEST_P(CodigosOrigemTest, TabSaiDaListaDaConsulta)
{
    QStringList focos;
    ui.onModal([&](QDialog& consulta) {
        auto* lista = w<GradeDados>("dgCodigoOrigem", &consulta);
        ASSERT_EQ(lista->model()->rowCount(), 2);
        EXPECT_EQ(consulta.focusWidget(), lista);
        QTest::keyClick(lista, Qt::Key_Down);
        EXPECT_EQ(lista->currentIndex().row(), 1);
        QTest::keyClick(lista, Qt::Key_Tab);
        focos << consulta.focusWidget()->objectName();
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Backtab);
        focos << consulta.focusWidget()->objectName();
        EXPECT_EQ(lista->currentIndex().row(), 1);
        QTest::keyClick(lista, Qt::Key_Escape);
    });
    QAction* item = MDIMain::existing()->item(QStringLiteral("MnuConsCodOrigem"));
    ASSERT_TRUE(item && item->isEnabled());
    item->trigger();
    EXPECT_EQ(focos, QStringList({"cmdLimpar", "cmdLocalizar"}));
}

TEST_P(CodigosOrigemTest, ImprimeTodosOsCodigos)
{
    const bool oracle = QByteArray(GetParam()).endsWith("ORA");
    const QString arquivo = QStringLiteral("REL_CR_CODIGOS_DE_ORIGEM") + (oracle ? "_ORA" : "_SQL") + ".rpt";
    QDir().mkpath(path("Relatorios"));
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("QUOVEN_SOURCE_DIR") + "/reports/REL_CR_CODIGOS_DE_ORIGEM.rpt",
                            path("Relatorios/" + arquivo)));
    auto* relatorio = form->findChild<ReportControl*>("rptRelatorio");
    ASSERT_TRUE(relatorio);
    relatorio->setOutputFile(path("codigos.pdf"));
    clica("cmdImprime");
    EXPECT_TRUE(ui.boxes().empty()) << ui.lastBox().text.toStdString();
    EXPECT_TRUE(QFile::exists(path("codigos.pdf")));
    EXPECT_TRUE(relatorio->lastRun().reportFile.endsWith(arquivo));
    EXPECT_EQ(relatorio->lastRun().windowTitle, "Cadastro de Códigos de Origem (Visualização)");
    EXPECT_EQ(relatorio->lastRun().records, conta("SELECT COUNT(*) FROM CNC_ADMIN_LOJA_ORIGEM"));
}

INSTANTIATE_TEST_SUITE_P(Dialetos, CodigosOrigemTest, testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
