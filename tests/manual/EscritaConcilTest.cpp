#include "manual/ManualFixture.h"

#include "dbengine/FailureHook.h"
#include "manual/EscritaConcil.h"
#include "manual/ExecucaoConcil.h"
#include "platform/error/RunTimeError.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/funcs/Configuracao.h"

#include <functional>

using manual::Desfecho;

namespace {

manual::ItemConcil transacao(const QString& nsu, const QDateTime& data, const QString& parcelas = QStringLiteral("1"),
                             const QString& plano = QStringLiteral("01"), qint32 parcela = 0)
{
    manual::ItemConcil item;
    item.chave = {nsu, QStringLiteral("01"), data};
    item.sNumParcelas = parcelas;
    item.sTipoPlano = plano;
    item.lNumParcela = parcela;
    return item;
}

const QDateTime k1001(QDate(2024, 3, 5), QTime(10, 0));
const QDateTime k1002(QDate(2024, 3, 6), QTime(11, 0));
const QDateTime k1003(QDate(2024, 3, 7), QTime(12, 0));
const QDateTime k1004(QDate(2024, 3, 8), QTime(9, 0));

manual::EscolhaConcil escolha(const QString& tipo, const QString& status = QStringLiteral("CM"))
{
    manual::EscolhaConcil e;
    e.sTipo = tipo;
    e.sStatus = status;
    e.sJustificativa = QStringLiteral("1");
    e.sDescricao = QStringLiteral("Conferido com o extrato");
    e.sUsuario = QStringLiteral("ana");
    e.sData = QStringLiteral("20240305");
    return e;
}

} // namespace

class EscritaConcilTest : public ManualFixture, public ::testing::WithParamInterface<dbengine::Dialect> {
protected:
    void SetUp() override
    {
        ManualFixture::SetUp();
        entra(GetParam());
    }
    void TearDown() override
    {
        dbengine::FailureHook::clear();
        ManualFixture::TearDown();
    }

    Desfecho concilia(const manual::ItemConcil& item, const manual::EscolhaConcil& e, double& id, QString& mensagem)
    {
        return manual::fnConciliaManual(item, e, id, mensagem, false);
    }
};

// A batch writes one header per type for all its items; each item takes the header's status
// with its link, in the same database transaction.
TEST_P(EscritaConcilTest, LoteGravaUmCabecalhoPorTipoEOStatusComOVinculo)
{
    double idMV = 0, idMF = 0;
    QString mensagem;
    manual::EscolhaConcil mv = escolha(QStringLiteral("MV"), QStringLiteral("DV"));
    mv.sCampoDV = QStringLiteral("TX");
    mv.sDescricao = QStringLiteral("Taxa d'água");
    EXPECT_EQ(concilia(transacao(QStringLiteral("1001"), k1001), mv, idMV, mensagem), Desfecho::Gravado) << mensagem.toStdString();
    EXPECT_EQ(concilia(transacao(QStringLiteral("1004"), k1004), mv, idMV, mensagem), Desfecho::Gravado) << mensagem.toStdString();
    EXPECT_EQ(concilia(transacao(QStringLiteral("1001"), k1001), escolha(QStringLiteral("MF")), idMF, mensagem),
              Desfecho::Gravado);
    EXPECT_EQ(idMV, 1);
    EXPECT_EQ(idMF, 2);
    EXPECT_EQ(coluna("SELECT CMan_Id_Conciliacao || TCon_Tipo_Conciliacao || CMan_Status_Conciliacao || CMan_Status_DV || "
                     "Usuario_Incl || ':' || CMan_Descricao FROM CNC_CONCIL_MANUAL ORDER BY 1"),
              QStringLiteral("1MVDVTXana:Taxa d'água|2MFCMana:Conferido com o extrato"));
    EXPECT_EQ(coluna("SELECT CMan_Id_Conciliacao || '-' || Conc_Id FROM CNC_CONCIL_MANUAL_TRANS ORDER BY 1"),
              QStringLiteral("1-1|1-4|2-1"));
    // MV "DV" with the rate marked; MF of the whole transaction on its parcel too.
    EXPECT_EQ(coluna("SELECT Conc_Id || CSint_Conc_Admin_Mov_Vendas || CSint_Conc_Admin_Mov_Financ || "
                     "IFNULL(CSint_Status_DV_Taxa, '-') FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id IN (1, 4) ORDER BY 1"),
              QStringLiteral("1DVCMX|4DV  X"));
    EXPECT_EQ(coluna("SELECT CParc_Conc_Admin_Mov_Financ FROM CNC_CONCIL_PARCELA WHERE Conc_Id = 1"), QStringLiteral("CM"));
}

