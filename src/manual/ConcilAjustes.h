#pragma once

#include "manual/EscritaConcil.h"

#include <functional>
#include <vector>

namespace manual {

// Reconciles a list of adjustments under one new header, all in one database transaction
// on goConexao: the header, each adjustment in the order given until the first one that
// cannot be written (closed period, failure; the rest are not tried; one reconciled since
// escolha.marca, whoever wrote it, is passed over), and
// SP_CNC_ATU_STATUS_CONC_AJ with the header. The transaction is committed when at least one
// adjustment was written, else rolled back with the header. Then the user is told what
// happened: "Atualização realizada!", or in part how many were written, which one was not
// and why and how many were not tried, or that they all carried this reconciliation
// already, or why nothing was written. progresso, when given, gets the position (from 1)
// of each adjustment before it is tried. A failure of the header or of the status
// procedure rolls everything back and reaches the caller; so does a cancel of the run under
// its progress window (fnProgressoGravacao).
void sbConciliaAjustes(const EscolhaConcil& escolha, const std::vector<comando::ChaveAjuste>& ajustes,
                       const std::function<void(int)>& progresso = {});

} // namespace manual
