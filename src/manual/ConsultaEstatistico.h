#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// The justification statistics ("Conciliações Manuais - Estatístico"): the filters as a
// plain value and the SQL texts of the search over VW_CONCIL_AGRUPADA (alias VW). Pure
// functions: the form reads its controls and the user's administrators, then sends the
// texts in order: the count of the view, the count of the filters (when there is one) and
// the grouped count by justification description.
//
// The filters are joined as the system writes them: each condition after " " while the
// text is still empty, after " AND " from then on. Codes and logins go in through fnAspas,
// store and justification numbers through fnNumeroSQL.
namespace manual {

struct FiltroEstatistico {
    QString sAdm;     // administrator code; "" for none
    QString sLoja;    // store number; "" for none
    QString sUsuario; // operator who recorded the reconciliation; "" for none
    QString sJust;    // justification code; "" for none
    QString sConc;    // reconciliation status code; "" for none
    bool bPeriodo = false; // transaction date, whole days from dtInicial to dtFinal
    QDate dtInicial, dtFinal;
};

// How the user's administrators restrict the statistics.
enum class AcessoAdm {
    Todas,       // the superuser: no restriction
    MesmaBase,   // the user's links lie in the business base: the statements join CNC_Usuario_Admin
    BaseSeparada // the links lie in the access-control base: the list of the user's administrators
};

struct RestricaoEstatistico {
    AcessoAdm acesso = AcessoAdm::Todas;
    QString sUsuario;  // the login (gsUsuario), for the join
    QString sListaAdm; // fnListaAdmUsuario ('01','02'); "" when the user has none
};

// The filter text of the search (F), "" when nothing narrows it. Without a chosen
// administrator a user of the separate base sees only the administrators of his list, and
// none at all when his list is empty.
QString filtroEstatistico(const FiltroEstatistico& filtro, const RestricaoEstatistico& restricao,
                          const QString& strConexao);

// The count of the rows before the filters (field TotalTabela): the whole view, or the
// rows of the user's administrators when his links lie in the business base.
QString sqlTotalTabela(const RestricaoEstatistico& restricao, const QString& strConexao);

// The count of the rows that pass the filters (field TotalConsulta); "" when it equals
// TotalTabela and no statement is needed (no join and no filter).
QString sqlTotalConsulta(const FiltroEstatistico& filtro, const RestricaoEstatistico& restricao,
                         const QString& strConexao);

// One row per justification description: Descricao, Ocorrencias and the shares of the
// filtered count and of the whole, in per cent with their fraction in both dialects. The
// totals must not be 0 (a count of 0 means the grouped count has no rows).
QString sqlAgrupado(const FiltroEstatistico& filtro, const RestricaoEstatistico& restricao, qint64 totalTabela,
                    qint64 totalConsulta, const QString& strConexao);

} // namespace manual
