// The justification statistics' texts: the search's three statements and the print's
// filter, counts, statement and formulas, from the filters and the user's administrators,
// in both dialects.

#include "manual/ConsultaEstatistico.h"
#include "manual/RelatorioJustificativas.h"
#include "platform/error/RunTimeError.h"
#include "shell/sql/FuncSQL.h"

#include <gtest/gtest.h>

using manual::AcessoAdm;
using manual::FiltroEstatistico;
using manual::RestricaoEstatistico;

namespace {

// Both sqlTotalTabela and the grouped count use this as their start. Only the same-base
// restriction appends the user join to it. The superuser and separate-base cases expect it bare.
const QString kTotalTabela = QStringLiteral("         SELECT COUNT(*) TotalTabela  FROM VW_CONCIL_AGRUPADA VW");
const QString kTotalConsulta = QStringLiteral("         SELECT COUNT(*) TotalConsulta  FROM VW_CONCIL_AGRUPADA VW ");
// The 10 and 4 are the totals passed to sqlAgrupado below. Each share is COUNT(just_codigo) *
// 100.0 divided by one of them, and the .0 keeps the division from being integer.
const QString kAgrupado = QStringLiteral(
    "         SELECT just_desc AS Descricao, COUNT(just_codigo) AS Ocorrencias, ((COUNT(just_codigo) * 100.0) / 10) AS"
    " PorcentagemTotal, ((COUNT(just_codigo) * 100.0) / 4) AS PorcentagemConsulta  FROM VW_CONCIL_AGRUPADA VW");
// The grouping suffix always closes the grouped statement, after any WHERE.
const QString kGrupo = QStringLiteral(" GROUP BY just_desc");

const QDate kDe(2024, 3, 5);
const QDate kAte(2024, 3, 7);

// Every filter is set. The administrator and the user carry a quote, so the expected texts show it
// doubled. Store and justification are expected unquoted, as numbers.
FiltroEstatistico todos()
{
    FiltroEstatistico f;
    f.sAdm = QStringLiteral("0'1");
    f.sLoja = QStringLiteral("11");
    f.sUsuario = QStringLiteral("O'Neil");
    f.sJust = QStringLiteral("2");
    f.sConc = QStringLiteral("DV");
    f.bPeriodo = true;
    f.dtInicial = kDe;
    f.dtFinal = kAte;
    return f;
}

// A filter holding only the administrator, for the cases where a chosen code meets the user's
// links.
FiltroEstatistico soAdm(const char* adm)
{
    FiltroEstatistico f;
    f.sAdm = QString::fromLatin1(adm);
    return f;
}

// A default restriction: the superuser case, with no join and no list.
const RestricaoEstatistico kRaizu{};
// Links in the same base: the user name's quote must come out as UPPER('O''Neil').
const RestricaoEstatistico kMesmaBase{AcessoAdm::MesmaBase, QStringLiteral("O'Neil"), {}};
// Links in a separate base with a ready quoted list: the expected texts show IN ('01','02').
const RestricaoEstatistico kSeparada{AcessoAdm::BaseSeparada, QStringLiteral("ana"), QStringLiteral("'01','02'")};
// A separate base with an empty list: the expected texts show IN (NULL).
const RestricaoEstatistico kSemAdm{AcessoAdm::BaseSeparada, QStringLiteral("ana"), {}};

} // namespace

class ConsultaEstatisticoTest : public ::testing::TestWithParam<const char*> {
protected:
    QString cs() const { return QString::fromLatin1(GetParam()); }
    // The lock hint comes from the same dialect function, so the join text holds whatever the
    // dialect adds.
    QString nolock() const { return fnSQLNoLock(cs()); }
    QString entre(const char* coluna) const
    {
        return fnSQLEntreDatas(cs(), QString::fromLatin1(coluna), kDe.startOfDay(), kAte.startOfDay(), true);
    }
    // The join of the user's links, as the count of the view and the grouped count write it.
    QString juncao() const
    {
        // Here the join puts the view link before the user condition. The filtered count at
        // consultaMesmaBase writes them the other way round, so both are spelled out.
        return QStringLiteral("     , CNC_Usuario_Admin USU") + nolock()
            + " WHERE VW.Adm_Codigo_Admin = USU.Adm_Codigo_Admin   AND UPPER(usu.usu_nome_usuario) = UPPER('O''Neil')";
    }
};

