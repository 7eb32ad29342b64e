/*
 * Maps each report code of the reports form to a PlanoRelatorio that sbExecutaPlano can run.
 * fnPlanoRelatorio dispatches on the code; most reports list parameter fields built with Entradas,
 * whose names take the dialect prefix P, and pass through comParametros, which appends the user's
 * administrators at a free slot and connects through the DSN. The value-range report sends its own
 * SQL, while the daily ledgers and the accounting forecast use selection formulas that
 * restringeSelecao narrows to the user's administrators. The exported helpers check periods and
 * intervals, read counts and build the SQL of the instalment total and of the value range.
 */
#include "reports/PlanosRelat.h"

#include "platform/error/RunTimeError.h"
#include "reports/FormulasRelat.h"
#include "shell/data/ConfigConexao.h"
#include "shell/regional/Regional.h"
#include "shell/sql/FuncSQL.h"

#include <QDateTime>
#include <QRegularExpression>

namespace relat {

namespace {

using Conexao = PlanoRelatorio::Conexao;

// The entries of a plan, built in the order they are set.
class Entradas {
public:
    // Entries keep the order of the calls, not of their slots; the prefix is stored once and
    // prepended by p and plano, never by a.
    explicit Entradas(QString prefixo)
        : m_p(std::move(prefixo))
    {
    }
    // A name that takes the dialect's prefix.
    Entradas& p(int slot, const char* nome, const QString& valor, bool fim = false)
    {
        m_lista.emplace_back(slot, fnParametro(m_p + QLatin1String(nome), valor, fim));
        return *this;
    }
    // A name written with its own "@" in both dialects.
    Entradas& a(int slot, const char* nome, const QString& valor)
    {
        m_lista.emplace_back(slot, fnParametro(QLatin1String(nome), valor));
        return *this;
    }
    Entradas& plano(int slot, const TipoPlano& plano)
    {
        m_lista.emplace_back(slot, fnEntradaTipoPlano(m_p, plano));
        return *this;
    }
    // Returns a copy, so a plan built from it does not change with later calls on this Entradas.
    std::vector<std::pair<int, QString>> lista() const { return m_lista; }

private:
    QString m_p;
    std::vector<std::pair<int, QString>> m_lista;
};

// No restriction sends "*"; a list {"01", "07"} becomes "|01|07|", and an empty list "||".
QString admsParametro(const AdmsUsuario& adms)
{
    if (!adms)
        return QStringLiteral("*");
    return u'|' + adms->join(u'|') + u'|';
}

// Every parameter-field report ends here: the administrators entry is always the last one set, and
// the connection is the data-source one.
PlanoRelatorio comParametros(QString titulo, QString arquivo, const Entradas& e, const AdmsUsuario& adms)
{
    PlanoRelatorio plano;
    plano.titulo = std::move(titulo);
    plano.arquivo = std::move(arquivo);
    plano.parametros = e.lista();
    // The administrators entry is named without the dialect prefix and goes at kSlotAdmsUsuario
    // unless a report already uses that slot.
    plano.parametros.emplace_back(fnSlotAdmsUsuario(plano.parametros), fnParametro(ksParametroAdmsUsuario, admsParametro(adms)));
    plano.conexao = Conexao::DSN;
    return plano;
}

// No title is set, so titulo stays empty; the rows come from fnSqlFaixaValores and the formulas
// only describe the filters for the heading.
PlanoRelatorio faixaValores(const FiltrosRelat& f, const QString& cs, const AdmsUsuario& adms)
{
    PlanoRelatorio plano;
    plano.arquivo = QStringLiteral("REL_CR_CONCIL_VALORES");
    plano.sql = fnSqlFaixaValores(f, cs, adms);
    plano.formulas.emplace_back(0, fnFormulaSistema());
    const auto salto = regional::valorDecimal(f.intervalo);
    // An interval that does not parse or reads as zero leaves formula 1 unset.
    if (salto && salto->toDouble() != 0)
        plano.formulas.emplace_back(1, QStringLiteral("ValorSalto = ") + *salto);
    // Slot 2 names the chosen administrator; with none chosen a restricted user gets
    // ksSomenteAdmsUsuario instead, and an unrestricted one gets no slot 2.
    if (!f.admin.texto.isEmpty())
        plano.formulas.emplace_back(2, fnFormulaTexto(QStringLiteral("FiltroAdmin"), f.admin.texto));
    else if (adms)
        plano.formulas.emplace_back(2, fnFormulaTexto(QStringLiteral("FiltroAdmin"), ksSomenteAdmsUsuario));
    if (!f.loja.texto.isEmpty())
        plano.formulas.emplace_back(3, fnFormulaTexto(QStringLiteral("FiltroLoja"), f.loja.texto));
    if (f.valores)
        plano.formulas.emplace_back(4, fnFormulaTexto(QStringLiteral("FiltroValores"),
                                                      QStringLiteral("DE ") + f.valorInic + QStringLiteral(", ATÉ ") + f.valorFim));
    if (f.periodo.ativo)
        plano.formulas.emplace_back(5, fnFormulaTexto(QStringLiteral("FiltroPeriodo"), QStringLiteral("DE ") + fnData(f.periodo.inicio)
                                                                                          + QStringLiteral(", ATÉ ") + fnData(f.periodo.fim)));
    // Slot 6 is always set, "(SEM FILTRO)" when no plan type is chosen.
    plano.formulas.emplace_back(6, fnFormulaTexto(QStringLiteral("DescTipoPlano"),
                                                  f.plano.indice < 0 ? QStringLiteral("(SEM FILTRO)") : f.plano.texto));
    // Connects through fnConexaoRelatorio rather than the DSN string.
    plano.conexao = Conexao::Relatorio;
    return plano;
}

PlanoRelatorio sinteticoTransacoes(const FiltrosRelat& f, const QString& P, const AdmsUsuario& adms)
{
    Entradas e(P);
    // The store, administrator and product send their codes as filters ("-1" for none) and,
    // without the prefix, their shown texts for the headings.
    e.p(0, "LOJA", fnOuTodos(f.loja.codigo))
        .p(1, "ADMINISTRADORA", fnOuTodos(f.admin.codigo))
        .p(2, "MEIO_PAGAMENTO", fnOuTodos(f.produto.codigo))
        .p(3, "DATA_INICIAL", fnInicio(f.periodo))
        .p(4, "DATA_FINAL", fnFim(f.periodo, ksInicioPadrao), true)
        .a(5, "@NOME_ADMIN", f.admin.texto)
        .a(6, "@NOME_LOJA", f.loja.texto)
        .a(7, "@NOME_PRODUTO", f.produto.texto)
        .plano(8, f.plano)
        .a(9, "@DESCTIPOPLANO", f.plano.texto.toUpper())
        .p(10, "CONCIL_VENDAS", fnStatus(f.concMV.codigo))
        .p(11, "NOME_CONCIL_VENDAS", f.concMV.texto)
        .p(12, "POR_DATA_TRANS", fnFlag(f.porDataTrans));
    return comParametros(QStringLiteral("Relatório Sintético de Transações"), QStringLiteral("REL_CR_SINTETICO_TRANSACOES_POR_PRODUTO"),
                         e, adms);
}

PlanoRelatorio estratificacao(const FiltrosRelat& f, const QString& P, const AdmsUsuario& adms)
{
    Entradas e(P);
    e.p(0, "LOJA", fnOuTodos(f.loja.codigo))
        .p(1, "DATA_INICIAL", fnInicio(f.periodo))
        .p(2, "DATA_FINAL", fnFim(f.periodo), true)
        .p(3, "ADMINISTRADORA", fnOuTodos(f.admin.codigo))
        .p(4, "STATUS_EXPORTACAO", fnFlag(f.filtroExportacao))
        .p(5, "MEIO_PAGAMENTO", fnOuTodos(f.produto.codigo))
        .p(6, "TIPO_EXPORTACAO", fnFlag(f.exportados))
        .p(7, "CODIGO_EXPORTADOR", fnOuTodos(f.exportador.codigo))
        .p(8, "CONCIL_VENDAS", fnStatus(f.concMV.codigo))
        .p(9, "CONCIL_FINANC", fnStatus(f.concMF.codigo))
        .p(10, "CONCIL_BANCO", fnStatus(f.concMB.codigo))
        .a(11, "@NOME_ADMIN", f.admin.texto)
        .a(12, "@NOME_LOJA", f.loja.texto)
        .a(13, "@NOME_PRODUTO", f.produto.texto)
        .a(14, "@NOME_CONCIL_VENDAS", f.concMV.texto)
        .a(15, "@NOME_CONCIL_FINANC", f.concMF.texto)
        .a(16, "@NOME_CONCIL_BANCO", f.concMB.texto)
        .a(17, "@NOME_EXPORT", f.exportador.texto)
        .plano(18, f.plano)
        .a(19, "@DESCTIPOPLANO", f.plano.texto.toUpper())
        .p(20, "POR_DATA_TRANSACAO", fnFlag(f.porDataTrans));
    // quebraData selects the file broken down by date; both files get the same parameters.
    return comParametros(QStringLiteral("Relatório de Estratificação Movimentações por Tipo"),
                         f.quebraData ? QStringLiteral("REL_CR_ESTRATIFICACAO_TIPO_DATA") : QStringLiteral("REL_CR_ESTRATIFICACAO_TIPO"), e,
                         adms);
}

PlanoRelatorio diferencasPagamentos(const FiltrosRelat& f, const QString& P, const AdmsUsuario& adms)
{
    Entradas e(P);
    // TIPO_RELATORIO carries the layout letter, "A" or "S"; the plan type is set at slot 19 before
    // slots 12 to 18, and the list keeps this call order when sbExecutaPlano sets the fields.
    e.p(0, "LOJA", fnOuTodos(f.loja.codigo))
        .p(1, "DATA_INICIAL", fnInicio(f.periodo))
        .p(2, "DATA_FINAL", fnFim(f.periodo), true)
        .p(3, "ADMINISTRADORA", fnOuTodos(f.admin.codigo))
        .p(4, "STATUS_EXPORTACAO", fnFlag(f.filtroExportacao))
        .p(5, "MEIO_PAGAMENTO", fnOuTodos(f.produto.codigo))
        .p(6, "TIPO_RELATORIO", fnLayout(f.analitico))
        .p(7, "TIPO_EXPORTACAO", fnFlag(f.exportados))
        .p(8, "CODIGO_EXPORTADOR", fnOuTodos(f.exportador.codigo))
        .p(9, "CONCIL_VENDAS", fnStatus(f.concMV.codigo))
        .p(10, "CONCIL_FINANC", fnStatus(f.concMF.codigo))
        .p(11, "CONCIL_BANCO", fnStatus(f.concMB.codigo))
        .plano(19, f.plano)
        .a(12, "@NOME_ADMIN", f.admin.texto)
        .a(13, "@NOME_LOJA", f.loja.texto)
        .a(14, "@NOME_PRODUTO", f.produto.texto)
        .a(15, "@NOME_CONCIL_VENDAS", f.concMV.texto)
        .a(16, "@NOME_CONCIL_FINANC", f.concMF.texto)
        .a(17, "@NOME_CONCIL_BANCO", f.concMB.texto)
        .a(18, "@NOME_EXPORT", f.exportador.texto)
        .a(20, "@DESCTIPOPLANO", f.plano.texto.toUpper());
    return comParametros(QStringLiteral("Relatório de Identificação das diferenças de pagamentos"), QStringLiteral("REL_CR_DIF_PAGAMENTOS"),
                         e, adms);
}

PlanoRelatorio antecipacoes(const FiltrosRelat& f, const QString& P, const AdmsUsuario& adms)
{
    Entradas e(P);
    // Only slots 0 to 3, 6, 12 and 13 are set; the slots skipped here get no entry.
    e.p(0, "LOJA", fnOuTodos(f.loja.codigo))
        .p(1, "DATA_INICIAL", fnInicio(f.periodo))
        .p(2, "DATA_FINAL", fnFim(f.periodo), true)
        .p(3, "ADMINISTRADORA", fnOuTodos(f.admin.codigo))
        .p(6, "TIPO_RELATORIO", fnLayout(f.analitico))
        .a(12, "@NOME_ADMIN", f.admin.texto)
        .a(13, "@NOME_LOJA", f.loja.texto);
    return comParametros(QStringLiteral("Relatório de Antecipações de Crédito Efetuadas"), QStringLiteral("REL_CR_ANTECIPACOES"), e, adms);
}

PlanoRelatorio debitosCreditos(const FiltrosRelat& f, const QString& P, const AdmsUsuario& adms)
{
    Entradas e(P);
    e.p(0, "LOJA", fnOuTodos(f.loja.codigo))
        .p(1, "ADMINISTRADORA", fnOuTodos(f.admin.codigo))
        .p(2, "MEIO_PAGAMENTO", fnOuTodos(f.produto.codigo))
        .p(3, "DATA_INICIAL", fnInicio(f.periodo))
        .p(4, "DATA_FINAL", fnFim(f.periodo, ksInicioPadrao), true)
        .a(5, "@NOME_ADMIN", f.admin.texto)
        .a(6, "@NOME_LOJA", f.loja.texto)
        .a(7, "@NOME_PRODUTO", f.produto.texto);
    // analitico selects the analytic or the synthetic file; the parameters are the same.
    return comParametros(QStringLiteral("Relatório de Débito / Crédito Enviados pela Administradora"),
                         f.analitico ? QStringLiteral("REL_CR_CRED_DEB_ADMIN_ANALITICO") : QStringLiteral("REL_CR_CRED_DEB_ADMIN_SINTETICO"),
                         e, adms);
}

PlanoRelatorio conciliacoesEfetuadas(int codigo, const FiltrosRelat& f, const QString& P, const AdmsUsuario& adms)
{
    static const struct {
        const char* titulo;
        const char* visao;
    } kVisoes[] = {{"Relatório de Conciliações Efetuadas Visão Lojas", "LOJ"},
                   {"Relatório de Conciliações Efetuadas Visão Administradoras", "ADM"},
                   {"Relatório de Conciliações Efetuadas Visão Motivo", "MOTIVO"}};
    // Valid only for 4616 to 4618, the codes fnPlanoRelatorio sends here: 4616 stores, 4617
    // administrators, 4618 reason.
    const auto& visao = kVisoes[codigo - 4616];
    const QString status = fnFlag(f.filtroExportacao);
    // The administrators' view reads the kind and the exporter only with the filter on.
    const bool leExportacao = codigo != 4617 || f.filtroExportacao;
    // With the administrators' view and the export filter off, the kind is "0" and the exporter
    // "-1" whatever the form holds.
    const QString tipo = leExportacao ? fnFlag(f.exportados) : QStringLiteral("0");
    const QString exportador = leExportacao ? fnOuTodos(f.exportador.codigo) : QStringLiteral("-1");

    Entradas e(P);
    e.p(0, "LOJA", fnOuTodos(f.loja.codigo))
        .p(1, "DATA_INICIAL", fnInicio(f.periodo))
        .p(2, "DATA_FINAL", fnFim(f.periodo), true)
        .p(3, "ADMINISTRADORA", fnOuTodos(f.admin.codigo));
    // The stores' view sets MEIO_PAGAMENTO before STATUS_EXPORTACAO at slots 4 and 5; the other
    // two views swap them.
    if (codigo == 4616)
        e.p(4, "MEIO_PAGAMENTO", fnOuTodos(f.produto.codigo)).p(5, "STATUS_EXPORTACAO", status);
    else
        e.p(4, "STATUS_EXPORTACAO", status).p(5, "MEIO_PAGAMENTO", fnOuTodos(f.produto.codigo));
    e.p(6, "TIPO_EXPORTACAO", tipo)
        .p(7, "CODIGO_EXPORTADOR", exportador)
        .p(8, "CONCIL_VENDAS", fnStatus(f.concMV.codigo))
        .p(9, "CONCIL_FINANC", fnStatus(f.concMF.codigo))
        .p(10, "CONCIL_BANCO", fnStatus(f.concMB.codigo))
        .plano(18, f.plano)
        .a(11, "@NOME_ADMIN", f.admin.texto)
        .a(12, "@NOME_LOJA", f.loja.texto)
        .a(13, "@NOME_PRODUTO", f.produto.texto)
        .a(14, "@NOME_CONCIL_VENDAS", f.concMV.texto)
        .a(15, "@NOME_CONCIL_FINANC", f.concMF.texto)
        .a(16, "@NOME_CONCIL_BANCO", f.concMB.texto)
        .a(17, "@NOME_EXPORT", f.exportador.texto)
        .a(19, "@DESCTIPOPLANO", f.plano.texto.toUpper());
    // For example, analytic with 4617 gives "REL_CR_CONCIL_EFETUADAS_ANALITICO_ADM".
    const QString arquivo = QStringLiteral("REL_CR_CONCIL_EFETUADAS_") + (f.analitico ? QStringLiteral("ANALITICO_") : QStringLiteral("SINTETICO_"))
        + QLatin1String(visao.visao);
    return comParametros(QString::fromUtf8(visao.titulo), arquivo, e, adms);
}

PlanoRelatorio pendencias(const FiltrosRelat& f, const QString& P, const AdmsUsuario& adms)
{
    // "Período de Movimento" feeds the _PAGTO pair, "Período de Pagamento" the _VENC pair.
    Entradas e(P);
    e.p(0, "LOJA", fnOuTodos(f.loja.codigo))
        .p(1, "ADMINISTRADORA", fnOuTodos(f.admin.codigo))
        .p(2, "MEIO_PAGAMENTO", fnOuTodos(f.produto.codigo))
        .p(3, "DATA_INICIAL_PAGTO", fnInicio(f.periodo2))
        .p(4, "DATA_FINAL_PAGTO", fnFim(f.periodo2), true)
        .p(5, "DATA_INICIAL_VENC", fnInicio(f.periodo))
        .p(6, "DATA_FINAL_VENC", fnFim(f.periodo), true)
        .p(7, "TIPO_RELATORIO", fnLayout(f.analitico))
        .plano(11, f.plano)
        .a(8, "@NOME_ADMIN", f.admin.texto)
        .a(9, "@NOME_LOJA", f.loja.texto)
        .a(10, "@NOME_PRODUTO", f.produto.texto)
        .a(12, "@DESCTIPOPLANO", f.plano.texto.toUpper());
    return comParametros(QStringLiteral("Relatório de Pendências de Conciliação"), QStringLiteral("REL_CR_CONCIL_PENDENTES"), e, adms);
}

PlanoRelatorio aging(const FiltrosRelat& f, const QString& P, const AdmsUsuario& adms)
{
    // A level field that is no number of 1 to 9 digits counts as 0; span is a qint64 since the
    // product of two such numbers can exceed an int.
    const int dias = fnNumeroNivel(f.diasNivel).value_or(0);
    const qint64 span = qint64(dias) * fnNumeroNivel(f.qtdNiveis).value_or(0);
    // Overdue looks back, otherwise ahead: 30 days times 4 levels move the end 120 days before or
    // after the base date; with either field unreadable the end is the base date itself.
    const QDate fim = f.dataBase.addDays(f.vencido ? -span : span);
    Entradas e(P);
    // DIAS_RANGE is the days per level in at least three digits (30 gives "030"), and @VALOR_TOTAL
    // is fixed at fnValor(10000), which is "1.00".
    e.p(0, "LOJA", fnOuTodos(f.loja.codigo))
        .p(1, "DATA_BASE", fnData(f.dataBase))
        .p(2, "DATA_FINAL", fnData(fim))
        .p(3, "ADMINISTRADORA", fnOuTodos(f.admin.codigo))
        .p(4, "INCLUI_AJUSTES", fnFlag(f.ajustes))
        .p(5, "PRODUTO", fnOuTodos(f.produto.codigo))
        .p(6, "DIAS_RANGE", QStringLiteral("%1").arg(dias, 3, 10, QLatin1Char('0')))
        .p(7, "TIPO_AGING", fnFlag(f.vencido))
        .a(8, "@NOME_ADMIN", f.admin.texto)
        .a(9, "@NOME_LOJA", f.loja.texto)
        .a(10, "@NOME_PRODUTO", f.produto.texto)
        .a(11, "@VALOR_TOTAL", fnValor(10000));
    return comParametros(QStringLiteral("Relatório de Aging em Aberto com Data Pré-fixada"), QStringLiteral("REL_CR_AGING_EM_ABERTO"), e,
                         adms);
}

PlanoRelatorio atrasoPagamento(const FiltrosRelat& f, const QString& P, const AdmsUsuario& adms)
{
    // Only the store, the base date and the administrator filter this report.
    Entradas e(P);
    e.p(0, "LOJA", fnOuTodos(f.loja.codigo))
        .p(1, "DATA_BASE", fnData(f.dataBase))
        .p(2, "ADMINISTRADORA", fnOuTodos(f.admin.codigo))
        .a(3, "@NOME_ADMIN", f.admin.texto)
        .a(4, "@NOME_LOJA", f.loja.texto);
    return comParametros(QStringLiteral("Relatório de Atraso do Pagamento pela Administradora"),
                         QStringLiteral("REL_CR_ATRASO_PAGAMENTO_ADM"), e, adms);
}

PlanoRelatorio justificativas(const FiltrosRelat& f, const QString& P, const AdmsUsuario& adms)
{
    static const char* const kTipos[] = {"MV", "MF", "MB", "EF", "LT"};
    const int t = f.tipoConciliacao;
    // A type below 0 sends "-1", 0 to 4 their two letters from kTipos, anything above an empty
    // text.
    const QString tipo = t < 0 ? QStringLiteral("-1") : t <= 4 ? QLatin1String(kTipos[t]) : QString();
    Entradas e(P);
    // An unticked period ends ten years after f.hoje; the names here are mixed case, and the
    // payment period (periodo2) goes to slots 9 and 10.
    e.p(0, "Data_Inicial", fnInicio(f.periodo))
        .p(1, "Data_Final", fnFim(f.periodo, fnData(f.hoje.addYears(10))), true)
        .p(2, "Loja", fnOuTodos(f.loja.codigo))
        .p(3, "Administradora", fnOuTodos(f.admin.codigo))
        .p(4, "Justificativa", fnOuTodos(f.justificativa.codigo))
        .p(5, "Tipo_Registro", fnFlag(f.ajustes))
        .a(6, "@NOME_ADMIN", f.admin.texto)
        .a(7, "@NOME_LOJA", f.loja.texto)
        .a(8, "@NOME_JUST", f.justificativa.texto)
        .p(9, "Data_Inicial_Pag", fnInicio(f.periodo2))
        .p(10, "Data_Final_Pag", fnFim(f.periodo2, ksInicioPadrao), true)
        .p(11, "Tipo_Conciliacao", tipo)
        .a(12, "@NOME_TIPO_CONCIL", f.textoTipoConciliacao);
    PlanoRelatorio plano = comParametros(QStringLiteral("Relatório de Conciliações Manuais por Justificativa"),
                                         QStringLiteral("REL_CR_CONCIL_POR_JUSTIFICATIVA"), e, adms);
    // Unlike the other parameter-field reports, this one also sets the sistema formula.
    plano.formulas.emplace_back(0, fnFormulaSistema());
    return plano;
}

PlanoRelatorio vendasParceladas(const FiltrosRelat& f, const QString& P, const AdmsUsuario& adms)
{
    Entradas e(P);
    // Fewer than 2 instalments send "0"; VALOR_TOTAL has two decimals, so a totalVendas of 1234565
    // (123.4565) sends "123.46". Slot 6 gets no entry.
    e.p(0, "LOJA", fnOuTodos(f.loja.codigo))
        .p(1, "DATA_INICIAL", fnInicio(f.periodo))
        .p(2, "DATA_FINAL", fnFim(f.periodo), true)
        .p(3, "ADMINISTRADORA", fnOuTodos(f.admin.codigo))
        .p(4, "STATUS_EXPORTACAO", fnFlag(f.filtroExportacao))
        .p(5, "PRODUTO", fnOuTodos(f.produto.codigo))
        .p(7, "TIPO_EXPORTACAO", fnFlag(f.exportados))
        .p(8, "CODIGO_EXPORTADOR", fnOuTodos(f.exportador.codigo))
        .p(9, "CONCIL_VENDAS", fnStatus(f.concMV.codigo))
        .p(10, "CONCIL_FINANC", fnStatus(f.concMF.codigo))
        .p(11, "CONCIL_BANCO", fnStatus(f.concMB.codigo))
        .plano(20, f.plano)
        .p(21, "NUMERO_PARCELAS", QString::number(f.parcelas >= 2 ? f.parcelas : 0))
        .a(12, "@NOME_ADMIN", f.admin.texto)
        .a(13, "@NOME_LOJA", f.loja.texto)
        .a(14, "@NOME_PRODUTO", f.produto.texto)
        .a(15, "@NOME_CONCIL_VENDAS", f.concMV.texto)
        .a(16, "@NOME_CONCIL_FINANC", f.concMF.texto)
        .a(17, "@NOME_CONCIL_BANCO", f.concMB.texto)
        .a(18, "@NOME_EXPORT", f.exportador.texto)
        .a(19, "@DESCTIPOPLANO", f.plano.texto.toUpper())
        .p(22, "VALOR_TOTAL", fnValor(f.totalVendas))
        .p(23, "POR_DATA_TRANSACAO", fnFlag(f.porDataTrans));
    return comParametros(QStringLiteral("Relatório de Vendas Parceladas"),
                         f.porLoja ? QStringLiteral("REL_CR_VENDAS_PARCELADAS_LOJA") : QStringLiteral("REL_CR_VENDAS_PARCELADAS"), e, adms);
}

// A reconciliation status of the instalment total: "00" stands for both reconciled codes; an
// open status (blanks) is compared with the two blanks a Null reads as, the same text in
// both dialects.
QString condicaoStatus(const QString& cs, const QString& campo, const QString& codigo)
{
    const QString status = fnStatus(codigo);
    if (status == QLatin1String("-1"))
        return {};
    // Both "00" and "CM" count as reconciled here.
    if (status == QLatin1String("00"))
        return QStringLiteral(" AND    ") + campo.trimmed() + QStringLiteral(" IN ('00', 'CM')");
    // Any other status compares the field, read as two blanks when Null, with the status; a code
    // of blanks arrives empty from fnStatus and is compared as two blanks, so open rows and Nulls
    // both match.
    return QStringLiteral(" AND    ") + fnSQLNulo(cs, campo, QStringLiteral("'  '")) + QStringLiteral(" = ")
        + fnAspas(status.isEmpty() ? QStringLiteral("  ") : status);
}

PlanoRelatorio evolucao(int codigo, const FiltrosRelat& f, const QString& P, const AdmsUsuario& adms)
{
    static const struct {
        const char* stem;
        const char* titulo;
        int tipoExportacao; // the slot of TIPO_EXPORTACAO; the names after it follow
        int tipoPlano;
        int visualizacao;
        int descPlano;
    } kRelatorios[] = {
        {"REL_CR_EVOLUCAO_MOVTO_", "Relatório de Evolução de Movimentações por Loja", 7, 30, 29, 31},
        {"REL_CR_EVOLUCAO_MOVTO_ADM_PROD_", "Relatórios de Evolução Movimentações por Administradora ou Produto", 8, 21, 20, 22},
        {"REL_CR_EVOLUCAO_MOVTO_CONCILIADO_", "Relatórios de Evolução Movimentações por Motivo Conciliação", 7, 20, 19, 21},
    };
    // Valid only for 4620 to 4622, the codes fnPlanoRelatorio sends here.
    const auto& r = kRelatorios[codigo - 4620];
    const int t = r.tipoExportacao;
    Entradas e(P);
    e.p(0, "LOJA", fnOuTodos(f.loja.codigo))
        .p(1, "ADMINISTRADORA", fnOuTodos(f.admin.codigo))
        .p(2, "MEIO_PAGAMENTO", fnOuTodos(f.produto.codigo))
        .p(3, "DATA_INICIAL", fnInicio(f.periodo))
        .p(4, "DATA_FINAL", fnFim(f.periodo), true)
        .p(5, "STATUS_EXPORTACAO", fnFlag(f.filtroExportacao))
        .p(6, "TIPO_DADOS", QString::number(qMax(0, f.tipoDados)));
    // Only 4621 takes ADM_PROD at slot 7, which is why its table row moves TIPO_EXPORTACAO to 8;
    // TIPO_DADOS above sends a negative tipoDados as 0.
    if (codigo == 4621)
        e.p(7, "ADM_PROD", f.porAdmin ? QStringLiteral("A") : QStringLiteral("P"));
    // The eleven entries from TIPO_EXPORTACAO follow t: for 4620, t = 7 puts CODIGO_EXPORTADOR at
    // 8 and @NOME_EXPORT at 18, while the plan type, the view and the plan text take the row's own
    // slots 30, 29 and 31.
    e.p(t, "TIPO_EXPORTACAO", fnFlag(f.exportados))
        .p(t + 1, "CODIGO_EXPORTADOR", fnOuTodos(f.exportador.codigo))
        .p(t + 2, "CONCIL_VENDAS", fnStatus(f.concMV.codigo))
        .p(t + 3, "CONCIL_FINANC", fnStatus(f.concMF.codigo))
        .p(t + 4, "CONCIL_BANCO", fnStatus(f.concMB.codigo))
        .plano(r.tipoPlano, f.plano)
        .a(t + 5, "@NOME_ADMIN", f.admin.texto)
        .a(t + 6, "@NOME_LOJA", f.loja.texto)
        .a(t + 7, "@NOME_PRODUTO", f.produto.texto)
        .a(t + 8, "@NOME_CONCIL_VENDAS", f.concMV.texto)
        .a(t + 9, "@NOME_CONCIL_FINANC", f.concMF.texto)
        .a(t + 10, "@NOME_CONCIL_BANCO", f.concMB.texto)
        .a(t + 11, "@NOME_EXPORT", f.exportador.texto)
        .a(r.visualizacao, "@TIPO_VISUALIZACAO", f.visualizar)
        .a(r.descPlano, "@DESCTIPOPLANO", f.plano.texto.toUpper());
    // The file is the row's stem followed by "ANALITICO" or "SINTETICO".
    return comParametros(QString::fromUtf8(r.titulo),
                         QLatin1String(r.stem) + (f.analitico ? QStringLiteral("ANALITICO") : QStringLiteral("SINTETICO")), e, adms);
}

// A user kept to some administrators sees theirs only in a report selected by formula.
void restringeSelecao(PlanoRelatorio& plano, const QString& campo, const AdmsUsuario& adms)
{
    // An unrestricted user leaves the selection as it is.
    if (!adms)
        return;
    QStringList codigos;
    for (const QString& a : *adms)
        codigos << campo + QStringLiteral(" = ") + fnAspas(a);
    // An empty list gives "(False)", so the report selects nothing; two codes give "(field = 'A'
    // or field = 'B')".
    const QString restricao = u'(' + (codigos.isEmpty() ? QStringLiteral("False") : codigos.join(QStringLiteral(" or "))) + u')';
    // plano.selecao must already hold a value; both callers set it through their formula builder
    // first. An empty formula is replaced, a non-empty one is wrapped and and-ed with the
    // restriction.
    plano.selecao = plano.selecao->isEmpty() ? restricao : u'(' + *plano.selecao + QStringLiteral(") and ") + restricao;
}

PlanoRelatorio diarioAuxiliar(int codigo, const FiltrosRelat& f, const AdmsUsuario& adms)
{
    PlanoRelatorio plano;
    // Only 4623 takes the settlement file; any other code here takes the TEF one and is passed on
    // as 4624.
    plano.arquivo = codigo == 4623 ? QStringLiteral("REL_CR_DIARIO_AUXILIAR_LIQD_ADM") : QStringLiteral("REL_CR_DIARIO_AUXILIAR_RECB_TEF");
    plano.conexao = Conexao::Relatorio;
    // The start of an unticked period is ksInicioPadrao and its end ten years after f.hoje, so the
    // formula always gets two readable dates and a period clause.
    sbFormulaDiarioAuxiliar(plano, f.admin.codigo, f.loja.codigo, fnInicio(f.periodo), fnFim(f.periodo, fnData(f.hoje.addYears(10))),
                            codigo == 4623 ? 4623 : 4624);
    // Slot 1 names the restriction only when no administrator was chosen, as in faixaValores.
    if (adms && f.admin.codigo.trimmed().isEmpty())
        plano.formulas.emplace_back(1, fnFormulaTexto(QStringLiteral("FiltroAdmin"), ksSomenteAdmsUsuario));
    // Runs after sbFormulaDiarioAuxiliar, which is what sets selecao.
    restringeSelecao(plano,
                     codigo == 4623 ? QStringLiteral("{VW_REL_DIARIO_AUX_LIQ_ADM.Adm_Codigo_Admin}")
                                    : QStringLiteral("{VW_REL_DIARIO_AUX_RECB_TEF.Adm_Codigo_Admin}"),
                     adms);
    return plano;
}

PlanoRelatorio previsaoContabil(const FiltrosRelat& f, const AdmsUsuario& adms)
{
    PlanoRelatorio plano;
    plano.arquivo = QStringLiteral("REL_CR_PREVISAO_CONTABIL");
    plano.conexao = Conexao::Relatorio;
    // An unticked period passes empty texts, which dataDe cannot read, so the forecast gets no
    // period clause; the reference date is always sent.
    sbFormulaPrevisaoContabil(plano, f.admin, f.loja, fnData(f.dataBase), f.periodo.ativo ? fnData(f.periodo.inicio) : QString(),
                              f.periodo.ativo ? fnData(f.periodo.fim) : QString());
    restringeSelecao(plano, QStringLiteral("{VW_REL_PREVISAO_CONTABIL.Adm_Codigo_Admin}"), adms);
    // sbFormulaPrevisaoContabil has already written "(SEM FILTRO)" in slot 1; a restricted user
    // with no administrator chosen sees ksSomenteAdmsUsuario there instead.
    if (adms && f.admin.codigo.trimmed().isEmpty()) {
        for (auto& [slot, entrada] : plano.formulas)
            if (slot == 1)
                entrada = fnFormulaTexto(QStringLiteral("selAdministradora"), ksSomenteAdmsUsuario);
    }
    return plano;
}

} // namespace

// With kSlotAdmsUsuario free the entry goes there; when a report uses it the entry goes one past
// the highest slot, so slots 0 to 20 with it taken give 21. An empty list gives kSlotAdmsUsuario.
int fnSlotAdmsUsuario(const std::vector<std::pair<int, QString>>& parametros)
{
    int maior = -1;
    bool ocupado = false;
    for (const auto& [slot, entrada] : parametros) {
        maior = qMax(maior, slot);
        ocupado = ocupado || slot == kSlotAdmsUsuario;
    }
    return ocupado ? maior + 1 : kSlotAdmsUsuario;
}

// An unticked period is never refused; a ticked one must not run backwards and must stay within
// one calendar year, checked in that order.
std::optional<Recusa> fnConferePeriodoEvolucao(const Periodo& periodo)
{
    if (!periodo.ativo)
        return std::nullopt;
    const QString titulo = QStringLiteral("Período inválido");
    if (periodo.fim < periodo.inicio)
        return Recusa{QStringLiteral("A data final deve ser maior ou igual que a data inicial!"), titulo};
    if (periodo.fim.year() != periodo.inicio.year())
        return Recusa{QStringLiteral("O período selecionada deve compreender um único ano!"), titulo};
    return std::nullopt;
}

// Empty or "0" means no interval and passes. Otherwise the text must read as a positive value with
// at most two decimals, counted on the text valorDecimal gives after trailing zeros are dropped:
// 1.500 counts one and passes, 1.255 counts three and is refused, as are negative and zero values.
std::optional<Recusa> fnConfereIntervaloValor(const QString& intervalo)
{
    const QString texto = intervalo.trimmed();
    if (texto.isEmpty() || texto == u"0")
        return std::nullopt;
    const QString titulo = QStringLiteral("Intervalo inválido");
    const auto valor = regional::valorDecimal(texto);
    if (!valor || valor->startsWith(u'-') || valor->toDouble() == 0)
        return Recusa{QStringLiteral("O intervalo de valor deve ser um valor maior que zero!"), titulo};
    QString decimais = valor->contains(u'.') ? valor->section(u'.', 1) : QString();
    while (decimais.endsWith(u'0'))
        decimais.chop(1);
    if (decimais.size() > 2)
        return Recusa{QStringLiteral("O intervalo de valor deve ter no máximo duas casas decimais!"), titulo};
    return std::nullopt;
}

// Takes up to four digits after leading blanks and ignores the rest: "12x" gives 12, "12345" gives
// 1234, "x12" gives 0.
int fnNumeroParcelas(const QString& texto)
{
    static const QRegularExpression digitos(QStringLiteral("^\\s*(\\d{1,4})"));
    const QRegularExpressionMatch m = digitos.match(texto);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Sums the valid amount of the transactions with TEF or administrator status 'C' that match the
// same filters vendasParceladas sends as parameters; each condition in c starts with " AND    ".
QString fnSqlTotalVendasParceladas(const FiltrosRelat& f, const QString& cs, const AdmsUsuario& adms)
{
    QString c;
    if (!f.admin.codigo.isEmpty())
        c += QStringLiteral(" AND    Adm_Codigo_Admin = ") + fnAspas(f.admin.codigo);
    if (!f.loja.codigo.isEmpty())
        c += QStringLiteral(" AND    Loj_Numero_Loja IN (") + f.hierarquiaLoja + u')';
    if (!f.produto.codigo.isEmpty())
        c += QStringLiteral(" AND    Prod_Codigo = ") + fnAspas(f.produto.codigo);
    // Fewer than 2 instalments filter nothing by count; then, when no plan type is chosen either,
    // only plan type '03' is summed.
    const int parcelas = f.parcelas >= 2 ? f.parcelas : 0;
    if (parcelas > 0)
        c += QStringLiteral(" AND    CSint_Numero_Parcelas = ") + QString::number(parcelas);
    else if (f.plano.indice < 0)
        c += QStringLiteral(" AND    CSint_Tipo_Plano = '03'");
    if (f.filtroExportacao) {
        const QString flag = fnSQLNulo(cs, QStringLiteral("CSint_Flag_Exportado"), QStringLiteral("0"));
        // With no exporter chosen the flag, Null read as 0, is compared as a whole: exported means
        // above '0'.
        if (f.exportador.codigo.isEmpty()) {
            c += QStringLiteral(" AND    ") + flag + (f.exportados ? QStringLiteral(" > '0'") : QStringLiteral(" = '0'"));
        } else {
            // The exporter code must be a whole number, or run-time error 13 is thrown; a code
            // outside 0 to 62 selects no row when exported ones are asked for and adds no
            // condition otherwise.
            bool ok = false;
            const qint64 exportador = f.exportador.codigo.trimmed().toLongLong(&ok);
            if (!ok)
                throw RunTimeError(13, QStringLiteral("frmRelat"), QStringLiteral("Type mismatch"));
            // The flag holds the bits of exporters 0 to 62; no transaction carries the bit
            // of one beyond.
            if (exportador >= 0 && exportador <= 62)
                c += QStringLiteral(" AND ") + fnSQLBitTeste(cs, flag, QString::number(qint64(1) << exportador), f.exportados);
            else if (f.exportados)
                c += QStringLiteral(" AND    1 = 0");
        }
    }
    c += condicaoStatus(cs, QStringLiteral("CSint_Conc_Admin_Mov_Vendas"), f.concMV.codigo);
    c += condicaoStatus(cs, QStringLiteral("CSint_Conc_Admin_Mov_Financ"), f.concMF.codigo);
    c += condicaoStatus(cs, QStringLiteral("CSint_Conc_Admin_Mov_Banco "), f.concMB.codigo);
    // The plan type is compared as its two-digit code, e.g. '03'.
    if (f.plano.indice >= 0)
        c += QStringLiteral(" AND    Csint_Tipo_Plano = ") + fnAspas(QStringLiteral("%1").arg(f.plano.itemData, 2, 10, QLatin1Char('0')));
    // An empty administrators list gives "IN (NULL)", which matches no row.
    if (adms) {
        QStringList codigos;
        for (const QString& a : *adms)
            codigos << fnAspas(a);
        c += QStringLiteral(" AND    Adm_Codigo_Admin IN (") + (codigos.isEmpty() ? QStringLiteral("NULL") : codigos.join(u',')) + u')';
    }
    // An unticked period uses the default dates, read back as dates for fnSQLEntreDatas;
    // porDataTrans picks the transaction date over the accounting date.
    const QDate inicio = QDate::fromString(fnInicio(f.periodo), QStringLiteral("dd/MM/yyyy"));
    const QDate fim = QDate::fromString(fnFim(f.periodo), QStringLiteral("dd/MM/yyyy"));
    QString sql = QStringLiteral("       SELECT SUM(") + fnSQLDono(cs, QStringLiteral("fn_ValorValido"))
        + QStringLiteral("(CSint_Valor_Tef, CSint_Valor_Admin, CSint_Valor_Loja)) Tot_Valor") + QStringLiteral("  FROM CNC_CONCIL_TRANSACAO")
        + QStringLiteral(" WHERE ")
        + fnSQLEntreDatas(cs, f.porDataTrans ? QStringLiteral("Conc_Data_Transacao") : QStringLiteral("CSint_Data_Contabil"),
                          QDateTime(inicio, QTime(0, 0)), QDateTime(fim, QTime(0, 0)), true)
        + QStringLiteral(" AND (CSint_Status_TEF = 'C' OR CSint_Status_Adm = 'C') ");
    // Trailing blanks of c are dropped, and c is appended only when it holds a condition.
    while (c.endsWith(u' '))
        c.chop(1);
    if (!c.trimmed().isEmpty())
        sql += c;
    return sql;
}

std::optional<int> fnNumeroNivel(const QString& texto)
{
    // One to nine digits only, so the value always fits an int; a sign, a decimal point or an
    // empty text gives no value.
    static const QRegularExpression numero(QStringLiteral("^\\d{1,9}$"));
    const QString t = texto.trimmed();
    if (!numero.match(t).hasMatch())
        return std::nullopt;
    return t.toInt();
}

// Conditions are joined with " AND "; the reconciled condition is always added, so the WHERE
// clause is never empty.
QString fnSqlFaixaValores(const FiltrosRelat& f, const QString& cs, const AdmsUsuario& adms)
{
    QStringList condicoes;
    if (!f.admin.codigo.isEmpty())
        condicoes << QStringLiteral("Adm_Codigo_Admin = ") + fnAspas(f.admin.codigo);
    // When the hierarchy is blank the store code is sent as a number, and a code that is no number
    // becomes 0.
    if (!f.loja.codigo.isEmpty()) {
        // A store with no stores under it lists none: the store alone then.
        const QString lojas = f.hierarquiaLoja.trimmed().isEmpty() ? QString::number(f.loja.codigo.toLongLong()) : f.hierarquiaLoja;
        condicoes << QStringLiteral("Loj_Numero_Loja in (") + lojas + u')';
    }
    if (f.periodo.ativo)
        condicoes << fnSQLEntreDatas(cs, QStringLiteral("Conc_Data_Transacao"), QDateTime(f.periodo.inicio, QTime(0, 0)),
                                     QDateTime(f.periodo.fim, QTime(0, 0)), true);
    if (f.valores) {
        // A bound that does not parse is sent as 0.
        const auto de = regional::valorDecimal(f.valorInic);
        const auto ate = regional::valorDecimal(f.valorFim);
        condicoes << QStringLiteral("Valor_Valido BETWEEN ") + de.value_or(QStringLiteral("0")) + QStringLiteral(" AND ")
                + ate.value_or(QStringLiteral("0"));
    }
    condicoes << QStringLiteral("(CSint_Conc_Loja_Tef IN ('00', 'CM') OR Conc_Admin_Mov_Vendas IN ('00', 'CM'))");
    if (f.plano.indice >= 0)
        condicoes << QStringLiteral("CSint_Tipo_Plano = ") + fnAspas(QStringLiteral("%1").arg(f.plano.itemData, 2, 10, QLatin1Char('0')));
    if (adms) {
        QStringList codigos;
        for (const QString& c : *adms)
            codigos << fnAspas(c);
        condicoes << QStringLiteral("Adm_Codigo_Admin IN (") + (codigos.isEmpty() ? QStringLiteral("NULL") : codigos.join(u',')) + u')';
    }
    return QStringLiteral("SELECT * FROM VW_Concil_Sintetica_GRID WHERE ") + condicoes.join(QStringLiteral(" AND "));
}

PlanoRelatorio fnPlanoRelatorio(int codigo, const FiltrosRelat& f, const QString& P, const QString& cs, const AdmsUsuario& adms)
{
    // Any other code, 4626 and 4629 to 4631 among them, yields a default PlanoRelatorio: no file,
    // no entries, the DSN connection.
    switch (codigo) {
    case 4610: return faixaValores(f, cs, adms);
    case 4611: return sinteticoTransacoes(f, P, adms);
    case 4612: return estratificacao(f, P, adms);
    case 4613: return diferencasPagamentos(f, P, adms);
    case 4614: return antecipacoes(f, P, adms);
    case 4615: return debitosCreditos(f, P, adms);
    case 4616:
    case 4617:
    case 4618: return conciliacoesEfetuadas(codigo, f, P, adms);
    case 4619: return pendencias(f, P, adms);
    case 4620:
    case 4621:
    case 4622: return evolucao(codigo, f, P, adms);
    case 4623:
    case 4624: return diarioAuxiliar(codigo, f, adms);
    case 4625: return vendasParceladas(f, P, adms);
    case 4627: return aging(f, P, adms);
    case 4628: return atrasoPagamento(f, P, adms);
    case 4632: return justificativas(f, P, adms);
    case 4633: return previsaoContabil(f, adms);
    default: return {};
    }
}

} // namespace relat
