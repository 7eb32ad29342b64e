#include "manual/ManualFixture.h"

#include "concil/frmConcilCons.h"
#include "dbengine/FailureHook.h"
#include "manual/EscritaConcil.h"
#include "manual/frmConcilManual.h"
#include "platform/clock/Clock.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/widgets/CaixaMultilinha.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "shell/widgets/ListaMarcacao.h"
#include "support/CancelaProgresso.h"
#include "support/JanelaPrincipal.h"

#include <QCheckBox>
#include <QLabel>
#include <QCoreApplication>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <iostream>
#include <memory>

namespace {

// The transactions the fixture adds for the runs that are stopped midway, each a row of the
// inquiry's list: 1 to kGeradas, NSUs 5001 and on, paid in an open month.
constexpr int kGeradas = 400;
// The row of the list at which those runs are stopped: the rows before it are written.
constexpr int kLinhaDoMeio = 40;

const QDateTime kAgora(QDate(2024, 3, 5), QTime(10, 0));

} // namespace

// The user's way to a mode "C" run: the reconciliation inquiry from the menu, its list,
// "&Conciliar" answered Yes; the dialog of this subsystem reconciles every row of the list,
// driving the list's progress bar.
class ListaConcilTest : public ManualFixture, public ::testing::WithParamInterface<dbengine::Dialect> {
public:
    // The inquiry opened from the menu searches every transaction; its list's "&Conciliar",
    // Yes, reconciles them all in EF with "DL" (justification 2, "Duplicidade na lista").
    // aCadaLinha gets each value of the list's progress bar as the run reaches that row;
    // depois looks at the list once the dialog has returned. The box that closes the run is
    // answered; the dialog, when it stays open, is closed. A static routine, so that a
    // process of its own runs it too (ListaConcilMorta).
    static void conciliaTodas(UiScript& ui, JanelaPrincipal& principal, const std::function<void(int)>& aCadaLinha,
                              const std::function<void(QDialog&)>& depois = {})
    {
        ASSERT_TRUE(principal.escolhe(4300)); // "Consulta Conciliação", or "Por Transação/Parcela" with lots
        auto* consulta = principal.formAtivo<frmConcilCons>();
        ASSERT_TRUE(consulta);
        for (const char* marca : {"chkPeriodo", "chkPeriodoContab", "chkIntervaloPagto", "chkIntervaloPagtoAdm"})
            w<QCheckBox>(consulta, marca)->setChecked(false);
        ui.onModal([&](QDialog& lista) {
            QTest::mouseClick(w<QPushButton>(&lista, "cmdConciliar"), Qt::LeftButton);
            if (depois)
                depois(lista);
        });
        ui.answer(ui::Answer::Yes); // "Deseja aplicar a conciliação manual em todas as transações ..."
        ui.onModal([&](QDialog& d) {
            auto& dialogo = static_cast<frmConcilManual&>(d);
            foca(dialogo.lstConciliacao);
            dialogo.lstConciliacao->topLevelItem(3)->setCheckState(0, Qt::Checked); // EF
            foca(dialogo.dcConc);
            dialogo.dcConc->setBoundText(QStringLiteral("DL"));
            dialogo.dcJust->setBoundText(QStringLiteral("2"));
            foca(dialogo.txtDesc);
            digita(dialogo.txtDesc, QStringLiteral("Duplicidade na lista"));
            QObject::connect(w<QProgressBar>(fnListaConcilAberta(), "pgbProgresso"), &QProgressBar::valueChanged, aCadaLinha);
            QTest::mouseClick(dialogo.cmdConfirma, Qt::LeftButton);
        });
        ui.answer(ui::Answer::Ok);
        QTest::mouseClick(w<QPushButton>(consulta, "cmdLocalizar"), Qt::LeftButton);
    }

protected:
    void SetUp() override
    {
        ManualFixture::SetUp();
        entra(GetParam());
        sbLimpaRegistroForms();
        principal = std::make_unique<JanelaPrincipal>(QStringLiteral("Raizu"), gsSistema);
    }
    void TearDown() override
    {
        dbengine::FailureHook::clear();
        principal.reset();
        sbLimpaRegistroForms();
        grsConcilSel.reset();
        ManualFixture::TearDown();
    }

