#pragma once

#include "access/ChamadaAcesso.h"

// Data access of the menus: one command text per operation on the access-control base.
class cdaMenu {
public:
    cdaMenu();
    ~cdaMenu();

    ado::RecordsetPtr Incluir(QString sCODIGO, QString sDescricao, QString sUsuario);
    ado::RecordsetPtr Alterar(QString sCODIGO, QString sDescricao, QString sDataHoraAltr, QString sUsuario);
    ado::RecordsetPtr Consultar(QString sCODIGO);
    ado::RecordsetPtr Excluir(QString sCODIGO, QString sDataHoraAltr);

private:
    acesso::Conexao m_conexao;
};
