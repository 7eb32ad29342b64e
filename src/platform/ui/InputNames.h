#pragma once

class QWidget;

namespace ui {

// Every input of a window is announced by a screen reader by its own label, the text the user
// reads beside it: a text box, combo, date or number box, text area, list the user picks or
// ticks rows in, or check box or option without a caption of its own, that has no accessible
// name of its own and that no label names as its buddy is named from its layout. Without it
// the reader falls back on the title of the frame around the input, the same for every
// input of the frame, or on nothing.
//
// Beside is, in this order, each way taken for the inputs the ways before left unnamed:
// - the label just before it on its row (the cell on its left in a grid, the item before it
//   in a row, its row's label in a form layout);
// - the label of the row a box of inputs stands on ("Qtd. de Eventos:" before a count and its
//   arrows), which names every input of the box;
// - for an input after others on a row that a label starts, that label, with the unit after
//   the input ("Diferença Lj. X Adm. de: R$" for the value after the choice of a bound);
// - the label just after it ("R$" after a value, the caption beside a check box);
// - a check box just before it whose caption leads to it ("Do arquivo:");
// - for a check box without caption, the choice shown by the list just after it, as it
//   changes ("Data Pagto. Real");
// - in a grid, the label that starts its row, with the label over its column when the grid
//   is a table with a heading row ("Valor Total: Aceito");
// - the label over it (alone on the row above it in a grid, before it in a column).
// A label names one input, but for a box of inputs and a row of them.
//
// No key does anything new: a label standing in the input's parent and without an access key
// becomes its buddy (read live, and reported as its label: a combo is named by it, see
// ComboNames.h); any other gives the input its text, without the "&", as its accessible
// name, so that no Alt+letter moves to the input. A combo that takes typing has
// its box named alike.
//
// Every window shown through showModal and showChild has it done before it shows, its hidden
// frames, panels and tab pages with it.
void nameInputs(QWidget* window);

} // namespace ui
