#pragma once

class QDialog;
class QObject;

// A form's code that waits on a nested event loop (a message box, a modal show, the
// progress window's rounds) goes on with the form afterwards. The user may close that form
// meanwhile: a screen reader or an automation presses its Sair through the accessibility
// bus, which modality does not stop, or the main window goes with its children. Such a
// window closes at once, as asked, and so do the modal lists and boxes it owns, but its
// deletion waits until the outermost nested loop has returned, so that no code runs on a
// freed form; isClosing() then tells that code that its window went, so that it ends its
// step instead of going on for no one. The modal forms shown over one of its own (a list's
// detail, its export) were opened from it and end with it, whoever their parent.
namespace ui {

// While one lives, the deletion of the windows kept by keepUntilLoopsEnd is put off.
class NestedLoop {
public:
    NestedLoop();
    // The loop of a modal form.
    explicit NestedLoop(QDialog* shown);
    ~NestedLoop();
    NestedLoop(const NestedLoop&) = delete;
    NestedLoop& operator=(const NestedLoop&) = delete;

private:
    bool m_shows = false;
};

// The window (a form, its MDI frame, the main window) outlives the nested loops running
// when it is deleted later (closed with Qt::WA_DeleteOnClose, deleteLater).
void keepUntilLoopsEnd(QObject* window);

// Whether the widget, or a window it belongs to, was closed during a nested loop and waits
// for the loop to end to be deleted.
bool isClosing(const QObject* widget);

} // namespace ui
