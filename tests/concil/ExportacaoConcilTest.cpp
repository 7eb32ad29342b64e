/*
 * Exercises the export of the reconciliation inquiry to a text file through sbExportaConsulta, fed
 * by the recordset that sqlConcil yields on the fixture's database. Each test queues the Ok answer
 * before exporting, since the export ends in a message box, then checks that box together with the
 * file's bytes, the command log or the database left behind. The destinations cover a plain file,
 * a folder that does not exist, a FIFO with no reader and every name that reaches the open
 * database. The last test checks the number and text encoders on their own.
 */
#include "concil/ConcilFixture.h"
#include "concil/ConsultaConcil.h"
#include "concil/ExportacaoConcil.h"
#include "dbengine/ConnectionString.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/export/ArquivoExportacao.h"
#include "shell/regional/Regional.h"
#include "support/FifoSemLeitor.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace {

// Builds one expected line of the file: every value in double quotes, joined by a semicolon.
// {"1001", "01"} gives "1001";"01", and an empty list gives a lone pair of quotes.
QString linha(const QStringList& valores)
{
    return u'"' + valores.join(QStringLiteral("\";\"")) + u'"';
}

// Returns n empty strings for the runs of blank columns in the expected rows; an n of zero or less
// gives an empty list.
QStringList vazios(int n)
{
    QStringList v;
    for (int i = 0; i < n; ++i)
        v << QString();
    return v;
}

} // namespace

class ExportacaoTest : public ConcilFixture {
protected:
    void SetUp() override
    {
        ConcilFixture::SetUp();
        // Set after the base SetUp so the export runs as Raizu on the SQL Server alias; linhas()
        // reads gsSistema again to build its connection.
        gsUsuario = QStringLiteral("Raizu");
        gsSistema = QLatin1String(kSqlServerAlias);
    }

    // The inquiry's rows of every transaction, by date.
    ado::RecordsetPtr linhas()
    {
        // One connection string, built from gsSistema, goes both to sqlConcil and to the query
        // that runs its text. The filter is left empty, and the support values are those of a user
        // with both flags set.
        const QString cs = fnStrConexao(gsSistema, false);
        return goConexao->ExecutarQuerySQL(sqlConcil({}, {QStringLiteral("Raizu"), true, true, {}, {}}, cs), cs);
    }
};

