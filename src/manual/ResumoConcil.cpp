/*
 * Tallies the outcomes of a reconciliation run and turns them into the closing messages.
 * ResumoConcil::registra counts every item by outcome and keeps the name and reason of at most
 * kMaxLinhas refused or failed items. textoJaConciliados and textoNaoGravados turn those tallies
 * into paragraphs. aviso::fimTransacoes picks one of three messages from the counts and joins the
 * non-empty paragraphs with two carriage returns; realizada and naoRealizada are the plain success
 * and failure notices.
 */
#include "manual/ResumoConcil.h"

#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/regional/Regional.h"

namespace manual {

bool ResumoConcil::lista(Desfecho desfecho)
{
    // Only Gravado and JaConciliado are left out; every other Desfecho value counts as refused or
    // failed and is listed.
    return desfecho != Desfecho::Gravado && desfecho != Desfecho::JaConciliado;
}

void ResumoConcil::registra(const QString& sItem, Desfecho desfecho, const QString& sMotivo)
{
    // Every call counts towards the total, so total() always equals gravados() + jaConciliados() +
    // naoGravados().
    ++m_iTotal;
    if (desfecho == Desfecho::Gravado)
        ++m_iGravados;
    else if (desfecho == Desfecho::JaConciliado)
        ++m_iJaConciliados;
    if (!lista(desfecho))
        return;
    ++m_iNaoGravados;
    // The count keeps growing past kMaxLinhas while the list stops: with 25 failures the list
    // holds 20, and textoNaoGravados adds "... e mais 5.".
    if (m_naoGravados.size() < std::size_t(kMaxLinhas))
        m_naoGravados.push_back({sItem, sMotivo});
}

QString ResumoConcil::textoJaConciliados() const
{
    if (m_iJaConciliados == 0)
        return {};
    return QStringLiteral("Já estavam conciliadas com os mesmos dados: ") + QString::number(m_iJaConciliados)
        + QLatin1Char('.');
}

QString ResumoConcil::textoNaoGravados() const
{
    // Tests the kept list rather than the count; the two are empty together because the first
    // failure is always kept.
    if (m_naoGravados.empty())
        return {};
    QString texto = QStringLiteral("Não conciliadas:");
    for (const Falha& falha : m_naoGravados)
        texto += QLatin1Char('\r') + falha.sItem + QStringLiteral(": ") + falha.sMotivo.simplified();
    if (m_iNaoGravados > int(m_naoGravados.size()))
        texto += QStringLiteral("\r... e mais ") + QString::number(m_iNaoGravados - int(m_naoGravados.size()))
            + QLatin1Char('.');
    return texto;
}

QString fnNomeItem(const ItemConcil& item, const QString& sTipo)
{
    QString texto = QStringLiteral("NSU ") + item.chave.sNSU + QStringLiteral(" (") + item.chave.sAdm
        + QStringLiteral(", ") + regional::formatDate(item.chave.dtTransacao, QStringLiteral("dd/mm/yyyy hh:mm:ss"));
    // A parcel number of 0 or less drops the parcel part, giving "NSU 123 (01, <date>) MF" for a
    // whole transaction.
    if (item.lNumParcela > 0)
        texto += QStringLiteral(", parcela ") + QString::number(item.lNumParcela);
    return texto + QStringLiteral(") ") + sTipo;
}

namespace aviso {

namespace {

const QString kDois = QStringLiteral("\r\r");

// Skips an empty part and puts no separator in front while texto is still empty, so chained calls
// drop every empty paragraph.
QString junta(const QString& texto, const QString& parte)
{
    if (parte.isEmpty())
        return texto;
    return texto.isEmpty() ? parte : texto + kDois + parte;
}

} // namespace

const QString RefacaConsulta = QStringLiteral("Para atualizar as informações do grid, refaça a consulta.");

void realizada()
{
    ui::msgBox(QStringLiteral("Atualização realizada!") + kDois + RefacaConsulta, ui::Buttons::Ok, ui::Icon::Information,
               QStringLiteral("Atenção"));
}

void naoRealizada(const QString& sMotivo)
{
    // An empty reason gets the same closed-period notice as the closed-period reason itself.
    const QString texto = sMotivo.isEmpty() || sMotivo == mensagem::PeriodoFechado
        ? QStringLiteral("Conciliação não realizada. Possivelmente o período Contábil encontra-se Fechado.")
        : QStringLiteral("Conciliação não realizada.") + kDois + sMotivo;
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Atenção!"));
}

QString causasTransacoes()
{
    const QString cr = QStringLiteral("\r");
    QString texto = QStringLiteral("Conciliação não realizada. Possíveis causas:") + cr + cr
        + QStringLiteral("* Você está tentando realizar um conciliação dos movimentos MF, MB ou EF em uma transação "
                         "parcelada. Solução: solicite novamente esta mesma consulta com a opção de visualização por "
                         "parcelas e refaça a conciliação;")
        + cr + cr
        + QStringLiteral("* O período contábil encontra-se fechado para a data de pagamento de alguma das transações. "
                         "Solução: verifique as datas de pagamento que você está tentando conciliar e qual destes "
                         "movimentos se encontra fechado. Reabra-o através do respectivo cadastro para só então "
                         "realizar a conciliação manual.");
    // The causes depend on flags of the login: the exported-record paragraph appears only when
    // gbValidaExportado is set, the profile paragraph only when gbAlteraConcAutomatica is off.
    if (gbValidaExportado)
        texto += cr + cr
            + QStringLiteral("* Você está tentando realizar uma conciliação de movimento financeiro (MF) para um registro "
                             "que já foi Exportado e que está com status diferente de: ")
            + cr + QStringLiteral("  - CA (Contabilização Antecipada);") + cr
            + QStringLiteral("  - CT (Contabilização Temporária);") + cr + QStringLiteral("  - DM (Desmembramento);")
            + cr + QStringLiteral("  - DV (Divergência de Valor).");
    if (!gbAlteraConcAutomatica)
        texto += cr + cr
            + QStringLiteral("* Perfil do Usuário Desabilitado para realizar conciliação manual (MV ou MF) para "
                             "transações Conciliadas Automaticamente.");
    return texto;
}

void fimTransacoes(const ResumoConcil& resumo, const QString& sInterrupcao)
{
    if (resumo.gravados() > 0) {
        // Items already reconciled do not make a run partial: 18 written and 2 already reconciled
        // out of 20 still read "Atualização realizada!", followed by the already-reconciled
        // paragraph. A single refusal makes it "18 de 20".
        QString texto = resumo.naoGravados() == 0 && sInterrupcao.isEmpty()
            ? QStringLiteral("Atualização realizada!")
            : QStringLiteral("Atualização realizada em parte: %1 de %2 conciliações gravadas.")
                  .arg(resumo.gravados())
                  .arg(resumo.total());
        // Paragraph order here: the headline, the already-reconciled count, the items not written,
        // then the interruption.
        texto = junta(junta(junta(texto, resumo.textoJaConciliados()), resumo.textoNaoGravados()), sInterrupcao);
        ui::msgBox(texto + kDois + RefacaConsulta, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Atenção"));
    } else if (resumo.naoGravados() == 0 && resumo.jaConciliados() > 0 && sInterrupcao.isEmpty()) {
        // Reached only when nothing was written, nothing was refused or failed, the run was not
        // interrupted and at least one item was already reconciled; a run of zero items falls to
        // the causes message below.
        ui::msgBox(QStringLiteral("Conciliação não realizada: as %1 conciliações já estavam gravadas com os mesmos dados.")
                       .arg(resumo.jaConciliados()),
                   ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Atenção!"));
    } else {
        // With nothing written, the list of items not written comes before the already-reconciled
        // count, the reverse of the order used when something was written.
        ui::msgBox(junta(junta(junta(causasTransacoes(), resumo.textoNaoGravados()), resumo.textoJaConciliados()),
                         sInterrupcao),
                   ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Atenção!"));
    }
}

} // namespace aviso

} // namespace manual
