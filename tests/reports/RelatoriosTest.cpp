// Each report printed from the reports form into a PDF, in both dialects:
// the totals it prints equal the sums taken from the database under the same filters.

#include "RelatFixture.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportTestSupport.h"
#include "reports/frmRelat.h"
#include "shell/cadastro/ImpressaoCadastro.h"
#include "shell/regional/Regional.h"
#include "shell/widgets/ComboDados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRegularExpression>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

// Formats an amount with thousands grouping and two decimals through the regional settings. The
// printed texts compared below use a decimal comma and dot grouping, so 1234.56 must come out as
// 1.234,56.
QString dinheiro(double v)
{
    return regional::formatNumber(v, QStringLiteral("#,##0.00"));
}

// Every report definition stem the suite installs; each is copied as a _SQL and an _ORA file
// before each test.
const QStringList kRelatorios = {
    "REL_CR_CONCIL_VALORES", "REL_CR_SINTETICO_TRANSACOES_POR_PRODUTO", "REL_CR_ESTRATIFICACAO_TIPO", "REL_CR_ESTRATIFICACAO_TIPO_DATA",
    "REL_CR_DIF_PAGAMENTOS", "REL_CR_ANTECIPACOES", "REL_CR_CRED_DEB_ADMIN_ANALITICO", "REL_CR_CRED_DEB_ADMIN_SINTETICO",
    "REL_CR_CONCIL_EFETUADAS_ANALITICO_LOJ", "REL_CR_CONCIL_EFETUADAS_SINTETICO_LOJ", "REL_CR_CONCIL_EFETUADAS_ANALITICO_ADM",
    "REL_CR_CONCIL_EFETUADAS_SINTETICO_ADM", "REL_CR_CONCIL_EFETUADAS_ANALITICO_MOTIVO", "REL_CR_CONCIL_EFETUADAS_SINTETICO_MOTIVO",
    "REL_CR_CONCIL_PENDENTES", "REL_CR_AGING_EM_ABERTO", "REL_CR_ATRASO_PAGAMENTO_ADM", "REL_CR_CONCIL_POR_JUSTIFICATIVA",
    "REL_CR_VENDAS_PARCELADAS", "REL_CR_VENDAS_PARCELADAS_LOJA", "REL_CR_DIARIO_AUXILIAR_LIQD_ADM", "REL_CR_DIARIO_AUXILIAR_RECB_TEF",
    "REL_CR_PREVISAO_CONTABIL", "REL_CR_CARTA_CIRCULARIZACAO", "REL_CR_EVOLUCAO_MOVTO_ANALITICO", "REL_CR_EVOLUCAO_MOVTO_SINTETICO",
    "REL_CR_EVOLUCAO_MOVTO_ADM_PROD_ANALITICO", "REL_CR_EVOLUCAO_MOVTO_ADM_PROD_SINTETICO", "REL_CR_EVOLUCAO_MOVTO_CONCILIADO_ANALITICO",
    "REL_CR_EVOLUCAO_MOVTO_CONCILIADO_SINTETICO"};

} // namespace

// Parameterised by the connection alias, so every test runs once per dialect.
class RelatoriosTest : public RelatFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        RelatFixture::SetUp();
        // The definitions are installed after the base setup, which has created the test folder
        // they go into.
        instalaRelatorios(kRelatorios);
    }

    // Logs in under the current dialect alias, opens the reports form, and sends its report output
    // to relatorio.pdf in the test folder. If no form opens, the fatal assertion ends this helper
    // and form stays null.
    void abre(const QString& login = QStringLiteral("Raizu"))
    {
        entra(login, GetParam());
        form = abreRelatorios();
        ASSERT_TRUE(form);
        cadastro::controleRelatorio(form)->setOutputFile(path("relatorio.pdf"));
    }
    // Looks up a control of the form by its object name.
    template <class T> T* c(const QString& nome) { return form->ctl<T>(nome); }
    void escolhe(const QString& relatorio)
    {
        // The report is selected by its exact caption; the assertion below requires exactly one
        // entry with that caption.
        auto* lista = c<QListWidget>("lstRelat");
        const auto achados = lista->findItems(relatorio, Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1);
        // The click goes to the list's viewport at the centre of the entry's rectangle, as a
        // user's click would.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(achados.first()).center());
    }
    void combo(const QString& nome, const QString& texto)
    {
        auto* cb = c<QComboBox>(nome);
        // findText gives -1 for an unknown caption, which clears the combo; the assertion then
        // reports the missing text.
        cb->setCurrentIndex(cb->findText(texto));
        ASSERT_GE(cb->currentIndex(), 0) << texto.toStdString();
    }
    // Ticks a period box and sets its two date edits. The three names are passed separately
    // because some reports pair a box with edits numbered differently, such as chkPeriodo92 with
    // dtpDataInic91.
    void periodo(const QString& marca, const QString& inicio, const QString& fim, QDate de, QDate ate)
    {
        c<QCheckBox>(marca)->setChecked(true);
        c<QDateEdit>(inicio)->setDate(de);
        c<QDateEdit>(fim)->setDate(ate);
    }
    // Imprimir refused: the one box it showed (answered OK), and no file written.
    ui::Message recusa()
    {
        // The old PDF is removed first, so the check for no file cannot be misled by an earlier
        // print.
        QFile::remove(path("relatorio.pdf"));
        script.answer(ui::Answer::Ok);
        QTest::mouseClick(c<QWidget>("cmdImprime"), Qt::LeftButton);
        EXPECT_FALSE(QFile::exists(path("relatorio.pdf")));
        EXPECT_EQ(script.boxes().size(), 1u);
        // Falls back to an empty Message when no box appeared, so the caller's comparisons fail
        // instead of reading from an empty list.
        const ui::Message caixa = script.boxes().empty() ? ui::Message() : script.lastBox();
        // Clearing the boxes lets the next print start from none.
        script.clearBoxes();
        return caixa;
    }
    // Prints; the PDF's lines, with no error box shown.
    QStringList imprime()
    {
        // Removing the previous PDF keeps a print that writes nothing from passing on the old
        // file's text.
        QFile::remove(path("relatorio.pdf"));
        QTest::mouseClick(c<QWidget>("cmdImprime"), Qt::LeftButton);
        // When a box did appear, its text is streamed into the failure message.
        EXPECT_TRUE(script.boxes().empty()) << (script.boxes().empty() ? "" : script.lastBox().text.toStdString());
        script.clearBoxes();
        // Returns the PDF's text split into lines by squeezedLines.
        return squeezedLines(pdfText(path("relatorio.pdf")));
    }
    // Details of the form's last report run, such as the definition file, SQL, record count and
    // window title, which the tests compare with what they chose.
    const ReportControl::RunInfo& execucao() { return cadastro::controleRelatorio(form)->lastRun(); }
    // The line that starts with the label holds each amount (or the line under it, where
    // the label is too wide for the room the amounts leave).
    static void linhaTem(const QStringList& linhas, const QString& rotulo, const QStringList& valores)
    {
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            if (!linhas[i].startsWith(rotulo))
                continue;
            // A line that is exactly the label is joined with the next line, for labels printed
            // alone with their amounts wrapped below. For example, "Total geral" followed by "3
            // 192,00 100,00%" is read as "Total geral 3 192,00 100,00%".
            const QString l = linhas[i] == rotulo && i + 1 < linhas.size() ? linhas[i] + u' ' + linhas[i + 1] : linhas[i];
            for (const QString& v : valores)
                EXPECT_TRUE(l.contains(v)) << "'" << l.toStdString() << "' lacks " << v.toStdString();
            // Only the first line that starts with the label is checked; later lines with the same
            // start are ignored.
            return;
        }
        // With no matching line, the failure lists the whole print so the missing label can be
        // found.
        ADD_FAILURE() << "no line " << rotulo.toStdString() << " in\n" << linhas.join(u'\n').toStdString();
    }
    // A NULL sum converts to 0, so a filter that matches no rows expects 0,00.
    double soma(const QString& sql) { return scalar(sql).toDouble(); }
    // Picks the expected definition suffix and parameter spelling for the dialect under test.
    bool oracle() const { return QLatin1String(GetParam()) == QLatin1String(kOracleAlias); }

    frmRelat* form = nullptr;
};

