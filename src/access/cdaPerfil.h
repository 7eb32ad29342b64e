#pragma once

#include "access/ChamadaAcesso.h"

// Data access of the profiles: one command text per operation on the access-control base.
class cdaPerfil {
public:
    cdaPerfil();
    ~cdaPerfil();

    ado::RecordsetPtr Incluir(QString sCODIGO, QString sDescricao, QString sUsuario, QString sNivelSup,
                              QString sNumeroVersao, QString sDataInicioValidade);
    ado::RecordsetPtr Alterar(QString sCODIGO, QString sDescricao, QString sDataHoraAltr, QString sUsuario,
                              QString sNivelSup, QString sNumeroVersao, QString sDataInicioValidade);
    ado::RecordsetPtr Consultar(QString sCODIGO);
    ado::RecordsetPtr Excluir(QString sCODIGO, QString sDataHoraAltr);

private:
    acesso::Conexao m_conexao;
};
