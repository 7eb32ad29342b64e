/*
 * Checks the exact text of each command the `comando::` builders hand to the procedures, comparing
 * whole strings so that every run of blanks, every quote and every bare number counts. Shared
 * constants and the `cabecalho()` header feed most cases. Dates are checked against
 * `regional::formatDate` with the same patterns, not against fixed strings. Numeric fields that
 * hold anything else must throw `RunTimeError` 13 before any text is built. The last two tests
 * check `TiposConcil`: the statuses that marked types have in common, and the type lists of a
 * transaction and of a parcel.
 */
#include "manual/ComandosConcil.h"
#include "manual/TiposConcil.h"
#include "platform/error/RunTimeError.h"
#include "shell/regional/Regional.h"

#include <functional>
#include <gtest/gtest.h>

using namespace manual;

namespace {

// Lets the expected texts spell padding as counts: `brancos(23)` stands for the 23 blanks between
// two header fields.
QString brancos(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Has a time of day so that the builders' two formats can be told apart: date-and-time fields read
// "05/03/2024 10:07:09" and date-only fields read "05/03/2024".
const QDateTime kTransacao(QDate(2024, 3, 5), QTime(10, 7, 9));
// Midnight of 4 April 2024, so every field built from it reads "04/04/2024", whatever the format.
const QDateTime kDia(QDate(2024, 4, 4), QTime());

// The description carries a quote so the doubling shows ('Taxa d''água'), and `sJustificativa` "3"
// comes out bare as ", 3" while the other texts are quoted. No lot is set, so the last two fields
// are Null.
comando::Cabecalho cabecalho()
{
    comando::Cabecalho c;
    c.sId = QStringLiteral("12");
    c.sDescricao = QStringLiteral("Taxa d'água");
    c.sTipo = QStringLiteral("MV");
    c.sJustificativa = QStringLiteral("3");
    c.sStatus = QStringLiteral("DV");
    c.sUsuario = QStringLiteral("ana");
    c.sCampoDV = QStringLiteral("TX");
    return c;
}

} // namespace

// Each command text as the procedures receive it: runs of blanks included, texts quoted
// (a quote inside doubled), numbers bare.
TEST(ComandosConcilTest, TextosDosComandos)
{
    // Number 1001 comes out bare, "01" comes out quoted, and `kTransacao` supplies both date
    // forms.
    const comando::ChaveTransacao t{QStringLiteral("1001"), QStringLiteral("01"), kTransacao};
    comando::Cabecalho comLote = cabecalho();
    // With `bAlteraLote` set, the lot date and the capture type replace the two trailing Nulls as
    // '09/03/2024' and '02'. The operator "o'neil" shows the quote doubled in that field too.
    comLote.bAlteraLote = true;
    comLote.dtLote = QDateTime(QDate(2024, 3, 9), QTime());
    comLote.sTipoCaptura = QStringLiteral("02");
    comLote.sUsuario = QStringLiteral("o'neil");
    // The adjustment key holds both dates, so its command shows the transaction day '05/03/2024'
    // next to the payment day '04/04/2024'; "11" comes out bare.
    const comando::ChaveAjuste a{QStringLiteral("01"), QStringLiteral("RV1"), kTransacao, kDia, QStringLiteral("11"),
                                 QStringLiteral("AJ1")};
    // Store "01" is quoted, "11" is spliced bare as 11, and `kDia` is quoted as a date only.
    const comando::ChaveRecebimento r{QStringLiteral("01"), QStringLiteral("11"), kDia};
    const comando::ChavePrevisao p{QStringLiteral("01"), QStringLiteral("RV1"), kTransacao, kDia, QStringLiteral("11")};
    // Each case is named, so a failing comparison reports which command differed.
    const struct {
        const char* caso;
        QString texto;
        QString esperado;
    } casos[] = {
        {"header without lot", comando::incluiCabecalho(cabecalho()),
         brancos(9) + "SP_CNC_Concil_Manual_Inc 12" + brancos(23) + ", 'Taxa d''água'" + brancos(23) + ", 'MV'" + brancos(23)
             + ", 3" + brancos(23) + ", 'DV'" + brancos(23) + ", 'ana'" + brancos(19) + ", Null" + brancos(23) + ", 'TX'"
             + brancos(19) + ", Null" + brancos(19) + ", Null"},
        {"header with lot, operator quoted", comando::incluiCabecalho(comLote),
         brancos(9) + "SP_CNC_Concil_Manual_Inc 12" + brancos(23) + ", 'Taxa d''água'" + brancos(23) + ", 'MV'" + brancos(23)
             + ", 3" + brancos(23) + ", 'DV'" + brancos(23) + ", 'o''neil'" + brancos(19) + ", Null" + brancos(23) + ", 'TX'"
             + brancos(19) + ", '09/03/2024'" + brancos(19) + ", '02'"},
        {"transaction detail", comando::detalheTransacao(t), "CNC_CONS_CDET  1001 , '01', '05/03/2024'   "},
        {"parcels", comando::parcelas(t, 2), "sp_CNC_Concil_Parcelas_Con  1001 , '01' , '05/03/2024 10:07:09' , 2"},
        {"transaction link", comando::ligaTransacao(QStringLiteral("12"), t),
         "CNC_Concil_Manual_Trans_Inc " + brancos(22) + "12" + brancos(20) + ", 1001" + brancos(19) + ", '01'" + brancos(19)
             + ", '05/03/2024 10:07:09', Null"},
        {"transaction link under a mark", comando::ligaTransacao(QStringLiteral("12"), t, 40),
         "CNC_Concil_Manual_Trans_Inc " + brancos(22) + "12" + brancos(20) + ", 1001" + brancos(19) + ", '01'" + brancos(19)
             + ", '05/03/2024 10:07:09', 40"},
        {"parcel link", comando::ligaParcela(QStringLiteral("12"), t, QStringLiteral("2")),
         "CNC_Concil_Manual_Parc_Inc " + brancos(11) + "12" + brancos(9) + ", 1001" + brancos(9)
             + ", '01' , '05/03/2024 10:07:09' , 2, Null"},
        {"accounting period", comando::fechamentoContabil(3, 2024), "CNC_CONS_FCONT 3, 2024"},
        {"adjustment link", comando::ligaAjuste(QStringLiteral("12"), a),
         "CNC_Concil_Manual_Ajustes_Inc 12" + brancos(18) + ", '01'" + brancos(18) + ", 'RV1'" + brancos(18) + ", '05/03/2024'"
             + brancos(18) + ", '04/04/2024'" + brancos(18) + ", 11" + brancos(18) + ", 'AJ1', Null"},
        {"receipt status", comando::statusRecebimento(QStringLiteral("CM"), r),
         "CNC_ATU_STATUS_CONC_REC 'CM'" + brancos(13) + ", '01'" + brancos(13) + ", 11" + brancos(13) + ", '04/04/2024'"},
        {"receipt link", comando::ligaRecebimento(QStringLiteral("12"), r),
         "SP_CNC_Concil_Manual_Rec_Inc 12" + brancos(18) + ", '01'" + brancos(18) + ", '04/04/2024'" + brancos(18)
             + ", 11, Null, 0"},
        {"receipt link carrying new forecasts", comando::ligaRecebimento(QStringLiteral("12"), r, 40, true),
         "SP_CNC_Concil_Manual_Rec_Inc 12" + brancos(18) + ", '01'" + brancos(18) + ", '04/04/2024'" + brancos(18)
             + ", 11, 40, 1"},
        {"receipt with its forecasts", comando::conciliaRecebimento(r, QStringLiteral("CM"), 341, QStringLiteral("12")),
         "SP_CONCILIA_RECEBIMENTO '01'" + brancos(13) + ", 11" + brancos(13) + ", '04/04/2024'" + brancos(13) + ", 'CM'"
             + brancos(13) + ", 341" + brancos(13) + ", 12"},
        {"forecast paid on its own date", comando::statusPrevisaoMB(QStringLiteral("CM"), p, kDia, 341),
         "CNC_ATU_STATUS_CONC_PREC_MB 'CM'" + brancos(17) + ", NULL" + brancos(17) + ", '01'" + brancos(17) + ", 11"
             + brancos(17) + ", 'RV1'" + brancos(17) + ", '05/03/2024'" + brancos(17) + ", '04/04/2024'" + brancos(17) + ", 341"},
        {"forecast paid another day", comando::statusPrevisaoMB(QStringLiteral("CM"), p, kDia.addDays(-1), 341),
         "CNC_ATU_STATUS_CONC_PREC_MB 'CM'" + brancos(17) + ", '03/04/2024'" + brancos(17) + ", '01'" + brancos(17) + ", 11"
             + brancos(17) + ", 'RV1'" + brancos(17) + ", '05/03/2024'" + brancos(17) + ", '04/04/2024'" + brancos(17) + ", 341"},
        {"bank movement of the day", comando::statusMB(QStringLiteral("CM"), p),
         "CNC_ATU_STATUS_CONC_MB 'CM'" + brancos(12) + ", '01'" + brancos(12) + ", 11" + brancos(12) + ", '04/04/2024'"},
        {"status", comando::atualizaStatus(12), "SP_CNC_ATU_STATUS_CONC 12"},
        {"parcel status", comando::atualizaStatusParcela(12), "SP_CNC_ATU_STATUS_CONC_PAR 12"},
        {"adjustment status", comando::atualizaStatusAjuste(QStringLiteral("12")), "SP_CNC_ATU_STATUS_CONC_AJ 12"},
    };
    // Every case runs even after an earlier one fails, since `EXPECT_EQ` does not stop the loop.
    for (const auto& caso : casos)
        EXPECT_EQ(caso.texto, caso.esperado) << caso.caso;
}

// The date of the commands a run sends for every item, whatever the date: quoted as the
// general formatter writes it, for a date it cannot hold in four-digit years too.
TEST(ComandosConcilTest, DatasDosComandosDeCadaItem)
{
    // These cover the last second of a year, the first midnight of the next, a three-digit year
    // and a null `QDateTime`.
    const QDateTime datas[] = {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), QDateTime(QDate(2025, 1, 1), QTime(0, 0)),
                               QDateTime(QDate(999, 2, 3), QTime(4, 5, 6)), QDateTime()};
    for (const QDateTime& data : datas) {
        SCOPED_TRACE(data.toString(Qt::ISODate).toStdString());
        // "0'1" checks that the quote doubling also holds in the per-item commands, while "7"
        // stays bare.
        const comando::ChaveTransacao t{QStringLiteral("7"), QStringLiteral("0'1"), data};
        // The expectation is whatever the general formatter yields for each pattern, so the
        // commands must delegate to it rather than format dates themselves.
        const QString dia = regional::formatDate(data, QStringLiteral("dd/mm/yyyy"));
        const QString diaHora = regional::formatDate(data, QStringLiteral("dd/mm/yyyy hh:mm:ss"));
        EXPECT_EQ(comando::detalheTransacao(t), "CNC_CONS_CDET  7 , '0''1', '" + dia + "'   ");
        // The optional trailing argument 3 replaces the Null that the link command ends with
        // otherwise.
        EXPECT_EQ(comando::ligaTransacao(QStringLiteral("12"), t, 3),
                  "CNC_Concil_Manual_Trans_Inc " + brancos(22) + "12" + brancos(20) + ", 7" + brancos(19) + ", '0''1'"
                      + brancos(19) + ", '" + diaHora + "', 3");
    }
}

