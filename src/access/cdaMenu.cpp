/*
 * Builds the command text of each menu operation and runs it through protegido, with texto holding
 * the command. Each write goes through gravarEReler, which is handed a Consultar with an empty
 * code to read again after the write.
 */
#include "access/cdaMenu.h"

#include "access/FormatoComando.h"
#include "shell/data/cConexaoSQL.h"

using namespace acesso;
using namespace acesso::formato;

cdaMenu::cdaMenu() = default;
cdaMenu::~cdaMenu() = default;

ado::RecordsetPtr cdaMenu::Incluir(QString sCODIGO, QString sDescricao, QString sUsuario)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaMenuInc"), false, texto, [&] {
        // The code goes bare through nu, while the description and the operator go quoted, in the
        // order of the insert procedure.
        texto = "sp_FJX_MENU_i02 " + nu(sCODIGO) + "," + aspas(sDescricao) + "," + aspas(sUsuario);
        return gravarEReler(m_conexao, texto, [&] { return Consultar(QString()); });
    });
}

ado::RecordsetPtr cdaMenu::Alterar(QString sCODIGO, QString sDescricao, QString sDataHoraAltr, QString sUsuario)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaMenuAlt"), false, texto, [&] {
        // The operator goes before the timestamp.
        texto = "sp_FJX_MENU_a02 " + nu(sCODIGO) + "," + aspas(sDescricao) + "," + aspas(sUsuario) + ","
                + aspas(sDataHoraAltr);
        return gravarEReler(m_conexao, texto, [&] { return Consultar(QString()); });
    });
}

ado::RecordsetPtr cdaMenu::Consultar(QString sCODIGO)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaMenuCon"), false, texto, [&] {
        // An empty code sends the bare word null instead of a number. The writes read again
        // through this path with an empty code.
        texto = nuOu(sCODIGO, QStringLiteral("null"));
        return executar(m_conexao, "HBN_Consultar_Menu " + texto);
    });
}

ado::RecordsetPtr cdaMenu::Excluir(QString sCODIGO, QString sDataHoraAltr)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaMenuExc"), false, texto, [&] {
        // Only the code and the timestamp travel; no operator is sent.
        texto = "sp_FJX_MENU_e02 " + nu(sCODIGO) + "," + aspas(sDataHoraAltr);
        return gravarEReler(m_conexao, texto, [&] { return Consultar(QString()); });
    });
}