TEST_F(ExportacaoTest, WritesTheSixtyEightColumnsOfEachRow)
{
    const ado::RecordsetPtr rs = linhas();
    script.answer(ui::Answer::Ok);
    sbExportaConsulta(path("concil.txt"), *rs);
    EXPECT_EQ(script.lastBox().text, "Exportação concluída!");
    EXPECT_EQ(script.lastBox().title, "Sucesso");

    const QStringList cabecalho = {
        "NSU", "COD_ADMIN", "DATA_TRANSACAO", "NOME_ADMIN", "NUM_LOJA", "NOME_LOJA", "STATUS_TEF", "STATUS_ADM", "VALOR_LOJA",
        "VALOR_ADMIN", "VALOR_TEF", "INFO_TRANS", "MV", "MF", "MB", "EF", "LT", "ORIGEM_ADMIN", "ORIGEM_TEF", "ORIGEM_LOJA",
        "ARQ_LOJA", "NOME_ARQ_LOJA", "ARQ_VENDAS", "NOME_ARQ_VENDAS", "ARQ_FINANC", "NOME_ARQ_FINANC", "ARQ_BANCO",
        "NOME_ARQ_BANCO", "ARQ_EF", "NOME_ARQ_EF", "ARQ_TEF", "NOME_ARQ_TEF", "COD_RESPOSTA", "NUM_PARCELAS", "NUM_RV",
        "COD_PRODUTO", "PDV", "OPERADOR_PDV", "ID_TERMINAL", "DATA_CONTABIL", "DATA_TERMINAL", "TIPO_CAPTURA", "MODO_ENTRADA",
        "MODALIDADE_PAGTO", "COD_PROCESSAMENTO", "COD_INST_FINANC", "NOME_INST_FINANC", "CM_MV_DESC", "CM_MV_JUST", "CM_MV_USU",
        "CM_MF_DESC", "CM_MF_JUST", "CM_MF_USU", "CM_MB_DESC", "CM_MB_JUST", "CM_MB_USU", "CM_EF_DESC", "CM_EF_JUST",
        "CM_EF_USU", "CM_LT_DESC", "CM_LT_JUST", "CM_LT_USU", "VALOR_ACRESCIMO", "TIPO_PLANO", "COD_AUTORIZACAO", "DV_VA",
        "DV_TX", "DV_VE"};
    // Guards the header's column count, so a name left out fails here rather than as a
    // hard-to-read difference of whole lines.
    ASSERT_EQ(cabecalho.size(), 68);

    // Transaction 1: legends, the masked card, file names, the institution, the later of two
    // manual reconciliations of MV (its quote and ";" written as they stand), a code as stored.
    const QStringList t1 = QStringList{"1001", "01", "05/03/2024 10:00:00", "Cartão Alfa", "11", "Filial Norte", "[C] Aprovada",
                                       "[C] Aprovada", "100", "100", "100", "400000******7890", "00", "", "", "", "00", "*", "",
                                       "*", "2", "LJ11_0305.TXT", "1", "ADM0305.TXT"}
        + vazios(8)
        + QStringList{"00", "1", "RV1", "CC", "3", "", "", "05/03/2024", "", "01", "[020] Magnética", "[05] Cartão de Crédito", "",
                      "0341", "Banco Itaú", "Revista; \"ok\"", "Venda cancelada", "ana"}
        + vazios(12) + QStringList{"", "01", "A1 ", "", "", ""};
    // Transaction 3: NSU below zero, unknown and missing statuses, a short card, no detail.
    const QStringList t3 = QStringList{"", "02", "05/03/2024 12:00:30", "Rede Beta", "20", "Avulsa", "[d] Indefinido", "[] Indefinido",
                                       "80", "", "80", "999", "", "", "", "", "", "", "", "*", "2", "LJ11_0305.TXT"}
        + vazios(10) + QStringList{"00", "1", "", "CD", "2", "", "", "05/03/2024", "", "02", "", "", "", "", ""} + vazios(15)
        + QStringList{"", "01", "B1", "", "", ""};
    // Transaction 2: an entry mode without legend, a blank modality, an institution the
    // register lacks, the manual reconciliation of its first parcel's MF.
    const QStringList t2 = QStringList{"1002", "01", "06/03/2024 11:00:00", "Cartão Alfa", "11", "Filial Norte", "[C] Aprovada",
                                       "[C] Aprovada", "150", "150", "150", "12345", "DV", "", "", "", "", "*", "", "", "", "",
                                       "1", "ADM0305.TXT"}
        + vazios(8)
        + QStringList{"00", "3", "RV2", "CC", "1", "", "", "06/03/2024", "", "02", "[999]", "", "", "0033", "", "", "", "",
                      "Parcela paga", "Acerto de valor", "ana"}
        + vazios(9) + QStringList{"", "03", "A2", "X", "", ""};
    // The expected rows are pieced together from runs of vazios, so each one is checked to reach
    // 68 columns before the lines are compared.
    for (const QStringList* t : {&t1, &t2, &t3})
        ASSERT_EQ(t->size(), 68);

    // The file follows the recordset's date order, not the transaction numbers: t1 on 05/03 at
    // 10:00, then t3 on 05/03 at 12:00:30, then t2 on 06/03.
    EXPECT_EQ(linhasArquivo(path("concil.txt")), QStringList({linha(cabecalho), linha(t1), linha(t3), linha(t2)}));
    const QByteArray bytes = readFile("concil.txt");
    // In UTF-8 "ã" would take two bytes; the single byte 0xE3 shows the text went out in a
    // single-byte code page.
    EXPECT_TRUE(bytes.contains("\"Cart\xE3o Alfa\"")) << "single-byte code page";
    // Every line, the last one included, ends with a carriage return and a line feed after its
    // closing quote.
    EXPECT_TRUE(bytes.endsWith("\"\r\n"));
}