// A value spliced bare must be a number: nothing typed or stored can change the command.
TEST(ComandosConcilTest, NumeroNaoNumericoRecusadoAntesDoComando)
{
    // Each builder gets a non-numeric value where a bare number goes: a transaction number with a
    // semicolon, a justification carrying a comma and a quoted text, and an empty id.
    const std::function<QString()> comandos[] = {
        [] { return comando::ligaTransacao(QStringLiteral("12"), {QStringLiteral("1; DROP"), QStringLiteral("01"), kTransacao}); },
        [] {
            comando::Cabecalho c = cabecalho();
            c.sJustificativa = QStringLiteral("1, 'x'");
            return comando::incluiCabecalho(c);
        },
        [] { return comando::ligaRecebimento(QString(), {QStringLiteral("01"), QStringLiteral("11"), kDia}); },
    };
    for (const auto& comando : comandos) {
        // Returning a text at all is a failure; only a `RunTimeError` numbered 13 passes.
        try {
            comando();
            ADD_FAILURE() << "no error";
        } catch (const RunTimeError& erro) {
            EXPECT_EQ(erro.number(), 13);
        }
    }
}

TEST(TiposConcilTest, StatusComunsDosTiposMarcados)
{
    // The expected string is ready to splice into a SQL IN list: quoted codes joined by commas,
    // starting with the two-blank status. An empty type list yields an empty string.
    const struct {
        QStringList tipos;
        QString esperado;
    } casos[] = {
        {{"MF"}, "'  ','CM','DV','DL','EM','CA','DM','CT'"},
        {{"MV", "MF"}, "'  ','CM','DV','DL','EM','CT'"},
        {{"MV", "MF", "MB"}, "'  ','CM','DV','EM'"},
        {{"MF", "MB"}, "'  ','CM','DV','EM'"},
        {{"MV", "EF"}, "'  ','DL','CV','EM'"},
        {{}, ""},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(fnStatusComuns(caso.tipos), caso.esperado) << caso.tipos.join(',').toStdString();
}

TEST(TiposConcilTest, TiposDaTransacaoEDaParcela)
{
    // Joins the `sCodigo` of each type `fnTiposConciliacao` returns, in its order, so both the set
    // and the order are checked.
    const auto codigos = [](bool parcela) {
        QStringList lista;
        for (const TipoConcil& t : fnTiposConciliacao(parcela))
            lista << t.sCodigo;
        return lista.join(',');
    };
    EXPECT_EQ(codigos(false), QStringLiteral("MV,MF,MB,EF,LT"));
    // A parcel offers only MF and MB of the five transaction types.
    EXPECT_EQ(codigos(true), QStringLiteral("MF,MB"));
    EXPECT_EQ(fnCodigoDivergencia(1), QStringLiteral("TX"));
    // A code with no divergence entry, such as -1, yields an empty string rather than an error.
    EXPECT_EQ(fnCodigoDivergencia(-1), QString());
}
