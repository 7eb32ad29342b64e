/*
 * Builds the SQL and the report formulas of the justification statistics from the user's filter
 * and his administrator access. filtroRelatorioJustificativas joins the chosen conditions with AND
 * over the grouped reconciliation view aliased CORREC. The count of the search and the listing
 * query wrap that same filter, so they count the same rows. formulasRelatorioJustificativas turns
 * the totals and the names of the chosen filters into numbered formula assignments for the report.
 */
#include "manual/RelatorioJustificativas.h"

#include "shell/data/ConfigConexao.h"
#include "shell/regional/Regional.h"
#include "shell/sql/FuncSQL.h"

namespace manual {

namespace {

// The administrators of a user who did not choose one: those linked to the login in the
// business base, or those of his list (none when the list is empty). "" for the superuser.
QString restricaoAdm(const RestricaoEstatistico& r, const QString& cs)
{
    switch (r.acesso) {
    case AcessoAdm::MesmaBase:
        // The login is compared with UPPER on both sides, so the case of the name does not matter.
        return QStringLiteral(" CORREC.Adm_Codigo_Admin IN (SELECT USU.Adm_Codigo_Admin FROM CNC_Usuario_Admin USU")
            + fnSQLNoLock(cs) + QStringLiteral(" WHERE UPPER(USU.usu_nome_usuario) = UPPER(") + fnAspas(r.sUsuario)
            + QStringLiteral("))");
    case AcessoAdm::BaseSeparada:
        return QStringLiteral(" CORREC.Adm_Codigo_Admin IN (") + (r.sListaAdm.isEmpty() ? QStringLiteral("NULL") : r.sListaAdm)
            + QLatin1Char(')');
    case AcessoAdm::Todas:
        break;
    }
    return {};
}

} // namespace

QString filtroRelatorioJustificativas(const FiltroEstatistico& f, const RestricaoEstatistico& r, const QString& cs)
{
    // The filter starts with a space, and " AND " goes only between conditions: with an
    // administrator and a store chosen, it is the administrator's condition, then " AND ", then
    // the store's.
    QString filtro = QStringLiteral(" ");
    bool temCondicao = false;
    const auto adiciona = [&](const QString& condicao) {
        if (temCondicao)
            filtro += QStringLiteral(" AND ");
        filtro += condicao;
        temCondicao = true;
    };
    // A chosen administrator takes the place of the access restriction instead of being added to
    // it.
    if (!f.sAdm.isEmpty())
        adiciona(QStringLiteral(" CORREC.Adm_Codigo_Admin = ") + fnAspas(f.sAdm));
    else if (r.acesso != AcessoAdm::Todas)
        adiciona(restricaoAdm(r, cs));
    if (!f.sLoja.isEmpty())
        adiciona(QStringLiteral(" CORREC.Loj_Numero_Loja = ") + fnNumeroSQL(f.sLoja));
    if (!f.sUsuario.isEmpty())
        adiciona(QStringLiteral(" CORREC.Usuario_Incl = ") + fnAspas(f.sUsuario));
    if (!f.sJust.isEmpty())
        adiciona(QStringLiteral(" CORREC.just_codigo = ") + fnNumeroSQL(f.sJust));
    // The period is appended directly instead of through adiciona but keeps the same separator
    // rule; both bounds are taken at the start of their day.
    if (f.bPeriodo) {
        filtro += temCondicao ? QStringLiteral(" AND ") : QStringLiteral(" ");
        filtro += QLatin1Char(' ')
            + fnSQLEntreDatas(cs, QStringLiteral("CORREC.Conc_Data_Transacao"), f.dtInicial.startOfDay(),
                              f.dtFinal.startOfDay(), true);
        temCondicao = true;
    }
    if (!f.sConc.isEmpty())
        adiciona(QStringLiteral(" CORREC.Status_Conciliacao = ") + fnAspas(f.sConc));
    return filtro;
}

QString sqlRelatorioTotalTabela(const RestricaoEstatistico& r, const QString& cs)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) AS TotalTabela FROM VW_CONCIL_AGRUPADA CORREC");
    // As the search counts it: only the user's administrators when his links lie here.
    if (r.acesso == AcessoAdm::MesmaBase)
        return sql + QStringLiteral(" WHERE") + restricaoAdm(r, cs);
    return sql;
}