// 4610: the reconciled sales of March, the last day's 23:00 included, in bands of 100.
TEST_P(RelatoriosTest, ValueRange)
{
    abre();
    escolhe("Relatório de Faixa de Valores");
    // The period ends on 31/03, and sale 4, made at 31/03 23:00, must still fall inside it.
    periodo("chkPeriodo0", "dtpDataInic0", "dtpDataFim0", QDate(2024, 3, 1), QDate(2024, 3, 31));
    c<QLineEdit>("txtIntervaloValor0")->setText("100");
    QStringList linhas = imprime();
    // The dialect decides which of the two copies of the definition runs.
    EXPECT_TRUE(execucao().reportFile.endsWith(oracle() ? "REL_CR_CONCIL_VALORES_ORA.rpt" : "REL_CR_CONCIL_VALORES_SQL.rpt"));
    // Reconciled March sales are sale 1 (100,00, sales movement 00), sale 3 (80,00, CM) and sale 4
    // (12,00, store/TEF CM). Sale 2 is DV with no TEF code, and sales 5 and 6 fall outside March.
    const QString onde = "FROM VW_Concil_Sintetica_GRID WHERE Conc_Data_Transacao BETWEEN '2024-03-01' AND '2024-03-31 23:59:59' "
                         "AND (CSint_Conc_Loja_Tef IN ('00','CM') OR Conc_Admin_Mov_Vendas IN ('00','CM'))";
    // The database hands the bands over, not every sale.
    EXPECT_EQ(execucao().records, scalar("SELECT COUNT(DISTINCT CAST(Valor_Valido / 100 AS INTEGER)) " + onde).toInt());
    // With bands of 100, 12 and 80 fall in band 0 and 100 falls in band 1, so 2 records. The total
    // is 3 sales, 192,00 and 100,00%.
    linhaTem(linhas, "Total geral", {"3", dinheiro(soma("SELECT SUM(Valor_Valido) " + onde)), "100,00%"});
    linhaTem(linhas, "Total de transações conciliadas", {scalar("SELECT COUNT(*) " + onde).toString()});
    // The band 0,00 to 99,99 holds 80 + 12 = 92,00 in 2 sales.
    linhaTem(linhas, "0,00 a 99,99", {"2", dinheiro(92)});
    // 50,5 is typed with a decimal comma, giving the bands [0; 50,50) and [50,50; 101,00).
    c<QLineEdit>("txtIntervaloValor0")->setText("50,5");
    linhas = imprime();
    // 12,00 is alone in the first band; 80 and 100 (180,00) are in the second.
    linhaTem(linhas, "0,00 a 50,49", {"1", dinheiro(12)});
    linhaTem(linhas, "50,50 a 100,99", {"2", dinheiro(180)});
    // Puts the interval back to 100 for the amount filters below.
    c<QLineEdit>("txtIntervaloValor0")->setText("100");

    // Typed amounts as the user writes them.
    c<QCheckBox>("chkValores0")->setChecked(true);
    // The bounds are typed with dot grouping and a decimal comma: 50 to 1000,50 keeps March's 80
    // and 100.
    c<QLineEdit>("txtValorInic0")->setText("50");
    c<QLineEdit>("txtValorFim0")->setText("1.000,50");
    linhaTem(imprime(), "Total geral", {"2", dinheiro(180)});
    // "2.000" is two thousand: the sale of 1.234,56 of February, the period unticked.
    c<QCheckBox>("chkPeriodo0")->setChecked(false);
    // With the period off, only the 1.234,56 of sale 6 lies between 100,50 and 2000 among all six
    // sales.
    c<QLineEdit>("txtValorInic0")->setText("100,50");
    c<QLineEdit>("txtValorFim0")->setText("2.000");
    linhaTem(imprime(), "Total geral", {"1", dinheiro(1234.56)});
    // The typed bounds reach the SQL in dot-decimal form without grouping.
    EXPECT_TRUE(execucao().sql.contains("Valor_Valido BETWEEN 100.50 AND 2000 ")) << execucao().sql.toStdString();

    // An interval whose bands would not hold whole cents is refused, and nothing prints.
    const struct {
        const char* intervalo;
        const char* mensagem;
    } recusas[] = {
        {"0,001", "O intervalo de valor deve ter no máximo duas casas decimais!"},
        {"0,015", "O intervalo de valor deve ter no máximo duas casas decimais!"},
        {"0,00", "O intervalo de valor deve ser um valor maior que zero!"},
        {"-5", "O intervalo de valor deve ser um valor maior que zero!"},
    };
    // 0,001 and 0,015 have three decimals, while 0,00 and -5 are not above zero. All four share
    // the title "Intervalo inválido", and nothing is written.
    for (const auto& caso : recusas) {
        SCOPED_TRACE(caso.intervalo);
        c<QLineEdit>("txtIntervaloValor0")->setText(QString::fromUtf8(caso.intervalo));
        const ui::Message caixa = recusa();
        EXPECT_EQ(caixa.text, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(caixa.title, "Intervalo inválido");
    }
    // Left empty or "0", the report's own interval of 100.
    c<QWidget>("txtValorInic0")->setFocus();
    // An empty field and "0" both fall back to the interval of 100, which the header shows.
    for (const char* padrao : {"", "0"}) {
        c<QLineEdit>("txtIntervaloValor0")->setText(QString::fromUtf8(padrao));
        EXPECT_TRUE(imprime().join(u'\n').contains("Intervalo: 100,00"));
    }
}

// The value-band definition bands exactly whatever interval it is given, a sale of 0,16
// among bands of 0,015 or of 0,001 (intervals the form refuses); the shares of the bands and
// of the total.
TEST_P(RelatoriosTest, ValueBandsOfAnyIntervalAreExact)
{
    // Three sales under 1,00, the only rows the query below keeps: 0,16, 0,17 and 0,18, totalling
    // 0,51.
    exec("INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja, Prod_Codigo,"
         " CSint_Tipo_Plano, CSint_Valor_Loja, CSint_Valor_Admin, CSint_Conc_Admin_Mov_Vendas) VALUES"
         " (20, 3001, '01', '2024-03-12 10:00:00', 11, 'CC', '01', 0.16, 0.16, '00'),"
         " (21, 3002, '01', '2024-03-12 11:00:00', 11, 'CC', '01', 0.17, 0.17, '00'),"
         " (22, 3003, '01', '2024-03-12 12:00:00', 11, 'CC', '01', 0.18, 0.18, '00')");
    // Runs the value-band definition on a fresh report control, bypassing the form and its
    // interval checks. The band width is passed as the ValorSalto formula in dot-decimal.
    const auto faixas = [&](const QString& salto) {
        ReportControl controle;
        controle.reset();
        controle.setOutputFile(path("faixas.pdf"));
        controle.setReportFileName(path(QStringLiteral("Relatorios/REL_CR_CONCIL_VALORES") + (oracle() ? "_ORA" : "_SQL") + ".rpt"));
        controle.setFormulas(0, "ValorSalto = " + salto);
        controle.setSqlQuery("SELECT * FROM VW_Concil_Sintetica_GRID WHERE Valor_Valido < 1");
        // The connect string is built from the fixture's own login and password.
        controle.setConnect(QStringLiteral("DSN=dados;UID=%1;PWD=%2;DSQ=quoven;").arg(login(), password()));
        // The run action is what writes faixas.pdf, which is read straight after.
        controle.setAction(ReportControl::kActionRun);
        return squeezedLines(pdfText(path("faixas.pdf")));
    };
    // [0,150; 0,165) holds 0,15 and 0,16; [0,165; 0,180) holds 0,17 alone.
    QStringList linhas = faixas("0.015");
    // For interval 0,015: 0,16 / 0,015 = 10,67 gives band 10, [0,150; 0,165); 0,17 gives band 11;
    // 0,18 gives band 12, [0,180; 0,195). The header keeps all three decimals.
    EXPECT_TRUE(linhas.join(u'\n').contains("Intervalo: 0,015")) << linhas.join(u'\n').toStdString();
    // Each share is taken of the 0,51 total: 0,16 gives 31,37%, 0,17 gives 33,33% and 0,18 gives
    // 35,29%.
    linhaTem(linhas, "0,15 a 0,16", {"1", "0,16", "31,37%"});
    linhaTem(linhas, "0,17 a 0,17", {"1", "0,17", "33,33%"});
    linhaTem(linhas, "0,18 a 0,19", {"1", "0,18", "35,29%"});
    linhaTem(linhas, "Total geral", {"3", "0,51", "100,00%"});
    // At 0,001 each sale gets its own band, and none lands in the invalid-value row.
    linhas = faixas("0.001");
    for (const char* faixa : {"0,16 a 0,16", "0,17 a 0,17", "0,18 a 0,18"})
        linhaTem(linhas, faixa, {"1"});
    EXPECT_FALSE(linhas.join(u'\n').contains("Sem valor válido"));
}

// 4611 without a period (01/01/1900 to 01/01/1900): every sale; then one administrator's March.
TEST_P(RelatoriosTest, TransactionSynthesis)
{
    abre();
    escolhe("Relatório de Sintético de Transações");
    // With the period unticked all six sales print, and the expected total is read from the same
    // view.
    c<QCheckBox>("chkPeriodo1")->setChecked(false);
    linhaTem(imprime(), "Total geral", {"6", dinheiro(soma("SELECT SUM(Valor_Valido) FROM VW_REL_TRANSACOES"))});
    // Cartão Alfa in March covers sales 1 and 2: 100,00 + 140,00 = 240,00, with the
    // administrator's value counted for sale 2.
    combo("dcAdmin1", "Cartão Alfa");
    periodo("chkPeriodo1", "dtpDataInic1", "dtpDataFim1", QDate(2024, 3, 1), QDate(2024, 3, 31));
    const QStringList linhas = imprime();
    linhaTem(linhas, "Total geral", {"2", dinheiro(240)});
    // The chosen administrator is named in the header.
    EXPECT_TRUE(linhas.join(u'\n').contains("Administradora: Cartão Alfa"));
}

// 4612 in both layouts: each movement's total is every sale's.
TEST_P(RelatoriosTest, Stratification)
{
    abre();
    escolhe("Estratificação Movimentações por Tipo");
    c<QCheckBox>("chkPeriodo2")->setChecked(false);
    // One expected total, every sale's, is compared with each movement's line.
    const QString total = dinheiro(soma("SELECT SUM(Valor_Valido) FROM VW_REL_TRANSACOES"));
    QStringList linhas = imprime();
    // The default layout uses the definition without the _DATA break.
    EXPECT_TRUE(execucao().reportFile.contains("REL_CR_ESTRATIFICACAO_TIPO_"));
    linhaTem(linhas, "Total MV - Movimento de Vendas", {"6", total});
    linhaTem(linhas, "Total MB - Movimento Banco", {"6", total});
    linhaTem(linhas, "Transações por movimento", {"6", total});
    // The break-by-date box switches the run to the _DATA definition.
    c<QCheckBox>("chkQuebraEstratificacao")->setChecked(true);
    linhas = imprime();
    EXPECT_TRUE(execucao().reportFile.contains("REL_CR_ESTRATIFICACAO_TIPO_DATA_"));
    linhaTem(linhas, "Transações por movimento", {"6", total});
    // Each day's total counts its sales once, though each stands in all three movements.
    const auto dias = query("SELECT substr(Conc_Data_Transacao, 1, 10), COUNT(*), SUM(Valor_Valido) FROM VW_REL_TRANSACOES GROUP BY 1");
    // The six sales fall on six distinct days, so there are six day rows, each with a count of 1.
    ASSERT_EQ(dias->rowCount(), 6);
    for (int d = 0; d < dias->rowCount(); ++d) {
        // The ISO day from the database is rewritten as dd/MM/yyyy to match the printed line. For
        // example, 2024-03-05 gives "Total de 05/03/2024 1 100,00".
        const QString dia = QDate::fromString(dias->value(d, 0).toString(), Qt::ISODate).toString("dd/MM/yyyy");
        const QString esperada = "Total de " + dia + " " + dias->value(d, 1).toString() + " " + dinheiro(dias->value(d, 2).toDouble());
        EXPECT_TRUE(linhas.contains(esperada)) << esperada.toStdString() << "\n" << linhas.join(u'\n').toStdString();
    }

    // Exported by exporter 3 (bit 8): sales 1 and 6.
    c<QCheckBox>("chkFiltroExportacao2")->setChecked(true);
    // Status "exported" with the exporter chosen. Flags 8 and 10 both contain the 8 bit, flag 2
    // does not, and null flags have none, so 100,00 + 1.234,56 = 1.334,56 in 2 sales.
    c<QRadioButton>("optStatusExportacao2_1")->setChecked(true);
    combo("dcExportador2", "EXP SAP");
    linhaTem(imprime(), "Transações por movimento", {"2", dinheiro(1334.56)});
}

// The headers say what was chosen: the period only when one was ticked, and, for a user kept
// to some administrators who chose none, that the print holds those administrators only.
TEST_P(RelatoriosTest, HeadersSayWhatWasChosen)
{
    abre();
    // Each report comes with the period boxes it owns and the header it must print once those are
    // ticked for March.
    const struct {
        const char* relatorio;
        QStringList periodos;
        const char* linha; // the period line when ticked for March
    } casos[] = {
        {"Estratificação Movimentações por Tipo", {"chkPeriodo2"}, "Período: 01/03/2024 a 31/03/2024"},
        {"Identificação das Diferenças de Pagamentos", {"chkPeriodo3"}, "Período: 01/03/2024 a 31/03/2024"},
        {"Relatório das Antecipações Efetuadas", {"chkPeriodo4"}, "Período de pagamento: 01/03/2024 a 31/03/2024"},
        {"Conciliações Efetuadas Visão Motivo", {"chkPeriodo6"}, "Período: 01/03/2024 a 31/03/2024"},
        {"Pendências de Conciliação", {"chkPeriodo9", "chkPeriodo92"}, "Período de movimento: 01/03/2024 a 31/03/2024"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.relatorio);
        escolhe(QString::fromUtf8(caso.relatorio));
        // With all its periods off, the print must carry neither a period line nor the 1900
        // placeholder date.
        for (const QString& marca : caso.periodos)
            c<QCheckBox>(marca)->setChecked(false);
        QString texto = imprime().join(u'\n');
        EXPECT_FALSE(texto.contains("Período")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("1900"));
        for (const QString& marca : caso.periodos) {
            c<QCheckBox>(marca)->setChecked(true);
            // After a box is ticked, every date edit beside it is set: a name containing "Inic"
            // gets 01/03, any other gets 31/03.
            for (QDateEdit* data : c<QCheckBox>(marca)->parentWidget()->findChildren<QDateEdit*>())
                data->setDate(data->objectName().contains("Inic") ? QDate(2024, 3, 1) : QDate(2024, 3, 31));
        }
        texto = imprime().join(u'\n');
        EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.linha))) << texto.toStdString();
        // The full login is not kept to any administrators, so the restricted-administrators line
        // must not appear.
        EXPECT_FALSE(texto.contains("SOMENTE AS ADMINISTRADORAS"));
    }

    // Creates a second user, linked in the seed data to administrator 01 only, with the listed
    // numbers for this dialect.
    criaUsuario(QStringLiteral("ana"), {4000, 4600, 4610, 4612, 4633}, GetParam());
    abre(QStringLiteral("ana"));
    const QString somente = "Administradora: (SOMENTE AS ADMINISTRADORAS DO USUÁRIO)";
    // When no administrator is chosen, each of these three reports prints the restricted line
    // instead of the no-filter one.
    for (const char* relatorio : {"Relatório de Faixa de Valores", "Estratificação Movimentações por Tipo", "Relatório de Previsão Contábil"}) {
        SCOPED_TRACE(relatorio);
        escolhe(QString::fromUtf8(relatorio));
        const QString texto = imprime().join(u'\n');
        EXPECT_TRUE(texto.contains(somente)) << texto.toStdString();
        EXPECT_FALSE(texto.contains("Administradora: (SEM FILTRO)"));
    }
    // Once an administrator is chosen, its name takes the restricted line's place in the header.
    combo("dcAdmin2", "Cartão Alfa");
    escolhe("Estratificação Movimentações por Tipo");
    const QString texto = imprime().join(u'\n');
    EXPECT_TRUE(texto.contains("Administradora: Cartão Alfa"));
    EXPECT_FALSE(texto.contains(somente));
}

