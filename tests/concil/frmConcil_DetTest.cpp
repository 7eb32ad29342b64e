// The transaction detail and the parcel detail, on the inquiry's small business of March
// 2024 with a few more rows: an exporter whose file carried transaction 1 and parcel 2 of
// transaction 2, transaction 1's detail record filled further, parcel 2 exported, diverging
// and paid in the administrator's file.

#include "concil/ConcilFixture.h"
#include "concil/frmConcilCons.h"
#include "concil/frmConcilConsGrid.h"
#include "concil/frmConcil_Det.h"
#include "concil/frmParcDet.h"
#include "manual/frmConcilManual.h"
#include "shell/LoginState.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/selecao/SelecaoArquivos.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/widgets/CaixaMultilinha.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "shell/widgets/ListaMarcacao.h"
#include "support/QtPrinters.h"
#include "shell/Tabela.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <map>

namespace {

// Extra rows run after the fixture's data in every SetUp. The export interface CONTABIL gets file
// 7, which is linked to transaction 1 with 0 and to transaction 2 with 2. Transaction 2 and its
// parcel 2 are flagged exported. Parcel 2 also gets a financial-origin flag, divergence 'X' and an
// RV date. Transaction 1's detail gets the card validity '2512', shown later as "12/25", plus the
// establishment, terminal NSU and response time that the Detalhes Adicionais boxes expect.
constexpr const char* kMais = R"sql(
INSERT INTO CNC_ARQUIVOS_SAIDA (ArqS_Nome_Exportacao, ArqS_Descricao, ArqS_Num_Exportador, ArqS_Path_Executavel)
    VALUES ('CONTABIL', 'Contábil', 0, '/opt/exp/contabil');
INSERT INTO CNC_Arquivos_Exportados (ArqS_Nome_Exportacao, AExp_Sequencial, AExp_Nome_Arquivo, AExp_Data_Exportacao,
    AExp_Flag_Resposta) VALUES ('CONTABIL', 7, 'CONT0007.TXT', '2024-03-10 06:00:00', 'OK');
INSERT INTO CNC_AEXP_TRANSACAO VALUES ('CONTABIL', 7, 1, 0), ('CONTABIL', 7, 2, 2);
UPDATE CNC_CONCIL_TRANSACAO SET CSint_Flag_Exportado = 1 WHERE Conc_Id = 2;
UPDATE CNC_CONCIL_PARCELA SET CParc_Flag_Exportado = 1, CParc_AProc_Origem_Financ = 1, CParc_Status_DV_Pag = 'X',
    CParc_Data_RV = '2024-03-06 00:00:00' WHERE Conc_Id = 2 AND CParc_Numero_Parcela = 2;
UPDATE CNC_CONCIL_DETALHE SET CDet_Validade_Cartao = '2512', CDet_Tipo_Trans = '04', CDet_Valor_Saque = 0,
    CDet_Estabelecimento = 'EST-9', CDet_NSU_Terminal = '77', CDet_Tempo_Resp = 3 WHERE Conc_Id = 1;
)sql";

// The transaction dates handed to the detail as gdDataSelecao: kData1 with key 1001, kData2 with
// 1002 and kData3 with -5. kData3 has seconds, and the detail shows them as "05/03/2024 12:00:30".
const QDateTime kData1(QDate(2024, 3, 5), QTime(10, 0));
const QDateTime kData2(QDate(2024, 3, 6), QTime(11, 0));
const QDateTime kData3(QDate(2024, 3, 5), QTime(12, 0, 30));

using Textos = std::map<std::string, QString>;

// The texts of the named boxes that differ from the expected ones, as "box: text".
QStringList diferencas(const std::function<QLineEdit*(const QString&)>& caixa, const Textos& esperados)
{
    // Each mismatch goes into the list, so an EXPECT_EQ against an empty list prints every wrong
    // box at once instead of stopping at the first.
    QStringList erradas;
    for (const auto& [nome, texto] : esperados) {
        QLineEdit* c = caixa(QString::fromStdString(nome));
        // A name the form cannot resolve is reported as a mismatch rather than dereferenced.
        if (!c)
            erradas << QString::fromStdString(nome) + QStringLiteral(": no such box");
        else if (c->text() != texto)
            erradas << QString::fromStdString(nome) + QStringLiteral(": \"") + c->text() + QStringLiteral("\", not \"")
                    + texto + u'"';
    }
    return erradas;
}

