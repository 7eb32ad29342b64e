// The lot road: the lot inquiry from the menu in lot mode, its list, a lot's detail and its
// transactions (the transaction list for a reconciled lot, the mass grid for another), and
// the lot filter of the mass grid. On the inquiry's small business with its transactions
// put into lots:
//   lot A: 01 / store 11 / CC / capture 01 / 05/03/2024, store 100,00, administrator 100,40,
//          the store's file 2: transaction 1001, 1004 (no sales status) and two that the
//          lot leaves out: 1005 refused by the administrator and 1006 eliminated by hand;
//   lot B: the same on 06/03/2024, store 150,00, administrator 140,00: transaction 1002;
//   lot C: 02 / store 40000 / CD / capture 02 / 05/03/2024, 80,00 both: transaction -5.
// The tolerance (configuration 12) is 0.5.

#include "concil/ConcilFixture.h"
#include "concil/frmConcilConsLote.h"
#include "concil/frmLote_Det.h"
#include "dbengine/FailureHook.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "support/BotaoAcessivel.h"
#include "support/JanelaPrincipal.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPointer>

namespace {

// Puts the transactions into the lots the header describes. Every transaction gets its date at
// midnight as its lot date, and transaction 3 moves to the new store 40000 with capture 02.
// Transactions 1004 to 1006 are added on 05/03: 1005 with administrator status R and 1006 with
// sales reconciliation EM. Only lot A names a store file, 2, which the detail shows through
// chkOrLoja and txtArqLoja.
constexpr const char* kLotes = R"sql(
INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Numero_Loja_Sup, Loj_Ind_Ativa) VALUES (40000, 'Loja Grande', NULL, 'S');
UPDATE CNC_CONCIL_TRANSACAO SET Conc_Data_Lote = date(Conc_Data_Transacao) || ' 00:00:00';
UPDATE CNC_CONCIL_TRANSACAO SET Loj_Numero_Loja = 40000, CSint_Tipo_Captura = '02', CSint_Status_Adm = 'C' WHERE Conc_Id = 3;
UPDATE CNC_CONCIL_TRANSACAO SET CSint_Tipo_Captura = '01' WHERE Conc_Id = 2;
INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja, Prod_Codigo,
    CSint_Status_Adm, CSint_Tipo_Captura, CSint_Conc_Admin_Mov_Vendas, CSint_Valor_Loja, CSint_Numero_Parcelas, Conc_Data_Lote) VALUES
    (4, 1004, '01', '2024-03-05 15:00:00', 11, 'CC', 'C', '01', NULL, 20, 1, '2024-03-05 00:00:00'),
    (5, 1005, '01', '2024-03-05 16:00:00', 11, 'CC', 'R', '01', '  ', 30, 1, '2024-03-05 00:00:00'),
    (6, 1006, '01', '2024-03-05 17:00:00', 11, 'CC', 'C', '01', 'EM', 40, 1, '2024-03-05 00:00:00');
INSERT INTO CNC_CONCIL_LOTE (Adm_Codigo_Admin, Loj_Numero_Loja, Prod_Codigo, CLote_Tipo_Captura, CLote_Data_Lote,
    CLote_Valor_Loja, CLote_Valor_Admin, CLote_AProc_Origem_Loja) VALUES
    ('01', 11, 'CC', '01', '2024-03-05 00:00:00', 100, 100.4, 2),
    ('01', 11, 'CC', '01', '2024-03-06 00:00:00', 150, 140, NULL),
    ('02', 40000, 'CD', '02', '2024-03-05 00:00:00', 80, 80, NULL);
)sql";

// Reads a grid as its user sees it: each row's visible cells, trimmed and joined by "|", with
// hidden columns left out. An empty cell keeps its place, as in "100,40||00".
QStringList linhas(GradeDados* g)
{
    QStringList resultado;
    for (int r = 0; r < g->model()->rowCount(); ++r) {
        QStringList celulas;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (!g->isColumnHidden(c))
                celulas << g->texto(r, c).trimmed();
        resultado << celulas.join(u'|');
    }
    return resultado;
}

