#pragma once

#include <QString>
#include <functional>

class QWidget;

// The forms the main window's menu opens, by form name. Each subsystem registers its own
// forms at start (src/app/main.cpp calls its registration routine) and the main window
// never needs to know their classes. An item whose form is not registered stays disabled.
//
// How a form is shown:
// - MdiChild: a modeless child window of the main window. Every such form exists once:
//   choosing its item again brings the open window to the front. A register or inquiry
//   form counts itself as open with sbContaFormAberto (OpenForms.h).
// - Modal: a dialog centred on the screen; the menu waits until it closes, then the
//   dialog is destroyed. create must return a QDialog. Whatever must be set before the
//   form is shown (a public flag, say) is set by create.
struct FormEntry {
    enum class Show { MdiChild, Modal };
    Show show = Show::MdiChild;
    std::function<QWidget*()> create;
};

// Adds or replaces the entry of a form.
void sbRegistraForm(const QString& nome, FormEntry entrada);
// The entry of a form; nullptr when the form is not registered.
const FormEntry* fnFormRegistrado(const QString& nome);
// Drops every entry (tests build their own set).
void sbLimpaRegistroForms();

// Shows the form as its entry says; does nothing for a form that is not registered. A
// caption that is not empty replaces the form's own (openers of a shared list name it). A
// modal form shown for an owner (the window whose code opens it) closes with the owner's
// window.
void sbMostraForm(const QString& nome, const QString& caption = {}, QWidget* dono = nullptr);
// The open MDI child of that name, or nullptr.
QWidget* fnFormAberto(const QString& nome);
