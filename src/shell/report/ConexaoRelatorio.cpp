/*
 * Builds the report control's ODBC connect strings from a connection string. fnValorConexao pulls
 * out each value (server, user, password, catalog) and odbc wraps it in braces when needed. The
 * dialect that fnTipoBanco reads from the same string decides whether the catalog goes in and
 * under which key. A failed lookup throws run-time error 5, so no partial string is returned.
 */
#include "shell/report/ConexaoRelatorio.h"

#include "platform/error/RunTimeError.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/regional/Regional.h"
#include "shell/sql/FuncSQL.h"

namespace {

// Both failed lookups in fnValorConexao end here, and the error names fnValorConexao as its
// source.
[[noreturn]] void argumentoInvalido()
{
    throw RunTimeError(5, QStringLiteral("fnValorConexao"), QStringLiteral("Invalid procedure call or argument"));
}

QString conexaoAtual()
{
    return fnStrConexao(gsSistema, false);
}

// A value of an ODBC connect string: as it is, or between braces, a "}" inside doubled, when
// it holds ";", a brace or blanks around it.
QString odbc(const QString& valor)
{
    // Example: "abc" stays as it is, "a;b" gives "{a;b}", "x}y" gives "{x}}y}" and " a" gives "{
    // a}".
    if (!valor.contains(u';') && !valor.contains(u'{') && !valor.contains(u'}') && valor.trimmed() == valor)
        return valor;
    return u'{' + QString(valor).replace(QStringLiteral("}"), QStringLiteral("}}")) + u'}';
}

} // namespace

QString fnValorConexao(const QString& sStrConexao, const QString& sChave)
{
    const qsizetype chave = sStrConexao.indexOf(sChave, 0, Qt::CaseInsensitive);
    if (chave < 0)
        argumentoInvalido();
    // The "=" is searched for from the key's start, at its first case-blind occurrence.
    const qsizetype igual = sStrConexao.indexOf(u'=', chave);
    if (igual < 0)
        argumentoInvalido();
    // A value in quotes runs to its closing quote, a doubled quote inside standing for one.
    qsizetype inicio = igual + 1;
    // Blanks after "=" are skipped here only to see whether a quote opens the value; an unquoted
    // value is trimmed below instead.
    while (inicio < sStrConexao.size() && sStrConexao.at(inicio) == u' ')
        ++inicio;
    if (inicio < sStrConexao.size() && (sStrConexao.at(inicio) == u'"' || sStrConexao.at(inicio) == u'\'')) {
        const QChar aspa = sStrConexao.at(inicio);
        QString valor;
        // Example: Password='a''b';x gives a'b. A value whose quote never closes runs to the end
        // of the string.
        for (qsizetype i = inicio + 1; i < sStrConexao.size(); ++i) {
            if (sStrConexao.at(i) != aspa) {
                valor += sStrConexao.at(i);
            } else if (i + 1 < sStrConexao.size() && sStrConexao.at(i + 1) == aspa) {
                valor += aspa;
                ++i;
            } else {
                break;
            }
        }
        return valor;
    }
    // Example: in "Data Source=srv ;User ID=u", Data Source gives "srv" and User ID gives "u", its
    // value running to the end.
    const qsizetype fim = sStrConexao.indexOf(u';', igual);
    return regional::apara(sStrConexao.mid(igual + 1, fim < 0 ? -1 : fim - igual - 1));
}

QString fnConexaoRelatorio()
{
    return fnConexaoRelatorioDe(conexaoAtual());
}

QString fnConexaoRelatorioDe(const QString& s)
{
    QString texto = QStringLiteral("DSN=") + odbc(fnValorConexao(s, QStringLiteral("Data Source")))
        + QStringLiteral(";UID=") + odbc(fnValorConexao(s, QStringLiteral("User ID")))
        + QStringLiteral(";PWD=") + odbc(fnValorConexao(s, QStringLiteral("Password")));
    // Oracle (1) gets no catalog; SQL Server adds it as DSQ.
    if (fnTipoBanco(s) == 1)
        return texto + u';';
    return texto + QStringLiteral(";DSQ=") + odbc(fnValorConexao(s, QStringLiteral("Initial Catalog"))) + u';';
}

QString fnConexaoRelatorioDSN()
{
    const QString s = conexaoAtual();
    // Oracle names the fixed source VQ_REL. SQL Server uses gsSistema as the source name and puts
    // the catalog in DBQ. Neither form ends with ";".
    if (fnTipoBanco(s) == 1)
        return QStringLiteral("DSN=VQ_REL;UID=") + odbc(fnValorConexao(s, QStringLiteral("User ID")))
            + QStringLiteral(";PWD=") + odbc(fnValorConexao(s, QStringLiteral("Password")));
    return QStringLiteral("DSN=") + odbc(gsSistema) + QStringLiteral(";UID=")
        + odbc(fnValorConexao(s, QStringLiteral("User ID"))) + QStringLiteral(";PWD=")
        + odbc(fnValorConexao(s, QStringLiteral("Password"))) + QStringLiteral(";DBQ=")
        + odbc(fnValorConexao(s, QStringLiteral("Initial Catalog")));
}
