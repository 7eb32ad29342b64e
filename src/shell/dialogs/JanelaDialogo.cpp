/*
 * Replaces every window flag a dialog had before.
 */
#include "shell/dialogs/JanelaDialogo.h"

#include <QWidget>

void sbJanelaDialogo(QWidget* dialogo, bool redimensionavel)
{
    // CustomizeWindowHint turns off the default buttons, so only the hints listed appear.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (redimensionavel)
        flags |= Qt::WindowMaximizeButtonHint;
    dialogo->setWindowFlags(flags);
}
