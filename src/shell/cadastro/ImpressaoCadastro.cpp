#include "shell/cadastro/ImpressaoCadastro.h"

#include "platform/error/RunTimeError.h"

namespace cadastro {

void imprimirCadastro(QWidget*, const QString&, const QString&)
{
    throw RunTimeError(31000, QStringLiteral("cadastro.Imprimir"), QStringLiteral("Relatório indisponível."));
}

} // namespace cadastro
