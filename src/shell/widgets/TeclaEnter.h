#pragma once

class QPushButton;
class QWidget;

// Enter as the forms take it. A form's default button (Localizar in the registers and the
// inquiries) runs on Enter from its boxes. A drop-down list keeps Enter to itself only while
// its list is open or its typed text is being completed: there Enter only chooses, so a user
// still picking a key part is not answered before the key is whole. With the list closed,
// chosen or empty, the next Enter runs the default button.

// True when Enter belongs to the drop-down list that holds the focus (the list itself, the
// typing box of an editable one or its open list): its list or its completer's list is open
// or was open when this Enter was pressed, or an inline completion is offered.
bool fnEnterDaLista(const QWidget* foco);

// Enter and the keypad's Enter click the button while it is enabled, from any widget of the
// form that does not take the key itself; a drop-down list that keeps Enter (fnEnterDaLista)
// gets it alone, and an editable one takes its typed text before the button runs.
void sbEnterClica(QWidget* form, QPushButton* botao);
