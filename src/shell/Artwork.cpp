#include "shell/Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace {

const QColor kAzulEscuro(0x12, 0x34, 0x6b);
const QColor kAzulClaro(0x4f, 0x86, 0xc6);

QPixmap quadroComLetra(int lado)
{
    QPixmap figura(lado, lado);
    figura.fill(Qt::transparent);
    QPainter pintor(&figura);
    pintor.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradiente(0, 0, lado, lado);
    gradiente.setColorAt(0, kAzulClaro);
    gradiente.setColorAt(1, kAzulEscuro);
    pintor.setBrush(gradiente);
    pintor.setPen(Qt::NoPen);
    pintor.drawRoundedRect(QRectF(0, 0, lado, lado), lado / 6.0, lado / 6.0);
    QFont fonte;
    fonte.setBold(true);
    fonte.setPixelSize(qMax(1, lado * 3 / 5));
    pintor.setFont(fonte);
    pintor.setPen(Qt::white);
    pintor.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("Z"));
    return figura;
}

} // namespace

QIcon fnIconePrograma()
{
    QIcon icone;
    for (int lado : {16, 32, 48, 64})
        icone.addPixmap(quadroComLetra(lado));
    return icone;
}

QPixmap fnFiguraSobre(int lado)
{
    return quadroComLetra(lado);
}

QPixmap fnBannerLogin(int largura, int altura)
{
    QPixmap banner(largura, altura);
    QPainter pintor(&banner);
    QLinearGradient gradiente(0, 0, largura, 0);
    gradiente.setColorAt(0, kAzulEscuro);
    gradiente.setColorAt(1, kAzulClaro);
    pintor.fillRect(banner.rect(), gradiente);
    pintor.drawPixmap(12, (altura - altura * 2 / 3) / 2, quadroComLetra(altura * 2 / 3));
    QFont fonte;
    fonte.setBold(true);
    fonte.setPixelSize(qMax(1, altura / 3));
    pintor.setFont(fonte);
    pintor.setPen(Qt::white);
    pintor.drawText(QRect(altura, 0, largura - altura, altura), Qt::AlignVCenter | Qt::AlignLeft,
                    QStringLiteral("ZWQ - Talvora"));
    return banner;
}

QBrush fnFundoMDI()
{
    QLinearGradient gradiente(0, 0, 0, 1);
    gradiente.setCoordinateMode(QGradient::ObjectMode);
    gradiente.setColorAt(0, kAzulClaro.lighter(150));
    gradiente.setColorAt(1, kAzulEscuro);
    return QBrush(gradiente);
}
