#pragma once

#include <functional>

class QWidget;

// The rule a control applies when the user leaves it for another control of the same
// window (the focus moving by click or Tab, before the other control acts). Leaving the
// window or opening the control's own list runs nothing.
void sbAoSair(QWidget* controle, std::function<void()> validacao);

// What a control does when it takes the focus (by click, Tab or the program).
void sbAoEntrar(QWidget* controle, std::function<void()> acao);
