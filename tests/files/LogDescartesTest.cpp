// The discard log: the list's tabs, counts and exact totals, each detail with its display
// rules, the four export files, and the filter's sources and administrator restriction.

#include "dbengine/FailureHook.h"
#include "files/ArquivosFixture.h"
#include "files/DetalhesDescarte.h"
#include "files/ExportacaoDescartes.h"
#include "files/SelecaoArqProc.h"
#include "files/frmFiltroLog.h"
#include "files/frmLogDescartes.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/frm_Exportacao.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Each test runs once for each dialect name given to the suite below. SetUp puts that name in
// gsSistema, and the connection string built in entregaArquivo follows it.
class LogDescartesTest : public ArquivosFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ArquivosFixture::SetUp();
        gsSistema = QLatin1String(GetParam());
        // Every test starts as Raizu. The administrator test switches gsUsuario to other users.
        gsUsuario = QStringLiteral("Raizu");
    }
    void TearDown() override
    {
        // Forced failures and the globals are cleared so that nothing carries over into the next
        // test or dialect. The base teardown runs last, which mirrors SetUp.
        dbengine::FailureHook::clear();
        gsSistema.clear();
        gsUsuario.clear();
        ArquivosFixture::TearDown();
    }

    // The log hand-over of a file, as its detail's "&Log" fills it.
    void entregaArquivo(const char* origem, int loja, const QDateTime& movimento, int seq)
    {
        // These five globals name the file, as its detail would. They must be set before
        // fnArgumentosArqProc is called in the loop below.
        gsAProcOrigem = QLatin1String(origem);
        glAProcLoja = loja;
        gdAProcDataMov = movimento;
        glAProcSeqArquivo = seq;
        glAProcSeqProc = 1;
        const QString cs = fnStrConexao(gsSistema, false);
        // Indexed by FonteLog, so the order must follow the tabs: 0 errors, 1 transactions, 2
        // forecasts, 3 adjustments, 4 receipts.
        const char* const procs[] = {"CNC_CONS_ERROS_GENERIC", "CNC_CONS_DESC_CONCIL", "CNC_CONS_DESC_PREC", "CNC_CONS_DESC_AJUSTES",
                                     "CNC_CONS_DESC_REC"};
        for (int f = 0; f < kFontesLog; ++f) {
            // Each call is the procedure, a space, the file's arguments and a trailing NULL
            // argument, for example "CNC_CONS_DESC_CONCIL <arguments>, NULL".
            fnRecordsetLog(FonteLog(f)) =
                goConexao->ExecutarSpSQL(QLatin1String(procs[f]) + u' ' + fnArgumentosArqProc() + QStringLiteral(", NULL"), cs);
            // A source's flag is true only when its recordset has rows. The list shows a tab only
            // for a source whose flag is set.
            fnFlagLog(FonteLog(f)) = fnRecordsetLog(FonteLog(f))->recordCount() > 0;
        }
    }
    // File F1 is origin AD, store 10, movement 11/03/2024, file sequence 1. The details expect
    // "AD_20240311.TXT" and a movement date of 11/03/2024 from it.
    void entregaF1() { entregaArquivo("AD", 10, QDateTime(QDate(2024, 3, 11), QTime(0, 0)), 1); }

    // n == 1 reads panel 1, and any other n reads panel 2.
    static QString painel(QWidget* lista, int n) { return campo<QLabel>(lista, n == 1 ? "stBarPainel1" : "stBarPainel2")->text(); }
    static void linhaAtual(QWidget* lista, const char* grade, int linha)
    {
        auto* g = campo<GradeDados>(lista, grade);
        // A detail reads the grid's current row, so the current index is set on column 0 of that
        // row.
        g->setCurrentIndex(g->modelo()->index(linha, 0));
    }
};

} // namespace

