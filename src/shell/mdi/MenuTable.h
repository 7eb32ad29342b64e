#pragma once

#include <QString>
#include <vector>

// The main window's menu, row by row in the order it is shown. A row names its parent
// control (empty for the menu bar), its control name, its caption ("-" for a separator),
// the option code that enables it (0: none), the form it opens (empty for a submenu, a
// separator or an item with an action of its own) and whether it is a submenu.
struct MenuRow {
    const char* parent;
    const char* control;
    QString caption;
    int code;
    const char* form;
    bool submenu = false;
};

const std::vector<MenuRow>& fnTabelaMenu();
