// The justification statistics as the user works them: opened from the menu, filtered,
// searched (counts and shares against the fixture), cleared and printed into a PDF, for the
// superuser and for users whose administrator links lie in the business base or apart.

#include "manual/ManualFixture.h"

#include "dbengine/ConnectionString.h"
#include "manual/frmConcilManualCons.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportTestSupport.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ImpressaoCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "support/JanelaPrincipal.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <memory>

namespace {

// Five manual reconciliations, three of them on the transactions' day 05/03/2024:
//   1 ana  MV CM  "Acerto de valor" (code 1)  transaction 1001, Cartão Alfa, store 11, 05/03
//   2 bia  MV DV  "Venda cancelada" (code 2)  transaction 1001, Cartão Alfa, store 11, 05/03
//   3 ana  MF CM  "Acerto de valor" (code 3)  transaction 1002, Cartão Alfa, store 11, 06/03
//   4 ana  MV CM  "Venda cancelada" (code 2)  transaction 2001, Cartão Beta, store 10, 07/03
//   5 bia  MF CM  "Acerto de valor" (code 1)  adjustment AJ2,  Cartão Alfa, store 11, 05/03
// Codes 1 and 3 share their description. Login "caio" may see Cartão Alfa, "dora" nothing.
const char* const kEstatistica = R"sql(
INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora, Prod_Codigo, Adm_Resto_Parcelamento) VALUES
    ('02', 'Cartão Beta', 'CC', 'P');
INSERT INTO CNC_JUSTIFICATIVA (just_codigo, just_desc) VALUES (3, 'Acerto de valor');
INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja, Prod_Codigo,
    CSint_Tipo_Plano, CSint_Valor_Admin, CSint_Numero_Parcelas, CSint_Tipo_Captura, CSint_Conc_Admin_Mov_Vendas,
    CSint_Conc_Admin_Mov_Financ, CSint_Conc_Admin_Mov_Banco, CSint_Conc_Admin_Evt_Fut, CSint_Conc_Loja_Tef, Conc_Data_Lote,
    CSint_Data_Prev_Pag, CSint_Flag_Exportado) VALUES
    (5, 2001, '02', '2024-03-07 10:00:00', 10, 'CC', '01', 40, 1, '01', 'CM', '  ', '  ', '  ', '  ', '2024-03-07 00:00:00',
     '2024-04-07 00:00:00', NULL);
INSERT INTO CNC_CONCIL_MANUAL (CMan_Id_Conciliacao, TCon_Tipo_Conciliacao, CMan_Status_Conciliacao, just_codigo, CMan_Descricao,
    CMan_Status_DV, Usuario_Incl, Data_Hora_Incl) VALUES
    (1, 'MV', 'CM', 1, 'Conferido', '', 'ana', '2024-03-05 09:00:00'),
    (2, 'MV', 'DV', 2, 'Taxa errada', 'TX', 'bia', '2024-03-05 09:30:00'),
    (3, 'MF', 'CM', 3, 'Conferido', '', 'ana', '2024-03-06 09:00:00'),
    (4, 'MV', 'CM', 2, 'Cancelada', '', 'ana', '2024-03-07 11:00:00'),
    (5, 'MF', 'CM', 1, 'Ajuste visto', '', 'bia', '2024-03-05 09:40:00');
INSERT INTO CNC_CONCIL_MANUAL_TRANS (CMan_Id_Conciliacao, Conc_Id) VALUES (1, 1), (2, 1), (3, 2), (4, 5);
INSERT INTO CNC_CONCIL_MANUAL_AJUSTE (CMan_Id_Conciliacao, Aj_Id) VALUES (5, 2);
INSERT INTO CNC_Usuario_Admin (usu_nome_usuario, Adm_Codigo_Admin) VALUES ('caio', '01');
)sql";

} // namespace

class frmConcilManualConsTest : public ManualFixture, public ::testing::WithParamInterface<dbengine::Dialect> {
protected:
    void SetUp() override
    {
        ManualFixture::SetUp();
        exec(QString::fromUtf8(kEstatistica));
        for (const char* login : {"caio", "dora"})
            criaUsuario(QString::fromLatin1(login));
        QDir().mkpath(path("Relatorios"));
        const QString fonte = qEnvironmentVariable("QUOVEN_SOURCE_DIR") + QStringLiteral("/reports/REL_CR_JUSTIFICATIVAS.rpt");
        for (const char* sufixo : {"_SQL", "_ORA"})
            ASSERT_TRUE(QFile::copy(fonte, path(QStringLiteral("Relatorios/REL_CR_JUSTIFICATIVAS%1.rpt").arg(QLatin1String(sufixo)))));
    }
    void TearDown() override
    {
        principal.reset();
        sbLimpaRegistroForms();
        ManualFixture::TearDown();
    }

