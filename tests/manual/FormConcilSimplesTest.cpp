/*
 * Drives the adjustment and receipt manual-reconciliation dialogs through a scripted modal loop,
 * once per SQL dialect. SetUp sets the global selection state that the dialogs read. In each test,
 * confirma fills the form and clicks Confirmar, and mostra runs that driver while the dialog is
 * modal and reports whether it closed itself. The tests then check the message box, the pbReload
 * flag and the tables, using coluna and the retrato snapshots. FailureHook makes one named step
 * fail, to show that a confirmation writes either everything or nothing.
 */
#include "manual/ManualFixture.h"

#include "dbengine/FailureHook.h"
#include "manual/frmConcilManualAjustes.h"
#include "manual/frmConcilManualRec.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/selecao/SelecaoAjustes.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/selecao/SelecaoRecebiveis.h"
#include "shell/widgets/CaixaMultilinha.h"
#include "shell/widgets/ComboDados.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// Compared exactly with the message text, so its \r breaks must match the dialog's own.
const QString kRealizada = QStringLiteral("Atualização realizada!\r\rPara atualizar as informações do grid, refaça a consulta.");
const QString kNaoRealizada =
    QStringLiteral("Conciliação não realizada. Possivelmente o período Contábil encontra-se Fechado.");

} // namespace

// The dialect parameter comes from INSTANTIATE_TEST_SUITE_P, so every TEST_P runs once for SQL
// Server and once for Oracle.
class FormConcilSimplesTest : public ManualFixture, public ::testing::WithParamInterface<dbengine::Dialect> {
protected:
    void SetUp() override
    {
        ManualFixture::SetUp();
        entra(GetParam());
        // "U" is the single-item mode. Individual tests switch to "C" (a list taken from
        // grsConcilSel) or "S" (the choices are handed back and nothing is written).
        gsModoConcil = QStringLiteral("U");
        // A payment in April falls in an open period. The tests use a February date to reach the
        // closed-period notice.
        ajuste(QStringLiteral("AJ1"), QDate(2024, 4, 4));
        gsRecAdm = QStringLiteral("01");
        gsRecLoja = QStringLiteral("11");
        gsRecDataPag = QStringLiteral("04/04/2024");
        giRecBanco = 341;
    }
    void TearDown() override
    {
        // Clears a failNext that never fired, so it cannot break the next test.
        dbengine::FailureHook::clear();
        // Only the mode "C" test fills this shared recordset; reset so later tests start without
        // it.
        grsConcilSel.reset();
        ManualFixture::TearDown();
    }

    static void ajuste(const QString& identificador, const QDate& pagamento)
    {
        gsCodAdm = QStringLiteral("01");
        gsAjNumeroRV = QStringLiteral("RV1");
        // Fixed selection date; it appears as 05/03/2024 in the partial-result notice.
        gdDataSelecao = QDateTime(QDate(2024, 3, 5), QTime());
        gdAjDataPag = pagamento.startOfDay();
        gsAjLoja = QStringLiteral("11");
        gsAjIdentificador = identificador;
    }

    // Picks the type (which loads the statuses), a status, the justification and types the
    // description; "" leaves a field alone. Then "&Confirmar".
    static void confirma(FormConcilSimples& d, bool tipo, const QString& status, const QString& just, const QString& descricao)
    {
        if (tipo) {
            d.cboDominio->setCurrentIndex(0);
            // QComboBox::activated is emitted only on user interaction, so after setCurrentIndex
            // it is emitted by hand to load the statuses as a real pick would.
            emit d.cboDominio->activated(0);
        }
        // An empty argument leaves the control untouched, so the validation tests can leave fields
        // blank.
        if (!status.isEmpty())
            d.dcConc->setBoundText(status);
        if (!just.isEmpty())
            d.dcJust->setBoundText(just);
        digita(d.txtDesc, descricao);
        QTest::mouseClick(d.cmdConfirma, Qt::LeftButton);
    }

