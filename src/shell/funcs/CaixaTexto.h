#pragma once

class QLineEdit;

// Gives the box the focus and selects its whole text: forms call it on the field that made
// them refuse a save. A hidden or disabled box cannot take the focus: run-time error 5.
void sbSelecionaTexto(QLineEdit* caixa);

// Empties a box with an input mask without tripping over the mask: the mask is taken off,
// the text emptied, and the same mask put back.
void sbLimpaMascara(QLineEdit* caixa);
