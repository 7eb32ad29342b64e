/*
 * Reruns the test now running in a child process of the same test program, filtered to that test
 * alone by suite and name. iniciaDeNovo builds the command and starts the child. fnRodaDeNovo
 * waits for it without a time limit, collects its merged output and judges whether it passed.
 */
#include "support/RodaDeNovo.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

void iniciaDeNovo(QProcess& filho, QProcessEnvironment ambiente, const QStringList& atraves)
{
    const ::testing::TestInfo* teste = ::testing::UnitTest::GetInstance()->current_test_info();
    // The child's results belong to this test: it writes no report of its own.
    ambiente.remove(QStringLiteral("GTEST_OUTPUT"));
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    // With atraves {"unshare","-n"} the command becomes unshare -n <this program>
    // --gtest_filter=Suite.Name; first() is the program to start and the rest its arguments.
    const QStringList programa = atraves
        + QStringList{QCoreApplication::applicationFilePath(),
                      QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(teste->test_suite_name()),
                                                                  QString::fromUtf8(teste->name()))};
    filho.start(programa.first(), programa.mid(1));
}

bool fnRodaDeNovo(const QString& variavel, const QString& valor, QString& saida)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(variavel, valor);
    return fnRodaDeNovo(ambiente, saida);
}

bool fnRodaDeNovo(const QProcessEnvironment& ambiente, QString& saida, const QStringList& atraves)
{
    QProcess filho;
    iniciaDeNovo(filho, ambiente, atraves);
    const bool terminou = filho.waitForFinished(-1);
    saida = QString::fromLocal8Bit(filho.readAll());
    // When the wait fails, the process error is added to the output so the caller sees why.
    if (!terminou)
        saida += filho.errorString();
    // A clean exit with code 0 is not enough: the output must also report one passed test, so a
    // run whose filter matched no test does not count.
    return terminou && filho.exitStatus() == QProcess::NormalExit && filho.exitCode() == 0
           && saida.contains(QStringLiteral("[  PASSED  ] 1 test"));
}
