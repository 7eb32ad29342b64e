#pragma once

class QWidget;

namespace ui {

// A button that shows only a picture is announced by its action: every such button of the
// window (no text, a tool tip, no accessible name of its own) takes its tool tip
// ("Localizar", "Imprimir") as its accessible name, so that a screen reader, like the user
// who points at it, can tell the buttons apart. Every window shown through showModal and
// showChild has it done before it shows.
void nameIconButtons(QWidget* window);

} // namespace ui
