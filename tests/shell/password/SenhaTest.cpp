/*
 * Unit tests for the password helpers. fnRegraSenha returns an empty text when it accepts a
 * password, and otherwise a refusal line followed by the first rule that fails. fnCriptSenha
 * stores a salted argon2id text that fnConfereSenha matches only for the same password, with
 * surrounding blanks trimmed. fnValorPolitica turns policy text into a bounded whole number.
 */
#include "platform/error/RunTimeError.h"
#include "shell/login/PoliticaSenha.h"
#include "shell/password/Senha.h"

#include <gtest/gtest.h>

namespace {

// Every refusal starts with this line, ended by a carriage return, and the rule's own sentence
// follows it.
const QString kLinha1 = QStringLiteral("Senha Inválida.\r");

struct CasoRegra {
    const char* senha;
    QString mensagem; // empty: accepted
};

} // namespace

TEST(RegrasSenha, FirstFailingRuleDecides)
{
    // The order can be traced through the cases. "" is short and has neither letters nor digits,
    // yet it gets the letters-and-numbers message, so that rule is checked before the minimum
    // length.
    const CasoRegra casos[] = {
        {"ab1", kLinha1 + "A senha deve conter ao menos 8 caracteres."},
        {"abcdefgh", kLinha1 + "A senha deve conter letras e números."},
        {"12345678", kLinha1 + "A senha deve conter letras e números."},
        {"", kLinha1 + "A senha deve conter letras e números."},
        {"abcd 1234", kLinha1 + "A senha deve conter apenas letras e números."},
        {"abcd-1234", kLinha1 + "A senha deve conter apenas letras e números."},
        {"açaí12345", kLinha1 + "A senha deve conter apenas letras e números."},
        // A forbidden character is reported before the length.
        {"a-1", kLinha1 + "A senha deve conter apenas letras e números."},
        {"abcdefg123456", kLinha1 + "A senha deve conter no máximo 12 caracteres."},
        {"AbCd1234", {}},
        {"abcdefghij12", {}},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(fnRegraSenha(QString::fromUtf8(caso.senha)), caso.mensagem) << caso.senha;
}

TEST(CriptSenha, StoredFormIsASaltedHashThatOnlyTheSamePasswordMatches)
{
    const QString armazenada = fnCriptSenha(QStringLiteral("Segredo12"), 12, true);
    EXPECT_FALSE(armazenada.contains(QStringLiteral("Segredo12")));
    EXPECT_TRUE(armazenada.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_LE(armazenada.size(), 128);
    // Salted: the same password never gives the same stored text twice.
    EXPECT_NE(fnCriptSenha(QStringLiteral("Segredo12"), 12, true), armazenada);

    EXPECT_TRUE(fnConfereSenha(QStringLiteral("Segredo12"), armazenada));
    EXPECT_FALSE(fnConfereSenha(QStringLiteral("segredo12"), armazenada)); // case counts
    EXPECT_FALSE(fnConfereSenha(QStringLiteral("Segredo1"), armazenada));
    EXPECT_FALSE(fnConfereSenha(QString(), armazenada));
}

TEST(CriptSenha, BlanksAroundThePasswordAreNotPartOfIt)
{
    // Stored passwords were always padded with blanks and trimmed when compared.
    const QString armazenada = fnCriptSenha(QStringLiteral("  Abc12345  "), 12, true);
    EXPECT_TRUE(fnConfereSenha(QStringLiteral("Abc12345"), armazenada));
    // An empty password hashed on its own is matched by an empty password.
    EXPECT_TRUE(fnConfereSenha(QString(), fnCriptSenha(QString(), 12, true)));
}

TEST(CriptSenha, NothingDecodesAndNothingButAHashMatches)
{
    EXPECT_THROW(fnCriptSenha(QStringLiteral("x"), 12, false), RunTimeError);
    // Stored values that are not hashes never match: empty text, blanks, the plain password
    // itself, or a run of '$'.
    for (const QString& armazenada : {QString(), QStringLiteral("            "), QStringLiteral("Segredo12"),
                                      QString(200, QLatin1Char('$'))})
        EXPECT_FALSE(fnConfereSenha(QStringLiteral("Segredo12"), armazenada)) << armazenada.toStdString();
}

TEST(PoliticaSenha, ConfigurationTextBecomesAWholeNumber)
{
    const struct {
        const char* texto;
        int valor;
    } casos[] = {{"3", 3}, {" 12 dias", 12}, {"1.5", 2}, {"2.5", 2}, {"-4", -4}, {"", 0}, {"S", 0}, {"99999", 32767}};
    for (const auto& caso : casos)
        EXPECT_EQ(fnValorPolitica(caso.texto), caso.valor) << caso.texto;
}
