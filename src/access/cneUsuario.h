#pragma once

#include "access/Atributos.h"
#include "access/cdaUsuario.h"

#include <memory>

// Business class of the users: the checks and blank defaults of the writes and the
// insert-or-update, each call handed to cdaUsuario.
class cneUsuario {
public:
    cneUsuario();
    ~cneUsuario();

    ado::RecordsetPtr Consultar(QString sUsuario, QString sSenha);
    ado::RecordsetPtr ConsultarCodigo(QString sCodUsuario);
    std::int32_t Validar(QString sUsuario, QString sSenha);
    ado::RecordsetPtr Incluir(AtributosUsuario usuario, QString sUsuario);
    ado::RecordsetPtr Alterar(AtributosUsuario usuario, QString sDataHoraAltr, QString sUsuario);
    ado::RecordsetPtr Excluir(QString sCodigo_Usuario, QString sDataHoraAltr);
    void Manter(AtributosUsuario usuario, QString sDataHoraAltr, QString sUsuario);
    ado::RecordsetPtr fnConsultarUsuarioCodigo(QString sCODIGO);

private:
    std::unique_ptr<cdaUsuario> m_dados;
};
