#pragma once

#include "access/cdaMenu.h"

#include <memory>

// Business class of the menus: no checks, every call handed to cdaMenu.
class cneMenu {
public:
    cneMenu();
    ~cneMenu();

    ado::RecordsetPtr Incluir(QString sCODIGO, QString sDescricao, QString sUsuario);
    ado::RecordsetPtr Alterar(QString sCODIGO, QString sDescricao, QString sDataHoraAltr, QString sUsuario);
    ado::RecordsetPtr Consultar(QString sCODIGO);
    ado::RecordsetPtr Excluir(QString sCODIGO, QString sDataHoraAltr);

private:
    std::unique_ptr<cdaMenu> m_dados;
};
