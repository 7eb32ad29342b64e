#pragma once

#include "shell/login/LoginFixture.h"
#include "support/JanelaPrincipal.h"

#include <memory>

// A login whose test opens the main window to walk its menu: the window closes before the
// login ends, with the test's own script back in place (the walk leaves no backend).
class PasseioFixture : public LoginFixture {
protected:
    void TearDown() override
    {
        ui::installBackend(&script);
        principal.reset();
        LoginFixture::TearDown();
    }

    std::unique_ptr<JanelaPrincipal> principal;
};
