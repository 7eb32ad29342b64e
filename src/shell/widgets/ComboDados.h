#pragma once

#include "platform/ado/Recordset.h"

#include <QComboBox>

// The data combo of the forms: lists a field of its row source and binds another. The
// bound text is the bound field of the chosen row, "" when no row is chosen; setting it
// chooses the row that holds it, or none.
class ComboDados : public QComboBox {
    Q_OBJECT
public:
    explicit ComboDados(QWidget* parent = nullptr);

    // The RowSource with its ListField and BoundColumn; the combo is left with no choice.
    void setRowSource(ado::RecordsetPtr rs, const QString& listField, const QString& boundColumn);
    const ado::RecordsetPtr& rowSource() const { return m_rs; }

    QString boundText() const;
    void setBoundText(const QString& valor);
    // The bound text of the entry whose text the box shows, exactly as the list shows it; ""
    // when the text names none. An editable list takes a typed text as its chosen entry only
    // once the typing ends (Enter, or after the focus has left), later than a check made as
    // the focus leaves: this reads the text itself.
    QString boundTextDoTexto() const;
    // No row chosen, nothing shown.
    void limpa() { setCurrentIndex(-1); }

private:
    ado::RecordsetPtr m_rs;
};