// Flattens a grid into one string per row, with cells trimmed and joined by '|'. Empty cells leave
// adjacent bars, as in "1|04/04/2024|R$ 100,00|R$ 97,00||". Counts come from the model, so every
// model column is listed whether or not the view shows it.
QStringList linhas(GradeDados* g)
{
    QStringList resultado;
    for (int r = 0; r < g->model()->rowCount(); ++r) {
        QStringList celulas;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            celulas << g->texto(r, c).trimmed();
        resultado << celulas.join(u'|');
    }
    return resultado;
}

// Activates the control's window, focuses it with a mouse reason, then processes pending events so
// any focus handling has run before the caller acts on the control.
void foca(QWidget* controle)
{
    QApplication::setActiveWindow(controle->window());
    controle->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
}

// The reconciliation dialog filled and confirmed as the user does: the types ticked, the
// status and justification picked, the description typed.
void concilia(frmConcilManual& d, const QStringList& tipos, const QString& status, const QString& descricao)
{
    // Works through the dialog in a fixed order: the type list, the status combo, the
    // justification combo, the description. Types are ticked by the text of column 1, for example
    // "MV" or "MF".
    foca(d.lstConciliacao);
    for (int i = 0; i < d.lstConciliacao->topLevelItemCount(); ++i)
        if (tipos.contains(d.lstConciliacao->topLevelItem(i)->text(1)))
            d.lstConciliacao->topLevelItem(i)->setCheckState(0, Qt::Checked);
    foca(d.dcConc);
    d.dcConc->setBoundText(status);
    foca(d.dcJust);
    // The justification is picked by its bound value "1", not by its shown text.
    d.dcJust->setBoundText(QStringLiteral("1"));
    foca(d.txtDesc);
    // The description is typed one character at a time as key presses carrying the character as
    // text, so the box receives input as if typed rather than through setText.
    for (const QChar c : descricao) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(d.txtDesc, &tecla);
    }
    // Confirming last means the dialog validates the fields exactly as filled above.
    QTest::mouseClick(d.cmdConfirma, Qt::LeftButton);
}

// Looks the grid up by object name among all descendants of the form; the result is null when no
// child has that name.
GradeDados* grade(QWidget* form, const char* nome)
{
    return form->findChild<GradeDados*>(QLatin1String(nome));
}

void clicaLinha(GradeDados* g, int linha, bool duplo)
{
    // The centre of the row's first cell is the point that every event below is sent to.
    const QPoint ponto = g->visualRect(g->model()->index(linha, 0)).center();
    // The single click selects the row. For a double click, a further press, double click and
    // release follow at the same point.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ponto);
    if (duplo) {
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, ponto);
    }
}

} // namespace

// Each test runs once per SQL dialect name given by the instantiation at the end. The name is
// passed to entra and criaUsuario.
class DetalheTest : public ConcilFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        // The base fixture must build its tables first, because kMais updates rows it inserted.
        ConcilFixture::SetUp();
        exec(QString::fromUtf8(kMais));
        // The detail's reload flag and the exported-file globals are reset before each test.
        // Assertions on them, such as "CONTABIL" and 7 after the double click on dgSaida, then
        // reflect only that test.
        frmConcil_Det::bReload = false;
        gsAExpInterface.clear();
        glAExpSequencial = 0;
    }

    // Opens the detail of a key as its openers do (through the form registry) and drives it
    // while it is shown.
    void abre(const QString& nsu, const char* adm, const QDateTime& data, const std::function<void(frmConcil_Det&)>& driver)
    {
        // The detail reads its key from these three globals when it loads, so they are set before
        // the form is shown.
        gsNSUAdm = nsu;
        gsCodAdm = QLatin1String(adm);
        gdDataSelecao = data;
        // The handler is queued before sbMostraForm because the detail is shown modally; it must
        // already be waiting when the dialog appears. The driver therefore runs while the detail
        // is open.
        script.onModal([&](QDialog& d) {
            auto* detalhe = qobject_cast<frmConcil_Det*>(&d);
            // A failed ASSERT here leaves only the handler lambda, not the test.
            ASSERT_TRUE(detalhe);
            driver(*detalhe);
        });
        sbMostraForm(QStringLiteral("frmConcil_Det"));
    }

    QString status(int conc, const char* coluna) const
    {
        // Reads one column of a transaction's row; the column name is put into the SQL as given.
        return scalar(QStringLiteral("SELECT %1 FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id = %2").arg(QLatin1String(coluna)).arg(conc))
            .toString();
    }
};

