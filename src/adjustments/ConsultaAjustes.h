#pragma once

#include <QDate>
#include <QString>

// The adjustments inquiry's search as a value and the SQL text it becomes. The filter form
// reads its controls into a FiltroAjustes, asks the bases for the few values the text needs
// (ApoioAjustes) and calls sqlAjustes; nothing here touches a widget or the connection, so
// the text can be checked filter by filter in both dialects.
//
// The text is written as the adjustments queries have always been written, blanks
// included: a head over the analytic view (one row per adjustment) or the synthetic one
// (one row per administrator, store and month, with the revision status as text in
// REVISAO), two blanks, the join with the user's administrators where it applies, the
// conditions joined by "AND" (each brings its own blanks), and the order.
//
// Every code, login and typed text goes in through fnAspas. A typed beginning (original
// RV, card number, NSU) is matched as typed: "%" and "_" in it stand for themselves, not
// for any text (an ESCAPE clause follows the pattern only when the text holds such a
// character). The open status (a blank code) matches blanks and Null in both dialects.

enum class VisaoAjustes { Analitica = 0, Sintetica = 1 };

struct PeriodoAjustes {
    bool ativo = false;
    QDate inicio;
    QDate fim;
};

// The state of the filter form's controls. Codes are the chosen rows' codes ("" when the
// combo has no choice; a blank status code is a choice); texts are the boxes' texts.
struct FiltroAjustes {
    VisaoAjustes visao = VisaoAjustes::Analitica;

    QString adm;
    QString loja;
    QString tipoAjuste;
    QString produto;   // analytic view only
    QString status;    // MF status (analytic) or revision status (synthetic)

    bool filtroExportacao = false; // analytic view only
    bool exportados = false;       // "Registros Exportados"; else "Registros Não Exportados"
    QString exportador;            // the exporter's number

    PeriodoAjustes pagamento; // "Data de Pagamento"
    PeriodoAjustes ajuste;    // "Data do Ajuste"
    PeriodoAjustes transacao; // "Data da Transação" (analytic view only, like the rest of "Detalhada")

    QString rvOriginal;
    QString lojaOriginal;
    QString numCartao;
    QString nsuAdmin;
};

// What the text needs from the bases, read by the form before it builds the text.
struct ApoioAjustes {
    QString usuario;               // gsUsuario as logged
    bool superUsuario = false;     // the built-in superuser sees every administrator
    bool mesmaBase = true;         // the user links lie in the business base (fnAcessoMesmaBase)
    QString listaAdm;              // the user's administrators quoted for IN (...), when not mesmaBase
    QString hierarquiaLoja;        // the chosen store's hierarchy, when a store is chosen
    QString hierarquiaLojaOriginal; // the same for the original store (analytic view)
};

// The SQL text of the search on the base of strConexao (which decides the dialect).
// Run-time error 13 for an exporter that is not a whole number, 6 for one too large.
QString sqlAjustes(const FiltroAjustes& filtro, const ApoioAjustes& apoio, const QString& strConexao);

// " coluna LIKE 'texto%' ", the text's own "%", "_" (and "[" on SQL Server) escaped so that
// the pattern matches the rows that begin with the text as typed.
QString fnSQLComecaCom(const QString& strConexao, const QString& coluna, const QString& texto);
