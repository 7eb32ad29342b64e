#pragma once

// A screen reader hears every combo box of the program (the forms' data combos and plain
// ones, those of Qt's own dialogs too) by its label, as every other input, and its choice as
// its value.
//
// Its name is its accessible name, else the text of the label whose buddy it is;
// ui::nameInputs gives it one of the two. Qt's own interface names a combo by the choice it
// shows on this desktop and leaves the label to a relation that a reader may or may not
// follow: the reader said the choice, and never the label. A combo that neither names is
// named by the title of the frame it stands alone in, else still by its choice, the nearest
// text the user sees for it.
//
// Its value, the choice shown (the text typed, in a combo that takes typing), is its Value
// and its text, read only: a reader that asks it for the text it shows, as it asks a box,
// hears the choice. The rest is as Qt has it: a combo box, expandable, expanded while its
// list is open; the list of choices as its first child and, in a combo that takes typing, the
// typing box as its second; the two actions that open its list and close it again. Its
// changes of choice reach the reader from the combo itself, as before.
namespace ui {

// Installs that for every combo box made from now on. Called once, after the application
// object is made (Qt's own interfaces are installed with it, and the last installed is asked
// first) and before any window.
void nameCombosByLabel();

} // namespace ui
