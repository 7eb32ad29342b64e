/*
 * Common behaviour tests run against every register form, each parameterized by a pair of case and
 * alias. A CasoCadastro supplies fixture rows, the menu item, control names, SQL to count and read
 * rows, expected messages and callbacks that fill the form. SetUp loads the rows and opens the
 * register through its menu. Each test then clicks the form's buttons and checks intModo, the
 * enabled pattern of five buttons, the message boxes and the table. nosDoisDialetos pairs each
 * case with both aliases, and nomeDoCaso names each instance.
 */
#include "registers/ComportamentoCadastro.h"

#include "dbengine/FailureHook.h"
#include "platform/report/ReportControl.h"
#include "shell/widgets/GradeDados.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

const QString kNaoEncontrado = QStringLiteral("Nenhum registro foi encontrado!");
const QString kPergunta = QStringLiteral("Deseja realmente excluir este registro?");

} // namespace

// A test program of the registers without registers of its own yet instantiates nothing.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ComportamentoCadastro);

// CasoNoDialeto keeps a pointer to its case, so the cases are copied into a static store that
// outlives the tests. Growing the outer vector moves the inner vectors, and a move keeps their
// buffers, so earlier pointers stay valid. Each case yields two entries: the QUOVEN_SQL one, then
// the QUOVEN_ORA one.
std::vector<CasoNoDialeto> nosDoisDialetos(const std::vector<CasoCadastro>& casos)
{
    // The cases live as long as the test program: the table is built once.
    static std::vector<std::vector<CasoCadastro>> guardados;
    guardados.push_back(casos);
    std::vector<CasoNoDialeto> todos;
    for (const CasoCadastro& c : guardados.back()) {
        todos.push_back({&c, "QUOVEN_SQL"});
        todos.push_back({&c, "QUOVEN_ORA"});
    }
    return todos;
}

std::string nomeDoCaso(const testing::TestParamInfo<CasoNoDialeto>& info)
{
    // For example, an alias ending in "ORA" gives "<nome>_ORA"; every other alias gives "_SQL".
    return std::string(info.param.caso->nome) + (QByteArray(info.param.alias).endsWith("ORA") ? "_ORA" : "_SQL");
}

void ComportamentoCadastro::SetUp()
{
    CadastroFixture::SetUp();
    // The rows go in before abre, so the form loads with them.
    executa(caso().linhas);
    ASSERT_TRUE(abre(caso().menu, GetParam().alias));
}

