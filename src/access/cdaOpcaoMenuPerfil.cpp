/*
 * Builds the command text of each grant operation, a grant being keyed by option, profile and
 * system, and runs it through protegido. Writes hand gravarEReler a re-read: of the written option
 * and profile for Incluir, and with every filter empty for Alterar and Excluir. The two reads pass
 * true as the third argument of protegido, where every write passes false.
 */
#include "access/cdaOpcaoMenuPerfil.h"

#include "access/FormatoComando.h"
#include "shell/data/cConexaoSQL.h"

using namespace acesso;
using namespace acesso::formato;

cdaOpcaoMenuPerfil::cdaOpcaoMenuPerfil() = default;
cdaOpcaoMenuPerfil::~cdaOpcaoMenuPerfil() = default;

ado::RecordsetPtr cdaOpcaoMenuPerfil::Incluir(QString sCodigo_Opcao_Menu, QString sCodigo_Perfil,
                                              QString sNumero_Versao, QString sData_Inicio_Validade,
                                              QString sSistema, QString sUsuario)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaOpMnPerfilInc"), false, texto, [&] {
        // The order is option, profile and version bare, then the start of validity, the system
        // and the operator quoted.
        texto = "sp_FJX_Opc_Mn_Per_i02 " + nu(sCodigo_Opcao_Menu) + ", " + nu(sCodigo_Perfil) + ", "
                + nu(sNumero_Versao) + ", " + aspas(sData_Inicio_Validade) + ", " + aspas(sSistema) + ", "
                + aspas(sUsuario);
        return gravarEReler(m_conexao, texto,
                            [&] { return Consultar(sCodigo_Opcao_Menu, sCodigo_Perfil, QString()); });
    });
}

ado::RecordsetPtr cdaOpcaoMenuPerfil::Alterar(QString sCodigo_Opcao_Menu, QString sCodigo_Perfil,
                                              QString sNumero_Versao, QString sData_Inicio_Validade,
                                              QString sDataHoraAltr, QString sSistema, QString sUsuario)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaOpMnPerfilAlt"), false, texto, [&] {
        // The change sends the operator and the timestamp before the system, unlike the insert,
        // which ends with the operator.
        texto = "sp_FJX_Opc_Mn_Per_a02 " + nu(sCodigo_Opcao_Menu) + ", " + nu(sCodigo_Perfil) + ", "
                + nu(sNumero_Versao) + ", " + aspas(sData_Inicio_Validade) + ", " + aspas(sUsuario) + ","
                + aspas(sDataHoraAltr) + ", " + aspas(sSistema);
        return gravarEReler(m_conexao, texto, [&] { return Consultar(QString(), QString(), QString()); });
    });
}

ado::RecordsetPtr cdaOpcaoMenuPerfil::Consultar(QString sCodigo_Opcao_Menu, QString sCodigo_Perfil, QString sSistema)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaOPTMNUPRFConsultar"), true, texto, [&] {
        // Each of the three filters may be blank. The codes then fall back to null, and the system
        // is quoted or, when blank, null.
        texto = nuOu(sCodigo_Opcao_Menu, QStringLiteral("null")) + "," + nuOu(sCodigo_Perfil, QStringLiteral("null"))
                + "," + aspasOu(sSistema, QStringLiteral("null"));
        return executar(m_conexao, "HBN_Consultar_Opcao_Menu_Perfil " + texto);
    });
}

ado::RecordsetPtr cdaOpcaoMenuPerfil::Excluir(QString sCodigo_Opcao_Menu, QString sCodigo_Perfil,
                                              QString sDataHoraAltr, QString sSistema)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaOpMnPerfilExc"), false, texto, [&] {
        // The delete carries no version, start date or operator: only the two codes, the timestamp
        // and the system.
        texto = "sp_FJX_Opc_Mn_Per_e02 " + nu(sCodigo_Opcao_Menu) + ", " + nu(sCodigo_Perfil) + ", "
                + aspas(sDataHoraAltr) + ", " + aspas(sSistema);
        return gravarEReler(m_conexao, texto, [&] { return Consultar(QString(), QString(), QString()); });
    });
}

ado::RecordsetPtr cdaOpcaoMenuPerfil::ConsultarRelacionamento(QString sCodigo_Perfil, QString sSistema)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("ConsultarRelacionamento"), true, texto, [&] {
        // A blank system travels as NULL, and the profile code goes bare.
        texto = "SP_CONSULTAR_OPCOES_PEFIL " + nu(sCodigo_Perfil) + ", " + aspasOu(sSistema, QStringLiteral("NULL"));
        return executar(m_conexao, texto);
    });
}