TEST_P(LogDescartesTest, ListShowsEachSourceWithItsCountAndExactTotal)
{
    entregaF1();
    frmLogDescartes lista;
    auto* abas = campo<QTabWidget>(&lista, "sstOcorrencias");
    // A list opened from a hand-over reports "G". One opened from the filter reports "A".
    EXPECT_EQ(lista.letra(), QStringLiteral("G"));
    EXPECT_EQ(painel(&lista, 1), QStringLiteral("Total de ocorrências: 1"));
    // The errors tab is current on opening, and it carries no money total, so panel 2 is empty.
    EXPECT_EQ(painel(&lista, 2), QString());
    // These are the totals for tabs 1 to 4, read as totais[f - 1]. Transactions has two rows:
    // 12,34 + 1.000,10 = 1.012,44.
    const std::pair<int, const char*> totais[] = {{2, "1.012,44"}, {1, "98,00"}, {1, "-45,50"}, {1, "1.234,56"}};
    for (int f = 1; f < kFontesLog; ++f) {
        abas->setCurrentIndex(f);
        EXPECT_EQ(painel(&lista, 1), QStringLiteral("Total de ocorrências: %1").arg(totais[f - 1].first));
        EXPECT_EQ(painel(&lista, 2), QStringLiteral("Total em R$: ") + QString::fromUtf8(totais[f - 1].second));
    }
    // The grid columns are date, administrator, store, transaction date, NSU, value and
    // occurrence. Column 5 is the one the sort below clicks.
    EXPECT_EQ(linhasGrade(&lista, "dgTransacoes").first(),
              QStringLiteral("12/03/24|Cartão Alfa|Filial D'Oeste|10/03/2024|5001|12,34|Loja não cadastrada"));

    // Right after opening a discard tab has no current row; the errors tab has its first.
    abas->setCurrentIndex(4);
    ui.answer(ui::Answer::Ok);
    clica(&lista, "cmdSelecionar");
    // Tab 4 refuses with "no records" and tab 1 with "no record selected". Each refusal is checked
    // through the last message box.
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não há registros para consulta!"));
    abas->setCurrentIndex(1);
    ui.answer(ui::Answer::Ok);
    clica(&lista, "cmdSelecionar");
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não há nenhum registro selecionado!"));
    abas->setCurrentIndex(0);
    QString erro;
    // The modal handler runs during the click. It joins the dialog's name and two of its boxes, so
    // one comparison checks all three.
    ui.onModal([&](QDialog& d) { erro = d.objectName() + u'|' + caixa(&d, "txtOcorrencia") + u'|' + caixa(&d, "txtDataOcorrencia"); });
    clica(&lista, "cmdSelecionar");
    EXPECT_EQ(erro, QStringLiteral("frmErroGeneric_Det|Registro trailer ausente|12/03/2024"));

    // A sort reorders the hand-over's own rows and leaves the figures alone.
    abas->setCurrentIndex(1);
    // Column 5 is the value column. The recordset's sort key becomes Valor_Valido.
    campo<GradeDados>(&lista, "dgTransacoes")->horizontalHeader()->sectionClicked(5);
    EXPECT_EQ(grsLogTransacoes->sort(), QStringLiteral("Valor_Valido"));
    // The sort changes only the order of rows. The sum stays at 12,34 + 1.000,10.
    EXPECT_EQ(painel(&lista, 2), QStringLiteral("Total em R$: 1.012,44"));
}

TEST_P(LogDescartesTest, OnlyTheSourcesWithRowsShow)
{
    // Origin LJ with store 11 has only error rows, so only the errors flag is set.
    entregaArquivo("LJ", 11, QDateTime(QDate(2024, 3, 11), QTime(0, 0)), 1);
    EXPECT_EQ(std::vector<bool>({gbLogErros, gbLogTransacoes, gbLogPrevisoes, gbLogAjustes, gbLogRecebimentos}),
              std::vector<bool>({true, false, false, false, false}));
    frmLogDescartes lista;
    auto* abas = campo<QTabWidget>(&lista, "sstOcorrencias");
    for (int f = 0; f < kFontesLog; ++f)
        EXPECT_EQ(abas->isTabVisible(f), f == 0) << f;
    clica(&lista, "cmdExportar");
    // Exporting from the errors tab does nothing and shows no message box at all.
    EXPECT_TRUE(ui.boxes().empty()) << "the errors tab has no export";
}