// 4613: the sales whose values differ, analytic and synthetic alike in their totals.
TEST_P(RelatoriosTest, PaymentDifferences)
{
    abre();
    escolhe("Identificação das Diferenças de Pagamentos");
    c<QCheckBox>("chkPeriodo3")->setChecked(false);
    // Sales whose values differ are sale 2 (150,00 store, 140,00 administrator) and sale 4 (10,00
    // / 12,00). The totals are store 160,00, administrator 152,00 and difference -8,00.
    const QString onde = " FROM VW_REL_TRANSACOES WHERE Valor_Admin <> Valor_Loja";
    const QStringList esperados = {dinheiro(soma("SELECT SUM(Valor_Loja)" + onde)), dinheiro(soma("SELECT SUM(Valor_Admin)" + onde)),
                                   dinheiro(soma("SELECT SUM(Valor_Admin - Valor_Loja)" + onde))};
    linhaTem(imprime(), "Total geral", esperados);
    // The synthetic layout must print the same three totals.
    c<QRadioButton>("optTipoRelatorio3_1")->setChecked(true);
    const QStringList linhas = imprime();
    linhaTem(linhas, "Total geral", esperados);
    // 2002 is sale 4's administrator NSU, so its absence shows that detail lines were left out.
    EXPECT_FALSE(linhas.join(u'\n').contains("2002")) << "no detail lines in the synthetic layout";
}

// 4614: the anticipations paid in March, then all of them synthetic.
TEST_P(RelatoriosTest, Anticipations)
{
    abre();
    escolhe("Relatório das Antecipações Efetuadas");
    // Paid in March are the first and third anticipations: gross 1.200,00, fee 34,00, discount
    // 17,00 and net 1.149,00.
    periodo("chkPeriodo4", "dtpDataInic4", "dtpDataFim4", QDate(2024, 3, 1), QDate(2024, 3, 31));
    const QString colunas = "SUM(Ant_Valor_Bruto), SUM(Ant_Desconto_Taxa_Adm), SUM(Ant_Desconto_Antecipacao), SUM(Ant_Valor_Liquido)";
    // Reads the four column sums of a single result row straight from the table, formatted in the
    // printed order.
    const auto totais = [&](const QString& onde) {
        const auto linhas = query("SELECT " + colunas + " FROM CNC_ANTECIPACAO" + onde);
        QStringList t;
        for (int i = 0; i < 4; ++i)
            t << dinheiro(linhas->value(0, i).toDouble());
        return t;
    };
    linhaTem(imprime(), "Total geral", totais(" WHERE Ant_Data_Pagamento BETWEEN '2024-03-01' AND '2024-03-31'"));
    c<QCheckBox>("chkPeriodo4")->setChecked(false);
    // With the period off and the synthetic layout, all three anticipations count: 1.700,00,
    // 44,00, 22,00 and 1.634,00.
    c<QRadioButton>("optTipoRelatorio4_1")->setChecked(true);
    linhaTem(imprime(), "Total geral", totais(QString()));
}

// 4615 in both files, the period unticked meaning no period.
TEST_P(RelatoriosTest, DebitsAndCredits)
{
    abre();
    escolhe("Débitos/Créditos Enviados pela Administradora");
    c<QCheckBox>("chkPeriodo5")->setChecked(false);
    // Debits are negated to a positive amount, 100,00; credits are 35,00 + 20,00 = 55,00; the net
    // is -45,00.
    const QStringList esperados = {dinheiro(-soma("SELECT SUM(Aj_Valor_Ajuste) FROM CNC_AJUSTES WHERE Aj_Valor_Ajuste < 0")),
                                   dinheiro(soma("SELECT SUM(Aj_Valor_Ajuste) FROM CNC_AJUSTES WHERE Aj_Valor_Ajuste > 0")),
                                   dinheiro(soma("SELECT SUM(Aj_Valor_Ajuste) FROM CNC_AJUSTES"))};
    linhaTem(imprime(), "Total geral", esperados);
    // The analytic definition runs by default.
    EXPECT_TRUE(execucao().reportFile.contains("REL_CR_CRED_DEB_ADMIN_ANALITICO_"));
    c<QRadioButton>("optTipoRelatorio5_1")->setChecked(true);
    linhaTem(imprime(), "Total geral", esperados);
    EXPECT_TRUE(execucao().reportFile.contains("REL_CR_CRED_DEB_ADMIN_SINTETICO_"));
    // Store Avulsa holds only the credit of 20,00.
    combo("dcLoja5", "Avulsa");
    linhaTem(imprime(), "Total geral", {dinheiro(20)});
}

// 4616 to 4618, each in both layouts: the reconciled sales; then a chosen status.
TEST_P(RelatoriosTest, ReconciliationsPerformed)
{
    abre();
    // Sales with a non-blank sales status are 1 (00), 2 (DV), 3 (CM) and 6 (00): 100 + 140 + 80 +
    // 1.234,56 = 1.554,56.
    const QString total = dinheiro(soma("SELECT SUM(Valor_Valido) FROM VW_REL_TRANSACOES WHERE Status_MV <> ''"));
    for (const char* relatorio : {"Conciliações Efetuadas Visão Lojas", "Conciliações Efetuadas Visão Administradoras",
                                  "Conciliações Efetuadas Visão Motivo"}) {
        SCOPED_TRACE(relatorio);
        escolhe(QString::fromUtf8(relatorio));
        // All three reports use the same controls ending in 6, so the period and layout are set
        // again for each one.
        c<QCheckBox>("chkPeriodo6")->setChecked(false);
        c<QRadioButton>("optTipoRelatorio6_0")->setChecked(true);
        linhaTem(imprime(), "Total geral", {total});
        // Four records in the analytic layout, one per reconciled sale.
        EXPECT_EQ(execucao().records, 4);
        c<QRadioButton>("optTipoRelatorio6_1")->setChecked(true);
        linhaTem(imprime(), "Total geral", {"4", total});
    }
    // The manual-reconciliation status leaves sale 3 (CM) alone, 80,00, on the last report
    // selected.
    combo("dcConcMV6", "Conciliado Manualmente");
    linhaTem(imprime(), "Total geral", {"1", dinheiro(80)});
}

