// The table clean-up inquiry from the main window's menu: every kind of inquiry in both
// dialects, the row counts of the tables on SQL Server only.

#include "files/ConsultaLimpeza.h"
#include "files/ExportadosFixture.h"
#include "files/frmLimpeza.h"
#include "shell/LoginState.h"
#include "shell/widgets/GradeDados.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

class LimpezaTest : public ExportadosFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ExportadosFixture::SetUp();
        entra(QStringLiteral("Raizu"), GetParam());
    }

    // Compares the alias with kOracleAlias; the row-count kind and its test depend on the result.
    bool oracle() const { return QLatin1String(GetParam()) == QLatin1String(kOracleAlias); }

    frmLimpeza* abre()
    {
        // Menu code 4700 opens the clean-up inquiry, and the helper returns null if the choice
        // fails.
        if (!principal->escolhe(4700))
            return nullptr;
        return principal->formAtivo<frmLimpeza>();
    }

    static void escolheTipo(frmLimpeza* f, const QString& texto)
    {
        // Picks the kind by its visible text. An ASSERT here ends only this helper, so after a
        // missing text the caller carries on with the previous kind.
        const int i = f->cmbTipoConsulta->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        f->cmbTipoConsulta->setCurrentIndex(i);
    }

    // The grid as rows of cells joined by "|", with the column captions first.
    static QStringList grade(frmLimpeza* f)
    {
        // The first line holds the column captions, then one line per row; an empty cell leaves
        // nothing between two bars.
        QStringList linhas;
        GradeDados* g = f->dgConsulta;
        QStringList titulos;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            titulos << g->model()->headerData(c, Qt::Horizontal).toString();
        linhas << titulos.join(u'|');
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            QStringList celulas;
            for (int c = 0; c < g->model()->columnCount(); ++c)
                celulas << g->texto(r, c);
            linhas << celulas.join(u'|');
        }
        return linhas;
    }
};

INSTANTIATE_TEST_SUITE_P(Dialetos, LimpezaTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));

TEST_P(LimpezaTest, KindsOfInquiryByDialect)
{
    frmLimpeza* f = abre();
    ASSERT_TRUE(f);
    EXPECT_EQ(giFormsAbertos, 1);
    QStringList itens;
    for (int i = 0; i < f->cmbTipoConsulta->count(); ++i)
        itens << f->cmbTipoConsulta->itemText(i) + QLatin1Char('=') + f->cmbTipoConsulta->itemData(i).toString();
    QStringList esperados{"Configuração de Limpeza=1001", "Log da Limpeza=1002", "Log da Limpeza das Tabelas=1003"};
    // Code 1004, the row counts, is offered only off Oracle and sits between 1003 and 1005.
    if (!oracle())
        esperados << "Qtd.de Registros=1004";
    esperados << "Trace da Limpeza=1005";
    EXPECT_EQ(itens, esperados);
    // At first no kind is chosen, and both the date picker and the help button are disabled.
    EXPECT_EQ(f->cmbTipoConsulta->currentIndex(), -1);
    EXPECT_FALSE(f->dtpInicio->isEnabled());
    EXPECT_FALSE(f->cmdAjuda->isEnabled());
    // The date picker follows the kind: on for the two logs and the trace, off for the
    // configuration. The kinds are visited in mixed order so the picker is seen changing both
    // ways.
    const std::pair<const char*, bool> tipos[] = {
        {"Log da Limpeza", true}, {"Configuração de Limpeza", false}, {"Trace da Limpeza", true}, {"Log da Limpeza das Tabelas", true}};
    for (const auto& [tipo, data] : tipos) {
        escolheTipo(f, QString::fromUtf8(tipo));
        EXPECT_EQ(f->dtpInicio->isEnabled(), data) << tipo;
    }

    // Without a kind: the message, and nothing is sent.
    f->cmbTipoConsulta->setCurrentIndex(-1);
    ui.answer(ui::Answer::Ok);
    QTest::mouseClick(f->cmdLocalizar, Qt::LeftButton);
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Você deve selecionar todos os campos chave!"));
}

