#pragma once

#include "accounting/TelaContabil.h"

#include <QStringList>

// The command texts of the accounting data, each built once from values: texts quoted by
// fnAspas, store numbers, days and rates parsed and written by the program. A store, day,
// rate or interest that is no number raises a run-time error (13, type mismatch), one beyond
// what its column holds another (6, overflow: revolving days out of 0 to 255, a fee of more
// than 13 whole digits, a percentage or the interest of more than 7), so no typed text
// reaches a command as it was typed and no value is saved as another.
namespace contabil {

// "DD/MM/YYYY".
QString dataComando(const QDate& data);

QString cmdLocaliza(const QString& adm, const QString& loja, const QString& prod, const QDate& inicial, const QDate& final);
QString cmdParcelas(const QString& adm, const QString& loja, const QString& prod, const QDate& inicial, const QDate& final);
// Deletes a record; with the hierarchy flag, the records of the stores below it instead.
QString cmdExclui(const QString& prod, const QString& adm, const QString& loja, const QDate& inicial, const QDate& final,
                  bool hierarquia = false);
// The periods that share a day with the new one, the replaced record (when valid) apart.
QString cmdIntervalo(const QString& adm, const QString& loja, const QString& prod, const QDate& inicial,
                     const QDate& final, const QDate& ignoraInicial, const QDate& ignoraFinal);
QString cmdLimiteAnterior(const QString& prod, const QString& adm, const QString& loja, const QDate& inicial);
QString cmdLimitePosterior(const QString& prod, const QString& adm, const QString& loja, const QDate& final);
QString cmdReplica(const QString& prod, const QString& adm, const QString& loja, const QDate& inicial,
                   const QDate& final, const QString& lojas);

// The record of the form: SP_CNC_DADOS_CONTABEIS_INC for the store, or _ALT for the located
// store with its timestamp; then, for each fee row from 2 instalments on, SP_CNC_DCON_PARC_INC
// (after SP_CNC_DCON_PARC_EXC in an alteration).
QStringList cmdsGravacao(const TelaContabil& tela, bool inclusao, const QString& loja, const QString& usuario);

} // namespace contabil