// The road of a user: the inquiry, its list, "Se&lecionar", and every tab of the detail.
TEST_P(DetalheTest, OpenedFromTheListShowsEveryTab)
{
    entra(QStringLiteral("Raizu"), GetParam());
    frmConcilCons* consulta = abreConsulta();
    ASSERT_TRUE(consulta);
    semPeriodos(consulta);
    bool viu = false;
    // The first modal is the result list opened by cmdLocalizar below. Inside it, row 0 is
    // selected and the detail's handler is queued before "Se&lecionar" is clicked.
    script.onModal([&](QDialog& lista) {
        clicaLinha(lista.findChild<GradeDados*>(QStringLiteral("dgCons")), 0, false);
        script.onModal([&](QDialog& d) {
            auto& detalhe = static_cast<frmConcil_Det&>(d);
            viu = true;
            EXPECT_EQ(detalhe.windowTitle(), "Detalhes - Conciliação");
            auto* abas = detalhe.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
            QStringList titulos;
            for (int i = 0; i < abas->count(); ++i)
                titulos << abas->tabText(i);
            // The six tabs in order; index 2 is the exported-file tab and index 5 the Parcelas tab
            // used by later tests.
            EXPECT_EQ(titulos, QStringList({"Resumo", "Detalhes", "Detalhes Adicionais", "Conciliação", "Conciliação Adicional",
                                            "Parcelas"}));
            EXPECT_EQ(abas->currentIndex(), 0);
            // Expected texts are compared exactly. The trailing space in "A1 " and the spaces and
            // quotes around the sales-movement description are kept as stored.
            const Textos esperados = {
                {"txtNSUAdm", "1001"}, {"txtNomeAdm", "Cartão Alfa"}, {"txtDataTrans", "05/03/2024 10:00:00"},
                {"txtProduto", "Crédito"}, {"txtNSUTef", "501"}, {"txtNomeLoja", "Filial Norte"}, {"txtPDV", "3"},
                {"txtStatusTef", "Aprovada"}, {"txtStatusAdm", "Aprovada"}, {"txtTipoTransacao", "À Vista"},
                {"txtInfoTrans", "400000******7890"}, {"txtValorTef", "R$ 100,00"}, {"txtValorAdm", "R$ 100,00"},
                {"txtValorLoja", "R$ 100,00"}, {"txtNumeroParc", "1"}, {"txtDataContabil", "05/03/2024"},
                {"txtCodigoAut", "A1 "}, {"txtCodResposta", "(00) Transação Aprovada"}, {"txtCodOper", ""},
                {"txtTipoCaptura", "01"}, {"txtModoEnt", "Magnética"}, {"txtCodIF", "Banco Itaú"},
                {"txtTipoTrans", "Liquidação (venda)"}, {"txtNumeroRV", "RV1"}, {"txtDataRV", "05/03/2024"},
                {"txtDataPagRV", "04/04/2024"}, {"txtValidadeCartao", "12/25"}, {"txtValSaque", "R$ 0,00"},
                {"txtValNominal", ""}, {"txtEstabel", "EST-9"}, {"txtMaquineta", "M1"}, {"txtNSUTerm", "77"},
                {"txtTempoResp", "3"}, {"txtBit62", ""},
                {"txtConcMV", "Conciliado Automaticamente"}, {"txtArqMV", "ADM0305.TXT"}, {"txtConcMF", "Pendente"},
                {"txtArqMF", ""}, {"txtConcMB", "Pendente"}, {"txtConcEF", "Pendente"},
                {"txtConcLxT", "Conciliado Automaticamente"}, {"txtArqLoja", "LJ11_0305.TXT"}, {"txtArqTef", ""},
                {"txtDataLote", "05/03/2024"}, {"txtDataCalculada", "04/04/2024"},
                // The later of the two reconciliations of the sales movement.
                {"txtJustMV", "Venda cancelada"}, {"txtUsuMV", "ana"}, {"txtDescMV", " Revista; \"ok\" "},
                {"txtDtLoteMV", ""}, {"txtCapturaMV", ""}, {"txtJustMF", ""}, {"txtUsuLT", ""},
            };
            // caixa resolves a box by name on the detail; diferencas reports names it cannot find.
            EXPECT_EQ(diferencas([&](const QString& n) { return detalhe.caixa(n); }, esperados), QStringList());
            EXPECT_TRUE(detalhe.marca("chkOrMV")->isChecked());
            EXPECT_TRUE(detalhe.marca("chkOrLoja")->isChecked());
            EXPECT_FALSE(detalhe.marca("chkOrTef")->isChecked());
            EXPECT_FALSE(detalhe.marca("chkDVVa")->isChecked());
            EXPECT_EQ(linhas(grade(&detalhe, "dgModalidade")), QStringList({"Cartão de Crédito|R$ 100,00"}));
            // The single exported file comes from kMais: interface, sequence, export date,
            // response flag and file name.
            EXPECT_EQ(linhas(grade(&detalhe, "dgSaida")), QStringList({"CONTABIL|7|10/03/2024 06:00:00|OK|CONT0007.TXT"}));
            EXPECT_EQ(linhas(grade(&detalhe, "dgParc")), QStringList({"1|04/04/2024|R$ 100,00|R$ 97,00||"}));
            // Opening the detail leaves the transaction's plan type in gsTipoPlano.
            EXPECT_EQ(gsTipoPlano, "01");
        });
        QTest::mouseClick(lista.findChild<QPushButton*>(QStringLiteral("cmdSelecionar")), Qt::LeftButton);
    });
    // This click opens the list modally and so runs both queued handlers. viu proves the inner one
    // was reached.
    clica(consulta, "cmdLocalizar");
    EXPECT_TRUE(viu);
    // No message box is expected; the last box's text is streamed only to explain a failure.
    EXPECT_TRUE(script.boxes().empty()) << script.lastBox().text.toStdString();
}

