/*
 * Applies the business rules of users before calls reach cdaUsuario. Incluir and Alterar fill at
 * most one blank optional attribute with a default, walking them in the order opcionais gives.
 * Manter fills every blank with its own default, reads the user by code and hands the result to
 * Incluir or Alterar, which then run their own checks.
 */
#include "access/cneUsuario.h"

#include "access/ChamadaNegocio.h"
#include "access/FormatoComando.h"

#include <vector>

using namespace acesso;
using acesso::formato::vazio;

namespace {

const QString kOrigem = QStringLiteral("neHBNSuporte.cneUsuario");
const QString kCodigoObrigatorio = QStringLiteral("Codigo de usuário é de preenchimento obrigatório");
// A single space is the blank default written into optional attributes.
const QString kBranco = QStringLiteral(" ");

// Attributes 4 to 22, in their order.
std::vector<QString*> opcionais(AtributosUsuario& a)
{
    // Incluir and Alterar depend on this order, since each fills only the first blank it meets.
    return {&a.sTipo_Usuario, &a.sCodigo_Perfil, &a.sLocalidade, &a.sLingua, &a.sPadrao_Hora,
            &a.sPadrao_Data, &a.sPadrao_Numero, &a.sSeparador_Decimal, &a.sSeparador_Grupo,
            &a.sPadrao_Intervalo, &a.sNumero_Loja, &a.sTipo_Calculo, &a.sSenha_Cripto, &a.sSenha_Numerica,
            &a.sData_Final_Validade_Senha, &a.sData_Cadastramento, &a.sData_Final_Validade,
            &a.sNumero_Versao, &a.sData_Inicio_Validade};
}

} // namespace

cneUsuario::cneUsuario() = default;
cneUsuario::~cneUsuario() = default;

ado::RecordsetPtr cneUsuario::Consultar(QString sUsuario, QString sSenha)
{
    return comDados(m_dados, [&](cdaUsuario& d) { return d.Consultar(sUsuario, sSenha); });
}

ado::RecordsetPtr cneUsuario::ConsultarCodigo(QString sCodUsuario)
{
    return comDados(m_dados, [&](cdaUsuario& d) { return d.ConsultarCodigo(sCodUsuario); });
}

std::int32_t cneUsuario::Validar(QString sUsuario, QString sSenha)
{
    return comDados(m_dados, [&](cdaUsuario& d) { return d.Validar(sUsuario, sSenha); });
}

ado::RecordsetPtr cneUsuario::Incluir(AtributosUsuario a, QString sUsuario)
{
    return comDados(m_dados, [&](cdaUsuario& d) {
        // Only the first blank optional attribute takes a default, and only when the code,
        // the check digit and the name are all given.
        if (!vazio(a.sCodigo_Usuario) && !vazio(a.sDigito_Verificador) && !vazio(a.sNome)) {
            for (QString* v : opcionais(a)) {
                if (vazio(*v)) {
                    *v = v == &a.sSenha_Cripto ? a.sSenha_Numerica : kBranco;
                    break;
                }
            }
        }
        return d.Incluir(a, sUsuario);
    });
}

ado::RecordsetPtr cneUsuario::Alterar(AtributosUsuario a, QString sDataHoraAltr, QString sUsuario)
{
    return comDados(m_dados, [&](cdaUsuario& d) {
        // Both refusals use code 51100 and differ only in their message.
        if (vazio(a.sCodigo_Usuario))
            recusar(51100, kOrigem, kCodigoObrigatorio);
        if (vazio(a.sDigito_Verificador))
            recusar(51100, kOrigem, QStringLiteral("O dígito verificador é de preenchimento obrigatório"));
        if (!vazio(a.sNome)) {
            std::vector<QString*> campos = opcionais(a);
            // The timestamp is the last candidate, so it is filled only when all nineteen
            // attributes are non-blank.
            campos.push_back(&sDataHoraAltr);
            for (QString* v : campos) {
                if (vazio(*v)) {
                    *v = kBranco;
                    break;
                }
            }
        }
        return d.Alterar(a, sDataHoraAltr, sUsuario);
    });
}

ado::RecordsetPtr cneUsuario::Excluir(QString sCodigo_Usuario, QString sDataHoraAltr)
{
    return comDados(m_dados, [&](cdaUsuario& d) { return d.Excluir(sCodigo_Usuario, sDataHoraAltr); });
}

void cneUsuario::Manter(AtributosUsuario a, QString sDataHoraAltr, QString sUsuario)
{
    if (vazio(a.sCodigo_Usuario))
        recusar(51100, kOrigem, kCodigoObrigatorio);
    // A blank check digit becomes "1" and skips the fill below. Otherwise, when a name is given,
    // the type, or failing that the profile, takes a blank.
    if (vazio(a.sDigito_Verificador))
        a.sDigito_Verificador = QStringLiteral("1");
    else if (!vazio(a.sNome)) {
        if (vazio(a.sTipo_Usuario))
            a.sTipo_Usuario = kBranco;
        else if (vazio(a.sCodigo_Perfil))
            a.sCodigo_Perfil = kBranco;
    }

    const auto padrao = [](QString& v, const QString& valor) {
        if (vazio(v))
            v = valor;
    };
    const QString um = QStringLiteral("1");
    padrao(a.sLocalidade, um);
    padrao(a.sLingua, um);
    for (QString* v : {&a.sPadrao_Hora, &a.sPadrao_Data, &a.sPadrao_Numero, &a.sSeparador_Decimal,
                       &a.sSeparador_Grupo, &a.sPadrao_Intervalo})
        padrao(*v, kBranco);
    padrao(a.sNumero_Loja, um);
    padrao(a.sTipo_Calculo, kBranco);
    padrao(a.sSenha_Numerica, kBranco);
    // Senha_Numerica is defaulted first, so when both passwords are blank the encrypted one copies
    // the space just set.
    padrao(a.sSenha_Cripto, a.sSenha_Numerica);
    padrao(a.sData_Final_Validade_Senha, formato::amanha());
    padrao(a.sData_Cadastramento, formato::hoje());
    padrao(a.sData_Final_Validade, QString());
    padrao(a.sNumero_Versao, um);
    padrao(a.sData_Inicio_Validade, formato::hoje());
    padrao(sDataHoraAltr, kBranco);

    const ado::RecordsetPtr rs = ConsultarCodigo(a.sCodigo_Usuario);
    // With no result set, it returns without writing.
    if (semResultado(rs))
        return;
    if (rs->eof()) {
        Incluir(a, sUsuario);
        return;
    }
    // The stored timestamp replaces both the caller's and the blank default set above.
    sDataHoraAltr = textoDataHora(rs->field(QStringLiteral("data_hora_altr")), kOrigem);
    if (vazio(a.sSenha_Numerica))
        a.sSenha_Numerica = rs->field(QStringLiteral("senha_numerica")).toString();
    if (vazio(a.sSenha_Cripto))
        a.sSenha_Cripto = a.sSenha_Numerica;
    // Alterar runs its checks again on these already defaulted values.
    Alterar(a, sDataHoraAltr, sUsuario);
}

ado::RecordsetPtr cneUsuario::fnConsultarUsuarioCodigo(QString sCODIGO)
{
    return comDados(m_dados, [&](cdaUsuario& d) { return d.fnConsultarUsuarioCodigo(sCODIGO); });
}
