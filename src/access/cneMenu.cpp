/*
 * Passes each menu call unchanged to cdaMenu through comDados. comDados is given m_dados and a
 * lambda that calls the same method with the same arguments. No checks are made and no values are
 * changed here.
 */
#include "access/cneMenu.h"

#include "access/ChamadaNegocio.h"

using acesso::comDados;

cneMenu::cneMenu() = default;
cneMenu::~cneMenu() = default;

ado::RecordsetPtr cneMenu::Incluir(QString sCODIGO, QString sDescricao, QString sUsuario)
{
    return comDados(m_dados, [&](cdaMenu& d) { return d.Incluir(sCODIGO, sDescricao, sUsuario); });
}

ado::RecordsetPtr cneMenu::Alterar(QString sCODIGO, QString sDescricao, QString sDataHoraAltr, QString sUsuario)
{
    return comDados(m_dados, [&](cdaMenu& d) { return d.Alterar(sCODIGO, sDescricao, sDataHoraAltr, sUsuario); });
}

ado::RecordsetPtr cneMenu::Consultar(QString sCODIGO)
{
    return comDados(m_dados, [&](cdaMenu& d) { return d.Consultar(sCODIGO); });
}

ado::RecordsetPtr cneMenu::Excluir(QString sCODIGO, QString sDataHoraAltr)
{
    return comDados(m_dados, [&](cdaMenu& d) { return d.Excluir(sCODIGO, sDataHoraAltr); });
}
