/*
 * Applies the business rules of profiles before reads and writes reach cdaPerfil: a required code,
 * description and user; reading the stored row so a change or delete carries its own
 * data_hora_altr; and a walk up the superior chain that refuses loops. Manter runs the loop check,
 * then reads the profile and calls the data layer's insert or update itself.
 */
#include "access/cnePerfil.h"

#include "access/ChamadaNegocio.h"
#include "access/FormatoComando.h"
#include "shell/regional/Regional.h"

#include <QSet>

using namespace acesso;
using acesso::formato::vazio;

namespace {

const QString kCodigoObrigatorio = QStringLiteral("Informe o código do perfil.");
const QString kSemResultado = QStringLiteral("A consulta do perfil não devolveu resultado.");
const QString kNaoExiste = QStringLiteral("O perfil não existe.");
const QString kRelacao = QStringLiteral("cnePerfil.Relacao_Entre_Perfis");

// The checks run in this order, so only the first missing value is reported: code 51000,
// description 51001, user 51002.
void verificar(const QString& origem, const QString& codigo, const QString& descricao, const QString& usuario)
{
    if (vazio(codigo))
        recusar(51000, origem, kCodigoObrigatorio);
    if (vazio(descricao))
        recusar(51001, origem, QStringLiteral("Informe a descrição do perfil."));
    if (vazio(usuario))
        recusar(51002, origem, QStringLiteral("Informe o usuário que faz a alteração."));
}

// The profile's row; 51007 when the read gave no result set, 51006 when it has no row.
ado::RecordsetPtr lerPerfil(cdaPerfil& dados, const QString& codigo, const QString& origem)
{
    ado::RecordsetPtr rs = dados.Consultar(codigo);
    if (semResultado(rs))
        recusar(51007, origem, kSemResultado);
    if (rs->eof())
        recusar(51006, origem, kNaoExiste);
    return rs;
}

} // namespace

cnePerfil::cnePerfil() = default;
cnePerfil::~cnePerfil() = default;

ado::RecordsetPtr cnePerfil::Incluir(QString sCODIGO, QString sDescricao, QString sUsuario, QString sNivelSup,
                                     QString sNumeroVersao, QString sDataInicioValidade)
{
    return comDados(m_dados, [&](cdaPerfil& d) {
        // Only the three required values are checked; the superior profile is not checked for
        // loops here.
        verificar(QStringLiteral("cnePerfil.Incluir"), sCODIGO, sDescricao, sUsuario);
        return d.Incluir(sCODIGO, sDescricao, sUsuario, sNivelSup, sNumeroVersao, sDataInicioValidade);
    });
}

ado::RecordsetPtr cnePerfil::Alterar(QString sCODIGO, QString sDescricao, QString sUsuario, QString sNivelSup,
                                     QString sNumeroVersao, QString sDataInicioValidade, QString)
{
    return comDados(m_dados, [&](cdaPerfil& d) {
        const QString origem = QStringLiteral("neHBNSuporte.cnePerfil.Alterar");
        verificar(origem, sCODIGO, sDescricao, sUsuario);
        // A missing profile is refused here with 51006 before any write. The stored timestamp goes
        // in as the data layer's third argument.
        const QString dataHora =
            textoDataHora(lerPerfil(d, sCODIGO, origem)->field(QStringLiteral("data_hora_altr")), origem);
        return d.Alterar(sCODIGO, sDescricao, dataHora, sUsuario, sNivelSup, sNumeroVersao, sDataInicioValidade);
    });
}

ado::RecordsetPtr cnePerfil::Consultar(QString sCODIGO)
{
    return comDados(m_dados, [&](cdaPerfil& d) { return d.Consultar(sCODIGO); });
}

