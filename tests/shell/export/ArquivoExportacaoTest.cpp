/*
 * Tests sbGravaArquivoExportacao, which writes a recordset to a semicolon-separated file in one of
 * three FormaExportacao forms, and sbExportaLista, which first asks for the path. A
 * ColunaExportacao gives a header and a field, found regardless of case, and may add a function
 * that computes the cell text and a flag marking the column as money. The fixture's exporta
 * answers the success box, checks its text, title and icon, and returns the bytes written. Later
 * tests check how a write replaces an existing file, which failures become warnings or error
 * boxes, and what a cancelled export leaves on disk.
 */
#include "platform/ui/Progress.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/dialogs/frm_Exportacao.h"
#include "shell/export/ArquivoExportacao.h"
#include "shell/Tabela.h"
#include "support/AsPlainUser.h"
#include "support/ProgramFolderFixture.h"
#include "support/UiScript.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSysInfo>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using dbengine::ColumnType;

namespace {

// A fixed moment, so the typed form's date text can be compared byte for byte.
const QDateTime kData(QDate(2024, 3, 5), QTime(14, 7, 9));

ado::RecordsetPtr lojas()
{
    // Two rows: one with padded text, the other with a null code and a name holding the separator
    // and double quotes, which the quoted forms write without escaping.
    return tabela({{"COD", ColumnType::Integer}, {"NOME", ColumnType::Text}},
                  {{qlonglong(1), QString("  São Paulo ")}, {QVariant(), QString("X;\"y\"")}});
}

} // namespace

class Exportacao : public ProgramFolderFixture {
protected:
    QByteArray exporta(ado::Recordset& rs, const std::vector<ColunaExportacao>& colunas, FormaExportacao forma)
    {
        UiScript script;
        script.answer(ui::Answer::Ok);
        sbGravaArquivoExportacao(path("saida.txt"), rs, colunas, forma);
        EXPECT_EQ(script.lastBox().text, QString("Exportação concluída!"));
        EXPECT_EQ(script.lastBox().title, "Sucesso");
        EXPECT_EQ(script.lastBox().icon, ui::Icon::Information);
        // The script reports nothing left busy once the export has finished, success or failure.
        EXPECT_FALSE(script.busy());
        return readFile("saida.txt");
    }
};

TEST_F(Exportacao, QuotedFormWithAndWithoutTrimming)
{
    auto rs = lojas();
    const std::vector<ColunaExportacao> colunas = {{"COD", "cod"}, {"NOME", "Nome"}};
    // Quoted form: the header and every cell in quotes, the value as the field gives it, a null as
    // empty quotes and CRLF after each line.
    EXPECT_EQ(exporta(*rs, colunas, FormaExportacao::Aspas),
              QByteArray("\"COD\";\"NOME\"\r\n\"1\";\"  S\xE3o Paulo \"\r\n\"\";\"X;\"y\"\"\r\n"));
    EXPECT_TRUE(rs->eof()); // the export leaves the list after its last row
    // The recordset is at its end after the first export, yet both rows come out again, so the
    // export moves back to the first row by itself.
    EXPECT_EQ(exporta(*rs, colunas, FormaExportacao::AspasAparadas),
              QByteArray("\"COD\";\"NOME\"\r\n\"1\";\"S\xE3o Paulo\"\r\n\"\";\"X;\"y\"\"\r\n"));
}

TEST_F(Exportacao, AColumnCanWriteItsOwnTextAndAnExistingFileIsReplaced)
{
    // The old file is longer than the new content; an exact match shows none of it is left past
    // the new end.
    writeFile("saida.txt", QByteArray(500, 'z'));
    auto rs = lojas();
    const std::vector<ColunaExportacao> colunas = {
        {"Situação", "COD", [](const ado::Recordset& r) { return r.field("COD").isNull() ? "Inativa" : "Ativa"; }},
    };
    EXPECT_EQ(exporta(*rs, colunas, FormaExportacao::Aspas),
              QByteArray("\"Situa\xE7\xE3o\"\r\n\"Ativa\"\r\n\"Inativa\"\r\n"));
}