// Each type gives its status to its own column alone (MF and MB to the parcels too, a lot to
// the lot columns), both as an item's link writes it and when its header is applied again
// over every link after a run; a header applied again writes only what differs.
TEST_P(EscritaConcilTest, CadaTipoGravaSoASuaColunaNoVinculoENoCabecalho)
{
    struct Caso {
        const char* tipo;
        const char* status;
        const char* dv;
        bool lote;
        const char* esperado; // MV MF MB EF LT, DV value/rate/due, lot, capture; then the parcel's MF MB
    };
    const Caso casos[] = {
        {"MV", "CM", "", false, "CM|  |  |  |  |---|2024-03-08 00:00:00|01;  |  "},
        {"MV", "DV", "VE", false, "DV|  |  |  |  |--X|2024-03-08 00:00:00|01;  |  "},
        {"MF", "CM", "", false, "  |CM|  |  |  |---|2024-03-08 00:00:00|01;CM|  "},
        {"MB", "CO", "", false, "  |  |CO|  |  |---|2024-03-08 00:00:00|01;  |CO"},
        {"EF", "CM", "", false, "  |  |  |CM|  |---|2024-03-08 00:00:00|01;  |  "},
        {"LT", "CM", "", true, "  |  |  |  |CM|---|2024-03-10 00:00:00|02;  |  "},
    };
    const QString conexao = fnStrConexao(gsSistema, false);
    const auto retrato = [this] {
        return coluna("SELECT CSint_Conc_Admin_Mov_Vendas || '|' || CSint_Conc_Admin_Mov_Financ || '|' || "
                      "CSint_Conc_Admin_Mov_Banco || '|' || CSint_Conc_Admin_Evt_Fut || '|' || CSint_Conc_Loja_Tef || '|' || "
                      "IFNULL(CSint_Status_DV_Valor, '-') || IFNULL(CSint_Status_DV_Taxa, '-') || "
                      "IFNULL(CSint_Status_DV_Pag, '-') || '|' || Conc_Data_Lote || '|' || CSint_Tipo_Captura "
                      "FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id = 4")
            + QLatin1Char(';')
            + coluna("SELECT CParc_Conc_Admin_Mov_Financ || '|' || CParc_Conc_Admin_Mov_Banco FROM CNC_CONCIL_PARCELA "
                     "WHERE Conc_Id = 4");
    };
    // The item as the fixture has it, whatever was written to it.
    const auto poeComoEra = [this] {
        exec("UPDATE CNC_CONCIL_TRANSACAO SET CSint_Conc_Admin_Mov_Vendas = '  ', CSint_Conc_Admin_Mov_Financ = '  ', "
             "CSint_Conc_Admin_Mov_Banco = '  ', CSint_Conc_Admin_Evt_Fut = '  ', CSint_Conc_Loja_Tef = '  ', "
             "CSint_Status_DV_Valor = NULL, CSint_Status_DV_Taxa = NULL, CSint_Status_DV_Pag = NULL, "
             "Conc_Data_Lote = '2024-03-08 00:00:00', CSint_Tipo_Captura = '01' WHERE Conc_Id = 4");
        exec("UPDATE CNC_CONCIL_PARCELA SET CParc_Conc_Admin_Mov_Financ = '  ', CParc_Conc_Admin_Mov_Banco = '  ' "
             "WHERE Conc_Id = 4");
    };
    const QString antes = retrato();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.status);
        manual::EscolhaConcil e = escolha(QString::fromLatin1(c.tipo), QString::fromLatin1(c.status));
        e.sCampoDV = QString::fromLatin1(c.dv);
        e.bAlteraLote = c.lote;
        e.dtLote = QDateTime(QDate(2024, 3, 10), QTime());
        e.sTipoCaptura = QStringLiteral("02");
        double id = 0;
        QString mensagem;
        ASSERT_EQ(concilia(transacao(QStringLiteral("1004"), k1004), e, id, mensagem), Desfecho::Gravado)
            << mensagem.toStdString();
        EXPECT_EQ(retrato(), QString::fromLatin1(c.esperado));

        // The header applied again after its item was put back by hand: the same columns again.
        poeComoEra();
        ASSERT_EQ(retrato(), antes);
        goConexao->ExecutarSQL(manual::comando::atualizaStatus(id), conexao);
        EXPECT_EQ(retrato(), QString::fromLatin1(c.esperado));
        EXPECT_GT(goConexao->RecordsAffected().toLongLong(), 0);
        // Once more: nothing differs, nothing is written.
        goConexao->ExecutarSQL(manual::comando::atualizaStatus(id), conexao);
        EXPECT_EQ(goConexao->RecordsAffected().toLongLong(), 0);
        EXPECT_EQ(retrato(), QString::fromLatin1(c.esperado));

        poeComoEra();
    }
}

// The same for the parcels (MF, MB: the parcel's column, then its transaction's as its
// parcels share it) and the adjustments (their MF): a header applied again after its items
// were put back writes them again, and once more writes nothing.
TEST_P(EscritaConcilTest, ParcelaEAjusteGravamSoASuaColunaEOCabecalhoSoOQueDifere)
{
    struct Caso {
        const char* tipo;
        bool ajuste;
        const char* esperado; // parcels' MF|MB; the transaction's MF|MB (adjustment: its MF)
    };
    const Caso casos[] = {
        {"MF", false, "CM|  ,CM|  ,CM|  ;CM|  "},
        {"MB", false, "  |CM,  |CM,  |CM;  |CM"},
        {"MF", true, "CM"},
    };
    const QString conexao = fnStrConexao(gsSistema, false);
    const manual::comando::ChaveAjuste aj1{QStringLiteral("01"), QStringLiteral("RV1"), k1001,
                                           QDateTime(QDate(2024, 4, 4), QTime()), QStringLiteral("11"), QStringLiteral("AJ1")};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + (c.ajuste ? " ajuste" : " parcela"));
        const auto retrato = [&] {
            if (c.ajuste)
                return coluna("SELECT Aj_Conc_Admin_Mov_Financ FROM CNC_AJUSTES WHERE Aj_Id = 1");
            return coluna("SELECT group_concat(CParc_Conc_Admin_Mov_Financ || '|' || CParc_Conc_Admin_Mov_Banco, ',') "
                          "FROM (SELECT * FROM CNC_CONCIL_PARCELA WHERE Conc_Id = 2 ORDER BY CParc_Numero_Parcela)")
                + QLatin1Char(';')
                + coluna("SELECT CSint_Conc_Admin_Mov_Financ || '|' || CSint_Conc_Admin_Mov_Banco FROM CNC_CONCIL_TRANSACAO "
                         "WHERE Conc_Id = 2");
        };
        const auto poeComoEra = [&] {
            exec("UPDATE CNC_CONCIL_PARCELA SET CParc_Conc_Admin_Mov_Financ = '  ', CParc_Conc_Admin_Mov_Banco = '  ' "
                 "WHERE Conc_Id = 2");
            exec("UPDATE CNC_CONCIL_TRANSACAO SET CSint_Conc_Admin_Mov_Financ = '  ', CSint_Conc_Admin_Mov_Banco = '  ' "
                 "WHERE Conc_Id = 2");
            exec("UPDATE CNC_AJUSTES SET Aj_Conc_Admin_Mov_Financ = '  ' WHERE Aj_Id = 1");
        };
        poeComoEra();
        const QString antes = retrato();
        const manual::EscolhaConcil e = escolha(QString::fromLatin1(c.tipo));
        QString id;
        if (c.ajuste) {
            manual::TransacaoConcil transacao;
            id = manual::fnIncluiCabecalho(e);
            QString mensagem;
            ASSERT_EQ(manual::fnConciliaManualAjuste(id, aj1, mensagem), Desfecho::Gravado) << mensagem.toStdString();
            transacao.confirma();
        } else {
            double dId = 0;
            for (qint32 parcela : {1, 2, 3}) {
                QString mensagem;
                ASSERT_EQ(concilia(transacao(QStringLiteral("1002"), k1002, QStringLiteral("3"), QStringLiteral("03"), parcela),
                                   e, dId, mensagem),
                          Desfecho::Gravado)
                    << mensagem.toStdString();
            }
            id = QString::number(dId);
        }
        EXPECT_EQ(retrato(), QString::fromLatin1(c.esperado));

        const QString atualiza = c.ajuste ? manual::comando::atualizaStatusAjuste(id)
                                          : manual::comando::atualizaStatusParcela(id.toDouble());
        poeComoEra();
        ASSERT_EQ(retrato(), antes);
        goConexao->ExecutarSpSQL(atualiza, conexao);
        EXPECT_EQ(retrato(), QString::fromLatin1(c.esperado));
        EXPECT_GT(goConexao->RecordsAffected().toLongLong(), 0);
        // Once more: nothing differs, nothing is written.
        goConexao->ExecutarSpSQL(atualiza, conexao);
        EXPECT_EQ(goConexao->RecordsAffected().toLongLong(), 0);
        EXPECT_EQ(retrato(), QString::fromLatin1(c.esperado));
    }
}

