#pragma once

#include <QDate>
#include <QString>

// The SQL texts of the table clean-up inquiry (frmLimpeza), by the kind of inquiry (the
// item data of its combo):
//   1001 the configuration of every clean-up definition with its tables;
//   1002 the runs of the clean-up job started on the day given or later;
//   1003 the run of each table, from that day;
//   1004 every user table of the database with its row count and creation date (SQL
//        Server only: the server's catalogue tables);
//   1005 the trace of the job, from that day.
// The date-time columns of the logs come back as text "dd/mm/yyyy hh:mm:ss" in both
// dialects; a missing message as one blank.
namespace limpeza {

enum Tipo { Configuracao = 1001, Log = 1002, LogTabelas = 1003, QtdRegistros = 1004, Trace = 1005 };

// Whether the kind takes the day (the three logs).
bool usaData(int tipo);

// The text of the kind on the base of strConexao; the empty text for an unknown kind.
QString sql(int tipo, const QDate& dia, const QString& strConexao);

// A date column as "dd/mm/yyyy hh:mm:ss" text.
QString dataHoraTexto(const QString& strConexao, const QString& coluna);

} // namespace limpeza
