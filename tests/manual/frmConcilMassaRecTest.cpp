// The forecast mass grid as the receipt detail opens it ("&Conciliar", No): the receipt of
// 04/04/2024 through bank 341 and its two forecasts, RV1 (adjusted 92,00) and RV9 (adjusted
// 55,50); a receipt of 15/02/2024, a closed month, without forecasts.

#include "manual/MassaFixture.h"

#include "dbengine/FailureHook.h"
#include "manual/frmConcilManualRec.h"
#include "manual/frmConcilMassaRec.h"
#include "receivables/frmRec_Det.h"
#include "receivables/frmRecebimentos.h"
#include "shell/LoginState.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/selecao/SelecaoRecebiveis.h"
#include "shell/widgets/CaixaMultilinha.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "support/JanelaPrincipal.h"

#include <QComboBox>
#include <QDateEdit>

namespace {

const QString kRealizada = QStringLiteral("Atualização realizada!\r\rPara atualizar as informações do grid, refaça a consulta.");
const QString kNadaNovo = QStringLiteral("Conciliação não realizada: o recebimento e as previsões marcadas já estão conciliados "
                                         "com os mesmos dados. Nada foi gravado de novo.");

} // namespace

class frmConcilMassaRecTest : public MassaFixture {
protected:
    void SetUp() override
    {
        MassaFixture::SetUp();
        exec(QStringLiteral(
            "UPDATE CNC_PREVISAO_RECEBIMENTO SET PRec_Valor_Ajustado = 92;"
            "INSERT INTO CNC_PREVISAO_RECEBIMENTO (PRec_Id, Adm_Codigo_Admin, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag, "
            "Loj_Numero_Loja, Prod_Codigo, PRec_Banco, PRec_Valor_Bruto, PRec_Valor_Liquido, PRec_Valor_Credito, "
            "PRec_Valor_Ajustado, PRec_Concil_Bancaria) VALUES "
            "(2, '01', 'RV9', '2024-03-06 00:00:00', '2024-04-04 00:00:00', 11, 'CC', 341, 60, 55, 55, 55.5, '  ');"
            "INSERT INTO CNC_RECEBIMENTO (Adm_Codigo_Admin, Loj_Numero_Loja, Rec_Data_Pag, Rec_Banco, Rec_Valor_Credito, "
            "Rec_Concil_Bancaria) VALUES ('01', 11, '2024-02-15 00:00:00', 341, 10, '  ')"));
        gsRecAdm = QStringLiteral("01");
        gsRecLoja = QStringLiteral("11");
        giRecBanco = 341;
    }
    void TearDown() override
    {
        dbengine::FailureHook::clear();
        grsPRecRecebimento.reset();
        MassaFixture::TearDown();
    }

    // The receipt detail of the day, "&Conciliar", No: the grid opens and the driver works it.
    void pelaBaixa(const QString& dia, const std::function<void(frmConcilMassaRec&)>& driver)
    {
        gsRecDataPag = dia;
        frmRec_Det detalhe;
        ui.onModal([&](QDialog& form) {
            auto* massa = qobject_cast<frmConcilMassaRec*>(&form);
            ASSERT_TRUE(massa);
            driver(*massa);
        });
        ui.answer(ui::Answer::No);
        clica(detalhe, "cmdConciliar");
        EXPECT_FALSE(detalhe.bReload);
    }

    void concilia(frmConcilMassaRec& massa)
    {
        ui.onModal([](QDialog& d) {
            auto& dialogo = static_cast<frmConcilManualRec&>(d);
            dialogo.cboDominio->setCurrentIndex(0);
            emit dialogo.cboDominio->activated(0);
            dialogo.dcConc->setBoundText(QStringLiteral("CM"));
            dialogo.dcJust->setBoundText(QStringLiteral("1"));
            digita(dialogo.txtDesc, QStringLiteral("Extrato conferido"));
            QTest::mouseClick(dialogo.cmdConfirma, Qt::LeftButton);
        });
        ui.answer(ui::Answer::Ok);
        clica(massa, "cmdConciliar");
    }

