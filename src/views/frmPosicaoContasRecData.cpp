/*
 * Builds the receivables position view. The search runs the position statement for the current
 * filters and copies the result into its own grid recordset, with each row's balance, a running
 * balance and a total row. Printing sends the same statement to the report with the common
 * parameters and the base date, and exporting writes the grid's columns. Every amount is held as
 * whole ten-thousandths computed through Valor, so the grid, its totals and the export start from
 * the same numbers.
 */
#include "views/frmPosicaoContasRecData.h"

#include "dbengine/IsoDate.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/funcs/HierarquiaLoja.h"
#include "shell/regional/Regional.h"
#include "views/Valor.h"

#include <QDateEdit>

namespace {

const QString kRelatorio = QStringLiteral("REL_CR_POSICAO_CONTAS_REC_DATA");
const QString kTitulo = QStringLiteral("Relatório do Saldo do Contas a Receber");

// The grid shows seven columns. The recordset also carries loja, which is exported, and saldo and
// saldo_final, which are only kept.
std::vector<ColunaGrade> colunas()
{
    const QString data = QStringLiteral("dd/mm/yyyy");
    return {
        {QStringLiteral("Loja"), QStringLiteral("loj_nome_loja"), {}, 170},
        {QStringLiteral("Data Transação"), QStringLiteral("res_data_mov"), data, 100},
        {QStringLiteral("Vencimento"), QStringLiteral("res_data_pag"), data, 100},
        visoes::colunaValor(QStringLiteral("Valor"), QStringLiteral("valor"), 110),
        visoes::colunaValor(QStringLiteral("Valor Tarifa"), QStringLiteral("tarifa"), 100),
        visoes::colunaValor(QStringLiteral("Ajuste"), QStringLiteral("ajuste"), 100),
        visoes::colunaValor(QStringLiteral("Valor Líquido"), QStringLiteral("liquido"), 110),
    };
}

// A date cell as a date, whether the database gave it typed or as its stored text. A date
// in the stored form goes on as that text, which the grid's date column reads as the same
// date, without making the date and writing it again.
QVariant data(const ado::Recordset& r, int linha, int coluna)
{
    const dbengine::RawCell bruta = r.source()->raw(r.sourceRow(linha), coluna);
    if (bruta.kind == dbengine::RawCell::Kind::Text && bruta.length == 19 && bruta.text[10] == ' '
        && dbengine::isIsoDate(bruta.text, bruta.length))
        return QString::fromLatin1(bruta.text, bruta.length);
    const QVariant celula = r.value(linha, coluna);
    // Typed values, Null among them, return unchanged. Only other text goes to the regional date
    // parser, and text it cannot read stays text.
    if (celula.typeId() != QMetaType::QString)
        return celula;
    const auto d = regional::paraData(celula.toString());
    return d ? QVariant(*d) : celula;
}

} // namespace

namespace visoes {

ado::RecordsetPtr gradePosicao(ado::Recordset& r)
{
    using dbengine::ColumnType;
    // The amount columns are Integer ten-thousandths, the form the grid's amount columns and the
    // export expect.
    auto linhas = std::make_shared<dbengine::ResultSet>(std::vector<dbengine::Column>{
        {QStringLiteral("loja"), ColumnType::Text},
        {QStringLiteral("loj_nome_loja"), ColumnType::Text},
        {QStringLiteral("res_data_mov"), ColumnType::DateTime},
        {QStringLiteral("res_data_pag"), ColumnType::DateTime},
        {QStringLiteral("valor"), ColumnType::Integer},
        {QStringLiteral("tarifa"), ColumnType::Integer},
        {QStringLiteral("ajuste"), ColumnType::Integer},
        {QStringLiteral("liquido"), ColumnType::Integer},
        {QStringLiteral("saldo"), ColumnType::Integer},
        {QStringLiteral("saldo_final"), ColumnType::Integer},
    });
    const int cLoja = r.fieldIndex(QStringLiteral("Loj_Numero_Loja"));
    const int cNome = r.fieldIndex(QStringLiteral("LOJ_NOME_LOJA"));
    const int cMov = r.fieldIndex(QStringLiteral("Res_Data_Mov"));
    const int cPag = r.fieldIndex(QStringLiteral("Res_Data_Pag"));
    const int cBruto = r.fieldIndex(QStringLiteral("Valor_Bruto"));
    const int cTarifa = r.fieldIndex(QStringLiteral("Valor_Tarifa"));
    const int cAjuste = r.fieldIndex(QStringLiteral("Valor_Ajuste"));
    const int cLiq = r.fieldIndex(QStringLiteral("Valor_Liq"));
    linhas->reserve(r.recordCount() + 1);
    Valor somaBruto, somaTarifa, somaAjuste, somaLiq, saldoFinal;
    const auto valor = [](qint64 v) { return QVariant(qlonglong(v)); };
    for (int i = 0; i < r.recordCount(); ++i) {
        const Valor bruto = Valor::de(r.value(i, cBruto));
        const Valor tarifa = Valor::de(r.value(i, cTarifa));
        const Valor ajuste = Valor::de(r.value(i, cAjuste));
        const Valor liq = Valor::de(r.value(i, cLiq));
        // A balance is gross minus fee plus adjustment minus net. For 100,00, 2,00, 1,00 and 90,00
        // this gives 9,00, and saldoFinal adds it to the balances of the rows before.
        const Valor saldo = ((bruto - tarifa) + ajuste) - liq;
        saldoFinal += saldo;
        somaBruto += bruto;
        somaTarifa += tarifa;
        somaAjuste += ajuste;
        somaLiq += liq;
        // The net column stores net plus adjustment, while saldo uses the net alone. The store
        // number becomes text through regional::textoValor.
        linhas->appendRow({regional::textoValor(r.value(i, cLoja)), r.value(i, cNome), data(r, i, cMov), data(r, i, cPag),
                           valor(bruto.unidades()), valor(tarifa.unidades()), valor(ajuste.unidades()),
                           valor((liq + ajuste).unidades()), valor(saldo.unidades()), valor(saldoFinal.unidades())});
    }
    // The total row has store "0", no dates and no balances, and its net again adds the adjustment
    // sum.
    linhas->appendRow({QStringLiteral("0"), QStringLiteral("Total: "), QVariant(), QVariant(), valor(somaBruto.unidades()),
                       valor(somaTarifa.unidades()), valor(somaAjuste.unidades()), valor((somaLiq + somaAjuste).unidades()),
                       QVariant(), QVariant()});
    return std::make_shared<ado::Recordset>(linhas);
}

} // namespace visoes

