#pragma once

class QWidget;

// The window buttons of a dialog: a title and a close button; a maximise button only for a
// dialog that can be resized; never a minimise button, since a modal dialog has nothing to
// go back to while it is minimised.
void sbJanelaDialogo(QWidget* dialogo, bool redimensionavel = false);
