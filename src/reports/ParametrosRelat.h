#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

class ReportControl;

// What the prints of the reports form hand to the report control, and the conventions they
// share: parameter-field entries "name;value;true" (period ends "name;value ;true"), "-1"
// for a filter that is not used, dates "DD/MM/YYYY" with the defaults of an unticked
// period, flags "0"/"1", the layout letter, the plan type "0" + its number, amounts with
// two decimals and ".", formula entries "name = value" with texts quoted by fnAspas.
namespace relat {

inline const QString ksInicioPadrao = QStringLiteral("01/01/1900");
inline const QString ksFimPadrao = QStringLiteral("12/12/2080");

// A data combo as a print reads it: its bound value ("" when no row is chosen) and the
// text it shows.
struct ComboValor {
    QString codigo;
    QString texto;
};

struct Periodo {
    bool ativo = false;
    QDate inicio;
    QDate fim;
};

// A plan-type combo: the position of its chosen item (-1: none), that item's item data
// (the plan's number) and the combo's text.
struct TipoPlano {
    int indice = -1;
    int itemData = 0;
    QString texto;
};

// "name;value;true", or "name;value ;true" for the end of a period.
QString fnParametro(const QString& nome, const QString& valor, bool fimDePeriodo = false);
// The code, or "-1" when nothing is chosen.
QString fnOuTodos(const QString& codigo);
// A reconciliation status: its code without blanks around, "-1" when nothing is chosen (a
// code of blanks is a choice: it is sent empty).
QString fnStatus(const QString& codigo);
QString fnData(const QDate& data);
// The period's start or end when it is ticked, else the default.
QString fnInicio(const Periodo& periodo, const QString& padrao = ksInicioPadrao);
QString fnFim(const Periodo& periodo, const QString& padrao = ksFimPadrao);
QString fnFlag(bool marcado);
// "A" for the analytic layout, "S" for the synthetic one.
QString fnLayout(bool analitico);
// The whole entry of the plan type: P "TIPO_PLANO;-1;true" with none chosen, else
// P "TIPO_PLANO;<number in two digits>;true" ("03", "12"), as the plan's code is written.
QString fnEntradaTipoPlano(const QString& prefixo, const TipoPlano& plano);
// A fixed-point amount (scaled by 10,000) with two decimals and "." (rounded half away
// from zero).
QString fnValor(qint64 valorEscala4);
// A value the database gives as a fixed-point amount scaled by 10,000 (Null: 0), rounded
// half away from zero at the fourth decimal. Run-time error 13 for a text that is no number.
qint64 fnEscala4(const QVariant& valor);
// "nome = 'valor'", the value quoted by fnAspas.
QString fnFormulaTexto(const QString& nome, const QString& valor);
// "sistema = '" + the application title in capitals + "'".
QString fnFormulaSistema();

// A print of the reports form, step by step: what each step of the report control gets.
struct PlanoRelatorio {
    std::optional<QString> titulo; // none: the control's own title
    QString arquivo;                // the stem, "REL_CR_..."
    std::vector<std::pair<int, QString>> formulas;   // slot, entry; in the order set
    std::vector<std::pair<int, QString>> parametros; // slot, entry; in the order set
    QString sql;                    // "" for none
    std::optional<QString> selecao; // a selection formula in place of the report's own
    enum class Conexao { Relatorio, DSN, Nenhuma } conexao = Conexao::DSN;
};

// Drives the control through the fixed order of its steps: reset, title, report file (the
// program folder's "Relatorios", the stem, the suffix, ".rpt"), formulas, parameter
// fields, SQL query or selection formula, window state maximized, connect string, run. conexaoDSN is the
// data-source connect string worked out at the start of the print.
void sbExecutaPlano(ReportControl* controle, const PlanoRelatorio& plano, const QString& sufixo, const QString& conexaoDSN);

} // namespace relat
