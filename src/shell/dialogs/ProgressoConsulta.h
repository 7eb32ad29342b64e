#pragma once

#include "platform/ui/Ui.h"

#include <QElapsedTimer>
#include <QString>
#include <memory>
#include <optional>

class QDialog;
class QLabel;

// A search that may take long: while the object lives, the hourglass shows, and a command
// of this thread that runs past a short moment (ui::progressDelay) opens a small window
// ("Consultando... m:ss") that keeps painting, as the other windows do, which take no
// input meanwhile. Its "Cancelar" stops the command, which fails with the server's cancel
// error; a search started while another is under way shares the first one's window.
//
// A cancel is the user's choice, not a failure: the error it raises reaches the error box
// (sbMostraErro), which shows the notice `aviso` ("Consulta cancelada.") with the
// information icon instead. The main window makes its prints' long tasks
// (ui::startLongTask) of this class too, with the notice "Impressão cancelada.".
class ProgressoConsulta {
public:
    explicit ProgressoConsulta(QString aviso = QStringLiteral("Consulta cancelada."));
    ~ProgressoConsulta();
    ProgressoConsulta(const ProgressoConsulta&) = delete;
    ProgressoConsulta& operator=(const ProgressoConsulta&) = delete;

    // The window of the search under way, null before it shows (for the tests).
    static QDialog* janelaAtual();

    // The notice of a search the user cancelled whose error is being shown now (taken: the
    // next error is an error again); none when the error is a real one.
    static std::optional<QString> fnTomaAvisoCancelamento();

    // Installs the maker of the prints' long tasks (ui::startLongTask).
    static void sbRegistraTarefasLongas();

    // One round of the window: paints it past the delay; false once cancelled.
    bool passo();

private:
    class Janela;

    const ui::BusyPointer m_ampulheta;
    QString m_aviso;
    int m_excecoes = 0;
    bool m_dono = false;
    bool m_bombeando = false;
    QElapsedTimer m_relogio;
    qint64 m_ultimoPasso = -1000; // the first call may show the window at once
    std::unique_ptr<Janela> m_janela;
};