    // Shows the dialog with a driver; true when it closed by itself.
    bool mostra(FormConcilSimples& d, std::function<void(FormConcilSimples&)> driver)
    {
        bool fechou = false;
        ui.onModal([&](QDialog&) {
            driver(d);
            // Checked right after the driver, while still inside the modal callback: an invisible
            // dialog means Confirmar closed it.
            fechou = !d.isVisible();
        });
        // Blocks until the dialog closes; ui.onModal runs the driver once it is shown.
        ui::showModal(&d);
        return fechou;
    }

    // Passing QString() as status leaves the status combo unset.
    bool confirmaAjuste(bool* reload = nullptr, const QString& status = QStringLiteral("AC"))
    {
        frmConcilManualAjustes d;
        // Left null when the test does not look at the reload flag.
        d.pbReload = reload;
        return mostra(d, [&](FormConcilSimples& f) {
            confirma(f, true, status, QStringLiteral("1"), QStringLiteral("Ajuste conferido"));
        });
    }
    bool confirmaRecebimento(bool* reload = nullptr)
    {
        frmConcilManualRec d;
        d.pbReload = reload;
        return mostra(d, [&](FormConcilSimples& f) {
            confirma(f, true, QStringLiteral("CM"), QStringLiteral("1"), QStringLiteral("Crédito conferido"));
        });
    }
};

TEST_P(FormConcilSimplesTest, AjusteModoUnico)
{
    bool reload = false;
    // No answer is queued and no box is expected, because a single adjustment in mode "U" confirms
    // silently.
    EXPECT_TRUE(confirmaAjuste(&reload));
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_TRUE(reload);
    // The header row gives type "MF" plus status "AC", and the linked line gives Aj_Id 1, so the
    // joined text is "MFAC:1".
    EXPECT_EQ(coluna("SELECT h.TCon_Tipo_Conciliacao || h.CMan_Status_Conciliacao || ':' || l.Aj_Id FROM CNC_CONCIL_MANUAL h "
                     "JOIN CNC_CONCIL_MANUAL_AJUSTE l ON l.CMan_Id_Conciliacao = h.CMan_Id_Conciliacao"),
              QStringLiteral("MFAC:1"));
    EXPECT_EQ(coluna("SELECT Aj_Conc_Admin_Mov_Financ FROM CNC_AJUSTES WHERE Aj_Id = 1"), QStringLiteral("AC"));
}

// A closed month, or a failure at any step, leaves nothing of the confirmation written; the
// adjustment detail is told to reload all the same when the run ended in a notice.
TEST_P(FormConcilSimplesTest, AjusteModoUnicoTudoOuNada)
{
    const QStringList antes = retrato();
    ajuste(QStringLiteral("AJ3"), QDate(2024, 2, 15));
    bool reload = false;
    ui.answer(ui::Answer::Ok);
    // Still true, since the dialog closes after the closed-period notice; the snapshot shows
    // nothing was written.
    EXPECT_TRUE(confirmaAjuste(&reload));
    EXPECT_EQ(ui.lastBox().text, kNaoRealizada);
    EXPECT_TRUE(reload);
    EXPECT_EQ(retrato(), antes);

    ajuste(QStringLiteral("AJ1"), QDate(2024, 4, 4));
    // Each named step fails once in turn. Every run must report that step in the message and leave
    // the snapshot unchanged.
    for (const char* passo : {"CNC_PEGA_PROX_ID_MAN", "SP_CNC_Concil_Manual_Inc", "CNC_CONS_FCONT",
                              "CNC_Concil_Manual_Ajustes_Inc", "CNC_ATU_CONCIL_MANUAL_AJ", "SP_CNC_ATU_STATUS_CONC_AJ"}) {
        SCOPED_TRACE(passo);
        dbengine::FailureHook::failNext(QString::fromLatin1(passo));
        ui.answer(ui::Answer::Ok);
        confirmaAjuste();
        EXPECT_TRUE(ui.lastBox().text.contains(QStringLiteral("Falha provocada pelo teste em %1.").arg(QLatin1String(passo))))
            << ui.lastBox().text.toStdString();
        EXPECT_EQ(retrato(), antes);
        dbengine::FailureHook::clear();
    }
}

