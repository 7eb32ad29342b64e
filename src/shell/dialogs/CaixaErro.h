#pragma once

#include "platform/error/RunTimeError.h"

#include <QString>
#include <cstdint>

// The standard error box: every form handler that traps an error ends by showing it with
// its own sentence, then abandons its work. Text: the sentence, two carriage returns (no
// line feed), "Erro (", the number in decimal, "): " and the description; title "Erro",
// critical icon, OK only. The error of a search the user cancelled under ProgressoConsulta
// shows its notice instead ("Consulta cancelada.", information icon).
void sbMostraErro(const QString& frase, const RunTimeError& erro);
void sbMostraErro(const QString& frase, std::int32_t numero, const QString& descricao);

// One step of a form handler: a run-time error it raises ends the step and shows the error
// box with the handler's sentence. False when the step failed.
template <class F> bool protegido(const QString& frase, F&& passo)
{
    try {
        passo();
        return true;
    } catch (const RunTimeError& erro) {
        sbMostraErro(frase, erro);
        return false;
    }
}

// The text the box shows.
QString fnTextoErro(const QString& frase, std::int32_t numero, const QString& descricao);

// The sentences the forms use.
namespace FraseErro {
inline const QString Operacao = QStringLiteral("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.");
inline const QString Consulta = QStringLiteral("Ocorreu o seguinte erro ao realizar consulta. Consulta cancelada.");
inline const QString CargaTela = QStringLiteral("Ocorreu o seguinte erro ao carregar a tela. Carga cancelada.");
inline const QString Relatorio = QStringLiteral("Ocorreu o seguinte erro ao visualizar relatório. Consulta cancelada.");
inline const QString Exportacao = QStringLiteral("Ocorreu o seguinte erro ao exportar dados da consulta. Exportação cancelada.");
inline const QString ConciliacaoManual = QStringLiteral("Ocorreu o seguinte erro ao realizar conciliação manual. Atualização cancelada.");
inline const QString ExclusaoProduto = QStringLiteral("Ocorreu o seguinte erro ao realizar exclusão do produto. Exclusão cancelada.");
inline const QString CancelamentoAgendamento = QStringLiteral("Ocorreu o seguinte erro ao realizar o cancelamento de agendamento. Atualização cancelada.");
inline const QString VerificaAcesso = QStringLiteral("Ocorreu o seguinte erro ao verificar acesso. Operação cancelada.");
inline const QString OpcoesPerfil = QStringLiteral("Ocorreu o seguinte erro ao consultar quais funcoes podem ser acessadas pelo perfil do usuário. Operação cancelada.");
inline const QString Simples = QStringLiteral("Ocorreu o seguinte erro.");
inline const QString SimplesComBranco = QStringLiteral("Ocorreu o seguinte erro. ");
} // namespace FraseErro
