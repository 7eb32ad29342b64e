/*
 * Builds the SQL of each kind of clean-up inquiry for the dialect of the connection text. sql
 * switches on the kind. The three log kinds filter their start column from midnight of the given
 * day and render their date columns through dataHoraTexto. The configuration and row-count kinds
 * ignore the day, and a Null message becomes one blank through fnSQLNulo.
 */
#include "files/ConsultaLimpeza.h"

#include "shell/sql/FuncSQL.h"

namespace limpeza {

// True for 1002, 1003 and 1005; 1001, 1004 and any unknown kind take no day.
bool usaData(int tipo)
{
    return tipo == Log || tipo == LogTabelas || tipo == Trace;
}

QString dataHoraTexto(const QString& cs, const QString& coluna)
{
    // Style 103 of CONVERT writes the day alone, whatever the length: the time comes from
    // style 108 beside it.
    if (fnTipoBanco(cs) == 0)
        return QStringLiteral(" (CONVERT(CHAR(10), ") + coluna + QStringLiteral(", 103) + ' ' + CONVERT(CHAR(8), ") + coluna
            + QStringLiteral(", 108)) ");
    // Every other dialect gets the column's text from fnSQLDataTexto, with the time part asked
    // for.
    return fnSQLDataTexto(cs, coluna, true);
}

QString sql(int tipo, const QDate& dia, const QString& cs)
{
    // Midnight of the day: with ">=" the logs keep every run started on that day or later.
    const QDateTime inicio(dia, QTime(0, 0));
    // The message column with Null replaced by a quoted blank, shared by the three log kinds.
    const QString nulo = fnSQLNulo(cs, QStringLiteral("A.MENSAGEM"), QStringLiteral("' '"));
    switch (tipo) {
    case Configuracao:
        return QStringLiteral(
            "SELECT A.ID_LIMPEZA AS ID, A.DESCRICAO_LIMPEZA AS DESCRICAO, B.SEQ, B.IND_ATIVO AS ATIVO, B.TIPO, B.OBJETO, "
            "B.INDICE, B.FILTRO, B.QTD_MAX_REG AS MAX_REG_POR_ITERACAO, B.QTD_DIAS_MANTER AS DIAS_MANTIDOS_NA_BASE FROM "
            "LIMPEZA_BASE A, TABELA_LIMPEZA B WHERE A.ID_LIMPEZA=B.ID_LIMPEZA");
    // The correlated COUNT gives, for each run, how many tables its definition lists in
    // TABELA_LIMPEZA.
    case Log:
        return QStringLiteral("SELECT A.SEQ_LOG, A.ID_LIMPEZA AS ID, B.DESCRICAO_LIMPEZA AS DESCRICAO, ")
            + dataHoraTexto(cs, QStringLiteral("A.INICIO_EXEC")) + QStringLiteral(" AS INICIO, ")
            + dataHoraTexto(cs, QStringLiteral("A.FIM_EXEC"))
            + QStringLiteral(" AS FIM, A.STATUS, (SELECT COUNT(*) FROM TABELA_LIMPEZA D WHERE D.ID_LIMPEZA=A.ID_LIMPEZA) AS "
                             "QTD_TABELAS, ")
            + nulo + QStringLiteral(" AS MENSAGEM FROM LOG_LIMPEZA A, LIMPEZA_BASE B ")
            + QStringLiteral(" WHERE A.ID_LIMPEZA=B.ID_LIMPEZA AND ")
            + fnSQLCondicaoData(cs, QStringLiteral("INICIO_EXEC"), inicio, QStringLiteral(">="), false)
            + QStringLiteral(" ORDER BY SEQ_LOG");
    // Each table run is matched to its table by both ID_LIMPEZA and SEQ.
    case LogTabelas:
        return QStringLiteral("SELECT A.SEQ_LOG, A.ID_LIMPEZA AS ID, B.DESCRICAO_LIMPEZA AS DESCRICAO, A.SEQ, C.OBJETO, ")
            + dataHoraTexto(cs, QStringLiteral("A.INICIO_EXEC")) + QStringLiteral(" AS PROCESSO, ")
            + dataHoraTexto(cs, QStringLiteral("A.FIM_EXEC")) + QStringLiteral(" AS ATE, ")
            + dataHoraTexto(cs, QStringLiteral("A.INICIO_DELETED")) + QStringLiteral(" AS MOV_EXCLUIDO, ")
            + dataHoraTexto(cs, QStringLiteral("FIM_DELETED"))
            + QStringLiteral(" AS ATE_, QTD_REG_DELETED AS QTD_REGISTROS, A.STATUS, ") + nulo
            + QStringLiteral(" AS MENSAGEM FROM LOG_LIMPEZA_TABELA A, LIMPEZA_BASE B, TABELA_LIMPEZA C WHERE "
                             "A.ID_LIMPEZA=B.ID_LIMPEZA AND A.ID_LIMPEZA=C.ID_LIMPEZA AND A.SEQ=C.SEQ AND ")
            + fnSQLCondicaoData(cs, QStringLiteral("A.INICIO_EXEC"), inicio, QStringLiteral(">="), false)
            + QStringLiteral(" ORDER BY A.SEQ_LOG, A.SEQ");
    // Reads the SQL Server catalogue whatever the dialect. INDID below 2 keeps the heap or
    // clustered-index row, which carries the table's row count.
    case QtdRegistros:
        return QStringLiteral("SELECT DISTINCT A.NAME AS TABELA, B.ROWS AS QTD_REGISTROS, CONVERT(VARCHAR,A.CRDATE,113) AS "
                              "DT_CRIACAO  FROM SYSOBJECTS A, SYSINDEXES B WHERE A.ID=B.ID AND A.TYPE = 'U' AND B.INDID < 2 "
                              "ORDER BY A.NAME");
    case Trace:
        return QStringLiteral("SELECT A.SEQ_LOG, A.ID_LIMPEZA AS ID, B.DESCRICAO_LIMPEZA AS DESCRICAO, A.SEQ, C.OBJETO, ")
            + dataHoraTexto(cs, QStringLiteral("A.INICIO")) + QStringLiteral(" AS PROCESSO, ")
            + dataHoraTexto(cs, QStringLiteral("A.FIM")) + QStringLiteral(" AS ATE, A.FUNCAO, ") + nulo
            + QStringLiteral(" AS MENSAGEM ") + QStringLiteral("  FROM TRACE_LIMPEZA A, LIMPEZA_BASE B, TABELA_LIMPEZA C ")
            + QStringLiteral(" WHERE A.ID_LIMPEZA=B.ID_LIMPEZA AND A.ID_LIMPEZA=C.ID_LIMPEZA AND A.SEQ=C.SEQ AND ")
            + fnSQLCondicaoData(cs, QStringLiteral("A.INICIO"), inicio, QStringLiteral(">="), false)
            + QStringLiteral(" ORDER BY A.SEQ_LOG, A.SEQ, A.INICIO");
    // An unknown kind gives the empty text.
    default:
        return {};
    }
}

} // namespace limpeza
