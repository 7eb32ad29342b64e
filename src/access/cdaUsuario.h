#pragma once

#include "access/Atributos.h"
#include "access/ChamadaAcesso.h"

#include <cstdint>

// Data access of the users: one command text per operation on the access-control base.
class cdaUsuario {
public:
    cdaUsuario();
    ~cdaUsuario();

    ado::RecordsetPtr Consultar(QString sUsuario, QString sSenha);
    ado::RecordsetPtr ConsultarCodigo(QString sCodUsuario);
    // The profile of the login when the password is the user's, else -1. The password is
    // checked here against the stored hash and never sent in a command.
    std::int32_t Validar(QString sUsuario, QString sSenha);
    ado::RecordsetPtr Incluir(const AtributosUsuario& usuario, QString sUsuario);
    ado::RecordsetPtr Alterar(const AtributosUsuario& usuario, QString sDataHoraAltr, QString sUsuario);
    ado::RecordsetPtr Excluir(QString sCodigo_Usuario, QString sDataHoraAltr);
    ado::RecordsetPtr fnConsultarUsuarioCodigo(QString sCODIGO);

private:
    acesso::Conexao m_conexao;
};
