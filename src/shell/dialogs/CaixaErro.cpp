/*
 * Builds the text of the standard error box and shows it; the number overload shows the pending
 * notice of a cancelled search instead, and the RunTimeError overload only forwards.
 */
#include "shell/dialogs/CaixaErro.h"

#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/dialogs/ProgressoConsulta.h"

QString fnTextoErro(const QString& frase, std::int32_t numero, const QString& descricao)
{
    // With number 5 and description "d", the text is the sentence, two carriage returns, then
    // "Erro (5): d".
    return frase + QStringLiteral("\r\rErro (") + QString::number(numero) + QStringLiteral("): ") + descricao;
}

void sbMostraErro(const QString& frase, std::int32_t numero, const QString& descricao)
{
    // A search the user cancelled is no error: it is said so, without a number.
    if (const std::optional<QString> aviso = ProgressoConsulta::fnTomaAvisoCancelamento()) {
        ui::msgBox(*aviso, ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    ui::msgBox(fnTextoErro(frase, numero, descricao), ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Erro"));
}

void sbMostraErro(const QString& frase, const RunTimeError& erro)
{
    sbMostraErro(frase, erro.number(), erro.description());
}