    QString bancos() const
    {
        return coluna("SELECT 'REC' || Rec_Concil_Bancaria FROM CNC_RECEBIMENTO ORDER BY Rec_Data_Pag DESC") + '|'
            + coluna("SELECT PRec_Numero_RO || PRec_Concil_Bancaria FROM CNC_PREVISAO_RECEBIMENTO ORDER BY PRec_Id");
    }
};

TEST_P(frmConcilMassaRecTest, SearchesTicksAndReconcilesTheReceiptWithItsTickedForecasts)
{
    pelaBaixa(QStringLiteral("04/04/2024"), [&](frmConcilMassaRec& massa) {
        EXPECT_EQ(massa.windowTitle(), "Listagem - Conciliação em Massa de Previsões de Recebimentos");
        ASSERT_EQ(massa.fgCons->linhasDados(), 2);
        EXPECT_EQ(massa.fgCons->model()->columnCount(), 16);
        EXPECT_EQ(massa.fgCons->texto(1, 4), "05/03/24");
        EXPECT_EQ(massa.fgCons->texto(2, 9), "55.50");
        EXPECT_EQ(massa.fgCons->texto(2, 14), "5550");
        EXPECT_EQ(paineis(massa), QStringList({"Tot de reg.: 2", "Tot bruto: R$ 160,00", "Tot ajustado: R$ 147,50",
                                               "Tot crédito: R$ 147,00", "Tot líquido: R$ 147,00", "Tot marcado: R$ 0,00"}));
        marca(massa, 3, {QStringLiteral("RV9")});
        EXPECT_EQ(paineis(massa).last(), "Tot marcado: R$ 55,50");

        // "&Selecionar" hands the forecast's key to its detail, the dates with their century.
        QString chave;
        sbRegistraForm(QStringLiteral("frmPrevRec_Det"), {FormEntry::Show::Modal, [&chave] {
                           chave = QStringList({gsPRecAdm, gsPRecNumeroRO, gsPRecDataRO, gsPRecDataPag, gsPRecLoja}).join(u'|');
                           return new QDialog;
                       }});
        ui.onModal([](QDialog&) {});
        massa.fgCons->setCurrentIndex(massa.fgCons->model()->index(2, 3));
        clica(massa, "cmdSelecionar");
        EXPECT_EQ(chave, "01|RV9|06/03/2024|04/04/2024|11");

        // Enter in a date runs the search: a period without forecasts keeps the grid.
        massa.dtpInicial->setDate(QDate(2024, 4, 1));
        massa.dtpFinal->setDate(QDate(2024, 4, 3));
        foca(massa.dtpFinal);
        ui.answer(ui::Answer::Ok);
        QTest::keyClick(massa.dtpFinal, Qt::Key_Return);
        EXPECT_EQ(ui.lastBox().text, "Não foram encontrados registros!");
        EXPECT_EQ(massa.fgCons->quantidade(), 1);
        EXPECT_FALSE(grsPRecRecebimento);
        foca(massa.fgCons);
        EXPECT_FALSE(massa.cmdLocalizar->isDefault());

        // A wider period finds them again: new set, ticks and marked total reset.
        massa.dtpFinal->setDate(QDate(2024, 4, 30));
        clica(massa, "cmdLocalizar");
        ASSERT_TRUE(grsPRecRecebimento);
        EXPECT_EQ(massa.fgCons->linhasDados(), 2);
        EXPECT_EQ(massa.fgCons->quantidade(), 0);
        EXPECT_EQ(paineis(massa).first(), "Tot de reg.: 2");

        marca(massa, 3, {QStringLiteral("RV1")});
        concilia(massa);
        EXPECT_EQ(ui.lastBox().text, kRealizada);
        EXPECT_EQ(bancos(), "RECCM|REC  |RV1CM|RV9  ");
        EXPECT_EQ(coluna("SELECT h.TCon_Tipo_Conciliacao || h.CMan_Status_Conciliacao || ':' || l.Loj_Numero_Loja "
                         "FROM CNC_CONCIL_MANUAL h JOIN CNC_CONCIL_MANUAL_REC l ON l.CMan_Id_Conciliacao = h.CMan_Id_Conciliacao"),
                  "MBCM:11");

        const QStringList antes = retrato();
        concilia(massa);
        EXPECT_EQ(ui.lastBox().text, kNadaNovo);
        EXPECT_EQ(retrato(), antes);
    });
}

