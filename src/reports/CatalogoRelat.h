#pragma once

#include <QString>
#include <vector>

// The reports of the reports form, in the order of its list: the menu-option code (the
// list entry's item data and the key of its print), the text of the entry, the
// description shown beside the list and the filter panel shown for it.
struct EntradaCatalogo {
    int codigo;
    QString texto;
    QString descricao;
    QString painel; // objectName of the panel
};

const std::vector<EntradaCatalogo>& fnCatalogoRelatorios();
const EntradaCatalogo* fnEntradaCatalogo(int codigo);
