/*
 * Builds register command texts from Arg literals and sends them through goConexao, to the current
 * base or to the access-control base. Each single command passes through executar, and each
 * transaction through naBaseEmTransacao. Both hand every text to the observer, when one is set,
 * before sending it. The _POR_USUARIO functions choose the procedure name and the base from
 * whether gsUsuario is the superuser.
 */
#include "shell/cadastro/ComandoCadastro.h"

#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/funcs/RestricaoAdm.h"

#include <QStringList>

namespace cadastro {

namespace {

// A function-local static: one observer for the whole run, created at first use.
std::function<void(const QString&)>& observador()
{
    static std::function<void(const QString&)> quem;
    return quem;
}

ado::RecordsetPtr executar(const QString& texto, const QString& strConexao)
{
    if (observador())
        observador()(texto);
    return goConexao->ExecutarSpSQL(texto, strConexao);
}

} // namespace

void definirObservadorComandos(std::function<void(const QString&)> quem)
{
    observador() = std::move(quem);
}

Arg Arg::texto(const QString& valor)
{
    return Arg(fnAspas(valor));
}

Arg Arg::textoOuNulo(const QString& valor)
{
    return valor.isEmpty() ? nulo() : texto(valor);
}

Arg Arg::lista(const QStringList& valores)
{
    QStringList literais;
    for (const QString& valor : valores)
        literais << fnAspas(valor);
    // An empty list gives IN(NULL); two values give IN('a','b'), each quoted by fnAspas and joined
    // by bare commas.
    return Arg(QStringLiteral("IN(") + (literais.isEmpty() ? QStringLiteral("NULL") : literais.join(u',')) + u')');
}

Arg Arg::numero(qint64 valor)
{
    return Arg(QString::number(valor));
}

Arg Arg::centavos(qint64 valor)
{
    // Unsigned, so that the lowest amount has its absolute value too.
    const quint64 absoluto = valor < 0 ? 0 - quint64(valor) : quint64(valor);
    // Gives -5 → "-0.05" and 123456 → "1234.56": the sign is written apart, and the cents are
    // padded to two digits.
    return Arg((valor < 0 ? QStringLiteral("-") : QString()) + QString::number(absoluto / 100) + QLatin1Char('.')
               + QStringLiteral("%1").arg(absoluto % 100, 2, 10, QLatin1Char('0')));
}

Arg Arg::decimal(qint64 centavos)
{
    QString texto = Arg::centavos(centavos).literal();
    // Only decimals are stripped, because centavos always writes two of them and the point stops
    // the loop. 123450 → "1234.50" → "1234.5"; 1000 → "10.00" → "10"; 0 → "0".
    while (texto.endsWith(u'0'))
        texto.chop(1);
    if (texto.endsWith(u'.'))
        texto.chop(1);
    return Arg(texto);
}

Arg Arg::nulo(const QString& grafia)
{
    return Arg(grafia);
}

QString comando(const QString& procedimento, const std::vector<Arg>& argumentos, const QString& separador)
{
    QStringList literais;
    for (const Arg& a : argumentos)
        literais << a.literal();
    // With no arguments the text is the procedure name followed by one blank.
    return procedimento + QLatin1Char(' ') + literais.join(separador);
}

ado::RecordsetPtr naBase(const QString& texto)
{
    return executar(texto, fnStrConexao(gsSistema, false));
}

void naBaseEmTransacao(const QStringList& textos)
{
    // The observer sees every text before the transaction runs, even if the transaction then
    // fails.
    if (observador())
        for (const QString& texto : textos)
            observador()(texto);
    goConexao->ExecutarTransacaoSQL(textos, fnStrConexao(gsSistema, false));
}

ado::RecordsetPtr noAcesso(const QString& texto)
{
    return executar(texto, fnStrConexaoAcesso());
}

QString comandoPorUsuario(const QString& procedimento, std::vector<Arg> argumentos)
{
    // The superuser's command keeps its name and arguments. For another user, ("SP_X",
    // [numero(3)]) by JOAO becomes "SP_X_POR_USUARIO 3, 'JOAO'".
    if (fnEhSuperUsuario(gsUsuario))
        return comando(procedimento, argumentos);
    argumentos.push_back(Arg::texto(gsUsuario));
    return comando(procedimento + QStringLiteral("_POR_USUARIO"), argumentos);
}

ado::RecordsetPtr localizarPorUsuario(const QString& procedimento, std::vector<Arg> argumentos)
{
    const QString texto = comandoPorUsuario(procedimento, std::move(argumentos));
    return fnEhSuperUsuario(gsUsuario) ? naBase(texto) : noAcesso(texto);
}

ado::RecordsetPtr listarPorUsuario(const QString& procedimento, std::vector<Arg> argumentos)
{
    // Unlike localizarPorUsuario, the list is read on the access-control base for the superuser
    // too.
    return noAcesso(comandoPorUsuario(procedimento, std::move(argumentos)));
}

} // namespace cadastro