// A run the user cancels once the receipt and its first forecast are written takes them back
// with the header.
TEST_P(frmConcilMassaRecTest, ARunCancelledMidwayWritesNothing)
{
    const QStringList antes = retrato();
    pelaBaixa(QStringLiteral("04/04/2024"), [&](frmConcilMassaRec& massa) {
        marca(massa, 3, {QStringLiteral("RV1"), QStringLiteral("RV9")});
        cancelaDepoisDaPrimeira(massa, [&] { concilia(massa); });
    });
    EXPECT_EQ(retrato(), antes);
}

// The database undoes the run's transaction as the second forecast is written (a full disk):
// the receipt and the first forecast go back with it, and the run says that nothing was saved.
TEST_P(frmConcilMassaRecTest, ARunWhoseTransactionTheDatabaseUndidWritesNothingAndSaysSo)
{
    const QStringList antes = retrato();
    pelaBaixa(QStringLiteral("04/04/2024"), [&](frmConcilMassaRec& massa) {
        marca(massa, 3, {QStringLiteral("RV1"), QStringLiteral("RV9")});
        perdeTransacaoNaSegunda(massa, QStringLiteral("CNC_ATU_STATUS_CONC_PREC_MB"), [&] { concilia(massa); });
    });
    EXPECT_EQ(retrato(), antes);
}

// From the main window: the receipts inquiry, the receipt's detail, its forecasts' grid. A
// second run with the same choices takes the forecast the first left out: the receipt, which
// carries that reconciliation already, is passed over, the new forecast is reconciled and a
// link of the new header carries it. A run with nothing new writes nothing.
TEST_P(frmConcilMassaRecTest, ASecondRunReconcilesTheForecastsTheFirstLeftOut)
{
    JanelaPrincipal principal(QStringLiteral("Raizu"), gsSistema);
    ASSERT_TRUE(principal.escolhe(4530));
    auto* consulta = principal.formAtivo<frmRecebimentos>();
    ASSERT_TRUE(consulta);
    consulta->chkIntervalo->setChecked(false);
    clica(*consulta, "cmdLocalizar");
    auto* grade = consulta->dgCons;
    for (int linha = 0; linha < grade->model()->rowCount(); ++linha)
        if (grade->texto(linha, 2) == QLatin1String("04/04/2024"))
            grade->setCurrentIndex(grade->model()->index(linha, 0));
    ASSERT_EQ(grade->texto(grade->currentIndex().row(), 2), "04/04/2024");

    const auto executa = [&](const QStringList& previsoes) {
        ui.onModal([&](QDialog& detalhe) {
            ui.onModal([&](QDialog& massa) {
                marca(static_cast<frmConcilMassaRec&>(massa), 3, previsoes);
                concilia(static_cast<frmConcilMassaRec&>(massa));
            });
            ui.answer(ui::Answer::No);
            clica(detalhe, "cmdConciliar");
        });
        clica(*consulta, "cmdSelecionar");
    };
    const QString ligacoes = "SELECT h.CMan_Id_Conciliacao || h.TCon_Tipo_Conciliacao || h.CMan_Status_Conciliacao || ':' || "
                             "IFNULL(l.Rec_Data_Pag, '-') FROM CNC_CONCIL_MANUAL h LEFT JOIN CNC_CONCIL_MANUAL_REC l "
                             "ON l.CMan_Id_Conciliacao = h.CMan_Id_Conciliacao ORDER BY 1";

    executa({QStringLiteral("RV1")});
    EXPECT_EQ(ui.lastBox().text, kRealizada);
    EXPECT_EQ(bancos(), "RECCM|REC  |RV1CM|RV9  ");

    executa({QStringLiteral("RV9")});
    EXPECT_EQ(ui.lastBox().text, kRealizada);
    EXPECT_EQ(bancos(), "RECCM|REC  |RV1CM|RV9CM");
    EXPECT_EQ(coluna(ligacoes), "1MBCM:2024-04-04 00:00:00|2MBCM:2024-04-04 00:00:00");

    const QStringList antes = retrato();
    executa({QStringLiteral("RV1"), QStringLiteral("RV9")});
    EXPECT_EQ(ui.lastBox().text, kNadaNovo);
    EXPECT_EQ(retrato(), antes);
}

