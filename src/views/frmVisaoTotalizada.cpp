/*
 * Builds the month-by-month fee totalization grid for a base year and prints its report. A search
 * runs as three guarded steps: the opening fee statement, the month query, and then
 * gradeTotalizada, which turns the open month recordset into an in-memory grid. That grid has a
 * year-before row, one row per month and an optional "Total: " row. The search keeps the opening
 * fee in m_tarifaInicial for a later print, and m_tarifaAcumulada ends at the fee after the last
 * month. Printing rebuilds the month query from the filters as they are then, and sends the stored
 * opening fee with it.
 */
#include "views/frmVisaoTotalizada.h"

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

const QString kRelatorio = QStringLiteral("REL_CR_TOTALIZACAO_SERVICOS");
const QString kTitulo = QStringLiteral("Relatório de Totalização dos Serviços");

// The field names here are the column names gradeTotalizada gives its ResultSet, so a rename must
// change both places.
std::vector<ColunaGrade> colunas()
{
    return {
        {QStringLiteral("Mês/Ano"), QStringLiteral("ref"), {}, 130},
        colunaValor(QStringLiteral("Valor das Transações"), QStringLiteral("valor"), 150),
        colunaValor(QStringLiteral("Tarifa"), QStringLiteral("tarifa"), 130),
        colunaValor(QStringLiteral("Tarifa Acumulada"), QStringLiteral("tarifa_acumulada"), 150),
    };
}

// Each query and the print call this again, so they use gsSistema as it stands at click time.
QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

} // namespace

namespace {

// Money cells hold the Valor's unit count as qlonglong, which matches the Integer columns of the
// grid's ResultSet.
QVariant celula(visoes::Valor v)
{
    return qlonglong(v.unidades());
}

} // namespace

// dtpAnoBase is only another name for the base form's dtpData date edit.
frmVisaoTotalizada::frmVisaoTotalizada(QWidget* parent)
    : FormVisao({"frmVisaoTotalizada", QStringLiteral("Visão Totalizada dos Serviços"), "dtpAnoBase", QStringLiteral("Ano Base:"),
                 true, false},
                colunas(), parent)
    , dtpAnoBase(dtpData)
{
}

namespace visoes {

// Example for ano 2024, opening 100, and months with (bruto, tarifa) of (500, 20) then (300, 10):
// rows "2023" 0/0/100, month1 "/2024" 500/20/120, month2 "/2024" 300/10/130, then "Total: "
// 800/30/130. The result has meses = 2 and tarifaAcumulada = 130.
GradeTotalizada gradeTotalizada(int ano, std::optional<Valor> abertura, ado::Recordset& meses)
{
    auto linhas = std::make_shared<dbengine::ResultSet>(std::vector<dbengine::Column>{
        {QStringLiteral("ref"), dbengine::ColumnType::Text},
        {QStringLiteral("valor"), dbengine::ColumnType::Integer},
        {QStringLiteral("tarifa"), dbengine::ColumnType::Integer},
        {QStringLiteral("tarifa_acumulada"), dbengine::ColumnType::Integer},
    });
    GradeTotalizada g;
    // Without an opening value the accumulation starts from zero.
    g.tarifaAcumulada = abertura.value_or(Valor());
    // The year-before row has zero value and fee cells; its accumulated cell is a null QVariant
    // when no opening value exists, so a failed statement shows an empty cell rather than 0.
    linhas->appendRow({QString::number(ano - 1), celula(Valor()), celula(Valor()), abertura ? celula(*abertura) : QVariant()});
    // The year is zero-padded to four digits, so 2024 gives "/2024" and 999 gives "/0999".
    const QString sufixo = QLatin1Char('/') + QStringLiteral("%1").arg(ano, 4, 10, QLatin1Char('0'));
    Valor somaValor, somaTarifa;
    // moveFirst makes the reading start at the top whatever the cursor's position, and the loop
    // leaves the recordset at eof.
    for (meses.moveFirst(); !meses.eof(); meses.moveNext()) {
        const Valor bruto = Valor::de(meses.field(QStringLiteral("Tot_Bruto")));
        const Valor tarifa = Valor::de(meses.field(QStringLiteral("Tot_Tarifa")));
        g.tarifaAcumulada += tarifa;
        linhas->appendRow({regional::nomeMes(meses.field(QStringLiteral("Res_Mes")).toInt()) + sufixo, celula(bruto),
                           celula(tarifa), celula(g.tarifaAcumulada)});
        somaValor += bruto;
        somaTarifa += tarifa;
        ++g.meses;
    }
    // The row is skipped only when all three values are zero or negative. With no months and
    // opening 0 the grid keeps just the year-before row; with opening 100 it still gets "Total: "
    // 0/0/100.
    if (!(somaValor.zeroOuNegativo() && somaTarifa.zeroOuNegativo() && g.tarifaAcumulada.zeroOuNegativo()))
        linhas->appendRow({QStringLiteral("Total: "), celula(somaValor), celula(somaTarifa), celula(g.tarifaAcumulada)});
    g.grade = std::make_shared<ado::Recordset>(linhas);
    return g;
}

} // namespace visoes

