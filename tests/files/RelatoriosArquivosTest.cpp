// The two reports of the processed-files inquiry printed from its print button into a PDF,
// in both dialects: the processed files of the filters, and the missing files exactly as
// the second tab lists them, whoever printed before.

#include "files/ArquivosFixture.h"
#include "files/frmArqProc.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportTestSupport.h"
#include "shell/cadastro/ImpressaoCadastro.h"
#include "support/CancelaProgresso.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTabWidget>

namespace {

class RelatoriosArquivosTest : public ArquivosFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ArquivosFixture::SetUp();
        QDir().mkpath(path("Relatorios"));
        for (const char* relatorio : {"REL_CR_ARQUIVOS_PROCESSADOS", "REL_CR_ARQUIVOS_NPROC"}) {
            const QString fonte = qEnvironmentVariable("QUOVEN_SOURCE_DIR") + QStringLiteral("/reports/%1.rpt").arg(QLatin1String(relatorio));
            for (const char* sufixo : {"_SQL", "_ORA"})
                ASSERT_TRUE(QFile::copy(fonte, path(QStringLiteral("Relatorios/%1%2.rpt").arg(QLatin1String(relatorio), QLatin1String(sufixo)))));
        }
        entra(QStringLiteral("Raizu"), GetParam());
        form = abreConsulta();
        ASSERT_NE(form, nullptr);
        controle()->setOutputFile(path("relatorio.pdf"));
    }

    ReportControl* controle() { return cadastro::controleRelatorio(form); }
    QString imprime()
    {
        QFile::remove(path("relatorio.pdf"));
        clica(form, "cmdImprime");
        return squeezedLines(pdfText(path("relatorio.pdf"))).join(u'\n');
    }

    frmArqProc* form = nullptr;
};

} // namespace

TEST_P(RelatoriosArquivosTest, ProcessedFilesOfTheControlsAsTheyStand)
{
    campo<QCheckBox>(form, "chkIntervalo")->setChecked(false);
    // Printed with nothing searched, every file.
    QString texto = imprime();
    EXPECT_EQ(controle()->lastRun().records, 6);
    EXPECT_EQ(controle()->lastRun().windowTitle, QStringLiteral("Relatório Analítico de Arquivos Processados (Visualização)"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de arquivos processados: 6"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("210"))) << "the records processed summed";
    EXPECT_TRUE(texto.contains(QStringLiteral("Loja: (SEM FILTRO)")));

    // The store alone, not its hierarchy, within the period.
    escolhe(form, "dcOrigem", QStringLiteral("Vendas Lojas"));
    escolhe(form, "dcLojas", QStringLiteral("Matriz"));
    campo<QCheckBox>(form, "chkIntervalo")->setChecked(true);
    periodo(form, QDate(2024, 3, 10), QDate(2024, 3, 13));
    texto = imprime();
    EXPECT_EQ(controle()->lastRun().records, 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("LJ0010_20240313.TXT")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Origem: Vendas Lojas")));
    EXPECT_TRUE(texto.contains(QStringLiteral("de 10/03/2024 ate 13/03/2024")));
}

TEST_P(RelatoriosArquivosTest, MissingFilesAsTheListShowsThem)
{
    auto* abas = campo<QTabWidget>(form, "tabLista");
    abas->setCurrentIndex(1);
    ui.answer(ui::Answer::Ok);
    clica(form, "cmdImprime");
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não há registros!"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CNC_AUX_ARQUIVOS_NAO_PROC")).toInt(), 0);

    // Another user's print and rows of no print are no part of this one.
    exec(QStringLiteral("INSERT INTO CNC_AUX_IMPRESSAO_NAO_PROC (Imp_Id, Usuario_Incl) VALUES (50, 'ana');"
                        "INSERT INTO CNC_AUX_ARQUIVOS_NAO_PROC (Aux_Origem, Aux_Loja, Aux_Data, Aux_Impressao) VALUES"
                        " ('Vendas Lojas', 'Outra', '2024-03-10 00:00:00', 50), ('Vendas Lojas', 'Velha', '2024-03-10 00:00:00', NULL)"));
    escolhe(form, "dcOrigem", QStringLiteral("Vendas Lojas"));
    periodo(form, QDate(2024, 3, 10), QDate(2024, 3, 15));
    clica(form, "cmdLocalizar");
    abas->setCurrentIndex(1);
    const int linhas = linhasGrade(form, "dgDatas").size();
    ASSERT_EQ(linhas, 9);
    const QString texto = imprime();
    EXPECT_EQ(controle()->lastRun().records, linhas);
    EXPECT_EQ(controle()->lastRun().windowTitle, QStringLiteral("Relatório Analítico de Arquivos não Processados (Visualização)"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de arquivos não processados: 9"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Filial D'Oeste")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Outra")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Velha")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CNC_AUX_ARQUIVOS_NAO_PROC WHERE Aux_Impressao = 50")).toInt(), 1);
    // The grid shows its rows again after the copy.
    EXPECT_EQ(linhasGrade(form, "dgDatas").size(), linhas);
}

// The missing files' print writes its rows under the progress window: a cancel leaves
// neither them nor a new print, the user's earlier print stays whole, and no report runs.
TEST_P(RelatoriosArquivosTest, MissingFilesPrintCancelledWritesNothing)
{
    auto* abas = campo<QTabWidget>(form, "tabLista");
    escolhe(form, "dcOrigem", QStringLiteral("Vendas Lojas"));
    periodo(form, QDate(2024, 3, 10), QDate(2024, 3, 15));
    clica(form, "cmdLocalizar");
    abas->setCurrentIndex(1);
    ASSERT_EQ(linhasGrade(form, "dgDatas").size(), 9);
    imprime();
    // Another user's later print: a new print of ours would take an id after it.
    exec(QStringLiteral("INSERT INTO CNC_AUX_IMPRESSAO_NAO_PROC (Imp_Id, Usuario_Incl) VALUES (50, 'ana')"));
    const QString retrato = QStringLiteral(
        "SELECT (SELECT group_concat(Imp_Id || '|' || Usuario_Incl, ';') FROM CNC_AUX_IMPRESSAO_NAO_PROC) || '/' || "
        "(SELECT group_concat(Aux_Impressao || '|' || Aux_Loja || '|' || Aux_Data, ';') FROM CNC_AUX_ARQUIVOS_NAO_PROC)");
    const QString antes = scalar(retrato).toString();
    ASSERT_TRUE(antes.contains(QStringLiteral("Filial D'Oeste")));
    QFile::remove(path("relatorio.pdf"));

    const CancelaProgresso cancela;
    ui.answer(ui::Answer::Ok);
    clica(form, "cmdImprime");
    EXPECT_TRUE(cancela.cancelou());
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Impressão cancelada."));
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Information);
    EXPECT_EQ(scalar(retrato).toString(), antes);
    EXPECT_FALSE(QFile::exists(path("relatorio.pdf")));
}

INSTANTIATE_TEST_SUITE_P(Dialetos, RelatoriosArquivosTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
