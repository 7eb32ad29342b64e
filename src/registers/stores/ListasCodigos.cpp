/*
 * Closes the gaps in origin-code lists and joins document-type cells into the stored ";" text.
 */
#include "registers/stores/ListasCodigos.h"

namespace cadlojas {

QStringList compactarCodigos(QStringList codigos)
{
    int lembrada = -1;
    int linha = 0;
    while (linha < codigos.size()) {
        // "A","","B","C": each empty slot takes the next code and the scan resumes right after it,
        // giving "A","B","C","" before the last row goes.
        if (lembrada >= 0) {
            codigos[lembrada] = codigos[linha];
            codigos[linha].clear();
            linha = lembrada + 1;
            lembrada = -1;
        } else {
            if (codigos[linha].isEmpty())
                lembrada = linha;
            ++linha;
        }
    }
    if (codigos.size() > 1)
        codigos.removeLast();
    return codigos;
}

QString listaTiposDocumento(const QStringList& eventos)
{
    QStringList codigos;
    for (const QString& celula : eventos) {
        if (!celula.trimmed().isEmpty())
            codigos << celula;
    }
    return codigos.join(u';');
}

} // namespace cadlojas
