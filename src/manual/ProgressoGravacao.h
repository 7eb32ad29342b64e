#pragma once

#include "manual/EscritaConcil.h"
#include "shell/dialogs/ProgressoConsulta.h"

// The progress window of a run's writes ("Conciliando..." with "Cancelar"), built before the
// run's transaction is begun and gone before the run's closing message: the screens that
// start a run own it, and hand the writers only its cancel check (segue). The window keeps
// painting while the run goes; a cancel ends the run with its transaction undone whole and
// the notice "Conciliação cancelada: nada foi gravado." where the run's error shows.
class ProgressoGravacao {
public:
    ProgressoGravacao();

    // The cancel check the writers take: a round of the window, false once the user asked to
    // stop.
    manual::SegueGravacao segue() const;

private:
    ProgressoConsulta m_janela;
};