// Any step that throws is reported through protegido. A failed filter or month query ends the
// search, while a failed opening statement does not.
void frmVisaoTotalizada::cmdLocalizar_Click()
{
    FiltroVisao f;
    if (!protegido(FraseErro::Consulta, [&] { f = filtro(true); }))
        return;

    std::optional<Valor> abertura; // none when the opening statement fails
    // The result of protegido is ignored here: on failure abertura stays empty and the search goes
    // on.
    protegido(FraseErro::Consulta, [&] {
        const ProgressoConsulta progresso([this] { semResultado(); });
        const QString cs = conexao();
        const ado::RecordsetPtr rs = goConexao->ExecutarQuerySQL(sqlTarifaAcumulada(f, cs), cs);
        // A null or closed recordset is turned into error 3704, so protegido reports it like any
        // other query error.
        if (!rs || !rs->isOpen())
            throw RunTimeError(3704, QStringLiteral("frmVisaoTotalizada"),
                               QStringLiteral("Operation is not allowed when the object is closed."));
        rs->moveFirst();
        // No row at all means an opening fee of 0, which differs from a failed statement: the
        // year-before row then shows 0 instead of an empty cell.
        abertura = rs->eof() ? Valor() : Valor::de(rs->field(QStringLiteral("SOMA_TARIFA")));
    });
    // Without the opening statement the fee starts from nothing, not from an earlier search.
    m_tarifaInicial = abertura.value_or(Valor());
    m_tarifaAcumulada = m_tarifaInicial;
    // A cancelled first step ends the search here, after both fees have already been reset.
    if (ProgressoConsulta::fnCancelada())
        return;

    ado::RecordsetPtr meses;
    // If the month query fails, m_tarifaAcumulada keeps the opening value set above.
    if (!protegido(FraseErro::Consulta, [&] {
            const ProgressoConsulta progresso;
            const QString cs = conexao();
            meses = goConexao->ExecutarQuerySQL(sqlTotalizadaMeses(f, cs), cs);
            if (!meses || !meses->isOpen())
                throw RunTimeError(3704, QStringLiteral("frmVisaoTotalizada"),
                                   QStringLiteral("Operation is not allowed when the object is closed."));
        }))
        return;
    // recordCount() > 1 also holds for a year-before row plus a "Total: " row with no months, so a
    // count of 0 months can show. The year-before row alone shows no count.
    protegido(FraseErro::Consulta, [&] {
        const GradeTotalizada g = gradeTotalizada(dtpAnoBase->date().year(), abertura, *meses);
        // The accumulated fee changes only once the grid has been built without an error.
        m_tarifaAcumulada = g.tarifaAcumulada;
        // The count is of the months, whether or not a "Total: " row closes them.
        mostraGrade(g.grade, g.grade->recordCount() > 1 ? textoContagem(g.meses) : QString());
    });
}

void frmVisaoTotalizada::cmdImprime_Click()
{
    protegido(FraseErro::Operacao, [&] {
        const QString cs = conexao();
        // The base year goes as parameter ANO_BASE, taken from anoBase() at print time.
        auto parametros = parametrosComuns(QStringLiteral("ANO_BASE"), anoBase());
        // This is the opening fee of the last search, not the accumulated one; it is 0 before any
        // search.
        parametros.emplace_back(QStringLiteral("@TARIFA_ACUMULADA"), m_tarifaInicial.relatorio());
        // The filters are read again here, so the months follow the screen as it is now while the
        // opening fee follows the last search.
        imprime(kRelatorio, kTitulo, parametros, sqlTotalizadaMeses(filtro(true), cs));
    });
}
