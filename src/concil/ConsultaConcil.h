#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// The reconciliation inquiry's search as a value and the SQL text it becomes. The filter
// form reads its controls into a FiltroConcil, asks the database for the few values the
// text needs (ApoioConcil) and calls sqlConcil; nothing here touches a widget or the
// connection, so the text can be checked filter by filter in both dialects.
//
// The text is written as the reconciliation staff's queries have always been written,
// blanks included: a head over one of three views (alias grid), two blanks, the join with
// the user's administrators where it applies, the conditions in a fixed order joined by
// "AND" (each condition brings its own blanks), " ORDER BY Conc_Data_Transacao ".
// Every text, code and login goes in through fnAspas and every number is written from
// its parsed value, so nothing typed changes what the command does.

enum class VisaoConcil { Transacao = 0, Parcela = 1, Modalidade = 2 };

struct PeriodoConcil {
    bool ativo = false;
    QDate inicio;
    QDate fim;
};

// The state of the filter form's controls. Codes are the chosen rows' codes ("" when the
// combo has no choice); texts are the boxes' texts as typed.
struct FiltroConcil {
    VisaoConcil visao = VisaoConcil::Transacao;

    QString adm;
    QString loja;
    QString produto;
    QString modalidade; // read only in the modality view

    // Reconciliation status of each movement: a blank code means open, "CO" reconciled.
    QString concMV;
    int tipoDivergencia = -1; // line of cboTipoDivergencia (0 fee, 1 value, 2 due date), -1 none
    QString concMF;
    QString concMB;
    QString concEF;
    QString concLT;

    PeriodoConcil transacao;
    PeriodoConcil contabil;
    PeriodoConcil pagtoLoja;
    PeriodoConcil pagtoAdm;

    QString status;
    QString captura;
    QString resposta;
    QString tipoPlano;

    QString nsuAdmin;
    QString nsuTef;
    QString infoTrans;
    QString numeroRV;
    QString numeroPDV;
    QString numMaquineta;

    QString parcelas;
    bool valores = false;
    QString valorMin;
    QString valorMax;
    QString parcela; // read only in the parcel view

    bool orAdmin = false;
    bool orLoja = false;
    bool orTef = false;

    bool filtroExportacao = false;
    bool exportados = false; // "Registros Exportados"; else "Registros Não Exportados"
    QString exportador;      // the exporter's number
};

// What the text needs from the bases, read by the form before it builds the text.
struct ApoioConcil {
    QString usuario;              // gsUsuario as logged
    bool superUsuario = false;    // the built-in superuser sees every administrator
    bool mesmaBase = true;        // the user links lie in the business base (fnAcessoMesmaBase)
    QString listaAdm;             // the user's administrators quoted for IN (...), when not mesmaBase
    QString hierarquiaLoja;       // the chosen store's hierarchy, for IN (...), when a store is chosen
};

// The SQL text of the search on the base of strConexao (which decides the dialect).
// Run-time error 13 for a parcel count, parcel number or exporter that is not a number,
// 6 for one too large.
QString sqlConcil(const FiltroConcil& filtro, const ApoioConcil& apoio, const QString& strConexao);

// The check of the value range made before the text is built.
enum class ChecagemValores { Validos, NaoNumericos, MinimoMaior };
ChecagemValores fnChecaValores(const QString& valorMin, const QString& valorMax);

// A whole number from a text as the search converts the boxes' texts: a number by the
// regional settings, rounded half to even, within 16 bits. Run-time error 13 for a text
// that is no number, 6 for one outside the range.
qint16 fnInteiroCurto(const QString& texto);

// The mask of an exporter for the export filter: 2 raised to its number, as decimal text.
// Run-time error 13 for a number that is not whole, 6 for one outside 0 to 62.
QString fnMascaraExportador(const QString& exportador);
