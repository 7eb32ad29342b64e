#pragma once

#include <QPlainTextEdit>

// The multi-line text box of the forms: plain text, wrapped, with a maximum length that
// typing and pasting cannot pass (0: none). Text set by the program is cut to it as well.
class CaixaMultilinha : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CaixaMultilinha(QWidget* parent = nullptr);

    int maxLength() const { return m_maxLength; }
    void setMaxLength(int maxLength);

    QString text() const { return toPlainText(); }
    void setText(const QString& texto) { setPlainText(texto); }

private:
    void corta();

    int m_maxLength = 0;
    bool m_cortando = false;
};
