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

    // The web menu of this class was never more than these entry points (cneMenuWeb.cpp).
    QString InitMenu();
    QString HtmlMenu(QString sPerfil, QString sCodigo_Opcao_Menu, QString sNivel, QString sMenusAbertos);
    QString HtmlMenuSuspenso(QString sPerfil, QString sCodigo_Opcao_Menu, QString sNivel, QString sMenusAbertos);

private:
    // "T" when the program named is a page (".asp" or ".htm" in it, letter case counting).
    static QString fnPaginaWeb(const QString& sPrograma);
    friend struct cneMenuTeste;

    std::unique_ptr<cdaMenu> m_dados;
};
