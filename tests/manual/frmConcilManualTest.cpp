/*
 * Drives the manual reconciliation dialog as a user would, once per database dialect, and checks
 * the message boxes it shows, the rows it writes and the globals it hands back. SetUp prepares the
 * fixture for the dialect and sets a single-mode key through globals, and each test may change the
 * key, the mode or the data before it builds the dialog. The helpers fill the form in a user's
 * order (types, status, justification, description), and mostra runs the driver while the dialog
 * is modal. Mode "U" writes one transaction or parcel, mode "S" only returns the choices in
 * gsMassa globals, and mode "C" walks grsConcilSel beside a registered list window. The last test
 * checks what a screen reader on the bus hears, with the test binary also acting as the program
 * being observed.
 */
#include "manual/ManualFixture.h"

#include "manual/EscritaConcil.h"
#include "manual/TiposConcil.h"
#include "manual/frmConcilManual.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/widgets/CaixaMultilinha.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/ListaMarcacao.h"
#include "support/LeitorNoBarramento.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableView>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

namespace {

const QString kRealizada = QStringLiteral("Atualização realizada!\r\rPara atualizar as informações do grid, refaça a consulta.");

} // namespace

// Every TEST_P here runs twice, once for SqlServer and once for Oracle, as the instantiation at
// the end of the file lists.
class frmConcilManualTest : public ManualFixture, public ::testing::WithParamInterface<dbengine::Dialect> {
protected:
    void SetUp() override
    {
        ManualFixture::SetUp();
        entra(GetParam());
        // The dialog reads these globals, so each test starts from mode "U", the key below, no lot
        // hand-over and no mass lot.
        gsModoConcil = QStringLiteral("U");
        // NSU 1001 on 2024-03-05 10:00, one parcel, plan "01": the first test's rows link to
        // Conc_Id 1, so this key selects that transaction.
        chave(QStringLiteral("1001"), QDateTime(QDate(2024, 3, 5), QTime(10, 0)), QStringLiteral("1"), QStringLiteral("01"));
        gsLoteData.clear();
        gsLoteTipoCaptura.clear();
        gbMassaLote = false;
        // "?" is not a value the dialog uses, so a later check for "N" shows the dialog wrote it
        // and it is not left from an earlier test.
        gsMassaConfirmado = QStringLiteral("?");
    }
    void TearDown() override
    {
        // The mode "C" tests leave a recordset here and register a list window that is local to
        // the test, so both are dropped before the next test runs.
        grsConcilSel.reset();
        sbRegistraListaConcilAberta(nullptr);
        ManualFixture::TearDown();
    }

    static void chave(const QString& nsu, const QDateTime& data, const QString& parcelas, const QString& plano)
    {
        // gsCodAdm is "01" for every key, which is why the refusal texts show "(01, ...)".
        gsNSUAdm = nsu;
        gsCodAdm = QStringLiteral("01");
        gdDataSelecao = data;
        gsNumParcelas = parcelas;
        gsTipoPlano = plano;
    }

    // Ticks the types, leaves the list (its rules run), then picks the status, the
    // justification and types the description, as the user does; "" leaves a field as it is.
    static void preenche(frmConcilManual& d, const QStringList& tipos, const QString& status, const QString& just,
                         const QString& descricao)
    {
        foca(d.lstConciliacao);
        for (int i = 0; i < d.lstConciliacao->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = d.lstConciliacao->topLevelItem(i);
            // Rows are matched by the type code in column 1, while the check box sits in column 0.
            if (tipos.contains(item->text(1)))
                item->setCheckState(0, Qt::Checked);
        }
        foca(d.dcConc);
        if (!status.isEmpty())
            d.dcConc->setBoundText(status);
        foca(d.dcJust);
        if (!just.isEmpty())
            d.dcJust->setBoundText(just);
        foca(d.txtDesc);
        digita(d.txtDesc, descricao);
    }

    // A real mouse click goes through the button's signal, as a user's click does.
    static void confirma(frmConcilManual& d) { QTest::mouseClick(d.cmdConfirma, Qt::LeftButton); }

