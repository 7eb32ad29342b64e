/*
 * Turns the filter values of the reports form into the texts the report control takes, and drives
 * the control through one print. The small formatters (parameter entries, "-1" for unused filters,
 * dates, flags, layout letter, plan type, amounts) are combined by the plan builders into
 * PlanoRelatorio entries. fnEscala4 reads database amounts into a fixed-point integer scaled by
 * 10,000 and fnValor writes such an integer back with two decimals. sbExecutaPlano then replays a
 * finished plan onto the control.
 */
#include "reports/ParametrosRelat.h"

#include "platform/error/RunTimeError.h"
#include "platform/folder/ProgramFolder.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/Ui.h"
#include "shell/data/ConfigConexao.h"
#include "shell/regional/Regional.h"
#include "shell/report/ConexaoRelatorio.h"

#include <QRegularExpression>

namespace relat {

QString fnParametro(const QString& nome, const QString& valor, bool fimDePeriodo)
{
    return nome + u';' + valor + (fimDePeriodo ? QStringLiteral(" ;true") : QStringLiteral(";true"));
}

QString fnOuTodos(const QString& codigo)
{
    return codigo.isEmpty() ? QStringLiteral("-1") : codigo;
}

QString fnStatus(const QString& codigo)
{
    return codigo.isEmpty() ? QStringLiteral("-1") : regional::apara(codigo);
}

QString fnData(const QDate& data)
{
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

QString fnInicio(const Periodo& periodo, const QString& padrao)
{
    return periodo.ativo ? fnData(periodo.inicio) : padrao;
}

QString fnFim(const Periodo& periodo, const QString& padrao)
{
    return periodo.ativo ? fnData(periodo.fim) : padrao;
}

QString fnFlag(bool marcado)
{
    return marcado ? QStringLiteral("1") : QStringLiteral("0");
}

QString fnLayout(bool analitico)
{
    return analitico ? QStringLiteral("A") : QStringLiteral("S");
}

QString fnEntradaTipoPlano(const QString& prefixo, const TipoPlano& plano)
{
    const QString nome = prefixo + QStringLiteral("TIPO_PLANO");
    // No item chosen sends "-1" whatever itemData holds.
    if (plano.indice < 0)
        return fnParametro(nome, QStringLiteral("-1"));
    // The width is a minimum: 3 gives "03", 123 stays "123".
    return fnParametro(nome, QStringLiteral("%1").arg(plano.itemData, 2, 10, QLatin1Char('0')));
}

QString fnValor(qint64 v)
{
    const bool negativo = v < 0;
    // Rounded to cents away from zero, in unsigned arithmetic so that the smallest value
    // does not overflow.
    quint64 m = negativo ? quint64(0) - quint64(v) : quint64(v);
    // Worked: -12345 (-1.2345) gives m = 12345, (12345 + 50) / 100 = 123, printed "-1.23"; -49
    // rounds to 0, so no minus sign is written and the text is "0.00".
    m = (m + 50) / 100;
    return (negativo && m != 0 ? QStringLiteral("-") : QString()) + QString::number(m / 100) + u'.'
        + QStringLiteral("%1").arg(m % 100, 2, 10, QLatin1Char('0'));
}

qint64 fnEscala4(const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid())
        return 0;
    QString texto;
    // Floating values are written with six fixed decimals so no exponent form reaches the pattern;
    // 0.00005 becomes "0.000050" and rounds up to 1.
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float)
        texto = QString::number(valor.toDouble(), 'f', 6);
    else
        texto = valor.toString().trimmed();
    static const QRegularExpression numero(QStringLiteral("^([+-]?)(\\d+)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = numero.match(texto);
    // At most 14 integer digits keeps the digits times 10,000 inside qint64; a blank inside the
    // number or an exponent fails the pattern.
    if (!m.hasMatch() || m.captured(2).size() > 14)
        throw RunTimeError(13, QStringLiteral("frmRelat"), QStringLiteral("Type mismatch"));
    // The fraction is padded to five digits, the first four kept and the fifth used to round:
    // "12.34567" gives 120000 + 3456 = 123456, plus 1 for the 7, so 123457; the sign is applied
    // afterwards, so halves round away from zero.
    const QString decimais = (m.captured(3) + QStringLiteral("00000")).left(5);
    qint64 v = m.captured(2).toLongLong() * 10000 + decimais.left(4).toLongLong();
    if (decimais.at(4) >= u'5')
        ++v;
    return m.captured(1) == QLatin1String("-") ? -v : v;
}

QString fnFormulaTexto(const QString& nome, const QString& valor)
{
    return nome + QStringLiteral(" = ") + fnAspas(valor);
}

QString fnFormulaSistema()
{
    return fnFormulaTexto(QStringLiteral("sistema"), ui::appTitle().toUpper());
}

void sbExecutaPlano(ReportControl* controle, const PlanoRelatorio& plano, const QString& sufixo, const QString& conexaoDSN)
{
    controle->reset();
    if (plano.titulo)
        controle->setWindowTitle(*plano.titulo);
    controle->setReportFileName(programPath(QStringLiteral("Relatorios/") + plano.arquivo + sufixo + QStringLiteral(".rpt")));
    for (const auto& [slot, entrada] : plano.formulas)
        controle->setFormulas(slot, entrada);
    for (const auto& [slot, entrada] : plano.parametros)
        controle->setParameterFields(slot, entrada);
    // A SQL query takes precedence: a plan that has one never gets its selection formula set.
    if (!plano.sql.isEmpty())
        controle->setSqlQuery(plano.sql);
    else if (plano.selecao)
        controle->replaceSelectionFormula(*plano.selecao);
    controle->setWindowState(ReportControl::Maximized);
    // Conexao::Nenhuma sets no connect string.
    if (plano.conexao == PlanoRelatorio::Conexao::Relatorio)
        controle->setConnect(fnConexaoRelatorio());
    else if (plano.conexao == PlanoRelatorio::Conexao::DSN)
        controle->setConnect(conexaoDSN);
    // Run is the last step, after every setting above.
    controle->setAction(ReportControl::kActionRun);
}

} // namespace relat
