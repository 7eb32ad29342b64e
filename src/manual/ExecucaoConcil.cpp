/*
 * Runs fnConciliaManual for each item over every choice in order, inside the run's single
 * transaction, keeping each choice's header id across items and recording every outcome in the
 * summary.
 */
#include "manual/ExecucaoConcil.h"

namespace manual {

ExecucaoTransacoes::ExecucaoTransacoes(std::vector<EscolhaConcil> escolhas, SegueGravacao segue)
    : m_escolhas(std::move(escolhas))
    , m_segue(std::move(segue))
    , m_ids(m_escolhas.size(), 0)
{
}

void ExecucaoTransacoes::concilia(const ItemConcil& item)
{
    for (std::size_t i = 0; i < m_escolhas.size(); ++i) {
        sbSegueGravacao(m_segue);
        QString sMensagem;
        // Passing false keeps error boxes off; m_ids[i] is updated in place, so later items link
        // to a header written here.
        const Desfecho desfecho = fnConciliaManual(item, m_escolhas[i], m_ids[i], sMensagem, false);
        m_resumo.registra(ResumoConcil::lista(desfecho) ? fnNomeItem(item, m_escolhas[i].sTipo) : QString(), desfecho,
                          sMensagem);
    }
}

void ExecucaoTransacoes::confirma()
{
    sbSegueGravacao(m_segue);
    m_transacao.confirma();
}

} // namespace manual
