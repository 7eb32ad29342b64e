/*
 * Writes the SQL texts of the justification statistics over VW_CONCIL_AGRUPADA. filtroEstatistico
 * builds the shared filter, which sqlTotalConsulta and sqlAgrupado each rebuild and append. The
 * two counts those statements return become the divisors of sqlAgrupado, so the count statements
 * must run first. The access kind decides whether a statement joins the user's links, carries an
 * IN list or is left unrestricted.
 */
#include "manual/ConsultaEstatistico.h"

#include "shell/data/ConfigConexao.h"
#include "shell/regional/Regional.h"
#include "shell/sql/FuncSQL.h"

namespace manual {

namespace {

const QString kSelecaoTotalTabela = QStringLiteral("         SELECT COUNT(*) TotalTabela  FROM VW_CONCIL_AGRUPADA VW");

// The join with the user's links in the order the count of the view writes it.
QString juncaoUsuario(const RestricaoEstatistico& r, const QString& cs)
{
    // Begins with a comma so that it continues the FROM of a statement ending in the view alias,
    // and ends inside a WHERE, so any filter has to follow with AND. The login is compared in
    // upper case on both sides.
    return QStringLiteral("     , CNC_Usuario_Admin USU") + fnSQLNoLock(cs)
        + QStringLiteral(" WHERE VW.Adm_Codigo_Admin = USU.Adm_Codigo_Admin")
        + QStringLiteral("   AND UPPER(usu.usu_nome_usuario) = UPPER(") + fnAspas(r.sUsuario) + QLatin1Char(')');
}

bool vazio(const QString& texto)
{
    // A filter made only of what regional::apara removes counts as empty, both for choosing the
    // joiner and for deciding whether a statement is needed.
    return regional::apara(texto).isEmpty();
}

// Whole numbers as the statement divides by them: digits only.
QString inteiro(qint64 valor)
{
    // QString::number ignores the locale, so no group or decimal separator can reach the division
    // in the statement.
    return QString::number(valor);
}

} // namespace

QString filtroEstatistico(const FiltroEstatistico& f, const RestricaoEstatistico& r, const QString& cs)
{
    QString filtro;
    const auto adiciona = [&filtro](const QString& condicao) {
        // The first condition gets one blank and each later one " AND ". Every condition already
        // starts with a blank, so two conditions read "  VW.Adm_Codigo_Admin = ... AND
        // VW.Loj_Numero_Loja = ...".
        filtro += (vazio(filtro) ? QStringLiteral(" ") : QStringLiteral(" AND ")) + condicao;
    };
    // A chosen administrator overrides the access rule. Todas adds nothing, and MesmaBase adds
    // nothing here because its statements carry the join instead.
    if (!f.sAdm.isEmpty())
        adiciona(QStringLiteral(" VW.Adm_Codigo_Admin = ") + fnAspas(f.sAdm));
    else if (r.acesso == AcessoAdm::BaseSeparada)
        // An empty list would read "IN ()", which the databases refuse: a user linked to no
        // administrator sees no row.
        adiciona(QStringLiteral(" VW.Adm_Codigo_Admin IN (") + (r.sListaAdm.isEmpty() ? QStringLiteral("NULL") : r.sListaAdm)
                 + QLatin1Char(')'));
    if (!f.sLoja.isEmpty())
        adiciona(QStringLiteral(" VW.Loj_Numero_Loja = ") + fnNumeroSQL(f.sLoja));
    if (!f.sUsuario.isEmpty())
        adiciona(QStringLiteral(" VW.Usuario_Incl = ") + fnAspas(f.sUsuario));
    if (!f.sJust.isEmpty())
        adiciona(QStringLiteral(" VW.Just_Codigo = ") + fnNumeroSQL(f.sJust));
    if (f.bPeriodo)
        adiciona(QLatin1Char(' ')
                 + fnSQLEntreDatas(cs, QStringLiteral("VW.Conc_Data_Transacao"), f.dtInicial.startOfDay(),
                                   f.dtFinal.startOfDay(), true));
    if (!f.sConc.isEmpty())
        adiciona(QStringLiteral(" VW.CMan_Status_Conciliacao = ") + fnAspas(f.sConc));
    return filtro;
}

QString sqlTotalTabela(const RestricaoEstatistico& r, const QString& cs)
{
    // Only MesmaBase narrows this count; Todas and BaseSeparada both count the whole view.
    if (r.acesso == AcessoAdm::MesmaBase)
        return kSelecaoTotalTabela + juncaoUsuario(r, cs);
    return kSelecaoTotalTabela;
}

QString sqlTotalConsulta(const FiltroEstatistico& f, const RestricaoEstatistico& r, const QString& cs)
{
    const QString filtro = filtroEstatistico(f, r, cs);
    const QString selecao = QStringLiteral("         SELECT COUNT(*) TotalConsulta  FROM VW_CONCIL_AGRUPADA VW ");
    // Under MesmaBase the statement is always needed because of the join, even when no filter was
    // set.
    if (r.acesso == AcessoAdm::MesmaBase) {
        QString sql = selecao + QStringLiteral("     , CNC_Usuario_Admin USU") + fnSQLNoLock(cs)
            + QStringLiteral(" WHERE UPPER(usu.usu_nome_usuario) = UPPER(") + fnAspas(r.sUsuario) + QLatin1Char(')')
            + QStringLiteral("   AND VW.Adm_Codigo_Admin = USU.Adm_Codigo_Admin   ");
        if (!vazio(filtro))
            sql += QStringLiteral(" AND ") + filtro;
        return sql;
    }
    // An empty text tells the caller that the filtered count equals TotalTabela and no query has
    // to run.
    if (vazio(filtro))
        return {};
    return selecao + QStringLiteral(" WHERE ") + filtro;
}

QString sqlAgrupado(const FiltroEstatistico& f, const RestricaoEstatistico& r, qint64 totalTabela, qint64 totalConsulta,
                    const QString& cs)
{
    const QString filtro = filtroEstatistico(f, r, cs);
    // 100.0: the shares keep their fraction in both dialects (an integer count divided by a
    // whole number would lose it on SQL Server).
    QString sql = QStringLiteral("         SELECT just_desc AS Descricao, COUNT(just_codigo) AS Ocorrencias, ((COUNT(just_codigo) * 100.0) / ")
        + inteiro(totalTabela) + QStringLiteral(") AS PorcentagemTotal, ((COUNT(just_codigo) * 100.0) / ")
        + inteiro(totalConsulta) + QStringLiteral(") AS PorcentagemConsulta")
        + QStringLiteral("  FROM VW_CONCIL_AGRUPADA VW");
    // Under MesmaBase the join has already opened the WHERE, so the filter follows with AND;
    // otherwise the filter needs its own WHERE.
    if (r.acesso == AcessoAdm::MesmaBase) {
        sql += juncaoUsuario(r, cs);
        if (!vazio(filtro))
            sql += QStringLiteral(" AND ") + filtro;
    } else if (!vazio(filtro)) {
        sql += QStringLiteral(" WHERE ") + filtro;
    }
    return sql + QStringLiteral(" GROUP BY just_desc");
}

} // namespace manual
