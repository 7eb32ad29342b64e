#pragma once

#include "platform/ado/Recordset.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QPixmap>
#include <QString>
#include <QTableView>
#include <vector>

class QProgressBar;

// The tick grid of the mass reconciliation windows: the rows of a recordset that the user
// ticks one by one, with Enter down the list or all at once, and then reconciles in one run.
//
// Row 0 is the header row and column 0 the tick column: both are ordinary cells that the
// user clicks and makes current (the grid has no fixed rows or columns). The header's tick
// cell always shows the tick. What the user does:
// - a double click on the header's tick cell, or Enter on row 0, inverts every row: ticked
//   rows become unticked and unticked rows ticked;
// - a double click on the tick cell of a data row, or Enter on it, swaps that row; Enter then
//   moves one row down unless it stands on the last row;
// - a double click elsewhere on a data row asks for the row's detail (detalhePedido);
// - a click on a header cell outside column 0 asks whether to re-sort ("Modifica
//   ordenação"); Yes sorts the recordset by the column's sort field (a column without one
//   keeps the order) and fills the grid again, every row unticked (reordenada);
// - a single click on column 0 does nothing.
//
// The grid reads its cells from the recordset when the view asks for them, so it holds any
// number of rows and a fill costs one walk over the amounts. Each row's amount is kept in
// whole cents, so the count and total of the ticked rows are exact and change one tick at a
// time. The forms read a ticked row's keys from the recordset (valor), with their types, and
// never back from the cells the user sees. The recordset belongs to the opener: the grid
// moves through it and sorts it but never closes it.
//
// Tab and Shift+Tab leave the grid for the next and the previous control. A screen reader
// sees it as it sees the data grid (AcessoGrade): its cells hold nothing of the model, so a
// list that a reader walked closes as fast as any other. To the reader, row 0 holds the
// columns' headers (the tick column's named "Marcação"), the data rows are the table's rows,
// the hidden columns are not there, and a tick cell is checkable, checked when ticked and
// named "marcada" or "desmarcada", and tells the reader when Enter or a double click swaps it.
namespace manual {

// A date value of the rows as a date and time (a date, a date and time, or a text that
// reads as one); invalid when it is none.
QDateTime fnDataHoraValor(const QVariant& valor);

enum class FormatoMarcacao {
    Texto,    // the value's default text
    Valor,    // two decimals, a point, no grouping: 1234.50
    Centavos, // the value times 100 as a whole number
    Data,     // "dd/mm/yyyy"
    DataCurta, // "dd/mm/yy"
    DataHora, // "dd/mm/yyyy hh:mm:ss"
};

// A column after the tick column: header text, field, format, width in twips (0 hidden),
// alignment (the text always at the top of the cell) and the field a header click sorts by
// ("" keeps the order).
struct ColunaMarcacao {
    QString sTitulo;
    QString sCampo;
    FormatoMarcacao formato = FormatoMarcacao::Texto;
    int iLargura = 0;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    QString sOrdenacao = {};
};

class ModeloMarcacao : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloMarcacao(QObject* parent = nullptr);

    void setColunas(std::vector<ColunaMarcacao> colunas, QString sCampoValor);
    const std::vector<ColunaMarcacao>& colunas() const { return m_colunas; }

    // Binds the rows (nullptr: the header row alone), every one unticked; progress, when
    // given, steps while the amounts are read.
    void carrega(ado::RecordsetPtr rs, QProgressBar* progresso);
    const ado::RecordsetPtr& recordset() const { return m_rs; }

    int linhasDados() const { return int(m_marcas.size()); }
    // Data rows count from 1, as in the grid.
    bool marcada(int linha) const { return m_marcas[std::size_t(linha - 1)] != 0; }
    void troca(int linha);
    void inverteTodas();
    qint64 quantidade() const { return m_iQuantidade; }
    qint64 totalCentavos() const { return m_iTotalCentavos; }
    qint64 centavos(int linha) const { return m_centavos[std::size_t(linha - 1)]; }
    // The amounts of every row, Null as 0.
    qint64 somaCentavos() const { return m_iSomaCentavos; }

    // The text of a cell; a field's value on a data row.
    QString texto(int linha, int coluna) const;
    QVariant valor(int linha, const QString& campo) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    static QPixmap figura();

private:
    void soma(int linha, int sinal);

    ado::RecordsetPtr m_rs;
    std::vector<ColunaMarcacao> m_colunas;
    std::vector<int> m_indices; // field of each column, -1 when the rows lack it
    QString m_sCampoValor;
    std::vector<quint8> m_marcas;
    std::vector<qint64> m_centavos;
    qint64 m_iQuantidade = 0;
    qint64 m_iTotalCentavos = 0;
    qint64 m_iSomaCentavos = 0;
};

class GradeMarcacao : public QTableView {
    Q_OBJECT
public:
    explicit GradeMarcacao(QWidget* parent = nullptr);
    ~GradeMarcacao() override;

    // The columns after the tick column, the field whose amounts the selection totals, and
    // the question a header click asks (its first line; "Deseja continuar?" follows).
    void setColunas(std::vector<ColunaMarcacao> colunas, const QString& sCampoValor, const QString& sAvisoOrdenacao);
    void setProgresso(QProgressBar* progresso) { m_progresso = progresso; }

    // Fills the grid from the rows, every one unticked, under the hourglass with the
    // progress bar shown; carregada() is true afterwards until descarrega().
    void carrega(const ado::RecordsetPtr& rs);
    void descarrega() { m_carregada = false; }
    bool carregada() const { return m_carregada; }

    ModeloMarcacao* modelo() const { return m_modelo; }
    int linhasDados() const { return m_modelo->linhasDados(); }
    bool marcada(int linha) const { return m_modelo->marcada(linha); }
    qint64 quantidade() const { return m_modelo->quantidade(); }
    qint64 totalCentavos() const { return m_modelo->totalCentavos(); }
    qint64 somaCentavos() const { return m_modelo->somaCentavos(); }
    // The ticked data rows, top to bottom.
    std::vector<int> linhasMarcadas() const;
    QString texto(int linha, int coluna) const { return m_modelo->texto(linha, coluna); }
    QVariant valor(int linha, const QString& campo) const { return m_modelo->valor(linha, campo); }

    void troca(int linha);
    void inverteTodas();

signals:
    void selecaoMudou();
    void detalhePedido(int linha);
    void reordenada();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    void clique(const QModelIndex& indice);
    void duploClique(const QModelIndex& indice);
    void reordena(int coluna);
    void aplicaLarguras();

    ModeloMarcacao* m_modelo;
    QProgressBar* m_progresso = nullptr;
    QString m_sAvisoOrdenacao;
    bool m_carregada = false;
};

} // namespace manual
