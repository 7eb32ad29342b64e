/*
 * Builds the command texts of the accounting data from the form's values, joining each procedure
 * name with its positional arguments through cadastro::comando and Arg. Stores, days, rates and
 * interest are parsed here with the regional rules and checked against the width of their column
 * before any command text exists, so the helpers throw RunTimeError from kOrigem and no partial
 * result is returned. cmdsGravacao puts the whole save in order: the main record, then, in an
 * alteration, the removal of the instalment rows, then one insert per instalment row. Argument
 * order matters because every procedure takes its values by position.
 */
#include "accounting/ComandosContabeis.h"

#include "accounting/EntradaContabil.h"
#include "platform/error/RunTimeError.h"
#include "shell/cadastro/ComandoCadastro.h"
#include "shell/regional/Regional.h"

#include <cmath>
#include <limits>

namespace contabil {

using cadastro::Arg;
using cadastro::comando;

namespace {

// The origin named by every error raised in this file.
const QString kOrigem = QStringLiteral("frm_Cad_DCon_1");

// Type mismatch (13) and overflow (6), as the conversion of a typed value fails.
[[noreturn]] void naoNumerico(const QString& campo, const QString& texto)
{
    throw RunTimeError(13, kOrigem, QStringLiteral("%1 não é um número: %2").arg(campo, texto));
}

[[noreturn]] void foraDoLimite(const QString& campo, const QString& texto)
{
    throw RunTimeError(6, kOrigem, QStringLiteral("%1 ultrapassa o valor permitido: %2").arg(campo, texto));
}

Arg data(const QDate& valor)
{
    return Arg::texto(dataComando(valor));
}

// The trimmed text must parse whole as a base-10 integer, so " 007 " gives 7, while "12,5" and an
// empty store both raise error 13 because there is no rounding or empty default here.
qint64 inteiro(const QString& texto, const char* campo)
{
    bool ok = false;
    const qint64 valor = regional::apara(texto).toLongLong(&ok);
    if (!ok)
        naoNumerico(QString::fromUtf8(campo), texto);
    return valor;
}

Arg loja(const QString& texto)
{
    return Arg::numero(inteiro(texto, "A loja"));
}

// A day box as a whole number of the servers' INTEGER (an empty box is 0): its value
// rounded half to even.
Arg dia(const QString& texto, const QString& campo)
{
    // Unlike the store, an empty day box is no error and is sent as 0.
    if (regional::apara(texto).isEmpty())
        return Arg::numero(0);
    const auto valor = regional::paraNumero(texto);
    if (!valor || !std::isfinite(*valor))
        naoNumerico(campo, texto);
    // Under the default rounding mode nearbyint rounds halves to even, so "2,5" sends 2 and "3,5"
    // sends 4; no 1 to 31 check is made here, only the qint32 range below.
    const double redondo = std::nearbyint(*valor);
    // The range is checked after rounding, so a value just past the qint32 limit that rounds back
    // inside it still passes.
    if (redondo < double(std::numeric_limits<qint32>::min()) || redondo > double(std::numeric_limits<qint32>::max()))
        foraDoLimite(campo, texto);
    return Arg::numero(qint64(redondo));
}

// An amount of a column NUMERIC(p, 2), with `inteiros` = p - 2 whole digits, in cents. A
// text shown or typed with the decimal comma ("1.234,50"); an empty text is 0.
qint64 centavos(const QString& texto, int inteiros, const QString& campo)
{
    if (regional::apara(texto).isEmpty())
        return 0;
    const auto valor = regional::paraNumero(texto);
    if (!valor || !std::isfinite(*valor))
        naoNumerico(campo, texto);
    // The value is scaled to cents and rounded half away from zero, so "1,5" gives 150 and
    // "-0,005" gives -1 rather than 0.
    const double emCentavos = std::round(*valor * 100.0);
    // The limit is 10^(inteiros+2) cents on the absolute value, so negatives are held to the same
    // width; with inteiros 13, "9.999.999.999.999,99" (999999999999999 cents) passes and
    // "10.000.000.000.000,00" (10^15) fails with error 6.
    if (std::fabs(emCentavos) >= std::pow(10.0, inteiros + 2))
        foraDoLimite(campo, texto);
    return qint64(emCentavos);
}

// The rates of a fee row, the grid's columns in order: the fee in a NUMERIC(15,2), the
// percentages in NUMERIC(9,2).
std::vector<Arg> taxas(const QStringList& celulas, const QString& linha)
{
    static const char* const colunas[] = {"Tarifa (R$)", "Desconto (%)", "Advaloren (%)", "Advaloren2 (%)", "Adv.c/Juros (%)"};
    std::vector<Arg> args;
    // Column 0, the fee, allows 13 whole digits and the four percentages allow 7; a row shorter
    // than five cells yields empty texts through value(), which become 0.
    for (int c = 0; c < 5; ++c)
        args.push_back(Arg::decimal(centavos(celulas.value(c), c == 0 ? 13 : 7,
                                             QStringLiteral("%1 da linha %2").arg(QString::fromUtf8(colunas[c]), linha))));
    return args;
}

// The three formula values of the kinds of sale, by formula.
std::vector<Arg> valoresFormula(const TelaContabil& t)
{
    // Each case returns exactly three values so that the argument count of the save never varies
    // with the formula.
    switch (t.formula.unicode()) {
    case u'S':
        // Only the weekday values go without parsing, as TelaContabil already holds them.
        return {Arg::numero(t.diaSemana), Arg::numero(t.diaSemanaCJuros), Arg::numero(t.diaSemanaSJuros)};
    case u'P':
        return {dia(t.diaMesDRec, QStringLiteral("Dia (Rotativo / Pró-rata)")),
                dia(t.diaMesDRecCJuros, QStringLiteral("Dia (Parcelado Administradora)")),
                dia(t.diaMesDRecSJuros, QStringLiteral("Dia (Parcelado Lojista)"))};
    case u'K':
    // Formulas K and C share the three cut-off boxes.
    case u'C':
        return {dia(t.diaCorte, QStringLiteral("Corte (Rotativo / Pró-rata)")),
                dia(t.diaCorteCJuros, QStringLiteral("Corte (Parcelado Administradora)")),
                dia(t.diaCorteSJuros, QStringLiteral("Corte (Parcelado Lojista)"))};
    default:
        // Any other formula sends three zeros.
        return {Arg::numero(0), Arg::numero(0), Arg::numero(0)};
    }
}

} // namespace

QString dataComando(const QDate& valor)
{
    return valor.toString(QStringLiteral("dd/MM/yyyy"));
}

QString cmdLocaliza(const QString& adm, const QString& lojaTexto, const QString& prod, const QDate& inicial, const QDate& final)
{
    // Here the store goes as the text of the parsed number (" 007 " becomes "7"), whereas
    // cmdParcelas and the others pass it as a number.
    return comando(QStringLiteral("CNC_CONS_DCONT"), {Arg::texto(adm), Arg::texto(QString::number(inteiro(lojaTexto, "A loja"))),
                                                      Arg::texto(prod), data(inicial), data(final)});
}

QString cmdParcelas(const QString& adm, const QString& lojaTexto, const QString& prod, const QDate& inicial, const QDate& final)
{
    return comando(QStringLiteral("CNC_CONS_DCPARC"), {Arg::texto(adm), loja(lojaTexto), Arg::texto(prod), data(inicial), data(final)});
}

QString cmdExclui(const QString& prod, const QString& adm, const QString& lojaTexto, const QDate& inicial, const QDate& final,
                  bool hierarquia)
{
    std::vector<Arg> args{Arg::texto(prod), Arg::texto(adm), loja(lojaTexto), data(inicial), data(final)};
    // The flag is a trailing 1 that exists only when asked for; without it the procedure receives
    // five arguments.
    if (hierarquia)
        args.push_back(Arg::numero(1));
    return comando(QStringLiteral("SP_CNC_DADOS_CONTABEIS_EXC"), args);
}

QString cmdIntervalo(const QString& adm, const QString& lojaTexto, const QString& prod, const QDate& inicial,
                     const QDate& final, const QDate& ignoraInicial, const QDate& ignoraFinal)
{
    std::vector<Arg> args{Arg::texto(adm), Arg::texto(QString::number(inteiro(lojaTexto, "A loja"))), Arg::texto(prod),
                          data(inicial), data(final)};
    // Both dates must be valid to exclude the replaced record; a single valid date adds nothing,
    // so the search then covers every period.
    if (ignoraInicial.isValid() && ignoraFinal.isValid()) {
        args.push_back(data(ignoraInicial));
        args.push_back(data(ignoraFinal));
    }
    return comando(QStringLiteral("CNC_CONS_DCONT_INTERVALO"), args);
}

QString cmdLimiteAnterior(const QString& prod, const QString& adm, const QString& lojaTexto, const QDate& inicial)
{
    return comando(QStringLiteral("CNC_CONS_DCONT_LIMITE_ANT"), {Arg::texto(prod), Arg::texto(adm), loja(lojaTexto), data(inicial)});
}

QString cmdLimitePosterior(const QString& prod, const QString& adm, const QString& lojaTexto, const QDate& final)
{
    return comando(QStringLiteral("CNC_CONS_DCONT_LIMITE_POS"), {Arg::texto(prod), Arg::texto(adm), loja(lojaTexto), data(final)});
}

QString cmdReplica(const QString& prod, const QString& adm, const QString& lojaTexto, const QDate& inicial,
                   const QDate& final, const QString& lojas)
{
    return comando(QStringLiteral("SP_CNC_DCON_REPLICA"),
                   {Arg::texto(prod), Arg::texto(adm), loja(lojaTexto), data(inicial), data(final), Arg::texto(lojas)});
}

QStringList cmdsGravacao(const TelaContabil& t, bool inclusao, const QString& lojaTexto, const QString& usuario)
{
    const QString rotativo = QStringLiteral("Rotativo / Pró-rata");
    // The numeric check comes first because diasRotativo gives no value for both a non-number and
    // an out-of-range count; this way "abc" raises 13 and "300" raises 6.
    if (!regional::paraNumero(t.dataRec))
        naoNumerico(rotativo, t.dataRec);
    const auto dias = diasRotativo(t.dataRec);
    if (!dias)
        foraDoLimite(rotativo, t.dataRec);
    // Row 0 of the fee grid is the cash row; only its fee, discount and first ad valorem rate
    // enter the main command, though all five cells are validated.
    const std::vector<Arg> caixa = taxas(t.tarifas.value(0), QStringLiteral("A Vista"));
    const Arg formula = Arg::texto(QString(t.formula));
    std::vector<Arg> args{Arg::texto(t.prod), Arg::texto(t.adm), loja(lojaTexto), data(t.inicial), data(t.final),
                          caixa.at(0), caixa.at(1), caixa.at(2), formula, Arg::numero(*dias),
                          Arg::texto(t.contasCredito), Arg::texto(t.contasDebito), Arg::texto(usuario)};
    // The alteration's timestamp sits between the user and the formula arguments, which shifts
    // every later position by one.
    if (!inclusao)
        args.push_back(Arg::texto(t.dataHoraAltr));
    // The formula letter is repeated before the administrator and the retailer instalment days.
    args.insert(args.end(), {formula, dia(t.dataRecCJuros, QStringLiteral("Parcelado Administradora")), formula,
                             dia(t.dataRecSJuros, QStringLiteral("Parcelado Lojista"))});
    const auto formulaValores = valoresFormula(t);
    args.insert(args.end(), formulaValores.begin(), formulaValores.end());
    // The interest uses the 7-whole-digit limit and is passed through Arg::centavos, unlike the
    // rates, which use Arg::decimal.
    args.insert(args.end(), {Arg::centavos(centavos(t.juros, 7, QStringLiteral("Juros por Atraso no Pagamento"))),
                             dia(t.dataRec2, QStringLiteral("Dia (Rotativo / Pró-rata)")),
                             dia(t.dataRecCJuros2, QStringLiteral("Dia (Parcelado Administradora)")),
                             dia(t.dataRecSJuros2, QStringLiteral("Dia (Parcelado Lojista)"))});

    QStringList comandos{comando(inclusao ? QStringLiteral("SP_CNC_DADOS_CONTABEIS_INC") : QStringLiteral("SP_CNC_DADOS_CONTABEIS_ALT"), args)};
    // In an alteration the old instalment rows are removed after the main update, so rows deleted
    // from the grid are not left in the base before the current ones are inserted.
    if (!inclusao)
        comandos << comando(QStringLiteral("SP_CNC_DCON_PARC_EXC"),
                            {Arg::texto(t.prod), Arg::texto(t.adm), loja(lojaTexto), data(t.inicial), data(t.final)});
    // Grid row i holds i + 1 instalments, so row 1 is inserted as instalment 2 and errors name it
    // "linha 2".
    for (int i = 1; i < t.tarifas.size(); ++i) {
        std::vector<Arg> parcela{Arg::texto(t.prod), Arg::texto(t.adm), loja(lojaTexto), Arg::numero(i + 1), data(t.inicial),
                                 data(t.final)};
        const std::vector<Arg> linha = taxas(t.tarifas.at(i), QString::number(i + 1));
        parcela.insert(parcela.end(), linha.begin(), linha.end());
        comandos << comando(QStringLiteral("SP_CNC_DCON_PARC_INC"), parcela);
    }
    return comandos;
}

} // namespace contabil
