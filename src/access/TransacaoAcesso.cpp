/*
 * Keeps at most one access-control transaction open in the process. g_atual points at the
 * connection of the open unit, so conexaoDaTransacao can hand that connection to the data-access
 * classes. The destructor clears the pointer and rolls back unless confirmar has already
 * committed.
 */
#include "access/TransacaoAcesso.h"

#include "platform/error/RunTimeError.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"

namespace acesso {

namespace {
cConexaoSQL* g_atual = nullptr;
}

cConexaoSQL* conexaoDaTransacao()
{
    return g_atual;
}

TransacaoAcesso::TransacaoAcesso()
{
    if (g_atual)
        throw RunTimeError(5, QStringLiteral("acesso::TransacaoAcesso"),
                           QStringLiteral("Já existe uma transação de controle de acesso aberta."));
    m_conexao = std::make_unique<cConexaoSQL>();
    m_conexao->ConectarDbSQL(fnStrConexaoAcesso());
    m_conexao->BeginTransaction();
    m_aberta = true;
    // This is set last, so a failed connect or begin leaves no unit registered, and the member
    // connection is freed as the constructor unwinds.
    g_atual = m_conexao.get();
}

TransacaoAcesso::~TransacaoAcesso()
{
    g_atual = nullptr;
    if (m_aberta) {
        try {
            m_conexao->RollbackTransaction();
        } catch (const RunTimeError&) {
            // closing the connection drops the transaction all the same
        }
    }
}

void TransacaoAcesso::confirmar()
{
    m_conexao->CommitTransaction();
    m_aberta = false;
}

} // namespace acesso
