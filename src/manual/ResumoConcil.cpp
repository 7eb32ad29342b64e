#include "manual/ResumoConcil.h"

namespace manual {

void ResumoConcil::registra(const QString& sItem, Desfecho desfecho, const QString& sMotivo)
{
    ++m_iTotal;
    switch (desfecho) {
    case Desfecho::Gravado: ++m_iGravados; break;
    case Desfecho::JaConciliado: ++m_iJaConciliados; break;
    case Desfecho::Recusado:
    case Desfecho::Erro:
        ++m_iNaoGravados;
        if (m_naoGravados.size() < std::size_t(kMaxLinhas))
            m_naoGravados.push_back({sItem, sMotivo});
        break;
    }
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

} // namespace manual
