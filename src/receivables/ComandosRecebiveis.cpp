/*
 * Builds the command texts the receivables details run. Texts and codes go through fnAspas and
 * numbers through fnNumeroSQL, and argumentos joins the arguments with the blanks the command log
 * shows. A date box that must hold a date goes through dataDaCaixa, which throws run-time error 13
 * before any text is returned; a looser date text goes through fnDataTexto, which lets it pass as
 * typed.
 */
#include "receivables/ComandosRecebiveis.h"

#include "platform/error/RunTimeError.h"
#include "shell/data/ConfigConexao.h"
#include "shell/regional/Regional.h"
#include "shell/sql/FuncSQL.h"

#include <QStringList>

namespace recebiveis::comando {

namespace {

// Used both for QDateTime arguments and for date boxes already read by dataDaCaixa, so every day
// argument has the same quoted form.
QString dia(const QDateTime& data)
{
    return fnAspas(regional::formatDate(data, QStringLiteral("dd/mm/yyyy")));
}

// The arguments after the procedure's name, each after its separator.
QString argumentos(const QString& separador, const QStringList& valores)
{
    // join puts the separator only between values, so five values get four separators and the
    // first follows the procedure's name and its trailing blank.
    return valores.join(separador);
}

// The box is trimmed before reading, and an empty or unreadable text stops the build with error 13
// instead of yielding a command with no date.
QDateTime dataDaCaixa(const QString& texto)
{
    const std::optional<QDateTime> data = regional::paraData(regional::apara(texto));
    if (!data)
        throw RunTimeError(13, QStringLiteral("recebiveis"), QStringLiteral("Type mismatch"));
    return *data;
}

} // namespace

QString fnDataTexto(const QString& texto)
{
    const std::optional<QDateTime> data = regional::paraData(texto);
    // No trimming, and no error: a text that does not read as a date reaches precGrid or recGrid
    // unchanged, to be quoted as typed.
    return data ? regional::formatDate(*data, QStringLiteral("dd/mm/yyyy")) : texto;
}

QString precGrid(const QString& adm, const QString& loja, const QString& numeroRO, const QString& dataRO,
                 const QString& dataPag)
{
    return QStringLiteral("CNC_CONS_PREC_GRID ")
        + argumentos(QStringLiteral("        , "), {fnAspas(adm), fnNumeroSQL(loja), fnAspas(numeroRO),
                                                   fnAspas(fnDataTexto(dataRO)), fnAspas(fnDataTexto(dataPag))});
}

QString ajGrid(const QString& dataPagReal, const QString& adm, const QString& numeroRV, const QString& dataRO,
               const QString& dataPag, const QString& loja)
{
    // Only a trimmed text that reads as a date selects the fixed-payment variant, whose first
    // argument is that day followed by ", ".
    const std::optional<QDateTime> real = regional::paraData(regional::apara(dataPagReal));
    const QString inicio = real ? QStringLiteral("CNC_CONS_AJ_GRID_PAG_FIXA ") + dia(*real) + QStringLiteral(", ")
                                : QStringLiteral("CNC_CONS_AJ_GRID ");
    // left then leftJustified: "123" becomes "123" plus nine blanks, and a 15-character number
    // keeps its first 12.
    const QString rv = numeroRV.left(12).leftJustified(12, u' ');
    return inicio + QStringLiteral("           ")
        + argumentos(QStringLiteral("         , "), {fnAspas(adm), fnAspas(rv), dia(dataDaCaixa(dataRO)),
                                                     dia(dataDaCaixa(dataPag)), fnNumeroSQL(loja), QStringLiteral("NULL")});
}

QString sqlTransacoesPrevisao(const QString& adm, const QString& numeroRO, const QString& loja, const QString& dataRO,
                              const QString& dataPag, const QString& cs)
{
    // The date comparisons come from fnSQLCondicaoData, so their form follows the dialect of cs;
    // both date boxes may throw error 13.
    return QStringLiteral("          SELECT distinct vw.*") + QStringLiteral("  FROM VW_CONCIL_GRID_PREC vw")
        + QStringLiteral(" WHERE vw.adm_codigo_admin = ") + fnAspas(adm)
        + QStringLiteral("   AND vw.cdet_numero_rv = ") + fnAspas(regional::apara(numeroRO))
        + QStringLiteral("   AND vw.loj_numero_loja = ") + fnNumeroSQL(loja) + QStringLiteral("   AND ")
        + fnSQLCondicaoData(cs, QStringLiteral("vw.cdet_data_rv"), dataDaCaixa(dataRO), QStringLiteral("="), false)
        + QStringLiteral("   AND ")
        + fnSQLCondicaoData(cs, QStringLiteral("vw.cdet_data_pag_rv"), dataDaCaixa(dataPag), QStringLiteral("="), false)
        + QStringLiteral(" ORDER BY vw.conc_data_transacao");
}

QString recGrid(const QString& adm, const QString& loja, const QString& dataPag, const QString& banco)
{
    return QStringLiteral("CNC_CONS_REC_GRID ")
        + argumentos(QStringLiteral("       , "),
                     {fnAspas(adm), fnNumeroSQL(loja), fnAspas(fnDataTexto(dataPag)), fnNumeroSQL(banco)});
}

QString cmanRec(const QString& adm, const QDateTime& dataPag, const QString& loja)
{
    return QStringLiteral("CNC_CONS_CMAN_REC ")
        + argumentos(QStringLiteral("       , "), {fnAspas(adm), dia(dataPag), fnNumeroSQL(loja)});
}

QString precRecebimento(const QDateTime& data, const QString& adm, const QString& lojas, const QString& banco)
{
    // fnNumeroSQL is called on each store only for its check, and its result is dropped; the list
    // goes into IN(...) as given.
    for (const QString& loja : lojas.split(u','))
        fnNumeroSQL(loja);
    return QStringLiteral("CNC_CONS_PREC_RECEBIMENTO ")
        + argumentos(QStringLiteral("              , "), {dia(data), dia(data), fnAspas(adm),
                                                          QStringLiteral("IN(") + lojas + QStringLiteral(")"),
                                                          fnNumeroSQL(banco)});
}

QString precLoja(const QString& produto, const QString& adm, const QString& loja, const QDateTime& dataPagamento,
                 const QDateTime& dataTransacao)
{
    return QStringLiteral("CNC_CONS_PREC_LOJA ")
        + argumentos(QStringLiteral("       , "), {fnAspas(produto), fnAspas(adm), fnNumeroSQL(loja), dia(dataPagamento),
                                                   dia(dataTransacao)});
}

} // namespace recebiveis::comando