ado::RecordsetPtr cnePerfil::Excluir(QString sCODIGO, QString)
{
    return comDados(m_dados, [&](cdaPerfil& d) {
        const QString origem = QStringLiteral("neHBNSuporte.cnePerfil.Excluir");
        if (vazio(sCODIGO))
            recusar(51000, origem, kCodigoObrigatorio);
        // The delete is refused with 51007 or 51006 through lerPerfil, and carries the stored
        // timestamp, never the caller's.
        const QString dataHora =
            textoDataHora(lerPerfil(d, sCODIGO, origem)->field(QStringLiteral("data_hora_altr")), origem);
        return d.Excluir(sCODIGO, dataHora);
    });
}

bool cnePerfil::Relacao_Entre_Perfis(QString sCodPerfilSup, QString sCodPerfilBase)
{
    // Codes 51004 and 51005 here differ from the 51000 and 51001 used by the other checks.
    if (vazio(sCodPerfilSup))
        recusar(51004, kRelacao, QStringLiteral("Informe o código do perfil superior."));
    if (vazio(sCodPerfilBase))
        recusar(51005, kRelacao, kCodigoObrigatorio);
    const QString base = regional::apara(sCodPerfilBase);
    // Example: profile 3's superior is 1 and profile 1 has none. Relacao_Entre_Perfis("3","5")
    // reads 3, then 1, and returns false. If 3's superior were 5, it would return true at the
    // first read.
    if (regional::apara(sCodPerfilSup) == base)
        return true;

    // Climbs one level per read, each with a data-access object of its own.
    QString atual = sCodPerfilSup;
    QSet<QString> vistos;
    for (int nivel = 0;; ++nivel) {
        // This stops on loops already stored that do not pass through base, such as 3→4→3, with
        // 51013. kNiveisMaximos also bounds deep chains.
        if (nivel >= kNiveisMaximos || vistos.contains(regional::apara(atual)))
            recusar(51013, kRelacao,
                    QStringLiteral("Os perfis superiores cadastrados formam um ciclo (no perfil %1).")
                        .arg(regional::apara(atual)));
        vistos.insert(regional::apara(atual));
        cdaPerfil dados;
        // A superior code with no stored profile is refused with 51006 under this origin.
        const QVariant superior = lerPerfil(dados, atual, kRelacao)->field(QStringLiteral("Codigo_Perfil_Superior"));
        if (superior.isNull())
            return false;
        if (regional::apara(superior.toString()) == base)
            return true;
        atual = superior.toString();
    }
}

ado::RecordsetPtr cnePerfil::Manter(QString sCODIGO, QString sDescricao, QString sUsuario, QString sNivelSup,
                                    QString sNumeroVersao, QString sDataInicioValidade, QString)
{
    const QString origem = QStringLiteral("neHBNSuporte.cnePerfil.Manter");
    verificar(origem, sCODIGO, sDescricao, sUsuario);
    if (!vazio(sNivelSup)) {
        // True means the new superior is the profile itself or lies below it, so saving would
        // close a loop.
        if (Relacao_Entre_Perfis(regional::apara(sNivelSup), regional::apara(sCODIGO)))
            recusar(51008, origem,
                    QStringLiteral("O perfil superior não pode ser o próprio perfil nem um perfil subordinado a ele."));
    } else {
        // A superior that vazio treats as blank is stored as empty.
        sNivelSup.clear();
    }
    // This calls d's Incluir and Alterar directly, so the member checks are not repeated and the
    // timestamp sent is the one just read.
    return comDados(m_dados, [&](cdaPerfil& d) {
        const ado::RecordsetPtr rs = d.Consultar(sCODIGO);
        if (semResultado(rs))
            recusar(51007, origem, kSemResultado);
        if (rs->eof())
            return d.Incluir(sCODIGO, sDescricao, sUsuario, sNivelSup, sNumeroVersao, sDataInicioValidade);
        return d.Alterar(sCODIGO, sDescricao, textoDataHora(rs->field(QStringLiteral("data_hora_altr")), origem),
                         sUsuario, sNivelSup, sNumeroVersao, sDataInicioValidade);
    });
}