// Clicks the centre of the row's cell in column 1.
void clicaLinha(GradeDados* g, int linha)
{
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, 1)).center());
}

// Fails the test without clicking when the button is missing or disabled. An ASSERT inside a void
// helper only ends the helper, so the caller goes on.
void clicaEm(QWidget& form, const char* botao)
{
    auto* b = form.findChild<QPushButton*>(QLatin1String(botao));
    ASSERT_TRUE(b && b->isEnabled()) << botao;
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

class LoteTest : public ConcilFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Loads the lots on top of the fixture's data and sets the tolerance. gbMassaLote starts false
    // so a test can see the mass grid turn it on and back off.
    void SetUp() override
    {
        ConcilFixture::SetUp();
        exec(QString::fromUtf8(kLotes));
        config(13, QStringLiteral("S"));
        config(12, QStringLiteral("0.5"));
        gbMassaLote = false;
    }

    // Logs in, opens the lot inquiry from the menu and unticks its period, so the search is not
    // limited to the form's dates. Returns null when the menu entry or the form is missing.
    frmConcilConsLote* abreLotes(const QString& login)
    {
        entra(login, GetParam());
        if (!principal->escolhe(QStringLiteral("Resultados > Conciliação > Por Lote")))
            return nullptr;
        auto* form = principal->formAtivo<frmConcilConsLote>();
        if (form)
            campo<QCheckBox>(form, "chkPeriodo")->setChecked(false);
        return form;
    }

    // The lot list's rows of a search, as the user sees them.
    QStringList busca(frmConcilConsLote* form, const std::function<void(QDialog&)>& naLista = {})
    {
        // The handler fills vistas while the list is open inside clica; the value is returned only
        // after clica comes back.
        QStringList vistas;
        script.onModal([&](QDialog& lista) {
            vistas = linhas(lista.findChild<GradeDados*>(QStringLiteral("dgCons")));
            if (naLista)
                naLista(lista);
        });
        clica(form, "cmdLocalizar");
        return vistas;
    }
};