// What the rules show for the other two transactions, and that every read finds them on
// the key alone.
TEST_P(DetalheTest, RulesOfTheOtherTransactions)
{
    entra(QStringLiteral("Raizu"), GetParam());
    // This count is planted so that the check after the detail proves it was replaced.
    gsNumParcelas = QStringLiteral("1"); // what an opener that hands no parcel count left
    abre(QStringLiteral("1002"), "01", kData2, [](frmConcil_Det& d) {
        EXPECT_EQ(diferencas([&](const QString& n) { return d.caixa(n); },
                             {{"txtNumeroParc", "3"}, {"txtTipoTransacao", "Parcelado"}, {"txtModoEnt", "999"},
                              {"txtCodIF", "0033"}, {"txtConcMV", "Divergência de Valor"}, {"txtInfoTrans", "12345"},
                              {"txtJustMF", "Acerto de valor"}, {"txtUsuMF", "ana"}, {"txtDescMF", "Parcela paga"}}),
                  QStringList());
        EXPECT_TRUE(d.marca("chkDVVa")->isChecked());
        EXPECT_EQ(grade(&d, "dgModalidade")->model()->rowCount(), 0) << "no modality and none listed";
        // Transaction 1002 has three parcels, matching txtNumeroParc "3".
        EXPECT_EQ(linhas(grade(&d, "dgParc")).size(), 3);
    });
    EXPECT_EQ(gsNumParcelas, "3") << "the detail hands on its own transaction's parcel count";
    EXPECT_EQ(gsTipoPlano, "03");
    // Key -5 with administrator "02": the NSU box stays empty, and whitespace in the stored card
    // info and entry mode is shown unchanged.
    abre(QStringLiteral("-5"), "02", kData3, [](frmConcil_Det& d) {
        EXPECT_EQ(diferencas([&](const QString& n) { return d.caixa(n); },
                             {{"txtNSUAdm", ""}, {"txtStatusTef", "Desfeita CTF"}, {"txtStatusAdm", ""},
                              {"txtInfoTrans", " 999 "}, {"txtModoEnt", "   "}, {"txtDataTrans", "05/03/2024 12:00:30"},
                              {"txtNomeAdm", "Rede Beta"}}),
                  QStringList());
        // Two modalities, cash and a TEF debit, each with its own value.
        EXPECT_EQ(linhas(grade(&d, "dgModalidade")), QStringList({"Dinheiro|R$ 50,00", "Cartão de Débito (Tef)|R$ 30,00"}));
        EXPECT_EQ(grade(&d, "dgSaida")->model()->rowCount(), 0);
    });
    EXPECT_TRUE(script.boxes().empty()) << script.lastBox().text.toStdString();
}