// Mode "C" writes the adjustments until the first one that cannot be written, commits
// those, and says exactly what happened.
TEST_P(FormConcilSimplesTest, AjusteModoListaParaNoPrimeiroNaoGravado)
{
    gsModoConcil = QStringLiteral("C");
    // The CASE orders the rows as ids 1, 3, 2. Id 1 is written, id 3 (AJ3, closed period) stops
    // the run, and id 2 is never tried, giving "1 de 3" and "não tentados: 1".
    grsConcilSel = goConexao->ExecutarQuerySQL(
        QStringLiteral("SELECT Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja, Aj_Identificador "
                       "FROM CNC_AJUSTES ORDER BY CASE Aj_Id WHEN 3 THEN 2 WHEN 2 THEN 3 ELSE 1 END"),
        fnStrConexao(gsSistema, false));
    ui.answer(ui::Answer::Ok);
    EXPECT_TRUE(confirmaAjuste());
    EXPECT_EQ(ui.lastBox().text,
              QStringLiteral("Atualização realizada em parte: 1 de 3 ajustes conciliados.\r\rNão conciliadas:\r"
                             "RV RV1 (01, loja 11, 05/03/2024, AJ3): Período Contábil Fechado.\r\r"
                             "Ajustes seguintes não tentados: 1.\r\r"
                             "Para atualizar as informações do grid, refaça a consulta."));
    // The unwritten adjustments keep their blank, space-padded status, and id 1 holds "AC".
    EXPECT_EQ(coluna("SELECT Aj_Id || Aj_Conc_Admin_Mov_Financ FROM CNC_AJUSTES ORDER BY Aj_Id"), QStringLiteral("1AC|2  |3  "));
    // The run advances the shared recordset to its end.
    EXPECT_TRUE(grsConcilSel->eof());

    // Nothing to write: the notice, and nothing stays.
    grsConcilSel = goConexao->ExecutarQuerySQL(
        QStringLiteral("SELECT Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja, Aj_Identificador "
                       "FROM CNC_AJUSTES WHERE Aj_Id = 0"),
        fnStrConexao(gsSistema, false));
    const QStringList antes = retrato();
    ui.answer(ui::Answer::Ok);
    EXPECT_TRUE(confirmaAjuste());
    EXPECT_EQ(ui.lastBox().text, kNaoRealizada);
    EXPECT_EQ(retrato(), antes);
}

// The receipt goes with its forecasts, all in one transaction.
TEST_P(FormConcilSimplesTest, RecebimentoComSuasPrevisoes)
{
    bool reload = false;
    ui.answer(ui::Answer::Ok);
    EXPECT_TRUE(confirmaRecebimento(&reload));
    EXPECT_EQ(ui.lastBox().text, kRealizada);
    EXPECT_EQ(ui.lastBox().title, QStringLiteral("Atenção"));
    EXPECT_TRUE(reload);
    // The receipt and its forecast both receive the chosen status "CM".
    EXPECT_EQ(coluna("SELECT Rec_Concil_Bancaria FROM CNC_RECEBIMENTO"), QStringLiteral("CM"));
    EXPECT_EQ(coluna("SELECT PRec_Concil_Bancaria FROM CNC_PREVISAO_RECEBIMENTO"), QStringLiteral("CM"));
    // The receipt header uses type "MB" and records store 11 with the payment date as stored.
    EXPECT_EQ(coluna("SELECT h.TCon_Tipo_Conciliacao || ':' || l.Loj_Numero_Loja || ':' || l.Rec_Data_Pag "
                     "FROM CNC_CONCIL_MANUAL h JOIN CNC_CONCIL_MANUAL_REC l ON l.CMan_Id_Conciliacao = h.CMan_Id_Conciliacao"),
              QStringLiteral("MB:11:2024-04-04 00:00:00"));
}

