/*
 * Builds the selection formulas of the two auxiliary daily ledgers and of the accounting forecast,
 * filling the formula slots and the selection of a PlanoRelatorio that is later handed to the
 * report control. Each builder pushes the sistema formula into slot 0 first, then reads its date
 * texts with dataDe, quotes the administrator and checks the store. Clauses are joined with " and
 * " only between pieces already written. A store that is no whole number throws run-time error 13
 * after the formulas are pushed, so the plan keeps them but gets no selection.
 */
#include "reports/FormulasRelat.h"

#include "platform/error/RunTimeError.h"
#include "shell/data/ConfigConexao.h"

#include <QRegularExpression>

namespace relat {

namespace {

QDate dataDe(const QString& texto)
{
    // A text that does not parse in this form gives an invalid QDate, which both builders take as
    // no period.
    return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
}

// A store compared as a number: its text as it came, once it is known to be one.
QString numeroLoja(const QString& loja)
{
    // Blanks around the number and a leading minus are accepted; the text then goes into the
    // formula exactly as given, so " 12 " stays " 12 ".
    static const QRegularExpression inteiro(QStringLiteral("^\\s*-?\\d+\\s*$"));
    if (!inteiro.match(loja).hasMatch())
        throw RunTimeError(13, QStringLiteral("frmRelat"), QStringLiteral("Type mismatch"));
    return loja;
}

QString numerosData(const QDate& data)
{
    return QStringLiteral("%1, %2, %3").arg(data.year()).arg(data.month()).arg(data.day());
}

} // namespace

QString fnDateTimeFormula(const QDate& data, const char* hora)
{
    return QStringLiteral("DateTime (") + numerosData(data) + QLatin1String(hora) + u')';
}

void sbFormulaDiarioAuxiliar(PlanoRelatorio& plano, const QString& admin, const QString& loja, const QString& inicio,
                             const QString& fim, int codigo)
{
    plano.formulas.emplace_back(0, fnFormulaSistema());
    // Only 4623 picks the settlement view; 4624 and any other code take the TEF view.
    const QString v = codigo == 4623 ? QStringLiteral("VW_REL_DIARIO_AUX_LIQ_ADM") : QStringLiteral("VW_REL_DIARIO_AUX_RECB_TEF");
    QString s;
    // Puts " and " before a clause only when one is already written, so the first clause starts
    // the formula.
    const auto junta = [&s](const QString& clausula) {
        if (!s.isEmpty())
            s += QStringLiteral(" and ");
        s += clausula;
    };
    if (!admin.trimmed().isEmpty())
        junta(u'{' + v + QStringLiteral(".Adm_Codigo_Admin} = ") + fnAspas(admin));
    if (!loja.trimmed().isEmpty())
        junta(u'{' + v + QStringLiteral(".Loj_Numero_loja} = ") + numeroLoja(loja));
    const QDate de = dataDe(inicio);
    const QDate ate = dataDe(fim);
    // The period clause needs both ends; with one unreadable end the ledger is not limited by date
    // at all.
    if (de.isValid() && ate.isValid())
        junta(QStringLiteral(" {") + v + (codigo == 4623 ? QStringLiteral(".DataPrevPrimLiq} in") : QStringLiteral(".Conc_Data_Transacao} in"))
              + QStringLiteral("  ") + fnDateTimeFormula(de, ",0,0,0") + QStringLiteral(" to") + QStringLiteral("  ")
              + fnDateTimeFormula(ate, ",23,59,59") + u' ');
    // With no filter at all s is empty, and selecao is still set, as an empty formula rather than
    // none.
    plano.selecao = s;
}

void sbFormulaPrevisaoContabil(PlanoRelatorio& plano, const ComboValor& admin, const ComboValor& loja, const QString& dataRef,
                               const QString& inicio, const QString& fim)
{
    const QString v = QStringLiteral("{VW_REL_PREVISAO_CONTABIL.");
    const bool comAdmin = !admin.codigo.trimmed().isEmpty();
    const bool comLoja = !loja.codigo.trimmed().isEmpty();
    const QDate de = dataDe(inicio);
    const QDate ate = dataDe(fim);
    const bool comPeriodo = de.isValid() && ate.isValid();
    const QDate ref = dataDe(dataRef);
    const QString semFiltro = QStringLiteral("(SEM FILTRO)");

    plano.formulas.emplace_back(0, fnFormulaSistema());
    plano.formulas.emplace_back(1, fnFormulaTexto(QStringLiteral("selAdministradora"), comAdmin ? admin.texto : semFiltro));
    plano.formulas.emplace_back(2, fnFormulaTexto(QStringLiteral("selLoja"), comLoja ? loja.texto : semFiltro));
    plano.formulas.emplace_back(3, fnFormulaTexto(QStringLiteral("selPeriodo"),
                                                  comPeriodo ? QStringLiteral("De ") + fnData(de) + QStringLiteral(" Até ") + fnData(ate)
                                                             : semFiltro));
    plano.formulas.emplace_back(4, fnFormulaTexto(QStringLiteral("selDataRef"), fnData(ref)));

    QString s;
    // Unlike junta, e only adds the separator; it runs before the period even when there is none,
    // so the reference-date clause that always follows is joined to any administrator or store
    // clause.
    const auto e = [&s] {
        if (!s.isEmpty())
            s += QStringLiteral(" and ");
    };
    if (comAdmin) {
        e();
        s += v + QStringLiteral("Adm_Codigo_Admin} = ") + fnAspas(admin.codigo);
    }
    if (comLoja) {
        e();
        s += v + QStringLiteral("Loj_Numero_loja} = ") + numeroLoja(loja.codigo);
    }
    e();
    // The period clause ends in its own " and ", which the reference-date clause then completes.
    if (comPeriodo)
        s += QStringLiteral("     (   (") + v + QStringLiteral("Data_Trans} in") + QStringLiteral("          ") + fnDateTimeFormula(de, ",0,0,0")
            + QStringLiteral(" to") + QStringLiteral("          ") + fnDateTimeFormula(ate, ",23,59,59") + QStringLiteral(")) and ");
    const QString r = fnDateTimeFormula(ref, ",0,0,0");
    // Always present: transactions before the reference date that were either paid before it with
    // Mov_Financ still two blanks, or are paid on or after it.
    s += QStringLiteral("     (") + v + QStringLiteral("Data_Trans} <  ") + r + u')' + QStringLiteral(" and (   (    ") + v
        + QStringLiteral("Data_Pag} < ") + r + QStringLiteral("          and ") + v + QStringLiteral("Mov_Financ} = '  ')")
        + QStringLiteral("      or ( ") + v + QStringLiteral("Data_Pag} >= ") + r + QStringLiteral("))");
    plano.selecao = s;
}

} // namespace relat
