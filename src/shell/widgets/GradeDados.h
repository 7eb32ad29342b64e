#pragma once

#include "shell/widgets/ModeloRecordset.h"

#include <QTableView>

// The data grid of the list and register forms, bound to a recordset: read-only, one row
// selected at a time, the current row always the recordset's current row. A click on a
// column header sorts the recordset by that column, ascending at every click (a failure
// shows the error box with the sentence of an operation).
class GradeDados : public QTableView {
    Q_OBJECT
public:
    explicit GradeDados(QWidget* parent = nullptr);
    ~GradeDados() override;

    // Binds the recordset (the DataSource) with its columns; without columns, every field.
    void setDataSource(ado::RecordsetPtr rs, std::vector<ColunaGrade> colunas = {});
    const ado::RecordsetPtr& dataSource() const { return m_modelo->recordset(); }
    ModeloRecordset* modelo() const { return m_modelo; }

    // Shows the recordset again after the program changed it (moved, filtered, sorted,
    // requeried): rows and current row follow it.
    void atualiza();
    // Moves the grid's current row to the recordset's current row.
    void sincroniza();

    // The text a cell shows, by row and column (0-based).
    QString texto(int linha, int coluna) const { return m_modelo->texto(linha, coluna); }

signals:
    // The user moved to another row (the recordset already stands on it).
    void linhaMudou();

protected:
    // What the column's content needs, over the rows the view would measure; each distinct
    // text of the column is laid out once.
    int sizeHintForColumn(int coluna) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    // A grid bound while hidden widens its window when it shows.
    void showEvent(QShowEvent* evento) override;

private:
    void aplicaColunas();

    ModeloRecordset* m_modelo;
    bool m_sincronizando = false;
};