    // A login whose profile reaches the statistics.
    void criaUsuario(const QString& login) const
    {
        static int perfil = 100;
        ++perfil;
        exec(QStringLiteral("INSERT INTO FJX_PERFIL (Codigo_Perfil, Descricao) VALUES (%1, 'Perfil %1')").arg(perfil));
        for (const char* alias : {kSqlServerAlias, kOracleAlias})
            for (const int codigo : {4000, 4400, 4420})
                exec(QStringLiteral("INSERT INTO FJX_OPCAO_MENU_PERFIL (Codigo_Opcao_Menu, Codigo_Perfil, Cod_Sistema, "
                                    "Ind_Habilitado) VALUES (%1, %2, '%3', 'S')")
                         .arg(codigo)
                         .arg(perfil)
                         .arg(QLatin1String(alias)));
        exec(QStringLiteral("INSERT INTO CNC_USUARIO (Usu_Nome_Usuario, Usu_Nome_Completo, Usu_Senha, Usu_Habilitado, "
                            "Usu_Qtd_Acesso_Neg, Perf_Codigo_Interno_Perfil, Data_Hora_Altr) "
                            "VALUES ('%1', '%1', 'x', 'S', 0, %2, '2024-01-01 08:00:00')")
                 .arg(login)
                 .arg(perfil));
    }

    // The users, profiles and links move to a base of their own (a copy), named CTRACESSO.
    void separaBaseAcesso()
    {
        const QString copia = QDir(QFileInfo(databaseFile()).dir()).filePath(QStringLiteral("acesso.db"));
        ASSERT_TRUE(QFile::copy(databaseFile(), copia));
        QFile::setPermissions(copia, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        writeDbConfig({QLatin1String(kSqlServerAlias) + u'#' + connectionString(dbengine::Dialect::SqlServer),
                       QLatin1String(kOracleAlias) + u'#' + connectionString(dbengine::Dialect::Oracle),
                       QStringLiteral("CTRACESSO#")
                           + dbengine::makeConnectionString(dbengine::Dialect::SqlServer, QStringLiteral("dados"),
                                                            QStringLiteral("acesso"), login(), password())});
    }

    // Logs in and opens the statistics from the menu, its print going into a PDF.
    void abre(const QString& usuario)
    {
        principal.reset();
        sbLimpaRegistroForms();
        entra(GetParam(), usuario);
        principal = std::make_unique<JanelaPrincipal>(usuario, gsSistema);
        ASSERT_TRUE(principal->escolhe("Resultados > Conciliações Manuais > Estatístico"));
        form = principal->formAtivo<frmConcilManualCons>();
        ASSERT_TRUE(form);
        cadastro::controleRelatorio(form)->setOutputFile(path("estatistica.pdf"));
    }

    void clica(QPushButton* botao) { QTest::mouseClick(botao, Qt::LeftButton); }
    void periodo(const QDate& de, const QDate& ate)
    {
        if (!form->chkPeriodo->isChecked())
            QTest::mouseClick(form->chkPeriodo, Qt::LeftButton);
        form->dtInicial->setDate(de);
        form->dtFinal->setDate(ate);
    }
    void semPeriodo()
    {
        if (form->chkPeriodo->isChecked())
            QTest::mouseClick(form->chkPeriodo, Qt::LeftButton);
    }

    // The grid's rows in the order of the descriptions (the search has no order of its own),
    // cells joined by "|".
    QStringList linhas() const
    {
        GradeDados* grade = form->dgLista;
        if (grade->model()->rowCount() > 0)
            grade->horizontalHeader()->sectionClicked(0);
        QStringList rows;
        for (int r = 0; r < grade->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grade->model()->columnCount(); ++c)
                cells << grade->texto(r, c);
            rows << cells.join(u'|');
        }
        return rows;
    }
    QString paineis() const { return form->statBarPainel1->text() + u'/' + form->statBarPainel2->text(); }
    static QString totais(int tabela, int consulta)
    {
        return QStringLiteral("Número Total de Registros: %1/Número Total de Registros da Consulta: %2").arg(tabela).arg(consulta);
    }

    ReportControl* relatorio() const { return cadastro::controleRelatorio(form); }
    QStringList pdf() { return squeezedLines(pdfText(path("estatistica.pdf"))); }

    std::unique_ptr<JanelaPrincipal> principal;
    frmConcilManualCons* form = nullptr;
};

