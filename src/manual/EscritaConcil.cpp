/*
 * Checks and writes manual reconciliations through the shared connection goConexao.
 * TransacaoConcil wraps either a new transaction or, when one is already open, a nested part of
 * it. The outermost one also owns a per-month cache that fnPeriodoAberto fills while it lives.
 * fnConciliaManual reconciles one item in its own transaction or part: it takes the parcel path or
 * the whole-transaction path, writes the header only when a link is about to be written, and
 * classes the outcome. The adjustment, receipt and forecast functions work inside a transaction
 * the caller opened. sbConfereTransacao turns an item's error into one that ends the run once the
 * database has dropped that transaction.
 */
#include "manual/EscritaConcil.h"

#include "platform/error/RunTimeError.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/regional/Regional.h"

namespace manual {

namespace {

// An exported financial movement may be reconciled again only from these statuses; a status
// counts as allowed when it occurs in the text (Null and "" do).
const QString kStatusPermitidosExportado = QStringLiteral("  ,CA,CT,DM,DV");

// The source of the error that ends a run whose transaction the database undid.
const QString kOrigemDesfeita = QStringLiteral("manual::TransacaoConcil");

// Every statement in this file runs on the gsSistema connection string.
QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

QString texto(const QVariant& valor)
{
    // Null reads as an empty text, which statusPermitido then accepts.
    return valor.isNull() ? QString() : valor.toString();
}

bool exportado(const QVariant& flag)
{
    // Null counts as not exported; any flag above zero counts as exported.
    return !flag.isNull() && flag.toDouble() > 0;
}

bool statusPermitido(const QString& sStatus)
{
    return kStatusPermitidosExportado.contains(sStatus);
}

bool periodoAberto(const QDate& data)
{
    return fnPeriodoAberto(qint16(data.month()), qint16(data.year()));
}

// A link procedure's refusal of an item reconciled since the screen read it.
bool alteradoPorOutro(const RunTimeError& erro)
{
    // An error counts as a refusal only when its description contains mensagem::Alterado; every
    // other error is treated as a failure.
    return erro.description().contains(mensagem::Alterado);
}

// The item's outcome so far: committed at the end only when something was written.
struct Andamento {
    // Starts as written. Only a refusal, an Alterado from liga or the zero-links check in
    // fnConciliaManual changes it.
    Desfecho desfecho = Desfecho::Gravado;
    int iLigacoes = 0; // links written
    void recusa(QString& sMensagem, const QString& motivo)
    {
        desfecho = Desfecho::Recusado;
        sMensagem = motivo;
    }
};

// The header of the batch, written by the first item that needs it.
void garanteCabecalho(const EscolhaConcil& escolha, double& dIdCabecalho)
{
    // An id of 0 marks a header not yet written; once set, the id is reused, so every later item
    // of the batch links to the same header.
    if (dIdCabecalho != 0)
        return;
    dIdCabecalho = fnIncluiCabecalho(escolha).toDouble();
}

// Writes one link; a link the database skipped (the item already carries this very
// reconciliation) changes no row.
void liga(const QString& sComando, Andamento& andamento, QString& sMensagem)
{
    try {
        goConexao->ExecutarSQL(sComando, conexao());
    } catch (const RunTimeError& erro) {
        // Any other error goes up to the handler in fnConciliaManual, where the item ends as Erro.
        if (!alteradoPorOutro(erro))
            throw;
        andamento.desfecho = Desfecho::Alterado;
        sMensagem = mensagem::Alterado;
        return;
    }
    // A link that changed no row leaves the count unchanged, so an item whose every link was
    // skipped ends as JaConciliado.
    if (goConexao->RecordsAffected().toLongLong() > 0)
        ++andamento.iLigacoes;
}

void parcelada(const ItemConcil& item, const EscolhaConcil& escolha, double& dIdCabecalho, QString& sMensagem,
               Andamento& andamento)
{
    // A parcelled transaction can be reconciled only through one of its parcels, never as a whole.
    if (item.lNumParcela <= 0) {
        andamento.recusa(sMensagem, mensagem::Parcelada(escolha.sTipo));
        return;
    }
    // sData carries the year in its first four characters and the month in the next two; that
    // month decides whether the period is open.
    const qint16 iMes = qint16(escolha.sData.mid(4, 2).toInt());
    const qint16 iAno = qint16(escolha.sData.left(4).toInt());
    if (!fnPeriodoAberto(iMes, iAno)) {
        andamento.recusa(sMensagem, mensagem::PeriodoFechado);
        return;
    }
    const ado::RecordsetPtr rs = goConexao->ExecutarSpSQL(comando::parcelas(item.chave, item.lNumParcela), conexao());
    // No row for the requested parcel number refuses the item before anything is written.
    if (!rs || !rs->isOpen() || rs->eof()) {
        andamento.recusa(sMensagem, mensagem::ParcelaInexistente(item.lNumParcela));
        return;
    }
    if (escolha.sTipo == QLatin1String("MF")) {
        const QString sStatus = texto(rs->field(QStringLiteral("CParc_Conc_Admin_Mov_Financ")));
        // For MF, status 00 is refused unless gbAlteraConcAutomatica allows it. When
        // gbValidaExportado is set, an exported parcel also needs a status found in the allowed
        // list.
        if (sStatus == QLatin1String("00") && !gbAlteraConcAutomatica) {
            andamento.recusa(sMensagem, mensagem::Automatica);
            return;
        }
        if (gbValidaExportado && exportado(rs->field(QStringLiteral("CParc_Flag_Exportado"))) && !statusPermitido(sStatus)) {
            andamento.recusa(sMensagem, mensagem::ParcelaExportada(escolha.sTipo, sStatus));
            return;
        }
    }
    // The header of a parcel reconciliation carries no DV field, lot or capture type, whatever the
    // user chose.
    EscolhaConcil semLote = escolha;
    semLote.sCampoDV.clear();
    semLote.bAlteraLote = false;
    semLote.dtLote = QDateTime();
    semLote.sTipoCaptura.clear();
    // Writes one link per returned row and stops at the first Alterado, so no later link of the
    // item is tried.
    for (rs->moveFirst(); !rs->eof() && andamento.desfecho == Desfecho::Gravado; rs->moveNext()) {
        // The header is requested only here, after every check has passed, so a refused item never
        // writes one.
        garanteCabecalho(semLote, dIdCabecalho);
        liga(comando::ligaParcela(comando::id(dIdCabecalho), item.chave,
                                  regional::textoValor(rs->field(QStringLiteral("CParc_Numero_Parcela"))), escolha.marca),
             andamento, sMensagem);
    }
}

void inteira(const ItemConcil& item, const EscolhaConcil& escolha, double& dIdCabecalho, QString& sMensagem,
             Andamento& andamento)
{
    const ado::RecordsetPtr rs = goConexao->ExecutarSpSQL(comando::detalheTransacao(item.chave), conexao());
    const bool achou = rs && rs->isOpen() && !rs->eof();
    QDate dataPeriodo;
    // The period date prefers the RV payment date, then the forecast date. With no row, or with
    // both dates Null, no period check applies.
    if (achou) {
        const QVariant pagRV = rs->field(QStringLiteral("CDet_Data_Pag_RV"));
        const QVariant prevPag = rs->field(QStringLiteral("CSint_Data_Prev_Pag"));
        if (!pagRV.isNull())
            dataPeriodo = pagRV.toDate();
        else if (!prevPag.isNull())
            dataPeriodo = prevPag.toDate();
    }
    // The checks build up and a later failing check replaces the message. For example, a closed
    // period together with MF status 00 reports Automatica.
    bool aceita = true;
    if (dataPeriodo.isValid() && !periodoAberto(dataPeriodo)) {
        aceita = false;
        sMensagem = mensagem::PeriodoFechado;
    }
    // Without a row the status columns cannot be read: run-time error 3021.
    if (escolha.sTipo == QLatin1String("MF")) {
        const QString sStatus = texto(rs->field(QStringLiteral("CSint_Conc_Admin_Mov_Financ")));
        if (sStatus == QLatin1String("00") && !gbAlteraConcAutomatica) {
            aceita = false;
            sMensagem = mensagem::Automatica;
        } else if (gbValidaExportado && aceita && exportado(rs->field(QStringLiteral("CSint_Flag_Exportado")))
                   && !statusPermitido(sStatus)) {
            aceita = false;
            sMensagem = mensagem::Exportada(escolha.sTipo, sStatus);
        }
    } else if (escolha.sTipo == QLatin1String("MV")) {
        if (texto(rs->field(QStringLiteral("CSint_Conc_Admin_Mov_Vendas"))) == QLatin1String("00")
            && !gbAlteraConcAutomatica) {
            aceita = false;
            sMensagem = mensagem::Automatica;
        }
    }
    // A refused item writes nothing, neither the header nor a link.
    if (!aceita) {
        andamento.desfecho = Desfecho::Recusado;
        return;
    }
    garanteCabecalho(escolha, dIdCabecalho);
    liga(comando::ligaTransacao(comando::id(dIdCabecalho), item.chave, escolha.marca), andamento, sMensagem);
}

// The open TransacaoConcil that began its transaction, whose reads of the accounting months
// the writers inside it share.
TransacaoConcil* gpTransacaoExterna = nullptr;

bool lePeriodoAberto(qint16 iMes, qint16 iAno)
{
    const ado::RecordsetPtr mrsFechamento = goConexao->ExecutarSpSQL(comando::fechamentoContabil(iMes, iAno), conexao());
    // A month with no closing row counts as open; a row means open only when FCont_Status is not
    // Null and equals 0.
    if (!mrsFechamento || !mrsFechamento->isOpen() || mrsFechamento->eof())
        return true;
    mrsFechamento->moveFirst();
    const QVariant status = mrsFechamento->field(QStringLiteral("FCont_Status"));
    return !status.isNull() && status.toDouble() == 0;
}

void desfazSemMostrar(bool parte)
{
    try {
        // When the database has already dropped the transaction there is nothing left to undo.
        if (!goConexao->StatusTransaction())
            return;
        if (parte)
            goConexao->UndoPart();
        else
            goConexao->RollbackTransaction();
    } catch (const RunTimeError&) {
        // the failure being reported is the one that led here
    }
}

} // namespace

namespace mensagem {

QString Parcelada(const QString& sTipo)
{
    return QStringLiteral("Não É Possível Realizar a Conciliação do Status ") + sTipo
        + QStringLiteral(" Para Uma Transação Parcelada!\r\rO Procedimento Deverá Ser Realizado Através das Parcelas.");
}

QString Exportada(const QString& sTipo, const QString& sStatus)
{
    return QStringLiteral("Não é Possível Realizar a Conciliação do Status ") + sTipo
        + QStringLiteral(" no Estado Atual de ") + sStatus;
}

QString ParcelaExportada(const QString& sTipo, const QString& sStatus)
{
    return QStringLiteral("Não é Possível Realizar a Conciliação do Status ") + sTipo
        + QStringLiteral(" da Parcela no Estado Atual de ") + sStatus;
}

QString ParcelaInexistente(qint32 lParcela)
{
    return QStringLiteral("A Parcela ") + QString::number(lParcela) + QStringLiteral(" Não Foi Encontrada.");
}

// Used for an item whose links changed no row, and for a forecast whose status was already the one
// asked for.
QString JaConciliado(const QString& sTipo)
{
    return QStringLiteral("O Status ") + sTipo
        + QStringLiteral(" Já Está Conciliado com os Mesmos Dados: Nada Foi Gravado de Novo.");
}

} // namespace mensagem

TransacaoConcil::TransacaoConcil()
{
    // When the connection already has a transaction, this object becomes a nested part and owns no
    // month cache. Otherwise it begins the transaction and registers itself in gpTransacaoExterna.
    goConexao->ConectarDbSQL(conexao());
    m_parte = goConexao->StatusTransaction();
    if (m_parte)
        goConexao->BeginPart();
    else
        goConexao->BeginTransaction();
    m_aberta = true;
    if (!m_parte)
        gpTransacaoExterna = this;
}

TransacaoConcil::~TransacaoConcil()
{
    // Still open means neither confirma nor desfaz ran, for example when an exception left the
    // scope. The undo is silent so that the original error is the one reported.
    if (m_aberta)
        desfazSemMostrar(m_parte);
    encerra();
}

void TransacaoConcil::confirma()
{
    if (m_parte)
        goConexao->EndPart();
    else
        goConexao->CommitTransaction();
    // Closing marks the object finished, so its destructor undoes nothing more.
    encerra();
}

void TransacaoConcil::desfaz()
{
    if (m_parte)
        goConexao->UndoPart();
    else
        goConexao->RollbackTransaction();
    encerra();
}

void TransacaoConcil::encerra()
{
    m_aberta = false;
    // Cached months are dropped so that a later transaction reads them again.
    m_periodos.clear();
    if (gpTransacaoExterna == this)
        gpTransacaoExterna = nullptr;
}

void sbSegueGravacao(const SegueGravacao& segue)
{
    // A missing callback never cancels. A false answer throws error 0, which unwinds past the
    // per-item handlers, and any TransacaoConcil it leaves rolls back.
    if (segue && !segue())
        throw RunTimeError(0, QStringLiteral("sbSegueGravacao"), QStringLiteral("Operation canceled."));
}

void sbConfereTransacao(const RunTimeError& erro)
{
    // While the transaction is still active, the caller treats the error as the current item's own
    // and goes on.
    if (goConexao->StatusTransaction())
        return;
    // An error already wrapped is rethrown unchanged, so nested levels do not append the notice
    // twice.
    if (erro.source() == kOrigemDesfeita)
        throw erro;
    // Keeps the error number, sets the fixed source and appends mensagem::TransacaoDesfeita. Every
    // per-item handler above then rethrows it up to the caller.
    throw RunTimeError(erro.number(), kOrigemDesfeita, erro.description() + QStringLiteral("\r\r") + mensagem::TransacaoDesfeita);
}

qint64 fnMarcaLeitura()
{
    const ado::RecordsetPtr rs = goConexao->ExecutarSpSQL(comando::marcaLeitura(), conexao());
    // Returns 0 when the procedure gives no row.
    if (!rs || !rs->isOpen() || rs->eof())
        return 0;
    return rs->field(QStringLiteral("marca")).toLongLong();
}

bool fnPeriodoAberto(qint16 iMes, qint16 iAno)
{
    // A transaction the database undid (a full disk) reads on its own again.
    TransacaoConcil* externa = gpTransacaoExterna;
    // Without an outer TransacaoConcil, or after the database dropped the transaction, every call
    // reads the database again.
    if (!externa || !goConexao->StatusTransaction())
        return lePeriodoAberto(iMes, iAno);
    // The key is the year times 100 plus the month; it is distinct for each month because months
    // stay below 100.
    const int chave = int(iAno) * 100 + iMes;
    if (const auto lido = externa->m_periodos.find(chave); lido != externa->m_periodos.end())
        return lido->second;
    const bool aberto = lePeriodoAberto(iMes, iAno);
    externa->m_periodos.emplace(chave, aberto);
    return aberto;
}

QString fnIncluiCabecalho(const EscolhaConcil& escolha)
{
    const ado::RecordsetPtr rs = goConexao->ExecutarSpSQL(comando::proximoId(), conexao());
    // The id stays "1" when the procedure returns no row or a Null proximoID.
    QString sId = QStringLiteral("1");
    if (rs && rs->isOpen() && !rs->eof()) {
        const QVariant proximo = rs->field(QStringLiteral("proximoID"));
        if (!proximo.isNull())
            sId = comando::id(proximo.toDouble());
    }
    comando::Cabecalho cabecalho;
    cabecalho.sId = sId;
    cabecalho.sDescricao = escolha.sDescricao;
    cabecalho.sTipo = escolha.sTipo;
    cabecalho.sJustificativa = escolha.sJustificativa;
    cabecalho.sStatus = escolha.sStatus;
    cabecalho.sUsuario = escolha.sUsuario;
    cabecalho.bOpcaoData = escolha.bOpcaoData;
    cabecalho.dtCabecalho = escolha.dtCabecalho;
    cabecalho.sCampoDV = escolha.sCampoDV;
    cabecalho.bAlteraLote = escolha.bAlteraLote;
    cabecalho.dtLote = escolha.dtLote;
    cabecalho.sTipoCaptura = escolha.sTipoCaptura;
    goConexao->ExecutarSpSQL(comando::incluiCabecalho(cabecalho), conexao());
    return sId;
}

QString fnIncluiConcilManual(const EscolhaConcil& escolha)
{
    try {
        // Any RunTimeError becomes an empty id, which is how callers see the failure.
        return fnIncluiCabecalho(escolha);
    } catch (const RunTimeError&) {
        return {};
    }
}

Desfecho fnConciliaManual(const ItemConcil& item, const EscolhaConcil& escolha, double& dIdCabecalho,
                          QString& sMensagem, bool bMostraErro)
{
    // Saved so that the caller's id can be restored when a header written in this call is rolled
    // back.
    const double dIdAntes = dIdCabecalho;
    Andamento andamento;
    bool bParte = false;
    try {
        // Declared inside the try, so its destructor has already undone everything by the time the
        // handler runs.
        TransacaoConcil transacao;
        bParte = transacao.parte();
        // An item goes by parcels only for MF or MB with plan type 03 and a leading parcel count
        // above 1. For example, "3" with plan 03 goes by parcels, and "1" goes whole.
        const bool bParcelada = (escolha.sTipo == QLatin1String("MF") || escolha.sTipo == QLatin1String("MB"))
            && regional::numeroInicial(item.sNumParcelas) > 1 && item.sTipoPlano == QLatin1String("03");
        if (bParcelada)
            parcelada(item, escolha, dIdCabecalho, sMensagem, andamento);
        else
            inteira(item, escolha, dIdCabecalho, sMensagem, andamento);

        // The item passed every check but changed no row, which means it already carried this
        // reconciliation.
        if (andamento.desfecho == Desfecho::Gravado && andamento.iLigacoes == 0) {
            andamento.desfecho = Desfecho::JaConciliado;
            sMensagem = mensagem::JaConciliado(escolha.sTipo);
        }
        if (andamento.desfecho != Desfecho::Gravado) {
            // The undo also removes a header written in this call, which is why the id is reset.
            transacao.desfaz();
            dIdCabecalho = dIdAntes;
            return andamento.desfecho;
        }
        transacao.confirma();
        return Desfecho::Gravado;
    } catch (const RunTimeError& erro) {
        dIdCabecalho = dIdAntes;
        // Only a nested part can have lost the caller's transaction, and in that case
        // sbConfereTransacao may end the whole run.
        if (bParte)
            sbConfereTransacao(erro);
        sMensagem = erro.description();
        if (bMostraErro)
            sbMostraErro(FraseErro::ConciliacaoManual, erro);
        return Desfecho::Erro;
    }
}

namespace {

// Sends a link command inside the caller's transaction: Gravado, JaConciliado when the
// database skipped it, Alterado when it refused an item changed since the screen read it.
Desfecho ligaNaTransacao(const QString& sComando, const QString& sTipo, QString& sMotivo)
{
    try {
        goConexao->ExecutarSQL(sComando, conexao());
    } catch (const RunTimeError& erro) {
        if (!alteradoPorOutro(erro))
            throw;
        sMotivo = mensagem::Alterado;
        return Desfecho::Alterado;
    }
    if (goConexao->RecordsAffected().toLongLong() == 0) {
        sMotivo = mensagem::JaConciliado(sTipo);
        return Desfecho::JaConciliado;
    }
    return Desfecho::Gravado;
}

} // namespace

Desfecho fnConciliaManualAjuste(const QString& sId, const comando::ChaveAjuste& ajuste, QString& sMotivo,
                                const comando::Marca& marca)
{
    try {
        // A closed month, judged by the payment date, refuses the adjustment without sending any
        // statement.
        if (!periodoAberto(ajuste.dtPagamento.date())) {
            sMotivo = mensagem::PeriodoFechado;
            return Desfecho::Recusado;
        }
        // "MF" here only names the status in the JaConciliado message.
        return ligaNaTransacao(comando::ligaAjuste(sId, ajuste, marca), QStringLiteral("MF"), sMotivo);
    } catch (const RunTimeError& erro) {
        // Returns while the transaction is still active so the run can go on; otherwise throws.
        sbConfereTransacao(erro);
        sMotivo = erro.description();
        return Desfecho::Erro;
    }
}

Desfecho fnConciliaManualRecebimento(const QString& sId, const QString& sStatus,
                                     const comando::ChaveRecebimento& recebimento, QString& sMotivo,
                                     const comando::Marca& marca)
{
    try {
        if (!periodoAberto(recebimento.dtPagamento.date())) {
            sMotivo = mensagem::PeriodoFechado;
            return Desfecho::Recusado;
        }
        // The status and the link are one part of the caller's transaction: a link that is
        // refused or fails takes the status back with it.
        TransacaoConcil parte;
        goConexao->ExecutarSpSQL(comando::statusRecebimento(sStatus, recebimento), conexao());
        const Desfecho desfecho =
            ligaNaTransacao(comando::ligaRecebimento(sId, recebimento, marca), QStringLiteral("MB"), sMotivo);
        // JaConciliado also confirms, which keeps the status change even though the link changed
        // nothing.
        if (desfecho == Desfecho::Alterado)
            parte.desfaz();
        else
            parte.confirma();
        return desfecho;
    } catch (const RunTimeError& erro) {
        sbConfereTransacao(erro);
        sMotivo = erro.description();
        return Desfecho::Erro;
    }
}

Desfecho fnLigaRecebimento(const QString& sId, const comando::ChaveRecebimento& recebimento, QString& sMotivo,
                           const comando::Marca& marca)
{
    try {
        // No period check and no status procedure here: only the link is sent.
        return ligaNaTransacao(comando::ligaRecebimento(sId, recebimento, marca, true), QStringLiteral("MB"), sMotivo);
    } catch (const RunTimeError& erro) {
        sbConfereTransacao(erro);
        sMotivo = erro.description();
        return Desfecho::Erro;
    }
}

Desfecho fnConciliaManualPrevisao(const QString& sStatus, const comando::ChavePrevisao& previsao,
                                  const QDateTime& dtRecebimento, qint16 iBanco, QString& sMotivo)
{
    try {
        if (!periodoAberto(dtRecebimento.date())) {
            sMotivo = mensagem::PeriodoFechado;
            return Desfecho::Recusado;
        }
        // The forecast's status and its sales' are one part of the caller's transaction: a
        // failure of the second takes the first back, so that nothing of the forecast stays.
        TransacaoConcil parte;
        goConexao->ExecutarSpSQL(comando::statusPrevisaoMB(sStatus, previsao, dtRecebimento, iBanco), conexao());
        // Read at once, because the second procedure replaces the affected-row count.
        const bool bMudou = goConexao->RecordsAffected().toLongLong() > 0;
        goConexao->ExecutarSpSQL(comando::statusMB(sStatus, previsao), conexao());
        // Confirmed even when the first procedure changed nothing, so the sales status still stays
        // written.
        parte.confirma();
        if (!bMudou) {
            sMotivo = mensagem::JaConciliado(QStringLiteral("MB"));
            return Desfecho::JaConciliado;
        }
        return Desfecho::Gravado;
    } catch (const RunTimeError& erro) {
        sbConfereTransacao(erro);
        sMotivo = erro.description();
        return Desfecho::Erro;
    }
}

} // namespace manual