TEST_P(LoteTest, FromTheMenuToTheTransactionsOfAReconciledLot)
{
    frmConcilConsLote* form = abreLotes(QStringLiteral("Raizu"));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), "Consulta - Conciliação de Lotes de Transações");
    QStringList transacoes;
    QString tituloLista;
    // Each nested onModal queues the handler for the next dialog. Selecting a lot opens the
    // detail, and the detail's Transações button opens the lot's transaction list.
    const QStringList lotes = busca(form, [&](QDialog& lista) {
        EXPECT_EQ(lista.windowTitle(), "Listagem - Conciliação/Lotes de Transações");
        // The three listed lots give the count of 3. The store total is 100 + 80 + 150 = 330, and
        // the administrator total is 100,40 + 80 + 140 = 320,40.
        EXPECT_EQ(lista.findChild<QLabel*>(QStringLiteral("stBarPainel1"))->text(), "Total de transações: 3");
        EXPECT_EQ(lista.findChild<QLabel*>(QStringLiteral("stBarPainel2"))->text(), "Valor total loja: R$ 330,00");
        EXPECT_EQ(lista.findChild<QLabel*>(QStringLiteral("stBarPainel3"))->text(), "Valor total admin.: R$ 320,40");
        clicaLinha(lista.findChild<GradeDados*>(QStringLiteral("dgCons")), 0);
        script.onModal([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Visualizar - Lotes de Transações");
            for (const auto& [caixa, texto] : {std::pair{"txtAdmin", "Cartão Alfa"}, std::pair{"txtProduto", "Crédito"},
                                               std::pair{"txtTipoCaptura", "01"}, std::pair{"txtLoja", "Filial Norte"},
                                               std::pair{"txtDataLote", "05/03/2024"}, std::pair{"txtValorLote", "R$ 100,00"},
                                               std::pair{"txtArqLoja", "LJ11_0305.TXT"}})
                EXPECT_EQ(campo<QLineEdit>(&d, caixa)->text(), QString::fromUtf8(texto)) << caixa;
            EXPECT_TRUE(campo<QCheckBox>(&d, "chkOrLoja")->isChecked());
            EXPECT_EQ(campo<QPushButton>(&d, "cmdTransacoes")->text(), "Transações");
            gbVisaoParcela = true; // the last inquiry was by parcel
            script.onModal([&](QDialog& l) {
                tituloLista = l.windowTitle();
                for (const QString& linha : linhas(l.findChild<GradeDados*>(QStringLiteral("dgCons"))))
                    transacoes << linha.section(u'|', 0, 0);
                // The flag was set true just before, so only opening this list could have cleared
                // it.
                EXPECT_FALSE(gbVisaoParcela) << "the lot's rows are transactions";
            });
            clicaEm(d, "cmdTransacoes");
        });
        clicaEm(lista, "cmdSelecionar");
    });
    // Lot A differs by 0,40, within the 0.5 tolerance, so its difference cell is blank and its
    // status is 00. Lot B's 140 − 150 = −10,00 lies outside it and gets no status. The rows run by
    // lot date, then by administrator.
    EXPECT_EQ(lotes, QStringList({"01|Cartão Alfa|Crédito|Filial Norte|5/3/2024|100,00|100,40||00",
                                  "02|Rede Beta|Débito|Loja Grande|5/3/2024|80,00|80,00||00",
                                  "01|Cartão Alfa|Crédito|Filial Norte|6/3/2024|150,00|140,00|-10,00|"}));
    EXPECT_EQ(tituloLista, "Listagem - Transações Relacionadas ao Lote");
    EXPECT_EQ(transacoes, QStringList({"1001", "1004"})) << "neither refused nor eliminated transactions";
    // Choosing a lot leaves its key in these globals, with the date as dd/MM/yyyy.
    EXPECT_EQ(gsLoteAdm, "01");
    EXPECT_EQ(gsLoteData, "05/03/2024");
    EXPECT_EQ(gsLoteLoja, "11");
    EXPECT_EQ(gsLoteStatus, "00");
    // Both shared recordsets are released once every window of the chain has closed.
    EXPECT_EQ(grsConsultaLote, nullptr);
    EXPECT_EQ(grsConsulta, nullptr);
    EXPECT_TRUE(script.boxes().empty()) << script.lastBox().text.toStdString();
}

// The capture type and status the form offers filter the lots; a store above 32767 with
// its hierarchy; an ordinary user sees the lots of his administrators only.
TEST_P(LoteTest, FiltersOfTheForm)
{
    criaUsuario(QStringLiteral("ana"), {4000, 4300, 4330}, GetParam());
    frmConcilConsLote* form = abreLotes(QStringLiteral("Raizu"));
    ASSERT_TRUE(form);
    // Only one lot matches the TEF capture type. The empty text clears the choice before the next
    // filter.
    escolhe(form, "dcCaptura", QStringLiteral("TEF"));
    EXPECT_EQ(busca(form).size(), 1);
    escolhe(form, "dcCaptura", QString());
    // Pendente keeps lot B, whose −10,00 exceeds the tolerance; Conciliado keeps lots A and C.
    escolhe(form, "dcConcMV", QStringLiteral("Pendente"));
    EXPECT_EQ(busca(form), QStringList({"01|Cartão Alfa|Crédito|Filial Norte|6/3/2024|150,00|140,00|-10,00|"}));
    escolhe(form, "dcConcMV", QStringLiteral("Conciliado"));
    EXPECT_EQ(busca(form).size(), 2);
    escolhe(form, "dcConcMV", QString());
    escolhe(form, "dcLoja", QStringLiteral("Loja Grande"));
    EXPECT_EQ(busca(form), QStringList({"02|Rede Beta|Débito|Loja Grande|5/3/2024|80,00|80,00||00"}));
    escolhe(form, "dcLoja", QString());
    escolhe(form, "dcConcMV", QStringLiteral("Divergência de Valor"));
    // No lot has a value divergence, so the search ends in a box and keeps no recordset.
    script.answer(ui::Answer::Ok);
    clica(form, "cmdLocalizar");
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.lastBox().text, "Não foram encontrados registros!");
    EXPECT_EQ(grsConsultaLote, nullptr);
    // The form is closed and its events processed before the inquiry is opened again as ana.
    form->close();
    JanelaPrincipal::processa();

    // gsUsuario is switched along with the login. ana is linked to administrator 01 alone, so she
    // finds lots A and B.
    gsUsuario = QStringLiteral("ana");
    form = abreLotes(QStringLiteral("ana"));
    ASSERT_TRUE(form);
    EXPECT_EQ(busca(form).size(), 2) << "administrator 01 only";
}