    // The kGeradas transactions of the runs stopped midway.
    void geraTransacoes() const
    {
        exec(QStringLiteral(
                 "INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, "
                 "Loj_Numero_Loja, Prod_Codigo, CSint_Tipo_Plano, CSint_Valor_Admin, CSint_Numero_Parcelas, CSint_Tipo_Captura, "
                 "CSint_Conc_Admin_Mov_Vendas, CSint_Conc_Admin_Mov_Financ, CSint_Conc_Admin_Mov_Banco, "
                 "CSint_Conc_Admin_Evt_Fut, CSint_Conc_Loja_Tef, Conc_Data_Lote, CSint_Data_Prev_Pag) "
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                 "SELECT 100 + i, 5000 + i, '01', printf('2024-03-%02d 14:%02d:00', 1 + i % 28, i % 60), 11, 'CC', '01', 10, 1, "
                 "'01', '  ', '  ', '  ', '  ', '  ', '2024-03-05 00:00:00', '2024-04-04 00:00:00' FROM n; "
                 "INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Data_Contabil, CParc_Valor_Parcela, "
                 "CParc_Conc_Admin_Mov_Financ, CParc_Conc_Admin_Mov_Banco) "
                 "SELECT Conc_Id, 1, '2024-04-04 00:00:00', 10, '  ', '  ' FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id > 100")
                 .arg(kGeradas));
    }

    std::unique_ptr<JanelaPrincipal> principal;
};

TEST_P(ListaConcilTest, ConciliarTodasAsTransacoesDaLista)
{
    // The progress bar takes the place of the grid and the status bar while the rows are
    // worked through.
    bool progressoVisto = false;
    conciliaTodas(
        ui, *principal,
        [&](int) {
            auto* lista = fnListaConcilAberta();
            progressoVisto = w<QProgressBar>(lista, "pgbProgresso")->isVisible()
                && !w<QStatusBar>(lista, "stBar")->isVisible() && !w<GradeDados>(lista, "dgCons")->isVisible();
        },
        [&](QDialog& lista) {
            EXPECT_EQ(w<GradeDados>(&lista, "dgCons")->model()->rowCount(), 4);
            EXPECT_FALSE(w<QPushButton>(&lista, "cmdExportar")->isEnabled()); // the rows were not read again
            EXPECT_TRUE(w<QStatusBar>(&lista, "stBar")->isVisible());
            EXPECT_TRUE(w<GradeDados>(&lista, "dgCons")->isVisible());
            EXPECT_FALSE(w<QProgressBar>(&lista, "pgbProgresso")->isVisible());
        });

    EXPECT_TRUE(progressoVisto);
    // 1003 is paid in a closed month: the run says so instead of a plain success.
    EXPECT_EQ(ui.lastBox().text.toStdString(),
              (QStringLiteral("Atualização realizada em parte: 3 de 4 conciliações gravadas.\r\rNão conciliadas:\r"
                              "NSU 1003 (01, 07/03/2024 12:00:00) EF: ")
               + manual::mensagem::PeriodoFechado
               + QStringLiteral("\r\rPara atualizar as informações do grid, refaça a consulta."))
                  .toStdString());
    EXPECT_EQ(coluna("SELECT Conc_Id || CSint_Conc_Admin_Evt_Fut FROM CNC_CONCIL_TRANSACAO ORDER BY Conc_Id"),
              QStringLiteral("1DL|2DL|3  |4DL"));
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM CNC_CONCIL_MANUAL"), QStringLiteral("1"));
}

// The run is one transaction under the progress window: while it goes, the screen keeps
// answering (the window "Conciliando..." shows, events are handled) and no other connection
// sees any of its rows; once it ends every row is written, under one header.
TEST_P(ListaConcilTest, UmaTransacaoSoVistaQuandoTermina)
{
    geraTransacoes();
    ui::setProgressDelay(0);
    QString janelaNaRun;
    QString noMeio;
    conciliaTodas(ui, *principal, [&](int linha) {
        if (linha == 1)
            QTimer::singleShot(0, [&] {
                const QDialog* janela = ProgressoConsulta::janelaAtual();
                const auto* texto = janela ? janela->findChild<QLabel*>(QStringLiteral("lblProgresso")) : nullptr;
                janelaNaRun = texto && janela->isVisible() ? texto->text().section(u' ', 0, 0) : QStringLiteral("nenhuma");
            });
        if (linha == kLinhaDoMeio)
            noMeio = coluna("SELECT COUNT(*) FROM CNC_CONCIL_MANUAL_TRANS") + u'/' + coluna("SELECT COUNT(*) FROM CNC_CONCIL_MANUAL");
    });
    EXPECT_EQ(janelaNaRun, QStringLiteral("Conciliando..."));
    EXPECT_EQ(noMeio, QStringLiteral("0/0"));
    EXPECT_TRUE(ui.lastBox().text.startsWith(QStringLiteral("Atualização realizada em parte: %1 de %2 conciliações gravadas.")
                                                 .arg(kGeradas + 3)
                                                 .arg(kGeradas + 4)))
        << ui.lastBox().text.toStdString();
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM CNC_CONCIL_TRANSACAO WHERE CSint_Conc_Admin_Evt_Fut = 'DL'"),
              QString::number(kGeradas + 3));
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM CNC_CONCIL_MANUAL_TRANS"), QString::number(kGeradas + 3));
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM CNC_CONCIL_MANUAL"), QStringLiteral("1"));
}

