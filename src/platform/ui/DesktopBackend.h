#pragma once

#include "platform/ui/Ui.h"

namespace ui {

// The real thing: QMessageBox, QDialog::exec, the MDI area and the override cursor.
class DesktopBackend : public Backend {
public:
    Answer message(const Message& message) override;
    int modal(QDialog* form) override;
    void child(QWidget* form) override;
    void busy(bool on) override;
};

} // namespace ui