// The bank status of a receipt and of what is paid on a day: the status is written, the same
// status again writes nothing.
TEST_P(EscritaConcilTest, StatusDoRecebimentoEDoDiaSoGravamOQueMuda)
{
    const QString conexao = fnStrConexao(gsSistema, false);
    const manual::comando::ChaveRecebimento recebimento{QStringLiteral("01"), QStringLiteral("11"),
                                                       QDateTime(QDate(2024, 4, 4), QTime())};
    const manual::comando::ChavePrevisao previsao{QStringLiteral("01"), QStringLiteral("RV1"), k1001,
                                                   QDateTime(QDate(2024, 4, 4), QTime()), QStringLiteral("11")};
    const struct {
        const char* caso;
        QString comando;
        const char* status;
    } casos[] = {
        {"recebimento", manual::comando::statusRecebimento(QStringLiteral("CM"), recebimento),
         "SELECT Rec_Concil_Bancaria FROM CNC_RECEBIMENTO"},
        {"dia", manual::comando::statusMB(QStringLiteral("CM"), previsao),
         "SELECT p.CParc_Conc_Admin_Mov_Banco || t.CSint_Conc_Admin_Mov_Banco FROM CNC_CONCIL_PARCELA p "
         "JOIN CNC_CONCIL_TRANSACAO t ON t.Conc_Id = p.Conc_Id WHERE p.Conc_Id = 1"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        goConexao->ExecutarSpSQL(caso.comando, conexao);
        EXPECT_GT(goConexao->RecordsAffected().toLongLong(), 0);
        const QString escrito = coluna(QString::fromLatin1(caso.status));
        EXPECT_TRUE(escrito.startsWith(QStringLiteral("CM"))) << escrito.toStdString();
        goConexao->ExecutarSpSQL(caso.comando, conexao);
        EXPECT_EQ(goConexao->RecordsAffected().toLongLong(), 0);
        EXPECT_EQ(coluna(QString::fromLatin1(caso.status)), escrito);
    }
}

TEST_P(EscritaConcilTest, ParcelaGravaSoAParcelaEATransacaoSegueAsParcelas)
{
    double id = 0;
    QString mensagem;
    for (qint32 parcela : {1, 2, 3}) {
        manual::EscolhaConcil mf = escolha(QStringLiteral("MF"));
        EXPECT_EQ(concilia(transacao(QStringLiteral("1002"), k1002, QStringLiteral("3"), QStringLiteral("03"), parcela), mf,
                           id, mensagem),
                  Desfecho::Gravado)
            << mensagem.toStdString();
        // The transaction shows the parcels' status only once they all share it.
        EXPECT_EQ(coluna("SELECT CSint_Conc_Admin_Mov_Financ FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id = 2"),
                  parcela < 3 ? QStringLiteral("  ") : QStringLiteral("CM"));
    }
    EXPECT_EQ(coluna("SELECT CMan_Id_Conciliacao || '-' || CParc_Numero_Parcela FROM CNC_CONCIL_MANUAL_PARC ORDER BY CParc_Numero_Parcela"),
              QStringLiteral("1-1|1-2|1-3"));
}

struct Recusa {
    const char* caso;
    const char* nsu;
    QDateTime data;
    const char* parcelas;
    const char* plano;
    qint32 parcela;
    const char* tipo;
    const char* dataConcil;
    bool validaExportado;
    QString mensagem;
};

// Every refusal writes nothing, shows nothing and leaves the batch's header id as it was.
TEST_P(EscritaConcilTest, RecusasNaoGravamNada)
{
    const Recusa casos[] = {
        {"parcelled MF without a parcel", "1002", k1002, "3", "03", 0, "MF", "20240305", false, manual::mensagem::Parcelada("MF")},
        {"parcel in a closed month", "1002", k1002, "3", "03", 2, "MB", "20240220", false, manual::mensagem::PeriodoFechado},
        {"parcel that does not exist", "1002", k1002, "3", "03", 7, "MB", "20240305", false, manual::mensagem::ParcelaInexistente(7)},
        {"whole transaction paid in a closed month", "1001", k1001, "1", "01", 0, "LT", "20240305", false, QString()},
        {"automatic MF without the right, closed month", "1003", k1003, "1", "01", 0, "MF", "20240305", false,
         manual::mensagem::Automatica},
        {"automatic MV without the right", "1003", k1003, "1", "01", 0, "MV", "20240305", false, manual::mensagem::Automatica},
    };
    // 1001 is paid in April (open): the closed-month case moves its payment into February.
    exec("UPDATE CNC_CONCIL_DETALHE SET CDet_Data_Pag_RV = '2024-02-20 00:00:00' WHERE Conc_Id = 1");
    const QStringList antes = retrato();
    for (const Recusa& caso : casos) {
        SCOPED_TRACE(caso.caso);
        gbValidaExportado = caso.validaExportado;
        double id = 0;
        QString mensagem;
        manual::EscolhaConcil e = escolha(QString::fromLatin1(caso.tipo));
        e.sData = QString::fromLatin1(caso.dataConcil);
        EXPECT_EQ(concilia(transacao(QString::fromLatin1(caso.nsu), caso.data, QString::fromLatin1(caso.parcelas),
                                     QString::fromLatin1(caso.plano), caso.parcela),
                           e, id, mensagem),
                  Desfecho::Recusado);
        EXPECT_EQ(mensagem, caso.mensagem.isEmpty() ? manual::mensagem::PeriodoFechado : caso.mensagem);
        EXPECT_EQ(id, 0);
        EXPECT_EQ(retrato(), antes);
    }
    EXPECT_TRUE(ui.boxes().empty());
}

// With exported items checked, an exported MF is written again only from the open status,
// CA, CT, DM, DV, Null or "".
TEST_P(EscritaConcilTest, ExportadoSoSaiDosStatusPermitidos)
{
    gbValidaExportado = true;
    gbAlteraConcAutomatica = true;
    exec("UPDATE CNC_CONCIL_DETALHE SET CDet_Data_Pag_RV = '2024-04-07 00:00:00' WHERE Conc_Id = 3");
    const struct {
        const char* status;
        Desfecho desfecho;
    } casos[] = {{"'CM'", Desfecho::Recusado}, {"'00'", Desfecho::Recusado}, {"'  '", Desfecho::Gravado},
                 {"'CA'", Desfecho::Gravado},  {"'DV'", Desfecho::Gravado},  {"NULL", Desfecho::Gravado}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.status);
        exec(QStringLiteral("UPDATE CNC_CONCIL_TRANSACAO SET CSint_Conc_Admin_Mov_Financ = %1 WHERE Conc_Id = 3")
                 .arg(QLatin1String(caso.status)));
        double id = 0;
        QString mensagem;
        EXPECT_EQ(concilia(transacao(QStringLiteral("1003"), k1003), escolha(QStringLiteral("MF"), QStringLiteral("DM")), id,
                           mensagem),
                  caso.desfecho);
        if (caso.desfecho == Desfecho::Recusado)
            EXPECT_EQ(mensagem, manual::mensagem::Exportada(QStringLiteral("MF"), QString::fromLatin1(caso.status).mid(1, 2)));
    }
}

