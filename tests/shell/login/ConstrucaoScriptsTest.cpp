// What the two commands of a newcomer build: ./run.sh only the client and the tools that make
// its demo folder, so that a first run on a fresh machine does not wait for the test programs;
// ./test.sh the whole tree.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void escreveExecutavel(const QString& caminho, const QByteArray& texto)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(texto);
    arquivo.setPermissions(arquivo.permissions() | QFileDevice::ExeOwner);
}

// Runs a copy of one of the two commands, with stand-ins for cmake, for the package install and
// for what runs after the build; returns the arguments of every "cmake --build".
QStringList construcoes(const QString& comando)
{
    QTemporaryDir pasta;
    const QDir fonte(qEnvironmentVariable("QUOVEN_SOURCE_DIR"));
    const QDir raiz(pasta.path());
    raiz.mkpath("scripts");
    raiz.mkpath("bin");
    for (const QString& copia : {comando, QStringLiteral("scripts/build.sh")}) {
        QFile::copy(fonte.filePath(copia), raiz.filePath(copia));
        QFile(raiz.filePath(copia)).setPermissions(QFile(fonte.filePath(copia)).permissions());
    }
    for (const char* nada : {"scripts/install-deps.sh", "scripts/prepare-demo.sh", "scripts/headless.sh"})
        escreveExecutavel(raiz.filePath(nada), "#!/bin/sh\nexit 0\n");
    escreveExecutavel(raiz.filePath("bin/cmake"),
                      "#!/bin/sh\nmkdir -p build/asan\n[ \"$1\" = --build ] && echo \"$*\" >> \"$(dirname \"$0\")/construcoes\"\nexit 0\n");
    escreveExecutavel(raiz.filePath("bin/ctest"), "#!/bin/sh\nexit 0\n");

    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("PATH", raiz.filePath("bin") + ":" + ambiente.value("PATH"));
    ambiente.remove("DISPLAY");
    ambiente.remove("WAYLAND_DISPLAY");
    processo.setProcessEnvironment(ambiente);
    processo.start("bash", {raiz.filePath(comando)});
    EXPECT_TRUE(processo.waitForFinished(30000));
    EXPECT_EQ(processo.exitCode(), 0) << processo.readAllStandardError().toStdString();
    QFile registro(raiz.filePath("bin/construcoes"));
    if (!registro.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(registro.readAll()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(ConstrucaoScriptsTest, RunBuildsTheClientAndItsToolsOnlyAndTestBuildsEverything)
{
    const QStringList run = construcoes("run.sh");
    ASSERT_EQ(run.size(), 1);
    EXPECT_TRUE(run[0].contains("--target quoven quoven-db quoven-demo quoven-report")) << run[0].toStdString();
    EXPECT_FALSE(run[0].contains("test_")) << run[0].toStdString();

    const QStringList test = construcoes("test.sh");
    ASSERT_EQ(test.size(), 1);
    EXPECT_FALSE(test[0].contains("--target")) << test[0].toStdString();
}