QString sqlRelatorioTotalConsulta(const FiltroEstatistico& f, const RestricaoEstatistico& r, const QString& cs)
{
    const QString filtro = filtroRelatorioJustificativas(f, r, cs);
    // With no condition the filter is blank, and the caller gets an empty string instead of a
    // query.
    if (regional::apara(filtro).isEmpty())
        return {};
    return QStringLiteral("SELECT COUNT(*) AS TotalConsulta FROM VW_CONCIL_AGRUPADA CORREC ") + QStringLiteral(" WHERE ")
        + filtro;
}

QString sqlRelatorioJustificativas(const FiltroEstatistico& f, const RestricaoEstatistico& r, const QString& cs)
{
    const QString filtro = filtroRelatorioJustificativas(f, r, cs);
    // ADMIN is joined for the administrator's name; the filter follows with AND only when it is
    // not blank.
    return QStringLiteral("SELECT CORREC.Usuario_Incl, CORREC.just_codigo, CORREC.just_desc, ADMIN.Adm_Nome_Administradora")
        + QStringLiteral(" , CORREC.TCon_Tipo_Conciliacao, CORREC.ValorValido")
        + QStringLiteral("  FROM VW_CONCIL_AGRUPADA CORREC, CNC_Administradora ADMIN") + fnSQLNoLock(cs)
        + QStringLiteral(" WHERE CORREC.Adm_Codigo_Admin = ADMIN.Adm_Codigo_Admin ")
        + (regional::apara(filtro).isEmpty() ? QString() : QStringLiteral(" AND ")) + filtro
        + QStringLiteral(" ORDER BY CORREC.Usuario_Incl, ADMIN.Adm_Nome_Administradora, CORREC.just_desc");
}

std::vector<std::pair<int, QString>> formulasRelatorioJustificativas(const FiltroEstatistico& f, const NomesEstatistico& nomes,
                                                                    qint64 totalTabela, qint64 totalConsulta,
                                                                    const QString& sistema)
{
    const auto texto = [](const char* nome, const QString& valor) {
        return QLatin1String(nome) + QStringLiteral(" = ") + fnAspas(valor);
    };
    const auto data = [](const QDate& d) { return regional::formatDate(d, QStringLiteral("dd/mm/yyyy")); };
    // The share of the table that the search matched: 250 of 1000 rows gives 25, printed with up
    // to 15 significant digits.
    const double porcentagem = double(totalConsulta) * 100.0 / double(totalTabela);

    std::vector<std::pair<int, QString>> formulas = {
        {0, texto("sistema", sistema.toUpper())},
        {1, QStringLiteral("porcentagemConsulta = ") + QString::number(porcentagem, 'g', 15)},
        {2, QStringLiteral("qtdConsulta = ") + QString::number(totalConsulta)},
    };
    const std::pair<const char*, const QString*> combos[] = {
        {"FiltroAdmin", &nomes.administradora}, {"FiltroUsuario", &nomes.usuario}, {"FiltroLoja", &nomes.loja},
        {"FiltroJust", &nomes.justificativa},   {"FiltroConc", &nomes.conciliacao},
    };
    // Slots 3 to 7 are fixed by the position in combos, so an empty name leaves its slot out
    // without moving the others; the period always takes slot 8.
    int indice = 3;
    for (const auto& [nome, valor] : combos) {
        if (!valor->isEmpty())
            formulas.emplace_back(indice, texto(nome, *valor));
        ++indice;
    }
    if (f.bPeriodo)
        formulas.emplace_back(8, texto("FiltroPeriodo", QStringLiteral("DE ") + data(f.dtInicial) + QStringLiteral(", ATÉ ")
                                                            + data(f.dtFinal)));
    return formulas;
}

} // namespace manual