// A key that finds no transaction: the error box, then an empty form whose parcel and
// exported-file actions do nothing.
TEST_P(DetalheTest, UnknownKeyShowsTheErrorAndAnEmptyForm)
{
    entra(QStringLiteral("Raizu"), GetParam());
    // The answer is queued before the detail loads because the error box appears during loading,
    // before the driver runs.
    script.answer(ui::Answer::Ok);
    abre(QStringLiteral("999"), "01", kData1, [&](frmConcil_Det& d) {
        // By the time the driver runs, the error box has already been shown, and only once.
        ASSERT_EQ(script.boxes().size(), 1u);
        EXPECT_TRUE(script.lastBox().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada."));
        EXPECT_EQ(script.lastBox().title, "Erro");
        EXPECT_EQ(d.caixa("txtNomeAdm")->text(), "");
        // No parcel set was loaded. The clicks below on "select parcel" and on the parcel grid's
        // header must show nothing, which the final count of one box confirms.
        EXPECT_EQ(d.rsParc, nullptr);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdSelParcela")), Qt::LeftButton);
        QTest::mouseClick(grade(&d, "dgParc")->horizontalHeader()->viewport(), Qt::LeftButton);
    });
    EXPECT_EQ(script.boxes().size(), 1u) << "nothing else happened";
}

// "&Manual": the right, the dialog's outcome and the reload protocol with the list.
TEST_P(DetalheTest, ManualReconcilesTheTransactionAndMarksTheList)
{
    // The two users differ only in right 4310. The first is refused by "&Manual" and the second is
    // let through, so 4310 is the right that button checks.
    criaUsuario(QStringLiteral("sem"), {4000, 4300}, GetParam());
    criaUsuario(QStringLiteral("com"), {4000, 4300, 4310}, GetParam());

    // Without the right: the refusal, and no global changes.
    entra(QStringLiteral("sem"), GetParam());
    // These globals are planted to prove that a refused "&Manual" leaves them untouched.
    gsLoteData = QStringLiteral("antes");
    gsModoConcil = QStringLiteral("X");
    script.answer(ui::Answer::Ok);
    abre(QStringLiteral("1002"), "01", kData2, [&](frmConcil_Det& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdConciliar")), Qt::LeftButton);
    });
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.lastBox().text, "Seu perfil não está autorizado à acessar a tela de conciliações manuais!");
    EXPECT_EQ(script.lastBox().icon, ui::Icon::Exclamation);
    EXPECT_EQ(gsLoteData, "antes");
    EXPECT_EQ(gsModoConcil, "X");

    // Cancelled: nothing reloads and the list is not marked.
    gsUsuario = QStringLiteral("com");
    script.clearBoxes();
    abre(QStringLiteral("1002"), "01", kData2, [&](frmConcil_Det& d) {
        // The manual dialog is cancelled as soon as it appears.
        script.onModal([&](QDialog& dialogo) { QTest::mouseClick(static_cast<frmConcilManual&>(dialogo).cmdCancelar, Qt::LeftButton); });
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdConciliar")), Qt::LeftButton);
        // Before showing the dialog, the detail sets the mode to "U", the batch date to the
        // transaction's kData2, and the capture type to "02".
        EXPECT_EQ(gsModoConcil, "U");
        EXPECT_EQ(gsLoteData, "06/03/2024 11:00:00");
        EXPECT_EQ(gsLoteTipoCaptura, "02");
    });
    // A cancelled dialog, with the detail not marked for reload, leaves the list unmarked.
    EXPECT_FALSE(frmConcilConsGrid::bReload);

    // Written: the tabs show it and the list is marked. The financial movement of a
    // transaction in instalments is refused (it is reconciled parcel by parcel), as the
    // detail handed on its own transaction's three parcels, not the one an opener left.
    gsNumParcelas = QStringLiteral("1");
    // The Ok is queued for the refusal box that the MF type raises on a transaction in
    // instalments.
    script.answer(ui::Answer::Ok);
    abre(QStringLiteral("1002"), "01", kData2, [&](frmConcil_Det& d) {
        script.onModal([&](QDialog& dialogo) {
            // Ticks MV and MF, picks status CM and types the description. Only MV is written, as
            // the database checks below show.
            concilia(static_cast<frmConcilManual&>(dialogo), {"MV", "MF"}, "CM", "Acertada no extrato");
        });
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdConciliar")), Qt::LeftButton);
        EXPECT_EQ(d.caixa("txtConcMV")->text(), "Conciliado Manualmente");
        EXPECT_EQ(d.caixa("txtDescMV")->text(), "Acertada no extrato");
        EXPECT_EQ(d.caixa("txtUsuMV")->text(), "com");
        EXPECT_EQ(d.caixa("txtUsuMF")->text(), "ana") << "the parcel's earlier reconciliation stays the last one";
    });
    // The refusal is the only box. After it the list is marked, the detail's own flag is cleared,
    // MV holds CM and MF stays blank (trimmed, as it may be padded).
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_TRUE(script.lastBox().text.startsWith("Não É Possível Realizar a Conciliação do Status MF Para Uma Transação Parcelada!"));
    EXPECT_TRUE(frmConcilConsGrid::bReload);
    EXPECT_FALSE(frmConcil_Det::bReload);
    EXPECT_EQ(status(2, "CSint_Conc_Admin_Mov_Vendas"), "CM");
    EXPECT_EQ(status(2, "CSint_Conc_Admin_Mov_Financ").trimmed(), "");
}