// The receipt's dialog on its own ("&Conciliar", Yes: the receipt with all its forecasts),
// after a run took one forecast with the same choices: the receipt is passed over and the
// other forecast reconciled under a new link; once all carry it, nothing is written again.
TEST_P(frmConcilMassaRecTest, TheWholeReceiptAfterAPartialRunTakesTheRestOfItsForecasts)
{
    pelaBaixa(QStringLiteral("04/04/2024"), [&](frmConcilMassaRec& massa) {
        marca(massa, 3, {QStringLiteral("RV1")});
        concilia(massa);
    });
    ASSERT_EQ(bancos(), "RECCM|REC  |RV1CM|RV9  ");

    const auto inteiro = [&] {
        gsRecDataPag = QStringLiteral("04/04/2024");
        frmRec_Det detalhe;
        ui.answer(ui::Answer::Yes);
        ui.onModal([](QDialog& d) {
            auto& dialogo = static_cast<frmConcilManualRec&>(d);
            dialogo.cboDominio->setCurrentIndex(0);
            emit dialogo.cboDominio->activated(0);
            dialogo.dcConc->setBoundText(QStringLiteral("CM"));
            dialogo.dcJust->setBoundText(QStringLiteral("1"));
            dialogo.txtDesc->setText(QStringLiteral("Extrato conferido"));
            QTest::mouseClick(dialogo.cmdConfirma, Qt::LeftButton);
        });
        ui.answer(ui::Answer::Ok);
        clica(detalhe, "cmdConciliar");
    };
    inteiro();
    EXPECT_EQ(ui.lastBox().text, kRealizada);
    EXPECT_EQ(bancos(), "RECCM|REC  |RV1CM|RV9CM");
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM CNC_CONCIL_MANUAL_REC"), "2");

    const QStringList antes = retrato();
    inteiro();
    EXPECT_EQ(ui.lastBox().text, "Conciliação não realizada.\r\r" + manual::mensagem::JaConciliado(QStringLiteral("MB")));
    EXPECT_EQ(retrato(), antes);
}

// Another user reconciles the receipt while the grid is open: the run is refused, says why
// and writes nothing; a new search reads the change and lets the run through.
TEST_P(frmConcilMassaRecTest, AReceiptReconciledByAnotherUserSinceTheSearchIsRefused)
{
    pelaBaixa(QStringLiteral("04/04/2024"), [&](frmConcilMassaRec& massa) {
        exec("INSERT INTO CNC_CONCIL_MANUAL (CMan_Id_Conciliacao, TCon_Tipo_Conciliacao, CMan_Status_Conciliacao, just_codigo, "
             "CMan_Descricao, Usuario_Incl) VALUES (50, 'MB', 'DV', 2, 'Outra conferência', 'bia');"
             "INSERT INTO CNC_CONCIL_MANUAL_REC (CMan_Id_Conciliacao, Adm_Codigo_Admin, Loj_Numero_Loja, Rec_Data_Pag) "
             "VALUES (50, '01', 11, '2024-04-04 00:00:00');"
             "UPDATE CNC_RECEBIMENTO SET Rec_Concil_Bancaria = 'DV' WHERE Rec_Data_Pag = '2024-04-04 00:00:00'");
        const QStringList antes = retrato();
        marca(massa, 3, {QStringLiteral("RV1")});
        concilia(massa);
        EXPECT_EQ(ui.lastBox().text, "Conciliação não realizada.\r\rRegistro alterado por outro usuário.");
        EXPECT_EQ(retrato(), antes);

        clica(massa, "cmdLocalizar");
        marca(massa, 3, {QStringLiteral("RV1")});
        concilia(massa);
        EXPECT_EQ(ui.lastBox().text, kRealizada);
        EXPECT_EQ(bancos(), "RECCM|REC  |RV1CM|RV9  ");
    });
}

