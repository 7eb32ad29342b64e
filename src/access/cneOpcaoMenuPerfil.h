#pragma once

#include "access/cdaOpcaoMenuPerfil.h"

#include <memory>

// Business class of the grants: each call handed to cdaOpcaoMenuPerfil; the delete reads the
// grant's own timestamp and the insert-or-update fills the version and the date.
class cneOpcaoMenuPerfil {
public:
    cneOpcaoMenuPerfil();
    ~cneOpcaoMenuPerfil();

    ado::RecordsetPtr Incluir(QString sCodigo_Opcao_Menu, QString sCodigo_Perfil, QString sNumero_Versao,
                              QString sData_Inicio_Validade, QString sSistema, QString sUsuario);
    ado::RecordsetPtr Alterar(QString sCodigo_Opcao_Menu, QString sCodigo_Perfil, QString sNumero_Versao,
                              QString sData_Inicio_Validade, QString sDataHoraAltr, QString sSistema,
                              QString sUsuario);
    // Each non-blank argument narrows the grants; a blank one does not.
    ado::RecordsetPtr Consultar(QString sCodigo_Opcao_Menu, QString sCodigo_Perfil, QString sSistema);
    // Deletes the grant with its stored timestamp (the caller's when it has none); sends
    // nothing and returns nothing (a null pointer) when there is no timestamp at all.
    ado::RecordsetPtr Excluir(QString sCodigo_Opcao_Menu, QString sCodigo_Perfil, QString sSistema,
                              QString sDataHoraAltr);
    void Manter(QString sCodigo_Opcao_Menu, QString sCodigo_Perfil, QString sSistema, QString sNumero_Versao,
                QString sData_Inicio_Validade, QString sDataHoraAltr, QString sUsuario);
    ado::RecordsetPtr ConsultarRelacionamento(QString sCodigo_Perfil, QString sSistema);

private:
    std::unique_ptr<cdaOpcaoMenuPerfil> m_dados;
};