// 4619: the open sales; the movement period (the _PAGTO pair) takes 31/03 23:00, the
// payment period (the _VENC pair) the sale due in May; "ana" prints her administrator's
// only although the report is sent "-1".
TEST_P(RelatoriosTest, PendingReconciliations)
{
    abre();
    escolhe("Pendências de Conciliação");
    // With both periods off, the blank-status sales count: 4 (12,00) and 5 (55,55).
    c<QCheckBox>("chkPeriodo9")->setChecked(false);
    c<QCheckBox>("chkPeriodo92")->setChecked(false);
    linhaTem(imprime(), "Total geral", {dinheiro(soma("SELECT SUM(Valor_Valido) FROM VW_REL_TRANSACOES WHERE Status_MV = ''"))});
    // The movement period is ticked through the box ending in 92 with edits 91 and 92; March keeps
    // sale 4, made at 31/03 23:00.
    periodo("chkPeriodo92", "dtpDataInic91", "dtpDataFim92", QDate(2024, 3, 1), QDate(2024, 3, 31));
    linhaTem(imprime(), "Total geral", {dinheiro(12)});
    c<QCheckBox>("chkPeriodo92")->setChecked(false);
    // The payment period of May keeps sale 5, due 02/05, here in the synthetic layout.
    periodo("chkPeriodo9", "dtpDataInic9", "dtpDataFim9", QDate(2024, 5, 1), QDate(2024, 5, 31));
    c<QRadioButton>("optTipoRelatorio9_1")->setChecked(true);
    const QStringList linhas = imprime();
    linhaTem(linhas, "Total geral", {dinheiro(55.55)});
    // 1003 is sale 5's NSU, so it must not appear in the synthetic layout.
    EXPECT_FALSE(linhas.join(u'\n').contains("1003")) << "synthetic: no detail lines";

    // The restricted user, linked only to administrator 01.
    criaUsuario(QStringLiteral("ana"), {4000, 4600, 4619}, GetParam());
    abre(QStringLiteral("ana"));
    escolhe("Pendências de Conciliação");
    c<QCheckBox>("chkPeriodo9")->setChecked(false);
    c<QCheckBox>("chkPeriodo92")->setChecked(false);
    const QStringList daAna = imprime();
    // Only sale 5 belongs to administrator 01; sale 4 belongs to 02.
    linhaTem(daAna, "Total geral", {dinheiro(55.55)});
    // The administrator parameter still carries -1. The non-Oracle spelling takes an @ prefix and
    // the Oracle one takes none.
    EXPECT_EQ(cadastro::controleRelatorio(form)->parameterFields(1), oracle() ? "ADMINISTRADORA;-1;true" : "@ADMINISTRADORA;-1;true");
}

// The instalments of the sales: sale 2 (three, the first settled by hand), the others one
// each, open or settled.
constexpr const char* kParcelas =
    "INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Valor_Parcela, CParc_Conc_Admin_Mov_Financ,"
    " CParc_Data_Prev_Pag) VALUES (2, 1, 50, 'CM', '2024-03-06'), (2, 2, 45, NULL, '2024-04-06'), (2, 3, 45, '  ', '2024-05-06'),"
    " (1, 1, 100, 'CM', '2024-04-05'), (3, 1, 80, '00', '2024-03-08'), (4, 1, 12, NULL, '2024-04-30'), (5, 1, 55.55, NULL, '2024-05-02'),"
    " (6, 1, 1234.56, '  ', '2024-03-10');"
    "UPDATE CNC_CONCIL_TRANSACAO SET CSint_Numero_Parcelas = 3 WHERE Conc_Id = 2";

// 4627 from 25/03/2024: 12 levels of 30 days forward, then back; the open instalments, each
// by its own due day and value (financial movement blank), and, ticked by default, the open
// adjustments paid in the levels. "ana" prints her administrator's only. Blank days count
// one; blank levels are asked for.
TEST_P(RelatoriosTest, Aging)
{
    // Loads the instalments shared with the delay test.
    exec(kParcelas);
    // Expected sum over the range [de, ate): open instalments, whose financial movement is null or
    // blank after TRIM, plus open adjustments paid in the range. COALESCE turns the case of no
    // adjustments into 0.
    const auto total = [&](const QString& de, const QString& ate) {
        return soma("SELECT SUM(CParc_Valor_Parcela) FROM CNC_CONCIL_PARCELA WHERE TRIM(COALESCE(CParc_Conc_Admin_Mov_Financ, '')) = ''"
                    " AND CParc_Data_Prev_Pag >= '" + de + "' AND CParc_Data_Prev_Pag < '" + ate + "'")
            + soma("SELECT COALESCE(SUM(Aj_Valor_Ajuste), 0) FROM CNC_AJUSTES WHERE Aj_Conc_Admin_Mov_Financ IS NULL AND Aj_Data_Pagamento >= '"
                   + de + "' AND Aj_Data_Pagamento < '" + ate + "'");
    };
    abre();
    escolhe("Relatório de Aging em Aberto");
    c<QDateEdit>("dtpDataBase14")->setDate(QDate(2024, 3, 25));
    QStringList linhas = imprime();
    EXPECT_TRUE(execucao().reportFile.endsWith(oracle() ? "REL_CR_AGING_EM_ABERTO_ORA.rpt" : "REL_CR_AGING_EM_ABERTO_SQL.rpt"));
    // Forward from 25/03/2024, 12 levels of 30 days end before 20/03/2025. The open instalments 45
    // + 45 + 12 + 55,55 and the adjustments -100 + 20 sum to 77,55.
    linhaTem(linhas, "Total geral", {dinheiro(total("2024-03-25", "2025-03-20")), dinheiro(45 + 45 + 12 + 55.55 - 100 + 20)});
    // The level 0 to 29 days, up to 23/04, holds the instalment of 06/04 and both adjustments of
    // 10/04: 45 - 100 + 20 = -35,00.
    linhaTem(linhas, "Total A vencer de 0 a 29 dias", {dinheiro(45 - 100 + 20)});
    // The level 30 to 59 days holds 30/04 (12,00), 02/05 (55,55) and 06/05 (45,00), totalling
    // 112,55.
    linhaTem(linhas, "Total A vencer de 30 a 59 dias", {dinheiro(45 + 12 + 55.55)});
    // The last instalment of sale 2 is labelled against its three instalments.
    EXPECT_TRUE(linhas.join(u'\n').contains("Parcela 3/3"));

    // Backward with adjustments off, only sale 6's instalment of 10/03 counts, 15 days overdue.
    c<QRadioButton>("optTipoAging_1")->setChecked(true);
    c<QCheckBox>("chkAjusteAging")->setChecked(false);
    linhas = imprime();
    linhaTem(linhas, "Total Vencidos de 1 a 30 dias", {dinheiro(1234.56)});
    linhaTem(linhas, "Total geral", {dinheiro(1234.56)}); // the settled first instalment of sale 2 left out
    c<QCheckBox>("chkAjusteAging")->setChecked(true);
    // Turning adjustments back on adds the open 35,00 of 10/03. The backward range starts 360 days
    // before the base date, on 31/03/2023.
    linhaTem(imprime(), "Total geral", {dinheiro(total("2023-03-31", "2024-03-25"))});

    // Days left blank: one day a level, twelve days ahead of 01/04.
    c<QRadioButton>("optTipoAging_0")->setChecked(true);
    // Base date 01/04 with the day range cleared.
    c<QDateEdit>("dtpDataBase14")->setDate(QDate(2024, 4, 1));
    c<QLineEdit>("txtRangeDias")->clear();
    linhas = imprime();
    // The form writes the default of 1 back into the field.
    EXPECT_EQ(c<QLineEdit>("txtRangeDias")->text(), "1");
    // The day range reaches the report as a three-digit, zero-padded parameter.
    EXPECT_EQ(cadastro::controleRelatorio(form)->parameterFields(6), oracle() ? "DIAS_RANGE;001;true" : "@DIAS_RANGE;001;true");
    // Twelve one-day levels from 01/04 run until 13/04: the instalment of 06/04 (45) and the
    // adjustments of 10/04 (-80) give -35,00.
    linhaTem(linhas, "Total geral", {dinheiro(total("2024-04-01", "2024-04-13"))});
    // 06/04 is 5 days after the base date, alone in its level.
    linhaTem(linhas, "Total A vencer de 5 a 5 dias", {dinheiro(45)});
    // Levels left blank: the message, and nothing printed.
    c<QLineEdit>("txtQtdRange")->clear();
    // With the level count cleared, the print stops at the numeric-value message and no file is
    // written.
    QFile::remove(path("relatorio.pdf"));
    script.answer(ui::Answer::Ok);
    QTest::mouseClick(c<QWidget>("cmdImprime"), Qt::LeftButton);
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.lastBox().text, "Você deve digitar um valor numérico!");
    EXPECT_FALSE(QFile::exists(path("relatorio.pdf")));
    script.clearBoxes();

    criaUsuario(QStringLiteral("ana"), {4000, 4600, 4627}, GetParam());
    abre(QStringLiteral("ana"));
    escolhe("Relatório de Aging em Aberto");
    c<QDateEdit>("dtpDataBase14")->setDate(QDate(2024, 3, 25));
    // For the restricted user, administrator 01's open instalments and adjustment give 45 + 45 +
    // 55,55 - 100 = 45,55; the 12,00 and 20,00 belong to 02.
    linhaTem(imprime(), "Total geral", {dinheiro(45 + 45 + 55.55 - 100)});
}

// 4628: the open instalments due before the base date, each by its own due day and value,
// by administrator.
TEST_P(RelatoriosTest, PaymentDelay)
{
    exec(kParcelas);
    abre();
    escolhe("Relatório de Atraso no Pagamento pela Administradora");
    // Open instalments due before 07/04 are those of 10/03 (1.234,56) and 06/04 (45,00), both of
    // administrator 01.
    c<QDateEdit>("dtpDataBase15")->setDate(QDate(2024, 4, 7));
    const QStringList linhas = imprime();
    // The run's window title is worded differently from the list caption.
    EXPECT_EQ(execucao().windowTitle, "Relatório de Atraso do Pagamento pela Administradora");
    linhaTem(linhas, "Total geral",
             {dinheiro(soma("SELECT SUM(CParc_Valor_Parcela) FROM CNC_CONCIL_PARCELA WHERE TRIM(COALESCE(CParc_Conc_Admin_Mov_Financ, '')) = ''"
                            " AND CParc_Data_Prev_Pag < '2024-04-07'")),
              dinheiro(1234.56 + 45)});
    linhaTem(linhas, "Total de Cartão Alfa", {dinheiro(1234.56 + 45)});
    // 2/3 is the second of sale 2's three instalments.
    EXPECT_TRUE(linhas.join(u'\n').contains("2/3"));
    // Filial Norte keeps only sale 2's instalment.
    combo("dcLoja15", "Filial Norte");
    linhaTem(imprime(), "Total geral", {dinheiro(45)});
}

