#pragma once

#include "access/ChamadaAcesso.h"

// Data access of the grants (an option given to a profile in a system): one command text per
// operation on the access-control base.
class cdaOpcaoMenuPerfil {
public:
    cdaOpcaoMenuPerfil();
    ~cdaOpcaoMenuPerfil();

    ado::RecordsetPtr Incluir(QString sCodigo_Opcao_Menu, QString sCodigo_Perfil, QString sNumero_Versao,
                              QString sData_Inicio_Validade, QString sSistema, QString sUsuario);
    ado::RecordsetPtr Alterar(QString sCodigo_Opcao_Menu, QString sCodigo_Perfil, QString sNumero_Versao,
                              QString sData_Inicio_Validade, QString sDataHoraAltr, QString sSistema,
                              QString sUsuario);
    ado::RecordsetPtr Consultar(QString sCodigo_Opcao_Menu, QString sCodigo_Perfil, QString sSistema);
    ado::RecordsetPtr Excluir(QString sCodigo_Opcao_Menu, QString sCodigo_Perfil, QString sDataHoraAltr,
                              QString sSistema);
    // Every option, with the profile's code where the profile holds it in the system.
    ado::RecordsetPtr ConsultarRelacionamento(QString sCodigo_Perfil, QString sSistema);

private:
    acesso::Conexao m_conexao;
};
