#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Runs the test now running again, alone, in a new process of this program with the
// environment variable `variavel` set to `valor` (the test sees it and does its own part
// there: another screen, what happens when the process ends); true when that process passed
// the test and ended with code 0. The child's output is left in saida.
bool fnRodaDeNovo(const QString& variavel, const QString& valor, QString& saida);
// The same in the environment `ambiente`, through `atraves` as iniciaDeNovo has it.
bool fnRodaDeNovo(const QProcessEnvironment& ambiente, QString& saida, const QStringList& atraves = {});

// Starts the test now running again, alone, in `filho`, a new process of this program with
// the environment `ambiente` (less the test report's, which belongs to this test) and its
// output channels merged; the caller waits for it as it needs. `atraves`: a program, with its
// arguments, that runs the test's program (unshare, for a namespace of its own).
void iniciaDeNovo(QProcess& filho, QProcessEnvironment ambiente, const QStringList& atraves = {});
