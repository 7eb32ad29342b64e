/*
 * Gives each window button without text or accessible name its tool tip as accessible name.
 */
#include "platform/ui/IconButtons.h"

#include <QAbstractButton>

namespace ui {

void nameIconButtons(QWidget* window)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // A button without a tool tip stays unnamed; a second call changes nothing, since named
        // buttons are skipped.
        if (button->text().isEmpty() && button->accessibleName().isEmpty() && !button->toolTip().isEmpty())
            button->setAccessibleName(button->toolTip());
    }
}

} // namespace ui
