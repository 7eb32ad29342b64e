/*
 * Confirms the adjustment reconciliation dialog in modes "U" and "C", on top of FormConcilSimples,
 * which gets the title, the MF type and the status filter from the constructor. confirmaModo picks
 * the mode from gsModoConcil. Mode "U" builds one header and one adjustment key from the selection
 * globals inside a TransacaoConcil, and commits or rolls back by the outcome. Mode "C" reads every
 * key from grsConcilSel first, then hands the whole list to fnGravaAjustes under the progress
 * window.
 */
#include "manual/frmConcilManualAjustes.h"

#include "manual/ConcilAjustes.h"
#include "manual/ProgressoGravacao.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoAjustes.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"

namespace {

QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

// A date from a field that may hold a QDateTime or text; text that does not parse gives a null
// QDateTime instead of failing.
QDateTime dataDe(const QVariant& valor)
{
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime();
    return regional::paraData(regional::textoValor(valor)).value_or(QDateTime());
}

} // namespace

frmConcilManualAjustes::frmConcilManualAjustes(QWidget* parent)
    : FormConcilSimples({QStringLiteral("Conciliação Manual ou Eliminação de Ajustes"), QStringLiteral("Movimento Financeiro"),
                         QStringLiteral("MF"), QStringLiteral("in('  ','AP','CB','DL','AC','CA','CV','DE','TA','TE')")},
                        parent)
{
    setObjectName(QStringLiteral("frmConcilManualAjustes"));
}

// Returns false only for a mode other than "U" or "C"; nothing is written in that case.
bool frmConcilManualAjustes::confirmaModo()
{
    if (gsModoConcil == QLatin1String("U"))
        modoUnico();
    else if (gsModoConcil == QLatin1String("C"))
        modoLista();
    else
        return false;
    return true;
}

void frmConcilManualAjustes::modoUnico()
{
    manual::TransacaoConcil transacao;
    // The header is written inside the transaction opened just above, so a rollback removes it
    // with the adjustment.
    const QString sId = manual::fnIncluiCabecalho(escolha());
    const manual::comando::ChaveAjuste ajuste{gsCodAdm, gsAjNumeroRV, gdDataSelecao, gdAjDataPag, gsAjLoja, gsAjIdentificador};
    QString sMotivo;
    const manual::Desfecho desfecho = manual::fnConciliaManualAjuste(sId, ajuste, sMotivo);
    // The status procedure runs before the commit or rollback is chosen, so it belongs to whatever
    // the transaction keeps or undoes.
    goConexao->ExecutarSpSQL(manual::comando::atualizaStatusAjuste(sId), conexao());
    if (desfecho == manual::Desfecho::Gravado) {
        transacao.confirma();
    } else {
        transacao.desfaz();
        avisoNaoRealizada(sMotivo);
    }
    avisaReload();
}

void frmConcilManualAjustes::modoLista()
{
    std::vector<manual::comando::ChaveAjuste> ajustes;
    // Every row is read into keys before any write starts, so the progress window below covers
    // only the writing.
    const ado::RecordsetPtr rs = grsConcilSel;
    if (rs && rs->isOpen())
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            ajustes.push_back({regional::textoValor(rs->field(QStringLiteral("Adm_Codigo_Admin"))),
                               regional::textoValor(rs->field(QStringLiteral("Aj_Numero_RV"))),
                               dataDe(rs->field(QStringLiteral("Aj_Data_Ajuste"))),
                               dataDe(rs->field(QStringLiteral("PRec_Data_Pag"))),
                               regional::textoValor(rs->field(QStringLiteral("Loj_Numero_Loja"))),
                               regional::textoValor(rs->field(QStringLiteral("Aj_Identificador")))});
    manual::ResultadoAjustes resultado;
    {
        // The scope closes the progress window before sbAvisaAjustes shows its message.
        const ProgressoGravacao gravando;
        resultado = manual::fnGravaAjustes(escolha(), ajustes, gravando.segue());
    }
    manual::sbAvisaAjustes(resultado);
}