// 4632: the manual reconciliations by justification, of every kind of item (sales, parcels,
// adjustments, receipts of each bank); the adjustments only when ticked; the payment
// period unticked is no period, ticked it keeps its days.
TEST_P(RelatoriosTest, Justification)
{
    // Links: manual 1 (Acordo) takes sales 3 and 4; manual 2 (Erro da loja) takes sale 2 and
    // adjustment 1; manual 3 (Acordo) takes sale 6; manual 4 (Erro da loja) takes instalment 2 of
    // sale 2; manual 5 (Acordo) takes store 20's receipts of 08/03 from banks 341 and 237. The
    // receipt of 09/03 has no link.
    exec("INSERT INTO CNC_JUSTIFICATIVA (just_codigo, just_desc) VALUES (2, 'Erro da loja');"
         "UPDATE CNC_CONCIL_TRANSACAO SET CSint_Numero_Parcelas = 2 WHERE Conc_Id = 2;"
         "INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Valor_Parcela, CParc_Data_Prev_Pag) VALUES"
         " (2, 1, 70, '2024-04-06'), (2, 2, 70, '2024-05-06');"
         "INSERT INTO CNC_RECEBIMENTO (Adm_Codigo_Admin, Loj_Numero_Loja, Rec_Data_Pag, Rec_Banco, Rec_Valor_Credito) VALUES"
         " ('02', 20, '2024-03-08 00:00:00', 341, 78), ('02', 20, '2024-03-08 00:00:00', 237, 2),"
         " ('02', 20, '2024-03-09 00:00:00', 341, 5);"
         "INSERT INTO CNC_CONCIL_MANUAL (CMan_Id_Conciliacao, TCon_Tipo_Conciliacao, CMan_Status_Conciliacao, just_codigo, CMan_Data_Conciliacao, "
         "Usuario_Incl) VALUES (1, 'MV', 'CM', 1, '2024-03-20', 'raizu'), (2, 'MF', 'CM', 2, '2024-03-21', 'raizu'),"
         " (3, 'MV', 'CM', 1, '2024-03-22', 'raizu'), (4, 'MF', 'CM', 2, '2024-03-23', 'raizu'), (5, 'MB', 'CM', 1, NULL, 'raizu');"
         "INSERT INTO CNC_CONCIL_MANUAL_TRANS (CMan_Id_Conciliacao, Conc_Id) VALUES (1, 3), (1, 4), (2, 2), (3, 6);"
         "INSERT INTO CNC_CONCIL_MANUAL_AJUSTE (CMan_Id_Conciliacao, Aj_Id) VALUES (2, 1);"
         "INSERT INTO CNC_CONCIL_MANUAL_PARC (CMan_Id_Conciliacao, Conc_Id, CParc_Numero_Parcela) VALUES (4, 2, 2);"
         "INSERT INTO CNC_CONCIL_MANUAL_REC (CMan_Id_Conciliacao, Adm_Codigo_Admin, Loj_Numero_Loja, Rec_Data_Pag) VALUES"
         " (5, '02', 20, '2024-03-08 00:00:00');");
    // Every link read straight from its tables, adjustments apart.
    const QString itens =
        "SELECT SUM(v) FROM (SELECT t.Valor_Valido AS v FROM CNC_CONCIL_MANUAL_TRANS mt JOIN VW_REL_TRANSACOES t ON t.Conc_Id = mt.Conc_Id"
        " UNION ALL SELECT p.CParc_Valor_Parcela FROM CNC_CONCIL_MANUAL_PARC mp JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = mp.Conc_Id"
        " AND p.CParc_Numero_Parcela = mp.CParc_Numero_Parcela"
        " UNION ALL SELECT r.Rec_Valor_Credito FROM CNC_CONCIL_MANUAL_REC mr JOIN CNC_RECEBIMENTO r ON r.Adm_Codigo_Admin = mr.Adm_Codigo_Admin"
        " AND r.Loj_Numero_Loja = mr.Loj_Numero_Loja AND r.Rec_Data_Pag = mr.Rec_Data_Pag) x";
    // The adjustment links alone give the -100,00 of adjustment 1.
    const double ajustes = soma("SELECT SUM(aj.Aj_Valor_Ajuste) FROM CNC_CONCIL_MANUAL_AJUSTE ma JOIN CNC_AJUSTES aj ON aj.Aj_Id = ma.Aj_Id");
    abre();
    escolhe("Relatório por Justificativa");
    // Both periods and the adjustments are turned off.
    c<QCheckBox>("chkPeriodo16")->setChecked(false);
    c<QCheckBox>("chkPeriodo18")->setChecked(false);
    c<QCheckBox>("chkAjustes16")->setChecked(false);
    QStringList linhas = imprime();
    EXPECT_TRUE(execucao().reportFile.contains("REL_CR_CONCIL_POR_JUSTIFICATIVA_"));
    // 80 + 12 + 140 + 1.234,56 + 70 + 80 = 1.616,56 across the linked sales, the instalment and
    // the two receipts.
    linhaTem(linhas, "Total geral", {dinheiro(soma(itens)), dinheiro(80 + 12 + 140 + 1234.56 + 70 + 80)});
    // Acordo: 80 + 12 + 1.234,56 + 78 + 2 = 1.406,56.
    linhaTem(linhas, "Total de Acordo", {dinheiro(80 + 12 + 1234.56 + 78 + 2)});
    // Erro da loja: sale 2 (140) and its instalment (70) give 210,00.
    linhaTem(linhas, "Total de Erro da loja", {dinheiro(140 + 70)});
    // Seven records: four sales, one instalment and two receipts.
    EXPECT_EQ(execucao().records, 7);
    const QString texto = linhas.join(u'\n');
    for (const char* origem : {"Venda", "Parcela 2/2", "Recebimento"})
        EXPECT_TRUE(texto.contains(QLatin1String(origem))) << origem;
    EXPECT_FALSE(texto.contains("Ajuste"));
    c<QCheckBox>("chkAjustes16")->setChecked(true);
    linhas = imprime();
    // With adjustments counted, 1.616,56 - 100,00 = 1.516,56.
    linhaTem(linhas, "Total geral", {dinheiro(soma(itens) + ajustes)});
    EXPECT_TRUE(linhas.join(u'\n').contains("Ajuste"));

    // Sales movement with a March movement period keeps sales 3 (07/03) and 4 (31/03 23:00),
    // 92,00; sale 6 is February's.
    combo("cboTipoConciliacao", "Movimento de Vendas");
    periodo("chkPeriodo16", "dtpDataInic12", "dtpDataFim12", QDate(2024, 3, 1), QDate(2024, 3, 31));
    linhaTem(imprime(), "Total geral", {dinheiro(92)}); // the last day's 23:00 included
    // Adding a payment period of 08/03 keeps sale 3, due that day; sale 4 is due 30/04.
    periodo("chkPeriodo18", "dtpDataInic14", "dtpDataFim14", QDate(2024, 3, 8), QDate(2024, 3, 8));
    linhaTem(imprime(), "Total geral", {dinheiro(80)});

    // The bank's reconciliation of the receipts of 08/03: one line per bank, with the
    // receipt's store and administrator.
    combo("cboTipoConciliacao", "Movimento do Banco");
    // Bank movement, with both periods still ticked, gives the receipts of 08/03, 78 + 2. That is
    // one record per bank, both under Acordo.
    linhas = imprime();
    linhaTem(linhas, "Total geral", {dinheiro(80)});
    EXPECT_EQ(execucao().records, 2);
    linhaTem(linhas, "Total de Acordo", {dinheiro(80)});
    EXPECT_TRUE(linhas.join(u'\n').contains("Avulsa")) << linhas.join(u'\n').toStdString();
    EXPECT_TRUE(linhas.join(u'\n').contains("Rede Beta"));
}

// 4625: the instalment sales the administrator or the terminal confirmed; the total the form
// works out first is the report's; an open status selects the same sales in both dialects;
// nothing selected or a total that cannot be read stop the print with their own message.
TEST_P(RelatoriosTest, InstalmentSales)
{
    // Status C marks sales 1 to 5; sale 2 gets three instalments and sales 4 and 6 get two.
    exec("UPDATE CNC_CONCIL_TRANSACAO SET CSint_Status_Adm = 'C' WHERE Conc_Id IN (1, 2, 3, 4, 5);"
         "UPDATE CNC_CONCIL_TRANSACAO SET CSint_Numero_Parcelas = 3 WHERE Conc_Id = 2;"
         "UPDATE CNC_CONCIL_TRANSACAO SET CSint_Numero_Parcelas = 2 WHERE Conc_Id IN (4, 6);");
    // Sums the view's values for status-C sales, with an extra condition on the joined table.
    const auto total = [&](const QString& onde) {
        return soma("SELECT SUM(Valor_Valido) FROM VW_REL_TRANSACOES v JOIN CNC_CONCIL_TRANSACAO t ON t.Conc_Id = v.Conc_Id"
                    " WHERE t.CSint_Status_Adm = 'C' AND "
                    + onde);
    };
    abre();
    escolhe("Vendas Parceladas");
    c<QCheckBox>("chkPeriodo12")->setChecked(false);
    // Plan 03 with status C covers sales 2 (140) and 4 (12), totalling 152,00.
    const QString parcelado = dinheiro(total("t.CSint_Tipo_Plano = '03'"));
    QStringList linhas = imprime();
    EXPECT_TRUE(execucao().reportFile.endsWith(oracle() ? "REL_CR_VENDAS_PARCELADAS_ORA.rpt" : "REL_CR_VENDAS_PARCELADAS_SQL.rpt"));
    linhaTem(linhas, "Total geral", {parcelado});
    linhaTem(linhas, "Total de 31/03/2024", {dinheiro(12)});
    // The form's own total goes as parameter 22 in dot-decimal, 152.00, prefixed with @ outside
    // Oracle.
    EXPECT_EQ(cadastro::controleRelatorio(form)->parameterFields(22), QString(oracle() ? "" : "@") + "VALOR_TOTAL;152.00;true");

    // April by its accounting date holds the sale of 31/03 23:00, booked on 01/04; by the
    // transaction date it holds none.
    periodo("chkPeriodo12", "dtDataIni", "dtDataFin", QDate(2024, 4, 1), QDate(2024, 4, 30));
    // By accounting date, April holds sale 4, booked on 01/04; sale 5 is April's but has plan 01.
    c<QRadioButton>("OptRelVendasParcPorDataContab")->setChecked(true);
    linhas = imprime();
    linhaTem(linhas, "Total geral", {dinheiro(12)});
    // Choosing the accounting date sends 0 in parameter 23.
    EXPECT_EQ(cadastro::controleRelatorio(form)->parameterFields(23), QString(oracle() ? "" : "@") + "POR_DATA_TRANSACAO;0;true");
    EXPECT_TRUE(linhas.join(u'\n').contains("Período (data contábil): 01/04/2024 a 30/04/2024"));
    // By transaction date, April has no plan 03 sale, so only the empty-selection box appears.
    c<QRadioButton>("OptRelVendasParcPorDataTrans")->setChecked(true);
    script.answer(ui::Answer::Ok);
    QTest::mouseClick(c<QWidget>("cmdImprime"), Qt::LeftButton);
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.lastBox().text, "Não há registros de acordo com a seleção!");
    script.clearBoxes();
    c<QCheckBox>("chkPeriodo12")->setChecked(false);

    // By store, the open sales of the movement of sales only.
    c<QRadioButton>("OptRelVendasParcLoja")->setChecked(true);
    // The per-store layout with status pending keeps sale 4 (blank) at Avulsa; sale 2 is DV.
    combo("dcConcMV12", "Pendente");
    linhas = imprime();
    EXPECT_TRUE(execucao().reportFile.contains("REL_CR_VENDAS_PARCELADAS_LOJA_"));
    linhaTem(linhas, "Total geral", {dinheiro(total("t.CSint_Tipo_Plano = '03' AND Status_MV = ''"))});
    linhaTem(linhas, "Total da loja Avulsa", {dinheiro(12)});
    // Clears the status filter for the steps below.
    c<QComboBox>("dcConcMV12")->setCurrentIndex(-1);

    // Two instalments, whatever the plan; a store with its branches.
    c<QLineEdit>("txtParcelas")->setText("2");
    // Two instalments are set for sales 4 and 6, but only sale 4 has status C, so the total is
    // 12,00.
    linhaTem(imprime(), "Total geral", {dinheiro(total("t.CSint_Numero_Parcelas = 2"))});
    c<QLineEdit>("txtParcelas")->setText("");
    // Matriz includes its branch Filial Norte, so sale 2 (140,00) at store 11 counts; sale 5 at
    // Matriz has plan 01.
    combo("dcLoja12", "Matriz");
    linhaTem(imprime(), "Total geral", {dinheiro(140)});
    // The cleared instalment count is written back as 0.
    EXPECT_EQ(c<QLineEdit>("txtParcelas")->text(), "0");

    // Nothing selected: the message, no report.
    combo("dcLoja12", "Avulsa");
    // No sale belongs to both Avulsa and Cartão Alfa, so the warning appears and no file is
    // written.
    combo("dcAdmin12", "Cartão Alfa");
    QFile::remove(path("relatorio.pdf"));
    script.answer(ui::Answer::Ok);
    QTest::mouseClick(c<QWidget>("cmdImprime"), Qt::LeftButton);
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.lastBox().text, "Não há registros de acordo com a seleção!");
    EXPECT_EQ(script.lastBox().title, "Atenção!");
    EXPECT_FALSE(QFile::exists(path("relatorio.pdf")));
    script.clearBoxes();

    // An end before the start.
    periodo("chkPeriodo12", "dtDataIni", "dtDataFin", QDate(2024, 3, 31), QDate(2024, 3, 1));
    // An end date before the start date is refused.
    script.answer(ui::Answer::Ok);
    QTest::mouseClick(c<QWidget>("cmdImprime"), Qt::LeftButton);
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.lastBox().text, "Data Final Inválida.");
    script.clearBoxes();

    // A total that cannot be read is an error, not an empty selection.
    c<QCheckBox>("chkPeriodo12")->setChecked(false);
    // Renaming the transactions table makes the form's total query fail. The box is then critical
    // and starts with the query-error text and a CRLF, not the empty-selection message.
    exec("ALTER TABLE CNC_CONCIL_TRANSACAO RENAME TO CNC_CONCIL_TRANSACAO_FORA");
    script.answer(ui::Answer::Ok);
    QTest::mouseClick(c<QWidget>("cmdImprime"), Qt::LeftButton);
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_TRUE(script.lastBox().text.startsWith("Erro na consulta do Total de Vendas Parceladas.\r\n")) << script.lastBox().text.toStdString();
    EXPECT_EQ(script.lastBox().icon, ui::Icon::Critical);
    EXPECT_FALSE(QFile::exists(path("relatorio.pdf")));
    script.clearBoxes();
}