// The logs from the chosen day at 00:00, with date and time in their columns and a blank
// for a missing message.
TEST_P(LimpezaTest, EachInquiryShowsItsRows)
{
    frmLimpeza* f = abre();
    ASSERT_TRUE(f);
    // Each case picks a kind and a day and expects the whole grid, captions included.
    const struct {
        const char* tipo;
        QDate dia;
        QStringList linhas;
    } casos[] = {
        {"Configuração de Limpeza", QDate(2030, 1, 1),
         {"ID|DESCRICAO|SEQ|ATIVO|TIPO|OBJETO|INDICE|FILTRO|MAX_REG_POR_ITERACAO|DIAS_MANTIDOS_NA_BASE",
          "1|Descartes|1|S|TABELA|CNC_DESC_CONCIL|PK|DConc_Data_Ocorrencia|5000|365",
          "1|Descartes|2|N|TABELA|CNC_ERROS_GENERICOS|PK|EGen_Data_Ocorrencia|5000|180"}},
        {"Log da Limpeza", QDate(2024, 3, 14),
         {"SEQ_LOG|ID|DESCRICAO|INICIO|FIM|STATUS|QTD_TABELAS|MENSAGEM",
          "1|1|Descartes|14/03/2024 03:00:05|14/03/2024 03:07:10|OK|2| "}},
        {"Log da Limpeza", QDate(2024, 3, 10),
         {"SEQ_LOG|ID|DESCRICAO|INICIO|FIM|STATUS|QTD_TABELAS|MENSAGEM",
          "1|1|Descartes|14/03/2024 03:00:05|14/03/2024 03:07:10|OK|2| ",
          "2|1|Descartes|10/03/2024 03:00:00|10/03/2024 03:30:00|ERRO|2|Tempo limite"}},
        {"Log da Limpeza das Tabelas", QDate(2024, 3, 14),
         {"SEQ_LOG|ID|DESCRICAO|SEQ|OBJETO|PROCESSO|ATE|MOV_EXCLUIDO|ATE_|QTD_REGISTROS|STATUS|MENSAGEM",
          "1|1|Descartes|1|CNC_DESC_CONCIL|14/03/2024 03:01:00|14/03/2024 03:01:50|14/03/2023 00:00:00|21/03/2023 "
          "00:00:00|120|OK| ",
          "1|1|Descartes|2|CNC_ERROS_GENERICOS|14/03/2024 03:02:00|14/03/2024 03:02:30|||0|OK| "}},
        {"Trace da Limpeza", QDate(2024, 3, 1),
         {"SEQ_LOG|ID|DESCRICAO|SEQ|OBJETO|PROCESSO|ATE|FUNCAO|MENSAGEM",
          "1|1|Descartes|1|CNC_DESC_CONCIL|14/03/2024 03:01:00|14/03/2024 03:01:50|EXCLUI_LOTE|Lote excluído",
          "2|1|Descartes|1|CNC_DESC_CONCIL|10/03/2024 03:01:00||EXCLUI_LOTE| "}},
    };
    // The configuration ignores the day, so 2030 still lists both tables. The log from 14/03 shows
    // run 1 only, while from 10/03 it also shows the 03:00 run although the picker holds 23:59, so
    // the filter starts at the day's midnight. A missing message shows as a single blank, a
    // missing date as empty.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        escolheTipo(f, QString::fromUtf8(c.tipo));
        // The time the picker holds plays no part.
        f->dtpInicio->setDateTime(QDateTime(c.dia, QTime(23, 59)));
        QTest::mouseClick(f->cmdLocalizar, Qt::LeftButton);
        EXPECT_TRUE(ui.boxes().empty()) << ui.boxTexts().front().toStdString();
        // Each search replaces the grid, and a kind that finds rows raises no box.
        EXPECT_EQ(grade(f), c.linhas);
    }

    // No rows: the message titled "Conciliação", the grid emptied.
    escolheTipo(f, QStringLiteral("Trace da Limpeza"));
    f->dtpInicio->setDate(QDate(2024, 3, 15));
    ui.answer(ui::Answer::Ok);
    QTest::mouseClick(f->cmdLocalizar, Qt::LeftButton);
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Nenhum registro encontrado!"));
    EXPECT_EQ(ui.lastBox().title, QStringLiteral("Conciliação"));
    EXPECT_EQ(f->dgConsulta->model()->rowCount(), 0);
    // consulta() is false once a search has found nothing.
    EXPECT_FALSE(f->consulta());

    escolheTipo(f, QStringLiteral("Configuração de Limpeza"));
    QTest::mouseClick(f->cmdLocalizar, Qt::LeftButton);
    // Limpar resets the kind to none, disables the picker again and empties the grid the
    // configuration search had filled.
    QTest::mouseClick(f->cmdLimpar, Qt::LeftButton);
    EXPECT_EQ(f->cmbTipoConsulta->currentIndex(), -1);
    EXPECT_FALSE(f->dtpInicio->isEnabled());
    EXPECT_EQ(f->dgConsulta->model()->rowCount(), 0);
}

