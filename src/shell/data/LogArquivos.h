#pragma once

#include <QString>

class RunTimeError;

// The client's log files in the program folder. Each writer opens its file, writes one
// entry (lines ended by CR LF) and closes it; a file that cannot be written raises the run
// time's file error to the caller. Password arguments and Password= values are masked.

// One entry of the data layer's error log: "Data: ", "Hora: ", "Nome Logico: ", "Comando: ",
// "Erro: number-source-description" and 75 dashes. ".err" is appended to a name whose fourth
// character from the end is not ".". bAnexar false replaces the file.
void sbGravarLogErro(const QString& sArquivo, const QString& sNomeLogico, const QString& sComando,
                     const RunTimeError& erro, bool bAnexar);

// One entry of the day's command log "ddmmyyyy.log", when bLigado: the start time, alias and
// command on one line, then 75 dashes.
void sbGravarLogComando(const QString& sNomeLogico, const QString& sComando, bool bLigado);

// One entry of an access-control debug file: date, time, the text, "number-source-description".
void sbGravaErro(const QString& sArquivo, const QString& sTexto, const RunTimeError& erro, bool bAnexar);
