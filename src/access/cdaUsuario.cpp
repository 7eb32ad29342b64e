/*
 * Builds the command text of each user operation and runs it through protegido. The insert and the
 * change share atributos, and both writes re-read the written user through Consultar. Validar
 * queries by login alone and compares the password with the stored hash locally through
 * fnConfereSenha, answering a profile number or -1.
 */
#include "access/cdaUsuario.h"

#include "access/FormatoComando.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/password/Senha.h"

using namespace acesso;
using namespace acesso::formato;

namespace {

const QString kNULL = QStringLiteral("NULL");

// The 22 attributes in the order of the insert and change procedures. The two differ only
// in how the profile and the regional settings travel. A blank name or date travels as NULL.
QString atributos(const AtributosUsuario& a, bool alteracao)
{
    const QString sep = QStringLiteral(", ");
    QString regionais;
    // These are the profile and the eight regional settings. In an insert each is quoted and
    // followed by ","; in a change each goes bare through nuOu and is followed by ", ". A blank
    // value travels as NULL in both.
    for (const QString* v : {&a.sCodigo_Perfil, &a.sLocalidade, &a.sLingua, &a.sPadrao_Hora, &a.sPadrao_Data,
                             &a.sPadrao_Numero, &a.sSeparador_Decimal, &a.sSeparador_Grupo, &a.sPadrao_Intervalo})
        regionais += alteracao ? nuOu(*v, kNULL) + sep : aspasOu(*v, kNULL) + ",";
    // Example: with a blank name the third argument is NULL. The password goes quoted as
    // sSenha_Cripto even when it is blank. The list ends with ", " so the caller can append the
    // operator.
    return nu(a.sCodigo_Usuario) + sep + nu(a.sDigito_Verificador) + sep + aspasOu(a.sNome, kNULL) + sep
           + nuOu(a.sTipo_Usuario, kNULL) + sep + regionais + nuOu(a.sNumero_Loja, kNULL) + sep
           + nuOu(a.sTipo_Calculo, kNULL) + sep + aspas(a.sSenha_Cripto) + sep + nuOu(a.sSenha_Numerica, kNULL) + sep
           + aspasOu(a.sData_Final_Validade_Senha, kNULL) + sep + aspasOu(a.sData_Cadastramento, kNULL) + sep
           + nuOu(a.sData_Final_Validade, kNULL) + sep + nuOu(a.sNumero_Versao, kNULL) + sep
           + aspasOu(a.sData_Inicio_Validade, kNULL) + sep;
}

} // namespace

cdaUsuario::cdaUsuario() = default;
cdaUsuario::~cdaUsuario() = default;

ado::RecordsetPtr cdaUsuario::Consultar(QString sUsuario, QString sSenha)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaUsuarioConsultar"), false, texto, [&] {
        // argumentos is what runs, while texto is what protegido is given, with the password
        // masked as ****.
        const QString argumentos = aspasOu(sUsuario, QStringLiteral("null")) + "," + nuOu(sSenha, QStringLiteral("null"));
        // The debug file never holds a password.
        texto = aspasOu(sUsuario, QStringLiteral("null")) + "," + (vazio(sSenha) ? QStringLiteral("null") : QStringLiteral("****"));
        return executar(m_conexao, "HBN_Consultar_Usuario " + argumentos);
    });
}

ado::RecordsetPtr cdaUsuario::ConsultarCodigo(QString sCodUsuario)
{
    QString texto;
    // The code travels quoted here, unlike in fnConsultarUsuarioCodigo, which sends it bare.
    return protegido(m_conexao, QStringLiteral("cdaUSUConsCod.txt"), true, texto, [&] {
        texto = aspasOu(sCodUsuario, QStringLiteral("null"));
        return executar(m_conexao, "HBN_Consultar_Codigo_Usuario " + texto);
    });
}

std::int32_t cdaUsuario::Validar(QString sUsuario, QString sSenha)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaUsuarioValidar"), false, texto, [&]() -> std::int32_t {
        m_conexao.reset();
        // A blank login or a blank password answers -1 before any query runs.
        if (vazio(sUsuario) || vazio(sSenha))
            return -1;
        // The password slot is filled with an empty quoted text; the real check happens below.
        texto = aspas(sUsuario) + "," + aspas(QString());
        const ado::RecordsetPtr rs = executar(m_conexao, "HBN_Validar_Usuario " + texto);
        if (semResultado(rs) || rs->eof())
            return -1;
        const QVariant perfil = rs->field(QStringLiteral("id_perfil"));
        // A missing profile or a hash that does not match answers -1, the same answer as an
        // unknown login.
        if (perfil.isNull() || !fnConfereSenha(sSenha, rs->field(QStringLiteral("Usu_Senha")).toString()))
            return -1;
        return std::int32_t(perfil.toLongLong());
    });
}

ado::RecordsetPtr cdaUsuario::Incluir(const AtributosUsuario& usuario, QString sUsuario)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaUsuarioIncluir"), false, texto, [&] {
        // The operator closes the insert, and a blank operator travels as NULL.
        texto = "sp_fjx_usuario_i02 " + atributos(usuario, false) + aspasOu(sUsuario, kNULL);
        return gravarEReler(m_conexao, texto, [&] { return Consultar(usuario.sCodigo_Usuario, QString()); });
    });
}

ado::RecordsetPtr cdaUsuario::Alterar(const AtributosUsuario& usuario, QString sDataHoraAltr, QString sUsuario)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaUsuarioAlterar"), false, texto, [&] {
        // The change closes with the operator and the timestamp, each sent as NULL when blank.
        texto = "sp_fjx_usuario_a02 " + atributos(usuario, true) + aspasOu(sUsuario, kNULL) + ", "
                + aspasOu(sDataHoraAltr, kNULL);
        return gravarEReler(m_conexao, texto, [&] { return Consultar(usuario.sCodigo_Usuario, QString()); });
    });
}

ado::RecordsetPtr cdaUsuario::Excluir(QString sCodigo_Usuario, QString sDataHoraAltr)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaUSUExc.txt"), false, texto, [&] {
        // The literal 1 travels between the code and the timestamp.
        texto = "sp_fjx_usuario_e02 " + nu(sCodigo_Usuario) + ", 1, " + aspas(sDataHoraAltr);
        return gravarEReler(m_conexao, texto, [&] { return Consultar(QString(), QString()); });
    });
}

ado::RecordsetPtr cdaUsuario::fnConsultarUsuarioCodigo(QString sCODIGO)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaUsuarioConsUsuCod.txt"), false, texto, [&] {
        texto = nuOu(sCODIGO, QStringLiteral("null"));
        return executar(m_conexao, "HBN_Consultar_Usuario_Codigo " + texto);
    });
}