// A forecast that fails after the receipt was written: the receipt stays, the message names
// the forecast and counts the ones not tried.
TEST_P(frmConcilMassaRecTest, AFailingForecastIsToldAfterTheReceiptIsKept)
{
    dbengine::FailureHook::failNext(QStringLiteral("CNC_ATU_STATUS_CONC_PREC_MB"));
    pelaBaixa(QStringLiteral("04/04/2024"), [&](frmConcilMassaRec& massa) {
        duploClique(massa.fgCons, 0, 0);
        concilia(massa);
    });
    EXPECT_EQ(ui.lastBox().text,
              "Atualização realizada em parte: o recebimento e 0 de 2 previsões marcadas conciliados.\r\r"
              "Não conciliadas:\rRO RV1 (01, loja 11, 05/03/2024, pagamento 04/04/2024): "
              "Falha provocada pelo teste em CNC_ATU_STATUS_CONC_PREC_MB.\r\r"
              "Previsões seguintes não tentadas: 1.\r\r"
              "Para atualizar as informações do grid, refaça a consulta.");
    EXPECT_EQ(bancos(), "RECCM|REC  |RV1  |RV9  ");
}

// The second forecast's second command fails once its first has given the forecast the
// status: that forecast goes back whole while the receipt and the first forecast are kept,
// and the message says what was written.
TEST_P(frmConcilMassaRecTest, AForecastWhoseSecondCommandFailsLeavesNothingOfIt)
{
    pelaBaixa(QStringLiteral("04/04/2024"), [&](frmConcilMassaRec& massa) {
        marca(massa, 3, {QStringLiteral("RV1"), QStringLiteral("RV9")});
        falhaNaSegunda(massa, QStringLiteral("CNC_ATU_STATUS_CONC_MB"), dbengine::FailureHook::Kind::Refusal,
                       [&] { concilia(massa); });
    });
    EXPECT_EQ(ui.lastBox().text,
              "Atualização realizada em parte: o recebimento e 1 de 2 previsões marcadas conciliados.\r\r"
              "Não conciliadas:\rRO RV9 (01, loja 11, 06/03/2024, pagamento 04/04/2024): "
              "Falha provocada pelo teste em CNC_ATU_STATUS_CONC_MB.\r\r"
              "Para atualizar as informações do grid, refaça a consulta.");
    EXPECT_EQ(bancos(), "RECCM|REC  |RV1CM|RV9  ");
}

// With forecasts listed and none ticked "&Conciliar" says so, opens no dialog and writes
// nothing; a receipt without forecasts is reconciled alone (below).
TEST_P(frmConcilMassaRecTest, ForecastsListedAndNoneTickedIsToldWithoutTheDialog)
{
    const QStringList antes = retrato();
    pelaBaixa(QStringLiteral("04/04/2024"), [&](frmConcilMassaRec& massa) {
        ASSERT_EQ(massa.fgCons->linhasDados(), 2);
        conciliaSemMarcas(massa);
    });
    EXPECT_EQ(retrato(), antes);
}

// A receipt without forecasts in a closed month: the header row alone, and a run that rolls
// everything back.
TEST_P(frmConcilMassaRecTest, ClosedMonthWithoutForecastsWritesNothing)
{
    const QStringList antes = retrato();
    pelaBaixa(QStringLiteral("15/02/2024"), [&](frmConcilMassaRec& massa) {
        EXPECT_EQ(massa.fgCons->model()->rowCount(), 1);
        EXPECT_EQ(paineis(massa).first(), "Tot de reg.: 0");
        concilia(massa);
        EXPECT_EQ(ui.lastBox().text, "Conciliação não realizada. Possivelmente o período Contábil encontra-se Fechado.");
        EXPECT_EQ(ui.lastBox().title, "Atenção!");
    });
    EXPECT_EQ(retrato(), antes);
}

INSTANTIATE_TEST_SUITE_P(Dialetos, frmConcilMassaRecTest,
                         ::testing::Values(dbengine::Dialect::SqlServer, dbengine::Dialect::Oracle));