// On SQL Server the catalogue answers with the database's own tables, their row counts and
// creation dates; the engine's tables and the views are not among them.
TEST_P(LimpezaTest, RowCountsOfTheUserTables)
{
    // The kind is not offered on Oracle, so there is nothing to choose there.
    if (oracle())
        GTEST_SKIP() << "offered on SQL Server only";
    frmLimpeza* f = abre();
    ASSERT_TRUE(f);
    escolheTipo(f, QStringLiteral("Qtd.de Registros"));
    EXPECT_FALSE(f->dtpInicio->isEnabled());
    QTest::mouseClick(f->cmdLocalizar, Qt::LeftButton);
    EXPECT_TRUE(ui.boxes().empty()) << ui.boxTexts().front().toStdString();
    const QStringList linhas = grade(f);
    // More than ten lines means the captions plus at least ten tables.
    ASSERT_GT(linhas.size(), 10);
    EXPECT_EQ(linhas[0], QStringLiteral("TABELA|QTD_REGISTROS|DT_CRIACAO"));
    QHash<QString, QStringList> porTabela;
    // Rows are keyed by table name, so a repeated name keeps only its last row.
    for (const QString& linha : linhas.mid(1)) {
        const QStringList c = linha.split(u'|');
        porTabela.insert(c[0], c);
    }
    // The counts match the fixture: five scheduled runs, two clean-up tables and one adjustment
    // carried by CONTAB 7.
    EXPECT_EQ(porTabela.value(QStringLiteral("CNC_EXEC_PROC")).value(1), QStringLiteral("5"));
    EXPECT_EQ(porTabela.value(QStringLiteral("TABELA_LIMPEZA")).value(1), QStringLiteral("2"));
    EXPECT_EQ(porTabela.value(QStringLiteral("CNC_AEXP_AJUSTE")).value(1), QStringLiteral("1"));
    const QString criacao = porTabela.value(QStringLiteral("CNC_EXEC_PROC")).value(2);
    // The creation date is a two-digit day, a three-letter month and the year, then the time with
    // milliseconds after a colon.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d [A-Za-z]{3} \\d{4} \\d\\d:\\d\\d:\\d\\d:\\d{3}$"))
                    .match(criacao)
                    .hasMatch())
        << criacao.toStdString();
    // No name may start with the engine, sqlite_ or view prefixes, and SYSOBJECTS must not be
    // listed either.
    for (const QString& tabela : porTabela.keys()) {
        EXPECT_FALSE(tabela.startsWith(QLatin1String("ENG_"))) << tabela.toStdString();
        EXPECT_FALSE(tabela.startsWith(QLatin1String("sqlite_"))) << tabela.toStdString();
        EXPECT_FALSE(tabela.startsWith(QLatin1String("VW_"))) << tabela.toStdString();
    }
    EXPECT_FALSE(porTabela.contains(QStringLiteral("SYSOBJECTS")));
}
