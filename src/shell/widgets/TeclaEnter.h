#pragma once

class QPushButton;
class QWidget;

// Enter as the forms take it. A form's default button (Localizar in the registers and the
// inquiries) runs on Enter from its boxes, except in a drop-down list that holds an entry or
// a typed text: there Enter only chooses that entry, so a user still picking a key part with
// the arrows and Enter is not answered before the key is whole. An empty list lets Enter go
// on to the default button.

// True when Enter belongs to the drop-down list that holds the focus (the list itself or the
// typing box of an editable one).
bool fnEnterDaLista(const QWidget* foco);

// Enter and the keypad's Enter click the button while it is enabled, from any widget of the
// form that does not take the key itself; in a drop-down list holding an entry they reach the
// list only.
void sbEnterClica(QWidget* form, QPushButton* botao);