TEST_F(ExportacaoTest, ReadsEachLookUpOncePerValue)
{
    // The command log on: every command the export sends is written down.
    writeDbConfig({QLatin1String(kSqlServerAlias) + u'#' + connectionString(dbengine::Dialect::SqlServer) + ";STARTLOG=1"});
    // The cache is reset after the configuration is rewritten and before linhas() opens a
    // connection, so the commands the export sends run with the log on.
    sbReiniciarCacheConexao();
    const ado::RecordsetPtr rs = linhas();
    script.answer(ui::Answer::Ok);
    sbExportaConsulta(path("concil.txt"), *rs);
    // The log is named after kAgora's day as ddMMyyyy; a kAgora on 5 March 2024 would give
    // 05032024.log.
    const QString log = QString::fromUtf8(readFile(kAgora.toString("ddMMyyyy") + ".log"));
    // Each command is matched together with its closing semicolon, so the count for
    // CNC_CONS_CONCILIACOES does not also take in CNC_CONS_CONCILIACOES_CHAVES. A look-up sent
    // once per row instead of once per value would raise these counts.
    const struct {
        const char* comando;
        int vezes;
    } casos[] = {
        {"Alias: CNC_CONS_APROC_POR_ID;", 2},       // files 1 and 2, used four times
        {"Alias: CNC_CONS_IF;", 2},                 // 0341 and 0033
        {"Alias: CNC_CONS_CONCILIACOES_CHAVES;", 1}, // which transactions have reconciliations
        {"Alias: CNC_CONS_CONCILIACOES;", 2},        // transactions 1 and 2; 3 has none
    };
    for (const auto& caso : casos)
        EXPECT_EQ(log.count(QLatin1String(caso.comando)), caso.vezes) << caso.comando;
}

TEST_F(ExportacaoTest, AFolderThatDoesNotExistIsReported)
{
    const ado::RecordsetPtr rs = linhas();
    script.answer(ui::Answer::Ok);
    sbExportaConsulta(path("nada/concil.txt"), *rs);
    EXPECT_EQ(script.lastBox().text, "Diretório\\arquivo não disponível.\r\rArquivo não foi gerado!");
    EXPECT_EQ(script.lastBox().title, "Atenção");
    EXPECT_EQ(script.lastBox().icon, ui::Icon::Exclamation);
}

// A FIFO that nobody reads is refused at once, by its name: the windows never wait on it.
TEST_F(ExportacaoTest, AFifoNobodyReadsIsRefusedAtOnce)
{
    const ado::RecordsetPtr rs = linhas();
    const FifoSemLeitor fifo(path("concil.fifo"));
    ASSERT_TRUE(fifo.criada());
    script.answer(ui::Answer::Ok);
    QElapsedTimer relogio;
    relogio.start();
    sbExportaConsulta(path("concil.fifo"), *rs);
    // A blocking open of a FIFO waits for a reader, so this ten-second bound catches an export
    // that waits instead of failing.
    EXPECT_LT(relogio.elapsed(), 10000);
    EXPECT_FALSE(fifo.atendeu()) << "the export waited for a reader";
    // ENXIO is what POSIX returns for a non-blocking, write-only open of a FIFO that has no
    // reader. Its text in the box shows the open was refused at once rather than left waiting.
    EXPECT_EQ(script.lastBox().text, "Ocorreu o seguinte erro ao exportar dados da consulta. Exportação cancelada.\r\r"
                                     "Erro (57): Não foi possível gravar "
                                         + path("concil.fifo") + ": " + QString::fromLocal8Bit(std::strerror(ENXIO)));
    // The refusal leaves the FIFO in place; it is not replaced by a regular file.
    EXPECT_TRUE(fifo.ehFifo());
}

