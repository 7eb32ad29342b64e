/*
 * Builds the yearly receivables balance view. fnSaldoAnoAnterior reads the accumulated amounts
 * before the base year into m_anterior, and both the search and the print read that member after
 * calling it. The search then reads the base year's months and builds a grid recordset: the
 * previous year first, then one row per month with a running balance starting from the previous
 * balance, then a total row. Printing passes the previous-year figures as extra report parameters
 * next to the month statement.
 */
#include "views/frmVisaoSaldoRecVendas.h"

#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/regional/Regional.h"

#include <QDateEdit>

using namespace visoes;

namespace {

const QString kRelatorio = QStringLiteral("REL_CR_VISAO_SALDO_REC_VENDAS");
const QString kTitulo = QStringLiteral("Relatório do Saldo do Contas a Receber");
// These are the six amount columns, in the order linha fills them.
const QStringList kCampos = {QStringLiteral("valor"),   QStringLiteral("tarifa"), QStringLiteral("ajuste"),
                             QStringLiteral("liquido"), QStringLiteral("saldo"),  QStringLiteral("saldo_final")};

std::vector<ColunaGrade> colunas()
{
    return {
        {QStringLiteral("Mês/Ano"), QStringLiteral("ref"), {}, 90},
        colunaValor(QStringLiteral("Vendas"), QStringLiteral("valor"), 105),
        colunaValor(QStringLiteral("Tarifa"), QStringLiteral("tarifa"), 95),
        colunaValor(QStringLiteral("Ajustes"), QStringLiteral("ajuste"), 95),
        colunaValor(QStringLiteral("Pagamentos"), QStringLiteral("liquido"), 105),
        colunaValor(QStringLiteral("Saldo no Mês"), QStringLiteral("saldo"), 105),
        colunaValor(QStringLiteral("Saldo Final"), QStringLiteral("saldo_final"), 110),
    };
}

QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

// A row of the grid: its label and six amounts.
std::vector<QVariant> linha(const QString& ref, std::initializer_list<Valor> valores)
{
    // Amounts go in as qlonglong ten-thousandths, matching the Integer columns.
    std::vector<QVariant> celulas{ref};
    for (const Valor& v : valores)
        celulas.emplace_back(qlonglong(v.unidades()));
    return celulas;
}

// "Mar/2005": the month's abbreviation with its first letter in capitals, and the year.
QString rotuloMes(int mes, const QString& ano)
{
    QString nome = regional::nomeMes(mes, true);
    // An empty month name stays empty, leaving "/" and the year.
    if (!nome.isEmpty())
        nome[0] = nome[0].toUpper();
    return nome + QLatin1Char('/') + ano;
}

} // namespace

frmVisaoSaldoRecVendas::frmVisaoSaldoRecVendas(QWidget* parent)
    : FormVisao({"frmVisaoSaldoRecVendas", QStringLiteral("Visão do Saldo do Contas a Receber das Vendas"), "dtpAnoBase",
                 QStringLiteral("Ano Base:"), true},
                colunas(), parent)
    , dtpAnoBase(dtpData)
{
}

Valor frmVisaoSaldoRecVendas::fnSaldoAnoAnterior()
{
    const QString cs = conexao();
    // filtro(true) carries the store hierarchy into this statement.
    const ado::RecordsetPtr rs = goConexao->ExecutarQuerySQL(sqlSaldoAnoAnterior(filtro(true), cs), cs);
    AnoAnterior a;
    // With no result or no rows, all four amounts stay 0, so the previous balance is 0.
    if (rs && rs->isOpen() && rs->recordCount() > 0) {
        rs->moveFirst();
        a.vendas = Valor::de(rs->field(QStringLiteral("Valor_Bruto")));
        a.tarifa = Valor::de(rs->field(QStringLiteral("valor_tarifa")));
        a.ajustes = Valor::de(rs->field(QStringLiteral("valor_ajuste")));
        a.pagamentos = Valor::de(rs->field(QStringLiteral("Valor_Liq")));
    }
    // The balance is sales minus fee plus adjustments minus payments: 500,00 - 10,00 + 5,00 -
    // 400,00 = 95,00.
    a.saldo = ((a.vendas - a.tarifa) + a.ajustes) - a.pagamentos;
    // m_anterior is written last, so a read that throws leaves it unchanged.
    m_anterior = a;
    return a.saldo;
}

