#pragma once

#include "accounting/TelaContabil.h"

#include <optional>

// The checks of the accounting data form before it saves, in their fixed order: the first
// that fails names its message and the control (objectName) that takes the focus.
namespace contabil {

struct FalhaConsistencia {
    QString mensagem;
    QString foco;        // "" when no control takes the focus
    bool aviso = false;  // the exclamation icon instead of the information one
};

std::optional<FalhaConsistencia> fnConsisteDadosContabeis(const TelaContabil& tela);

} // namespace contabil