using namespace visoes;

frmPosicaoContasRecData::frmPosicaoContasRecData(QWidget* parent)
    : FormVisao({"frmPosicaoContasRecData", QStringLiteral("Posição do Contas a Receber em uma Data Pré-fixada"), "dtpDataBase",
                 QStringLiteral("Data Base:")},
                colunas(), parent)
    , dtpDataBase(dtpData)
{
}

FiltroVisao frmPosicaoContasRecData::filtroComLista()
{
    // filtro(false) skips the hierarchy, which is read just below under its own protegido, so a
    // failure there does not stop the search.
    FiltroVisao f = filtro(false);
    // A store whose hierarchy cannot be read filters on its own number.
    if (f.loja)
        protegido(FraseErro::Consulta, [&] { f.listaLojas = regional::apara(fnHierarquiaLoja(qint32(*f.loja), false)); });
    return f;
}

void frmPosicaoContasRecData::cmdLocalizar_Click()
{
    protegido(FraseErro::Consulta, [&] {
        ado::RecordsetPtr grade;
        {
            const FiltroVisao f = filtroComLista();
            // Building the progress with semResultado empties the grid first, so a cancelled or
            // failed search leaves nothing old shown.
            const ProgressoConsulta progresso([this] { semResultado(); });
            const QString cs = fnStrConexao(gsSistema, false);
            const ado::RecordsetPtr resultado = goConexao->ExecutarQuerySQL(sqlPosicaoContasRec(f, cs), cs);
            // A missing or closed result becomes run-time error 3704, which protegido handles like
            // any other failure.
            if (!resultado || !resultado->isOpen())
                throw RunTimeError(3704, QStringLiteral("frmPosicaoContasRecData"),
                                   QStringLiteral("Operation is not allowed when the object is closed."));
            grade = gradePosicao(*resultado);
        }
        // The count passed includes the total row: 3 result rows give 4. An empty result leaves
        // only the total row and an empty panel.
        const int linhas = grade->recordCount();
        mostraGrade(grade, linhas > 1 ? textoContagem(linhas) : QString());
    });
}

void frmPosicaoContasRecData::cmdImprime_Click()
{
    // The report runs its own statement, so printing needs no prior search. The base date goes out
    // as dd/MM/yyyy under DATA_BASE.
    protegido(FraseErro::Operacao, [&] {
        const FiltroVisao f = filtroComLista();
        const QString cs = fnStrConexao(gsSistema, false);
        imprime(kRelatorio, kTitulo,
                parametrosComuns(QStringLiteral("DATA_BASE"), dtpDataBase->date().toString(QStringLiteral("dd/MM/yyyy"))),
                sqlPosicaoContasRec(f, cs));
    });
}

void frmPosicaoContasRecData::cmdExportar_Click()
{
    // The names follow gradePosicao's fields, and the amounts go out through exportaValor.
    exporta({{QStringLiteral("LOJA"), QStringLiteral("loja")},
             {QStringLiteral("NOME_LOJA"), QStringLiteral("loj_nome_loja")},
             {QStringLiteral("DATA_MOV"), QStringLiteral("res_data_mov")},
             {QStringLiteral("DATA_PAG"), QStringLiteral("res_data_pag")},
             exportaValor(QStringLiteral("VALOR"), QStringLiteral("valor")),
             exportaValor(QStringLiteral("TARIFA"), QStringLiteral("tarifa")),
             exportaValor(QStringLiteral("AJUSTE"), QStringLiteral("ajuste")),
             exportaValor(QStringLiteral("LIQUIDO"), QStringLiteral("liquido"))});
}
