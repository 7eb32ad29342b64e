#pragma once

#include "platform/ui/Ui.h"

#include <QElapsedTimer>
#include <memory>

class QDialog;
class QLabel;

// A search that may take long: while the object lives, the hourglass shows, and a command
// of this thread that runs past a short moment (ui::progressDelay) opens a small window
// ("Consultando... m:ss") that keeps painting, as the other windows do, which take no
// input meanwhile. Its "Cancelar" stops the command, which fails with the server's cancel
// error; a search started while another is under way shares the first one's window.
class ProgressoConsulta {
public:
    ProgressoConsulta();
    ~ProgressoConsulta();
    ProgressoConsulta(const ProgressoConsulta&) = delete;
    ProgressoConsulta& operator=(const ProgressoConsulta&) = delete;

    // The window of the search under way, null before it shows (for the tests).
    static QDialog* janelaAtual();

private:
    class Janela;

    bool passo();

    const ui::BusyPointer m_ampulheta;
    bool m_dono = false;
    bool m_bombeando = false;
    QElapsedTimer m_relogio;
    qint64 m_ultimoPasso = -1000; // the first call may show the window at once
    std::unique_ptr<Janela> m_janela;
};
