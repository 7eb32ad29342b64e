/*
 * Builds the SQL pieces that narrow administrator queries to the logged user's own administrators.
 * fnEhSuperUsuario and fnAcessoMesmaBase decide the case: the superuser gets nothing added, a user
 * whose links lie on the current base gets a join with CNC_Usuario_Admin, and any other user gets
 * an IN list. That list comes from fnCodigosAdmUsuario, read on the access-control base.
 * Everything reads the globals gsUsuario and gsSistema, so both must be set before any of these
 * runs.
 */
#include "shell/funcs/RestricaoAdm.h"

#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/sql/FuncSQL.h"
#include "shell/regional/Regional.h"

namespace {

const QString kCampo = QStringLiteral("Adm_Codigo_Admin");

// "IN (list)" of the user's administrators; an empty IN () is refused by the database, so
// a user linked to none gets a list that matches nothing.
QString emLista(const QString& campo)
{
    const QString lista = fnListaAdmUsuario(gsUsuario.toUpper());
    return campo + QStringLiteral(" IN (") + (lista.isEmpty() ? QStringLiteral("NULL") : lista) + QLatin1Char(')');
}

} // namespace

bool fnEhSuperUsuario(const QString& sLogin)
{
    return sLogin.toUpper() == ksSuperUsuario.toUpper();
}

bool fnAcessoMesmaBase()
{
    return fnStrConexao(gsSistema, true) == fnStrConexao(gsSistema, false);
}

QStringList fnCodigosAdmUsuario()
{
    const ado::RecordsetPtr rs = goConexao->ExecutarSpSQL(
        QStringLiteral("CNC_CONS_ADMIN_POR_USUARIO NULL, NULL, ") + fnAspas(gsUsuario.toUpper()), fnStrConexaoAcesso());
    QStringList codigos;
    // A missing or closed result set gives an empty list, which the callers turn into a condition
    // that matches no row.
    if (!rs || !rs->isOpen())
        return codigos;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        codigos << rs->field(kCampo).toString();
    return codigos;
}

QString fnListaAdmUsuario(const QString&)
{
    QStringList lista;
    for (const QString& codigo : fnCodigosAdmUsuario())
        lista << fnAspas(codigo);
    return lista.join(QLatin1Char(','));
}

QString fnComandoListaAdm()
{
    if (fnEhSuperUsuario(gsUsuario))
        return QStringLiteral("CNC_CONS_ADMIN NULL, NULL");
    return QStringLiteral("CNC_CONS_ADMIN_POR_USUARIO NULL, NULL, ") + fnAspas(gsUsuario);
}

ado::RecordsetPtr fnAdministradorasDoUsuario()
{
    return goConexao->ExecutarSpSQL(fnComandoListaAdm(), fnStrConexaoAcesso());
}

RestricaoAdm fnRestricaoAdm(const QString& sAlias, const QString& sAdmEscolhido)
{
    // A picked administrator wins over the user's links, even for an ordinary user.
    if (!regional::apara(sAdmEscolhido).isEmpty() || fnEhSuperUsuario(gsUsuario))
        return {};
    if (fnAcessoMesmaBase())
        return {QStringLiteral(", CNC_Usuario_Admin usu") + fnSQLNoLock(fnStrConexao(gsSistema, false)),
                QStringLiteral("UPPER(usu.usu_nome_usuario) = UPPER(") + fnAspas(gsUsuario) + QStringLiteral(") AND ")
                    + sAlias + QStringLiteral(".Adm_Codigo_Admin = usu.Adm_Codigo_Admin")};
    return {QString(), emLista(sAlias + QLatin1Char('.') + kCampo)};
}

QString fnFiltroAdm(const QString& sAdmEscolhido)
{
    // Here the field goes bare, with no alias, unlike in fnRestricaoAdm.
    if (!regional::apara(sAdmEscolhido).isEmpty())
        return kCampo + QStringLiteral(" = ") + fnAspas(sAdmEscolhido);
    if (fnAcessoMesmaBase())
        return {};
    return fnFiltroAdmUsuario();
}

QString fnFiltroAdmUsuario()
{
    if (fnEhSuperUsuario(gsUsuario))
        return {};
    const QString lista = fnListaAdmUsuario(gsUsuario.toUpper());
    // The filter reads no IN (NULL); a user linked to none sees no row.
    if (lista.isEmpty())
        return kCampo + QStringLiteral(" IS NULL AND ") + kCampo + QStringLiteral(" IS NOT NULL");
    return kCampo + QStringLiteral(" IN (") + lista + QLatin1Char(')');
}