// A parcel opened from the Parcelas tab, reconciled from its own detail; both forms reload,
// the list is not marked, and the detail's next "&Manual" reloads and marks it even when
// its dialog is cancelled.
TEST_P(DetalheTest, ParcelDetailAndItsReconciliation)
{
    criaUsuario(QStringLiteral("com"), {4000, 4300, 4310}, GetParam());
    entra(QStringLiteral("com"), GetParam());
    abre(QStringLiteral("1002"), "01", kData2, [&](frmConcil_Det& d) {
        GradeDados* parcelas = grade(&d, "dgParc");
        // Index 5 is the Parcelas tab.
        d.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(5);
        // The parcel detail's handler is queued before the double click on row 1 further down.
        script.onModal([&](QDialog& p) {
            auto& parcela = static_cast<frmParcDet&>(p);
            EXPECT_EQ(parcela.windowTitle(), "Detalhes da Parcela");
            // The parcel number is shown as parcel/total ("2/3"). The value is a plain "50" here,
            // while the transaction's grid shows "R$ 50,00". The RV date comes from the kMais
            // update.
            EXPECT_EQ(diferencas([&](const QString& n) { return parcela.caixa(n); },
                                 {{"txtNomeAdm", "Cartão Alfa"}, {"txtNomeLoja", "Filial Norte"}, {"txtNSUAdm", "1002"},
                                  {"txtProduto", "Crédito"}, {"txtDataTrans", "06/03/2024 11:00:00"},
                                  {"txtNumeroParcela", "2/3"}, {"txtValorParcela", "50"}, {"txtDataContabil", "06/05/2024"},
                                  {"txtDataRV", "06/03/2024"}, {"txtConcMV", "Divergência de Valor"},
                                  {"txtConcMF", ""}, {"txtArqMF", "ADM0305.TXT"}, {"txtConcMB", ""},
                                  {"txtArqMB", ""}, {"txtConcEF", ""}, {"txtDataCalculada", "05/05/2024"},
                                  {"txtJustMF", ""}}),
                      QStringList());
            // All three ticks come from parcel 2's row in kMais: the export flag, the financial
            // origin and the divergence 'X'.
            EXPECT_TRUE(parcela.marca("chkExportado")->isChecked());
            EXPECT_TRUE(parcela.marca("chkOrMF")->isChecked());
            EXPECT_TRUE(parcela.marca("chkDVVe")->isChecked());
            // The parcel's exported-file grid lists interface, sequence, a date, file name, parcel
            // number and executable path.
            EXPECT_EQ(linhas(grade(&parcela, "dgSaida")),
                      QStringList({"CONTABIL|7|06/03/2024 11:00:00|CONT0007.TXT|2|/opt/exp/contabil"}))
                << "every export of the transaction's parcels";

            // The manual dialog receives the transaction's three parcels and parcel number 2, as a
            // parcel reconciliation. Its start date is locked to the parcel's accounting date,
            // 06/05/2024.
            script.onModal([&](QDialog& dialogo) {
                auto& manual = static_cast<frmConcilManual&>(dialogo);
                EXPECT_EQ(gsNumParcelas, "3");
                EXPECT_EQ(manual.lngNumParcela, 2);
                EXPECT_TRUE(manual.bParcela);
                EXPECT_EQ(manual.dtpInicial->date(), QDate(2024, 5, 6));
                EXPECT_FALSE(manual.dtpInicial->isEnabled());
                concilia(manual, {"MF"}, "CM", "Parcela conferida");
            });
            QTest::mouseClick(parcela.findChild<QPushButton*>(QStringLiteral("cmdConciliar")), Qt::LeftButton);
            // After reconciling, the parcel detail reloads and must still show parcel 2.
            EXPECT_EQ(parcela.caixa("txtNumeroParcela")->text(), "2/3") << "the same parcel after the reload";
            EXPECT_EQ(parcela.caixa("txtConcMF")->text(), "Conciliado Manualmente");
            EXPECT_EQ(parcela.caixa("txtConcMF")->property("tag").toString(), "CM");
            EXPECT_EQ(parcela.caixa("txtDescMF")->text(), "Parcela conferida");
            EXPECT_EQ(parcela.caixa("txtUsuMF")->text(), "com");
            // The transaction detail's parcel grid already shows CM on row 1 while the parcel
            // detail is still open, so it was refreshed during the reconciliation.
            EXPECT_EQ(linhas(grade(&d, "dgParc")).at(1), "2|06/05/2024|R$ 50,00|R$ 48,00|CM|");
        });
        // Row 1 is parcel 2; the double click opens frmParcDet modally, which runs the handler
        // above.
        clicaLinha(parcelas, 1, true);
        EXPECT_TRUE(frmConcil_Det::bReload) << "the dialog marked the transaction detail";
        EXPECT_FALSE(frmConcilConsGrid::bReload) << "a parcel reconciliation marks no list";

        // With the detail marked by the parcel's reconciliation, even a cancelled "&Manual"
        // reloads it, marks the list and clears the detail's flag.
        script.onModal([&](QDialog& dialogo) { QTest::mouseClick(static_cast<frmConcilManual&>(dialogo).cmdCancelar, Qt::LeftButton); });
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdConciliar")), Qt::LeftButton);
        EXPECT_TRUE(frmConcilConsGrid::bReload);
        EXPECT_FALSE(frmConcil_Det::bReload);
    });
    EXPECT_TRUE(script.boxes().empty()) << script.lastBox().text.toStdString();
    // The parcel's financial reconciliation reached the database as CM.
    EXPECT_EQ(scalar("SELECT CParc_Conc_Admin_Mov_Financ FROM CNC_CONCIL_PARCELA WHERE Conc_Id = 2 AND CParc_Numero_Parcela = 2")
                  .toString(),
              "CM");
}

