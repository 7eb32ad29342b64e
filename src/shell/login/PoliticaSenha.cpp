/*
 * Turns the policy texts of the configuration into the four login policy globals.
 */
#include "shell/login/PoliticaSenha.h"

#include "shell/LoginState.h"
#include "shell/funcs/Configuracao.h"
#include "shell/regional/Regional.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::int16_t fnValorPolitica(const QString& texto)
{
    const double valor = std::nearbyint(regional::numeroInicial(texto));
    if (!std::isfinite(valor))
        return 0;
    const double limitado = std::clamp(valor, double(std::numeric_limits<std::int16_t>::min()),
                                       double(std::numeric_limits<std::int16_t>::max()));
    // Example: "7" gives 7 and "40000" gives 32767.
    return std::int16_t(limitado);
}

void sbLePoliticaSenha()
{
    giDiasInatividade = fnValorPolitica(fnLerConfig(18));
    if (giDiasInatividade == 0)
        giDiasInatividade = 360;
    giMaxTentativas = fnValorPolitica(fnLerConfig(16));
    // Only inactivity and the warning get a default; a 0 for attempts or validity stays 0.
    giValidadeSenha = fnValorPolitica(fnLerConfig(15));
    giDiasAvisoSenha = fnValorPolitica(fnLerConfig(19));
    if (giDiasAvisoSenha == 0)
        giDiasAvisoSenha = 30;
}
