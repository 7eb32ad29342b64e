/*
 * Scripted ui backend for tests. The constructor installs it and turns the progress window off,
 * and the destructor removes it, restores the delay and fails the test if queued answers or
 * drivers were left unused. message and modal take their queues front first; every box, and
 * whether the hourglass was on under it, is recorded.
 */
#include "support/UiScript.h"

#include "platform/ui/DesktopBackend.h"
#include "platform/ui/Progress.h"

#include <QApplication>
#include <gtest/gtest.h>

UiScript::UiScript() : m_progressDelay(ui::progressDelay())
{
    ui::installBackend(this);
    ui::setProgressDelay(-1); // a test that wants the progress window asks for it
}

UiScript::~UiScript()
{
    ui::installBackend(nullptr);
    ui::setProgressDelay(m_progressDelay);
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " scripted box answer(s) never used";
    EXPECT_TRUE(m_drivers.empty()) << m_drivers.size() << " scripted modal form(s) never shown";
}

UiScript& UiScript::answer(ui::Answer answer)
{
    m_answers.push_back(answer);
    return *this;
}

UiScript& UiScript::onModal(Driver driver)
{
    m_drivers.push_back(std::move(driver));
    return *this;
}

const ui::Message& UiScript::lastBox() const
{
    // With no box shown yet, a static default Message is returned, so callers can read it without
    // checking first.
    static const ui::Message none;
    return m_boxes.empty() ? none : m_boxes.back();
}

std::vector<QString> UiScript::boxTexts() const
{
    std::vector<QString> texts;
    for (const auto& box : m_boxes)
        texts.push_back(box.text);
    return texts;
}

ui::Answer UiScript::message(const ui::Message& message)
{
    m_boxes.push_back(message);
    m_busyUnderBoxes.push_back(m_busy);
    if (m_watcher)
        m_watcher(message);
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected message box: " << message.text.toStdString();
        // An unscripted box is still answered after the failure is recorded: No for a yes/no
        // question, Ok for anything else.
        return message.buttons == ui::Buttons::YesNo || message.buttons == ui::Buttons::YesNoCancel
            ? ui::Answer::No : ui::Answer::Ok;
    }
    const ui::Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

int UiScript::modal(QDialog* form)
{
    if (m_drivers.empty()) {
        ADD_FAILURE() << "unexpected modal form: " << form->objectName().toStdString();
        return QDialog::Rejected;
    }
    Driver driver = std::move(m_drivers.front());
    m_drivers.pop_front();
    // The result is preset to Rejected, so it stays Rejected unless the driver accepts the form or
    // sets another result.
    form->setResult(QDialog::Rejected);
    form->show();
    QApplication::processEvents();
    driver(*form);
    // A form the driver left open is rejected, and events are processed so its closing takes
    // effect before the result is read.
    if (form->isVisible())
        form->reject();
    QApplication::processEvents();
    return form->result();
}

void UiScript::child(QWidget* form)
{
    // MDI children are harmless offscreen: they go where the desktop puts them.
    m_children.push_back(form);
    ui::DesktopBackend().child(form);
}

void UiScript::busy(bool on)
{
    m_busy = on;
}