TEST_P(FormConcilSimplesTest, RecebimentoTudoOuNada)
{
    const QStringList antes = retrato();
    // The same all-or-nothing check with the receipt's step names.
    for (const char* passo : {"CNC_PEGA_PROX_ID_MAN", "SP_CNC_Concil_Manual_Inc", "CNC_CONS_FCONT", "CNC_ATU_STATUS_CONC_REC",
                              "SP_CNC_Concil_Manual_Rec_Inc", "SP_CONCILIA_RECEBIMENTO"}) {
        SCOPED_TRACE(passo);
        dbengine::FailureHook::failNext(QString::fromLatin1(passo));
        bool reload = false;
        ui.answer(ui::Answer::Ok);
        confirmaRecebimento(&reload);
        EXPECT_TRUE(ui.lastBox().text.contains(QStringLiteral("Falha provocada pelo teste em %1.").arg(QLatin1String(passo))))
            << ui.lastBox().text.toStdString();
        EXPECT_EQ(retrato(), antes);
        dbengine::FailureHook::clear();
    }
    // A February payment date falls in a closed period.
    gsRecDataPag = QStringLiteral("04/02/2024");
    ui.answer(ui::Answer::Ok);
    confirmaRecebimento();
    EXPECT_EQ(ui.lastBox().text, kNaoRealizada);
    EXPECT_EQ(retrato(), antes);
}

// Mode "S": the choices come back and nothing is written; "C" is no mode of the receipt
// dialog; the checks come in their order and the status may be left empty.
TEST_P(FormConcilSimplesTest, SelecaoModoInvalidoEVerificacoes)
{
    const QStringList antes = retrato();
    gsModoConcil = QStringLiteral("S");
    frmConcilManualRec rec;
    EXPECT_TRUE(mostra(rec, [](FormConcilSimples& f) {
        confirma(f, true, QStringLiteral("DV"), QStringLiteral("2"), QStringLiteral("Tudo certo"));
    }));
    // Mode "S" stores every choice in the gsMassa globals, with "S" marking the confirmation, and
    // writes no rows.
    EXPECT_EQ(QStringList({gsMassaConfirmado, gsMassaTipos, gsMassaStatus, gsMassaJustificativa, gsMassaDescricao, gsMassaUsuario}),
              QStringList({"S", "MB", "DV", "2", "Tudo certo", "Raizu"}));

    gsModoConcil = QStringLiteral("C");
    ui.answer(ui::Answer::Ok);
    EXPECT_TRUE(confirmaRecebimento());
    // For the receipt dialog, mode "C" is rejected and gsMassaConfirmado is set to "N".
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("O modo de conciliação manual não é válido."));
    EXPECT_EQ(gsMassaConfirmado, QStringLiteral("N"));
    EXPECT_EQ(retrato(), antes);

    const struct {
        bool tipo;
        const char* just;
        const char* descricao;
        QString mensagem;
    } casos[] = {
        {false, "", "", QStringLiteral("Você deve digitar a Descrição!")},
        {false, "", "x", QStringLiteral("Você deve escolher uma justificativa!")},
        {false, "1", "x", QStringLiteral("Você deve escolher um Tipo de Conciliação!")},
    };
    for (const auto& caso : casos) {
        ui.answer(ui::Answer::Ok);
        frmConcilManualAjustes d;
        // After each warning the dialog must not close by itself.
        EXPECT_FALSE(mostra(d, [&](FormConcilSimples& f) {
            confirma(f, caso.tipo, {}, QString::fromLatin1(caso.just), QString::fromLatin1(caso.descricao));
        }));
        EXPECT_EQ(ui.lastBox().text, caso.mensagem);
    }
    gsModoConcil = QStringLiteral("U");
    EXPECT_TRUE(confirmaAjuste(nullptr, QString()));
    // Confirmed with no status, the header's status is null or blank, so the bracketed text is
    // "[]".
    EXPECT_EQ(coluna("SELECT '[' || TRIM(IFNULL(CMan_Status_Conciliacao, '')) || ']' FROM CNC_CONCIL_MANUAL"), QStringLiteral("[]"));
}

INSTANTIATE_TEST_SUITE_P(Dialetos, FormConcilSimplesTest,
                         ::testing::Values(dbengine::Dialect::SqlServer, dbengine::Dialect::Oracle));
