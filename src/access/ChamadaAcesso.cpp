/*
 * Sends every access-control command through one path: `executar` picks the connection (the open
 * unit's, or a new one kept in the caller's member), shows the text to the test observer if one is
 * set, and never returns null. The observer is one process-wide function held by `observador()`
 * and replaced by `definirObservadorComandos`.
 */
#include "access/ChamadaAcesso.h"

#include "access/TransacaoAcesso.h"

#include "shell/data/ConfigConexao.h"
#include "shell/data/LogArquivos.h"
#include "shell/data/cConexaoSQL.h"

namespace acesso {

namespace {
std::function<void(const QString&)>& observador()
{
    static std::function<void(const QString&)> atual;
    return atual;
}
} // namespace

ado::RecordsetPtr executar(Conexao& membro, const QString& comando)
{
    // Inside a unit of several calls the command joins the unit's connection.
    cConexaoSQL* transacao = conexaoDaTransacao();
    // Inside a unit the member is emptied, so the unit's connection runs the command and the class
    // holds no second one.
    if (transacao)
        membro.reset();
    else
        membro = std::make_unique<cConexaoSQL>();
    // The connection string is read again on every call.
    const QString conexao = fnStrConexaoAcesso();
    if (observador())
        observador()(comando);
    ado::RecordsetPtr rs = (transacao ? transacao : membro.get())->ExecutarSpSQL(comando, conexao);
    // A null result becomes an empty closed result set, so callers can test with `semResultado`
    // without a null check.
    return rs ? rs : recordsetFechado();
}

ado::RecordsetPtr recordsetFechado()
{
    return std::make_shared<ado::Recordset>();
}

bool semResultado(const ado::RecordsetPtr& rs)
{
    return !rs || !rs->isOpen();
}

void gravarDepuracao(const QString& arquivo, const QString& texto, const RunTimeError& erro, bool anexar)
{
    // Only a `RunTimeError` from writing the file is swallowed.
    try {
        sbGravaErro(arquivo, texto, erro, anexar);
    } catch (const RunTimeError&) {
    }
}

void definirObservadorComandos(std::function<void(const QString&)> novo)
{
    observador() = std::move(novo);
}

} // namespace acesso
