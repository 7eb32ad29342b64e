/*
 * Builds the progress window of a run's writes, with its caption and cancel notice, and hands out
 * its cancel check.
 */
#include "manual/ProgressoGravacao.h"

ProgressoGravacao::ProgressoGravacao()
    : m_janela(QStringLiteral("Conciliação cancelada: nada foi gravado."), QStringLiteral("Conciliando..."))
{
}

manual::SegueGravacao ProgressoGravacao::segue() const
{
    return [] { return ProgressoConsulta::fnSegue(); };
}
