#include "support/TelaTeste.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

constexpr const char* kVariavel = "QUOVEN_TELA_TESTE";

} // namespace

QSize fnTamanhoTela()
{
    const QScreen* tela = QGuiApplication::primaryScreen();
    return tela ? tela->size() : QSize();
}

QSize fnTamanhoTelaPedido()
{
    const QRegularExpressionMatch medidas =
        QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(QString::fromLocal8Bit(qgetenv(kVariavel)));
    return medidas.hasMatch() ? QSize(medidas.captured(1).toInt(), medidas.captured(2).toInt()) : QSize(1920, 1080);
}

bool fnRodaNaTela(QSize tela, QString& saida)
{
    const ::testing::TestInfo* teste = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(kVariavel), QStringLiteral("%1x%2").arg(tela.width()).arg(tela.height()));
    // The child's results belong to this test: it writes no report of its own.
    ambiente.remove(QStringLiteral("GTEST_OUTPUT"));
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(teste->test_suite_name()),
                                                             QString::fromUtf8(teste->name()))});
    const bool terminou = filho.waitForFinished(-1);
    saida = QString::fromLocal8Bit(filho.readAll());
    if (!terminou)
        saida += filho.errorString();
    return terminou && filho.exitStatus() == QProcess::NormalExit && filho.exitCode() == 0
           && saida.contains(QStringLiteral("[  PASSED  ] 1 test"));
}