// The three statements of the search for each way the user's administrators restrict it:
// the filter text joined as the system writes it, the count of the filters only when there
// is a filter or a join, the shares with their fraction.
TEST_P(ConsultaEstatisticoTest, TextosDaPesquisa)
{
    // The order the builders must keep is administrator, store, user, justification, period,
    // status, each term with two blanks before it.
    const QString filtroTodos = "  VW.Adm_Codigo_Admin = '0''1' AND  VW.Loj_Numero_Loja = 11 AND  VW.Usuario_Incl = 'O''Neil'"
                                " AND  VW.Just_Codigo = 2 AND  "
        + entre("VW.Conc_Data_Transacao") + " AND  VW.CMan_Status_Conciliacao = 'DV'";
    // With same-base links the filtered count joins the users even with no filter chosen, and ends
    // in three blanks. A chosen administrator is then appended after " AND   ".
    const QString consultaMesmaBase = kTotalConsulta + "     , CNC_Usuario_Admin USU" + nolock()
        + " WHERE UPPER(usu.usu_nome_usuario) = UPPER('O''Neil')   AND VW.Adm_Codigo_Admin = USU.Adm_Codigo_Admin   ";
    const struct {
        const char* caso;
        FiltroEstatistico filtro;
        RestricaoEstatistico restricao;
        QString totalTabela, totalConsulta, agrupado;
    } casos[] = {
        {"superuser, nothing chosen: one count, no WHERE", {}, kRaizu, kTotalTabela, {}, kAgrupado + kGrupo},
        {"superuser, every filter in its order", todos(), kRaizu, kTotalTabela, kTotalConsulta + " WHERE " + filtroTodos,
         kAgrupado + " WHERE " + filtroTodos + kGrupo},
        {"links in the business base: every statement joins them", {}, kMesmaBase, kTotalTabela + juncao(),
         consultaMesmaBase, kAgrupado + juncao() + kGrupo},
        {"links in the business base and a chosen administrator: the join stays", soAdm("01"), kMesmaBase,
         kTotalTabela + juncao(), consultaMesmaBase + " AND   VW.Adm_Codigo_Admin = '01'",
         kAgrupado + juncao() + " AND   VW.Adm_Codigo_Admin = '01'" + kGrupo},
        {"links apart: the list narrows the filtered counts, not the whole", {}, kSeparada, kTotalTabela,
         kTotalConsulta + " WHERE   VW.Adm_Codigo_Admin IN ('01','02')",
         kAgrupado + " WHERE   VW.Adm_Codigo_Admin IN ('01','02')" + kGrupo},
        {"links apart, a user linked to none: no administrator", {}, kSemAdm, kTotalTabela,
         kTotalConsulta + " WHERE   VW.Adm_Codigo_Admin IN (NULL)", kAgrupado + " WHERE   VW.Adm_Codigo_Admin IN (NULL)" + kGrupo},
        {"links apart and a chosen administrator: the code replaces the list", soAdm("02"), kSeparada, kTotalTabela,
         kTotalConsulta + " WHERE   VW.Adm_Codigo_Admin = '02'", kAgrupado + " WHERE   VW.Adm_Codigo_Admin = '02'" + kGrupo},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(manual::sqlTotalTabela(c.restricao, cs()), c.totalTabela);
        EXPECT_EQ(manual::sqlTotalConsulta(c.filtro, c.restricao, cs()), c.totalConsulta);
        // Passing a table total of 10 and a query total of 4 makes the shares in kAgrupado.
        EXPECT_EQ(manual::sqlAgrupado(c.filtro, c.restricao, 10, 4, cs()), c.agrupado);
    }
}

// The print's filter: its own alias and status column, " AND " only between conditions (the
// period counts as one), the user's administrators as the search restricts them.
TEST_P(ConsultaEstatisticoTest, TextosDaImpressao)
{
    // The print always links the view to the administrators. Any filter comes after it, preceded
    // by " AND ".
    const QString ligacao = " WHERE CORREC.Adm_Codigo_Admin = ADMIN.Adm_Codigo_Admin ";
    const QString inicio = "SELECT CORREC.Usuario_Incl, CORREC.just_codigo, CORREC.just_desc, ADMIN.Adm_Nome_Administradora"
                           " , CORREC.TCon_Tipo_Conciliacao, CORREC.ValorValido  FROM VW_CONCIL_AGRUPADA CORREC,"
                           " CNC_Administradora ADMIN"
        + nolock() + ligacao;
    const QString ordem = " ORDER BY CORREC.Usuario_Incl, ADMIN.Adm_Nome_Administradora, CORREC.just_desc";
    const QString tabela = "SELECT COUNT(*) AS TotalTabela FROM VW_CONCIL_AGRUPADA CORREC";
    const QString consulta = "SELECT COUNT(*) AS TotalConsulta FROM VW_CONCIL_AGRUPADA CORREC  WHERE ";
    // In the print, same-base links are an IN subquery rather than a join. They also narrow
    // TotalTabela, even when an administrator is chosen.
    const QString links = " CORREC.Adm_Codigo_Admin IN (SELECT USU.Adm_Codigo_Admin FROM CNC_Usuario_Admin USU" + nolock()
        + " WHERE UPPER(USU.usu_nome_usuario) = UPPER('O''Neil'))";
    // A period with a status and nothing else. The period counts as one condition, so a single "
    // AND " sits between the two.
    FiltroEstatistico periodoEStatus;
    periodoEStatus.bPeriodo = true;
    periodoEStatus.dtInicial = kDe;
    periodoEStatus.dtFinal = kAte;
    periodoEStatus.sConc = QStringLiteral("CM");

    const struct {
        const char* caso;
        FiltroEstatistico filtro;
        RestricaoEstatistico restricao;
        QString filtroR, totalTabela;
    } casos[] = {
        {"superuser, nothing chosen", {}, kRaizu, " ", tabela},
        {"every filter", todos(), kRaizu,
         "  CORREC.Adm_Codigo_Admin = '0''1' AND  CORREC.Loj_Numero_Loja = 11 AND  CORREC.Usuario_Incl = 'O''Neil' AND "
         " CORREC.just_codigo = 2 AND  "
             + entre("CORREC.Conc_Data_Transacao") + " AND  CORREC.Status_Conciliacao = 'DV'",
         tabela},
        {"the period first, then the status", periodoEStatus, kRaizu,
         "   " + entre("CORREC.Conc_Data_Transacao") + " AND  CORREC.Status_Conciliacao = 'CM'", tabela},
        {"links in the business base", {}, kMesmaBase, " " + links, tabela + " WHERE" + links},
        {"links apart, a user linked to none", {}, kSemAdm, "  CORREC.Adm_Codigo_Admin IN (NULL)", tabela},
        {"a chosen administrator replaces the links", soAdm("01"), kMesmaBase, "  CORREC.Adm_Codigo_Admin = '01'",
         tabela + " WHERE" + links},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(manual::filtroRelatorioJustificativas(c.filtro, c.restricao, cs()), c.filtroR);
        EXPECT_EQ(manual::sqlRelatorioTotalTabela(c.restricao, cs()), c.totalTabela);
        // A filter of blanks only means no condition. Then the filtered count is expected empty
        // and the statement has no " AND ".
        const bool nada = c.filtroR.trimmed().isEmpty();
        EXPECT_EQ(manual::sqlRelatorioTotalConsulta(c.filtro, c.restricao, cs()), nada ? QString() : consulta + c.filtroR);
        EXPECT_EQ(manual::sqlRelatorioJustificativas(c.filtro, c.restricao, cs()),
                  inicio + (nada ? QString() : QStringLiteral(" AND ")) + c.filtroR + ordem);
    }
}

