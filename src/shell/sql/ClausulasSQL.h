#pragma once

#include <QString>

// The conditions of a WHERE text, each fragment bringing its own blanks: the first goes in
// as it is, every later one after "AND" (" a = 1 " + "AND" + " b = 2 ").
class ClausulasSQL {
public:
    void adiciona(const QString& fragmento)
    {
        m_texto += m_juncao + fragmento;
        m_juncao = QStringLiteral("AND");
    }
    const QString& texto() const { return m_texto; }

private:
    QString m_texto;
    QString m_juncao;
};