TEST_P(LogDescartesTest, EachDetailShowsItsRecordByItsRules)
{
    entregaF1();
    frmLogDescartes lista;
    auto* abas = campo<QTabWidget>(&lista, "sstOcorrencias");
    struct Caso {
        int aba;
        const char* grade;
        int linha;
        std::vector<std::pair<const char*, QString>> caixas;
    };
    // These five file boxes read the same in every detail. The store name is empty, hence the
    // trailing "|".
    const QString comuns = QStringLiteral("AD_20240311.TXT|12/03/2024 02:00:00|11/03/2024|Vendas Adm|");
    // The second transaction row has an unknown administrator and store, so their codes show as
    // "09" and "9011". Its Null fields show empty, and its card info "12345" is not masked.
    const Caso casos[] = {
        {1, "dgTransacoes", 0,
         {{"txtOcorrencia", "Loja não cadastrada"}, {"txtDataOcorrencia", "12/03/2024 02:01:07"}, {"txtNSUAdm", "5001"},
          {"txtDataTrans", "10/03/2024 14:25:00"}, {"txtNomeAdm", "Cartão Alfa"}, {"txtDataContabil", "11/03/2024"},
          {"txtProduto", "Crédito"}, {"txtLoja", "Filial D'Oeste"}, {"txtInfoTrans", "400000******7890"},
          {"txtValidadeCartao", "12/25"}, {"txtTipoTransacao", "À Vista"}, {"txtValorTef", "10,00"}, {"txtValorAdm", "12,34"},
          {"txtNumeroRV", "777"}, {"txtDataPagRV", "10/04/2024"}}},
        {1, "dgTransacoes", 1,
         {{"txtNomeAdm", "09"}, {"txtLoja", "9011"}, {"txtProduto", ""}, {"txtInfoTrans", "12345"}, {"txtValidadeCartao", ""},
          {"txtValorTef", "1.000,10"}, {"txtValorAdm", ""}, {"txtDataContabil", ""}, {"txtTipoTransacao", ""}}},
        {2, "dgPrevisoes", 0,
         {{"txtOcorrencia", "RO em duplicidade"}, {"txtAdmin", "Cartão Alfa"}, {"txtLoja", "Matriz"}, {"txtNUmeroParcela", "03/10"},
          {"txtDataPagReal", ""}, {"txtValorPrevisto", "0,00"}, {"txtValorCredito", "98,00"}, {"txtDataRO", "10/03/2024"}}},
        {3, "dgAjustes", 0,
         {{"txtDataOcorrencia", "12/03/2024 02:03:00"}, {"txtMotivo", "ZZ"}, {"txtValAjuste", "-45,50"},
          {"txtNumCartao", "555566******8888"}, {"txtDataTrans", "08/03/2024"}, {"txtDataAjuste", "09/03/2024"},
          {"txtMesRef", "03/2024"}}},
        {4, "dgRecebimentos", 0,
         {{"txtDataOcorrencia", "12/03/2024"}, {"txtLoja", "Avulsa"}, {"txtValorCredito", "1.234,56"},
          {"txtInfoRecebimento", "TED; ref "}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.grade);
        abas->setCurrentIndex(caso.aba);
        linhaAtual(&lista, caso.grade, caso.linha);
        bool aberto = false;
        ui.onModal([&](QDialog& d) {
            aberto = true;
            QStringList arquivo;
            for (const char* nome : {"txtNomeArq", "txtDataEntrada", "txtDataMov", "txtNomeOrigem", "txtNomeLoja"})
                arquivo << caixa(&d, nome);
            EXPECT_EQ(arquivo.join(u'|'), comuns);
            for (const auto& [nome, valor] : caso.caixas)
                EXPECT_EQ(caixa(&d, nome), valor) << nome;
            // The help button is disabled in every detail.
            EXPECT_FALSE(campo<QPushButton>(&d, "cmdAjuda")->isEnabled());
        });
        clica(&lista, "cmdSelecionar");
        // This fails if the click opened no dialog for the case.
        EXPECT_TRUE(aberto);
    }
    // The last detail opened, receipts row 0, leaves glDescSequencial at 1.
    EXPECT_EQ(glDescSequencial, 1);

    // A record the read no longer finds opens nothing, silently.
    abas->setCurrentIndex(3);
    linhaAtual(&lista, "dgAjustes", 0);
    // The table is emptied after the row is chosen, so the detail's read finds nothing.
    exec(QStringLiteral("DELETE FROM CNC_DESC_AJUSTES"));
    clica(&lista, "cmdSelecionar");
    // No dialog opens and no message box is shown either.
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_P(LogDescartesTest, ExportWritesEachSourceWithItsColumnsInTheGridOrder)
{
    entregaF1();
    frmLogDescartes lista;
    auto* abas = campo<QTabWidget>(&lista, "sstOcorrencias");
    const struct {
        int aba;
        int colunas;
    } fontes[] = {{1, 34}, {2, 24}, {3, 29}, {4, 19}};
    for (const auto& fonte : fontes) {
        SCOPED_TRACE(fonte.aba);
        abas->setCurrentIndex(fonte.aba);
        const QString arquivo = path(QStringLiteral("desc%1.txt").arg(fonte.aba));
        ui.onModal([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), fnTituloExportacaoDescartes(FonteLog(fonte.aba)));
            // The export writes to the path left in gsArqExportacao when the dialog is accepted.
            gsArqExportacao = arquivo;
            d.accept();
        });
        ui.answer(ui::Answer::Ok);
        clica(&lista, "cmdExportar");
        EXPECT_EQ(ui.lastBox().text, QStringLiteral("Exportação concluída!"));
        const QStringList linhas = linhasArquivo(arquivo);
        // The file must hold the header plus at least one data row.
        ASSERT_GE(linhas.size(), 2);
        EXPECT_EQ(linhas.first(), fnCabecalhoDescartes(FonteLog(fonte.aba)));
        for (const QString& l : linhas)
            EXPECT_EQ(l.count(QStringLiteral("\";\"")) + 1, fonte.colunas) << l.toStdString();
    }
    // The transactions sorted by value: the unknown administrator's 1.000,10 last, the card
    // masked and cut at "=", the Null values empty, the ";" and quote inside a text as they are.
    abas->setCurrentIndex(1);
    // After sorting by value, 12,34 exports before 1.000,10.
    campo<GradeDados>(&lista, "dgTransacoes")->horizontalHeader()->sectionClicked(5);
    ui.onModal([&](QDialog& d) {
        gsArqExportacao = path("trans.txt");
        d.accept();
    });
    ui.answer(ui::Answer::Ok);
    clica(&lista, "cmdExportar");
    const QStringList transacoes = linhasArquivo(path("trans.txt"));
    // The file holds the header and the two transaction rows.
    ASSERT_EQ(transacoes.size(), 3);
    // The chain's file belongs to no store: its store name is empty.
    EXPECT_EQ(transacoes[1], QStringLiteral("\"AD\";\"Vendas Adm\";\"10\";\"\";\"11/03/2024\";\"1\";\"1\";\"12/03/2024 02:01:07\";"
                                            "\"Loja não cadastrada\";\"5001\";\"01\";\"Cartão Alfa\";\"10/03/2024 14:25:00\";\"11\";"
                                            "\"Filial D'Oeste\";\"400000******7890\";\"10\";\"12,34\";\"10\";\"1\";\"11/03/2024\";\"02\";"
                                            "\"CC\";\"Crédito\";\"C\";\"C\";\"01\";\"À Vista\";\"E1\";\"M1\";\"777\";\"10/03/2024\";"
                                            "\"10/04/2024\";\"2512\""));
    EXPECT_TRUE(transacoes[2].startsWith(QStringLiteral("\"AD\";")));
    EXPECT_TRUE(transacoes[2].contains(QStringLiteral("\"Administradora não cadastrada; \"X\"\";\"5002\";\"09\";\"\";")));
    // In the file 1.000,10 becomes "1000,1": no thousands separator and no trailing zero. The Null
    // values that follow are written as empty fields.
    EXPECT_TRUE(transacoes[2].contains(QStringLiteral("\"12345\";\"1000,1\";\"\";\"\";")));
    // After an export the recordset stands on its first row.
    EXPECT_EQ(grsLogTransacoes->absolutePosition(), 1) << "the first row after an export";
    abas->setCurrentIndex(4);
    ui.onModal([&](QDialog& d) {
        gsArqExportacao = path("rec.txt");
        d.accept();
    });
    ui.answer(ui::Answer::Ok);
    clica(&lista, "cmdExportar");
    // 1.234,56 is written as "1234,56". The last field keeps its ";" and trailing space inside the
    // quotes.
    EXPECT_TRUE(linhasArquivo(path("rec.txt")).at(1).endsWith(QStringLiteral("\"1234,56\";\"TED; ref \"")));

    // A folder that does not exist.
    ui.onModal([&](QDialog& d) {
        gsArqExportacao = path("nao/existe/rec.txt");
        d.accept();
    });
    ui.answer(ui::Answer::Ok);
    clica(&lista, "cmdExportar");
    // The message starts with the unavailable-folder text and ends with the not-generated text.
    EXPECT_TRUE(ui.lastBox().text.startsWith(QStringLiteral("Diretório\\arquivo não disponível.")));
    EXPECT_TRUE(ui.lastBox().text.endsWith(QStringLiteral("Arquivo não foi gerado!")));
}

