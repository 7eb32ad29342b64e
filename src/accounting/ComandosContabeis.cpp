#include "accounting/ComandosContabeis.h"

#include "accounting/EntradaContabil.h"
#include "platform/error/RunTimeError.h"
#include "shell/cadastro/ComandoCadastro.h"
#include "shell/regional/Regional.h"

#include <cmath>

namespace contabil {

using cadastro::Arg;
using cadastro::comando;

namespace {

// Type mismatch (13) and overflow (6), as the conversion of a typed value fails.
const QString kOrigem = QStringLiteral("frm_Cad_DCon_1");

Arg data(const QDate& valor)
{
    return Arg::texto(dataComando(valor));
}

qint64 inteiro(const QString& texto, const char* campo)
{
    bool ok = false;
    const qint64 valor = regional::apara(texto).toLongLong(&ok);
    if (!ok)
        throw RunTimeError(13, kOrigem, QStringLiteral("%1 não é um número: %2").arg(QString::fromUtf8(campo), texto));
    return valor;
}

Arg loja(const QString& texto)
{
    return Arg::numero(inteiro(texto, "A loja"));
}

// A day box as a whole number (an empty box is 0): its value rounded half to even.
Arg dia(const QString& texto)
{
    if (regional::apara(texto).isEmpty())
        return Arg::numero(0);
    const auto valor = regional::paraNumero(texto);
    if (!valor || std::fabs(*valor) > 1e9)
        throw RunTimeError(13, kOrigem, QStringLiteral("Os dados não são numéricos: %1").arg(texto));
    return Arg::numero(qint64(std::nearbyint(*valor)));
}

Arg taxa(const QString& celula)
{
    return Arg::decimal(centavosCelula(celula));
}

// The three formula values of the kinds of sale, by formula.
std::vector<Arg> valoresFormula(const TelaContabil& t)
{
    switch (t.formula.unicode()) {
    case u'S':
        return {Arg::numero(t.diaSemana), Arg::numero(t.diaSemanaCJuros), Arg::numero(t.diaSemanaSJuros)};
    case u'P':
        return {dia(t.diaMesDRec), dia(t.diaMesDRecCJuros), dia(t.diaMesDRecSJuros)};
    case u'K':
    case u'C':
        return {dia(t.diaCorte), dia(t.diaCorteCJuros), dia(t.diaCorteSJuros)};
    default:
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
    if (hierarquia)
        args.push_back(Arg::numero(1));
    return comando(QStringLiteral("SP_CNC_DADOS_CONTABEIS_EXC"), args);
}

QString cmdIntervalo(const QString& adm, const QString& lojaTexto, const QString& prod, const QDate& inicial,
                     const QDate& final, const QDate& ignoraInicial, const QDate& ignoraFinal)
{
    std::vector<Arg> args{Arg::texto(adm), Arg::texto(QString::number(inteiro(lojaTexto, "A loja"))), Arg::texto(prod),
                          data(inicial), data(final)};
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
    const auto dias = diasRotativo(t.dataRec);
    if (!dias)
        throw RunTimeError(6, kOrigem, QStringLiteral("Overflow"));
    const QStringList caixa = t.tarifas.value(0);
    const Arg formula = Arg::texto(QString(t.formula));
    std::vector<Arg> args{Arg::texto(t.prod), Arg::texto(t.adm), loja(lojaTexto), data(t.inicial), data(t.final),
                          taxa(caixa.value(0)), taxa(caixa.value(1)), taxa(caixa.value(2)), formula, Arg::numero(*dias),
                          Arg::texto(t.contasCredito), Arg::texto(t.contasDebito), Arg::texto(usuario)};
    if (!inclusao)
        args.push_back(Arg::texto(t.dataHoraAltr));
    args.insert(args.end(), {formula, dia(t.dataRecCJuros), formula, dia(t.dataRecSJuros)});
    const auto formulaValores = valoresFormula(t);
    args.insert(args.end(), formulaValores.begin(), formulaValores.end());
    args.insert(args.end(), {Arg::centavos(centavosCelula(t.juros)), dia(t.dataRec2), dia(t.dataRecCJuros2), dia(t.dataRecSJuros2)});

    QStringList comandos{comando(inclusao ? QStringLiteral("SP_CNC_DADOS_CONTABEIS_INC") : QStringLiteral("SP_CNC_DADOS_CONTABEIS_ALT"), args)};
    if (!inclusao)
        comandos << comando(QStringLiteral("SP_CNC_DCON_PARC_EXC"),
                            {Arg::texto(t.prod), Arg::texto(t.adm), loja(lojaTexto), data(t.inicial), data(t.final)});
    for (int i = 1; i < t.tarifas.size(); ++i) {
        const QStringList& linha = t.tarifas.at(i);
        comandos << comando(QStringLiteral("SP_CNC_DCON_PARC_INC"),
                            {Arg::texto(t.prod), Arg::texto(t.adm), loja(lojaTexto), Arg::numero(i + 1), data(t.inicial),
                             data(t.final), taxa(linha.value(0)), taxa(linha.value(1)), taxa(linha.value(2)),
                             taxa(linha.value(3)), taxa(linha.value(4))});
    }
    return comandos;
}

} // namespace contabil
