#include "shell/widgets/CaixaMultilinha.h"

#include <QKeyEvent>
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

void CaixaMultilinha::keyPressEvent(QKeyEvent* tecla)
{
    // The text box takes no half of a pair on its own (it is no printable character), so an
    // emoji whose halves come in two key events would be lost without a word.
    const QString texto = tecla->text();
    if (texto.size() == 1 && texto.front().isHighSurrogate()) {
        m_metadeAlta = texto.front();
        tecla->accept();
        return;
    }
    if (texto.size() == 1 && texto.front().isLowSurrogate() && !m_metadeAlta.isNull()) {
        QKeyEvent inteira(tecla->type(), tecla->key(), tecla->modifiers(), QString(m_metadeAlta) + texto.front(),
                          tecla->isAutoRepeat(), 1);
        m_metadeAlta = QChar();
        QPlainTextEdit::keyPressEvent(&inteira);
        tecla->setAccepted(inteira.isAccepted());
        return;
    }
    m_metadeAlta = QChar();
    QPlainTextEdit::keyPressEvent(tecla);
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
    int inicio = qMax(0, fim - excesso);
    // Never half of a pair: the character whose second half would stay goes whole.
    if (inicio > 0 && texto.at(inicio).isLowSurrogate())
        --inicio;
    if (fim - inicio >= excesso && fim - inicio <= excesso + 1) {
        cursor.setPosition(inicio);
        cursor.setPosition(fim, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else {
        int limite = m_maxLength;
        if (texto.at(limite).isLowSurrogate())
            --limite;
        setPlainText(texto.left(limite));
        cursor = textCursor();
        cursor.movePosition(QTextCursor::End);
    }
    setTextCursor(cursor);
    m_cortando = false;
}