TEST_P(LogDescartesTest, FilterSearchesTheChosenSourcesForTheUser)
{
    frmFiltroLog filtro;
    ui.answer(ui::Answer::Ok);
    // With no source ticked, the search is refused.
    clica(&filtro, "cmdLocalizar");
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Ao menos uma das fontes de log deve ser selecionada!"));

    // Adjustments by their movement only: unticking the payment period keeps the movement one.
    campo<QCheckBox>(&filtro, "chkSelAjustes")->click();
    campo<QCheckBox>(&filtro, "chkSelRecebimentos")->click();
    // Ticking adjustments and then receipts leaves the filter's tab index at 3.
    EXPECT_EQ(campo<QTabWidget>(&filtro, "sstFiltros")->currentIndex(), 3);
    campo<QCheckBox>(&filtro, "chkPeriodoMovAj")->click();
    campo<QCheckBox>(&filtro, "chkPeriodoPagAj")->click();
    EXPECT_TRUE(campo<QCheckBox>(&filtro, "chkPeriodoMovAj")->isChecked());
    EXPECT_FALSE(campo<QCheckBox>(&filtro, "chkPeriodoPagAj")->isChecked());
    // The start dates for the adjustments' movement and the receipts' payment periods are both set
    // to 01/03/2024.
    for (const char* nome : {"dtpInicialMovAj", "dtpInicialPagRec"})
        campo<QDateEdit>(&filtro, nome)->setDate(QDate(2024, 3, 1));
    std::vector<bool> flags;
    std::vector<int> linhas;
    // The flags and counts are read while the list is open, because the recordsets are released
    // once it returns.
    ui.onModal([&](QDialog& lista) {
        flags = {gbLogErros, gbLogTransacoes, gbLogPrevisoes, gbLogAjustes, gbLogRecebimentos};
        linhas = {grsLogAjustes->recordCount(), grsLogRecebimentos->recordCount()};
        EXPECT_EQ(qobject_cast<frmLogDescartes*>(&lista)->letra(), QStringLiteral("A"));
    });
    clica(&filtro, "cmdLocalizar");
    // Only the two ticked sources are flagged, and each finds one row.
    EXPECT_EQ(flags, std::vector<bool>({false, false, false, true, true}));
    EXPECT_EQ(linhas, std::vector<int>({1, 1}));
    EXPECT_FALSE(grsLogAjustes) << "released when the list returns";

    // A store's hierarchy that discarded nothing: nothing found.
    static_cast<ComboDados*>(campo<QComboBox>(&filtro, "dcLoja"))->setBoundText(QStringLiteral("12"));
    ui.answer(ui::Answer::Ok);
    clica(&filtro, "cmdLocalizar");
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não há ocorrências neste processamento!"));
}

