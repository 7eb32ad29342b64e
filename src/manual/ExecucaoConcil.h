#pragma once

#include "manual/EscritaConcil.h"
#include "manual/ResumoConcil.h"

#include <vector>

namespace manual {

// A run of the transaction writer over many items (the list's every transaction, the mass
// grid's ticked rows): one database transaction for the whole run, begun when the object is
// built, each item and type written by fnConciliaManual as a part of it that goes back alone.
// So another workstation sees nothing of the run until confirma(), and a cancel, a failure
// of the run or the end of the process before confirma() leaves nothing of it.
//
// The ids of the headers written live for the whole run, one per choice (0 while none): the
// first item of a type that gets written makes its header, the later ones link to it.
class ExecucaoTransacoes {
public:
    // One choice per reconciliation type, in the order the types are written for each item.
    // segue is the caller's cancel check, asked before every item and type.
    ExecucaoTransacoes(std::vector<EscolhaConcil> escolhas, SegueGravacao segue);

    // Writes the item for every choice; what each call answered goes to the summary. Raises
    // the cancel error once segue says stop, and the run's end when the database undid the
    // run's transaction (sbConfereTransacao).
    void concilia(const ItemConcil& item);

    // The cancel point before the commit, then the commit of the whole run.
    void confirma();

    const std::vector<double>& ids() const { return m_ids; }
    const ResumoConcil& resumo() const { return m_resumo; }

private:
    std::vector<EscolhaConcil> m_escolhas;
    SegueGravacao m_segue;
    std::vector<double> m_ids;
    ResumoConcil m_resumo;
    TransacaoConcil m_transacao;
};

} // namespace manual
