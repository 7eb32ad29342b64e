#pragma once

#include <QHash>
#include <QString>

class QCheckBox;
class QLineEdit;
class QWidget;

// The read-only boxes and ticks of a detail form, made under their names and found again by
// them when a load fills them.
class CaixasDetalhe {
public:
    QLineEdit* novaCaixa(QWidget* pai, const char* nome);
    // A tick that only shows what the load found: the user cannot change it.
    QCheckBox* novaMarca(QWidget* pai, const char* nome, const QString& texto);

    // nullptr for a name the form does not have.
    QLineEdit* caixa(const QString& nome) const { return m_caixas.value(nome); }
    QCheckBox* marca(const QString& nome) const { return m_marcas.value(nome); }

private:
    QHash<QString, QLineEdit*> m_caixas;
    QHash<QString, QCheckBox*> m_marcas;
};