// 4623 and 4624: every settlement or TEF receipt with the period off, then one
// administrator's store in a period (its last day's 23:00 included), the settlements by the
// day they were forecast for; "ana" sees hers only.
TEST_P(RelatoriosTest, DailyLedgers)
{
    // Four forecasts: gross 380,00, commission 11,00, net 369,00; RO2 was forecast for 06/04 but
    // paid on 03/04. Sales 1, 3 and 4 get a TEF value equal to their store value and point to the
    // one processed TEF file.
    exec("INSERT INTO CNC_PREVISAO_RECEBIMENTO (PRec_Id, Adm_Codigo_Admin, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag, PRec_Data_Pag_Real,"
         " Loj_Numero_Loja, Prod_Codigo, PRec_Numero_Parcela, PRec_Numero_Parcelas, PRec_Valor_Bruto, PRec_Valor_Comissao, PRec_Valor_Liquido)"
         " VALUES (1, '01', 'RO1', '2024-03-05', '2024-04-05', NULL, 11, 'CC', 1, 2, 100, 3, 97),"
         " (2, '01', 'RO2', '2024-03-06', '2024-04-06 00:00:00', '2024-04-03', 11, 'CC', 1, 1, 150, 5, 145),"
         " (3, '02', 'RO3', '2024-03-07', '2024-03-08', NULL, 20, 'CD', 1, 1, 80, 2, 78),"
         " (4, '01', 'RO4', '2024-03-10', '2024-03-31', NULL, 10, 'CC', 1, 1, 50, 1, 49);"
         "INSERT INTO CNC_ORIGEM_ARQUIVO (Or_Codigo, Or_Nome, Or_Loja, Or_Segunda) VALUES ('TF', 'TEF', 1, 0);"
         "INSERT INTO CNC_ARQUIVOS_PROCESSADOS (AProc_Id, Or_Codigo, Loj_Numero_Loja, AProc_Data_Movimento, AProc_Num_Seq_Arquivo,"
         " AProc_Num_Seq_Proc, AProc_Nome_Arquivo, AProc_Data_Entrada) VALUES (1, 'TF', 10, '2024-03-31', 1, 1, 'TEF.TXT', '2024-04-01');"
         "UPDATE CNC_CONCIL_TRANSACAO SET CSint_Valor_Tef = CSint_Valor_Loja, CSint_NSU_Tef = 'T' || Conc_Id, CSint_AProc_Origem_Tef = 1"
         " WHERE Conc_Id IN (1, 3, 4);");
    // Expected gross, read from the same view the ledger uses.
    const auto liquidado = [&](const QString& onde) {
        return dinheiro(soma("SELECT SUM(PRec_Valor_Bruto) FROM VW_REL_DIARIO_AUX_LIQ_ADM" + onde));
    };
    abre();
    escolhe("Diário Auxiliar de Liquidações das Administradoras");
    c<QCheckBox>("chkPeriodo11")->setChecked(false);
    QStringList linhas = imprime();
    EXPECT_TRUE(execucao().reportFile.endsWith(oracle() ? "REL_CR_DIARIO_AUXILIAR_LIQD_ADM_ORA.rpt" : "REL_CR_DIARIO_AUXILIAR_LIQD_ADM_SQL.rpt"));
    // The view's gross is checked beside commission 3 + 5 + 2 + 1 and net 97 + 145 + 78 + 49.
    linhaTem(linhas, "Total geral", {liquidado(""), dinheiro(11), dinheiro(369)});
    // Rede Beta has only RO3, 80,00.
    linhaTem(linhas, "Total da administradora Rede Beta", {dinheiro(80)});
    combo("dcAdmin11", "Cartão Alfa");
    combo("dcLoja11", "Filial Norte");
    // By the forecast day: RO2, forecast for 06/04 and paid on 03/04, is 06/04's.
    periodo("chkPeriodo11", "dtpDataInic11", "dtpDataFim11", QDate(2024, 4, 1), QDate(2024, 4, 5));
    // 01/04 to 05/04 holds RO1, forecast for 05/04, and not RO2.
    linhaTem(imprime(), "Total geral", {dinheiro(100)});
    periodo("chkPeriodo11", "dtpDataInic11", "dtpDataFim11", QDate(2024, 4, 6), QDate(2024, 4, 6));
    linhaTem(imprime(), "Total geral", {dinheiro(150)});

    escolhe("Diário Auxiliar de Recebimentos TEF");
    // Clears the administrator and store carried over from the other ledger.
    c<QComboBox>("dcAdmin11")->setCurrentIndex(-1);
    c<QComboBox>("dcLoja11")->setCurrentIndex(-1);
    c<QCheckBox>("chkPeriodo11")->setChecked(false);
    linhas = imprime();
    EXPECT_TRUE(execucao().reportFile.contains("REL_CR_DIARIO_AUXILIAR_RECB_TEF_"));
    // TEF values 100 + 80 + 10 = 190,00, read from the view.
    linhaTem(linhas, "Total geral", {dinheiro(soma("SELECT SUM(CSint_Valor_Tef) FROM VW_REL_DIARIO_AUX_RECB_TEF"))});
    // 31/03 holds sale 4 alone, at its store value of 10,00.
    periodo("chkPeriodo11", "dtpDataInic11", "dtpDataFim11", QDate(2024, 3, 31), QDate(2024, 3, 31));
    linhaTem(imprime(), "Total geral", {dinheiro(10)});

    // "ana", kept to her administrators, reads so on both ledgers when she chose none.
    criaUsuario(QStringLiteral("ana"), {4000, 4600, 4623, 4624}, GetParam());
    abre(QStringLiteral("ana"));
    const QString somente = "Administradora: (SOMENTE AS ADMINISTRADORAS DO USUÁRIO)";
    escolhe("Diário Auxiliar de Recebimentos TEF");
    c<QCheckBox>("chkPeriodo11")->setChecked(false);
    EXPECT_TRUE(imprime().join(u'\n').contains(somente));
    escolhe("Diário Auxiliar de Liquidações das Administradoras");
    linhas = imprime();
    // Only administrator 01's forecasts count for the restricted user.
    linhaTem(linhas, "Total geral", {liquidado(" WHERE Adm_Codigo_Admin = '01'")});
    EXPECT_TRUE(linhas.join(u'\n').contains(somente)) << linhas.join(u'\n').toStdString();
    combo("dcAdmin11", "Cartão Alfa");
    // Choosing her administrator removes the restricted line.
    EXPECT_FALSE(imprime().join(u'\n').contains("SOMENTE AS ADMINISTRADORAS"));
}