// The superuser counts the whole view: the day of the form's opening, then every day, an
// operator and a status; the shares keep their fraction in both dialects.
TEST_P(frmConcilManualConsTest, ContaPorJustificativa)
{
    abre(QStringLiteral("Raizu"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Conciliações Manuais - Estatístico"));
    EXPECT_TRUE(form->chkPeriodo->isChecked() && form->dtInicial->isEnabled() && form->dtFinal->isEnabled());
    EXPECT_EQ(form->dtInicial->date(), QDate(2024, 3, 5));
    EXPECT_EQ(form->dcUsuario->count(), 2);
    form->dcConc->setBoundText(QStringLiteral("CO"));
    EXPECT_TRUE(form->dcConc->boundText().isEmpty()) << "the list leaves out CO";
    form->dcConc->setBoundText(QStringLiteral("DV"));
    EXPECT_EQ(form->dcConc->boundText(), QStringLiteral("DV"));
    form->dcConc->limpa();
    EXPECT_FALSE(form->cmdAjuda->isEnabled());
    EXPECT_EQ(form->dgLista->model()->rowCount(), 0);

    // 05/03 holds three of the five; two codes of one description make one row.
    clica(form->cmdLocalizar);
    EXPECT_EQ(linhas(), QStringList({"Acerto de valor|2|66,67|40,00", "Venda cancelada|1|33,33|20,00"}));
    EXPECT_EQ(paineis(), totais(5, 3));
    QStringList titulos;
    for (int c = 0; c < form->dgLista->model()->columnCount(); ++c)
        titulos << form->dgLista->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"Justificativa", "Ocorrências", "% da Consulta", "% do Total"}));

    // Without the period both shares are equal; Enter searches.
    semPeriodo();
    EXPECT_FALSE(form->dtInicial->isEnabled());
    foca(form->dcAdmin);
    QTest::keyClick(form->dcAdmin, Qt::Key_Return);
    EXPECT_EQ(linhas(), QStringList({"Acerto de valor|3|60,00|60,00", "Venda cancelada|2|40,00|40,00"}));
    EXPECT_EQ(paineis(), totais(5, 5));

    form->dcUsuario->setBoundText(QStringLiteral("bia"));
    form->dcConc->setBoundText(QStringLiteral("DV"));
    clica(form->cmdLocalizar);
    EXPECT_EQ(linhas(), QStringList({"Venda cancelada|1|100,00|20,00"}));
    EXPECT_EQ(paineis(), totais(5, 1));

    form->dcConc->limpa();
    form->dcLoja->setBoundText(QStringLiteral("10"));
    form->dcJust->setBoundText(QStringLiteral("2"));
    form->dcUsuario->setBoundText(QStringLiteral("ana"));
    clica(form->cmdLocalizar);
    EXPECT_EQ(linhas(), QStringList({"Venda cancelada|1|100,00|20,00"}));

    // A period that ends before it begins finds nothing: the grid and the panels empty.
    form->dcLoja->limpa();
    form->dcJust->limpa();
    periodo(QDate(2024, 3, 7), QDate(2024, 3, 5));
    ui.answer(ui::Answer::Ok);
    clica(form->cmdLocalizar);
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não foram encontrados registros!"));
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Information);
    EXPECT_EQ(ui.lastBox().title, ui::appTitle());
    EXPECT_EQ(form->dgLista->model()->rowCount(), 0);
    EXPECT_EQ(paineis(), QStringLiteral("/"));

    // Limpar unticks the period, so a search right after it counts every day.
    clica(form->cmdLimpar);
    EXPECT_FALSE(form->chkPeriodo->isChecked() || form->dtInicial->isEnabled() || form->dtFinal->isEnabled());
    EXPECT_EQ(form->dcUsuario->currentIndex(), -1);
    clica(form->cmdLocalizar);
    EXPECT_EQ(linhas(), QStringList({"Acerto de valor|3|60,00|60,00", "Venda cancelada|2|40,00|40,00"}));
    EXPECT_EQ(ui.boxes().size(), 1u);
}

// A user whose links lie in the business base sees his administrators only, in the counts,
// the grid and the print alike.
TEST_P(frmConcilManualConsTest, UsuarioDaMesmaBase)
{
    abre(QStringLiteral("caio"));
    ASSERT_EQ(form->dcAdmin->count(), 1);
    EXPECT_EQ(form->dcAdmin->itemText(0), QStringLiteral("Cartão Alfa"));
    semPeriodo();
    clica(form->cmdLocalizar);
    EXPECT_EQ(linhas(), QStringList({"Acerto de valor|3|75,00|75,00", "Venda cancelada|1|25,00|25,00"}));
    EXPECT_EQ(paineis(), totais(4, 4));

    clica(form->cmdImprime);
    EXPECT_TRUE(ui.boxes().empty()) << ui.lastBox().text.toStdString();
    EXPECT_EQ(relatorio()->lastRun().records, 4);
    EXPECT_EQ(relatorio()->formulas(1), QStringLiteral("porcentagemConsulta = 100"));
    const QString texto = pdf().join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("Cartão Alfa")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Cartão Beta"))) << texto.toStdString();
}