TEST_F(Exportacao, TypedFormFollowsTheResultSetAndTheFieldTypes)
{
    auto rs = tabela({{"VALOR", ColumnType::Decimal},
                      {"INTERNO", ColumnType::Text},
                      {"DATA_CONCIL", ColumnType::DateTime},
                      {"NOME_LOJA", ColumnType::Text},
                      {"NSU", ColumnType::Integer}},
                     {{1234.5, "a", kData, QString(" Centro "), qlonglong(77)},
                      {QVariant(), "b", QVariant(), QVariant(), QVariant()}});
    // The labels' order does not matter: the result set's does; INTERNO has no label.
    const std::vector<ColunaExportacao> colunas = {{"NSU", "nsu"}, {"NOME_LOJA", "Nome_Loja"},
                                                   {"DATA_CONCIL", "Data_Concil"}, {"VALOR", "Valor"}};
    // Typed form: bare names in the header, decimals with a comma, dates as day/month/year with
    // the time, text in quotes with its spaces, integers bare; a null is empty except in a text
    // column, which writes empty quotes.
    EXPECT_EQ(exporta(*rs, colunas, FormaExportacao::Tipada),
              QByteArray("VALOR;DATA_CONCIL;NOME_LOJA;NSU\r\n"
                         "1234,5;05/03/2024 14:07:09;\" Centro \";77\r\n"
                         ";;\"\";\r\n"));
}

// An amount of money is written to the cent, in every form: a difference that is zero to
// the cent as 0 (not -1,13686837721616E-13, nor -0), a sum a hair below its cents as those
// cents; a column that is no money keeps its digits.
TEST_F(Exportacao, MoneyIsWrittenToTheCent)
{
    const double zero = 610.81 + 3.77 - 614.58; // -1,13686837721616E-13 in binary
    ASSERT_NE(zero, 0.0);
    // The second row repeats the near-zero value with the opposite sign, so -0 is also exercised.
    auto rs = tabela({{"DIF", ColumnType::Double}, {"SOMA", ColumnType::Double}, {"TAXA", ColumnType::Double}},
                     {{zero, 41.36 + 167.17, 0.123456}, {-zero, QVariant(), -2.5}});
    const std::vector<ColunaExportacao> colunas = {
        {"DIF", "DIF", {}, true}, {"SOMA", "SOMA", {}, true}, {"TAXA", "TAXA"}};
    EXPECT_EQ(exporta(*rs, colunas, FormaExportacao::Aspas),
              QByteArray("\"DIF\";\"SOMA\";\"TAXA\"\r\n\"0\";\"208,53\";\"0,123456\"\r\n\"0\";\"\";\"-2,5\"\r\n"));
    // The same values in the typed form lose only the quotes; the null SOMA is an empty cell there
    // and empty quotes in the quoted form.
    EXPECT_EQ(exporta(*rs, colunas, FormaExportacao::Tipada),
              QByteArray("DIF;SOMA;TAXA\r\n0;208,53;0,123456\r\n0;;-2,5\r\n"));
}

// Every export file is in the one single-byte code page, whichever form and whichever way a
// value comes: a field, a column's own text or a label; a character the code page lacks is
// one "?", a control character stands as it is.
TEST_F(Exportacao, EveryFormWritesTheSingleByteCodePage)
{
    auto rs = tabela({{"CONTA", ColumnType::Text}, {"VALOR", ColumnType::Decimal}},
                     {{QString("Conta Épsilon"), 12.5}, {QStringLiteral("\u0101 \U0001F600 \u20AC \t"), QVariant()}});
    const auto marca = [](const ado::Recordset& r) { return r.field("VALOR").isNull() ? "Sem preço" : "Preço"; };
    const std::vector<ColunaExportacao> colunas = {{"Descrição", "CONTA"}, {"Situação", "VALOR", marca}};
    const QByteArray aspas = "\"Descri\xE7\xE3o\";\"Situa\xE7\xE3o\"\r\n"
                             "\"Conta \xC9psilon\";\"Pre\xE7o\"\r\n"
                             "\"? ? \x80 \t\";\"Sem pre\xE7o\"\r\n";
    EXPECT_EQ(exporta(*rs, colunas, FormaExportacao::Aspas), aspas);
    EXPECT_EQ(exporta(*rs, colunas, FormaExportacao::AspasAparadas), aspas);
    // The typed form writes the label as its header here, so the label's accented letter goes
    // through the same conversion as the values.
    EXPECT_EQ(exporta(*rs, {{"Conta é", "CONTA"}, {"VALOR", "VALOR"}}, FormaExportacao::Tipada),
              QByteArray("Conta \xE9;VALOR\r\n"
                         "\"Conta \xC9psilon\";12,5\r\n"
                         "\"? ? \x80 \t\";\r\n"));
}

TEST_F(Exportacao, TypedFormOfAnEmptyListWritesNoHeader)
{
    auto rs = tabela({{"NSU", ColumnType::Integer}}, {});
    // With no rows the typed form writes an empty file, not a lone header line.
    EXPECT_EQ(exporta(*rs, {{"NSU", "NSU"}}, FormaExportacao::Tipada), QByteArray());
}