// One character per button in a fixed order: Localizar, Adiciona, Salvar, Cancelar, Excluir.
// "11000" is idle, "00111" is alteration and "00110" is inclusion.
QString ComportamentoCadastro::estado() const
{
    QString s;
    for (const char* nome : {"cmdLocalizar", "cmdAdiciona", "cmdSalvar", "cmdCancelar", "cmdExcluir"})
        s += w(nome)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

TEST_P(ComportamentoCadastro, LocalizaPelaChaveECancela)
{
    EXPECT_EQ(estado(), "11000") << "idle after load";
    // The display control's idle text, compared again after Cancelar.
    const QString vazio = w<QLineEdit>(caso().controle)->text();
    caso().daChave(*this);
    clica("cmdLocalizar");
    // The modes these tests observe are 0 idle, 1 inclusion and 2 alteration.
    EXPECT_EQ(form->intModo, 2);
    EXPECT_EQ(w<QLineEdit>(caso().controle)->text(), caso().mostra);
    EXPECT_EQ(estado(), "00111") << "alteration: the located row can be saved, cancelled and deleted";
    EXPECT_FALSE(w(caso().chave)->isEnabled()) << "the located key cannot be changed";
    EXPECT_TRUE(ui.boxes().empty()) << ui.lastBox().text.toStdString();

    clica("cmdCancelar");
    EXPECT_EQ(form->intModo, 0);
    EXPECT_EQ(estado(), "11000");
    EXPECT_EQ(w<QLineEdit>(caso().controle)->text(), vazio) << "Cancelar empties the form";
}

TEST_P(ComportamentoCadastro, BuscaComESemFiltroDevolveALinhaEscolhida)
{
    const int todas = conta(caso().sqlConta);
    // Leaving the search form with Sair chooses nothing.
    ui.onModal([&](QDialog& busca) {
        EXPECT_EQ(busca.objectName(), caso().busca);
        QTest::keyClick(&busca, Qt::Key_Escape);
        EXPECT_TRUE(busca.isVisible()) << "no button answers Escape";
        clica("cmdSair", &busca);
    });
    clica("cmdLocalizar");
    EXPECT_EQ(form->intModo, 0);

    ui.onModal([&](QDialog& busca) {
        EXPECT_EQ(colunaDaGrade(busca, caso().grade, caso().colunaGrade).size(), todas) << "every row at first";
        if (caso().filtro) {
            // The filter is typed when it is a line edit and chosen when it is a combo.
            const bool caixa = qobject_cast<QLineEdit*>(w(caso().filtro, &busca)) != nullptr;
            const auto filtra = [&](const QString& valor) {
                if (caixa)
                    digita(caso().filtro, valor, &busca);
                else
                    escolhe(caso().filtro, valor, &busca);
                clica("cmdLocalizar", &busca);
            };
            filtra(caso().filtroComLinhas);
            EXPECT_EQ(colunaDaGrade(busca, caso().grade, caso().colunaGrade).size(), caso().linhasFiltradas);
            // A filter that matches nothing: the notice, nothing to choose; Limpar brings all back.
            ui.answer(ui::Answer::Ok);
            filtra(caso().filtroSemLinhas);
            EXPECT_EQ(ui.lastBox().text, kNaoEncontrado);
            EXPECT_FALSE(w<QPushButton>("cmdSelecionar", &busca)->isEnabled());
            EXPECT_FALSE(w(caso().grade, &busca)->isEnabled());
            clica("cmdLimpar", &busca);
            if (caixa)
                clica("cmdLocalizar", &busca); // a box filters in the database: Limpar only empties it
            EXPECT_EQ(colunaDaGrade(busca, caso().grade, caso().colunaGrade).size(), todas);
            EXPECT_TRUE(w<QPushButton>("cmdSelecionar", &busca)->isEnabled());
        }
        escolheNaGrade(busca, caso().grade, caso().colunaGrade, caso().textoGrade);
    });
    clica("cmdLocalizar");
    EXPECT_EQ(form->intModo, 2);
    EXPECT_EQ(w<QLineEdit>(caso().controle)->text(), caso().mostra);
    // Choosing from the search form leaves the three key fields empty.
    EXPECT_TRUE(form->strKey.isEmpty() && form->strKey1.isEmpty() && form->strKey2.isEmpty());
}

TEST_P(ComportamentoCadastro, IncluiDepoisDosObrigatoriosEDaDuplicidade)
{
    const int antes = conta(caso().sqlConta);
    clica("cmdAdiciona");
    EXPECT_EQ(form->intModo, 1);
    EXPECT_EQ(estado(), "00110") << "nothing to delete in inclusion";
    EXPECT_TRUE(w(caso().chave)->isEnabled());

    // Each refusal is answered Ok. The missing-field box carries the Information icon, while the
    // duplicate box carries Exclamation under "Atenção!" and keeps the form in inclusion.
    ui.answer(ui::Answer::Ok);
    caso().semObrigatorio(*this);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, caso().msgObrigatorio);
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Information);

    ui.answer(ui::Answer::Ok);
    caso().duplicada(*this);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, caso().msgDuplicada);
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Exclamation);
    EXPECT_EQ(ui.lastBox().title, "Atenção!");
    EXPECT_EQ(form->intModo, 1);
    EXPECT_EQ(conta(caso().sqlConta), antes) << "refusals write nothing";

    ui.answer(ui::Answer::Ok);
    caso().nova(*this);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, caso().msgIncluido);
    EXPECT_EQ(linha(caso().sqlNova), caso().esperadoNova);
    EXPECT_EQ(conta(caso().sqlConta), antes + 1);
    EXPECT_EQ(form->intModo, 0);
    EXPECT_EQ(estado(), "11000");
}

TEST_P(ComportamentoCadastro, AlteraALinhaLocalizada)
{
    caso().daChave(*this);
    clica("cmdLocalizar");
    caso().altera(*this);
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(linha(caso().sqlLinha), caso().esperadoAlterada);
    EXPECT_EQ(form->intModo, 0);
    EXPECT_EQ(estado(), "11000");
}

