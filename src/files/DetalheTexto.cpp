/*
 * Formats record values for read-only detail boxes and creates those boxes. A Null date, moment or
 * amount shows as empty text, and each box is fitted to its text by largura::fnCaixaAjustaAoTexto.
 */
#include "files/DetalheTexto.h"

#include "shell/regional/Regional.h"
#include "shell/widgets/LarguraTexto.h"

#include <QLineEdit>

namespace detalhe {

QString texto(const QVariant& valor)
{
    return regional::textoValor(valor);
}

QString data(const QVariant& valor)
{
    return valor.isNull() ? QString() : regional::formatDate(valor.toDateTime(), QStringLiteral("dd/mm/yyyy"));
}

QString dataHora(const QVariant& valor)
{
    return valor.isNull() ? QString() : regional::formatDate(valor.toDateTime(), QStringLiteral("dd/mm/yyyy hh:mm:ss"));
}

QString dinheiro(const QVariant& valor)
{
    return valor.isNull() ? QString() : regional::formatNumber(valor.toDouble(), QStringLiteral("#,##0.00"));
}

// Falls back to the code only when the name is Null; an empty name still shows.
QString nomeOuCodigo(const QVariant& nome, const QVariant& codigo)
{
    return nome.isNull() ? texto(codigo) : texto(nome);
}

QLineEdit* caixa(QWidget* pai, const char* nome)
{
    auto* c = new QLineEdit(pai);
    c->setObjectName(QLatin1String(nome));
    c->setReadOnly(true);
    largura::fnCaixaAjustaAoTexto(c);
    return c;
}

} // namespace detalhe
