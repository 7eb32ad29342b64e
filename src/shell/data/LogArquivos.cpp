/*
 * Builds the text of three kinds of log entry and passes each to sbGravarTexto, which opens,
 * writes and closes the file. Each entry is stamped with appclock::now() and ends its lines with
 * CR LF. Command text goes through fnMascararComando and error descriptions through
 * fnMascararConexao before anything is written. Error logs go to a named file in the program
 * folder, and the command log goes to a file named after the day.
 */
#include "shell/data/LogArquivos.h"

#include "platform/clock/Clock.h"
#include "platform/error/RunTimeError.h"
#include "platform/folder/ProgramFolder.h"
#include "shell/data/ArquivoTexto.h"
#include "shell/data/MascaraSenha.h"

namespace {

const QString kFimLinha = QStringLiteral("\r\n");

QString tracos()
{
    return QString(75, QLatin1Char('-'));
}

QString caminhoLog(const QString& arquivo)
{
    // A name counts as having an extension only when its fourth character from the end is a point:
    // "erros.txt" stays as it is, "erros" becomes "erros.err", and "log.ab" becomes "log.ab.err".
    const bool temExtensao = arquivo.size() >= 4 && arquivo[arquivo.size() - 4] == QLatin1Char('.');
    return programPath(temExtensao ? arquivo : arquivo + QStringLiteral(".err"));
}

QString data(const QDateTime& momento)
{
    return momento.toString(QStringLiteral("dd/MM/yyyy"));
}

QString hora(const QDateTime& momento)
{
    return momento.toString(QStringLiteral("HH:mm:ss"));
}

QString linhaErro(const RunTimeError& erro)
{
    return QString::number(erro.number()) + QLatin1Char('-') + erro.source() + QLatin1Char('-')
        + fnMascararConexao(erro.description());
}

} // namespace

void sbGravarLogErro(const QString& sArquivo, const QString& sNomeLogico, const QString& sComando,
                     const RunTimeError& erro, bool bAnexar)
{
    const QDateTime agora = appclock::now();
    const QString entrada = QStringLiteral("Data: ") + data(agora) + kFimLinha
        + QStringLiteral("Hora: ") + hora(agora) + kFimLinha
        + QStringLiteral("Nome Logico: ") + sNomeLogico + kFimLinha
        + QStringLiteral("Comando: ") + fnMascararComando(sComando) + kFimLinha
        + QStringLiteral("Erro: ") + linhaErro(erro) + kFimLinha
        + tracos() + kFimLinha;
    sbGravarTexto(caminhoLog(sArquivo), entrada, bAnexar);
}

void sbGravarLogComando(const QString& sNomeLogico, const QString& sComando, bool bLigado)
{
    if (!bLigado)
        return;
    const QDateTime agora = appclock::now();
    const QString entrada = QStringLiteral("Inicio Hora: ") + hora(agora) + QStringLiteral("; ")
        + QStringLiteral("Alias: ") + sNomeLogico + QStringLiteral("; ")
        + QStringLiteral("Comando: ") + fnMascararComando(sComando) + QStringLiteral("; ") + kFimLinha
        + tracos() + kFimLinha;
    // The command log is always appended, whatever the caller wants, to a file named after the day
    // as ddMMyyyy, so a run that crosses midnight starts writing a new file.
    sbGravarTexto(programPath(agora.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".log")), entrada, true);
}

void sbGravaErro(const QString& sArquivo, const QString& sTexto, const RunTimeError& erro, bool bAnexar)
{
    const QDateTime agora = appclock::now();
    const QString entrada = data(agora) + kFimLinha + hora(agora) + kFimLinha + fnMascararComando(sTexto) + kFimLinha
        + linhaErro(erro) + kFimLinha;
    sbGravarTexto(caminhoLog(sArquivo), entrada, bAnexar);
}
