/*
 * Builds the text passed to the scheduling procedure and the arguments of an exporter's command
 * line, with dates in the program's regional form.
 */
#include "files/InterfacesExportados.h"

#include "shell/data/ConfigConexao.h"
#include "shell/regional/Regional.h"

QString fnDataAgendamento(const QDateTime& momento)
{
    return regional::dataGeral(momento);
}

QString fnComandoAgendamento(const QString& origem, const QDateTime& inclusao, const QDateTime& agendada)
{
    // Every value after the procedure name goes through fnAspas, and the last argument is a fixed
    // '0'.
    return QStringLiteral("SP_CNC_EXEC_PROC_INC ") + fnAspas(origem) + QStringLiteral(", ")
        + fnAspas(fnDataAgendamento(inclusao)) + QStringLiteral(", ") + fnAspas(fnDataAgendamento(agendada))
        + QStringLiteral(", '0'");
}

QStringList fnArgumentosExportador(const QString& usuario, const QString& senha, const QString& sistema)
{
    return {QStringLiteral("-u"), usuario, QStringLiteral("-p"), senha, QStringLiteral("-s"), sistema};
}