    // Shows the dialog modally; the driver acts while it is shown. True when it closed by
    // itself (a confirmation that passed the checks).
    bool mostra(frmConcilManual& d, std::function<void(frmConcilManual&)> driver)
    {
        bool fechou = false;
        ui.onModal([&](QDialog&) {
            driver(d);
            // This is read right after the driver, while the modal call is still running, so it
            // shows whether the driver's confirmation closed the dialog.
            fechou = !d.isVisible();
        });
        ui::showModal(&d);
        return fechou;
    }
};

TEST_P(frmConcilManualTest, ModoUnicoConciliaCadaTipoMarcado)
{
    bool reload = false;
    frmConcilManual d;
    // The dialog sets this flag when the detail behind it must reload, and the test reads it after
    // the dialog closes.
    d.pbReload = &reload;
    // It is already "N" after construction, before anything is shown, so the constructor sets it.
    EXPECT_EQ(gsMassaConfirmado, QStringLiteral("N"));
    EXPECT_TRUE(mostra(d, [&](frmConcilManual& f) {
        // The emoji in the description checks that text outside the basic plane survives the write
        // and the read on both dialects.
        preenche(f, {QStringLiteral("MV"), QStringLiteral("LT")}, QStringLiteral("CM"), QStringLiteral("2"),
                 QStringLiteral("Conferido no extrato \U0001F600"));
        confirma(f);
    }));
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_TRUE(reload);
    // One header per ticked type, each linked to Conc_Id 1; ordering by header id puts MV's header
    // first, so MV has the lower id.
    EXPECT_EQ(coluna("SELECT h.TCon_Tipo_Conciliacao || h.CMan_Status_Conciliacao || h.just_codigo || h.Usuario_Incl || ':' "
                     "|| h.CMan_Descricao || ':' || l.Conc_Id FROM CNC_CONCIL_MANUAL h JOIN CNC_CONCIL_MANUAL_TRANS l "
                     "ON l.CMan_Id_Conciliacao = h.CMan_Id_Conciliacao ORDER BY h.CMan_Id_Conciliacao"),
              QStringLiteral("MVCM2Raizu:Conferido no extrato \U0001F600:1|LTCM2Raizu:Conferido no extrato \U0001F600:1"));
    // Three two-character columns in one string: sales CM, TEF CM, and the financial column blank
    // ("  ") because MF was not ticked.
    EXPECT_EQ(coluna("SELECT CSint_Conc_Admin_Mov_Vendas || CSint_Conc_Loja_Tef || CSint_Conc_Admin_Mov_Financ "
                     "FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id = 1"),
              QStringLiteral("CMCM  "));
}

// A parcel, as the parcel detail opens the dialog: its number, the transaction's number of
// parcels and the parcel's accounting date, which decides the accounting month.
TEST_P(frmConcilManualTest, ModoUnicoDeUmaParcela)
{
    // NSU 1002 with three parcels and plan "03" is Conc_Id 2, the transaction whose parcels the
    // check below reads.
    chave(QStringLiteral("1002"), QDateTime(QDate(2024, 3, 6), QTime(11, 0)), QStringLiteral("3"), QStringLiteral("03"));
    bool reload = false;
    frmConcilManual d;
    d.bParcela = true;
    d.lngNumParcela = 2;
    // The parcel's accounting date is set and locked, as the parcel detail does it.
    d.dtpInicial->setDate(QDate(2024, 5, 6));
    d.dtpInicial->setEnabled(false);
    d.pbReload = &reload;
    EXPECT_TRUE(mostra(d, [&](frmConcilManual& f) {
        preenche(f, {QStringLiteral("MF"), QStringLiteral("MB")}, QStringLiteral("CM"), QStringLiteral("1"),
                 QStringLiteral("Parcela conferida"));
        confirma(f);
    }));
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_TRUE(reload);
    // The parcel number is cleared once the confirmation has been written.
    EXPECT_EQ(d.lngNumParcela, 0);
    // ORDER BY 1 sorts on the joined text, so MB comes before MF whatever the header ids are.
    EXPECT_EQ(coluna("SELECT h.TCon_Tipo_Conciliacao || ':' || l.CParc_Numero_Parcela FROM CNC_CONCIL_MANUAL h "
                     "JOIN CNC_CONCIL_MANUAL_PARC l ON l.CMan_Id_Conciliacao = h.CMan_Id_Conciliacao ORDER BY 1"),
              QStringLiteral("MB:2|MF:2"));
    // Only parcel 2 takes CM in both the financial and bank columns; parcels 1 and 3 keep four
    // blanks, as in "1    ".
    EXPECT_EQ(coluna("SELECT CParc_Numero_Parcela || CParc_Conc_Admin_Mov_Financ || CParc_Conc_Admin_Mov_Banco "
                     "FROM CNC_CONCIL_PARCELA WHERE Conc_Id = 2 ORDER BY 1"),
              QStringLiteral("1    |2CMCM|3    "));
}

