#pragma once

#include <memory>

class cConexaoSQL;

namespace acesso {

// Several access-control calls as one unit. While an object lives, every command of the
// data-access classes runs on its one connection, inside its transaction, instead of on a
// connection of its own: a failure in the middle of a multi-step change (a profile and its
// grants, say) then leaves the stored rows as they were before the change began.
//
//   acesso::TransacaoAcesso transacao;
//   ... business calls ...
//   transacao.confirmar(); // not reached on an error: the destructor rolls back
//
// One unit at a time; a second object while one lives is a programming error.
class TransacaoAcesso {
public:
    TransacaoAcesso();
    ~TransacaoAcesso();
    TransacaoAcesso(const TransacaoAcesso&) = delete;
    TransacaoAcesso& operator=(const TransacaoAcesso&) = delete;

    void confirmar();

private:
    std::unique_ptr<cConexaoSQL> m_conexao;
    bool m_aberta = false;
};

// The connection of the unit that is open, or nullptr.
cConexaoSQL* conexaoDaTransacao();

} // namespace acesso
