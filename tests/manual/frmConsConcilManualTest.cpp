/*
 * Runs the manual-reconciliation query screen end to end, once for each database dialect. SetUp
 * seeds four reconciliations and opens the screen through the main window's menu. Each test then
 * sets filters, presses Localizar and answers the dialogs that follow. Handlers queued with
 * ui.onModal run in order, one per modal dialog, so a test queues the list, the detail and the
 * subsystem detail before the click that starts the chain. The three subsystem details are
 * registered as bare dialogs named after their form, so the last handler can tell which one opened
 * and read the global key that came with it.
 */
#include "manual/ManualFixture.h"

#include "manual/frmConcilManual_Det.h"
#include "manual/frmConsConcilManual.h"
#include "manual/frmConsConcilManualGrid.h"
#include "shell/LoginState.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/selecao/SelecaoAjustes.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/selecao/SelecaoRecebiveis.h"
#include "shell/widgets/CaixaMultilinha.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "support/JanelaPrincipal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <memory>

namespace {

// Four reconciliations recorded on 05/03/2024: MV and MF of transaction 1001 (the MF one
// divergent in the rate), adjustment AJ2 and the receipt of 04/04/2024.
const char* const kConciliacoes = R"sql(
INSERT INTO CNC_CONCIL_MANUAL (CMan_Id_Conciliacao, TCon_Tipo_Conciliacao, CMan_Status_Conciliacao, just_codigo, CMan_Descricao,
    CMan_Status_DV, Usuario_Incl, Data_Hora_Incl) VALUES
    (1, 'MV', 'CM', 1, 'Conferido', '', 'ana', '2024-03-05 09:00:00'),
    (2, 'MV', 'DV', 2, 'Taxa "errada"; ver', 'TX', 'bia', '2024-03-05 09:30:00'),
    (3, 'MF', 'CM', 1, 'Ajuste visto', '', 'ana', '2024-03-05 09:40:00'),
    (4, 'MB', 'ZZ', 1, 'Crédito visto', '', 'ana', '2024-03-05 09:50:00');
INSERT INTO CNC_CONCIL_MANUAL_TRANS (CMan_Id_Conciliacao, Conc_Id) VALUES (1, 1), (2, 1);
INSERT INTO CNC_CONCIL_MANUAL_AJUSTE (CMan_Id_Conciliacao, Aj_Id) VALUES (3, 2);
INSERT INTO CNC_CONCIL_MANUAL_REC (CMan_Id_Conciliacao, Adm_Codigo_Admin, Loj_Numero_Loja, Rec_Data_Pag) VALUES (4, '01', 11, '2024-04-04 00:00:00');
)sql";

} // namespace

// Each test is parameterized by dialect; the instantiation at the end runs every test under SQL
// Server and under Oracle.
class frmConsConcilManualTest : public ManualFixture, public ::testing::WithParamInterface<dbengine::Dialect> {
protected:
    void SetUp() override
    {
        ManualFixture::SetUp();
        // The ZZ status exists only while the seed rows go in, so the reference from
        // reconciliation 4 to it is accepted.
        exec("INSERT INTO CNC_STATUS_CONCILIACAO (SC_Codigo, SC_Descricao) VALUES ('ZZ', 'Provisório')");
        exec(QString::fromUtf8(kConciliacoes));
        // With foreign-key checks off, ZZ is removed after the seed, leaving reconciliation 4 with
        // a status code that no row describes.
        exec("PRAGMA foreign_keys = OFF; DELETE FROM CNC_STATUS_CONCILIACAO WHERE SC_Codigo = 'ZZ'");
        entra(GetParam());
        // Clears registrations left by earlier tests before the three detail forms are registered.
        sbLimpaRegistroForms();
        principal = std::make_unique<JanelaPrincipal>(QStringLiteral("Raizu"), gsSistema);
        // The details of the upper subsystems, as the detail button reaches them.
        for (const char* nome : {"frmConcil_Det", "frmAjustes_Det", "frmRec_Det"})
            sbRegistraForm(QString::fromLatin1(nome), {FormEntry::Show::Modal, [nome] {
                               // Each registered detail is an empty dialog whose object name is
                               // the form name, the only thing the tests read from it; nome points
                               // at a string literal, so capturing the pointer stays valid after
                               // SetUp.
                               auto* d = new QDialog;
                               d->setObjectName(QString::fromLatin1(nome));
                               return d;
                           }});
        // An ASSERT in SetUp stops the test if the menu path is missing or the active form is not
        // an frmConsConcilManual.
        ASSERT_TRUE(principal->escolhe("Resultados > Conciliações Manuais > Analítico"));
        form = principal->formAtivo<frmConsConcilManual>();
        ASSERT_TRUE(form);
    }
    void TearDown() override
    {
        // The main window is destroyed first, while the form registry and the fixture it was built
        // on still exist.
        principal.reset();
        sbLimpaRegistroForms();
        ManualFixture::TearDown();
    }