// The same reconciliation again writes nothing: no second header, no second link; a run
// repeated after a failure goes on where it stopped.
TEST_P(EscritaConcilTest, ConciliacaoRepetidaNaoGravaDeNovo)
{
    double id = 0;
    QString mensagem;
    ASSERT_EQ(concilia(transacao(QStringLiteral("1001"), k1001), escolha(QStringLiteral("MV")), id, mensagem), Desfecho::Gravado);
    const QStringList antes = retrato();
    double novo = 0;
    EXPECT_EQ(concilia(transacao(QStringLiteral("1001"), k1001), escolha(QStringLiteral("MV")), novo, mensagem),
              Desfecho::JaConciliado);
    EXPECT_EQ(mensagem, manual::mensagem::JaConciliado(QStringLiteral("MV")));
    EXPECT_EQ(novo, 0);
    EXPECT_EQ(retrato(), antes);
    // Within the batch that wrote it, the same item is not linked twice either.
    EXPECT_EQ(concilia(transacao(QStringLiteral("1001"), k1001), escolha(QStringLiteral("MV")), id, mensagem),
              Desfecho::JaConciliado);
    // Another status is another reconciliation.
    EXPECT_EQ(concilia(transacao(QStringLiteral("1001"), k1001), escolha(QStringLiteral("MV"), QStringLiteral("EM")), novo,
                       mensagem),
              Desfecho::Gravado);
    EXPECT_EQ(coluna("SELECT CSint_Conc_Admin_Mov_Vendas FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id = 1"), QStringLiteral("EM"));
}

// Each datum of the latest reconciliation, and the item's own status changed since, makes
// the next one another reconciliation; all alike, nothing is written.
TEST_P(EscritaConcilTest, CadaDadoDiferenteEOutraConciliacao)
{
    manual::EscolhaConcil e = escolha(QStringLiteral("MV"));
    e.dtLote = QDateTime(QDate(2024, 3, 10), QTime());
    e.sTipoCaptura = QStringLiteral("02");
    const struct {
        const char* dado;
        std::function<void(manual::EscolhaConcil&)> muda;
        Desfecho esperado;
    } passos[] = {
        {"first", [](manual::EscolhaConcil&) {}, Desfecho::Gravado},
        {"all alike", [](manual::EscolhaConcil&) {}, Desfecho::JaConciliado},
        {"justification", [](manual::EscolhaConcil& x) { x.sJustificativa = QStringLiteral("2"); }, Desfecho::Gravado},
        {"description", [](manual::EscolhaConcil& x) { x.sDescricao = QStringLiteral("Conferido de novo"); }, Desfecho::Gravado},
        {"divergence", [](manual::EscolhaConcil& x) { x.sStatus = QStringLiteral("DV"); x.sCampoDV = QStringLiteral("VL"); },
         Desfecho::Gravado},
        {"divergence field", [](manual::EscolhaConcil& x) { x.sCampoDV = QStringLiteral("TX"); }, Desfecho::Gravado},
        {"lot", [](manual::EscolhaConcil& x) { x.bAlteraLote = true; }, Desfecho::Gravado},
        {"lot date", [](manual::EscolhaConcil& x) { x.dtLote = x.dtLote.addDays(1); }, Desfecho::Gravado},
        {"capture type", [](manual::EscolhaConcil& x) { x.sTipoCaptura = QStringLiteral("03"); }, Desfecho::Gravado},
        {"all alike again", [](manual::EscolhaConcil&) {}, Desfecho::JaConciliado},
    };
    QString mensagem;
    for (const auto& passo : passos) {
        SCOPED_TRACE(passo.dado);
        passo.muda(e);
        double id = 0;
        EXPECT_EQ(concilia(transacao(QStringLiteral("1004"), k1004), e, id, mensagem), passo.esperado)
            << mensagem.toStdString();
    }
    exec("UPDATE CNC_CONCIL_TRANSACAO SET CSint_Conc_Admin_Mov_Vendas = 'CM' WHERE Conc_Id = 4");
    double id = 0;
    EXPECT_EQ(concilia(transacao(QStringLiteral("1004"), k1004), e, id, mensagem), Desfecho::Gravado);
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM CNC_CONCIL_MANUAL_TRANS WHERE Conc_Id = 4"), QStringLiteral("9"));
}

