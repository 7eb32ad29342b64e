#pragma once

class QWidget;

// Counts a register or inquiry window in giFormsAbertos while it lives: adds 1 now and
// takes 1 off when the widget is destroyed. Call it once, when the form loads; activating
// the window again adds nothing. Modal forms do not count themselves.
void sbContaFormAberto(QWidget* form);