// The checks of "&Confirmar", in their order; each leaves the dialog open.
TEST_P(frmConcilManualTest, ConfirmarVerificaNaOrdem)
{
    // Each case fills one field more than the case before it, so the message shows which check
    // runs first: description, then justification, then type, then status.
    const struct {
        const char* caso;
        QStringList tipos;
        const char* status;
        const char* just;
        const char* descricao;
        QString mensagem;
    } casos[] = {
        {"nothing filled", {}, "", "", "", QStringLiteral("Você deve digitar a Descrição!")},
        {"no justification, no type", {}, "", "", "x", QStringLiteral("Você deve escolher uma justificativa!")},
        {"no type", {}, "", "1", "x", QStringLiteral("Você deve escolher um Tipo de Conciliação!")},
        {"no status", {QStringLiteral("MV")}, "", "1", "x", QStringLiteral("Você deve escolher um Status para Conciliação!")},
        {"a status the types do not allow", {QStringLiteral("MB")}, "DL", "1", "x",
         QStringLiteral("Você deve escolher um Status para Conciliação!")},
    };
    // retrato() is taken before the cases and compared after them, so none of the refused
    // confirmations may change what it returns.
    const QStringList antes = retrato();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // The box list is cleared for each case, so the count of one covers only this case.
        ui.clearBoxes();
        ui.answer(ui::Answer::Ok);
        frmConcilManual d;
        EXPECT_FALSE(mostra(d, [&](frmConcilManual& f) {
            preenche(f, caso.tipos, QString::fromLatin1(caso.status), QString::fromLatin1(caso.just),
                     QString::fromLatin1(caso.descricao));
            confirma(f);
        }));
        // ASSERT stops the case here, so lastBox is never read when no box was shown.
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.lastBox().text, caso.mensagem);
        EXPECT_EQ(ui.lastBox().icon, ui::Icon::Information);
    }
    EXPECT_EQ(retrato(), antes);
}

// A type the writer refuses is told in its own box; the other types are written, and the
// detail is told to reload all the same.
TEST_P(frmConcilManualTest, ModoUnicoMostraOTipoRecusado)
{
    chave(QStringLiteral("1003"), QDateTime(QDate(2024, 3, 7), QTime(12, 0)), QStringLiteral("1"), QStringLiteral("01"));
    // With this payment date on Conc_Id 3, the writer refuses MV with the Automatica message while
    // EF is still written.
    exec("UPDATE CNC_CONCIL_DETALHE SET CDet_Data_Pag_RV = '2024-04-07 00:00:00' WHERE Conc_Id = 3");
    bool reload = false;
    frmConcilManual d;
    d.pbReload = &reload;
    ui.answer(ui::Answer::Ok);
    EXPECT_TRUE(mostra(d, [&](frmConcilManual& f) {
        preenche(f, {QStringLiteral("MV"), QStringLiteral("EF")}, QStringLiteral("EM"), QStringLiteral("1"),
                 QStringLiteral("Eliminada"));
        confirma(f);
    }));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.lastBox().text, manual::mensagem::Automatica);
    EXPECT_EQ(ui.lastBox().title, QStringLiteral("Atenção!"));
    EXPECT_TRUE(reload);
    // "00EM": the sales column keeps 00 because MV was refused, and the future-events column takes
    // EM.
    EXPECT_EQ(coluna("SELECT CSint_Conc_Admin_Mov_Vendas || CSint_Conc_Admin_Evt_Fut FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id = 3"),
              QStringLiteral("00EM"));
}

