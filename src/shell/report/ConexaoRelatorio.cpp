#include "shell/report/ConexaoRelatorio.h"

#include "platform/error/RunTimeError.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/sql/FuncSQL.h"

namespace {

[[noreturn]] void argumentoInvalido()
{
    throw RunTimeError(5, QStringLiteral("fnValorConexao"), QStringLiteral("Invalid procedure call or argument"));
}

QString conexaoAtual()
{
    return fnStrConexao(gsSistema, false);
}

} // namespace

QString fnValorConexao(const QString& sStrConexao, const QString& sChave)
{
    const qsizetype chave = sStrConexao.indexOf(sChave, 0, Qt::CaseInsensitive);
    if (chave < 0)
        argumentoInvalido();
    const qsizetype igual = sStrConexao.indexOf(u'=', chave);
    if (igual < 0)
        argumentoInvalido();
    const qsizetype fim = sStrConexao.indexOf(u';', igual);
    return sStrConexao.mid(igual + 1, fim < 0 ? -1 : fim - igual - 1).trimmed();
}

QString fnConexaoRelatorio()
{
    return fnConexaoRelatorioDe(conexaoAtual());
}

QString fnConexaoRelatorioDe(const QString& s)
{
    QString texto = QStringLiteral("DSN=") + fnValorConexao(s, QStringLiteral("Data Source"))
        + QStringLiteral(";UID=") + fnValorConexao(s, QStringLiteral("User ID"))
        + QStringLiteral(";PWD=") + fnValorConexao(s, QStringLiteral("Password"));
    if (fnTipoBanco(s) == 1)
        return texto + u';';
    return texto + QStringLiteral(";DSQ=") + fnValorConexao(s, QStringLiteral("Initial Catalog")) + u';';
}

QString fnConexaoRelatorioDSN()
{
    const QString s = conexaoAtual();
    if (fnTipoBanco(s) == 1)
        return QStringLiteral("DSN=VQ_REL;UID=") + fnValorConexao(s, QStringLiteral("User ID"))
            + QStringLiteral(";PWD=") + fnValorConexao(s, QStringLiteral("Password"));
    return QStringLiteral("DSN=") + gsSistema + QStringLiteral(";UID=") + fnValorConexao(s, QStringLiteral("User ID"))
        + QStringLiteral(";PWD=") + fnValorConexao(s, QStringLiteral("Password"))
        + QStringLiteral(";DBQ=") + fnValorConexao(s, QStringLiteral("Initial Catalog"));
}
