/*
 * Confirms the receipt reconciliation dialog (MB) on top of FormConcilSimples, in mode "U" only.
 * The receipt key comes from gsRecAdm, gsRecLoja and the payment date parsed from gsRecDataPag.
 * Inside one TransacaoConcil it writes a header, reconciles the receipt and links its forecasts
 * through a procedure. The transaction is committed only when bGravado ends true; otherwise it is
 * rolled back and the reason is shown.
 */
#include "manual/frmConcilManualRec.h"

#include "platform/error/RunTimeError.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/selecao/SelecaoRecebiveis.h"

frmConcilManualRec::frmConcilManualRec(QWidget* parent)
    : FormConcilSimples({QStringLiteral("Conciliação Manual de Recebimentos"), QStringLiteral("Movimento Bancário"),
                         QStringLiteral("MB"), QStringLiteral("in('  ','CM','DV')")},
                        parent)
{
    setObjectName(QStringLiteral("frmConcilManualRec"));
}

bool frmConcilManualRec::confirmaModo()
{
    // Any mode but "U" returns false before anything is written.
    if (gsModoConcil != QLatin1String("U"))
        return false;
    const std::optional<QDateTime> dataPagamento = regional::paraData(gsRecDataPag);
    // A payment date that does not parse raises runtime error 13 before the header or transaction
    // exists.
    if (!dataPagamento)
        throw RunTimeError(13, QStringLiteral("frmConcilManualRec"), QStringLiteral("Type mismatch"));
    const manual::comando::ChaveRecebimento recebimento{gsRecAdm, gsRecLoja, *dataPagamento};
    const QString conexao = fnStrConexao(gsSistema, false);

    // One choice read once feeds both the header and the mark used for the receipt and its link.
    const manual::EscolhaConcil escolhida = escolha();
    manual::TransacaoConcil transacao;
    const QString sId = manual::fnIncluiCabecalho(escolhida);
    QString sMotivo;
    bool bGravado = false;
    const manual::Desfecho desfecho =
        manual::fnConciliaManualRecebimento(sId, status(), recebimento, sMotivo, escolhida.marca);
    if (desfecho == manual::Desfecho::Gravado || desfecho == manual::Desfecho::JaConciliado) {
        // The receipt's forecasts go with it, or nothing does. A receipt that carried this
        // reconciliation already is linked again only for forecasts of it that were not yet.
        try {
            goConexao->ExecutarSpSQL(manual::comando::conciliaRecebimento(recebimento, status(), giRecBanco, sId), conexao);
            // Gravado needs only the procedure to succeed. JaConciliado counts as written only
            // when the procedure affected at least one forecast and the receipt links again; with
            // 0 rows affected, bGravado stays false and the run rolls back with the reason already
            // in sMotivo.
            if (desfecho == manual::Desfecho::Gravado)
                bGravado = true;
            else if (goConexao->RecordsAffected().toLongLong() > 0)
                bGravado = manual::fnLigaRecebimento(sId, recebimento, sMotivo, escolhida.marca)
                    == manual::Desfecho::Gravado;
        } catch (const RunTimeError& erro) {
            // A procedure error becomes the reason shown, and bGravado stays false, so the run
            // rolls back.
            sMotivo = erro.description();
        }
    }
    if (bGravado) {
        transacao.confirma();
        avisoRealizada();
    } else {
        transacao.desfaz();
        avisoNaoRealizada(sMotivo);
    }
    // The reload flag is set after either outcome.
    avisaReload();
    return true;
}