// A store or justification that is no number stops the texts before any is sent.
TEST_P(ConsultaEstatisticoTest, NumeroQueNaoENumeroRecusado)
{
    FiltroEstatistico loja;
    // A store and a justification that aren't plain numbers. Each builder must throw RunTimeError
    // instead of returning text.
    loja.sLoja = QStringLiteral("11 OR 1=1");
    FiltroEstatistico just;
    just.sJust = QStringLiteral("2)--");
    for (const FiltroEstatistico& f : {loja, just}) {
        EXPECT_THROW(manual::sqlTotalConsulta(f, kRaizu, cs()), RunTimeError);
        EXPECT_THROW(manual::sqlRelatorioJustificativas(f, kRaizu, cs()), RunTimeError);
    }
}

// These connection strings add a version suffix and catalog or user details. They differ in
// provider like the other suite's.
INSTANTIATE_TEST_SUITE_P(Dialetos, ConsultaEstatisticoTest,
                         ::testing::Values("Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=conc",
                                           "Provider=MSDAORA.1;Data Source=conc;User ID=u"));

// The nine formulas: the share with a point before its fraction, the names of the chosen
// combos quoted in their own slots, the period in words.
TEST(FormulasJustificativas, ValoresENomes)
{
    FiltroEstatistico f;
    f.bPeriodo = true;
    f.dtInicial = kDe;
    f.dtFinal = kAte;
    // Only the administrator, store and status names are set. Indexes 4 and 6 are therefore absent
    // from the expected formulas.
    const manual::NomesEstatistico nomes{QStringLiteral("Cartão D'Ávila"), {}, QStringLiteral("Matriz"), {},
                                         QStringLiteral("Conciliado Manualmente")};
    // The system name comes out uppercased. A query total of 2 out of 3 gives 2 * 100 / 3 =
    // 66.6666666666667. The quote in the administrator's name is doubled, and the period is
    // written dd/MM/yyyy.
    const std::vector<std::pair<int, QString>> esperadas = {
        {0, "sistema = 'ZWQ - TALVORA'"},
        {1, "porcentagemConsulta = 66.6666666666667"},
        {2, "qtdConsulta = 2"},
        {3, "FiltroAdmin = 'Cartão D''Ávila'"},
        {5, "FiltroLoja = 'Matriz'"},
        {7, "FiltroConc = 'Conciliado Manualmente'"},
        {8, "FiltroPeriodo = 'DE 05/03/2024, ATÉ 07/03/2024'"},
    };
    EXPECT_EQ(manual::formulasRelatorioJustificativas(f, nomes, 3, 2, QStringLiteral("ZWQ - Talvora")), esperadas);

    // With no filters and no names, only indexes 0 to 2 remain. A query total of 0 makes the share
    // 0 rather than a fraction.
    const auto semFiltros = manual::formulasRelatorioJustificativas({}, {}, 4, 0, QStringLiteral("x"));
    ASSERT_EQ(semFiltros.size(), 3u);
    EXPECT_EQ(semFiltros[1].second, QStringLiteral("porcentagemConsulta = 0"));
}
