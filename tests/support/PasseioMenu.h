#pragma once

#include <QString>
#include <functional>
#include <set>
#include <vector>

class JanelaPrincipal;
class QWidget;

// The person at the screen walking through the main window's menu: every item the user
// reaches that opens a registered form is chosen in turn. A message box is answered with its
// safe way out (No, Cancel, Abort or OK); a modal form is shown where it opens, looked at and
// closed unchanged; an MDI window is looked at once the area has laid it out, then closed.
// The walk installs its own answers while it runs and leaves the ui backend as it found none:
// the caller installs its own again afterwards.
struct PasseioMenu {
    std::set<QString> forms;  // the forms the items open
    std::set<QString> vistas; // the windows looked at, by objectName
};
PasseioMenu fnPasseiaMenu(JanelaPrincipal& principal, const std::function<void(const QWidget& janela)>& olha);

// The same person at the windows that other windows open (details, filters, the export
// dialog): each opener given opens its window as the program does, modally; the boxes are
// answered and every modal form looked at as on the walk. The windows looked at come back.
std::set<QString> fnOlhaJanelas(const std::vector<std::function<void()>>& abre,
                                const std::function<void(const QWidget& janela)>& olha);
