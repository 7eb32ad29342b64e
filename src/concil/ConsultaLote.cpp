/*
 * Builds two SQL texts: the lot inquiry, and the list of one lot's transactions. The lot status is
 * computed inside the statement rather than read from a column. The store's and the
 * administrator's values, compared to the cent, are checked against the tolerance text. That one
 * comparison feeds the status column, the difference column and the status condition. Filter
 * conditions are collected in order and joined with AND. They then follow either WHERE or the user
 * join's own WHERE.
 */
#include "concil/ConsultaLote.h"

#include "shell/data/ConfigConexao.h"
#include "shell/regional/Regional.h"
#include "shell/sql/FuncSQL.h"
#include "shell/sql/ValorSQL.h"

namespace {

// Whether the store's and the administrator's values of the lot agree within the tolerance,
// their difference taken to the cent.
QString dentroDaTolerancia(const QString& tolerancia)
{
    // The tolerance text is pasted in as written, so it must already be a plain number with a
    // decimal point, the form fnToleranciaLote gives.
    return fnSQLDiferencaCentavos(QStringLiteral("VALOR_LOJA"), QStringLiteral("VALOR_ADMIN")) + QStringLiteral(" <= ")
        + tolerancia;
}

QString statusLote(const QString& tolerancia)
{
    // Only two codes come out: '00' within the tolerance, two blanks otherwise. The status filter
    // compares against this expression, never a stored column.
    return QStringLiteral("CASE WHEN ") + dentroDaTolerancia(tolerancia) + QStringLiteral(" THEN '00' ELSE '  ' END");
}

QString clausulaStatus(const QString& status, const QString& tolerancia)
{
    // CO also accepts 'CM'. Since the expression yields only '00' or blanks, CO picks exactly the
    // lots 00 picks.
    if (status == QLatin1String("CO"))
        return QStringLiteral(" (") + statusLote(tolerancia) + QStringLiteral(") IN ('CM', '00') ");
    // Any other code is compared for equality: a blank code picks the lots outside the tolerance,
    // and any other code picks none.
    return QStringLiteral(" (") + statusLote(tolerancia) + QStringLiteral(") = ") + fnAspas(status) + QLatin1Char(' ');
}

} // namespace

QString fnToleranciaLote(const QString& valorConfig)
{
    // Example: "0.05" parses to 0.05 and is held as a float, whose double is about 0.0500000007.
    // Seven significant digits write that back as "0.05".
    const float tolerancia = float(regional::numeroInicial(valorConfig));
    return QString::number(double(tolerancia), 'g', 7).replace(u',', u'.');
}

