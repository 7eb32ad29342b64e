#pragma once

#include "access/Atributos.h"
#include "access/MenusAbertos.h"
#include "access/cdaOpcaoMenu.h"
#include "access/cdaOpcaoMenuPerfil.h"

#include <memory>

// Business class of the menu options: the checks of inserts, changes and deletes, the
// parent-cycle check and the insert-or-update, each call handed to cdaOpcaoMenu.
class cneOpcaoMenu {
public:
    cneOpcaoMenu();
    ~cneOpcaoMenu();

    ado::RecordsetPtr Incluir(const AtributosOpcaoMenu& opcao, QString sUsuario);
    ado::RecordsetPtr Alterar(const AtributosOpcaoMenu& opcao, QString sDataHoraAltr, QString sUsuario);
    // A blank code asks for every option; a code no option has gives an empty result set.
    ado::RecordsetPtr Consultar(QString sCodigo_Opcao_Menu);
    // Deletes with the timestamp now stored; the caller's is not used.
    ado::RecordsetPtr Excluir(QString sCodigo_Opcao_Menu, QString sDataHoraAltr);
    // Whether sCodOpcaoMenuBase is sCodOpcaoMenuSup itself or one of its ancestors, that is
    // whether making sup the parent of base would close a loop.
    bool Relacao_Entre_Menus(QString sCodOpcaoMenuSup, QString sCodOpcaoMenuBase);
    // Inserts the option, or changes it when it exists (with its stored timestamp).
    ado::RecordsetPtr Manter(AtributosOpcaoMenu opcao, QString sDataHoraAltr, QString sUsuario);
    ado::RecordsetPtr ConsultarNivel(QString sPerfil, QString sCodigo_Opcao_Menu, QString sMenusAbertos);

    // The navigable menu of a profile and the page fragments (cneOpcaoMenuArvore.cpp).
    // The option table of the sub-tree below sCodigo_Opcao_Menu, its first generation at Nivel.
    acesso::menu::TabelaOpcoes MontaMenu(QString sPerfil, QString sCodigo_Opcao_Menu, int Nivel, QString sMenusAbertos);
    QString InitMenu();
    QString AddMenu(QString sCodigo_Opcao_Menu, QString sMenusAbertos);
    QString DeleteMenu(QString sCodigo_Opcao_Menu, QString sMenusAbertos);
    QString SwitchMenu(QString sCodigo_Opcao_Menu, QString sMenusAbertos);
    QString fnMontarPerfilSuperior(QString sMenuSup);
    QString fnMontarConsulta(QString sLargura, bool bPixel);
    // The first open-menu list of a profile: the entry of the parent of its lowest granted
    // option.
    QString InitMenu2(QString sPerfil);

private:
    std::unique_ptr<cdaOpcaoMenu> m_dados;
    std::unique_ptr<cdaOpcaoMenuPerfil> m_dadosPerfil; // only InitMenu2 uses it
};
