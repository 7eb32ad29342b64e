/*
 * Wraps libsodium's crypto_pwhash_str for hashing and verifying passwords, and checks the
 * character and length rules for a new one. sodium_init runs at most once through a function-local
 * static; its outcome is kept, so after a failure every later hash or verify throws error 5.
 */
#include "shell/password/Senha.h"

#include "platform/error/RunTimeError.h"
#include "shell/regional/Regional.h"

#include <sodium.h>

namespace {

void iniciaSodium()
{
    // sodium_init returns 0 the first time, 1 when already done and -1 on failure, hence >= 0.
    static const bool pronto = sodium_init() >= 0;
    if (!pronto)
        throw RunTimeError(5, QStringLiteral("fnCriptSenha"), QStringLiteral("Biblioteca de criptografia indisponível"));
}

// The \r ends the first line of the message; every rule message starts with this line.
const QString kPrimeiraLinha = QStringLiteral("Senha Inválida.\r");

} // namespace

QString fnCriptSenha(const QString& texto, int /*largura*/, bool codifica)
{
    if (!codifica)
        throw RunTimeError(5, QStringLiteral("fnCriptSenha"),
                           QStringLiteral("Senhas guardadas não podem ser decodificadas"));
    iniciaSodium();
    // Trimmed before hashing; fnConfereSenha compares the typed text as it gets it.
    const QByteArray clara = regional::apara(texto).toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, clara.constData(), std::size_t(clara.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw RunTimeError(7, QStringLiteral("fnCriptSenha"), QStringLiteral("Memória insuficiente"));
    // The hash is NUL-terminated ASCII, so Latin-1 keeps it as is.
    return QString::fromLatin1(hash);
}

bool fnConfereSenha(const QString& digitada, const QString& armazenada)
{
    const QByteArray hash = regional::apara(armazenada).toLatin1();
    // crypto_pwhash_STRBYTES counts the terminating NUL, so a value of that length or longer
    // cannot be a hash.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    iniciaSodium();
    const QByteArray clara = digitada.toUtf8();
    // Verify gives 0 only on a match; a wrong password or an unknown format gives -1.
    return crypto_pwhash_str_verify(hash.constData(), clara.constData(), std::size_t(clara.size())) == 0;
}

QString fnRegraSenha(const QString& senha)
{
    // Letters are judged without regard to case; everything that is neither an ASCII letter
    // nor a digit (blank, accented letter, sign) is forbidden.
    bool temDigito = false;
    bool temLetra = false;
    // Example: "abc12345" has letters and digits and 8 characters and passes; "abc 1234" stops at
    // the blank with the letters-and-digits-only message.
    for (const QChar c : senha) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            temDigito = true;
        else if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
            temLetra = true;
        else
            return kPrimeiraLinha + QStringLiteral("A senha deve conter apenas letras e números.");
    }
    if (!temDigito || !temLetra)
        return kPrimeiraLinha + QStringLiteral("A senha deve conter letras e números.");
    // Example: 13 characters get the maximum message, 7 the minimum one.
    const qsizetype tamanho = regional::apara(senha).size();
    if (tamanho < 8)
        return kPrimeiraLinha + QStringLiteral("A senha deve conter ao menos 8 caracteres.");
    if (tamanho > 12)
        return kPrimeiraLinha + QStringLiteral("A senha deve conter no máximo 12 caracteres.");
    return {};
}
