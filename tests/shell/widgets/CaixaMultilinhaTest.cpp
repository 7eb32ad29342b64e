#include "shell/widgets/CaixaMultilinha.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// A key event a character: one for each UTF-16 unit ("aos pedaços", as some keyboards and
// automation tools send a character outside the basic plane) or one for each character.
void digita(CaixaMultilinha& caixa, const QString& texto, bool aosPedacos)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        QString tecla(texto.at(i));
        if (!aosPedacos && texto.at(i).isHighSurrogate() && i + 1 < texto.size())
            tecla += texto.at(++i);
        QKeyEvent evento(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, tecla);
        QApplication::sendEvent(&caixa, &evento);
    }
}

} // namespace

// A character outside the basic plane goes in whole however its key events come, and the
// limit takes it back whole, never leaving half of it.
TEST(CaixaMultilinha, AnEmojiIsKeptWholeOrNotAtAll)
{
    const QString emoji = QStringLiteral("\U0001F600");
    const QString noventaENove(99, QLatin1Char('x'));
    const struct {
        const char* caso;
        bool aosPedacos;
        int limite;
        QString digitado;
        QString esperado;
    } casos[] = {
        {"halves in two key events", true, 100, QStringLiteral("ok ") + emoji + QStringLiteral(" é"),
         QStringLiteral("ok ") + emoji + QStringLiteral(" é")},
        {"whole in one key event", false, 100, QStringLiteral("ok ") + emoji, QStringLiteral("ok ") + emoji},
        {"halves past the limit", true, 100, noventaENove + emoji, noventaENove},
        {"whole past the limit", false, 100, noventaENove + emoji, noventaENove},
        {"fits the limit", false, 101, noventaENove + emoji, noventaENove + emoji},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        CaixaMultilinha caixa;
        caixa.setMaxLength(c.limite);
        digita(caixa, c.digitado, c.aosPedacos);
        EXPECT_EQ(caixa.text(), c.esperado);
    }
}

// Text the program sets past the limit is cut before a pair, not inside it.
TEST(CaixaMultilinha, TextSetPastTheLimitKeepsNoHalfCharacter)
{
    CaixaMultilinha caixa;
    caixa.setMaxLength(4);
    caixa.setText(QStringLiteral("abc\U0001F600d"));
    EXPECT_EQ(caixa.text(), QStringLiteral("abc"));
}