TEST_P(LogDescartesTest, FilterRestrictsToTheUsersAdministratorsInBothPlaces)
{
    // Every receipt discard is moved to administrator '02', and that administrator is added with a
    // name. The receipts row then falls under a different administrator from the adjustments row.
    exec(QStringLiteral("UPDATE CNC_DESC_RECEBIMENTO SET Adm_Codigo_Admin = '02'"));
    exec(QStringLiteral("INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES ('02', 'Rede Beta')"));
    for (bool separada : {false, true}) {
        SCOPED_TRACE(separada ? "separate access base" : "same base");
        if (separada) {
            // The access data moves to a separate base. The connection cache is reset before a new
            // connection is made, so the restriction is read from that base.
            separaBaseAcesso();
            sbReiniciarCacheConexao();
            goConexao = std::make_unique<cConexaoSQL>();
        }
        // Expected totals of adjustments plus receipts rows: ana 1, bia 0, Raizu 2, the same in
        // both bases.
        for (const auto& [usuario, achados] : {std::pair{"ana", 1}, std::pair{"bia", 0}, std::pair{"Raizu", 2}}) {
            SCOPED_TRACE(usuario);
            gsUsuario = QLatin1String(usuario);
            frmFiltroLog filtro;
            campo<QCheckBox>(&filtro, "chkSelAjustes")->click();
            campo<QCheckBox>(&filtro, "chkSelRecebimentos")->click();
            campo<QDateEdit>(&filtro, "dtpInicialMovAj")->setDate(QDate(2024, 3, 1));
            campo<QDateEdit>(&filtro, "dtpInicialPagAj")->setDate(QDate(2024, 3, 1));
            campo<QDateEdit>(&filtro, "dtpFinalPagAj")->setDate(QDate(2024, 4, 30));
            campo<QDateEdit>(&filtro, "dtpInicialPagRec")->setDate(QDate(2024, 3, 1));
            int total = 0;
            // When nothing is expected no list opens, so a message box answer is queued instead of
            // a modal handler.
            if (achados > 0)
                ui.onModal([&](QDialog&) { total = grsLogAjustes->recordCount() + grsLogRecebimentos->recordCount(); });
            else
                ui.answer(ui::Answer::Ok);
            clica(&filtro, "cmdLocalizar");
            EXPECT_EQ(total, achados);
            if (achados == 0)
                EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não há ocorrências neste processamento!"));
        }
    }
}

// Every test runs for both dialect names.
INSTANTIATE_TEST_SUITE_P(Dialetos, LogDescartesTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
