#pragma once

#include "platform/ado/Recordset.h"

#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <vector>

// A column of a data grid: caption, the recordset field it shows and its display format.
struct ColunaGrade {
    QString titulo;
    QString campo;
    // "" shows the value as it comes (its default text); a number pattern in the regional
    // notation of display formats ("#.##0,00", "\"R$ \"#.##0,00", "#.##0,00;(#.##0,00)")
    // for numbers; a date pattern ("dd/mm/yyyy", "dd/mm/yyyy hh:mm:ss") for dates.
    QString formato = {};
    int largura = -1; // pixels; -1 keeps the grid's default
    bool visivel = true;
    // Empty: numbers to the right, everything else to the left.
    Qt::Alignment alinhamento = {};
    // When set, gives the cell's text from its value in place of the format (a field that
    // holds an amount in a unit of its own).
    std::function<QString(const QVariant&)> mostra = {};
};

// The rows of a recordset as a table, in the recordset's order (after its filter and
// sort). Cells are read when the view asks for them, so a million rows bind at once.
class ModeloRecordset : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloRecordset(QObject* parent = nullptr);

    // Binds the recordset; without columns, every field under its own name.
    void setRecordset(ado::RecordsetPtr rs, std::vector<ColunaGrade> colunas = {});
    const ado::RecordsetPtr& recordset() const { return m_rs; }
    const std::vector<ColunaGrade>& colunas() const { return m_colunas; }

    // Shows the recordset's rows again after it changed (filter, sort, requery).
    void atualiza();

    // The text a cell shows.
    QString texto(int linha, int coluna) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Sorts the recordset by the column's field, always ascending. Without a recordset
    // nothing happens; a recordset that is not open fails (run-time error 3704).
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    ado::RecordsetPtr m_rs;
    std::vector<ColunaGrade> m_colunas;
    std::vector<int> m_indices; // field index of each column
};
