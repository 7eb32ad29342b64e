#pragma once

#include "reports/ParametrosRelat.h"

#include <QString>
#include <QStringList>
#include <optional>

// The prints of the reports of the reports form: from the values of the
// chosen report's filter panel to what each step of the report control gets. Pure
// functions: the form reads its panel (and the store hierarchy of 4610) first.
namespace relat {

// The values of a filter panel that the prints read; each report reads its own (the names
// in the comments are those of panel 2).
struct FiltrosRelat {
    ComboValor loja;       // dcLoja2
    ComboValor admin;      // dcAdmin2
    ComboValor produto;    // dcProduto2
    ComboValor concMV;     // dcConcMV2
    ComboValor concMF;     // dcConcMF2
    ComboValor concMB;     // dcConcMB2
    ComboValor exportador; // dcExportador2
    Periodo periodo;       // chkPeriodo2; on panel 9 "Período de Pagamento"
    Periodo periodo2;      // panel 9 only: "Período de Movimento" (chkPeriodo92)
    bool filtroExportacao = false; // chkFiltroExportacao2
    bool exportados = false;       // optStatusExportacao2(1) "Registros Exportados"
    bool analitico = true;         // optTipoRelatorio(0) "Analitico"
    bool quebraData = false;       // chkQuebraEstratificacao
    bool porDataTrans = true;      // "Dt Transação" of the date basis
    TipoPlano plano;               // cboTipoPlano
    // Panel 0 (4610).
    bool valores = false;    // chkValores0
    QString intervalo;       // txtIntervaloValor0
    QString valorInic;       // txtValorInic0
    QString valorFim;        // txtValorFim0
    QString hierarquiaLoja;  // the stores under dcLoja0's store, itself included
    // Panels 14 and 15 (4627, 4628).
    QDate dataBase;          // dtpDataBase14 / dtpDataBase15
    QString diasNivel;       // txtRangeDias ("1" when it was empty)
    QString qtdNiveis;       // txtQtdRange
    bool vencido = false;    // optTipoAging(1) "Vencido"
    bool ajustes = false;    // chkAjusteAging / chkAjustes16 "Considerar Ajustes"
    // Panel 16 (4632); periodo is "Período de Movimento", periodo2 "Período de Pagamento".
    ComboValor justificativa; // dcJustificativa
    int tipoConciliacao = -1; // the position chosen in cboTipoConciliacao
    QString textoTipoConciliacao;
    QDate hoje;               // the day of the print, for the defaults ten years ahead
    // Panel 12 (4625); periodo is chkPeriodo12 with dtDataIni and dtDataFin.
    int parcelas = 0;         // txtParcelas as a number
    bool porLoja = false;     // OptRelVendasParcLoja "Por Loja"
    qint64 totalVendas = 0;   // the total the print worked out (scaled by 10,000)
    // Panel 10 (4620 to 4622).
    int tipoDados = -1;       // the position chosen in cmbVisualizar
    QString visualizar;       // its text
    bool porAdmin = true;     // optAdmProd10(0) "Administradora", else "Meio Pagto"
};

// A filter the print refuses: the message and its title.
struct Recusa {
    QString mensagem;
    QString titulo;
};
// The period check of the evolution reports (4620 to 4622): refused when the ticked period
// ends before it starts or crosses the turn of a year; nothing when it passes (and when it
// is not ticked).
std::optional<Recusa> fnConferePeriodoEvolucao(const Periodo& periodo);
// The interval of the value bands (4610, txtIntervaloValor0): refused when the bands could
// not hold whole cents exactly, a text that is no amount, zero or less, or more than two
// decimals; nothing when it passes, and for an empty box or "0", which leave the report's
// own interval.
std::optional<Recusa> fnConfereIntervaloValor(const QString& intervalo);

// The administrators the user may print: nothing for every one (the superuser), else the
// codes of those linked to the login (possibly none).
using AdmsUsuario = std::optional<QStringList>;

// What the reports print in place of the administrator for a user kept to some of them who
// chose none (4610's and the daily ledgers' FiltroAdmin, 4633's selAdministradora; the
// definitions that take @ADMINISTRADORAS_USUARIO print it themselves).
inline const QString ksSomenteAdmsUsuario = QStringLiteral("(SOMENTE AS ADMINISTRADORAS DO USUÁRIO)");

// Every report that takes parameter fields gets one more, after the ones of its layout,
// that keeps it to the user's administrators whatever the others say (fnSlotAdmsUsuario):
// "@ADMINISTRADORAS_USUARIO;*;true" for every one, else the codes between bars
// ("|01|02|"; "||" for a user linked to none).
inline constexpr int kSlotAdmsUsuario = 30;
inline const QString ksParametroAdmsUsuario = QStringLiteral("@ADMINISTRADORAS_USUARIO");
// Slot 30, or the first after the report's own when one of them takes 30 (4620's plan type).
int fnSlotAdmsUsuario(const std::vector<std::pair<int, QString>>& parametros);

// The print of the report code (any of the catalogue but the letter, 4626, which
// fnPlanoCarta prints) for the prefix P ("@" or "") of the current base; cs is the
// current connection string, whose dialect the SQL text of 4610 is written in. Run-time
// error 13 for a store of 4610 that is no number.
PlanoRelatorio fnPlanoRelatorio(int codigo, const FiltrosRelat& filtros, const QString& prefixo, const QString& cs,
                                const AdmsUsuario& adms);

// The aging's number of levels or days per level as a number: nothing for a text of blanks
// or one that is no whole number.
std::optional<int> fnNumeroNivel(const QString& texto);

// The text of txtParcelas as a number: the digits it begins with, 0 for none.
int fnNumeroParcelas(const QString& texto);

// The SQL text of the total of 4625 ("SELECT SUM(fn_ValorValido(...)) Tot_Valor FROM
// CNC_CONCIL_TRANSACAO WHERE ..."); hierarquiaLoja holds the stores of the chosen store.
// Run-time error 13 for an exporter that is no number.
QString fnSqlTotalVendasParceladas(const FiltrosRelat& filtros, const QString& cs, const AdmsUsuario& adms);

// The SQL text of 4610 ("SELECT * FROM VW_Concil_Sintetica_GRID" and its conditions).
QString fnSqlFaixaValores(const FiltrosRelat& filtros, const QString& cs, const AdmsUsuario& adms);

} // namespace relat