// The same for a parcel, an adjustment and a receipt, each under a header of its own: the
// first link is written, the same data again is not, another status is.
TEST_P(EscritaConcilTest, VinculoRepetidoDeParcelaAjusteERecebimentoNaoGravaDeNovo)
{
    const manual::comando::ChaveAjuste aj1{QStringLiteral("01"), QStringLiteral("RV1"), k1001,
                                           QDateTime(QDate(2024, 4, 4), QTime()), QStringLiteral("11"), QStringLiteral("AJ1")};
    const manual::comando::ChaveRecebimento recebimento{QStringLiteral("01"), QStringLiteral("11"),
                                                       QDateTime(QDate(2024, 4, 4), QTime())};
    // Each link in a transaction of its own, kept only when it wrote.
    const auto naTransacao = [](const QString& tipo, const QString& status, const auto& liga) {
        manual::TransacaoConcil transacao;
        QString motivo;
        const Desfecho desfecho = liga(manual::fnIncluiCabecalho(escolha(tipo, status)), motivo);
        if (desfecho == Desfecho::Gravado)
            transacao.confirma();
        else
            transacao.desfaz();
        return desfecho;
    };
    const struct {
        const char* caso;
        std::function<Desfecho(const QString&)> liga;
        const char* vinculos;
    } casos[] = {
        {"parcela",
         [&](const QString& status) {
             double id = 0;
             QString mensagem;
             return concilia(transacao(QStringLiteral("1002"), k1002, QStringLiteral("3"), QStringLiteral("03"), 2),
                             escolha(QStringLiteral("MF"), status), id, mensagem);
         },
         "SELECT COUNT(*) FROM CNC_CONCIL_MANUAL_PARC"},
        {"ajuste",
         [&](const QString& status) {
             return naTransacao(QStringLiteral("MF"), status, [&](const QString& id, QString& motivo) {
                 return manual::fnConciliaManualAjuste(id, aj1, motivo);
             });
         },
         "SELECT COUNT(*) FROM CNC_CONCIL_MANUAL_AJUSTE"},
        {"recebimento",
         [&](const QString& status) {
             return naTransacao(QStringLiteral("MB"), status, [&](const QString& id, QString& motivo) {
                 return manual::fnConciliaManualRecebimento(id, status, recebimento, motivo);
             });
         },
         "SELECT COUNT(*) FROM CNC_CONCIL_MANUAL_REC"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const QString vinculos = QString::fromLatin1(caso.vinculos);
        EXPECT_EQ(caso.liga(QStringLiteral("CM")), Desfecho::Gravado);
        EXPECT_EQ(coluna(vinculos), QStringLiteral("1"));
        const QStringList antes = retrato();
        EXPECT_EQ(caso.liga(QStringLiteral("CM")), Desfecho::JaConciliado);
        EXPECT_EQ(retrato(), antes);
        EXPECT_EQ(caso.liga(QStringLiteral("EM")), Desfecho::Gravado);
        EXPECT_EQ(coluna(vinculos), QStringLiteral("2"));
    }
}

// A writer failing at any one of its steps leaves the database exactly as before the item,
// and the batch's header id as it was, so that no later item links to a header that was
// rolled back.
TEST_P(EscritaConcilTest, FalhaEmQualquerPassoDesfazOItem)
{
    const struct {
        const char* procedimento;
        bool parcela;
    } passos[] = {
        {"CNC_CONS_CDET", false},          {"CNC_CONS_FCONT", false},
        {"CNC_PEGA_PROX_ID_MAN", false},   {"SP_CNC_Concil_Manual_Inc", false},
        {"CNC_Concil_Manual_Trans_Inc", false}, {"CNC_PEGA_PROX_ORDEM_MAN", false},
        {"sp_CNC_Concil_Parcelas_Con", true}, {"CNC_Concil_Manual_Parc_Inc", true},
        {"CNC_ATU_CONCIL_MANUAL_PARC", true},
    };
    const QStringList antes = retrato();
    for (const auto& passo : passos) {
        SCOPED_TRACE(passo.procedimento);
        dbengine::FailureHook::failNext(QString::fromLatin1(passo.procedimento));
        double id = 0;
        QString mensagem;
        const manual::ItemConcil item = passo.parcela
            ? transacao(QStringLiteral("1002"), k1002, QStringLiteral("3"), QStringLiteral("03"), 1)
            : transacao(QStringLiteral("1001"), k1001);
        EXPECT_EQ(concilia(item, escolha(QStringLiteral("MB")), id, mensagem), Desfecho::Erro);
        EXPECT_EQ(mensagem, QStringLiteral("Falha provocada pelo teste em %1.").arg(QLatin1String(passo.procedimento)));
        EXPECT_EQ(id, 0);
        EXPECT_EQ(retrato(), antes);
        dbengine::FailureHook::clear();
    }
}

// The header written by an item that then failed is gone: the next item writes its own.
TEST_P(EscritaConcilTest, CabecalhoDesfeitoNaoRecebeVinculos)
{
    double id = 0;
    QString mensagem;
    ui.answer(ui::Answer::Ok);
    dbengine::FailureHook::failNext(QStringLiteral("CNC_Concil_Manual_Trans_Inc"));
    EXPECT_EQ(manual::fnConciliaManual(transacao(QStringLiteral("1001"), k1001), escolha(QStringLiteral("EF")), id, mensagem),
              Desfecho::Erro);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_TRUE(ui.lastBox().text.startsWith(
        QStringLiteral("Ocorreu o seguinte erro ao realizar conciliação manual. Atualização cancelada.\r\rErro (")));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(concilia(transacao(QStringLiteral("1004"), k1004), escolha(QStringLiteral("EF")), id, mensagem), Desfecho::Gravado);
    EXPECT_EQ(coluna("SELECT h.CMan_Id_Conciliacao || '-' || l.Conc_Id FROM CNC_CONCIL_MANUAL h "
                     "LEFT JOIN CNC_CONCIL_MANUAL_TRANS l ON l.CMan_Id_Conciliacao = h.CMan_Id_Conciliacao"),
              QStringLiteral("%1-4").arg(id));
}

TEST_P(EscritaConcilTest, TransacaoSemRegistroDeDetalheAindaConcilia)
{
    double id = 0;
    QString mensagem;
    EXPECT_EQ(concilia(transacao(QStringLiteral("1004"), k1004), escolha(QStringLiteral("MF")), id, mensagem), Desfecho::Gravado)
        << mensagem.toStdString();
    // An unknown transaction cannot have its MV or MF read: an error, nothing written.
    EXPECT_EQ(concilia(transacao(QStringLiteral("9999"), k1004), escolha(QStringLiteral("MV")), id, mensagem), Desfecho::Erro);
}

// The adjustment, receipt and forecast writers run in the caller's transaction and refuse
// a closed month.
TEST_P(EscritaConcilTest, AjusteRecebimentoEPrevisaoNaTransacaoDoChamador)
{
    manual::EscolhaConcil mf = escolha(QStringLiteral("MF"));
    {
        manual::TransacaoConcil transacao;
        const QString id = manual::fnIncluiConcilManual(mf);
        QString motivo;
        EXPECT_EQ(manual::fnConciliaManualAjuste(id, {QStringLiteral("01"), QStringLiteral("RV1"), k1001, QDateTime(QDate(2024, 4, 4), QTime()),
                                                      QStringLiteral("11"), QStringLiteral("AJ1")},
                                                 motivo),
                  Desfecho::Gravado)
            << motivo.toStdString();
        EXPECT_EQ(manual::fnConciliaManualAjuste(id, {QStringLiteral("01"), QStringLiteral("RV1"), k1001,
                                                      QDateTime(QDate(2024, 2, 15), QTime()), QStringLiteral("11"),
                                                      QStringLiteral("AJ3")},
                                                 motivo),
                  Desfecho::Recusado);
        EXPECT_EQ(motivo, manual::mensagem::PeriodoFechado);
        transacao.confirma();
    }
    EXPECT_EQ(coluna("SELECT Aj_Id || Aj_Conc_Admin_Mov_Financ FROM CNC_AJUSTES ORDER BY Aj_Id"), QStringLiteral("1CM|2  |3  "));

    {
        manual::TransacaoConcil transacao;
        const QString id = manual::fnIncluiConcilManual(escolha(QStringLiteral("MB")));
        QString motivo;
        const manual::comando::ChaveRecebimento recebimento{QStringLiteral("01"), QStringLiteral("11"),
                                                           QDateTime(QDate(2024, 4, 4), QTime())};
        EXPECT_EQ(manual::fnConciliaManualRecebimento(id, QStringLiteral("CM"), recebimento, motivo), Desfecho::Gravado);
        const manual::comando::ChavePrevisao previsao{QStringLiteral("01"), QStringLiteral("RV1"), k1001,
                                                       QDateTime(QDate(2024, 4, 4), QTime()), QStringLiteral("11")};
        EXPECT_EQ(manual::fnConciliaManualPrevisao(QStringLiteral("CM"), previsao, QDateTime(QDate(2024, 4, 3), QTime()), 341,
                                                   motivo),
                  Desfecho::Gravado)
            << motivo.toStdString();
        EXPECT_EQ(manual::fnConciliaManualPrevisao(QStringLiteral("CM"), previsao, QDateTime(QDate(2024, 2, 3), QTime()), 341,
                                                   motivo),
                  Desfecho::Recusado);
        transacao.desfaz();
    }
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM CNC_CONCIL_MANUAL_REC"), QStringLiteral("0"));
    EXPECT_EQ(coluna("SELECT Rec_Concil_Bancaria FROM CNC_RECEBIMENTO"), QStringLiteral("  "));
}

// Header ids do not follow the order of the writes: a run takes its id with its first item,
// so a run that began earlier may link an item after a run with a higher id did. The item
// keeps the status of the link written last, whatever order the headers are applied in again.
TEST_P(EscritaConcilTest, OStatusEODoVinculoGravadoPorUltimo)
{
    const QString conexao = fnStrConexao(gsSistema, false);
    const auto ultimo = [this](const char* sql) { return coluna(QString::fromLatin1(sql)); };
    QString mensagem;

    // Transactions (MV) and parcels (MF): ana's run has the lower id and writes last.
    for (const bool parcela : {false, true}) {
        SCOPED_TRACE(parcela ? "parcela" : "transação");
        const QString tipo = parcela ? QStringLiteral("MF") : QStringLiteral("MV");
        manual::EscolhaConcil ana = escolha(tipo, QStringLiteral("CM"));
        manual::EscolhaConcil bia = escolha(tipo, QStringLiteral("DV"));
        bia.sUsuario = QStringLiteral("bia");
        const manual::ItemConcil primeiro = parcela ? transacao(QStringLiteral("1002"), k1002, "3", "03", 1)
                                                    : transacao(QStringLiteral("1001"), k1001);
        const manual::ItemConcil disputado = parcela ? transacao(QStringLiteral("1002"), k1002, "3", "03", 2)
                                                     : transacao(QStringLiteral("1004"), k1004);
        double idAna = 0, idBia = 0;
        ASSERT_EQ(concilia(primeiro, ana, idAna, mensagem), Desfecho::Gravado) << mensagem.toStdString();
        ASSERT_EQ(concilia(disputado, bia, idBia, mensagem), Desfecho::Gravado) << mensagem.toStdString();
        ASSERT_EQ(concilia(disputado, ana, idAna, mensagem), Desfecho::Gravado) << mensagem.toStdString();
        EXPECT_LT(idAna, idBia);
        const char* status = parcela ? "SELECT CParc_Conc_Admin_Mov_Financ FROM CNC_CONCIL_PARCELA WHERE Conc_Id = 2 "
                                       "AND CParc_Numero_Parcela = 2"
                                     : "SELECT CSint_Conc_Admin_Mov_Vendas FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id = 4";
        EXPECT_EQ(ultimo(status), "CM");
        for (const double id : {idBia, idAna, idBia}) {
            goConexao->ExecutarSQL(parcela ? manual::comando::atualizaStatusParcela(id) : manual::comando::atualizaStatus(id),
                                   conexao);
            EXPECT_EQ(ultimo(status), "CM");
        }
    }

    // Adjustments: the same, each write in a transaction of its own.
    const manual::comando::ChaveAjuste aj1{QStringLiteral("01"), QStringLiteral("RV1"), k1001,
                                           QDateTime(QDate(2024, 4, 4), QTime()), QStringLiteral("11"), QStringLiteral("AJ1")};
    const manual::comando::ChaveAjuste aj2{QStringLiteral("01"), QStringLiteral("RV1"), k1001,
                                           QDateTime(QDate(2024, 4, 4), QTime()), QStringLiteral("11"), QStringLiteral("AJ2")};
    const auto liga = [&](const QString& id, const manual::comando::ChaveAjuste& ajuste) {
        manual::TransacaoConcil transacao;
        EXPECT_EQ(manual::fnConciliaManualAjuste(id, ajuste, mensagem), Desfecho::Gravado) << mensagem.toStdString();
        transacao.confirma();
    };
    manual::EscolhaConcil bia = escolha(QStringLiteral("MF"), QStringLiteral("DV"));
    bia.sUsuario = QStringLiteral("bia");
    QString idAna, idBia;
    {
        manual::TransacaoConcil transacao;
        idAna = manual::fnIncluiCabecalho(escolha(QStringLiteral("MF"), QStringLiteral("CM")));
        idBia = manual::fnIncluiCabecalho(bia);
        transacao.confirma();
    }
    liga(idAna, aj2);
    liga(idBia, aj1);
    liga(idAna, aj1);
    for (const QString& id : {idBia, idAna, idBia}) {
        goConexao->ExecutarSpSQL(manual::comando::atualizaStatusAjuste(id), conexao);
        EXPECT_EQ(ultimo("SELECT Aj_Conc_Admin_Mov_Financ FROM CNC_AJUSTES WHERE Aj_Id = 1"), "CM");
    }
}

// The link of a transaction tells what it could not find, the transaction first; and a link
// written after the order's counter went missing still comes after every link before it.
TEST_P(EscritaConcilTest, VinculoDeTransacaoDizOQueNaoAchouESegueAOrdemSemContador)
{
    const QString conexao = fnStrConexao(gsSistema, false);
    double id = 0;
    QString mensagem;
    ASSERT_EQ(concilia(transacao(QStringLiteral("1001"), k1001), escolha(QStringLiteral("MV")), id, mensagem), Desfecho::Gravado)
        << mensagem.toStdString();
    const struct {
        const char* cabecalho;
        const char* nsu;
        const char* erro;
    } casos[] = {
        {"1", "9999", "Transação não encontrada."},
        {"77", "1004", "Conciliação manual 77 não encontrada."},
        {"77", "9999", "Transação não encontrada."},
    };
    const QStringList antes = retrato();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nsu);
        QString erro;
        try {
            goConexao->ExecutarSQL(manual::comando::ligaTransacao(QString::fromLatin1(caso.cabecalho),
                                                                  {QString::fromLatin1(caso.nsu), QStringLiteral("01"), k1004}),
                                   conexao);
        } catch (const RunTimeError& e) {
            erro = e.description();
        }
        EXPECT_TRUE(erro.contains(QString::fromUtf8(caso.erro))) << erro.toStdString();
        EXPECT_EQ(retrato(), antes);
    }

    // Another program dropped the counter: the next links still take orders above every one
    // written, so the transaction keeps the status of its link written last, to the older
    // header (CM), whatever the header ids.
    exec(QStringLiteral("DELETE FROM CNC_CONTADOR WHERE Cont_Nome = 'CNC_CONCIL_MANUAL_LIGACAO'"));
    double idNovo = 0;
    ASSERT_EQ(concilia(transacao(QStringLiteral("1004"), k1004), escolha(QStringLiteral("MV"), QStringLiteral("EM")), idNovo,
                       mensagem),
              Desfecho::Gravado)
        << mensagem.toStdString();
    ASSERT_EQ(concilia(transacao(QStringLiteral("1004"), k1004), escolha(QStringLiteral("MV")), id, mensagem), Desfecho::Gravado)
        << mensagem.toStdString();
    EXPECT_LT(id, idNovo);
    EXPECT_EQ(coluna("SELECT l.CMan_Id_Conciliacao FROM CNC_CONCIL_MANUAL_TRANS l WHERE l.Conc_Id = 4 AND l.CMan_Ordem > "
                     "(SELECT o.CMan_Ordem FROM CNC_CONCIL_MANUAL_TRANS o WHERE o.Conc_Id = 1) ORDER BY l.CMan_Ordem"),
              QStringLiteral("%1|%2").arg(idNovo).arg(id));
    const char* status = "SELECT CSint_Conc_Admin_Mov_Vendas FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id = 4";
    EXPECT_EQ(coluna(QString::fromLatin1(status)), QStringLiteral("CM"));
    goConexao->ExecutarSQL(manual::comando::atualizaStatus(idNovo), conexao);
    EXPECT_EQ(coluna(QString::fromLatin1(status)), QStringLiteral("CM"));
}