    // The index changes between focusing the combo and moving focus to chkPeriodoCMan, as when a
    // user enters the combo, picks a view and leaves it.
    void visao(int indice)
    {
        foca(form->cboVisualizar);
        form->cboVisualizar->setCurrentIndex(indice);
        foca(form->chkPeriodoCMan);
    }
    // Handlers and answers queued before this call are consumed by the dialogs the click opens.
    void localiza() { QTest::mouseClick(form->cmdLocalizar, Qt::LeftButton); }

    std::unique_ptr<JanelaPrincipal> principal;
    frmConsConcilManual* form = nullptr;
};

// The transactions view: the list shows the reconciliations found, the detail shows one with
// its history, and the detail button opens the transaction with the row's key.
TEST_P(frmConsConcilManualTest, TransacaoDaListaAoDetalhe)
{
    QString chaveAberta;
    ui.onModal([&](QDialog& d) {
        auto& lista = static_cast<frmConsConcilManualGrid&>(d);
        EXPECT_EQ(lista.windowTitle(), QStringLiteral("Listagem - Conciliação Manual"));
        // Only reconciliations 1 and 2 are of type MV with a transaction link, so the default view
        // counts 2.
        EXPECT_EQ(lista.stBar->currentMessage(), QStringLiteral("Total de conciliações: 2"));
        QStringList visiveis;
        auto* grade = lista.dgConcilManuais;
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            if (!grade->isColumnHidden(c))
                visiveis << grade->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(visiveis.join(QLatin1Char('|')),
                  QStringLiteral("Administradora|Loja|Dt. Concil.|NSU Admin.|Dt. Mov.|#P|Valor (R$)|TC|SC|Div.|Usuário|Justificativa"));
        EXPECT_EQ(grade->texto(0, 7), QStringLiteral("100,00"));
        // Sorting by user puts the reconciliation by ana in row 0 and the one by bia in row 1, so
        // the row picked next is reconciliation 2.
        grade->horizontalHeader()->sectionClicked(11); // "Usuário": ana, bia
        grade->setCurrentIndex(grade->model()->index(1, 1));
        QTest::mouseClick(lista.cmdSelecionar, Qt::LeftButton);
    });
    ui.onModal([&](QDialog& d) {
        auto& detalhe = static_cast<frmConcilManual_Det&>(d);
        // The row by bia has status DV, divergence TX and justification 2; its description keeps
        // its quotes and semicolon unchanged.
        EXPECT_EQ(QStringList({detalhe.txtUsusuario->text(), detalhe.txtDataConcil->text(), detalhe.txtTipoConciliacao->text(),
                               detalhe.txtStatusConcil->text(), detalhe.txtTipoDivergencia->text(),
                               detalhe.txtJustificativa->text(), detalhe.txtDescricao->text()}),
                  QStringList({"bia", "05/03/2024", "Movimento de Vendas", "Divergência de Valor", "Taxa", "Venda cancelada",
                               "Taxa \"errada\"; ver"}));
        EXPECT_EQ(detalhe.cmdDetalhe->text(), QStringLiteral("Transação"));
        EXPECT_EQ(detalhe.dgConcilManuais->model()->rowCount(), 2);
        EXPECT_EQ(detalhe.dgConcilManuais->texto(0, 0), QStringLiteral("05/03/24"));
        QTest::mouseClick(detalhe.cmdDetalhe, Qt::LeftButton);
    });
    ui.onModal([&](QDialog& d) {
        // The key is read from the globals when the registered dialog opens, so it holds what the
        // detail button set just before opening it.
        chaveAberta = d.objectName() + ':' + gsNSUAdm + ':' + gsCodAdm + ':' + gdDataSelecao.toString(Qt::ISODate) + ':'
            + gsNumParcelas + ':' + gsIdConciliacao;
    });
    localiza();
    // Expected key: transaction 1001, administrator 01, transaction time 2024-03-05 10:00, 1
    // parcel, reconciliation id 2.
    EXPECT_EQ(chaveAberta, QStringLiteral("frmConcil_Det:1001:01:2024-03-05T10:00:00:1:2"));
    // Once the chain has finished, grsConcManuais holds no result set.
    EXPECT_FALSE(grsConcManuais);
}