// The ledgers' carried totals over many pages: a page's foot carries the rows printed up to
// and including that page, and the next page's head brings the same, in every column carried.
TEST_P(RelatoriosTest, DailyLedgersCarryTheirTotalsPageByPage)
{
    // 150 forecasts and 150 TEF sales, made by a recursive CTE, so the print runs to at least
    // three pages. Amounts grow with i so no two rows match, and the rows are split between both
    // administrators.
    exec("INSERT INTO CNC_PREVISAO_RECEBIMENTO (PRec_Id, Adm_Codigo_Admin, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag,"
         " Loj_Numero_Loja, Prod_Codigo, PRec_Numero_Parcela, PRec_Numero_Parcelas, PRec_Valor_Bruto, PRec_Valor_Comissao, PRec_Valor_Liquido)"
         " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150)"
         " SELECT i, CASE WHEN i <= 90 THEN '01' ELSE '02' END, 'RO' || i, '2024-03-05 00:00:00',"
         " printf('2024-04-%02d 00:00:00', 1 + i % 28), 11, 'CC', 1, 1, 100 + i * 7.31, 2 + i * 0.13, 98 + i * 7.18 FROM n;"
         "INSERT INTO CNC_ORIGEM_ARQUIVO (Or_Codigo, Or_Nome, Or_Loja, Or_Segunda) VALUES ('TF', 'TEF', 1, 0);"
         "INSERT INTO CNC_ARQUIVOS_PROCESSADOS (AProc_Id, Or_Codigo, Loj_Numero_Loja, AProc_Data_Movimento, AProc_Num_Seq_Arquivo,"
         " AProc_Num_Seq_Proc, AProc_Nome_Arquivo, AProc_Data_Entrada) VALUES (1, 'TF', 10, '2024-03-31', 1, 1, 'TEF.TXT', '2024-04-01');"
         "INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja, Prod_Codigo,"
         " CSint_Tipo_Plano, CSint_Valor_Loja, CSint_Valor_Tef, CSint_NSU_Tef, CSint_AProc_Origem_Tef)"
         " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150)"
         " SELECT 100 + i, 5000 + i, CASE WHEN i <= 60 THEN '01' ELSE '02' END, printf('2024-03-%02d 10:00:00', 1 + i % 28),"
         " 11, 'CC', '01', 20 + i * 3.17, 20 + i * 3.17, 'T' || i, 1 FROM n;");
    // Reads the PDF page by page, requires at least three pages, and checks the carried totals
    // over the given number of columns, leaving them in total.
    const auto confere = [&](int colunas, CarriedTotals& total) {
        const QStringList pages = pdfPages(path("relatorio.pdf"));
        ASSERT_GE(pages.size(), 3);
        expectCarriedPageByPage(pages, colunas, total);
    };
    abre();
    escolhe("Diário Auxiliar de Liquidações das Administradoras");
    c<QCheckBox>("chkPeriodo11")->setChecked(false);
    imprime();
    CarriedTotals liquidacoes, tef;
    confere(3, liquidacoes);
    // The liquidation ledger carries three columns, and the first must end at the gross total.
    ASSERT_EQ(liquidacoes.cents.size(), 3u);
    // Rounding the sum × 100 to the nearest integer gives whole cents without truncating binary
    // fractions.
    EXPECT_EQ(liquidacoes.cents.front(), qint64(std::llround(soma("SELECT SUM(PRec_Valor_Bruto) FROM VW_REL_DIARIO_AUX_LIQ_ADM") * 100)));
    escolhe("Diário Auxiliar de Recebimentos TEF");
    c<QCheckBox>("chkPeriodo11")->setChecked(false);
    imprime();
    confere(1, tef);
    // The TEF ledger carries a single column.
    ASSERT_EQ(tef.cents.size(), 1u);
    EXPECT_EQ(tef.cents.front(), qint64(std::llround(soma("SELECT SUM(CSint_Valor_Tef) FROM VW_REL_DIARIO_AUX_RECB_TEF") * 100)));
}

// 4633 at 25/03/2024: the parcels of sales made before it, due on or after it or overdue
// and still open.
TEST_P(RelatoriosTest, AccountingForecast)
{
    exec("INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Valor_Parcela, CParc_Valor_Liquido,"
         " CParc_Conc_Admin_Mov_Financ, CParc_Data_Prev_Pag) VALUES"
         " (1, 1, 50, 48, NULL, '2024-04-05'), (1, 2, 50, 48, NULL, '2024-05-05'), (2, 1, 140, 135, 'CM', '2024-03-20'),"
         " (6, 1, 1234.56, 1200, '  ', '2024-03-10'), (3, 1, 80, 78, '00', '2024-03-08'), (4, 1, 12, 11, NULL, '2024-04-30'),"
         " (2, 2, 10, 9, 'CM', '2024-03-26')");
    // Parcels of sales made before the reference date, kept when due on or after it, or when
    // overdue with a blank financial movement.
    const auto total = [&](const QString& mais) {
        return dinheiro(soma("SELECT SUM(CParc_Valor_Parcela) FROM VW_REL_PREVISAO_CONTABIL WHERE Data_Trans < '2024-03-25' AND "
                             "((Data_Pag < '2024-03-25' AND Mov_Financ = '  ') OR Data_Pag >= '2024-03-25')"
                             + mais));
    };
    abre();
    escolhe("Relatório de Previsão Contábil");
    c<QDateEdit>("dtpDataRef")->setDate(QDate(2024, 3, 25));
    c<QCheckBox>("chkPeriodo17")->setChecked(false);
    QStringList linhas = imprime();
    EXPECT_TRUE(execucao().reportFile.contains("REL_CR_PREVISAO_CONTABIL_"));
    // Sales 1, 2, 3 and 6 precede 25/03. The kept parcels are 50 + 50 from sale 1, 1.234,56
    // (overdue, blank) and 10 (due 26/03, though CM), totalling 1.344,56. The overdue 140 (CM) and
    // 80 (00) are settled.
    linhaTem(linhas, "Total geral", {total(""), dinheiro(1344.56)}); // due after it, reconciled or not
    EXPECT_TRUE(linhas.join(u'\n').contains("Data de referência: 25/03/2024"));
    periodo("chkPeriodo17", "dtpDataInic13", "dtpDataFim13", QDate(2024, 3, 1), QDate(2024, 3, 31));
    combo("dcLoja17", "Filial Norte");
    linhas = imprime();
    // March and Filial Norte leave sales 1 and 2: 50 + 50 + 10 = 110,00.
    linhaTem(linhas, "Total geral", {total(" AND Data_Trans >= '2024-03-01' AND Loj_Numero_loja = 11"), dinheiro(110)});
    EXPECT_TRUE(linhas.join(u'\n').contains("De 01/03/2024 Até 31/03/2024"));
}

// 4626: the pending net value of one administrator and product at the base date, printed
// in the letter without a connect string; each missing piece stops it with its message.
TEST_P(RelatoriosTest, ConfirmationLetter)
{
    // Parcels with net values, plus the company, auditor and city settings and administrator 01's
    // address details that the letter prints.
    exec("INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Valor_Parcela, CParc_Valor_Liquido, CParc_Data_Prev_Pag) VALUES"
         " (1, 1, 50, 48, '2024-04-05'), (1, 2, 50, 48, '2024-05-05'), (6, 1, 1234.56, 1200, '2024-03-10'), (3, 1, 80, 78, '2024-04-08');"
         "INSERT INTO CNC_CONFIG (Tipo_Config, Configuracao, Valor_Config) VALUES (100, 'EMPRESA', 'Lojas Quoven'),"
         " (500, 'AUDITORIA', 'Auditores Reunidos'), (501, 'END_AUDITORIA', 'Av. Central, 100'), (101, 'CIDADE', 'Campinas');"
         "UPDATE CNC_Administradora SET Adm_Rua = 'Rua das Flores, 10', adm_Telefone = '1933334444', adm_Contato = 'Bia'"
         " WHERE Adm_Codigo_Admin = '01'");
    // Net pending from the summary view: moved by the base date, paid after it, and of the given
    // types, administrator and product.
    const auto pendente = [&](const QString& base, const QString& tipos, const QString& admin, const QString& produto) {
        return dinheiro(soma("SELECT SUM(RES_VALOR_LIQUIDO) FROM VW_RESUMO_EXP WHERE date(Res_Data_Mov) <= '" + base + "' AND date(Res_Data_Pag) > '"
                             + base + "' AND Res_Tipo IN (" + tipos + ") AND Adm_Codigo_Admin = '" + admin + "' AND Prod_Codigo = '" + produto + "'"));
    };
    abre();
    escolhe("Carta de Circularização");
    // Each refusal checks the text of the single box shown.
    const auto mensagem = [&](const char* esperada) { EXPECT_EQ(recusa().text, QString::fromUtf8(esperada)); };
    // With neither administrator nor product chosen, the administrator is asked for first.
    mensagem("Nenhuma Administradora foi selecionada!");
    combo("dcAdmin13", "Cartão Alfa");
    mensagem("Nenhum Produto foi selecionado!");
    combo("dcProduto13", "Crédito");
    c<QDateEdit>("dtpDataBase")->setDate(QDate(2024, 3, 25));
    c<QCheckBox>("chkAjustes")->setChecked(false);
    QStringList linhas = imprime();
    EXPECT_TRUE(execucao().reportFile.endsWith(oracle() ? "REL_CR_CARTA_CIRCULARIZACAO_ORA.rpt" : "REL_CR_CARTA_CIRCULARIZACAO_SQL.rpt"));
    // The letter runs with empty SQL and an empty connect string.
    EXPECT_EQ(execucao().sql, "") << "no data read";
    EXPECT_TRUE(cadastro::controleRelatorio(form)->connect().isEmpty()) << "printed without a connection";
    QString carta = linhas.join(u' ');
    // Sale 1's two parcels of 48,00, due 05/04 and 05/05, are pending at 25/03; sale 6's parcel
    // was paid on 10/03.
    EXPECT_TRUE(carta.contains("Valor pendente: R$ " + pendente("2024-03-25", "0", "01", "CC"))) << carta.toStdString();
    EXPECT_TRUE(carta.contains("Valor pendente: R$ 96,00"));
    EXPECT_TRUE(carta.contains("Campinas, 25 de março de 2024"));
    // The ten stored phone digits are printed with the area code in brackets and a hyphen.
    EXPECT_TRUE(carta.contains("Telefone: (19) 3333-4444"));
    EXPECT_TRUE(carta.contains("Auditores Reunidos, Av. Central, 100,")) << "no complement, no trailing blank";
    EXPECT_TRUE(carta.contains("na data de 25 de março de 2024"));

    // With the adjustments; paid on the base date is no longer pending.
    c<QCheckBox>("chkAjustes")->setChecked(true);
    carta = imprime().join(u' ');
    // Types 0 and 1 add administrator 01's -100,00 adjustment, paid 10/04, bringing 96,00 to
    // -4,00.
    EXPECT_TRUE(carta.contains("Valor pendente: R$ " + pendente("2024-03-25", "0, 1", "01", "CC"))) << carta.toStdString();
    EXPECT_TRUE(carta.contains("Valor pendente: R$ -4,00"));
    // At base 05/04 the parcel paid that day is no longer pending, leaving 48,00.
    c<QDateEdit>("dtpDataBase")->setDate(QDate(2024, 4, 5));
    c<QCheckBox>("chkAjustes")->setChecked(false);
    EXPECT_TRUE(imprime().join(u' ').contains("Valor pendente: R$ 48,00"));

    // The missing pieces.
    combo("dcProduto13", "Débito");
    // Administrator 01 has nothing pending for Débito.
    mensagem("Nenhum valor pendente referente aos dados selecionados!");
    combo("dcProduto13", "Crédito");
    // A null company name, and then a missing city row, each stop the letter with its own message.
    exec("UPDATE CNC_CONFIG SET Valor_Config = NULL WHERE Tipo_Config = 100");
    mensagem("Falta a configuração do nome da empresa!");
    exec("UPDATE CNC_CONFIG SET Valor_Config = 'Lojas Quoven' WHERE Tipo_Config = 100; DELETE FROM CNC_CONFIG WHERE Tipo_Config = 101");
    mensagem("Falta a configuração do nome da cidade!");
    exec("INSERT INTO CNC_CONFIG (Tipo_Config, Configuracao, Valor_Config) VALUES (101, 'CIDADE', 'Campinas')");
    combo("dcAdmin13", "Rede Beta");
    combo("dcProduto13", "Débito");
    // Foreign keys are turned off so administrator 02 can be deleted while rows still point to it;
    // the form then cannot find it.
    exec("PRAGMA foreign_keys = OFF; DELETE FROM CNC_Administradora WHERE Adm_Codigo_Admin = '02'");
    mensagem("A Administradora selecionada não foi encontrada no cadastro!");
}

