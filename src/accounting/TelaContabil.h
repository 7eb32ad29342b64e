#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// What the accounting data form holds when Salvar is pressed, as plain values: the checks
// before saving and the commands of the save read it, never the widgets.
namespace contabil {

// The payment formula: D days, M days after the month, F fixed day of the month, P fixed
// period, S fixed weekday, K simple cut-off day, C compound cut-off day.
struct TelaContabil {
    int modo = 0; // 1 inclusion, 2 alteration
    QString prod, adm, loja; // the key combos' bound values, "" when none is chosen
    QDate inicial, final;    // the pickers; 01/01/1900 is no date
    // The located key; the dates invalid when nothing was located.
    QString chaveProd, chaveAdm, chaveLoja;
    QDate chaveInicial, chaveFinal;
    QString dataHoraAltr;
    QChar formula = u'D';
    QString dataRec, dataRecCJuros, dataRecSJuros;
    QString dataRec2, dataRecCJuros2, dataRecSJuros2;
    QString diaMesDRec, diaMesDRecCJuros, diaMesDRecSJuros;
    QString diaCorte, diaCorteCJuros, diaCorteSJuros;
    int diaSemana = 1, diaSemanaCJuros = 1, diaSemanaSJuros = 1; // 1 Sunday .. 7 Saturday
    QString juros;
    // The fee grid's value rows: row 0 the cash row, row i the rates of i + 1 instalments;
    // five cells each, as shown ("1.234,56").
    QList<QStringList> tarifas;
    QString contasCredito, contasDebito; // the account texts of the two grids
};

// 01/01/1900, the picker's "no date".
QDate semData();
bool temData(const QDate& data);

} // namespace contabil
