/*
 * Fills a non-editable combo from an open recordset, showing one field and keeping another as each
 * entry's item data, so the bound text is read and set through that data. A new row source always
 * leaves no entry chosen.
 */
#include "shell/widgets/ComboDados.h"

#include "platform/error/RunTimeError.h"
#include "shell/regional/Regional.h"

ComboDados::ComboDados(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
}

void ComboDados::setRowSource(ado::RecordsetPtr rs, const QString& listField, const QString& boundColumn)
{
    // The blocker keeps clear, each addItem and the final setCurrentIndex(-1) from sending
    // index-change signals while the list is rebuilt.
    const QSignalBlocker bloqueio(this);
    clear();
    m_rs = std::move(rs);
    if (m_rs && m_rs->isOpen()) {
        const int lista = m_rs->fieldIndex(listField);
        const int vinculo = m_rs->fieldIndex(boundColumn);
        // A missing name throws error 3265 before any row is added, with the combo already cleared
        // and the new recordset already stored.
        if (lista < 0 || vinculo < 0)
            throw RunTimeError(3265, QStringLiteral("ComboDados"),
                               QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
        for (int linha = 0; linha < m_rs->recordCount(); ++linha)
            addItem(regional::textoValor(m_rs->value(linha, lista)), regional::textoValor(m_rs->value(linha, vinculo)));
    }
    setCurrentIndex(-1);
}

QString ComboDados::boundText() const
{
    return currentIndex() < 0 ? QString() : currentData().toString();
}

void ComboDados::setBoundText(const QString& valor)
{
    // A value no row holds gives findData's -1, so nothing is chosen, as for an empty value; with
    // duplicate bound values the first row is chosen.
    setCurrentIndex(valor.isEmpty() ? -1 : findData(valor));
}

QString ComboDados::boundTextDoTexto() const
{
    const QString texto = currentText();
    // Only an exact, case-sensitive match counts, and with duplicate texts the first entry's bound
    // text is returned.
    const int indice = texto.isEmpty() ? -1 : findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return indice < 0 ? QString() : itemData(indice).toString();
}
