#pragma once

#include <QString>

// The connect strings that the printing forms hand to the report control, built from the
// current connection string (fnStrConexao of gsSistema, access flag off). They carry the
// password: nothing here logs or shows them. A value that holds ";" or a brace stands
// between braces, as ODBC connect strings quote ("PWD={a;b}").
//
// How the report control finds the database behind them (report/DataSource.h):
// - fnConexaoRelatorio names the server of the client's own string (its "Data Source"), and
//   on SQL Server the database (DSQ = its "Initial Catalog"): the same engine database.
// - fnConexaoRelatorioDSN names a data source. On SQL Server it is the current alias, found
//   in dbconfig.cfg, with the database in DBQ. On Oracle it is the fixed name "VQ_REL", which
//   the program folder's "datasources.cfg" maps to a dbconfig.cfg alias or to a connection
//   string ("VQ_REL#ORACLE", say); without that entry the report fails with a message that
//   names the data source.

// The value of a key in a connection string: the key is found without regard to case (its
// first occurrence), then the first "=" after it; the value runs to the next ";" or to the
// end, trimmed, or, when it begins with a quote, to its closing quote (a doubled quote
// inside is one). A key that the string does not hold raises run-time error 5.
QString fnValorConexao(const QString& sStrConexao, const QString& sChave);

// Oracle: "DSN=<Data Source>;UID=<User ID>;PWD=<Password>;"
// SQL Server: "DSN=<Data Source>;UID=<User ID>;PWD=<Password>;DSQ=<Initial Catalog>;"
QString fnConexaoRelatorio();
// The same for another connection string: a report that reads the access-control base
// passes fnStrConexaoAcesso().
QString fnConexaoRelatorioDe(const QString& sStrConexao);

// Oracle: "DSN=VQ_REL;UID=<User ID>;PWD=<Password>"
// SQL Server: "DSN=<gsSistema>;UID=<User ID>;PWD=<Password>;DBQ=<Initial Catalog>"
QString fnConexaoRelatorioDSN();
