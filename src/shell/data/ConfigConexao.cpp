#include "shell/data/ConfigConexao.h"

#include "platform/error/RunTimeError.h"
#include "platform/folder/ConfigFile.h"
#include "platform/folder/ProgramFolder.h"
#include "shell/LoginState.h"
#include "shell/data/ArquivoTexto.h"
#include "shell/regional/Regional.h"

#include <QFileInfo>

namespace {

const QString kAcesso = QStringLiteral("CTRACESSO");

// The resolver's one-entry cache, kept for the whole run.
struct CacheConexao {
    QString ultimoAlias;
    QString ultimaString;
    bool acessoProcurado = false;
    bool acessoEncontrado = false;
};
CacheConexao mtCacheConexao;

QString caminhoDbConfig()
{
    return programPath(QStringLiteral("dbconfig.cfg"));
}

// The value of a ";replica=" option that starts at `inicio` (its ";").
QString valorReplica(const QString& s, qsizetype inicio)
{
    const qsizetype valor = inicio + qsizetype(QStringLiteral(";replica=").size());
    const qsizetype fim = s.indexOf(QLatin1Char(';'), valor);
    return regional::apara((fim < 0 ? s.mid(valor) : s.mid(valor, fim - valor)));
}

} // namespace

void sbReiniciarCacheConexao()
{
    mtCacheConexao = CacheConexao();
}

QStringList fnLinhasDbConfig()
{
    const QString caminho = caminhoDbConfig();
    if (!QFileInfo::exists(caminho))
        return {};
    return fnLerLinhasTexto(caminho);
}

QString fnStrConexao(const QString& sAlias, bool bAcesso, QString& sReplica)
{
    // The file's path is worked out only when the file is read: every command asks for its
    // connection string, nearly always the one cached.
    QString chave = sAlias;

    if (bAcesso) {
        if (mtCacheConexao.acessoEncontrado) {
            chave = kAcesso;
        } else if (!mtCacheConexao.acessoProcurado) {
            const QString caminho = caminhoDbConfig();
            if (QFileInfo::exists(caminho)) {
                for (const QString& linha : fnLerLinhasTexto(caminho)) {
                    if (configAlias(linha).toUpper() == kAcesso) {
                        chave = kAcesso;
                        mtCacheConexao.acessoEncontrado = true;
                        break;
                    }
                }
            }
            mtCacheConexao.acessoProcurado = true;
        }
    }

    if (chave == mtCacheConexao.ultimoAlias)
        return mtCacheConexao.ultimaString;

    const QString caminho = caminhoDbConfig();
    QString conexao;
    // An empty alias names no entry: it stands for the registry's connection, as it does
    // before the first file read and when there is no file.
    if (QFileInfo::exists(caminho) && !chave.isEmpty()) {
        bool achou = false;
        const QString chaveMaiuscula = chave.toUpper();
        for (const QString& linha : fnLerLinhasTexto(caminho)) {
            const QString alias = configAlias(linha);
            if (alias.isEmpty() || alias.toUpper() != chaveMaiuscula)
                continue;
            conexao = linha.mid(alias.size() + 1);
            const qsizetype replica = conexao.indexOf(QLatin1String(";replica="), 0, Qt::CaseInsensitive);
            if (replica >= 0) {
                sReplica = valorReplica(conexao, replica);
                conexao.truncate(replica + 1);
            }
            achou = true;
            break;
        }
        // An alias that the file does not name would otherwise connect somewhere else:
        // refuse it, and cache nothing, so that a corrected file is read again.
        if (!achou)
            throw RunTimeError(5, QStringLiteral("fnStrConexao"),
                               QStringLiteral("O alias \"%1\" não consta do arquivo dbconfig.cfg.").arg(chave));
    }

    mtCacheConexao.ultimoAlias = chave;
    mtCacheConexao.ultimaString = conexao;
    return conexao;
}

QString fnStrConexao(const QString& sAlias, bool bAcesso)
{
    QString replica;
    return fnStrConexao(sAlias, bAcesso, replica);
}

QString fnStrConexaoAcesso()
{
    return fnStrConexao(gsSistema, true);
}

QString fnNumeroSQL(const QString& sTexto)
{
    // Blanks, a sign, digits, a point with digits, blanks: read by position, since every key
    // of every command of a run comes through here.
    const qsizetype n = sTexto.size();
    qsizetype i = 0;
    const auto brancos = [&] {
        while (i < n && sTexto[i].isSpace())
            ++i;
    };
    const auto digitos = [&] {
        const qsizetype inicio = i;
        while (i < n && sTexto[i].isDigit())
            ++i;
        return i > inicio;
    };
    brancos();
    if (i < n && (sTexto[i] == QLatin1Char('-') || sTexto[i] == QLatin1Char('+')))
        ++i;
    bool numero = digitos();
    if (numero && i < n && sTexto[i] == QLatin1Char('.')) {
        ++i;
        numero = digitos();
    }
    brancos();
    if (!numero || i != n)
        throw RunTimeError(13, QStringLiteral("fnNumeroSQL"),
                           QStringLiteral("Tipo incompatível: um argumento numérico não é um número."));
    return sTexto;
}

QString fnAspas(const QString& sTexto)
{
    QString texto;
    texto.reserve(sTexto.size() + 2);
    texto += QLatin1Char('\'');
    if (sTexto.contains(QLatin1Char('\''))) {
        QString dobrado = sTexto;
        dobrado.replace(QLatin1Char('\''), QLatin1String("''"));
        texto += dobrado;
    } else {
        texto += sTexto;
    }
    texto += QLatin1Char('\'');
    return texto;
}