// The parcel detail's rules on parcels the business does not hold: no accounting date, an
// export mask of 0, a status the list does not know, a divergence other than "X", and no
// parcel number at all (which cannot be reconciled).
TEST_P(DetalheTest, ParcelRulesOnUnusualRows)
{
    criaUsuario(QStringLiteral("com"), {4000, 4300, 4310}, GetParam());
    entra(QStringLiteral("com"), GetParam());
    abre(QStringLiteral("1002"), "01", kData2, [&](frmConcil_Det& d) {
        // Builds the one-row parcel set that frmParcDet reads through d.rsParc. Number, accounting
        // date, export mask, MF status and divergence flag vary per call. The value is fixed at
        // 50, the bank status at a blank "  " and the administrator at "01".
        const auto linha = [](const QVariant& numero, const QVariant& contabil, const char* mascara, const char* mf,
                              const char* dv) {
            using dbengine::ColumnType;
            return tabela({{"CParc_Numero_Parcela", ColumnType::Integer}, {"CParc_Valor_Parcela", ColumnType::Decimal},
                           {"CParc_Data_Contabil", ColumnType::DateTime}, {"CParc_Data_RV", ColumnType::DateTime},
                           {"CParc_Flag_Exportado", ColumnType::Text}, {"CParc_AProc_Origem_Banco", ColumnType::Text},
                           {"CParc_AProc_Origem_Financ", ColumnType::Text}, {"CParc_Conc_Admin_Mov_Banco", ColumnType::Text},
                           {"CParc_Conc_Admin_Mov_Financ", ColumnType::Text}, {"CParc_Status_DV_Pag", ColumnType::Text},
                           {"CParc_Data_Prev_Pag", ColumnType::DateTime}, {"Adm_Codigo_Admin", ColumnType::Text}},
                          {{numero, 50, contabil, QVariant(), QString::fromLatin1(mascara), QVariant(), QVariant(),
                            QStringLiteral("  "), QString::fromLatin1(mf), QString::fromLatin1(dv), QVariant(),
                            QStringLiteral("01")}});
        };
        script.answer(ui::Answer::Ok);
        // The parcel detail is built over the transaction detail, and its key is set by hand
        // instead of by a double click.
        frmParcDet parcela(d);
        parcela.sNSUAdmin = QStringLiteral("1002");
        parcela.sCodAdmin = QStringLiteral("01");
        parcela.dDataTransacao = kData2;
        // Pre-ticked, so that the "Y" divergence below is seen to untick it.
        parcela.marca("chkDVVe")->setChecked(true);
        // Parcel 7 with no accounting date, export mask "0", an MF status the list does not know
        // and divergence "Y".
        d.rsParc = linha(7, QVariant(), "0", "ZZ", "Y");
        parcela.sbCarregaDados();
        EXPECT_TRUE(parcela.marca("chkExportado")->isChecked()) << "any mask but a blank one, 0 included";
        EXPECT_EQ(parcela.caixa("txtConcMF")->text(), "ZZ");
        EXPECT_EQ(parcela.caixa("txtConcMF")->property("tag").toString(), "ZZ");
        EXPECT_FALSE(parcela.marca("chkDVVe")->isChecked()) << "a divergence other than X unticks";
        EXPECT_EQ(parcela.caixa("txtDataContabil")->text(), "");
        script.onModal([&](QDialog& dialogo) {
            auto& manual = static_cast<frmConcilManual&>(dialogo);
            // With no accounting date, the dialog's start date falls back to 01/01/1900 and stays
            // locked.
            EXPECT_EQ(manual.dtpInicial->date(), QDate(1900, 1, 1));
            EXPECT_FALSE(manual.dtpInicial->isEnabled());
            QTest::mouseClick(manual.cmdCancelar, Qt::LeftButton);
        });
        QTest::mouseClick(parcela.findChild<QPushButton*>(QStringLiteral("cmdConciliar")), Qt::LeftButton);
        // The reload found no parcel 7 in the transaction's fresh parcels: the error box,
        // and the boxes as they were.
        ASSERT_EQ(script.boxes().size(), 1u);
        EXPECT_TRUE(script.lastBox().text.startsWith("Ocorreu o seguinte erro ao realizar operação."));
        // The number comes from the row (7) and the total from the transaction's three parcels.
        EXPECT_EQ(parcela.caixa("txtNumeroParcela")->text(), "7/3");

        // No parcel number, an empty export mask and a blank MF status.
        d.rsParc = linha(QVariant(), QVariant(), "", "  ", "");
        parcela.sbCarregaDados();
        EXPECT_EQ(parcela.caixa("txtNumeroParcela")->text(), "");
        EXPECT_FALSE(parcela.marca("chkExportado")->isChecked());
        EXPECT_FALSE(parcela.findChild<QPushButton*>(QStringLiteral("cmdConciliar"))->isEnabled())
            << "a parcel without a number cannot be reconciled";
    });
}

