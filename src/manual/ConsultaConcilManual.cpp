/*
 * Builds the SELECT text of the manual-reconciliation inquiry from a FiltroConcilManual without
 * touching the database. selecao picks the view and its columns by the kind to show, and
 * termoStatus writes one status condition. sqlConcilManual collects one term for each filter that
 * is set and puts the administrator restriction first. It then joins the terms and appends the
 * ordering.
 */
#include "manual/ConsultaConcilManual.h"

#include "shell/data/ConfigConexao.h"
#include "shell/sql/FuncSQL.h"

#include <QStringList>

namespace manual {

namespace {

QString selecao(int iVisualizar)
{
    // 2 reads adjustments and 3 reads receipts. 1 reads parcels, and every other value, 0
    // included, reads transactions. The column lists differ by view, so the reader of the result
    // must match the kind it asked for.
    switch (iVisualizar) {
    case 2:
        return QStringLiteral("          SELECT cman_id_conciliacao, adm_nome_administradora, loj_nome_loja, data_hora_incl, aj_numero_rv")
            + QStringLiteral("     , aj_data_ajuste, prec_data_pag, aj_identificador, aj_valor_ajuste, tcon_tipo_conciliacao")
            + QStringLiteral("     , cman_status_conciliacao, cman_status_dv, usuario_incl, just_desc, grid.adm_codigo_admin, loj_numero_loja")
            + QStringLiteral("  FROM VW_CONS_CONCIL_MANUAL_AJ grid");
    case 3:
        return QStringLiteral("          SELECT cman_id_conciliacao, adm_nome_administradora, loj_nome_loja,  data_hora_incl, rec_data_pag")
            + QStringLiteral("     , rec_valor_credito, tcon_tipo_conciliacao, cman_status_conciliacao, cman_status_dv, usuario_incl")
            + QStringLiteral("     , just_desc, grid.adm_codigo_admin, loj_numero_loja, rec_banco")
            + QStringLiteral("  FROM VW_CONS_CONCIL_MANUAL_REC grid");
    default:
        return QStringLiteral("          SELECT cman_id_conciliacao, adm_nome_administradora, loj_nome_loja, data_hora_incl, nsu_admin")
            + QStringLiteral("     , conc_data_transacao, numero_parcelas, valor_valido, tcon_tipo_conciliacao, cman_status_conciliacao")
            + QStringLiteral("     , cman_status_dv, usuario_incl, just_desc, grid.adm_codigo_admin, csint_numero_parcelas, conc_nsu_admin")
            + (iVisualizar == 1 ? QStringLiteral("  FROM VW_CONS_CONCIL_MANUAL_PARC grid")
                                : QStringLiteral("  FROM VW_CONS_CONCIL_MANUAL_TRANS grid"));
    }
}

// sTipo goes in unquoted between literal quotes, so only the fixed two-letter codes passed below
// belong there; the status code itself is quoted through fnAspas.
QString termoStatus(const QString& sTipo, const QString& sCodigo)
{
    return QStringLiteral(" RTRIM(grid.tcon_tipo_conciliacao) = '") + sTipo + QLatin1Char('\'')
        + QStringLiteral(" AND grid.cman_status_conciliacao = ") + fnAspas(sCodigo) + QLatin1Char(' ');
}

} // namespace

QString sqlConcilManual(const FiltroConcilManual& f, const QString& cs)
{
    QStringList termos;
    // A chosen administrator replaces the user's restriction entirely. Without one, a restriction
    // that has no FROM text becomes an ordinary term, and one with FROM text is placed right after
    // the SELECT further down.
    if (!f.sAdm.isEmpty())
        termos << QStringLiteral(" grid.adm_codigo_admin = ") + fnAspas(f.sAdm) + QLatin1Char(' ');
    else if (f.restricao.from.isEmpty() && !f.restricao.where.isEmpty())
        termos << QLatin1Char(' ') + f.restricao.where + QLatin1Char(' ');
    if (!f.sLojas.isEmpty())
        termos << QStringLiteral(" grid.loj_numero_loja IN (") + f.sLojas + QStringLiteral(") ");
    if (!f.sStatusMV.isEmpty())
        termos << termoStatus(QStringLiteral("MV"), f.sStatusMV);
    // The divergence kind narrows only the MV status DV: 0 gives TX, 1 VL and 2 VE. The default
    // -1, or any value outside 0..2, adds no term.
    if (f.sStatusMV == QLatin1String("DV") && f.iTipoDivergencia >= 0 && f.iTipoDivergencia <= 2) {
        static const char* const codigos[] = {"TX", "VL", "VE"};
        termos << QStringLiteral(" grid.cman_status_dv = '") + QLatin1String(codigos[f.iTipoDivergencia])
                + QStringLiteral("' ");
    }
    if (!f.sStatusMF.isEmpty())
        termos << termoStatus(QStringLiteral("MF"), f.sStatusMF);
    if (!f.sStatusMB.isEmpty())
        termos << termoStatus(QStringLiteral("MB"), f.sStatusMB);
    if (!f.sStatusEF.isEmpty())
        termos << termoStatus(QStringLiteral("EF"), f.sStatusEF);
    if (!f.sStatusLT.isEmpty())
        termos << termoStatus(QStringLiteral("LT"), f.sStatusLT);
    if (!f.sJust.isEmpty())
        termos << QStringLiteral(" grid.just_codigo = ") + fnNumeroSQL(f.sJust);
    if (!f.sUsuario.isEmpty())
        termos << QStringLiteral(" grid.usuario_incl = ") + fnAspas(f.sUsuario) + QLatin1Char(' ');
    // Both period terms pass the start of each day and true to fnSQLEntreDatas, the same way for
    // the movement date and for the recording moment.
    if (f.bPeriodo)
        termos << QLatin1Char(' ')
                + fnSQLEntreDatas(cs, QStringLiteral("grid.data_movimento"), f.dtInicio.startOfDay(),
                                  f.dtFinal.startOfDay(), true);
    if (f.bPeriodoCMan)
        termos << QLatin1Char(' ')
                + fnSQLEntreDatas(cs, QStringLiteral("grid.data_hora_incl"), f.dtInicioCMan.startOfDay(),
                                  f.dtFinalCMan.startOfDay(), true);
    // Prefix match on the NSU: sNsu 123 sends the text 123% through fnAspas, so every NSU
    // beginning with those digits is found.
    if (!f.sNsu.isEmpty())
        termos << QStringLiteral(" grid.conc_nsu_admin LIKE ") + fnAspas(f.sNsu + QLatin1Char('%')) + QLatin1Char(' ');
    if (!f.sProduto.isEmpty())
        termos << QStringLiteral(" grid.prod_codigo = ") + fnAspas(f.sProduto);

    // The SELECT ends in the view alias, and the two blanks keep the following FROM or WHERE
    // clause apart from it.
    QString sql = selecao(f.iVisualizar) + QStringLiteral("  ");
    // A join happens only when no administrator is chosen and the restriction brings its own FROM
    // text. That clause already carries a WHERE, so the filter terms must follow with AND.
    const bool juncao = f.sAdm.isEmpty() && !f.restricao.from.isEmpty();
    if (juncao)
        sql += f.restricao.from + QStringLiteral(" WHERE ") + f.restricao.where + QLatin1Char(' ');
    if (!termos.isEmpty())
        sql += (juncao ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + termos.join(QStringLiteral("AND"));
    return sql + QStringLiteral(" ORDER BY grid.data_movimento ");
}

} // namespace manual