// The adjustment detail opened from here shows this adjustment's advance payment; a status
// code without a description shows as the code.
TEST_P(frmConsConcilManualTest, AjusteERecebimento)
{
    QString aberto;
    // abreDetalhe queues three handlers: pick the list's current row, check the detail's status
    // and press its button, then record which detail opened. The second handler captures
    // statusEsperado by value because it runs after abreDetalhe has returned.
    const auto abreDetalhe = [&](const QString& statusEsperado) {
        ui.onModal([](QDialog& d) { QTest::mouseClick(static_cast<frmConsConcilManualGrid&>(d).cmdSelecionar, Qt::LeftButton); });
        ui.onModal([statusEsperado](QDialog& d) {
            auto& detalhe = static_cast<frmConcilManual_Det&>(d);
            EXPECT_EQ(detalhe.txtStatusConcil->text(), statusEsperado);
            QTest::mouseClick(detalhe.cmdDetalhe, Qt::LeftButton);
        });
        ui.onModal([&](QDialog& d) { aberto = d.objectName(); });
    };
    // This value is set in advance so the check below proves that the detail path overwrote it
    // with 02/04/2024.
    gsAjDataPagReal = QStringLiteral("01/01/2000");
    visao(2);
    form->chkPeriodo->setChecked(false);
    abreDetalhe(QStringLiteral("Conciliado Manualmente"));
    localiza();
    EXPECT_EQ(aberto, QStringLiteral("frmAjustes_Det"));
    EXPECT_EQ(QStringList({gsAjNumeroRV, gsAjIdentificador, gsAjLoja, gdAjDataPag.date().toString(Qt::ISODate), gsAjDataPagReal}),
              QStringList({"RV1", "AJ2", "11", "2024-04-04", "02/04/2024"}));

    visao(3);
    EXPECT_EQ(form->chkPeriodo->text(), QStringLiteral("Data de Vencimento"));
    // SetUp removed the description of ZZ, so the detail shows the bare code.
    abreDetalhe(QStringLiteral("ZZ"));
    localiza();
    EXPECT_EQ(aberto, QStringLiteral("frmRec_Det"));
    EXPECT_EQ(QStringList({gsRecAdm, gsRecLoja, gsRecDataPag, QString::number(giRecBanco)}),
              QStringList({"01", "11", "04/04/2024", "341"}));
}

