#pragma once

#include <QString>

class QDialog;
class QMdiArea;
class QWidget;

// Every message box, modal show, MDI child show and busy pointer of the program goes
// through here, so that tests can script them: nothing ever waits for a person in a test.
namespace ui {

QString appTitle(); // "ZWQ - Talvora": the title of a box that names none

enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
// Values as the old message-box answers, so code that stores them keeps its meaning.
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct Message {
    QString text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    QString title;         // already resolved: appTitle() when the caller gave none
    int defaultButton = 1; // 1, 2 or 3: which of the buttons is the default
};

// Shows a message box and returns the button chosen.
Answer msgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
              const QString& title = {}, int defaultButton = 1);

// Shows a form modally and returns its result (QDialog::Accepted or Rejected).
int showModal(QDialog* form);

// Shows a form as an MDI child of the main window (a top-level window when there is none).
void showChild(QWidget* form);
void setMdiArea(QMdiArea* area);
QMdiArea* mdiArea();

// The hourglass pointer.
void setBusy(bool busy);

class BusyPointer {
public:
    BusyPointer() { setBusy(true); }
    ~BusyPointer() { setBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// What stands behind the calls above: the desktop by default, a script in tests.
class Backend {
public:
    virtual ~Backend() = default;
    virtual Answer message(const Message& message) = 0;
    virtual int modal(QDialog* form) = 0;
    virtual void child(QWidget* form) = 0;
    virtual void busy(bool on) = 0;
};

// Installs a backend; nullptr restores the desktop one.
void installBackend(Backend* backend);

} // namespace ui
