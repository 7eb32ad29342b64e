/*
 * Lists the files an origin's schedule expected over a period but never received, and saves such a
 * list as a print for the missing-files report. The listing reads the origin's schedule through
 * CNC_CONS_OR. It then calls CNC_CONS_ARQUIVOS_NAO_PROC once and copies each row's cells, behind
 * the origin's name, into a three-field result. The saving opens a transaction, gets a print id
 * from sp_Aux_Arquivos_Nao_Proc_ini and sends each row to sp_Aux_Arquivos_Nao_Proc_inc. Both use
 * the shared goConexao with the connection text of gsSistema. The names kOrigem, kLoja and kDatas
 * tie the list built here to the fields read back when saving.
 */
#include "files/ArquivosNaoProcessados.h"

#include "platform/error/RunTimeError.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/funcs/HierarquiaLoja.h"
#include "shell/regional/Regional.h"

#include <memory>

namespace {

// Each public function asks for this connection text again rather than keeping it.
QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

const QString kOrigem = QStringLiteral("Origem");
const QString kLoja = QStringLiteral("Loja");
const QString kDatas = QStringLiteral("datas");

// Each call builds a new result with the three fields and no rows.
std::shared_ptr<dbengine::ResultSet> linhasVazias()
{
    return std::make_shared<dbengine::ResultSet>(std::vector<dbengine::Column>{
        {kOrigem, dbengine::ColumnType::Text}, {kLoja, dbengine::ColumnType::Text}, {kDatas, dbengine::ColumnType::DateTime}});
}

// Turns the chosen store's text into the qint16 that fnHierarquiaLoja takes. A text that
// regional::paraNumero cannot read raises error 13. A number outside -32768..32767, such as 40000,
// raises error 6 before any conversion.
qint16 numeroLoja(const QString& texto)
{
    const auto numero = regional::paraNumero(texto);
    if (!numero)
        throw RunTimeError(13, QStringLiteral("frmArqProc"), QStringLiteral("Type mismatch"));
    if (*numero < -32768.0 || *numero > 32767.0)
        throw RunTimeError(6, QStringLiteral("frmArqProc"), QStringLiteral("Overflow"));
    return qint16(regional::arredonda(*numero));
}

// Gives a moment as quoted day-and-time text, which is how both procedures here receive their
// dates.
QString dataHora(const QDateTime& data)
{
    return fnAspas(regional::formatDate(data, QStringLiteral("DD/MM/YYYY HH:MM:SS")));
}

// True only for a non-Null field that is non-zero as a number: Null and 0 are false, while 1 and
// -1 are true.
bool marcado(const ado::Recordset& rs, const char* campo)
{
    const QVariant v = rs.field(QLatin1String(campo));
    return !v.isNull() && v.toDouble() != 0;
}

} // namespace

ado::RecordsetPtr fnListaNaoProcVazia()
{
    return std::make_shared<ado::Recordset>(linhasVazias());
}