QString sqlConsultaLote(const FiltroLote& f, const ApoioConcil& apoio, const QString& t, const QString& cs)
{
    // juncao starts empty, so the first clause goes in bare and each later one is prefixed with
    // AND. Clauses carry their own blanks, so "AND" needs none.
    QString clausulas;
    QString juncao;
    const auto adiciona = [&](const QString& clausula) {
        clausulas += juncao + clausula;
        juncao = QStringLiteral("AND");
    };
    // Restricted means no administrator was chosen and the user is not the superuser. Lots must
    // then be limited to the user's administrators, by the join or by the list.
    const bool restrito = f.adm.isEmpty() && !apoio.superUsuario;
    if (!f.adm.isEmpty())
        adiciona(QStringLiteral(" grid.Adm_Codigo_Admin = ") + fnAspas(f.adm) + QLatin1Char(' '));
    else if (restrito && !apoio.mesmaBase)
        // A user linked to no administrator sees no lot: IN (NULL) matches none where an
        // empty IN () would be refused by the database.
        adiciona(QStringLiteral(" grid.Adm_Codigo_Admin IN (")
                 + (apoio.listaAdm.isEmpty() ? QStringLiteral("NULL") : apoio.listaAdm) + QStringLiteral(") "));
    // The store condition uses the hierarchy the form read, not the chosen code, so every store of
    // that hierarchy matches.
    if (!f.loja.isEmpty())
        adiciona(QStringLiteral(" Loj_Numero_Loja IN (") + apoio.hierarquiaLoja + QLatin1Char(')'));
    if (!f.produto.isEmpty())
        adiciona(QStringLiteral(" Prod_Codigo = ") + fnAspas(f.produto) + QLatin1Char(' '));
    // Both ends are midnight of the chosen days, written in the dialect that cs selects.
    if (f.periodo.ativo)
        adiciona(QLatin1Char(' ')
                 + fnSQLEntreDatas(cs, QStringLiteral("CONC_DATA_LOTE"), QDateTime(f.periodo.inicio, QTime(0, 0)),
                                   QDateTime(f.periodo.fim, QTime(0, 0)), true));
    if (!f.captura.isEmpty())
        adiciona(QStringLiteral(" CLOTE_TIPO_CAPTURA = ") + fnAspas(f.captura) + QLatin1Char(' '));
    if (!f.status.isEmpty())
        adiciona(clausulaStatus(f.status, t));

    // DIF_VALORES is Null within the tolerance; otherwise it is the administrator's value minus
    // the store's, negative when the store's is higher.
    QString sql = QStringLiteral("          SELECT grid.*,  ") + statusLote(t) + QStringLiteral(" AS STATUS_CONC")
        + QStringLiteral("     , CASE WHEN ") + dentroDaTolerancia(t)
        + QStringLiteral(" THEN Null ELSE VALOR_ADMIN - VALOR_LOJA END AS DIF_VALORES")
        + QStringLiteral("  FROM VW_CONCIL_LOTE grid") + QStringLiteral("  ");
    // The join applies only to a restricted user whose links lie in the business base. It opens
    // its own WHERE, so the collected clauses must then follow with AND.
    const bool juncaoUsuario = restrito && apoio.mesmaBase;
    if (juncaoUsuario)
        sql += QStringLiteral(", CNC_Usuario_Admin usu ") + fnSQLNoLock(cs)
            + QStringLiteral(" WHERE UPPER(usu.usu_nome_usuario) = UPPER(") + fnAspas(apoio.usuario) + QLatin1Char(')')
            + QStringLiteral(" AND grid.Adm_Codigo_Admin = usu.Adm_Codigo_Admin ");
    if (!clausulas.isEmpty())
        sql += (juncaoUsuario ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + clausulas;
    return sql + QStringLiteral(" ORDER BY CONC_DATA_LOTE ");
}

QString sqlTransacoesLote(const TransacoesLote& l, const QString& cs)
{
    // Parcel 0 and a parcel count only for plan type '03' give each row the transaction list's
    // shape.
    QString sql = QStringLiteral("          SELECT distinct vw.*")
        + QStringLiteral("     , case when CSint_Tipo_Plano = '03' then CSint_Numero_Parcelas else Null end as Numero_Parcelas, "
                         "0 AS CParc_Numero_Parcela")
        + QStringLiteral("  FROM VW_Concil_Sintetica_GRID vw") + fnSQLNoLock(cs);
    // For one day, the lot date's text form is compared with the day written as text. A range uses
    // the dialect's between instead.
    if (l.umDia)
        sql += QStringLiteral(" WHERE ") + fnSQLDataTexto(cs, QStringLiteral("vw.conc_data_lote"), false) + QStringLiteral(" = '")
            + regional::formatDate(l.inicio, QStringLiteral("dd/mm/yyyy")) + u'\'';
    else
        sql += QStringLiteral(" WHERE ")
            + fnSQLEntreDatas(cs, QStringLiteral("vw.conc_data_lote"), QDateTime(l.inicio, QTime(0, 0)),
                              QDateTime(l.fim, QTime(0, 0)), false);
    sql += QStringLiteral("   AND vw.Loj_Numero_Loja = ") + QString::number(l.loja);
    sql += QStringLiteral("   AND vw.Adm_Codigo_Admin = ") + fnAspas(l.adm);
    // For one day the capture type is always compared, even when blank; for a range, a blank
    // capture means all types.
    if (l.umDia || !l.captura.isEmpty())
        sql += QStringLiteral("   AND vw.CSint_Tipo_Captura = ") + fnAspas(l.captura);
    sql += QStringLiteral("   AND vw.Prod_Codigo = ") + fnAspas(l.produto);
    // A null sales status counts as two blanks, so it stays; only 'EM' is left out.
    sql += QStringLiteral("   AND ") + fnSQLNulo(cs, QStringLiteral("vw.Conc_Admin_Mov_Vendas"), QStringLiteral("'  '"))
        + QStringLiteral(" <> 'EM'");
    sql += QStringLiteral("   AND vw.CSint_Status_Adm = 'C'");
    return sql + QStringLiteral(" ORDER BY vw.Conc_Data_Transacao");
}