// The status list offers what every ticked type allows; a parcel offers MF and MB only, and
// never the divergence field.
TEST_P(frmConcilManualTest, StatusETiposOferecidos)
{
    // The combo's item data is joined with bars, so the blank first entry shows as two spaces
    // before the first bar.
    const auto codigos = [](ComboDados* c) {
        QStringList lista;
        for (int i = 0; i < c->count(); ++i)
            lista << c->itemData(i).toString();
        return lista.join(QLatin1Char('|'));
    };
    frmConcilManual d;
    mostra(d, [&](frmConcilManual& f) {
        // DV is asked for but is not offered for MV with EF, so the divergence field stays off
        // once focus moves to the justification.
        preenche(f, {QStringLiteral("MV"), QStringLiteral("EF")}, QStringLiteral("DV"), {}, {});
        // Only what both MV and EF allow is offered: blank, CV, DL and EM.
        EXPECT_EQ(codigos(f.dcConc), QStringLiteral("  |CV|DL|EM"));
        foca(f.dcJust);
        EXPECT_FALSE(f.cboCampoDV->isEnabled()); // DV is not among them
    });
    frmConcilManual mvMf;
    mostra(mvMf, [&](frmConcilManual& f) {
        // MV with MF allows DV, so choosing it and leaving the combo turns the divergence field
        // on.
        preenche(f, {QStringLiteral("MV"), QStringLiteral("MF")}, QStringLiteral("DV"), {}, {});
        foca(f.dcJust);
        EXPECT_TRUE(f.cboCampoDV->isEnabled());
    });
    frmConcilManual parcela;
    parcela.bParcela = true;
    mostra(parcela, [&](frmConcilManual& f) {
        // A parcel lists two types, MF and MB, where the transaction list lists five.
        EXPECT_EQ(f.lstConciliacao->topLevelItemCount(), 2);
        preenche(f, {QStringLiteral("MF"), QStringLiteral("MB")}, QStringLiteral("DV"), {}, {});
        foca(f.dcJust);
        EXPECT_FALSE(f.cboCampoDV->isEnabled());
    });
}

// Mode "S" writes nothing and hands the choices back.
TEST_P(frmConcilManualTest, ModoSelecaoDevolveAsEscolhas)
{
    gsModoConcil = QStringLiteral("S");
    const QStringList antes = retrato();
    frmConcilManual d;
    // This date comes back as gsMassaData "20240320", as yyyyMMdd.
    d.dtpInicial->setDate(QDate(2024, 3, 20));
    EXPECT_TRUE(mostra(d, [&](frmConcilManual& f) {
        preenche(f, {QStringLiteral("MF"), QStringLiteral("MV")}, QStringLiteral("DV"), QStringLiteral("2"),
                 QStringLiteral("Taxa errada"));
        foca(f.cboCampoDV);
        // Index 1 of the divergence field comes back as "TX".
        f.cboCampoDV->setCurrentIndex(1);
        confirma(f);
    }));
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(retrato(), antes);
    // The types come back as "MV,MF", in the order of the list's rows and not in the order given,
    // because preenche ticks by walking the rows.
    EXPECT_EQ(QStringList({gsMassaConfirmado, gsMassaTipos, gsMassaStatus, gsMassaJustificativa, gsMassaDescricao,
                           gsMassaUsuario, gsMassaData, gsMassaCampoDV}),
              QStringList({"S", "MV,MF", "DV", "2", "Taxa errada", "Raizu", "20240320", "TX"}));
    EXPECT_FALSE(gvMassaAlteraLote);
}

