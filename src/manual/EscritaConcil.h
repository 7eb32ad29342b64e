#pragma once

#include "manual/ComandosConcil.h"
#include "platform/error/RunTimeError.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <map>

// The routines that write manual reconciliations. A manual reconciliation is one header per
// reconciliation type (type, new status, justification, description, operator, divergence
// field, lot data) with links to the items it covers: transactions, parcels, adjustments or
// a receipt. Writing a link also gives the item the header's status, in the same database
// transaction, so an item is never linked without its status nor the reverse; the status
// procedures the callers run afterwards only apply each header again.
//
// Transaction scope:
// - fnConciliaManual begins and ends its own database transaction for each item and type;
//   inside a run's transaction (TransacaoConcil), a part of it that goes back alone.
// - fnIncluiConcilManual, fnConciliaManualAjuste, fnConciliaManualRecebimento,
//   fnConciliaManualPrevisao and fnPeriodoAberto run inside the transaction their caller
//   began; the caller commits or rolls back. A writer that sends more than one command for
//   its item sends them as one part of that transaction (TransacaoConcil), so an item it
//   does not write leaves nothing of its own behind, whatever the caller then commits.
// - A failure the database answers by undoing the caller's whole transaction (a full disk,
//   an I/O or memory failure) is no failure of one item: the writers that run inside a
//   caller's transaction raise it (sbConfereTransacao) instead of answering Erro, so that a
//   run stops there with nothing written, instead of writing its later items each on its own.
//
// Every routine says what it did as a Desfecho. An item whose latest manual reconciliation
// of the type already is this one (same status, justification, description and divergence
// field, and the item still in that status) is not written again: JaConciliado. So a run
// repeated after a failure, or two workstations reconciling the same rows at once, write
// each item once; the other items of such a run are written as usual.
//
// An item's latest reconciliation is the one written last (each link records its write
// order), not the one of the highest header id. A run that carries the write mark its
// screen read the items under (EscolhaConcil::marca, fnMarcaLeitura) has every item
// reconciled since then refused, item by item, with "Registro alterado por outro usuário."
// (Alterado), whoever wrote it: another user, or the same login on another screen or
// workstation. No one overwrites a reconciliation his screen has not shown.
namespace manual {

enum class Desfecho {
    Gravado,      // written (fnConciliaManual: and committed)
    JaConciliado, // the item already carries this very reconciliation: nothing written
    Recusado,     // refused by a rule (closed period, automatic status, exported, parcelled)
    Alterado,     // reconciled by someone else since the screen read it: nothing written
    Erro,         // a run-time failure: nothing of this call stays written
};

// The caller's answer, between the items of a run, to whether the run goes on: false once
// the user asked to stop (on the caller's progress window). A run over many items takes it
// from its caller and touches no window itself.
using SegueGravacao = std::function<bool()>;

// The cancel point of a run between its items: raises the cancel error once segue says stop,
// so that nothing after it is written. An empty check never stops.
void sbSegueGravacao(const SegueGravacao& segue);

// After a failure inside a caller's transaction: when the database has undone that whole
// transaction, raises the error that ends the run (the failure's description, then
// mensagem::TransacaoDesfeita; the same error again when it is that one already). Nothing
// when the transaction is still open: the failure was the item's alone.
void sbConfereTransacao(const RunTimeError& erro);

// The write mark of manual reconciliation now: a screen takes it before it reads the items it
// will reconcile. Failures reach the caller.
qint64 fnMarcaLeitura();

// The choices of one reconciliation type, as a dialog or the mass globals give them.
struct EscolhaConcil {
    QString sTipo;          // MV, MF, MB, EF or LT
    QString sStatus;        // SC_Codigo; may be "" (the receipt and adjustment dialogs)
    QString sJustificativa; // just_codigo, a number as text
    QString sDescricao;     // as typed; quotes are doubled on the way
    QString sUsuario;       // the operator, gsUsuario
    QString sData;          // the reconciliation date "YYYYMMDD": a parcel's accounting month
    bool bOpcaoData = false; // header date given (every caller passes False)
    QDateTime dtCabecalho;
    QString sCampoDV;       // "VL", "TX", "VE" or ""
    bool bAlteraLote = false; // the transactions take the lot date and capture type below
    QDateTime dtLote;
    QString sTipoCaptura;
    comando::Marca marca;   // the mark the screen read the items under; none: not compared
};

// One transaction, or one parcel of a parcelled transaction.
struct ItemConcil {
    comando::ChaveTransacao chave; // NSU, administrator, date and time
    QString sNumParcelas;          // CSint_Numero_Parcelas as text; "" reads as 0
    QString sTipoPlano;            // CSint_Tipo_Plano ("03" instalments)
    qint32 lNumParcela = 0;        // the parcel; 0 for the whole transaction
};

// Reconciles one item for one type in a database transaction of its own, or, inside a run's
// transaction, as a part of it that goes back alone. dIdCabecalho is the batch's header id
// of this type: 0 until a call of the batch writes the header, which then puts its id there;
// later calls link to it. When a call that wrote the header is rolled back (refused,
// already reconciled, failed), the id goes back to 0, so no later item links to a header
// that is not in the database.
//
// Refusals and JaConciliado put their reason in sMensagem and show nothing. A failure rolls
// the item back, puts the error's description in sMensagem and, with bMostraErro, shows the
// error box ("Ocorreu o seguinte erro ao realizar conciliação manual. Atualização
// cancelada."); a run over many rows passes False and reports its failures once, at the end.
Desfecho fnConciliaManual(const ItemConcil& item, const EscolhaConcil& escolha, double& dIdCabecalho,
                          QString& sMensagem, bool bMostraErro = true);

// Takes the next header id and writes the header of escolha inside the caller's
// transaction; the id as text, "" when anything failed (nothing is shown).
QString fnIncluiConcilManual(const EscolhaConcil& escolha);
// The same, raising the failure (RunTimeError) instead of answering "".
QString fnIncluiCabecalho(const EscolhaConcil& escolha);

// Links an adjustment to the header, inside the caller's transaction, when the accounting
// period of its payment date is open. Refusal (closed period) and failure leave their reason
// in sMotivo and show nothing; a failed link leaves nothing of its own written.
Desfecho fnConciliaManualAjuste(const QString& sId, const comando::ChaveAjuste& ajuste, QString& sMotivo,
                                const comando::Marca& marca = {});

// Gives a receipt the status and links it to the header, inside the caller's transaction,
// when the period of its payment date is open. JaConciliado: the receipt already carries
// this reconciliation and got no link; its forecasts may still be new (fnLigaRecebimento).
Desfecho fnConciliaManualRecebimento(const QString& sId, const QString& sStatus,
                                     const comando::ChaveRecebimento& recebimento, QString& sMotivo,
                                     const comando::Marca& marca = {});
// Links a receipt that already carried this reconciliation to the header all the same,
// because the run reconciled forecasts of it that were not yet: the link carries them.
Desfecho fnLigaRecebimento(const QString& sId, const comando::ChaveRecebimento& recebimento, QString& sMotivo,
                           const comando::Marca& marca = {});

// Gives a forecast of a receipt the bank-movement status (no link of its own: the receipt's
// link of the same header carries it), inside the caller's transaction, when the period of
// the receipt's payment date is open. JaConciliado: the forecast had that status, payment
// day and bank already.
Desfecho fnConciliaManualPrevisao(const QString& sStatus, const comando::ChavePrevisao& previsao,
                                  const QDateTime& dtRecebimento, qint16 iBanco, QString& sMotivo);

// The database transaction of a caller of the writers that run inside one: begun on
// goConexao (connected to the current base) when it is built; confirma() commits it,
// desfaz() rolls it back, and leaving the scope without either (a failure unwinding past it)
// rolls it back. Built while a transaction is open (a run that goes back whole when it is
// cancelled), it is a part of that one: confirma() keeps its writes there, desfaz() takes
// back its own alone.
//
// While one that began its transaction is open, fnPeriodoAberto reads each accounting month
// once: the writers never write the closings, and another connection cannot change what this
// transaction reads until it ends, so a run over many items asks for a month once.
class TransacaoConcil {
public:
    TransacaoConcil();
    ~TransacaoConcil();
    TransacaoConcil(const TransacaoConcil&) = delete;
    TransacaoConcil& operator=(const TransacaoConcil&) = delete;
    void confirma();
    void desfaz();
    // Whether it is a part of a transaction that was open when it was built.
    bool parte() const { return m_parte; }

private:
    friend bool fnPeriodoAberto(qint16 iMes, qint16 iAno);
    void encerra();

    bool m_aberta = false;
    bool m_parte = false;
    std::map<int, bool> m_periodos; // month of the year -> open, as read in this transaction
};

// Whether an accounting month is open: CNC_CONS_FCONT finds no closing, or its first row's
// FCont_Status is 0. Failures reach the caller.
bool fnPeriodoAberto(qint16 iMes, qint16 iAno);

// The refusal and notice texts the callers compare with.
namespace mensagem {
inline const QString PeriodoFechado = QStringLiteral("Período Contábil Fechado.");
inline const QString Automatica =
    QStringLiteral("Usuário Não Autorizado a Alterar Status de Transações Conciliadas Automaticamente.");
QString Parcelada(const QString& sTipo);
QString Exportada(const QString& sTipo, const QString& sStatus);
QString ParcelaExportada(const QString& sTipo, const QString& sStatus);
QString ParcelaInexistente(qint32 lParcela);
QString JaConciliado(const QString& sTipo);
inline const QString Alterado = QStringLiteral("Registro alterado por outro usuário.");
inline const QString TransacaoDesfeita =
    QStringLiteral("Conciliação interrompida: o banco de dados desfez a transação, nada foi gravado.");
} // namespace mensagem

} // namespace manual
