#pragma once

#include "platform/ui/Progress.h"
#include "shell/dialogs/ProgressoConsulta.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>

// While it lives, the progress window shows at once and is cancelled as soon as it shows,
// as a user who clicks its "Cancelar" does.
//
//   CancelaProgresso cancela;
//   clica(form, "cmdLocalizar");
//   EXPECT_TRUE(cancela.cancelou());
//
// With `quando`, the click waits until it holds (a cancel midway: once some rows are
// written); until then each look lets a moment pass, so that the window looks again at the
// task's next step.
class CancelaProgresso {
public:
    explicit CancelaProgresso(std::function<bool()> quando = {})
    {
        ui::setProgressDelay(0);
        m_observador.setInterval(0);
        QObject::connect(&m_observador, &QTimer::timeout, [this, quando] {
            QDialog* janela = ProgressoConsulta::janelaAtual();
            if (!janela || !janela->isVisible())
                return;
            if (quando && !quando()) {
                QThread::msleep(60);
                return;
            }
            m_observador.stop();
            m_cancelou = true;
            QTest::mouseClick(janela->findChild<QPushButton*>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
        });
        m_observador.start();
    }
    ~CancelaProgresso() { ui::setProgressDelay(-1); }
    CancelaProgresso(const CancelaProgresso&) = delete;
    CancelaProgresso& operator=(const CancelaProgresso&) = delete;

    bool cancelou() const { return m_cancelou; }

private:
    QTimer m_observador;
    bool m_cancelou = false;
};
