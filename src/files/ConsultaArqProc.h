#pragma once

#include "files/SelecaoArqProc.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <utility>
#include <vector>

// The texts the processed-files inquiry and the discard-log filter send, built from plain
// values: no widget, no connection. Every text value goes through fnAspas; store lists
// come from fnHierarquiaLoja (numbers only).

// The search of the processed files (VW_Arquivos_Proc_GRID).
struct FiltroArqProc {
    QString origem;       // Or_Codigo; "" for any
    QString hierarquia;   // the chosen store's hierarchy as a comma list; "" for any store
    int situacao = -1;    // 1 active, 0 inactive, -1 any
    bool intervalo = false;
    QDateTime inicio, fim;
};
QString sqlArquivosProcessados(const FiltroArqProc& filtro, const QString& strConexao);

// The filters as the print button reads them from the controls.
struct FiltroRelArqProc {
    QString origemCodigo, origemNome; // both "" when no origin is chosen
    QString lojaNumero, lojaNome;     // both "" when no store is chosen
    QString inicio, fim;              // the pickers' dates as text, "" when the period is off
};
// The four formulas of the processed-files report, by index.
std::vector<std::pair<int, QString>> formulasArqProc(const FiltroRelArqProc& filtro, const QString& sistema);
// Its selection formula ("" selects every file): the origin, the one store, the period.
QString selecaoArqProc(const FiltroRelArqProc& filtro);
// The four formulas of the missing-files report, by index.
std::vector<std::pair<int, QString>> formulasNaoProc(const FiltroRelArqProc& filtro, const QString& sistema);

// The search of one discard source of the log filter.
struct PeriodoLog {
    bool ativo = false;
    QDate inicio, fim;
};
struct FiltroLog {
    QString adm;        // Adm_Codigo_Admin chosen; "" for any
    QString hierarquia; // the chosen store's hierarchy as a comma list; "" for any store
    PeriodoLog movimento, pagamento;
};
// Who searches: the login as typed, whether it is the superuser, whether the user links
// live in the business base, and (when they do not and no administrator is chosen) the
// user's administrators as a quoted comma list, "" when the user has none.
struct ApoioLog {
    QString usuario;
    bool superUsuario = false;
    bool mesmaBase = true;
    QString listaAdm;
};
// The SQL text of one discard source (Transacoes, Previsoes, Ajustes or Recebimentos).
// Transactions always filter by their movement period and receipts by their payment
// period, whatever the filter's flags say.
QString sqlLogDescartes(FonteLog fonte, const FiltroLog& filtro, const ApoioLog& apoio, const QString& strConexao);
