#pragma once

#include "platform/ui/Ui.h"

#include <QDialog>
#include <deque>
#include <functional>
#include <vector>

// Stands in for the person at the screen while it lives: answers message boxes from a
// queue, drives modal forms with queued callbacks, and records all it was shown. A box
// or a modal form that no one scripted fails the test with what it showed.
class UiScript : public ui::Backend {
public:
    using Driver = std::function<void(QDialog&)>;
    using Watcher = std::function<void(const ui::Message&)>;

    UiScript();
    ~UiScript() override;

    // The answer to the next message box.
    UiScript& answer(ui::Answer answer);
    // What to do with the next modal form; it is shown while the driver runs and closed
    // (rejected) afterwards if the driver left it open.
    UiScript& onModal(Driver driver);
    // Runs while each box is up, before it is answered: to look at what the user sees under it.
    void onEveryBox(Watcher watcher) { m_watcher = std::move(watcher); }

    const std::vector<ui::Message>& boxes() const { return m_boxes; }
    const ui::Message& lastBox() const;
    std::vector<QString> boxTexts() const;
    // Whether the hourglass was on while each box was up, in the order of boxes().
    const std::vector<bool>& busyUnderBoxes() const { return m_busyUnderBoxes; }
    void clearBoxes()
    {
        m_boxes.clear();
        m_busyUnderBoxes.clear();
    }
    const std::vector<QWidget*>& children() const { return m_children; }
    bool busy() const { return m_busy; }
    int pendingAnswers() const { return int(m_answers.size()); }

    ui::Answer message(const ui::Message& message) override;
    int modal(QDialog* form) override;
    void child(QWidget* form) override;
    void busy(bool on) override;

private:
    std::deque<ui::Answer> m_answers;
    std::deque<Driver> m_drivers;
    Watcher m_watcher;
    std::vector<ui::Message> m_boxes;
    std::vector<bool> m_busyUnderBoxes;
    std::vector<QWidget*> m_children;
    bool m_busy = false;
    int m_progressDelay;
};
