#pragma once

#include <functional>

class QWidget;

// The rule a control applies when the user leaves it for another control of the same
// window (the focus moving by click, Tab or an access key, before the other control acts).
// Leaving the window, closing it or opening the control's own list runs nothing.
void sbAoSair(QWidget* controle, std::function<void()> validacao);

// What a control does when the user gives it the focus (click, Tab or an access key).
void sbAoEntrar(QWidget* controle, std::function<void()> acao);