// The lot's values are compared with the tolerance to the cent: lot A's 10,15 against 10,10
// differ by exactly the tolerance of 0,05 (in binary a hair more) and are reconciled; lot
// B's 10,16 against 10,10 differ by a cent more, in the list and in the status filter.
TEST_P(LoteTest, TheToleranceIsComparedToTheCent)
{
    config(12, QStringLiteral("0.05"));
    exec("UPDATE CNC_CONCIL_LOTE SET CLote_Valor_Loja = 10.15, CLote_Valor_Admin = 10.10 "
         "WHERE Loj_Numero_Loja = 11 AND CLote_Data_Lote = '2024-03-05 00:00:00';"
         "UPDATE CNC_CONCIL_LOTE SET CLote_Valor_Loja = 10.16, CLote_Valor_Admin = 10.10 "
         "WHERE Loj_Numero_Loja = 11 AND CLote_Data_Lote = '2024-03-06 00:00:00'");
    frmConcilConsLote* form = abreLotes(QStringLiteral("Raizu"));
    ASSERT_TRUE(form);
    // Lot A's 10,15 − 10,10 is reconciled with status 00. Lot B's 10,10 − 10,16 = −0,06 is one
    // cent past the tolerance. Lot C is untouched.
    EXPECT_EQ(busca(form), QStringList({"01|Cartão Alfa|Crédito|Filial Norte|5/3/2024|10,15|10,10||00",
                                        "02|Rede Beta|Débito|Loja Grande|5/3/2024|80,00|80,00||00",
                                        "01|Cartão Alfa|Crédito|Filial Norte|6/3/2024|10,16|10,10|-0,06|"}));
    escolhe(form, "dcConcMV", QStringLiteral("Pendente"));
    // The status filter draws the same line as the list.
    EXPECT_EQ(busca(form), QStringList({"01|Cartão Alfa|Crédito|Filial Norte|6/3/2024|10,16|10,10|-0,06|"}));
}

