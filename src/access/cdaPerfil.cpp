/*
 * Builds the command text of each profile operation and runs it through protegido. The insert and
 * the change share versaoEValidade for their tail and differ in how a missing superior profile is
 * written. Incluir and Excluir re-read with an empty code after the write, while Alterar re-reads
 * only the changed profile.
 */
#include "access/cdaPerfil.h"

#include "access/FormatoComando.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/regional/Regional.h"

using namespace acesso;
using namespace acesso::formato;

namespace {

// A superior profile given as the word NULL, bare or quoted, means none.
bool palavraNula(const QString& valor)
{
    // Example: " 'NULL' " trims to 'NULL' and counts, but "null" in lower case does not.
    const QString v = regional::apara(valor);
    return v == QLatin1String("NULL") || v == QLatin1String("'NULL'");
}

// The version and the start of validity, as both writes end.
QString versaoEValidade(const QString& sNumeroVersao, const QString& sDataInicioValidade)
{
    // Example: ("", "") gives ",1, " followed by the quoted current date. ("3", d) gives ",3,"
    // followed by d quoted.
    return (vazio(sNumeroVersao) ? QStringLiteral(",1") : "," + nu(sNumeroVersao))
           + (vazio(sDataInicioValidade) ? ", " + aspas(hoje()) : "," + aspas(sDataInicioValidade));
}

} // namespace

cdaPerfil::cdaPerfil() = default;
cdaPerfil::~cdaPerfil() = default;

ado::RecordsetPtr cdaPerfil::Incluir(QString sCODIGO, QString sDescricao, QString sUsuario, QString sNivelSup,
                                     QString sNumeroVersao, QString sDataInicioValidade)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaPerfilInc.txt"), false, texto, [&] {
        // There are three cases: blank gives ", NULL ", the word NULL gives ",NULL ", and anything
        // else gives the quoted code of the superior.
        const QString superior = vazio(sNivelSup)     ? QStringLiteral(", NULL ")
                                 : palavraNula(sNivelSup) ? QStringLiteral(",NULL ")
                                                          : "," + aspas(sNivelSup);
        texto = "sp_FJX_PERFIL_i02 " + aspasAparado(sCODIGO) + "," + aspasAparado(sDescricao) + superior
                + versaoEValidade(sNumeroVersao, sDataInicioValidade) + ", " + aspas(sUsuario);
        return gravarEReler(m_conexao, texto, [&] { return Consultar(QString()); });
    });
}

ado::RecordsetPtr cdaPerfil::Alterar(QString sCODIGO, QString sDescricao, QString sDataHoraAltr, QString sUsuario,
                                     QString sNivelSup, QString sNumeroVersao, QString sDataInicioValidade)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaPerfilAlt.txt"), false, texto, [&] {
        // The change folds the blank case and the NULL case into the one text ",NULL ".
        const QString superior =
            vazio(sNivelSup) || palavraNula(sNivelSup) ? QStringLiteral(",NULL ") : "," + aspas(sNivelSup);
        // After the shared tail come the operator and then the timestamp.
        texto = "sp_FJX_PERFIL_a02 " + aspasAparado(sCODIGO) + ", " + aspasAparado(sDescricao) + superior
                + versaoEValidade(sNumeroVersao, sDataInicioValidade) + "," + aspas(sUsuario) + ","
                + aspas(sDataHoraAltr);
        return gravarEReler(m_conexao, texto, [&] { return Consultar(sCODIGO); });
    });
}

ado::RecordsetPtr cdaPerfil::Consultar(QString sCODIGO)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaPerfilCons.txt"), false, texto, [&] {
        // The code is trimmed before it goes through nu, and a blank code asks with null.
        texto = vazio(sCODIGO) ? QStringLiteral("null") : nu(regional::apara(sCODIGO));
        return executar(m_conexao, "HBN_Consulta_Perfil " + texto);
    });
}

ado::RecordsetPtr cdaPerfil::Excluir(QString sCODIGO, QString sDataHoraAltr)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaPerfilExc.txt"), false, texto, [&] {
        // Here the code travels quoted rather than through nu.
        texto = "sp_FJX_PERFIL_e02 " + aspas(sCODIGO) + "," + aspas(sDataHoraAltr);
        return gravarEReler(m_conexao, texto, [&] { return Consultar(QString()); });
    });
}