// A run under the mark its screen read the items under: what was reconciled since is refused,
// item by item, and nothing of it is written, whoever wrote it (another user, or the same
// login from another screen); the other items of the run and a reconciliation with the very
// same data are not refused; a screen that reads again sees the change and may overwrite it.
TEST_P(EscritaConcilTest, MarcaRecusaOQueOutroUsuarioConciliouDepoisDaLeitura)
{
    const qint64 marca = manual::fnMarcaLeitura();
    QString mensagem;
    const auto de = [](const QString& tipo, const QString& status, const char* usuario, std::optional<qint64> m) {
        manual::EscolhaConcil e = escolha(tipo, status);
        e.sUsuario = QString::fromLatin1(usuario);
        e.marca = m;
        return e;
    };
    const manual::comando::ChaveAjuste aj1{QStringLiteral("01"), QStringLiteral("RV1"), k1001,
                                           QDateTime(QDate(2024, 4, 4), QTime()), QStringLiteral("11"), QStringLiteral("AJ1")};
    const manual::comando::ChaveRecebimento recebimento{QStringLiteral("01"), QStringLiteral("11"),
                                                       QDateTime(QDate(2024, 4, 4), QTime())};

    // bia reconciles a transaction, a parcel, an adjustment and the receipt after the read.
    double id = 0;
    ASSERT_EQ(concilia(transacao(QStringLiteral("1004"), k1004), de("MV", "DV", "bia", {}), id, mensagem), Desfecho::Gravado);
    id = 0;
    ASSERT_EQ(concilia(transacao(QStringLiteral("1002"), k1002, "3", "03", 2), de("MF", "DV", "bia", {}), id, mensagem),
              Desfecho::Gravado);
    {
        manual::TransacaoConcil transacao;
        const QString idAj = manual::fnIncluiCabecalho(de("MF", "DV", "bia", {}));
        ASSERT_EQ(manual::fnConciliaManualAjuste(idAj, aj1, mensagem), Desfecho::Gravado);
        const QString idRec = manual::fnIncluiCabecalho(de("MB", "DV", "bia", {}));
        ASSERT_EQ(manual::fnConciliaManualRecebimento(idRec, QStringLiteral("DV"), recebimento, mensagem), Desfecho::Gravado);
        transacao.confirma();
    }
    const QStringList depoisDaBia = retrato();

    // ana, from a screen read before: every one of them is refused and nothing is written.
    double idAna = 0;
    EXPECT_EQ(concilia(transacao(QStringLiteral("1004"), k1004), de("MV", "CM", "ana", marca), idAna, mensagem),
              Desfecho::Alterado);
    EXPECT_EQ(mensagem, manual::mensagem::Alterado);
    EXPECT_EQ(idAna, 0);
    double idParcela = 0;
    EXPECT_EQ(concilia(transacao(QStringLiteral("1002"), k1002, "3", "03", 2), de("MF", "CM", "ana", marca), idParcela,
                       mensagem),
              Desfecho::Alterado);
    {
        manual::TransacaoConcil transacao;
        QString motivo;
        EXPECT_EQ(manual::fnConciliaManualAjuste(manual::fnIncluiCabecalho(de("MF", "CM", "ana", marca)), aj1, motivo, marca),
                  Desfecho::Alterado);
        EXPECT_EQ(motivo, manual::mensagem::Alterado);
        EXPECT_EQ(manual::fnConciliaManualRecebimento(manual::fnIncluiCabecalho(de("MB", "CM", "ana", marca)),
                                                      QStringLiteral("CM"), recebimento, motivo, marca),
                  Desfecho::Alterado);
        transacao.desfaz();
    }
    EXPECT_EQ(retrato(), depoisDaBia);

    // The run's other items are written. What ana herself wrote since the read, from another
    // screen under the same login, is refused as well: this screen never showed it.
    EXPECT_EQ(concilia(transacao(QStringLiteral("1001"), k1001), de("MV", "CM", "ana", marca), idAna, mensagem),
              Desfecho::Gravado);
    double idDeNovo = 0;
    EXPECT_EQ(concilia(transacao(QStringLiteral("1001"), k1001), de("MV", "DV", "ana", marca), idDeNovo, mensagem),
              Desfecho::Alterado);
    EXPECT_EQ(mensagem, manual::mensagem::Alterado);
    // bia, from her old screen, with the very data 1001 carries now: nothing to refuse.
    id = 0;
    EXPECT_EQ(concilia(transacao(QStringLiteral("1001"), k1001), de("MV", "CM", "bia", marca), id, mensagem),
              Desfecho::JaConciliado);

    // A new read sees bia's work: ana may overwrite it now.
    idAna = 0;
    EXPECT_EQ(concilia(transacao(QStringLiteral("1004"), k1004), de("MV", "CM", "ana", manual::fnMarcaLeitura()), idAna,
                       mensagem),
              Desfecho::Gravado);
    EXPECT_EQ(coluna("SELECT Conc_Id || CSint_Conc_Admin_Mov_Vendas FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id IN (1, 4) "
                     "ORDER BY 1"),
              "1CM|4CM");
}