// 4620 to 4622 over March and April of 2024: the months as columns, the measure chosen in
// "Visualizar por:", the year's total equal to the database's (the fee of a sale summed over
// its parcels, nothing for a parcel without its net value, in both layouts); a period across
// the turn of the year or ending before it starts is refused before anything prints.
TEST_P(RelatoriosTest, Evolution)
{
    exec("INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Valor_Parcela, CParc_Valor_Liquido, CParc_Data_Prev_Pag) VALUES"
         " (1, 1, 100, 97, '2024-04-05'), (1, 2, 50, 49.5, '2024-05-05'), (3, 1, 80, 78, '2024-04-08'),"
         " (4, 1, 12, NULL, '2024-04-30')");
    const QString onde = " FROM VW_REL_TRANSACOES WHERE Conc_Data_Transacao BETWEEN '2024-03-01' AND '2024-04-30 23:59:59'";
    // The fee per parcel is value minus net, and a null net counts as no fee: (100 - 97) + (50 -
    // 49,5) + (80 - 78) + 0 = 5,50.
    const double tarifa = soma("SELECT SUM(p.CParc_Valor_Parcela - COALESCE(p.CParc_Valor_Liquido, p.CParc_Valor_Parcela))"
                               " FROM CNC_CONCIL_PARCELA p WHERE p.Conc_Id IN (SELECT Conc_Id" + onde + ")");
    // Stops early if the seeded parcels no longer give 5,50, since every fee and net figure below
    // rests on it.
    ASSERT_DOUBLE_EQ(tarifa, 5.5);
    abre();
    const struct {
        const char* relatorio;
        const char* arquivo;
        const char* linha; // a row of the synthetic layout
    } relatorios[] = {
        {"Evolução Movimentações por Loja", "REL_CR_EVOLUCAO_MOVTO_", "Filial Norte"},
        {"Evolução Movimentações por Admin/Produto", "REL_CR_EVOLUCAO_MOVTO_ADM_PROD_", "Cartão Alfa"},
        {"Evolução Movimentações por Motivo Concil.", "REL_CR_EVOLUCAO_MOVTO_CONCILIADO_", "Pendente"},
    };
    // March holds 100 + 140 + 80 + 12 = 332,00, April 55,55, and the period 387,55 in all.
    const QString soma = dinheiro(this->soma("SELECT SUM(Valor_Valido)" + onde));
    for (const auto& r : relatorios) {
        SCOPED_TRACE(r.relatorio);
        escolhe(QString::fromUtf8(r.relatorio));
        periodo("chkPeriodo10", "dtpDataInic10", "dtpDataFim10", QDate(2024, 3, 1), QDate(2024, 4, 30));
        // The Visualizar indexes used are 1 for value, 0 for count, 2 for ticket, 3 for net and 4
        // for fee, as the expectations below check.
        c<QComboBox>("cmbVisualizar")->setCurrentIndex(1);
        c<QRadioButton>("optTipoRelatorio10_1")->setChecked(true);
        QStringList linhas = imprime();
        EXPECT_TRUE(execucao().reportFile.contains(QLatin1String(r.arquivo) + "SINTETICO_"));
        const QString tudo = linhas.join(u'\n');
        // Month names with the year beneath each one, then the total column.
        EXPECT_TRUE(tudo.contains(" Mar Abr Total\n2024 2024")) << tudo.toStdString();
        linhaTem(linhas, "Total ", {dinheiro(332) + " " + dinheiro(55.55) + " " + soma});
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(r.linha)));
        c<QComboBox>("cmbVisualizar")->setCurrentIndex(0);
        // Counts: 4 in March, 1 in April, 5 in all.
        linhaTem(imprime(), "Total ", {"4 1 " + scalar("SELECT COUNT(*)" + onde).toString()});
        // Ticket, net sales and fee of the whole period.
        const double vendas = scalar("SELECT COUNT(*)" + onde).toDouble();
        // Ticket 387,55 / 5 = 77,51; net 387,55 - 5,50 = 382,05; fee 5,50.
        for (const auto& [tipo, total] : {std::pair{2, dinheiro(this->soma("SELECT SUM(Valor_Valido)" + onde) / vendas)},
                                          std::pair{3, dinheiro(this->soma("SELECT SUM(Valor_Valido)" + onde) - tarifa)},
                                          std::pair{4, dinheiro(tarifa)}}) {
            c<QComboBox>("cmbVisualizar")->setCurrentIndex(tipo);
            // The leading space makes the amount start a word, so 5,50 is not found inside a
            // longer amount.
            linhaTem(imprime(), "Total ", {" " + total});
        }
        c<QRadioButton>("optTipoRelatorio10_0")->setChecked(true);
        c<QComboBox>("cmbVisualizar")->setCurrentIndex(4);
        linhas = imprime();
        EXPECT_TRUE(execucao().reportFile.contains(QLatin1String(r.arquivo) + "ANALITICO_"));
        // In the analytic layout the whole 5,50 fee falls in March; sale 5 in April has no
        // parcels.
        linhaTem(linhas, "Total ", {dinheiro(tarifa) + " " + dinheiro(0) + " " + dinheiro(tarifa)});
        EXPECT_TRUE(linhas.join(u'\n').contains(" / ")) << "a line per pair in the analytic layout";
        c<QComboBox>("cmbVisualizar")->setCurrentIndex(3);
        // Analytic net: 332 - 5,50 = 326,50 in March, 55,55 in April, 382,05 in all.
        linhaTem(imprime(), "Total ", {dinheiro(332 - tarifa) + " " + dinheiro(55.55) + " " + dinheiro(387.55 - tarifa)});
    }

    // "ana" sees her administrator's only; the plan type holds slot 30 in 4620.
    criaUsuario(QStringLiteral("ana"), {4000, 4600, 4620}, GetParam());
    abre(QStringLiteral("ana"));
    escolhe("Evolução Movimentações por Loja");
    periodo("chkPeriodo10", "dtpDataInic10", "dtpDataFim10", QDate(2024, 3, 1), QDate(2024, 4, 30));
    c<QComboBox>("cmbVisualizar")->setCurrentIndex(1);
    // Administrator 01's sales 1, 2 and 5 give 295,55.
    linhaTem(imprime(), "Total ", {dinheiro(this->soma("SELECT SUM(Valor_Valido)" + onde + " AND Adm_Codigo_Admin = '01'"))});

    const struct {
        QDate inicio;
        QDate fim;
        const char* mensagem;
    } recusas[] = {{QDate(2023, 12, 15), QDate(2024, 1, 15), "O período selecionada deve compreender um único ano!"},
                   {QDate(2024, 1, 15), QDate(2023, 12, 15), "A data final deve ser maior ou igual que a data inicial!"}};
    // A period across the turn of the year, and one that ends before it starts, are each refused
    // with their own message, the "Período inválido" title and the exclamation icon.
    for (const auto& r : recusas) {
        periodo("chkPeriodo10", "dtpDataInic10", "dtpDataFim10", r.inicio, r.fim);
        const ui::Message caixa = recusa();
        EXPECT_EQ(caixa.text, QString::fromUtf8(r.mensagem));
        EXPECT_EQ(caixa.title, "Período inválido");
        EXPECT_EQ(caixa.icon, ui::Icon::Exclamation);
    }
}

// 4620 to 4622 show every month of the chosen period as a column, those without movement
// too; with no period, every month from the first movement to the last.
TEST_P(RelatoriosTest, EvolutionShowsEveryMonth)
{
    // A June sale, which leaves May empty between April and June.
    exec("INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja, Prod_Codigo,"
         " CSint_Tipo_Plano, CSint_Valor_Loja, CSint_Valor_Admin, CSint_Conc_Admin_Mov_Vendas, CSint_Data_Prev_Pag, CSint_Data_Contabil)"
         " VALUES (7, 1005, '01', '2024-06-03 10:00:00', 10, 'CC', '01', 20, 20, '00', '2024-07-03 00:00:00', '2024-06-03 00:00:00')");
    abre();
    for (const char* relatorio : {"Evolução Movimentações por Loja", "Evolução Movimentações por Admin/Produto",
                                  "Evolução Movimentações por Motivo Concil."}) {
        SCOPED_TRACE(relatorio);
        escolhe(QString::fromUtf8(relatorio));
        c<QRadioButton>("optTipoRelatorio10_1")->setChecked(true);
        periodo("chkPeriodo10", "dtpDataInic10", "dtpDataFim10", QDate(2024, 1, 1), QDate(2024, 7, 31));
        QStringList linhas = imprime();
        EXPECT_TRUE(linhas.join(u'\n').contains("Jan Fev Mar Abr Mai Jun Jul Total")) << linhas.join(u'\n').toStdString();
        // Jan 0, Feb 1 (sale 6), Mar 4, Apr 1, May 0, Jun 1, Jul 0, for 7 in all.
        EXPECT_TRUE(linhas.contains("Total 0 1 4 1 0 1 0 7")) << linhas.join(u'\n').toStdString();
        c<QCheckBox>("chkPeriodo10")->setChecked(false);
        linhas = imprime();
        // Without a period, the columns run from February (the first sale) to June (the last),
        // with the empty May still shown.
        EXPECT_TRUE(linhas.join(u'\n').contains("Fev Mar Abr Mai Jun Total")) << linhas.join(u'\n').toStdString();
        EXPECT_TRUE(linhas.contains("Total 1 4 1 0 1 7")) << linhas.join(u'\n').toStdString();
    }
}

// Each test runs once per alias, and oracle() tells the two runs apart.
INSTANTIATE_TEST_SUITE_P(Dialetos, RelatoriosTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
