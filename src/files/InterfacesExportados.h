#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The commands of the input and output interfaces (frmIntEntrada, frmIntSaida).

// A date and time as the scheduling procedure receives it, in the program's regional form
// whatever the machine's locale: "dd/mm/yyyy hh:mm:ss", or the date alone at midnight.
QString fnDataAgendamento(const QDateTime& momento);

// "SP_CNC_EXEC_PROC_INC 'origem', 'inclusão', 'agendada', '0'": a pending run of the
// origin's processor, scheduled for agendada and included at inclusao.
QString fnComandoAgendamento(const QString& origem, const QDateTime& inclusao, const QDateTime& agendada);

// The arguments an exporter is started with, each a value of its own: "-u" login, "-p"
// password, "-s" database alias.
QStringList fnArgumentosExportador(const QString& usuario, const QString& senha, const QString& sistema);
