/*
 * Reads the keys of the current synthetic row into a FiltroAjustes2 and writes the drill-down
 * query from them. Each month text becomes the first day of its month through fnInicioMes.
 * sqlAjustes2 then spans each month from that first day to the last day that fnFimMes gives,
 * adjustments with time and payments as whole days.
 */
#include "adjustments/ConsultaAjustes2.h"

#include "platform/error/RunTimeError.h"
#include "shell/data/ConfigConexao.h"
#include "shell/sql/FuncSQL.h"

namespace {

const QString kOrigem = QStringLiteral("frmAjustes2");

RunTimeError tipoIncompativel()
{
    return RunTimeError(13, kOrigem, QStringLiteral("Type mismatch"));
}

QVariant chave(const ado::Recordset& rs, const QString& campo)
{
    // A Null key raises error 94 before any conversion, so a missing key never reaches the query
    // as empty text.
    const QVariant valor = rs.field(campo);
    if (valor.isNull())
        throw RunTimeError(94, kOrigem, QStringLiteral("Invalid use of Null"));
    return valor;
}

// A part of the month text as a whole number: digits only, nothing around them.
int parte(const QString& mes, int inicio, int tamanho)
{
    const QString texto = mes.mid(inicio, tamanho);
    // Exactly tamanho characters are required, all digits. For example, "YYYY/7" leaves only one
    // character for the month and raises error 13, as would a sign or a blank.
    bool ok = texto.size() == tamanho;
    for (const QChar c : texto)
        ok = ok && c.isDigit();
    if (!ok)
        throw tipoIncompativel();
    return texto.toInt();
}

QString entreDatas(const QString& cs, const QString& coluna, const QDate& inicio, bool comHora)
{
    return fnSQLEntreDatas(cs, coluna, QDateTime(inicio, QTime(0, 0)), QDateTime(fnFimMes(inicio), QTime(0, 0)), comHora);
}

} // namespace

QDate fnInicioMes(const QString& mes)
{
    // The positions are zero-based: 0 to 3 for the year and 5 to 6 for the month. A month of 00 or
    // 13 makes an invalid date and raises error 13.
    const QDate inicio(parte(mes, 0, 4), parte(mes, 5, 2), 1);
    if (!inicio.isValid())
        throw tipoIncompativel();
    return inicio;
}

QDate fnFimMes(const QDate& inicio)
{
    // One month after the first day, less one day, is the last day. For example, from the first of
    // February in a leap year, the first of March minus one day is the 29th.
    const QDate seguinte = inicio.addMonths(1);
    return QDate(seguinte.year(), seguinte.month(), 1).addDays(-1);
}

FiltroAjustes2 fnFiltroLinhaSintetica(const ado::Recordset& rs)
{
    FiltroAjustes2 f;
    f.adm = chave(rs, QStringLiteral("Adm_Codigo_Admin")).toString();
    bool ok = false;
    // The store must convert to a whole number, because sqlAjustes2 writes it bare. Text such as
    // "abc" raises error 13.
    f.loja = chave(rs, QStringLiteral("Loj_Numero_Loja")).toLongLong(&ok);
    if (!ok)
        throw tipoIncompativel();
    f.tipo = chave(rs, QStringLiteral("TA_Codigo")).toString();
    f.mesMov = fnInicioMes(chave(rs, QStringLiteral("MES_MOV")).toString());
    f.mesPag = fnInicioMes(chave(rs, QStringLiteral("MES_PAG")).toString());
    return f;
}

QString sqlAjustes2(const FiltroAjustes2& f, const QString& cs)
{
    return QStringLiteral("          SELECT aj.*") + QStringLiteral("  FROM VW_AJUSTES_GRID aj")
        + QStringLiteral(" WHERE aj.Adm_Codigo_Admin = ") + fnAspas(f.adm)
        + QStringLiteral("   and Loj_Numero_Loja = ") + QString::number(f.loja)
        + QStringLiteral("   and TA_Codigo = ") + fnAspas(f.tipo)
        + QStringLiteral("   and ") + entreDatas(cs, QStringLiteral("Aj_Data_Ajuste"), f.mesMov, true)
        + QStringLiteral("   and ") + entreDatas(cs, QStringLiteral("DATA_PAGAMENTO"), f.mesPag, false)
        + QStringLiteral(" ORDER BY Aj_Data_Ajuste ");
}