void frmVisaoSaldoRecVendas::cmdLocalizar_Click()
{
    // The year text is read once and labels every month row.
    const QString ano = anoBase();
    // A failure here keeps the previous year's values of the last computation; a cancel ends
    // the search.
    protegido(FraseErro::Consulta, [&] {
        const ProgressoConsulta progresso([this] { semResultado(); });
        fnSaldoAnoAnterior();
    });
    // Only a cancel stops here. A failed previous-year query still lets the months load.
    if (ProgressoConsulta::fnCancelada())
        return;
    ado::RecordsetPtr meses;
    if (!protegido(FraseErro::Consulta, [&] {
            // This progress has no callback, since the first one already cleared the grid.
            const ProgressoConsulta progresso;
            const QString cs = conexao();
            meses = goConexao->ExecutarQuerySQL(sqlSaldoMeses(filtro(false), cs), cs);
            if (!meses || !meses->isOpen())
                throw RunTimeError(3704, QStringLiteral("frmVisaoSaldoRecVendas"),
                                   QStringLiteral("Operation is not allowed when the object is closed."));
        }))
        return;
    protegido(FraseErro::Consulta, [&] {
        std::vector<dbengine::Column> campos{{QStringLiteral("ref"), dbengine::ColumnType::Text}};
        for (const QString& c : kCampos)
            campos.push_back({c, dbengine::ColumnType::Integer});
        auto linhas = std::make_shared<dbengine::ResultSet>(campos);
        const AnoAnterior& a = m_anterior;
        // The first row holds the year before the base year, with its balance in both saldo and
        // saldo_final, so the running balance starts from it.
        linhas->appendRow(linha(QString::number(dtpAnoBase->date().year() - 1),
                                {a.vendas, a.tarifa, a.ajustes, a.pagamentos, a.saldo, a.saldo}));
        // The sums cover the months alone, while saldoFinal starts at the previous balance.
        Valor saldoFinal = a.saldo, somaVendas, somaTarifa, somaAjustes, somaPagamentos;
        for (meses->moveFirst(); !meses->eof(); meses->moveNext()) {
            const Valor vendas = Valor::de(meses->field(QStringLiteral("Valor_Bruto")));
            const Valor tarifa = Valor::de(meses->field(QStringLiteral("valor_tarifa")));
            const Valor ajuste = Valor::de(meses->field(QStringLiteral("valor_ajuste")));
            const Valor pagamento = Valor::de(meses->field(QStringLiteral("Valor_Liq")));
            const Valor saldo = ((vendas - tarifa) + ajuste) - pagamento;
            saldoFinal += saldo;
            somaVendas += vendas;
            somaTarifa += tarifa;
            somaAjustes += ajuste;
            somaPagamentos += pagamento;
            // A Mes_Ref that is not a number reads as 0.
            linhas->appendRow(linha(rotuloMes(meses->field(QStringLiteral("Mes_Ref")).toInt(), ano),
                                    {vendas, tarifa, ajuste, pagamento, saldo, saldoFinal}));
        }
        // The total row puts 0 in the month balance and carries the final running balance.
        linhas->appendRow(linha(QStringLiteral("Total: "), {somaVendas, somaTarifa, somaAjustes, somaPagamentos, Valor(), saldoFinal}));
        const int n = linhas->rowCount();
        // The count leaves out the previous-year row and the total row: twelve months give 14 rows
        // and a count of 12. With no months the count is 0, and textoContagem turns that into
        // empty text.
        mostraGrade(std::make_shared<ado::Recordset>(linhas), n > 1 ? textoContagem(n - 2) : QString());
    });
}

void frmVisaoSaldoRecVendas::cmdImprime_Click()
{
    protegido(FraseErro::Operacao, [&] {
        // The previous year is recomputed first, so the parameters follow the current filters even
        // without a search.
        fnSaldoAnoAnterior();
        const QString cs = conexao();
        auto parametros = parametrosComuns(QStringLiteral("ANO_BASE"), anoBase());
        const AnoAnterior& a = m_anterior;
        // The five accumulated amounts follow the common parameters, each in relatorio() form with
        // two decimals and a point.
        parametros.insert(parametros.end(), {{QStringLiteral("@SALDO_ACUMULADO"), a.saldo.relatorio()},
                                             {QStringLiteral("@VENDAS_ACUMULADAS"), a.vendas.relatorio()},
                                             {QStringLiteral("@TARIFA_ACUMULADA"), a.tarifa.relatorio()},
                                             {QStringLiteral("@AJUSTES_ACUMULADOS"), a.ajustes.relatorio()},
                                             {QStringLiteral("@PAGAMENTOS_ACUMULADOS"), a.pagamentos.relatorio()}});
        imprime(kRelatorio, kTitulo, parametros, sqlSaldoMeses(filtro(false), cs));
    });
}

void frmVisaoSaldoRecVendas::cmdExportar_Click()
{
    // The month label and the six amounts go out, each amount through exportaValor.
    exporta({{QStringLiteral("MES_ANO"), QStringLiteral("ref")},
             exportaValor(QStringLiteral("VENDAS"), QStringLiteral("valor")),
             exportaValor(QStringLiteral("TARIFA"), QStringLiteral("tarifa")),
             exportaValor(QStringLiteral("AJUSTE"), QStringLiteral("ajuste")),
             exportaValor(QStringLiteral("LIQUIDO"), QStringLiteral("liquido")),
             exportaValor(QStringLiteral("SALDO"), QStringLiteral("saldo")),
             exportaValor(QStringLiteral("SALDO_FINAL"), QStringLiteral("saldo_final"))});
}
