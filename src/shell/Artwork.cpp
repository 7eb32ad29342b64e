/*
 * Draws every picture of the program with QPainter at run time, in two shared blues.
 * quadroComLetra paints a rounded square with a light-to-dark diagonal gradient and a white bold
 * "Z". The program icon, the About picture and the login banner all reuse that square. The icon
 * template scales its painter so each drawing lambda works in a 16-unit square, then renders the
 * lambda at four sizes.
 */
#include "shell/Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>

namespace {

const QColor kAzulEscuro(0x12, 0x34, 0x6b);
const QColor kAzulClaro(0x4f, 0x86, 0xc6);

// The corner radius is a sixth of the side. The letter is three fifths of the side, at least 1
// pixel: a 16-pixel square gets a 9-pixel "Z", and a 1-pixel square gets 1 instead of 0.
QPixmap quadroComLetra(int lado)
{
    QPixmap figura(lado, lado);
    // The corners outside the rounded rectangle stay transparent.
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
    // Several sizes let QIcon pick the nearest pixmap wherever it is shown.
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
    // The gradient is horizontal, dark on the left and light on the right, the reverse of the
    // square's.
    QLinearGradient gradiente(0, 0, largura, 0);
    gradiente.setColorAt(0, kAzulEscuro);
    gradiente.setColorAt(1, kAzulClaro);
    pintor.fillRect(banner.rect(), gradiente);
    // The square is two thirds of the height, 12 pixels from the left and centred vertically. For
    // altura 60 it is 40 pixels high at y = (60 - 40) / 2 = 10.
    pintor.drawPixmap(12, (altura - altura * 2 / 3) / 2, quadroComLetra(altura * 2 / 3));
    QFont fonte;
    fonte.setBold(true);
    fonte.setPixelSize(qMax(1, altura / 3));
    pintor.setFont(fonte);
    pintor.setPen(Qt::white);
    // The text starts at x = altura, past the square: for altura 60 the square ends at 52, and the
    // text begins at 60 in a 20-pixel font.
    pintor.drawText(QRect(altura, 0, largura - altura, altura), Qt::AlignVCenter | Qt::AlignLeft,
                    QStringLiteral("ZWQ - Talvora"));
    return banner;
}

QBrush fnFundoMDI(int altura)
{
    // qMax keeps the vertical gradient from having zero length when altura is 0 or negative.
    QLinearGradient gradiente(0, 0, 0, qMax(1, altura));
    gradiente.setColorAt(0, kAzulClaro.lighter(150));
    gradiente.setColorAt(1, kAzulEscuro);
    return QBrush(gradiente);
}

namespace {

// An icon drawn by `desenha` on a square of each usual size, in coordinates of a 16-pixel
// square.
template <class F>
QIcon icone(F desenha)
{
    QIcon resultado;
    for (int lado : {16, 24, 32, 48}) {
        QPixmap figura(lado, lado);
        figura.fill(Qt::transparent);
        QPainter pintor(&figura);
        pintor.setRenderHint(QPainter::Antialiasing);
        // Scales drawing coordinates to the pixmap: at 48 pixels the factor is 3, so a point at
        // 14.2 lands at 42.6.
        pintor.scale(lado / 16.0, lado / 16.0);
        desenha(pintor);
        // Painting is finished before the pixmap is handed to the icon.
        pintor.end();
        resultado.addPixmap(figura);
    }
    return resultado;
}

} // namespace

QIcon fnIconeLocalizar()
{
    return icone([](QPainter& p) {
        p.setPen(QPen(kAzulEscuro, 1.6));
        p.setBrush(QColor(0xdd, 0xea, 0xf8));
        // The lens is centred at 6.5 with radius 4.5. The handle starts at 10, just past the rim,
        // and runs to the bottom-right corner.
        p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
        p.setPen(QPen(QColor(0x5a, 0x3a, 0x1a), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(14.2, 14.2));
    });
}

QIcon fnIconeAdicionar()
{
    return icone([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2e, 0x8b, 0x3e));
        // Two bars 3.6 wide, each centred on 8 (6.2 + 1.8), cross in the middle of the square.
        p.drawRoundedRect(QRectF(6.2, 1.5, 3.6, 13), 1, 1);
        p.drawRoundedRect(QRectF(1.5, 6.2, 13, 3.6), 1, 1);
    });
}

QIcon fnIconeImprimir()
{
    return icone([](QPainter& p) {
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 0.8));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 1.5, 8, 5));  // the sheet going in
        p.setBrush(QColor(0x8a, 0x8f, 0x99));
        p.drawRoundedRect(QRectF(1, 6, 14, 6), 1.5, 1.5); // the body
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 10, 8, 4.5)); // the printed sheet
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 0.6));
        p.drawLine(QPointF(5.5, 12), QPointF(10.5, 12));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x3c, 0xc8, 0x50));
        // A small green dot on the printer's body.
        p.drawEllipse(QPointF(12.8, 8), 0.8, 0.8);
    });
}