// A lot that is not reconciled: the right 4320, then the mass grid in lot mode; a lot the
// read-back does not find.
TEST_P(LoteTest, UnreconciledLotGoesToTheMassGrid)
{
    // sem and com differ only by 4320 in their lists of rights.
    criaUsuario(QStringLiteral("sem"), {4000, 4300, 4330}, GetParam());
    criaUsuario(QStringLiteral("com"), {4000, 4300, 4330, 4320}, GetParam());
    entra(QStringLiteral("sem"), GetParam());
    registraSubstituto(QStringLiteral("frmConcilMassa"));
    // The detail reads its lot from these globals when it is built: lot B, whose blank status
    // marks it unreconciled.
    gsLoteAdm = QStringLiteral("01");
    gsLoteLoja = QStringLiteral("11");
    gsLoteProduto = QStringLiteral("CC");
    gsLoteTipoCaptura = QStringLiteral("01");
    gsLoteData = QStringLiteral("06/03/2024");
    gsLoteStatus = QStringLiteral("  ");
    {
        frmLote_Det detalhe;
        ASSERT_FALSE(detalhe.descarregado());
        // An unreconciled lot offers Conciliar where a reconciled one offers Transações. Lot B has
        // no store file, so chkOrLoja stays unticked.
        EXPECT_EQ(campo<QPushButton>(&detalhe, "cmdTransacoes")->text(), "Conciliar");
        EXPECT_FALSE(campo<QCheckBox>(&detalhe, "chkOrLoja")->isChecked());
        script.answer(ui::Answer::Ok);
        clicaEm(detalhe, "cmdTransacoes");
        ASSERT_EQ(script.boxes().size(), 1u);
        EXPECT_EQ(script.lastBox().text, "Seu perfil não está autorizado à acessar a tela de conciliações manuais!");

        // The right is checked against gsUsuario at the click, so switching the user lets the same
        // detail open the mass grid.
        gsUsuario = QStringLiteral("com");
        bool emLote = false;
        QString titulo;
        int linhasGrade = 0;
        // Reads the state while the mass grid is open: lot mode, the title and the row count, with
        // −1 meaning there is no recordset.
        script.onModal([&](QDialog& massa) {
            emLote = gbMassaLote;
            titulo = massa.windowTitle();
            linhasGrade = grsConsulta ? grsConsulta->recordCount() : -1;
        });
        clicaEm(detalhe, "cmdTransacoes");
        EXPECT_TRUE(emLote);
        EXPECT_EQ(titulo, "Listagem - Conciliação em Massa de Transações Relacionadas ao Lote");
        EXPECT_EQ(linhasGrade, 1);
        // Lot B holds transaction 1002 alone, and its store value is 150.
        EXPECT_DOUBLE_EQ(gdValorTotal, 150);
        // Closing the mass grid turns lot mode off and releases its recordset.
        EXPECT_FALSE(gbMassaLote);
        EXPECT_EQ(grsConsulta, nullptr);
    }
    script.clearBoxes();
    // No lot exists on 07/03, so the detail's constructor shows the box and marks itself unloaded.
    // That is why the answer is queued before construction.
    gsLoteData = QStringLiteral("07/03/2024");
    script.answer(ui::Answer::Ok);
    frmLote_Det inexistente;
    EXPECT_TRUE(inexistente.descarregado());
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.lastBox().text, "Lote não encontrado!");
    EXPECT_EQ(script.lastBox().title, "Atenção");
}

