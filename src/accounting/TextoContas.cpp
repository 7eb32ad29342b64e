/*
 * Reads and writes the account text of a grid: it counts events and positions, picks one code out,
 * and joins grid rows back into the text.
 */
#include "accounting/TextoContas.h"

#include <algorithm>

namespace contabil {

int qtdEventos(const QString& texto)
{
    // "11#12;21" has one ";" and so 2 events; "11;;31" has two and counts 3, its empty middle
    // event included.
    return texto.isEmpty() ? 0 : int(texto.count(u';')) + 1;
}

int fnQtdSubContas(const QString& texto)
{
    qsizetype maior = 0;
    for (const QString& evento : texto.split(u';'))
        if (!evento.isEmpty())
            maior = std::max(maior, evento.count(u'#') + 1);
    // For "11#12;21" the first event gives 2 and the second 1, so 2; an empty text or "; ;" still
    // gives 1.
    return std::max<int>(1, int(maior));
}

QString fnContaDoEvento(int posicao, int evento, const QString& texto)
{
    const QStringList eventos = texto.split(u';');
    if (evento < 0 || evento >= eventos.size())
        return QString();
    return eventos.at(evento).split(u'#').value(posicao);
}

QString serializaContas(const QList<QStringList>& eventos)
{
    QStringList partes;
    for (const QStringList& celulas : eventos) {
        QStringList codigos;
        for (const QString& celula : celulas)
            if (!celula.trimmed().isEmpty())
                codigos << celula;
        partes << codigos.join(u'#');
    }
    // One event without codes is the empty text, as no event at all.
    return partes.join(u';');
}

} // namespace contabil
