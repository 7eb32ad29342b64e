/*
 * Turns a card number into its display mask; any standard exception on the way becomes a beep, a
 * message box and an empty result.
 */
#include "shell/funcs/MascaraCartao.h"

#include "platform/ui/Ui.h"
#include "shell/regional/Regional.h"

#include <QApplication>
#include <exception>

QString fnMascaraCartao(const QString& numero, qint16, qint16)
{
    try {
        QString texto = regional::apara(numero);
        const qsizetype igual = texto.indexOf(u'=');
        if (igual >= 0)
            texto.truncate(igual);
        if (texto.size() <= 10)
            return texto;
        // Example: "1234567890123456" keeps "123456", gets 16 − 10 = 6 stars and ends with "3456",
        // giving "123456******3456".
        return texto.left(6) + QString(texto.size() - 10, u'*') + texto.right(4);
    } catch (const std::exception&) {
        QApplication::beep();
        ui::msgBox(QStringLiteral("Erro no Tratamento da Máscara do Número do Cartão"), ui::Buttons::Ok,
                   ui::Icon::Information, QStringLiteral("Atenção!"));
        return {};
    }
}