TEST_P(frmConcilManualTest, ModoInvalidoECancelarDeixamN)
{
    // A lowercase "u" is not taken as mode "U": confirming shows an Exclamation box, closes the
    // dialog and leaves "N".
    gsModoConcil = QStringLiteral("u");
    ui.answer(ui::Answer::Ok);
    frmConcilManual d;
    EXPECT_TRUE(mostra(d, [&](frmConcilManual& f) {
        preenche(f, {QStringLiteral("MV")}, QStringLiteral("CM"), QStringLiteral("1"), QStringLiteral("x"));
        confirma(f);
    }));
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("O modo de conciliação manual não é válido."));
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Exclamation);
    EXPECT_EQ(gsMassaConfirmado, QStringLiteral("N"));

    gsModoConcil = QStringLiteral("S");
    frmConcilManual cancelado;
    cancelado.bParcela = true;
    cancelado.lngNumParcela = 2;
    // Cancel in mode "S" also clears the parcel flag and the parcel number that were set before
    // showing.
    EXPECT_TRUE(mostra(cancelado, [&](frmConcilManual& f) { QTest::mouseClick(f.cmdCancelar, Qt::LeftButton); }));
    EXPECT_EQ(gsMassaConfirmado, QStringLiteral("N"));
    EXPECT_FALSE(cancelado.bParcela);
    EXPECT_EQ(cancelado.lngNumParcela, 0);
}

TEST_P(frmConcilManualTest, SemJustificativasNaoAbre)
{
    exec("DELETE FROM CNC_JUSTIFICATIVA");
    ui.answer(ui::Answer::Ok);
    frmConcilManual d;
    // The driver does nothing, so a result of true means the dialog closed by itself after its
    // box.
    EXPECT_TRUE(mostra(d, [](frmConcilManual&) {}));
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não há justificativas cadastradas!"));
}

// With configuration 13 "S" in the mass reconciliation of a lot, the lot box is ticked and
// locked and the lot comes from the hand-over; the header records it and the transaction
// takes it.
TEST_P(frmConcilManualTest, LoteDaMassaDeUmLote)
{
    exec("UPDATE CNC_CONFIG SET Valor_Config = 'S' WHERE Tipo_Config = 13");
    gbMassaLote = true;
    // The hand-over date comes as dd/MM/yyyy text and appears in the date edit as 2024-03-09.
    gsLoteData = QStringLiteral("09/03/2024");
    gsLoteTipoCaptura = QStringLiteral("02");
    frmConcilManual d;
    EXPECT_TRUE(mostra(d, [&](frmConcilManual& f) {
        EXPECT_TRUE(f.chkAlteraDadosLote->isChecked());
        EXPECT_FALSE(f.chkAlteraDadosLote->isEnabled());
        EXPECT_EQ(f.dtpDataLote->date(), QDate(2024, 3, 9));
        EXPECT_EQ(f.dcCaptura->boundText(), QStringLiteral("02"));
        preenche(f, {QStringLiteral("MV")}, QStringLiteral("CM"), QStringLiteral("1"), QStringLiteral("Lote novo"));
        // The box stays ticked after the form is filled, because it is locked.
        EXPECT_TRUE(f.chkAlteraDadosLote->isChecked());
        confirma(f);
    }));
    // The lot date is stored as a timestamp, and the capture type "02" follows it in the joined
    // text.
    EXPECT_EQ(coluna("SELECT CMan_Data_Lote || CMan_Tipo_Captura FROM CNC_CONCIL_MANUAL"),
              QStringLiteral("2024-03-09 00:00:0002"));
    EXPECT_EQ(coluna("SELECT Conc_Data_Lote || CSint_Tipo_Captura FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id = 1"),
              QStringLiteral("2024-03-09 00:00:0002"));
}

// The transaction list under a mode "C" run: its grid and status bar give way to the
// progress bar, one step per row, and come back at the end.
class ListaFalsa : public QWidget {
public:
    ListaFalsa()
    {
        // The children get fixed object names, and the window registers itself as the open list
        // before any dialog runs.
        stBar = new QStatusBar(this);
        stBar->setObjectName(QStringLiteral("stBar"));
        dgCons = new QTableView(this);
        dgCons->setObjectName(QStringLiteral("dgCons"));
        pgbProgresso = new QProgressBar(this);
        pgbProgresso->setObjectName(QStringLiteral("pgbProgresso"));
        // The progress bar starts hidden, so the final state checked by the tests shows that the
        // dialog hid it again.
        pgbProgresso->setVisible(false);
        // Shown so that the children's isVisible can be true; a hidden parent makes every child
        // report not visible.
        show();
        sbRegistraListaConcilAberta(this);
    }
    QStatusBar* stBar;
    QTableView* dgCons;
    QProgressBar* pgbProgresso;
};

