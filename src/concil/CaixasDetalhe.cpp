/*
 * Makes the read-only boxes and display-only ticks of a detail form, naming each one and keeping
 * it in a name map so caixa() and marca() find it.
 */
#include "concil/CaixasDetalhe.h"
#include "shell/widgets/LarguraTexto.h"

#include <QCheckBox>
#include <QLineEdit>

QLineEdit* CaixasDetalhe::novaCaixa(QWidget* pai, const char* nome)
{
    auto* caixa = new QLineEdit(pai);
    caixa->setObjectName(QLatin1String(nome));
    caixa->setReadOnly(true);
    largura::fnCaixaAjustaAoTexto(caixa);
    m_caixas.insert(caixa->objectName(), caixa);
    return caixa;
}

QCheckBox* CaixasDetalhe::novaMarca(QWidget* pai, const char* nome, const QString& texto)
{
    auto* marca = new QCheckBox(texto, pai);
    marca->setObjectName(QLatin1String(nome));
    // With mouse events passing through and no focus, neither a click nor the keyboard can toggle
    // the tick.
    marca->setAttribute(Qt::WA_TransparentForMouseEvents);
    marca->setFocusPolicy(Qt::NoFocus);
    m_marcas.insert(marca->objectName(), marca);
    return marca;
}
