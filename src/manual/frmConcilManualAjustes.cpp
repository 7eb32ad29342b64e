#include "manual/frmConcilManualAjustes.h"

#include "manual/ResumoConcil.h"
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

QDateTime dataDe(const QVariant& valor)
{
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime();
    return regional::paraData(regional::textoValor(valor)).value_or(QDateTime());
}

QString nomeAjuste(const manual::comando::ChaveAjuste& a)
{
    return QStringLiteral("RV ") + a.sNumeroRV.trimmed() + QStringLiteral(" (") + a.sAdm + QStringLiteral(", loja ")
        + a.sLoja + QStringLiteral(", ") + regional::formatDate(a.dtAjuste, QStringLiteral("dd/mm/yyyy"))
        + QStringLiteral(", ") + a.sIdentificador.trimmed() + QLatin1Char(')');
}

} // namespace

frmConcilManualAjustes::frmConcilManualAjustes(QWidget* parent)
    : FormConcilSimples({QStringLiteral("Conciliação Manual ou Eliminação de Ajustes"), QStringLiteral("Movimento Financeiro"),
                         QStringLiteral("MF"), QStringLiteral("in('  ','AP','CB','DL','AC','CA','CV','DE','TA','TE')")},
                        parent)
{
    setObjectName(QStringLiteral("frmConcilManualAjustes"));
}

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
    const QString sId = manual::fnIncluiCabecalho(escolha());
    const manual::comando::ChaveAjuste ajuste{gsCodAdm, gsAjNumeroRV, gdDataSelecao, gdAjDataPag, gsAjLoja, gsAjIdentificador};
    QString sMotivo;
    const manual::Desfecho desfecho = manual::fnConciliaManualAjuste(sId, ajuste, sMotivo);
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
    manual::TransacaoConcil transacao;
    const QString sId = manual::fnIncluiCabecalho(escolha());
    const ado::RecordsetPtr rs = grsConcilSel;
    manual::ResumoConcil resumo;
    QString sPrimeiroMotivo;
    int iLinhas = 0;
    if (rs && rs->isOpen()) {
        iLinhas = rs->recordCount();
        // The first adjustment that cannot be written ends the run.
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            const manual::comando::ChaveAjuste ajuste{
                regional::textoValor(rs->field(QStringLiteral("Adm_Codigo_Admin"))),
                regional::textoValor(rs->field(QStringLiteral("Aj_Numero_RV"))),
                dataDe(rs->field(QStringLiteral("Aj_Data_Ajuste"))),
                dataDe(rs->field(QStringLiteral("PRec_Data_Pag"))),
                regional::textoValor(rs->field(QStringLiteral("Loj_Numero_Loja"))),
                regional::textoValor(rs->field(QStringLiteral("Aj_Identificador")))};
            QString sMotivo;
            const manual::Desfecho desfecho = manual::fnConciliaManualAjuste(sId, ajuste, sMotivo);
            resumo.registra(nomeAjuste(ajuste), desfecho, sMotivo);
            if (desfecho == manual::Desfecho::Recusado || desfecho == manual::Desfecho::Erro) {
                sPrimeiroMotivo = sMotivo;
                rs->moveLast();
            }
        }
    }
    goConexao->ExecutarSpSQL(manual::comando::atualizaStatusAjuste(sId), conexao());
    if (resumo.gravados() > 0)
        transacao.confirma();
    else
        transacao.desfaz();

    const QString dois = QStringLiteral("\r\r");
    if (resumo.gravados() > 0 && resumo.naoGravados() == 0) {
        QString texto = QStringLiteral("Atualização realizada!");
        if (resumo.jaConciliados() > 0)
            texto += dois + resumo.textoJaConciliados();
        ui::msgBox(texto + dois + QStringLiteral("Para atualizar as informações do grid, refaça a consulta."),
                   ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Atenção"));
    } else if (resumo.gravados() > 0) {
        QString texto = QStringLiteral("Atualização realizada em parte: %1 de %2 ajustes conciliados.")
                            .arg(resumo.gravados())
                            .arg(iLinhas)
            + dois + resumo.textoNaoGravados();
        if (iLinhas > resumo.total())
            texto += dois + QStringLiteral("Ajustes seguintes não tentados: %1.").arg(iLinhas - resumo.total());
        ui::msgBox(texto + dois + QStringLiteral("Para atualizar as informações do grid, refaça a consulta."),
                   ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Atenção"));
    } else if (resumo.naoGravados() == 0 && resumo.jaConciliados() > 0) {
        ui::msgBox(QStringLiteral("Conciliação não realizada: os %1 ajustes já estavam conciliados com os mesmos dados.")
                       .arg(resumo.jaConciliados()),
                   ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Atenção!"));
    } else {
        avisoNaoRealizada(sPrimeiroMotivo);
    }
}
