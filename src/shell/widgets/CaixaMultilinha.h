#pragma once

#include <QPlainTextEdit>

// The multi-line text box of the forms: plain text, wrapped, with a maximum length that
// typing and pasting cannot pass (0: none). Text set by the program is cut to it as well.
// A character outside the basic plane (an emoji) is kept whole: typed as the two halves of
// its pair in two key events, it goes in as one character, and the limit takes it back
// whole or not at all.
class CaixaMultilinha : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CaixaMultilinha(QWidget* parent = nullptr);

    int maxLength() const { return m_maxLength; }
    void setMaxLength(int maxLength);

    QString text() const { return toPlainText(); }
    void setText(const QString& texto) { setPlainText(texto); }

protected:
    void keyPressEvent(QKeyEvent* tecla) override;

private:
    void corta();

    int m_maxLength = 0;
    bool m_cortando = false;
    QChar m_metadeAlta; // the first half of a pair typed alone, waiting for the second
};
