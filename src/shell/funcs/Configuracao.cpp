#include "shell/funcs/Configuracao.h"

#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"

#include <charconv>
#include <vector>

namespace {

// The ids read so far and their values, parallel lists that only grow; lookup walks them.
struct CacheConfig {
    std::vector<float> ids;
    std::vector<QString> valores;
    bool carregado = false;
    QString base; // the connection string the values were read on
};

CacheConfig mtCacheConfig;

// The id as the shortest decimal text of the number: "12", "99999", "12.5".
QString textoId(float id)
{
    char texto[32];
    const auto fim = std::to_chars(texto, texto + sizeof texto, id).ptr;
    return QString::fromLatin1(texto, int(fim - texto));
}

} // namespace

void sbLimpaCacheConfig()
{
    mtCacheConfig = {};
}

QString fnLerConfig(float id)
{
    try {
        const QString base = fnStrConexao(gsSistema, false);
        // Values of another base never answer for this one.
        if (mtCacheConfig.carregado && mtCacheConfig.base != base)
            sbLimpaCacheConfig();
        if (mtCacheConfig.carregado) {
            for (std::size_t i = 0; i < mtCacheConfig.ids.size(); ++i)
                if (mtCacheConfig.ids[i] == id)
                    return mtCacheConfig.valores[i];
        }

        const ado::RecordsetPtr rs =
            goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_CONFIG ") + textoId(id) + QStringLiteral("       , Null"), base);

        if (!mtCacheConfig.carregado) {
            mtCacheConfig.ids.clear();
            mtCacheConfig.valores.clear();
        }
        mtCacheConfig.ids.push_back(id);
        mtCacheConfig.valores.emplace_back();

        QString resposta;
        if (rs && rs->isOpen() && !rs->eof()) {
            const QVariant valor = rs->field(QStringLiteral("Valor_Config"));
            // A Null value answers "": the id stays cached with "" once the cache is loaded.
            if (valor.isNull())
                return {};
            resposta = valor.toString();
            mtCacheConfig.valores.back() = resposta;
        }
        mtCacheConfig.carregado = true;
        mtCacheConfig.base = base;
        return resposta;
    } catch (...) {
        // A failed read leaves the cache as it was, so the next call asks again.
        return {};
    }
}
