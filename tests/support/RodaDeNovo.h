#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// Runs the test now running again, alone, in a new process of this program with the
// environment variable `variavel` set to `valor` (the test sees it and does its own part
// there: another screen, what happens when the process ends); true when that process passed
// the test and ended with code 0. The child's output is left in saida.
bool fnRodaDeNovo(const QString& variavel, const QString& valor, QString& saida);

// Starts the test now running again, alone, in `filho`, a new process of this program with
// the environment `ambiente` (less the test report's, which belongs to this test) and its
// output channels merged; the caller waits for it as it needs.
void iniciaDeNovo(QProcess& filho, QProcessEnvironment ambiente);