TEST_P(frmConcilManualTest, ModoListaContaOQueGravouEOQueNao)
{
    gsModoConcil = QStringLiteral("C");
    ListaFalsa lista;
    // Rows for Conc_Id 1, 3 and 4 in that order, with parcel 0 so each row is a whole transaction.
    grsConcilSel = goConexao->ExecutarQuerySQL(
        QStringLiteral("SELECT Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, CSint_Numero_Parcelas, "
                       "CSint_Tipo_Plano, 0 AS CParc_Numero_Parcela FROM CNC_CONCIL_TRANSACAO "
                       "WHERE Conc_Id IN (1, 3, 4) ORDER BY Conc_Id"),
        fnStrConexao(gsSistema, false));
    ui.answer(ui::Answer::Ok);
    frmConcilManual d;
    EXPECT_TRUE(mostra(d, [&](frmConcilManual& f) {
        preenche(f, {QStringLiteral("MV")}, QStringLiteral("CM"), QStringLiteral("1"), QStringLiteral("Lista"));
        confirma(f);
    }));
    // 2 of 3: rows 1 and 4 are written and NSU 1003 is refused for MV; the refused row is listed
    // with admin, date and time, type and the writer's message.
    EXPECT_EQ(ui.lastBox().text,
              QStringLiteral("Atualização realizada em parte: 2 de 3 conciliações gravadas.\r\rNão conciliadas:\r"
                             "NSU 1003 (01, 07/03/2024 12:00:00) MV: ")
                  + manual::mensagem::Automatica
                  + QStringLiteral("\r\rPara atualizar as informações do grid, refaça a consulta."));
    EXPECT_EQ(ui.lastBox().title, QStringLiteral("Atenção"));
    // Both written transactions share header 1, so the run creates a single header for all its
    // rows.
    EXPECT_EQ(coluna("SELECT CMan_Id_Conciliacao || '-' || Conc_Id FROM CNC_CONCIL_MANUAL_TRANS ORDER BY Conc_Id"),
              QStringLiteral("1-1|1-4"));
    // Range 1..3 with value 3: one step per row of the three.
    EXPECT_EQ(lista.pgbProgresso->minimum(), 1);
    EXPECT_EQ(lista.pgbProgresso->maximum(), 3);
    EXPECT_EQ(lista.pgbProgresso->value(), 3);
    EXPECT_TRUE(lista.stBar->isVisible() && lista.dgCons->isVisible() && !lista.pgbProgresso->isVisible());
    // The run leaves the recordset at its end.
    EXPECT_TRUE(grsConcilSel->eof());

    // The same run again writes nothing twice, and says so.
    ui.answer(ui::Answer::Ok);
    frmConcilManual deNovo;
    EXPECT_TRUE(mostra(deNovo, [&](frmConcilManual& f) {
        preenche(f, {QStringLiteral("MV")}, QStringLiteral("CM"), QStringLiteral("1"), QStringLiteral("Lista"));
        confirma(f);
    }));
    EXPECT_TRUE(ui.lastBox().text.startsWith(QStringLiteral("Conciliação não realizada. Possíveis causas:")));
    // The second run counts the two rows already reconciled with the same data, and the header
    // count stays 1.
    EXPECT_TRUE(ui.lastBox().text.endsWith(QStringLiteral("Já estavam conciliadas com os mesmos dados: 2.")));
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM CNC_CONCIL_MANUAL"), QStringLiteral("1"));
}