TEST_P(EscritaConcilTest, PeriodoAbertoPeloFechamentoContabil)
{
    EXPECT_FALSE(manual::fnPeriodoAberto(2, 2024));
    EXPECT_TRUE(manual::fnPeriodoAberto(3, 2024));
    exec("INSERT INTO CNC_FECHAMENTO_CONTABIL (FCont_Data, FCont_Sequencial, FCont_Status, FCont_Status_Proc) VALUES "
         "('2024-02-01 00:00:00', 2, 0, 0)");
    EXPECT_TRUE(manual::fnPeriodoAberto(2, 2024)); // reopened: the latest sequence decides
}

// A run asks for each accounting month once: nothing can close it while the run's
// transaction is open. The next run reads it again, and sees what was closed in between.
TEST_P(EscritaConcilTest, ExecucaoLeCadaMesContabilUmaVez)
{
    {
        manual::ExecucaoTransacoes execucao({escolha(QStringLiteral("MV"))}, {});
        execucao.concilia(transacao(QStringLiteral("1001"), k1001)); // paid in April
        execucao.concilia(transacao(QStringLiteral("1003"), k1003)); // paid in February, closed
        // Another read of April would fail the item.
        dbengine::FailureHook::failNext(QStringLiteral("CNC_CONS_FCONT"));
        execucao.concilia(transacao(QStringLiteral("1004"), k1004)); // April again
        dbengine::FailureHook::clear();
        EXPECT_EQ(execucao.resumo().gravados(), 2) << execucao.resumo().textoNaoGravados().toStdString();
        EXPECT_EQ(execucao.resumo().naoGravados(), 1);
        execucao.confirma();
    }
    exec("INSERT INTO CNC_FECHAMENTO_CONTABIL (FCont_Data, FCont_Sequencial, FCont_Status, FCont_Status_Proc) VALUES "
         "('2024-04-01 00:00:00', 1, 1, 0)");
    manual::ExecucaoTransacoes execucao({escolha(QStringLiteral("MF"))}, {});
    execucao.concilia(transacao(QStringLiteral("1001"), k1001));
    EXPECT_EQ(execucao.resumo().gravados(), 0);
    EXPECT_TRUE(execucao.resumo().textoNaoGravados().contains(manual::mensagem::PeriodoFechado));
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM CNC_CONCIL_MANUAL_TRANS"), "2");
}

INSTANTIATE_TEST_SUITE_P(Dialetos, EscritaConcilTest,
                         ::testing::Values(dbengine::Dialect::SqlServer, dbengine::Dialect::Oracle));
