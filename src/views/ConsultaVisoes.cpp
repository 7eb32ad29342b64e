/*
 * Builds the SQL text of the management views from a FiltroVisao: each sql function streams pieces
 * into a Texto, which joins them with single blanks. The administrator restriction is asked for
 * once per alias through restricaoDe. Its FROM part is glued onto the table list or join condition
 * it follows, and its WHERE part is added as an AND term. Dialect-dependent pieces (year, month,
 * null to zero, date comparison) come from the FuncSQL helpers given the connection string.
 */
#include "views/ConsultaVisoes.h"

#include "shell/data/ConfigConexao.h"
#include "shell/sql/FuncSQL.h"

#include <QDateTime>
#include <QStringList>

namespace visoes {

namespace {

// A statement being written: pieces joined by one blank.
class Texto {
public:
    // Pieces are appended as they are, with no quoting here, so values arrive already passed
    // through fnAspas or as numbers.
    Texto& operator<<(const QString& peca)
    {
        m_pecas << peca;
        return *this;
    }
    Texto& operator<<(const char* peca) { return *this << QString::fromUtf8(peca); }
    // Example: pieces "WHERE", "a =" and "'1'" give "WHERE a = '1'"; a piece that brings its own
    // trailing blank yields a doubled blank.
    QString texto() const { return m_pecas.join(QLatin1Char(' ')); }

private:
    QStringList m_pecas;
};

QString ano(const QDate& data)
{
    return QStringLiteral("%1").arg(data.year(), 4, 10, QLatin1Char('0'));
}

// The restriction's FROM entry glued to the piece it follows.
QString com(const QString& peca, const RestricaoAdm& r)
{
    // No blank is inserted, so a non-empty r.from continues the piece directly, and an empty one
    // leaves it unchanged.
    return peca + r.from;
}

void restringe(Texto& t, const RestricaoAdm& r)
{
    if (!r.where.isEmpty())
        t << "AND" << r.where;
}

// The conditions on the forecasts: "WHERE" before the first, "AND" before the others.
void filtrosPagamento(Texto& t, const FiltroVisao& f, const QString& lojas)
{
    // ligacao records whether WHERE has been written yet. With no administrator, stores "1,2" and
    // no restriction, the result is "WHERE PRec.Loj_Numero_Loja IN ( 1,2 )"; with an administrator
    // the store test is joined by AND.
    QString ligacao = QStringLiteral("WHERE");
    if (!f.adm.isEmpty()) {
        t << "WHERE PRec.Adm_Codigo_Admin =" << fnAspas(f.adm);
        ligacao = QStringLiteral("AND");
    }
    if (!lojas.isEmpty()) {
        t << ligacao << "PRec.Loj_Numero_Loja IN (" << lojas << ")";
        ligacao = QStringLiteral("AND");
    }
    const RestricaoAdm r = f.restricaoDe(QStringLiteral("PRec"));
    if (!r.where.isEmpty())
        t << ligacao << r.where;
}

// Every condition starts with AND, so the caller must already have written a WHERE.
void admELojas(Texto& t, const FiltroVisao& f, const char* alias, const QString& lojas)
{
    if (!f.adm.isEmpty())
        t << QStringLiteral("AND %1.Adm_Codigo_Admin =").arg(QLatin1String(alias)) << fnAspas(f.adm);
    if (!lojas.isEmpty())
        t << QStringLiteral("AND %1.Loj_Numero_Loja IN (").arg(QLatin1String(alias)) << lojas << ")";
}

QString lojaSo(const FiltroVisao& f)
{
    return f.loja ? QString::number(*f.loja) : QString();
}

} // namespace

QString FiltroVisao::lojasOuLoja() const
{
    // No store chosen gives "", so callers write no store condition; a store with nothing listed
    // below it gives just its number.
    if (!loja)
        return {};
    return listaLojas.isEmpty() ? QString::number(*loja) : listaLojas;
}

RestricaoAdm FiltroVisao::restricaoDe(const QString& alias) const
{
    return restricao ? restricao(alias) : RestricaoAdm{};
}

QString sqlPosicaoContasRec(const FiltroVisao& f, const QString&)
{
    // The base date is written once as a quoted dd/MM/yyyy literal and is used both in the
    // adjustments sub-select and in the outer query.
    const QString d = fnAspas(f.data.toString(QStringLiteral("dd/MM/yyyy")));
    const RestricaoAdm r = f.restricaoDe(QStringLiteral("Res"));
    Texto t;
    t << "SELECT Res.LOJ_NUMERO_LOJA LOJ_NUMERO_LOJA" << ", Loj.LOJ_NOME_LOJA LOJ_NOME_LOJA"
      << ", SUM(Res.RES_VALOR_BRUTO) Valor_Bruto" << ", SUM(Res.RES_VALOR_LIQUIDO) Valor_Liq"
      << ", SUM(Res.RES_TARIFA) Valor_Tarifa";
    // Without adjustments the column is still there as 0, so the result keeps the same columns.
    // MAX picks the single Aj row joined to each group, because Aj is grouped by the same store
    // and dates.
    t << (f.ajustes ? ", MAX(Aj.Valor_Ajuste) Valor_Ajuste" : ", 0 Valor_Ajuste");
    t << ", Res.Res_Data_Mov" << ", Res.Res_Data_Pag" << "FROM VW_RESUMO_EXP Res" << "INNER JOIN CNC_LOJA Loj";
    const QString loja = QStringLiteral("ON RES.LOJ_NUMERO_LOJA = LOJ.LOJ_NUMERO_LOJA");
    // The restriction's FROM part goes after the last join condition: after the store join without
    // adjustments, after the Aj join otherwise.
    if (!f.ajustes) {
        t << com(loja, r);
    } else {
        t << loja;
        // The adjustments of each store, movement day and payment day, summed once and
        // joined to the groups: a sub-select run for every group would read the whole
        // summary view again for each of them.
        const RestricaoAdm r2 = f.restricaoDe(QStringLiteral("Res2"));
        t << "LEFT OUTER JOIN (SELECT Res2.LOJ_NUMERO_LOJA, Res2.RES_DATA_MOV, Res2.RES_DATA_PAG"
          << ", SUM(RES2.RES_VALOR_LIQUIDO) Valor_Ajuste" << com(QStringLiteral("FROM VW_RESUMO_EXP Res2"), r2)
          << "WHERE Res2.RES_TIPO = 1";
        if (!f.adm.isEmpty())
            t << "AND Res2.Adm_Codigo_Admin =" << fnAspas(f.adm);
        restringe(t, r2);
        // The sub-select repeats the outer date window, so only adjustments open at the base date
        // are summed. RES_TIPO 1 rows feed the adjustments here, and the outer query takes
        // RES_TIPO 0.
        t << "AND Res2.RES_DATA_MOV <=" << d << "AND Res2.RES_DATA_PAG  >" << d
          << "GROUP BY Res2.LOJ_NUMERO_LOJA, Res2.RES_DATA_MOV," << "Res2.RES_DATA_PAG) Aj"
          << "ON Aj.LOJ_NUMERO_LOJA = Res.LOJ_NUMERO_LOJA" << "AND Aj.RES_DATA_MOV = Res.RES_DATA_MOV"
          << com(QStringLiteral("AND Aj.RES_DATA_PAG = Res.RES_DATA_PAG"), r);
    }
    t << "WHERE Res.RES_TIPO = 0" << "AND Res.RES_DATA_MOV <=" << d << "AND Res.RES_DATA_PAG  >" << d;
    if (!f.adm.isEmpty())
        t << "AND Res.Adm_Codigo_Admin =" << fnAspas(f.adm);
    // The store hierarchy list wins over the single store number when it is not empty.
    if (f.loja) {
        if (!f.listaLojas.isEmpty())
            t << "AND Res.LOJ_NUMERO_LOJA IN (" << f.listaLojas << ")";
        else
            t << "AND Res.LOJ_NUMERO_LOJA =" << QString::number(*f.loja);
    }
    restringe(t, r);
    t << "GROUP BY Res.LOJ_NUMERO_LOJA, Loj.LOJ_NOME_LOJA, Res.Res_Data_Mov, Res.Res_Data_Pag"
      << "ORDER BY Res.LOJ_NUMERO_LOJA, Res.Res_Data_Mov, Res.Res_Data_Pag";
    return t.texto();
}

QString sqlSaldoAnoAnterior(const FiltroVisao& f, const QString& cs)
{
    // zero gives the dialect's null-to-zero expression, needed for columns from the left-joined
    // totals, which are null for a year with no credits or adjustments.
    const auto ano_ = [&](const char* x) { return fnSQLAno(cs, QLatin1String(x)); };
    const auto zero = [&](const char* x) { return fnSQLNulo(cs, QLatin1String(x), QStringLiteral("0")); };
    const QString lojas = f.lojasOuLoja();
    Texto t;
    t << "SELECT SUM(Res.Res_Valor_Bruto) Valor_Bruto" << "," << ano_("Res.RES_DATA_MOV") << "Ano_Ant" << ","
      << zero("VL_CRED") << "VALOR_LIQ";
    if (f.ajustes)
        t << ", SUM(Res.Res_Tarifa) Valor_Tarifa" << "," << zero("VL_AJUSTE") << "Valor_Ajuste";
    else
        t << ", SUM(Res.Res_Tarifa) Valor_Tarifa, 0 Valor_Ajuste";
    // Credits are summed per year in the derived table VL_CRED and left-joined on the year, so
    // sales with no credits still give a row.
    t << "FROM VW_RESUMO_EXP Res" << "LEFT OUTER JOIN" << "(" << "SELECT" << ano_("PRec.PREC_DATA_RO") << "ANO"
      << ", SUM(PRec.PRec_Valor_Credito) VL_CRED"
      << com(QStringLiteral("FROM CNC_PREVISAO_RECEBIMENTO PRec"), f.restricaoDe(QStringLiteral("PRec")));
    filtrosPagamento(t, f, lojas);
    t << "GROUP BY" << ano_("PRec.PREC_DATA_RO") << ") VL_CRED" << "ON VL_CRED.ANO =" << ano_("Res.Res_Data_Mov");
    if (f.ajustes) {
        const RestricaoAdm r2 = f.restricaoDe(QStringLiteral("Res2"));
        t << "LEFT OUTER JOIN" << "(" << "SELECT" << ano_("Res2.RES_DATA_MOV") << "ANO"
          << ", SUM(Res2.RES_VALOR_LIQUIDO) VL_AJUSTE" << com(QStringLiteral("FROM VW_RESUMO_EXP Res2, CNC_PRODUTO Prod2"), r2)
          << "WHERE Res2.PROD_CODIGO = Prod2.PROD_CODIGO" << "AND Res2.RES_TIPO = 1" << "AND Prod2.PROD_TIPO_RECEITA <> 'T'";
        admELojas(t, f, "Res2", lojas);
        restringe(t, r2);
        t << "GROUP BY" << ano_("Res2.RES_DATA_MOV") << ") VL_AJUSTE" << "ON VL_AJUSTE.ANO =" << ano_("Res.Res_Data_Mov");
    }
    const RestricaoAdm r = f.restricaoDe(QStringLiteral("Res"));
    // Prod joins in the FROM list after the left joins, with the restriction's FROM glued to it;
    // service-revenue products ('T') are left out. A base date in 2024 keeps movement year 2023.
    t << com(QStringLiteral(", CNC_PRODUTO Prod"), r) << "WHERE" << ano_("Res.RES_DATA_MOV") << "="
      << QString::number(f.data.year() - 1) << "AND Prod.PROD_CODIGO = Res.PROD_CODIGO" << "AND Res.RES_TIPO = 0"
      << "AND Prod.PROD_TIPO_RECEITA <> 'T'";
    admELojas(t, f, "Res", lojas);
    restringe(t, r);
    // VL_CRED and VL_AJUSTE are grouped because they are selected outside an aggregate; each has
    // one value per year, so grouping by them does not split the year.
    t << "GROUP BY" << ano_("Res.RES_DATA_MOV") << "," << zero("VL_CRED");
    if (f.ajustes)
        t << "," << zero("VL_AJUSTE");
    return t.texto();
}

QString sqlSaldoMeses(const FiltroVisao& f, const QString& cs)
{
    const auto ano_ = [&](const char* x) { return fnSQLAno(cs, QLatin1String(x)); };
    const auto mes = [&](const char* x) { return fnSQLMes(cs, QLatin1String(x)); };
    const auto zero = [&](const char* x) { return fnSQLNulo(cs, QLatin1String(x), QStringLiteral("0")); };
    const QString loja = lojaSo(f);
    Texto t;
    t << "SELECT SUM(Res.Res_Valor_Bruto) Valor_Bruto" << ", SUM(Res.Res_Tarifa) Valor_Tarifa" << ","
      << mes("Res.RES_DATA_MOV") << "Mes_Ref" << "," << ano_("Res.RES_DATA_MOV") << "Ano_Ref";
    if (f.ajustes)
        t << "," << zero("VL_CRED") << "Valor_Liq" << "," << zero("VL_AJUSTE") << "Valor_Ajuste";
    else
        t << ", 0 Valor_Ajuste" << "," << zero("VL_CRED") << "Valor_LIQ";
    // Credits are summed per month and year of PREC_DATA_RO and joined on both: March 2024 sales
    // meet March 2024 credits.
    t << "FROM VW_RESUMO_EXP Res" << "LEFT OUTER JOIN ( SELECT SUM(PRec.PRec_Valor_Credito) VL_CRED" << ","
      << mes("PRec.PREC_DATA_RO") << "MES" << "," << ano_("PRec.PREC_DATA_RO") << "ANO"
      << com(QStringLiteral("FROM CNC_PREVISAO_RECEBIMENTO PRec"), f.restricaoDe(QStringLiteral("PRec")));
    filtrosPagamento(t, f, loja);
    t << "GROUP BY" << mes("PRec.PREC_DATA_RO") << "," << ano_("PRec.PREC_DATA_RO") << ") VL_CRED"
      << "ON VL_CRED.ANO =" << ano_("Res.Res_Data_Mov") << "AND" << "VL_CRED.MES =" << mes("Res.Res_Data_Mov");
    if (f.ajustes) {
        const RestricaoAdm r2 = f.restricaoDe(QStringLiteral("Res2"));
        t << "LEFT OUTER JOIN ( SELECT SUM(Res2.RES_VALOR_LIQUIDO) VL_AJUSTE" << "," << mes("Res2.RES_DATA_MOV") << "MES"
          << "," << ano_("Res2.RES_DATA_MOV") << "ANO" << com(QStringLiteral("FROM VW_RESUMO_EXP Res2"), r2)
          << "WHERE Res2.RES_TIPO = 1";
        admELojas(t, f, "Res2", loja);
        restringe(t, r2);
        t << "GROUP BY" << mes("Res2.RES_DATA_MOV") << "," << ano_("Res2.RES_DATA_MOV") << ") VL_AJUSTE"
          << "ON VL_AJUSTE.ANO =" << ano_("Res.Res_Data_Mov") << "AND" << "VL_AJUSTE.MES =" << mes("Res.Res_Data_Mov");
    }
    const RestricaoAdm r = f.restricaoDe(QStringLiteral("Res"));
    t << com(QStringLiteral(", CNC_PRODUTO Prod"), r) << "WHERE Res.RES_TIPO = 0" << "AND Res.Prod_Codigo = Prod.Prod_Codigo"
      << "AND" << ano_("Res.Res_Data_Mov") << "=" << ano(f.data) << "AND Prod.Prod_Tipo_Receita <> 'T'";
    admELojas(t, f, "Res", loja);
    restringe(t, r);
    t << "GROUP BY" << mes("Res.RES_DATA_MOV") << "," << ano_("Res.RES_DATA_MOV") << "," << zero("VL_CRED");
    if (f.ajustes)
        t << "," << zero("VL_AJUSTE");
    // In month order: the running balance adds the months as they come.
    t << "ORDER BY" << mes("Res.RES_DATA_MOV");
    return t.texto();
}

namespace {

// The filters both statements of the totalised services end with.
void filtrosServicos(Texto& t, const FiltroVisao& f, const RestricaoAdm& r)
{
    // IN is used even for one store, since lojasOuLoja yields either the list or a single number.
    // Unchecked adjustments keep only RES_TIPO 0 rows.
    if (!f.adm.isEmpty())
        t << "AND RExp.Adm_Codigo_Admin =" << fnAspas(f.adm);
    if (f.loja)
        t << "AND RExp.Loj_Numero_Loja IN (" << f.lojasOuLoja() << ")";
    if (!f.ajustes)
        t << "AND RExp.Res_Tipo = 0";
    restringe(t, r);
}

} // namespace

QString sqlTarifaAcumulada(const FiltroVisao& f, const QString& cs)
{
    const RestricaoAdm r = f.restricaoDe(QStringLiteral("RExp"));
    Texto t;
    // Counts everything moved before midnight of 1 January of the base year.
    t << "SELECT SUM(RExp.Res_Valor_Liquido) SOMA_TARIFA FROM VW_RESUMO_EXP RExp" << com(QStringLiteral(", CNC_Produto Prod"), r)
      << "WHERE"
      << fnSQLCondicaoData(cs, QStringLiteral("RExp.Res_Data_Mov"), QDateTime(QDate(f.data.year(), 1, 1), QTime(0, 0)),
                           QStringLiteral("<"), false)
      << "AND Prod.Prod_Tipo_Receita = 'T'" << "AND RExp.Prod_Codigo = Prod.Prod_Codigo";
    filtrosServicos(t, f, r);
    return t.texto();
}

QString sqlTotalizadaMeses(const FiltroVisao& f, const QString& cs)
{
    const QString mes = fnSQLMes(cs, QStringLiteral("RExp.Res_Data_Mov"));
    const RestricaoAdm r = f.restricaoDe(QStringLiteral("RExp"));
    Texto t;
    t << "SELECT SUM(RExp.Res_Valor_Bruto) Tot_Bruto" << ", SUM(RExp.Res_Valor_Liquido) Tot_Tarifa" << "," << mes << "Res_Mes"
      << com(QStringLiteral("FROM VW_RESUMO_EXP RExp, CNC_Produto Prod"), r) << "WHERE"
      << fnSQLAno(cs, QStringLiteral("RExp.Res_Data_Mov")) << "=" << ano(f.data) << "AND Prod.Prod_Tipo_Receita  = 'T'"
      << "AND RExp.Prod_Codigo = Prod.Prod_Codigo";
    filtrosServicos(t, f, r);
    // Grouping and ordering by the same month expression gives one row per month, January first.
    t << "GROUP BY" << mes << "ORDER BY" << mes;
    return t.texto();
}

} // namespace visoes
