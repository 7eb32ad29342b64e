#include "registers/stores/SetasLinhas.h"

#include <QLineEdit>

namespace cadlojas {

SetasLinhas::SetasLinhas(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    setReadOnly(true);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setFixedWidth(22);
    lineEdit()->hide(); // no value to show: only the arrows
}

void SetasLinhas::stepBy(int passos)
{
    for (int i = 0; i < passos; ++i)
        emit cima();
    for (int i = 0; i > passos; --i)
        emit baixo();
}

} // namespace cadlojas