ResultadoNaoProc fnListaArquivosNaoProcessados(const PedidoNaoProc& p)
{
    ResultadoNaoProc r;
    // Every return starts from the empty three-field list, so a refusal still gives the grid its
    // columns.
    r.lista = fnListaNaoProcVazia();
    // The refusals are checked in a fixed order: no origin, then no period, then no schedule.
    if (p.origemCodigo.isEmpty()) {
        r.painel = QStringLiteral("Selecione uma Origem para listar os arquivos não processados!");
        return r;
    }
    if (!p.intervalo) {
        r.painel = QStringLiteral("Selecione um período para listar os arquivos não processados!");
        return r;
    }
    const QString cs = conexao();
    const ado::RecordsetPtr origem =
        goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_OR ") + fnAspas(p.origemCodigo) + QStringLiteral(", NULL"), cs);
    // A schedule counts as missing when there is no recordset, it is closed, it has no row, or its
    // Or_Loja is Null. A recordset that exists is closed before returning.
    const bool semAgenda = !origem || !origem->isOpen() || origem->eof() || origem->field(QStringLiteral("Or_Loja")).isNull();
    if (semAgenda) {
        if (origem)
            origem->close();
        r.painel = QStringLiteral("Não há uma agenda cadastrada para essa Origem!");
        return r;
    }
    const bool cadeia = marcado(*origem, "Or_Loja");
    // A schedule without any weekday expects nothing: no call.
    bool algumDia = false;
    for (const char* dia : {"Or_Domingo", "Or_Segunda", "Or_Terca", "Or_Quarta", "Or_Quinta", "Or_Sexta", "Or_Sabado"})
        algumDia = algumDia || marcado(*origem, dia);
    origem->close();

    auto linhas = linhasVazias();
    // With no weekday flagged, or a start after the end, the query is skipped and the panel
    // reports a total of 0.
    if (algumDia && p.inicio <= p.fim) {
        // NULL asks for every store. A chosen store narrows the call to its hierarchy as an
        // IN(...) list, but only when Or_Loja is not set.
        QString lojas = QStringLiteral("NULL");
        if (!cadeia && !p.loja.isEmpty())
            lojas = QStringLiteral("IN(") + fnHierarquiaLoja(numeroLoja(p.loja), true) + QLatin1Char(')');
        const ado::RecordsetPtr faltas = goConexao->ExecutarSpSQL(
            QStringLiteral("CNC_CONS_ARQUIVOS_NAO_PROC ") + fnAspas(p.origemCodigo) + QStringLiteral(", ") + dataHora(p.inicio)
                + QStringLiteral(", ") + dataHora(p.fim) + QStringLiteral(", ") + lojas,
            cs);
        if (faltas && faltas->isOpen()) {
            const dbengine::ResultSetPtr fonte = faltas->source();
            // Columns are found by name, so their order in the procedure's output does not matter
            // here.
            const int colLoja = fonte->columnIndex(kLoja);
            const int colDatas = fonte->columnIndex(kDatas);
            // The cells are copied as the result keeps them: no date read and written again.
            const QByteArray origem = p.origemNome.toUtf8();
            // Cell 0 points into the UTF-8 bytes of origem, which stay in scope through the loop.
            // Cells 1 and 2 are replaced for each row.
            std::vector<dbengine::RawCell> celulas(3);
            celulas[0] = {dbengine::RawCell::Kind::Text, 0, 0, origem.constData(), origem.size()};
            for (int i = 0; i < fonte->rowCount(); ++i) {
                celulas[1] = fonte->raw(i, colLoja);
                celulas[2] = fonte->raw(i, colDatas);
                linhas->appendRawRow(celulas);
            }
            faltas->close();
        }
    }
    r.lista = std::make_shared<ado::Recordset>(linhas);
    r.painel = QStringLiteral("Total de Arquivos não processados: ") + QString::number(r.lista->recordCount());
    return r;
}

// The connection is made before the transaction begins. Any failure after the begin, the cancel
// included, reaches the catch below.
qint64 fnGravaImpressaoNaoProc(ado::Recordset& lista, const std::function<bool()>& segue)
{
    // Each row is a short command of its own, too short for the progress window to get a
    // round in: the caller's check is asked between them.
    const auto confere = [&] {
        if (segue && !segue())
            throw RunTimeError(0, QStringLiteral("fnGravaImpressaoNaoProc"), QStringLiteral("Operation canceled."));
    };
    const QString cs = conexao();
    goConexao->ConectarDbSQL(cs);
    goConexao->BeginTransaction();
    try {
        const ado::RecordsetPtr impressao =
            goConexao->ExecutarSpSQL(QStringLiteral("sp_Aux_Arquivos_Nao_Proc_ini ") + fnAspas(gsUsuario), cs);
        // Imp_Id identifies this print, and every row sent below carries it as its last argument.
        const qint64 id = impressao->field(QStringLiteral("Imp_Id")).toLongLong();
        impressao->close();
        const QString sufixo = QStringLiteral(", ") + QString::number(id);
        for (int i = 0; i < lista.recordCount(); ++i) {
            confere();
            // Looks each field up by name, so the list needs the three fields but in no particular
            // order.
            const auto valor = [&](const QString& campo) { return lista.value(i, lista.fieldIndex(campo)); };
            goConexao->ExecutarSpSQL(QStringLiteral("sp_Aux_Arquivos_Nao_Proc_inc ") + fnAspas(valor(kOrigem).toString())
                                         + QStringLiteral(", ") + fnAspas(valor(kLoja).toString()) + QStringLiteral(", ")
                                         + dataHora(valor(kDatas).toDateTime()) + sufixo,
                                     cs);
        }
        // A last check after the final row: a stop asked for during that row still prevents the
        // commit.
        confere();
        goConexao->CommitTransaction();
        return id;
    } catch (...) {
        // Rolls back only while the connection reports an open transaction, then rethrows the same
        // exception.
        if (goConexao->StatusTransaction())
            goConexao->RollbackTransaction();
        throw;
    }
}
