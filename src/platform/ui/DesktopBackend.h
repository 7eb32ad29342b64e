#pragma once

#include "platform/ui/Ui.h"

#include <memory>

class QMessageBox;
class QWidget;

namespace ui {

// The box of a message, ready to be shown: its buttons, its default and a width that holds
// its whole title; shown, it keeps its buttons on the screen whatever its text (a text too
// tall scrolls inside it).
std::unique_ptr<QMessageBox> messageBox(const Message& message, QWidget* parent);

// The real thing: QMessageBox, QDialog::exec, the MDI area and the override cursor.
class DesktopBackend : public Backend {
public:
    Answer message(const Message& message) override;
    int modal(QDialog* form) override;
    void child(QWidget* form) override;
    void busy(bool on) override;
};

} // namespace ui
