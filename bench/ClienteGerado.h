#pragma once

#include "EnvironmentValue.h"

#include "platform/ui/Ui.h"

#include <QDialog>
#include <functional>
#include <memory>

struct GeneratedBusiness;

// The client's own layers on the generated million transactions, for the figures that run
// a form: the program folder is the generated base's (its dbconfig.cfg names the alias
// QUOVEN_SQL), the connection object is open on it, the superuser is logged in, and the
// user interface answers every box with OK and shows each modal form offscreen (its first
// screen painted as the events of the showing are processed), hands it to `aoMostrar` and
// closes it.
class ClienteGerado : public ui::Backend {
public:
    explicit ClienteGerado(const GeneratedBusiness& business);
    ~ClienteGerado() override;

    QString strConexao() const;
    std::function<void(QDialog&)> aoMostrar;

    ui::Answer message(const ui::Message& message) override;
    int modal(QDialog* form) override;
    void child(QWidget* form) override;
    void busy(bool on) override;

private:
    EnvironmentValue m_home;
    EnvironmentValue m_registry;
};