TEST_P(frmConcilManualTest, ModoListaDeUmaLinhaETextoDeFalha)
{
    gsModoConcil = QStringLiteral("C");
    // With this on, the failure text includes the cause about exported transactions.
    gbValidaExportado = true;
    ListaFalsa lista;
    grsConcilSel = goConexao->ExecutarQuerySQL(
        QStringLiteral("SELECT Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, CSint_Numero_Parcelas, "
                       "CSint_Tipo_Plano, 0 AS CParc_Numero_Parcela FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id = 2"),
        fnStrConexao(gsSistema, false));
    ui.answer(ui::Answer::Ok);
    frmConcilManual d;
    EXPECT_TRUE(mostra(d, [&](frmConcilManual& f) {
        preenche(f, {QStringLiteral("MF")}, QStringLiteral("CM"), QStringLiteral("1"), QStringLiteral("Parcelada"));
        confirma(f);
    }));
    // A single row gives the range 0..1, where three rows gave 1..3.
    EXPECT_EQ(lista.pgbProgresso->minimum(), 0);
    EXPECT_EQ(lista.pgbProgresso->maximum(), 1);
    const QString texto = ui.lastBox().text;
    // A run with nothing written is titled "Atenção!", while a partial run is titled "Atenção".
    EXPECT_EQ(ui.lastBox().title, QStringLiteral("Atenção!"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Exportado e que está com status diferente de: ")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Perfil do Usuário Desabilitado")));
    // The refusal from the writer is compared after simplified(), which folds its line breaks and
    // runs of spaces into single spaces.
    EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\rNão conciliadas:\rNSU 1002 (01, 06/03/2024 11:00:00) MF: ")
                               + manual::mensagem::Parcelada(QStringLiteral("MF")).simplified()));
}

// A failure of the dialog itself in the middle of a run gives the list back its grid and
// status bar; the dialog stays open.
TEST_P(frmConcilManualTest, FalhaNoMeioDoModoListaRestauraALista)
{
    gsModoConcil = QStringLiteral("C");
    ListaFalsa lista;
    // This recordset lacks the plan and parcel columns that the other mode "C" runs select; the
    // run fails with the error box and the dialog stays open.
    grsConcilSel = goConexao->ExecutarQuerySQL(
        QStringLiteral("SELECT Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao FROM CNC_CONCIL_TRANSACAO"),
        fnStrConexao(gsSistema, false));
    ui.answer(ui::Answer::Ok);
    frmConcilManual d;
    EXPECT_FALSE(mostra(d, [&](frmConcilManual& f) {
        preenche(f, {QStringLiteral("MV")}, QStringLiteral("CM"), QStringLiteral("1"), QStringLiteral("x"));
        confirma(f);
    }));
    EXPECT_TRUE(ui.lastBox().text.startsWith(QStringLiteral("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.")));
    EXPECT_TRUE(lista.stBar->isVisible() && lista.dgCons->isVisible() && !lista.pgbProgresso->isVisible());
}