// Filters that find nothing say so; the view's rules enable what the view filters.
TEST_P(frmConsConcilManualTest, FiltrosERegrasDaVisao)
{
    visao(0);
    foca(form->dcConcMV);
    form->dcConcMV->setBoundText(QStringLiteral("DV"));
    EXPECT_TRUE(form->cboTipoDivergencia->isEnabled());
    form->cboTipoDivergencia->setCurrentIndex(1); // Valor: the DV reconciliation is of the rate
    ui.answer(ui::Answer::Ok);
    localiza();
    // Reconciliation 2 diverges in the rate, so the Valor filter finds nothing; the not-found box
    // appears and takes the queued Ok.
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não foram encontrados registros!"));

    form->cboTipoDivergencia->setCurrentIndex(0); // Taxa
    // An apostrophe in the NSU gives the same not-found box rather than an error.
    form->txtNsuAdmin->setText(QStringLiteral("10'"));
    ui.answer(ui::Answer::Ok);
    localiza();
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não foram encontrados registros!"));
    // The text 100 still finds the DV reconciliation of transaction 1001, so the NSU filter does
    // not need the whole number.
    form->txtNsuAdmin->setText(QStringLiteral("100"));
    ui.onModal([](QDialog& d) {
        EXPECT_EQ(static_cast<frmConsConcilManualGrid&>(d).stBar->currentMessage(), QStringLiteral("Total de conciliações: 1"));
    });
    localiza();

    visao(2);
    // The adjustments view disables the filters that apply only to transactions and clears the NSU
    // typed earlier.
    EXPECT_FALSE(form->dcConcMV->isEnabled());
    EXPECT_TRUE(form->dcConcMF->isEnabled());
    EXPECT_FALSE(form->txtNsuAdmin->isEnabled());
    EXPECT_TRUE(form->txtNsuAdmin->text().isEmpty());
    EXPECT_FALSE(form->dcProduto->isEnabled());
    // Limpar returns to view 0, restores its enabling rules and checks the period again.
    QTest::mouseClick(form->cmdLimpar, Qt::LeftButton);
    EXPECT_EQ(form->cboVisualizar->currentIndex(), 0);
    EXPECT_TRUE(form->dcConcMV->isEnabled());
    EXPECT_TRUE(form->chkPeriodo->isChecked() && form->dtpInicio->isEnabled());
}

// The export writes the list in its order: names bare, texts quoted (the view's parcel count
// is a text, Null for a single payment), numbers and dates bare; afterwards there is no
// current row until the user picks one.
TEST_P(frmConsConcilManualTest, ExportaALista)
{
    const QString arquivo = path(QStringLiteral("concil.txt"));
    ui.onModal([&](QDialog& d) {
        auto& lista = static_cast<frmConsConcilManualGrid&>(d);
        // Sorting by user makes the row by ana come before the row by bia in the file.
        lista.dgConcilManuais->horizontalHeader()->sectionClicked(11); // "Usuário"
        // Export opens the dialog handled by the next onModal handler; after it, Selecionar finds
        // no current row.
        QTest::mouseClick(lista.cmdExportar, Qt::LeftButton);
        QTest::mouseClick(lista.cmdSelecionar, Qt::LeftButton);
    });
    ui.onModal([&](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("txtPathSaida"))->setText(arquivo);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdExecutar")), Qt::LeftButton);
    });
    // Two Oks are queued: the first for the export-complete box, the second for the no-selection
    // box, in that order.
    ui.answer(ui::Answer::Ok).answer(ui::Answer::Ok);
    localiza();
    EXPECT_EQ(ui.boxTexts(),
              (std::vector<QString>{QStringLiteral("Exportação concluída!"), QStringLiteral("Não há nenhum registro selecionado!")}));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString conteudo = QString::fromLatin1(f.readAll()); // the single-byte code page
    // JUST holds the justification descriptions, not their codes 1 and 2, and VALOR is written as
    // 100 without decimals.
    EXPECT_EQ(conteudo,
              QStringLiteral("NOME_ADMIN;NOME_LOJA;DATA_CONCIL;NSU;DATA_TRANSACAO;NUM_PARCELAS;VALOR;TIPO_CONCIL;STATUS_CONCIL;"
                             "STATUS_DV;USU_CONCIL;JUST\r\n"
                             "\"Cartão Alfa\";\"Filial Norte\";05/03/2024 09:00:00;1001;05/03/2024 10:00:00;\"\";100;\"MV\";\"CM\";"
                             "\"\";\"ana\";\"Acerto de valor\"\r\n"
                             "\"Cartão Alfa\";\"Filial Norte\";05/03/2024 09:30:00;1001;05/03/2024 10:00:00;\"\";100;\"MV\";\"DV\";"
                             "\"TX\";\"bia\";\"Venda cancelada\"\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Dialetos, frmConsConcilManualTest,
                         ::testing::Values(dbengine::Dialect::SqlServer, dbengine::Dialect::Oracle));