// The mass grid's lot filter: a new range of lot days and capture types, or the rows it had.
TEST_P(LoteTest, LotFilterReplacesOrKeepsTheRows)
{
    entra(QStringLiteral("Raizu"), GetParam());
    gsLoteAdm = QStringLiteral("01");
    gsLoteLoja = QStringLiteral("11");
    gsLoteProduto = QStringLiteral("CC");
    gsLoteTipoCaptura = QStringLiteral("01");
    gsLoteData = QStringLiteral("05/03/2024");
    // A one-row recordset and a total of 1 record the grid's previous state, so the test can tell
    // whether the filter replaced it.
    const ado::RecordsetPtr anterior = goConexao->ExecutarQuerySQL(QStringLiteral("SELECT 1 AS Valor_Valido"),
                                                                     fnStrConexao(gsSistema, false));
    grsConsulta = anterior;
    gdValorTotal = 1;

    // Queues the handler and opens the filter modally; the checks after each call run once the
    // dialog has closed.
    const auto filtra = [&](const std::function<void(QDialog&)>& driver) {
        script.onModal(driver);
        sbMostraForm(QStringLiteral("frmFiltroLote"));
    };
    filtra([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Filtro dos Lotes para Conciliação Manual");
        // The filter starts from the lot date and capture type held in the globals.
        EXPECT_EQ(campo<QDateEdit>(&d, "dtpInicialMovTrs")->date(), QDate(2024, 3, 5));
        EXPECT_EQ(campo<ComboDados>(&d, "dcCaptura")->boundText(), "01");
        // Widening to 05/03–06/03 and clearing the capture type brings in 1001, 1004 and 1002.
        // Their store values, 100 + 20 + 150, give the total of 270. 1005 and 1006 stay out, as in
        // the lot's own list.
        campo<QDateEdit>(&d, "dtpFinalMovTrs")->setDate(QDate(2024, 3, 6));
        campo<ComboDados>(&d, "dcCaptura")->limpa();
        clicaEm(d, "cmdLocalizar");
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_NE(grsConsulta, anterior);
    EXPECT_EQ(grsConsulta->recordCount(), 3) << "1001, 1004 and 1002";
    EXPECT_DOUBLE_EQ(gdValorTotal, 270);

    grsConsulta = anterior;
    gdValorTotal = 1;
    script.answer(ui::Answer::Ok);
    // 7 and 8 March hold no lot. The box shows, the dialog stays open for another range, and Sair
    // leaves the previous rows and total as they were.
    filtra([&](QDialog& d) {
        campo<QDateEdit>(&d, "dtpInicialMovTrs")->setDate(QDate(2024, 3, 7));
        campo<QDateEdit>(&d, "dtpFinalMovTrs")->setDate(QDate(2024, 3, 8));
        clicaEm(d, "cmdLocalizar");
        EXPECT_EQ(script.lastBox().text, "Não foram encontrados registros!");
        EXPECT_TRUE(d.isVisible()) << "open for another try";
        EXPECT_EQ(grsConsulta, anterior);
        clicaEm(d, "cmdSair");
    });
    EXPECT_EQ(grsConsulta, anterior);
    EXPECT_DOUBLE_EQ(gdValorTotal, 1);
    // grsConsulta is shared between tests; releasing it keeps this recordset from outliving the
    // test.
    grsConsulta.reset();
}

// The form counts as an open window while it lives, whatever its load did.
TEST_P(LoteTest, OpenWindowCountStaysBalanced)
{
    // The next command with alias CNC_CONS_TC fails during the form's load. The load error box
    // appears, but the form still opens.
    dbengine::FailureHook::Scope falhas;
    dbengine::FailureHook::failNext(QStringLiteral("CNC_CONS_TC"));
    script.answer(ui::Answer::Ok);
    frmConcilConsLote* form = abreLotes(QStringLiteral("Raizu"));
    ASSERT_TRUE(form);
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_TRUE(script.lastBox().text.startsWith("Ocorreu o seguinte erro ao carregar a tela. Carga cancelada."));
    // The failed load still counts the form once, and closing it brings the count back to zero.
    EXPECT_EQ(giFormsAbertos, 1);
    form->close();
    JanelaPrincipal::processa();
    EXPECT_EQ(giFormsAbertos, 0);
}

// The lot inquiry closed (a screen reader presses its Sair) while the transactions of a lot
// are listed over the lot's detail and the lot list: the three go with it.
TEST_P(LoteTest, ClosingTheInquiryClosesItsListsAndTheDetail)
{
    frmConcilConsLote* form = abreLotes(QStringLiteral("Raizu"));
    ASSERT_TRUE(form);
    // Goes null once the inquiry is deleted, which the check after processing events relies on.
    const QPointer<QWidget> consulta(form);
    bool fechou = false;
    busca(form, [&](QDialog& lista) {
        clicaLinha(lista.findChild<GradeDados*>(QStringLiteral("dgCons")), 0);
        script.onModal([&](QDialog& detalhe) {
            // Called from inside the innermost dialog, with the list, the detail and the
            // transactions stacked over the inquiry.
            script.onModal([&](QDialog& transacoes) { fechou = fnSairFechaAbertos(*form, {&lista, &detalhe, &transacoes}); });
            clicaEm(detalhe, "cmdTransacoes");
        });
        clicaEm(lista, "cmdSelecionar");
    });
    EXPECT_TRUE(fechou);
    JanelaPrincipal::processa();
    EXPECT_FALSE(consulta);
    EXPECT_EQ(grsConsultaLote, nullptr);
    EXPECT_EQ(grsConsulta, nullptr);
    EXPECT_TRUE(script.boxes().empty()) << script.lastBox().text.toStdString();
}

// Each test runs once per database alias, which entra and criaUsuario receive through GetParam.
INSTANTIATE_TEST_SUITE_P(Dialetos, LoteTest,
                         ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
