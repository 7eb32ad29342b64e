#pragma once

#include "platform/ui/Ui.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QLabel;

// A search that may take long: while the object lives, the hourglass shows, and a command
// of this thread that runs past a short moment (ui::progressDelay) opens a small window
// ("Consultando... m:ss"; an export or a write says what it does instead) that keeps
// painting, as the other windows do, which take no input meanwhile. Its "Cancelar" stops
// the command, which fails with the server's cancel error; a search started while another
// is under way shares the first one's window.
//
// A cancel is the user's choice, not a failure: the error it raises reaches the error box
// (sbMostraErro), which shows the notice `aviso` ("Consulta cancelada.") with the
// information icon instead. The main window makes its prints' long tasks
// (ui::startLongTask) of this class too, with the notice "Impressão cancelada.".
//
// A search whose result a form shows passes what empties the form of a result (its grid,
// totals and counters): it runs as the search starts, so that a search cancelled or failed
// leaves nothing of the earlier one under the new filters. A search left by an error gives
// the memory of the rows it dropped back to the system, as a closed window does.
class ProgressoConsulta {
public:
    // `acao` is what the window says the program is doing, before the time gone by.
    explicit ProgressoConsulta(QString aviso = QStringLiteral("Consulta cancelada."),
                               QString acao = QStringLiteral("Consultando..."));
    explicit ProgressoConsulta(const std::function<void()>& semResultado,
                               QString aviso = QStringLiteral("Consulta cancelada."));
    ~ProgressoConsulta();
    ProgressoConsulta(const ProgressoConsulta&) = delete;
    ProgressoConsulta& operator=(const ProgressoConsulta&) = delete;

    // The window of the search under way, null before it shows (for the tests).
    static QDialog* janelaAtual();

    // The notice of a search the user cancelled whose error is being shown now (taken: the
    // next error is an error again); none when the error is a real one.
    static std::optional<QString> fnTomaAvisoCancelamento();

    // Whether the last search under way was stopped by the user's cancel (a search of
    // several steps ends at the step cancelled).
    static bool fnCancelada();

    // Installs the maker of the prints' long tasks (ui::startLongTask).
    static void sbRegistraTarefasLongas();

    // One round of the window: paints it past the delay; false once cancelled.
    bool passo();
    // The same for the search under way, from a long task of many short steps (a write of
    // many rows) that may not run long enough in any one command; true when none is.
    static bool fnSegue();
    // Whether the user asked the window under way to stop.
    static bool fnCancelado();

private:
    class Janela;

    const ui::BusyPointer m_ampulheta;
    QString m_aviso;
    QString m_acao;
    int m_excecoes = 0;
    bool m_dono = false;
    bool m_bombeando = false;
    QElapsedTimer m_relogio;
    qint64 m_ultimoPasso = -1000; // the first call may show the window at once
    std::unique_ptr<Janela> m_janela;
};