// An export replaces the file and nothing else of it: its mode, owner and group, a link to
// it, the right to write it in a folder closed to new files; and it takes away what a
// killed export left beside it.
TEST_F(Exportacao, AnExportKeepsWhatTheUserSetOnTheFile)
{
    // Only as root can the test give the file another owner; otherwise owner and group are simply
    // checked to be unchanged.
    const bool superuser = ::geteuid() == 0;
    const QByteArray esperado = "\"COD\"\r\n\"1\"\r\n\"\"\r\n";
    // A process that has already finished provides a pid no longer running; the stray file is
    // named as an export's temporary file of that process on this host, so the export counts it as
    // abandoned and must remove it.
    QProcess encerrado;
    encerrado.start("true");
    ASSERT_TRUE(encerrado.waitForStarted());
    ASSERT_TRUE(encerrado.waitForFinished());
    const QString abandonado = ".saida.txt.quoven-" + QString::number(encerrado.processId()) + "@"
                               + QSysInfo::machineHostName() + ".1.tmp";
    // Holds the private file's status from before the export, for comparing owner and group after
    // it.
    struct stat antes {};
    const auto situacao = [](const QString& caminho) {
        struct stat st {};
        ::stat(QFile::encodeName(caminho).constData(), &st);
        return st;
    };
    struct Caso {
        const char* nome;
        std::function<QString()> prepara; // the file the user names; empty: not here
        std::function<void()> confere;
        // Marks the case that must run as a plain user, because root would write into the closed
        // folder anyway.
        bool comoUsuario = false;
    };
    const Caso casos[] = {
        {"a private file", [&] {
             writeFile("privado.txt", "antes");
             QFile::setPermissions(path("privado.txt"), QFile::ReadOwner | QFile::WriteOwner);
             if (superuser) {
                 // As root the file gets an owner and group other than the test's own, so keeping
                 // them shows.
                 EXPECT_EQ(::chown(QFile::encodeName(path("privado.txt")).constData(), 4321, 4322), 0);
             }
             antes = situacao(path("privado.txt"));
             return path("privado.txt");
         }, [&] {
             const struct stat depois = situacao(path("privado.txt"));
             // Masking with 07777 keeps only the permission bits, which must still be owner read
             // and write.
             EXPECT_EQ(depois.st_mode & 07777, 0600u);
             EXPECT_EQ(depois.st_uid, antes.st_uid);
             EXPECT_EQ(depois.st_gid, antes.st_gid);
             EXPECT_EQ(readFile("privado.txt"), esperado);
         }},
        {"a link", [&] {
             writeFile("destino/real.txt", "antes");
             // The link's target is relative and resolves against the folder holding the link.
             EXPECT_TRUE(QFile::link("destino/real.txt", path("atalho.txt")));
             return path("atalho.txt");
         }, [&] {
             // The link stays a link and the new content went through it to the target.
             EXPECT_TRUE(QFileInfo(path("atalho.txt")).isSymLink());
             EXPECT_EQ(readFile("destino/real.txt"), esperado);
         }},
        {"a file in a folder closed to new files", [&] {
             writeFile("fechada/saida.txt", "antes de tudo");
             // Read and enter only: nothing new, such as a temporary file beside the target, can
             // be created in the folder.
             QFile::setPermissions(path("fechada"), QFile::ReadOwner | QFile::ExeOwner);
             return path("fechada/saida.txt");
         }, [&] {
             EXPECT_EQ(readFile("fechada/saida.txt"), esperado);
             // Gives the folder back its write permission after the check.
             QFile::setPermissions(path("fechada"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
         }, true},
        {"a file beside what a killed export left", [&] {
             writeFile(abandonado, "cortado");
             return path("saida.txt");
         }, [&] {
             EXPECT_EQ(readFile("saida.txt"), esperado);
             EXPECT_FALSE(QFile::exists(path(abandonado)));
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString caminho = caso.prepara();
        auto rs = lojas();
        UiScript script;
        script.answer(ui::Answer::Ok);
        {
            // The plain user ends with the block, before the checks run as the test's own user.
            std::optional<AsPlainUser> usuario;
            if (caso.comoUsuario)
                usuario.emplace();
            sbGravaArquivoExportacao(caminho, *rs, {{"COD", "COD"}}, FormaExportacao::Aspas);
        }
        EXPECT_EQ(script.lastBox().text, QString("Exportação concluída!"));
        caso.confere();
        QStringList restos;
        // No temporary file may remain anywhere under the folder, hidden files and subfolders
        // included.
        for (QDirIterator it(folder(), {"*.tmp"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            restos << it.next();
        EXPECT_TRUE(restos.isEmpty()) << restos.join(' ').toStdString();
    }
}

TEST_F(Exportacao, FileAccessFailuresAreWarnings)
{
    QDir(folder()).mkpath("pasta");
    struct Caso {
        QString caminho;
        QString frase;
        bool deveExistir;
    };
    std::vector<Caso> casos = {
        {path("naoexiste/saida.txt"), "Diretório\\arquivo não disponível.", false},
        {path("pasta"), "Erro de acesso ao diretório\\arquivo.", true}, // a folder, not a file
    };
    // A read-only file gives the in-use phrase and keeps existing; a closed folder gives the
    // access phrase and gets no file.
    if (::geteuid() != 0) {
        writeFile("somenteLeitura.txt", "antes");
        QFile::setPermissions(path("somenteLeitura.txt"), QFile::ReadOwner);
        QDir(folder()).mkpath("fechada");
        QFile::setPermissions(path("fechada"), QFile::ReadOwner | QFile::ExeOwner);
        casos.push_back({path("somenteLeitura.txt"), "Arquivo está sendo usado.", true});
        casos.push_back({path("fechada/saida.txt"), "Erro de acesso ao diretório\\arquivo.", false});
    } else if (QFileInfo("/sys/kernel").isDir()) {
        // The superuser passes every permission; the kernel's own files still refuse.
        casos.push_back({"/sys/kernel/notes", "Arquivo está sendo usado.", true});
        casos.push_back({"/sys/kernel/saida.txt", "Erro de acesso ao diretório\\arquivo.", false});
    }
    for (const auto& caso : casos) {
        auto rs = lojas();
        UiScript script;
        script.answer(ui::Answer::Ok);
        sbGravaArquivoExportacao(caso.caminho, *rs, {{"COD", "COD"}}, FormaExportacao::Aspas);
        // A warning is the failure's phrase, two carriage returns, then the notice that no file
        // was made.
        EXPECT_EQ(script.lastBox().text, caso.frase + "\r\rArquivo não foi gerado!") << caso.caminho.toStdString();
        EXPECT_EQ(script.lastBox().title, "Atenção");
        EXPECT_EQ(script.lastBox().icon, ui::Icon::Exclamation);
        // A failed export creates nothing: only a target that existed before exists after.
        EXPECT_EQ(QFileInfo::exists(caso.caminho), caso.deveExistir) << caso.caminho.toStdString();
        EXPECT_FALSE(script.busy());
    }
    // The first two cases need no permissions and are run on every account.
    EXPECT_GE(casos.size(), 2u);
}

TEST_F(Exportacao, OtherFailuresShowTheErrorBoxOfExports)
{
    if (!QFileInfo::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    auto rs = lojas();
    UiScript script;
    script.answer(ui::Answer::Ok);
    // /dev/full accepts the open but fails each write for lack of space, so the failure reaches
    // the general export error box and not a warning.
    sbGravaArquivoExportacao("/dev/full", *rs, {{"COD", "COD"}}, FormaExportacao::Aspas);
    EXPECT_EQ(script.lastBox().text,
              QString("Ocorreu o seguinte erro ao exportar dados da consulta. Exportação cancelada.\r\rErro (61): Disk full"));
    EXPECT_EQ(script.lastBox().title, "Erro");
    EXPECT_FALSE(script.busy());

    // An unknown field is an error of the list, not of the file; nothing half written is left,
    // and the file of that name stays as it was.
    auto outro = lojas();
    writeFile("meio.txt", "antes");
    const QStringList arquivos = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
    script.answer(ui::Answer::Ok);
    // Loj_UF is not a field of the recordset, so the export stops at the second column.
    sbGravaArquivoExportacao(path("meio.txt"), *outro, {{"COD", "COD"}, {"UF", "Loj_UF"}}, FormaExportacao::Aspas);
    EXPECT_TRUE(script.lastBox().text.endsWith("Erro (3265): Item cannot be found in the collection corresponding to "
                                               "the requested name or ordinal."))
        << script.lastBox().text.toStdString();
    EXPECT_EQ(readFile("meio.txt"), QByteArray("antes"));
    // The folder's listing, hidden files included, matches the one taken before, so no temporary
    // file was left.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), arquivos);
}

// A long export runs under the progress window; its "Cancelar", clicked once part of the
// file is on disk, stops it: no file is left, an older one of that name stays as it was, and
// the user is told so.
TEST_F(Exportacao, ACancelledExportLeavesNoFileAndKeepsTheOlderOne)
{
    // Forty thousand seven-digit codes make a file large enough that part of it is on disk before
    // the cancel at row 30000.
    auto resultado = std::make_shared<dbengine::ResultSet>(std::vector<dbengine::Column>{{"COD", ColumnType::Integer}});
    for (int i = 0; i < 40000; ++i)
        resultado->appendRow({qlonglong(1000000 + i)});
    ado::Recordset rs(resultado);
    for (const bool havia : {false, true}) {
        SCOPED_TRACE(havia);
        QFile::remove(path("saida.txt"));
        if (havia)
            writeFile("saida.txt", "antes");
        const QStringList arquivos = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
        qint64 emDisco = 0;
        int linhas = 0;
        // The column's function counts the rows it is asked for; at row 30000 it adds up the sizes
        // of files absent before the export, then clicks Cancel on the progress window.
        const std::vector<ColunaExportacao> colunas = {{"COD", "COD", [&](const ado::Recordset& r) {
                                                            // The user clicks once the first block is written.
                                                            if (++linhas == 30000) {
                                                                for (const QFileInfo& f : QDir(folder()).entryInfoList(QDir::Files | QDir::Hidden))
                                                                    if (!arquivos.contains(f.fileName()))
                                                                        emDisco += f.size();
                                                                QTest::mouseClick(ProgressoConsulta::janelaAtual()->findChild<QPushButton*>("cmdCancelar"),
                                                                                  Qt::LeftButton);
                                                            }
                                                            return r.field("COD").toString();
                                                        }}};
        UiScript script;
        script.answer(ui::Answer::Ok);
        // Delay 0 brings the progress window up at once, so it is there to be clicked; the delay
        // is set back to -1 after the export.
        ui::setProgressDelay(0);
        sbGravaArquivoExportacao(path("saida.txt"), rs, colunas, FormaExportacao::Aspas);
        ui::setProgressDelay(-1);
        EXPECT_GT(emDisco, 0) << "the cancel came before anything was written";
        // Fewer than all rows were read, so the cancel stopped the loop.
        EXPECT_LT(linhas, 40000);
        ASSERT_EQ(script.boxes().size(), 1u);
        EXPECT_EQ(script.lastBox().text, QString("Exportação cancelada.\r\rArquivo não foi gerado!"));
        EXPECT_EQ(script.lastBox().icon, ui::Icon::Information);
        EXPECT_FALSE(script.busy());
        // The same file list as before: the partial file is gone and, when havia is set, the older
        // saida.txt is still there.
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), arquivos);
        if (havia)
            EXPECT_EQ(readFile("saida.txt"), QByteArray("antes"));
    }
}

TEST_F(Exportacao, ListExportAsAUserDoesIt)
{
    auto vazia = tabela({{"COD", ColumnType::Integer}}, {});
    auto rs = lojas();
    UiScript script;
    script.answer(ui::Answer::Ok);
    // An empty list is refused with a notice under the application title, before any dialog opens.
    sbExportaLista(*vazia, "Lojas", {{"COD", "COD"}}, FormaExportacao::Aspas);
    EXPECT_EQ(script.lastBox().text, QString("Não há nenhum registro selecionado!"));
    EXPECT_EQ(script.lastBox().title, ui::appTitle());
    EXPECT_EQ(script.lastBox().icon, ui::Icon::Information);

    // Cancelling the path dialog ends the export with no box at all.
    script.onModal([](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>("cmdCancelar"), Qt::LeftButton); });
    script.clearBoxes();
    sbExportaLista(*rs, "Lojas", {{"COD", "COD"}}, FormaExportacao::Aspas);
    EXPECT_TRUE(script.boxes().empty());

    script.onModal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QString("Exportação - Lojas"));
        QTest::keyClicks(d.findChild<QLineEdit*>("txtPathSaida"), path("lojas.txt"));
        QTest::mouseClick(d.findChild<QPushButton*>("cmdExecutar"), Qt::LeftButton);
    });
    script.answer(ui::Answer::Ok);
    // A path typed and Executar clicked write the file in the form given and show the success box.
    sbExportaLista(*rs, "Lojas", {{"COD", "COD"}}, FormaExportacao::Aspas);
    EXPECT_EQ(readFile("lojas.txt"), QByteArray("\"COD\"\r\n\"1\"\r\n\"\"\r\n"));
    EXPECT_EQ(script.lastBox().text, QString("Exportação concluída!"));
}
