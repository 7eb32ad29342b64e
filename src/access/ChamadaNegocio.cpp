/*
 * Raises refused-check errors and turns a stored last-change timestamp into text, refusing a Null
 * one with error 51014.
 */
#include "access/ChamadaNegocio.h"

#include "shell/cadastro/TextoDataHora.h"

namespace acesso {

void recusar(std::int32_t numero, const QString& origem, const QString& descricao)
{
    throw RunTimeError(numero, origem, descricao);
}

QString textoDataHora(const QVariant& valor, const QString& origem)
{
    // Only Null is refused; `cadastro::fnTextoDataHora` does the conversion.
    if (valor.isNull())
        recusar(51014, origem, QStringLiteral("O registro não tem a data e hora da última alteração."));
    return cadastro::fnTextoDataHora(valor);
}

} // namespace acesso
