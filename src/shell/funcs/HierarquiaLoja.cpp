/*
 * Asks a stored procedure of the current base for the hierarchy text of a store and returns it
 * trimmed, raising a numbered run-time error instead of returning a missing value.
 */
#include "shell/funcs/HierarquiaLoja.h"

#include "platform/error/RunTimeError.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/regional/Regional.h"

QString fnHierarquiaLoja(qint32 iLoja, bool bComLoja)
{
    // For store 12 with bComLoja true the command is "CNC_CONS_HIERARQUIA 12, 1".
    const QString comando = QStringLiteral("CNC_CONS_HIERARQUIA ") + QString::number(iLoja) + QStringLiteral(", ")
        + (bComLoja ? QStringLiteral("1") : QStringLiteral("0"));
    const ado::RecordsetPtr rs = goConexao->ExecutarSpSQL(comando, fnStrConexao(gsSistema, false));
    // No recordset raises 91; a Null HIERARQUIA raises 94, so a caller never gets "" for a missing
    // value.
    if (!rs)
        throw RunTimeError(91, QStringLiteral("fnHierarquiaLoja"), QStringLiteral("Object variable or With block variable not set"));
    const QVariant hierarquia = rs->field(QStringLiteral("HIERARQUIA"));
    if (hierarquia.isNull())
        throw RunTimeError(94, QStringLiteral("fnHierarquiaLoja"), QStringLiteral("Invalid use of Null"));
    return regional::apara(hierarquia.toString());
}
