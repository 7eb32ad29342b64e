// The report tool on a machine without a display: it installs definitions and writes PDFs
// without one, and says what is missing where only a display would do.

#include "support/ProgramFolderFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <utility>

namespace {

class FerramentaRelatorioTest : public ProgramFolderFixture {
protected:
    struct Saida {
        int codigo = -1;
        QString texto; // what it wrote, stdout and stderr together
    };

    // Runs the built quoven-report as a command line of a machine without a display does;
    // the display variables given are set.
    Saida executa(const QStringList& argumentos, const QList<std::pair<QString, QString>>& tela = {}) const
    {
        QProcess ferramenta;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        for (const char* variavel : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QUOVEN_REPORT_OUTPUT"})
            ambiente.remove(variavel);
        for (const auto& [variavel, valor] : tela)
            ambiente.insert(variavel, valor);
        ferramenta.setProcessEnvironment(ambiente);
        ferramenta.setProcessChannelMode(QProcess::MergedChannels);
        ferramenta.start(QDir(QCoreApplication::applicationDirPath()).filePath("quoven-report"), argumentos);
        EXPECT_TRUE(ferramenta.waitForFinished(120000));
        return {ferramenta.exitStatus() == QProcess::NormalExit ? ferramenta.exitCode() : -1,
                QString::fromLocal8Bit(ferramenta.readAll())};
    }
};

} // namespace

TEST_F(FerramentaRelatorioTest, RunsWithoutADisplay)
{
    const QString amostras = qEnvironmentVariable("QUOVEN_SOURCE_DIR") + "/tests/platform/report/samples";
    const QString carta = path("Relatorios/REL_CR_TESTE_CARTA_SQL.rpt");
    const QStringList imprime = {"print", carta, "-p", "@CIDADE;Recife;true", "-p", "@NOME_ADMINISTRADORA;Exemplo;true"};
    // Displays named that do not answer: an X display no server serves, a Wayland socket
    // that is not there.
    int semServidor = 99;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(semServidor))
           || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(semServidor)))
        ++semServidor;
    const QString semTela = "Erro: não há tela para a visualização do relatório; use -o <arquivo.pdf>.";
    struct Caso {
        const char* oQue;
        QStringList argumentos;
        int codigo;
        QString mostra;
        QList<std::pair<QString, QString>> tela = {};
    };
    const Caso casos[] = {
        {"help", {"--help"}, 0, "usage: quoven-report install"},
        {"install", {"install", amostras, path("Relatorios")}, 0, carta},
        {"print into a PDF", imprime + QStringList{"-o", path("carta.pdf")}, 0, path("carta.pdf") + ": 0 registros, 1 páginas"},
        {"print into the preview", imprime, 2, semTela},
        {"print into the preview of an X display that does not answer", imprime, 2, semTela,
         {{"DISPLAY", QStringLiteral(":%1").arg(semServidor)}}},
        {"print into the preview of a Wayland display that does not answer", imprime, 2, semTela,
         {{"WAYLAND_DISPLAY", "quoven-nenhuma"}, {"XDG_RUNTIME_DIR", path(".")}, {"XDG_SESSION_TYPE", "wayland"}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.oQue);
        const Saida saida = executa(caso.argumentos, caso.tela);
        EXPECT_EQ(saida.codigo, caso.codigo) << saida.texto.toStdString();
        EXPECT_TRUE(saida.texto.contains(caso.mostra)) << saida.texto.toStdString();
    }
    QFile pdf(path("carta.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
}