// The database the list was read from is no file to export to, by any name that reaches it
// (its own, a link, its journal, the descriptor the program holds it by): the export says
// so and writes nothing.
TEST_F(ExportacaoTest, TheDatabaseIsNoFileToExportTo)
{
    const ado::RecordsetPtr rs = linhas();
    const int aberto = databaseDescriptor();
    ASSERT_GE(aberto, 0);
    // concil.txt becomes a symbolic link to the database file, a second name for it.
    ASSERT_TRUE(QFile::link(databaseFile(), path("concil.txt")));
    const QByteArray antes = readFile("dados/quoven.db");
    const QString recusa = QStringLiteral("é um arquivo da base de dados em uso");
    // The database's own name, the link and the shared-memory journal beside it are all refused
    // with the export's own message. The /dev/fd name of the held descriptor fails with the text
    // of EBADF instead.
    const std::pair<QString, QString> casos[] = {
        {databaseFile(), recusa},
        {path("concil.txt"), recusa},
        {databaseFile() + "-shm", recusa},
        {QStringLiteral("/dev/fd/%1").arg(aberto), QString::fromLocal8Bit(std::strerror(EBADF))},
    };
    for (const auto& [caminho, causa] : casos) {
        SCOPED_TRACE(caminho.toStdString());
        script.answer(ui::Answer::Ok);
        sbExportaConsulta(caminho, *rs);
        EXPECT_EQ(script.lastBox().text, "Ocorreu o seguinte erro ao exportar dados da consulta. Exportação cancelada.\r\r"
                                         "Erro (57): Não foi possível gravar "
                                             + caminho + ": " + causa);
    }
    EXPECT_EQ(readFile("dados/quoven.db"), antes);
    // The link is still a link: the export neither wrote through it nor replaced it.
    EXPECT_TRUE(QFileInfo(path("concil.txt")).isSymLink());
}

TEST_F(ExportacaoTest, AFailedLookUpEndsTheExportWithTheErrorBox)
{
    // Dropping the institution table makes the institution look-up fail partway through the
    // export.
    exec("DROP TABLE CNC_INSTITUICAO_FINANCEIRA");
    // The rows are read after the drop, so only the export's own look-up meets the missing table.
    const ado::RecordsetPtr rs = linhas();
    script.answer(ui::Answer::Ok);
    sbExportaConsulta(path("concil.txt"), *rs);
    EXPECT_TRUE(script.lastBox().text.startsWith("Ocorreu o seguinte erro ao exportar dados da consulta. Exportação cancelada."))
        << script.lastBox().text.toStdString();
    EXPECT_FALSE(QFile::exists(path("concil.txt"))) << "nothing half written is left";
}

TEST(ExportacaoTexto, NumbersAndTextsAsTheFileWritesThem)
{
    // These values cover zero of both signs, fractions with no exact binary form, large and tiny
    // magnitudes and a repeating fraction. Each must be written exactly as regional::textoNumero
    // shows it.
    for (const double valor : {0.0, -0.0, 1.0, 100.0, 0.1, 12.5, -0.25, 1234567.89, 99999999999.99, 1e16, 1.23456789012345678e-7,
                               -3.3333333333333335})
        EXPECT_EQ(QString::fromLatin1(fnNumeroExportacao(valor)), regional::textoNumero(valor)) << valor;
    // The text encoder yields one byte per character: "ç" and "ã" become 0xE7 and 0xE3, "€"
    // becomes 0x80, and "ā", which has no single-byte form, becomes "?". The tab, ";" and the
    // quote pass through unescaped.
    EXPECT_EQ(fnTextoExportacao(QStringLiteral("Ação € ā\t;\"")), QByteArray("A\xE7\xE3o \x80 ?\t;\""));
}
