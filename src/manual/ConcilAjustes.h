#pragma once

#include "manual/EscritaConcil.h"
#include "manual/ResumoConcil.h"

#include <functional>
#include <vector>

namespace manual {

// What a run over adjustments did, for the message that closes it.
struct ResultadoAjustes {
    ResumoConcil resumo;
    QString sPrimeiroMotivo; // why the first adjustment not written was not
    int iAjustes = 0;        // how many the run was given
};

// Reconciles a list of adjustments under one new header, all in one database transaction
// on goConexao: the header, each adjustment in the order given until the first one that
// cannot be written (closed period, failure; the rest are not tried; one reconciled since
// escolha.marca, whoever wrote it, is passed over), and
// SP_CNC_ATU_STATUS_CONC_AJ with the header. The transaction is committed when at least one
// adjustment was written, else rolled back with the header. progresso, when given, gets the
// position (from 1) of each adjustment before it is tried; segue, the caller's cancel check,
// is asked then and before the commit. Shows nothing. A failure of the header or of the
// status procedure, a cancel, and a transaction the database undid roll everything back and
// reach the caller.
ResultadoAjustes fnGravaAjustes(const EscolhaConcil& escolha, const std::vector<comando::ChaveAjuste>& ajustes,
                                const SegueGravacao& segue, const std::function<void(int)>& progresso = {});

// Tells the user what the run did: "Atualização realizada!", or in part how many were
// written, which one was not and why and how many were not tried, or that they all carried
// this reconciliation already, or why nothing was written.
void sbAvisaAjustes(const ResultadoAjustes& resultado);

} // namespace manual