// A double click on an exported file hands its key to the exported-file detail.
TEST_P(DetalheTest, ExportedFileOpensItsDetail)
{
    entra(QStringLiteral("Raizu"), GetParam());
    // Registers a form under this name so the registry can open it. Its handler then records the
    // opened dialog's object name.
    registraSubstituto(QStringLiteral("frmArqExportados_Det"));
    QString aberto;
    abre(QStringLiteral("1001"), "01", kData1, [&](frmConcil_Det& d) {
        // Index 2 is Detalhes Adicionais, which holds the exported-file grid dgSaida.
        d.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(2);
        script.onModal([&](QDialog& arquivo) {
            aberto = arquivo.objectName();
            // The double click leaves the file's interface and sequence in the globals that SetUp
            // cleared.
            EXPECT_EQ(gsAExpInterface, "CONTABIL");
            EXPECT_EQ(glAExpSequencial, 7);
        });
        clicaLinha(grade(&d, "dgSaida"), 0, true);
    });
    EXPECT_EQ(aberto, "frmArqExportados_Det");
    // Without exports the grid is empty and a double click does nothing.
    abre(QStringLiteral("-5"), "02", kData3, [&](frmConcil_Det& d) {
        d.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(2);
        // With no point given, the double click lands on the viewport's centre, where there is no
        // row.
        QTest::mouseDClick(grade(&d, "dgSaida")->viewport(), Qt::LeftButton);
    });
    EXPECT_TRUE(script.boxes().empty());
}

// Every test runs once with each dialect name, read back through GetParam.
INSTANTIATE_TEST_SUITE_P(Dialetos, DetalheTest,
                         ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
