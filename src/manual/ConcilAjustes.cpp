/*
 * Runs a batch of adjustment reconciliations and reports the result. fnGravaAjustes opens one
 * TransacaoConcil and writes the header through fnIncluiCabecalho. It hands each adjustment to
 * fnConciliaManualAjuste under that header id and records each outcome in a ResumoConcil. It then
 * runs the status procedure and commits or rolls back. sbAvisaAjustes turns the ResultadoAjustes
 * it returns into one message box, so it runs after fnGravaAjustes and uses that function's
 * result.
 */
#include "manual/ConcilAjustes.h"

#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/regional/Regional.h"

namespace manual {

namespace {

// Labels an adjustment in the summary by its trimmed RV number, administrator, store, adjustment
// date written dd/mm/yyyy and trimmed identifier.
QString nomeAjuste(const comando::ChaveAjuste& a)
{
    return QStringLiteral("RV ") + a.sNumeroRV.trimmed() + QStringLiteral(" (") + a.sAdm + QStringLiteral(", loja ")
        + a.sLoja + QStringLiteral(", ") + regional::formatDate(a.dtAjuste, QStringLiteral("dd/mm/yyyy"))
        + QStringLiteral(", ") + a.sIdentificador.trimmed() + QLatin1Char(')');
}

} // namespace

ResultadoAjustes fnGravaAjustes(const EscolhaConcil& escolha, const std::vector<comando::ChaveAjuste>& ajustes,
                                const SegueGravacao& segue, const std::function<void(int)>& progresso)
{
    ResultadoAjustes resultado;
    resultado.iAjustes = int(ajustes.size());
    ResumoConcil& resumo = resultado.resumo;
    // Opened before the header is written so that the header belongs to the same transaction; when
    // anything below throws, its destructor silently undoes the header and every link.
    TransacaoConcil transacao;
    const QString sId = fnIncluiCabecalho(escolha);
    for (std::size_t i = 0; i < ajustes.size(); ++i) {
        if (progresso)
            progresso(int(i) + 1);
        sbSegueGravacao(segue);
        QString sMotivo;
        const Desfecho desfecho = fnConciliaManualAjuste(sId, ajustes[i], sMotivo, escolha.marca);
        resumo.registra(nomeAjuste(ajustes[i]), desfecho, sMotivo);
        // Only Alterado, Recusado and Erro supply the first reason; an adjustment that already
        // carried this reconciliation does not.
        if (resultado.sPrimeiroMotivo.isEmpty() && desfecho != Desfecho::Gravado && desfecho != Desfecho::JaConciliado)
            resultado.sPrimeiroMotivo = sMotivo;
        // An adjustment reconciled meanwhile is passed over; a rule or a
        // failure ends the run.
        if (desfecho == Desfecho::Recusado || desfecho == Desfecho::Erro)
            break;
    }
    // Runs whether or not anything was written and inside the same transaction, so a rollback
    // below discards it together with the header.
    goConexao->ExecutarSpSQL(comando::atualizaStatusAjuste(sId), fnStrConexao(gsSistema, false));
    sbSegueGravacao(segue);
    // With no adjustment written, the rollback also removes the header created at the start, so no
    // empty header stays behind.
    if (resumo.gravados() > 0)
        transacao.confirma();
    else
        transacao.desfaz();
    return resultado;
}

void sbAvisaAjustes(const ResultadoAjustes& resultado)
{
    const ResumoConcil& resumo = resultado.resumo;
    const QString& sPrimeiroMotivo = resultado.sPrimeiroMotivo;
    const QString dois = QStringLiteral("\r\r");
    const int iAjustes = resultado.iAjustes;
    // Four cases in order: everything written, apart from duplicates; some written and some not;
    // only duplicates; otherwise nothing was written and the first reason is shown.
    if (resumo.gravados() > 0 && resumo.naoGravados() == 0) {
        QString texto = QStringLiteral("Atualização realizada!");
        if (resumo.jaConciliados() > 0)
            texto += dois + resumo.textoJaConciliados();
        ui::msgBox(texto + dois + aviso::RefacaConsulta, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Atenção"));
    } else if (resumo.gravados() > 0) {
        QString texto = QStringLiteral("Atualização realizada em parte: %1 de %2 ajustes conciliados.")
                            .arg(resumo.gravados())
                            .arg(iAjustes)
            + dois + resumo.textoNaoGravados();
        // A run stopped early leaves adjustments untried. For example, with 5 given and a summary
        // total of 3, the text adds "Ajustes seguintes não tentados: 2."
        if (iAjustes > resumo.total())
            texto += dois + QStringLiteral("Ajustes seguintes não tentados: %1.").arg(iAjustes - resumo.total());
        ui::msgBox(texto + dois + aviso::RefacaConsulta, ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Atenção"));
    } else if (resumo.naoGravados() == 0 && resumo.jaConciliados() > 0) {
        ui::msgBox(QStringLiteral("Conciliação não realizada: os %1 ajustes já estavam conciliados com os mesmos dados.")
                       .arg(resumo.jaConciliados()),
                   ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Atenção!"));
    } else {
        aviso::naoRealizada(sPrimeiroMotivo);
    }
}

} // namespace manual