// What a screen reader on the bus hears of the list of reconciliation types: a list named by
// its label, its rows and nothing of the hidden codes, each row a check box heard ticked or
// not, and a row that Space or the reader's own action ticks or unticks telling the reader so. The same on both dialects:
// one is enough.
TEST_P(frmConcilManualTest, UmLeitorNoBarramentoOuveOsTiposMarcados)
{
    if (GetParam() != dbengine::Dialect::SqlServer)
        GTEST_SKIP() << "what the reader hears does not depend on the dialect";
    // The same binary plays two roles: here it is the program being observed, which the reader
    // side below starts and waits for.
    if (LeitorNoBarramento::ehPrograma()) {
        // Waits up to 10 s for Qt accessibility to become active before showing the dialog.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000)) << "no bridge to the bus";
        frmConcilManual d;
        mostra(d, [](frmConcilManual& f) {
            // The reader side waits for this line, flushed at once, to know the dialog is up.
            std::printf("pronta\n");
            std::fflush(stdout);
            // "Espaço N": Space on row N of the types.
            LeitorNoBarramento::atende([&f](const QString& pedido) {
                foca(f.lstConciliacao);
                // For "Espaço N", the second space-separated word is the row index that gets focus
                // before Space is pressed.
                f.lstConciliacao->setCurrentItem(f.lstConciliacao->topLevelItem(pedido.section(u' ', 1).toInt()));
                QTest::keyClick(f.lstConciliacao, Qt::Key_Space);
            });
            // Once atende returns, the dialog is rejected so the program can end.
            f.reject();
        });
        return;
    }

    constexpr uint kPapelLista = 31;
    constexpr uint kPapelMarca = 7; // a check box
    LeitorNoBarramento leitor;
    // Skips when the reader reports something missing on this machine, rather than failing.
    if (!leitor.ausente().isEmpty())
        GTEST_SKIP() << leitor.ausente().toStdString();
    ASSERT_TRUE(leitor.falha().isEmpty()) << leitor.falha().toStdString();
    ASSERT_TRUE(leitor.escuta()) << leitor.falha().toStdString();
    // Starts the program and waits up to 120 s for its "pronta" line.
    ASSERT_TRUE(leitor.iniciaPrograma(QStringLiteral("pronta"), 120000)) << leitor.falha().toStdString();
    const LeitorNoBarramento::Objeto dialogo = leitor.procura(leitor.programa(), LeitorNoBarramento::kPapelDialogo,
                                                              QStringLiteral("Conciliação Manual ou Eliminação de Transações"));
    const LeitorNoBarramento::Objeto lista = leitor.procura(dialogo, kPapelLista, QStringLiteral("Tipo de Conciliação"));
    ASSERT_TRUE(lista.valido()) << "no list named by its label " << leitor.falha().toStdString();

    QStringList tipos;
    for (const manual::TipoConcil& tipo : manual::fnTiposConciliacao(false))
        tipos << tipo.sTexto;
    const std::vector<LeitorNoBarramento::Objeto> linhas = leitor.filhos(lista);
    QStringList ouvidas;
    for (const LeitorNoBarramento::Objeto& linha : linhas) {
        EXPECT_EQ(leitor.papel(linha), kPapelMarca) << leitor.nome(linha).toStdString();
        ouvidas << leitor.nome(linha) + (LeitorNoBarramento::tem(leitor.estados(linha), LeitorNoBarramento::kEstadoMarcado) ? "+" : "-");
    }
    // The "$" pattern matches the end of each text, so "-" is appended to every type: the rows are
    // expected in list order, none ticked.
    EXPECT_EQ(ouvidas, tipos.replaceInStrings(QRegularExpression(QStringLiteral("$")), QStringLiteral("-")))
        << "its rows, none ticked, and nothing of the hidden codes";
    // Five rows, so the indexes 3 and 1 used below exist.
    ASSERT_EQ(linhas.size(), 5u);

    // The row Space ticks, then unticks, tells the reader from itself.
    const auto ouviu = [&] {
        QStringList eventos;
        for (const LeitorNoBarramento::Evento& evento : leitor.ouvidos())
            if (evento.tipo == "StateChanged" && evento.detalhe == "checked") {
                const auto linha = std::find_if(linhas.begin(), linhas.end(), [&](const auto& l) {
                    return l.caminho == evento.origem.caminho;
                });
                eventos << QStringLiteral("%1 %2").arg(evento.valor).arg(linha - linhas.begin());
            }
        return eventos.join(u',');
    };
    leitor.ouvidos(1000);
    ASSERT_TRUE(leitor.pede(QStringLiteral("Espaço 3"))) << leitor.falha().toStdString();
    // "1 3": row 3 was ticked by Space; the next Space gives "0 3".
    EXPECT_EQ(ouviu(), "1 3");
    EXPECT_TRUE(LeitorNoBarramento::tem(leitor.estados(linhas[3]), LeitorNoBarramento::kEstadoMarcado));
    ASSERT_TRUE(leitor.pede(QStringLiteral("Espaço 3"))) << leitor.falha().toStdString();
    EXPECT_EQ(ouviu(), "0 3");
    EXPECT_FALSE(LeitorNoBarramento::tem(leitor.estados(linhas[3]), LeitorNoBarramento::kEstadoMarcado));
    // The reader ticks a row itself, with the row's action.
    ASSERT_TRUE(leitor.acao(linhas[1], 0)) << leitor.falha().toStdString();
    EXPECT_EQ(ouviu(), "1 1");
    // "fim" ends the program's loop; its output is shown if it does not end within 30 s.
    leitor.pede(QStringLiteral("fim"));
    EXPECT_TRUE(leitor.aguardaFimPrograma(30000)) << leitor.saida().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dialetos, frmConcilManualTest,
                         ::testing::Values(dbengine::Dialect::SqlServer, dbengine::Dialect::Oracle));