TEST_P(ComportamentoCadastro, AlteracaoDeLinhaMudadaNoMeioTempoERecusada)
{
    // Cases with an empty sqlVencida skip this test.
    if (caso().sqlVencida.isEmpty())
        GTEST_SKIP() << "the register's rows carry no timestamp";
    caso().daChave(*this);
    clica("cmdLocalizar");
    const QString antes = linha(caso().sqlLinha);
    // Changes the located row behind the form, so the save is refused, the row is unchanged and
    // the form stays in alteration.
    exec(caso().sqlVencida);
    caso().altera(*this);
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_TRUE(ui.lastBox().text.endsWith("Registro alterado por outro usuário.")) << ui.lastBox().text.toStdString();
    EXPECT_EQ(ui.lastBox().title, "Erro");
    EXPECT_EQ(form->intModo, 2) << "the form keeps the change for the user";
    EXPECT_EQ(linha(caso().sqlLinha), antes);
}

TEST_P(ComportamentoCadastro, AlteracaoQueFalhaGuardaALinhaLocalizadaParaExcluir)
{
    // The scope holds the failure hook for this test, and failNext makes the next call of the
    // case's update procedure fail.
    dbengine::FailureHook::Scope falhas;
    caso().daChave(*this);
    clica("cmdLocalizar");
    caso().altera(*this);
    dbengine::FailureHook::failNext(caso().procAlteracao);
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().title, "Erro");
    EXPECT_EQ(form->intModo, 2);

    // After the failed save, Excluir still deletes the row that was located.
    const int antes = conta(caso().sqlConta);
    ui.answer(ui::Answer::Yes);
    clica("cmdExcluir");
    EXPECT_EQ(conta(caso().sqlConta), antes - 1);
    EXPECT_TRUE(linha(caso().sqlLinha).isEmpty()) << "the located row is the one deleted";
}

TEST_P(ComportamentoCadastro, ExcluiSoDepoisDoSim)
{
    const int antes = conta(caso().sqlConta);
    caso().daChave(*this);
    clica("cmdLocalizar");

    ui.answer(ui::Answer::No);
    clica("cmdExcluir");
    EXPECT_EQ(ui.lastBox().text, kPergunta);
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Question);
    EXPECT_EQ(form->intModo, 2);
    EXPECT_EQ(conta(caso().sqlConta), antes);

    ui.answer(ui::Answer::Yes);
    clica("cmdExcluir");
    EXPECT_EQ(conta(caso().sqlConta), antes - 1);
    EXPECT_TRUE(linha(caso().sqlLinha).isEmpty());
    EXPECT_EQ(form->intModo, 0);
    EXPECT_EQ(estado(), "11000");
    // Two boxes, both the delete question, one answered No and one Yes; no box follows the delete.
    EXPECT_EQ(ui.boxes().size(), 2u) << "no message after the delete";
}

TEST_P(ComportamentoCadastro, ImprimeOCadastroInteiro)
{
    // A case without a report expects the print button hidden.
    if (caso().relatorio.isEmpty()) {
        EXPECT_FALSE(w<QPushButton>("cmdImprime")->isVisible());
        return;
    }
    const bool oracle = QByteArray(GetParam().alias).endsWith("ORA");
    QDir().mkpath(path("Relatorios"));
    // The report file is copied from QUOVEN_SOURCE_DIR/reports into Relatorios under the test
    // path, with an _ORA or _SQL suffix for the alias; the run must use that file, write the PDF
    // and count one record per row of sqlConta.
    const QString arquivo = caso().relatorio + (oracle ? "_ORA" : "_SQL") + ".rpt";
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("QUOVEN_SOURCE_DIR") + "/reports/" + caso().relatorio + ".rpt",
                            path("Relatorios/" + arquivo)));
    auto* relatorio = form->findChild<ReportControl*>("rptRelatorio");
    ASSERT_TRUE(relatorio);
    relatorio->setOutputFile(path("cadastro.pdf"));
    clica("cmdImprime");
    EXPECT_TRUE(ui.boxes().empty()) << ui.lastBox().text.toStdString();
    EXPECT_TRUE(QFile::exists(path("cadastro.pdf")));
    EXPECT_TRUE(relatorio->lastRun().reportFile.endsWith(arquivo));
    EXPECT_TRUE(relatorio->lastRun().windowTitle.endsWith(" (Visualização)"));
    EXPECT_EQ(relatorio->lastRun().records, conta(caso().sqlConta));
    EXPECT_EQ(form->intModo, 0);
}
