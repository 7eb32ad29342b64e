#include "shell/widgets/CaixaMultilinha.h"

#include <QTextCursor>

CaixaMultilinha::CaixaMultilinha(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &CaixaMultilinha::corta);
}

void CaixaMultilinha::setMaxLength(int maxLength)
{
    m_maxLength = maxLength;
    corta();
}

void CaixaMultilinha::corta()
{
    if (m_cortando || m_maxLength <= 0)
        return;
    const QString texto = toPlainText();
    if (texto.size() <= m_maxLength)
        return;
    // What went past the limit is taken back where it was typed or pasted.
    m_cortando = true;
    QTextCursor cursor = textCursor();
    const int excesso = int(texto.size()) - m_maxLength;
    const int fim = cursor.position();
    const int inicio = qMax(0, fim - excesso);
    if (fim - inicio == excesso) {
        cursor.setPosition(inicio);
        cursor.setPosition(fim, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else {
        setPlainText(texto.left(m_maxLength));
        cursor = textCursor();
        cursor.movePosition(QTextCursor::End);
    }
    setTextCursor(cursor);
    m_cortando = false;
}
