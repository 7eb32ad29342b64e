/*
 * Reads and requests the screen size a test runs on. fnTamanhoTelaPedido parses QUOVEN_TELA_TESTE,
 * and fnRodaNaTela reruns the test now running with that variable set to the size wanted.
 */
#include "support/TelaTeste.h"

#include "support/RodaDeNovo.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

namespace {

constexpr const char* kVariavel = "QUOVEN_TELA_TESTE";

} // namespace

QSize fnTamanhoTela()
{
    const QScreen* tela = QGuiApplication::primaryScreen();
    // Without a primary screen the size is an invalid QSize.
    return tela ? tela->size() : QSize();
}

QSize fnTamanhoTelaPedido()
{
    const QRegularExpressionMatch medidas =
        QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(QString::fromLocal8Bit(qgetenv(kVariavel)));
    // Anything other than digits, x, digits falls back to 1920x1080, an unset variable included;
    // "1366x768" gives QSize(1366, 768).
    return medidas.hasMatch() ? QSize(medidas.captured(1).toInt(), medidas.captured(2).toInt()) : QSize(1920, 1080);
}

bool fnRodaNaTela(QSize tela, QString& saida)
{
    return fnRodaDeNovo(QString::fromLatin1(kVariavel), QStringLiteral("%1x%2").arg(tela.width()).arg(tela.height()), saida);
}
