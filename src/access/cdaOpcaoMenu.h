#pragma once

#include "access/Atributos.h"
#include "access/ChamadaAcesso.h"

// Data access of the menu options: one command text per operation on the access-control base.
class cdaOpcaoMenu {
public:
    cdaOpcaoMenu();
    ~cdaOpcaoMenu();

    // sUsuario is accepted and not sent: the insert procedure records no operator.
    ado::RecordsetPtr Incluir(const AtributosOpcaoMenu& opcao, QString sUsuario);
    ado::RecordsetPtr Alterar(const AtributosOpcaoMenu& opcao, QString sDataHoraAltr, QString sUsuario);
    ado::RecordsetPtr Consultar(QString sCodigo_Opcao_Menu);
    ado::RecordsetPtr Excluir(QString sCodigo_Opcao_Menu, QString sDataHoraAltr);
    // The options below one option for a profile; sPais is the open-menu list (codes
    // separated by ",").
    ado::RecordsetPtr ConsultarNivel(QString sPerfil, QString sCodigo_Opcao_Menu, QString sPais);

private:
    acesso::Conexao m_conexao;
};