// The user's "Cancelar" on the run's progress window midway takes back every row written.
TEST_P(ListaConcilTest, CanceladaNoMeioNadaGrava)
{
    geraTransacoes();
    const QStringList antes = retrato();
    int linhaAtual = 0;
    const CancelaProgresso cancela([&] { return linhaAtual >= kLinhaDoMeio; });
    conciliaTodas(ui, *principal, [&](int linha) { linhaAtual = linha; });
    EXPECT_TRUE(cancela.cancelou());
    EXPECT_GE(linhaAtual, kLinhaDoMeio);
    EXPECT_LT(linhaAtual, kGeradas);
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Conciliação cancelada: nada foi gravado."));
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Information);
    EXPECT_EQ(retrato(), antes);
}

// The database undoes the run's whole transaction as a row is written (a full disk): the run
// stops there, nothing of it stays, none of the later rows is written on its own, and the
// error box says that nothing was saved.
TEST_P(ListaConcilTest, TransacaoDesfeitaNoMeioNadaGrava)
{
    geraTransacoes();
    const QStringList antes = retrato();
    int ultimaLinha = 0;
    conciliaTodas(ui, *principal, [&](int linha) {
        ultimaLinha = linha;
        if (linha == kLinhaDoMeio)
            dbengine::FailureHook::failNext(QStringLiteral("CNC_Concil_Manual_Trans_Inc"), 1,
                                            dbengine::FailureHook::Kind::DiskFull);
    });
    const QString texto = ui.lastBox().text;
    EXPECT_LE(ultimaLinha, kLinhaDoMeio + 1); // the row failed, or the next when that one wrote no link
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Critical);
    EXPECT_TRUE(texto.startsWith(FraseErro::Operacao + QStringLiteral("\r\rErro ("))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("database or disk is full"))) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\r") + manual::mensagem::TransacaoDesfeita)) << texto.toStdString();
    EXPECT_EQ(retrato(), antes);
}

// The program ended midway (killed; as on a power cut): nothing of the run stays, and the
// base takes writes again at once. The run goes in a process of its own (ListaConcilMorta),
// which says when it is midway and is killed there.
TEST_P(ListaConcilTest, MortaNoMeioNadaGrava)
{
    geraTransacoes();
    const QStringList antes = retrato();
    principal.reset();
    goConexao.reset();

    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QUOVEN_HOME"), folder());
    ambiente.insert(QStringLiteral("QUOVEN_MORTA_ALIAS"), gsSistema);
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ListaConcilMorta.*")});
    QByteArray saida;
    while (!saida.contains("QUOVEN_NO_MEIO") && processo.waitForReadyRead(300000))
        saida += processo.readAllStandardOutput();
    ASSERT_TRUE(saida.contains("QUOVEN_NO_MEIO")) << saida.toStdString();
    // Midway the rows before this one are written in the run's transaction, if anywhere.
    processo.kill();
    ASSERT_TRUE(processo.waitForFinished(60000));
    EXPECT_EQ(processo.exitStatus(), QProcess::CrashExit);

    EXPECT_EQ(retrato(), antes);
    exec(QStringLiteral("UPDATE CNC_CONCIL_TRANSACAO SET CSint_Conc_Loja_Tef = 'CM' WHERE Conc_Id = 101"));
    EXPECT_EQ(coluna("SELECT CSint_Conc_Loja_Tef FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id = 101"), QStringLiteral("CM"));
}

// The run of MortaNoMeioNadaGrava: reconciles every transaction of the list and, at the row
// kLinhaDoMeio, says so on its output and waits to be killed. Runs only when that test
// starts it as a process of its own.
TEST(ListaConcilMorta, ConciliaAteSerMorta)
{
    const QByteArray alias = qgetenv("QUOVEN_MORTA_ALIAS");
    if (alias.isEmpty())
        GTEST_SKIP() << "run by ListaConcilTest.MortaNoMeioNadaGrava";
    sbEntraNoAlias(QString::fromLatin1(alias));
    appclock::setFixedNow(kAgora);
    UiScript ui;
    JanelaPrincipal principal(QStringLiteral("Raizu"), gsSistema);
    ListaConcilTest::conciliaTodas(ui, principal, [](int linha) {
        if (linha < kLinhaDoMeio)
            return;
        std::cout << "QUOVEN_NO_MEIO" << std::endl;
        for (;;)
            QThread::sleep(1);
    });
    ADD_FAILURE() << "the run ended before the process was killed";
}

INSTANTIATE_TEST_SUITE_P(Dialetos, ListaConcilTest, ::testing::Values(dbengine::Dialect::SqlServer, dbengine::Dialect::Oracle));
