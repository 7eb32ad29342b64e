#pragma once

#include "access/cdaPerfil.h"

#include <memory>

// Business class of the profiles: the checks, the reading of the stored timestamp before a
// change or a delete, the superior-profile cycle check and the insert-or-update.
class cnePerfil {
public:
    cnePerfil();
    ~cnePerfil();

    ado::RecordsetPtr Incluir(QString sCODIGO, QString sDescricao, QString sUsuario, QString sNivelSup,
                              QString sNumeroVersao, QString sDataInicioValidade);
    // Changes with the timestamp now stored; the caller's is not used.
    ado::RecordsetPtr Alterar(QString sCODIGO, QString sDescricao, QString sUsuario, QString sNivelSup,
                              QString sNumeroVersao, QString sDataInicioValidade, QString sDataHoraAltr);
    ado::RecordsetPtr Consultar(QString sCODIGO);
    ado::RecordsetPtr Excluir(QString sCODIGO, QString sDataHoraAltr);
    // Whether base is sup itself or one of sup's superiors.
    bool Relacao_Entre_Perfis(QString sCodPerfilSup, QString sCodPerfilBase);
    ado::RecordsetPtr Manter(QString sCODIGO, QString sDescricao, QString sUsuario, QString sNivelSup,
                             QString sNumeroVersao, QString sDataInicioValidade, QString sDataHoraAltr);

private:
    std::unique_ptr<cdaPerfil> m_dados;
};
