/*
 * Handles grants of menu options to profiles, passing reads and writes to cdaOpcaoMenuPerfil.
 * Excluir reads the grant first so it deletes with the stored timestamp. Manter fills a blank
 * version or start date, then picks Incluir or Alterar from a read of the grant.
 */
#include "access/cneOpcaoMenuPerfil.h"

#include "access/ChamadaNegocio.h"
#include "access/FormatoComando.h"

using namespace acesso;
using acesso::formato::vazio;

cneOpcaoMenuPerfil::cneOpcaoMenuPerfil() = default;
cneOpcaoMenuPerfil::~cneOpcaoMenuPerfil() = default;

ado::RecordsetPtr cneOpcaoMenuPerfil::Incluir(QString sCodigo_Opcao_Menu, QString sCodigo_Perfil,
                                              QString sNumero_Versao, QString sData_Inicio_Validade,
                                              QString sSistema, QString sUsuario)
{
    return comDados(m_dados, [&](cdaOpcaoMenuPerfil& d) {
        return d.Incluir(sCodigo_Opcao_Menu, sCodigo_Perfil, sNumero_Versao, sData_Inicio_Validade, sSistema,
                         sUsuario);
    });
}

ado::RecordsetPtr cneOpcaoMenuPerfil::Alterar(QString sCodigo_Opcao_Menu, QString sCodigo_Perfil,
                                              QString sNumero_Versao, QString sData_Inicio_Validade,
                                              QString sDataHoraAltr, QString sSistema, QString sUsuario)
{
    return comDados(m_dados, [&](cdaOpcaoMenuPerfil& d) {
        return d.Alterar(sCodigo_Opcao_Menu, sCodigo_Perfil, sNumero_Versao, sData_Inicio_Validade, sDataHoraAltr,
                         sSistema, sUsuario);
    });
}

ado::RecordsetPtr cneOpcaoMenuPerfil::Consultar(QString sCodigo_Opcao_Menu, QString sCodigo_Perfil, QString sSistema)
{
    return comDados(m_dados,
                    [&](cdaOpcaoMenuPerfil& d) { return d.Consultar(sCodigo_Opcao_Menu, sCodigo_Perfil, sSistema); });
}

ado::RecordsetPtr cneOpcaoMenuPerfil::Excluir(QString sCodigo_Opcao_Menu, QString sCodigo_Perfil, QString sSistema,
                                              QString sDataHoraAltr)
{
    return comDados(m_dados, [&](cdaOpcaoMenuPerfil& d) -> ado::RecordsetPtr {
        const ado::RecordsetPtr grant = d.Consultar(sCodigo_Opcao_Menu, sCodigo_Perfil, sSistema);
        // A found grant always overrides the caller's timestamp, even when its field is null; that
        // blanks it and so skips the delete. The caller's value survives only when the read gives
        // no result set or no row.
        if (!semResultado(grant) && !grant->eof()) {
            const QVariant v = grant->field(QStringLiteral("datahoraaltr"));
            sDataHoraAltr = v.isNull() ? QString() : textoDataHora(v, QString());
        }
        if (vazio(sDataHoraAltr))
            return nullptr;
        return d.Excluir(sCodigo_Opcao_Menu, sCodigo_Perfil, sDataHoraAltr, sSistema);
    });
}

void cneOpcaoMenuPerfil::Manter(QString sCodigo_Opcao_Menu, QString sCodigo_Perfil, QString sSistema,
                                QString sNumero_Versao, QString sData_Inicio_Validade, QString, QString sUsuario)
{
    const QString origem = QStringLiteral("neHBNSuporte.cneOpcaoMenuPerfil.Manter");
    // In this method the system parameter comes before the version, unlike Incluir and Alterar.
    if (vazio(sCodigo_Opcao_Menu))
        recusar(51050, origem, QStringLiteral("Informe o código da opção de menu."));
    if (vazio(sCodigo_Perfil))
        recusar(51051, origem, QStringLiteral("Informe o código do perfil."));
    // One chain: a blank version is filled here, a blank date only for a new grant below.
    if (vazio(sNumero_Versao))
        sNumero_Versao = QStringLiteral("1.0");
    else if (vazio(sData_Inicio_Validade))
        sData_Inicio_Validade = formato::hoje();

    const ado::RecordsetPtr rs = Consultar(sCodigo_Opcao_Menu, sCodigo_Perfil, sSistema);
    // With no result set, it returns without writing and without a refusal.
    if (semResultado(rs))
        return;
    if (rs->eof()) {
        // Example: a blank version and a blank date give "1.0" above and, for a new grant, today's
        // date here. For an existing grant the date stays blank.
        if (vazio(sData_Inicio_Validade))
            sData_Inicio_Validade = formato::hoje();
        Incluir(sCodigo_Opcao_Menu, sCodigo_Perfil, sNumero_Versao, sData_Inicio_Validade, sSistema, sUsuario);
    } else {
        // The stored datahoraaltr is sent, so the caller's timestamp (sixth parameter) is never
        // used.
        Alterar(sCodigo_Opcao_Menu, sCodigo_Perfil, sNumero_Versao, sData_Inicio_Validade,
                textoDataHora(rs->field(QStringLiteral("datahoraaltr")), origem), sSistema, sUsuario);
    }
}

ado::RecordsetPtr cneOpcaoMenuPerfil::ConsultarRelacionamento(QString sCodigo_Perfil, QString sSistema)
{
    return comDados(m_dados,
                    [&](cdaOpcaoMenuPerfil& d) { return d.ConsultarRelacionamento(sCodigo_Perfil, sSistema); });
}