// Links kept apart: "% do Total" is the share of the whole view, the filtered counts carry
// the user's list; a user linked to none finds nothing, without an error.
TEST_P(frmConcilManualConsTest, UsuarioDeBaseSeparada)
{
    separaBaseAcesso();
    abre(QStringLiteral("caio"));
    semPeriodo();
    clica(form->cmdLocalizar);
    EXPECT_EQ(linhas(), QStringList({"Acerto de valor|3|75,00|60,00", "Venda cancelada|1|25,00|20,00"}));
    EXPECT_EQ(paineis(), totais(5, 4));

    abre(QStringLiteral("dora"));
    EXPECT_EQ(form->dcAdmin->count(), 0);
    semPeriodo();
    ui.answer(ui::Answer::Ok);
    clica(form->cmdLocalizar);
    EXPECT_EQ(ui.boxTexts(), std::vector<QString>({QStringLiteral("Não foram encontrados registros!")}));
    EXPECT_EQ(form->dgLista->model()->rowCount(), 0);
}

// The print needs no search: the rows of the filters by operator and administrator, the
// chosen names and the share of the query on the page; a period that matches nothing still
// prints, with a share of 0.
TEST_P(frmConcilManualConsTest, ImprimeOsFiltros)
{
    abre(QStringLiteral("Raizu"));
    semPeriodo();
    form->dcUsuario->setBoundText(QStringLiteral("ana"));
    clica(form->cmdImprime);
    EXPECT_TRUE(ui.boxes().empty()) << ui.lastBox().text.toStdString();
    const ReportControl::RunInfo& run = relatorio()->lastRun();
    EXPECT_TRUE(run.reportFile.endsWith(GetParam() == dbengine::Dialect::Oracle ? QStringLiteral("REL_CR_JUSTIFICATIVAS_ORA.rpt")
                                                                               : QStringLiteral("REL_CR_JUSTIFICATIVAS_SQL.rpt")));
    EXPECT_EQ(run.records, 3);
    EXPECT_EQ(relatorio()->windowState(), ReportControl::Maximized);
    EXPECT_EQ(relatorio()->formulas(1), QStringLiteral("porcentagemConsulta = 60"));
    EXPECT_EQ(relatorio()->formulas(2), QStringLiteral("qtdConsulta = 3"));
    EXPECT_EQ(relatorio()->formulas(4), QStringLiteral("FiltroUsuario = 'ana'"));
    EXPECT_TRUE(relatorio()->formulas(3).isEmpty());
    EXPECT_EQ(form->dgLista->model()->rowCount(), 0) << "the print leaves the grid alone";

    const QStringList linhasPdf = pdf();
    const QString texto = linhasPdf.join(u'\n');
    for (const char* esperado : {"Usuário: ana", "Administradora: Cartão Alfa", "Administradora: Cartão Beta", "Acerto de valor",
                                 "Venda cancelada", "Ocorrências da consulta: 3 (60,00% do total)"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_TRUE(texto.contains(ui::appTitle().toUpper())) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("bia")));

    periodo(QDate(2024, 3, 7), QDate(2024, 3, 5));
    QFile::remove(path("estatistica.pdf"));
    clica(form->cmdImprime);
    EXPECT_EQ(relatorio()->lastRun().records, 0);
    EXPECT_EQ(relatorio()->formulas(1), QStringLiteral("porcentagemConsulta = 0"));
    EXPECT_EQ(relatorio()->formulas(8), QStringLiteral("FiltroPeriodo = 'DE 07/03/2024, ATÉ 05/03/2024'"));
    const QString vazio = pdf().join(u'\n');
    EXPECT_TRUE(vazio.contains(QStringLiteral("Período: DE 07/03/2024, ATÉ 05/03/2024"))) << vazio.toStdString();
    EXPECT_TRUE(vazio.contains(QStringLiteral("Nenhuma conciliação manual encontrada.")));
}

INSTANTIATE_TEST_SUITE_P(Dialetos, frmConcilManualConsTest,
                         ::testing::Values(dbengine::Dialect::SqlServer, dbengine::Dialect::Oracle));
