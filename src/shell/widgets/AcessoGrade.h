#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QList>

class QAbstractItemModel;
class QItemSelection;
class QModelIndex;
class QTableView;

// What a screen reader sees of a grid of the program's lists (the data grid, the tick grid
// of the mass windows): a table of the rows the user reads and of the columns the user sees,
// in the order shown (a hidden column, such as a key kept for the program, is not in it),
// each column with a header cell that carries its name. A grid whose first row is its header
// row (the tick grid) has that row's cells as its headers and its other rows as the table's.
// A cell whose model answers kPapelMarcada is a tick: checkable, and checked when ticked. An
// empty table still answers its first row with the column headers, which is where a reader
// asks for them.
//
// Its children are what the table holds, and nothing else: the header cell of each column
// shown, then each row's header (when the grid shows one) and its cells of the columns shown,
// in the order shown. Qt's table views number their focus and selection events by the model's
// rows and columns instead, hidden ones and the header row included: a grid served here sends
// them through focoMudou and selecaoMudou, numbered as its children are. A tick cell tells the
// reader when it is ticked or unticked.
//
// A cell knows its row and column only: it holds no persistent index of the model, and the
// grid keeps at most kCelulasGuardadas of them, so that a reader walking a million rows
// neither fills the memory nor makes the closing of the list tear down one index per cell it
// ever read (Qt's own table interface keeps one per cell, and the model lets them go one at
// a time).
class AcessoGrade : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    static constexpr int kCelulasGuardadas = 4096;
    // The model's answer for a tick cell: true when ticked, false when not.
    static constexpr int kPapelMarcada = Qt::UserRole + 0x4d41;

    // Where a grid's column headers are: the view's own header, or the model's first row.
    enum class Cabecalho { DaVista, PrimeiraLinha };

    explicit AcessoGrade(QTableView* grade);
    ~AcessoGrade() override;

    // Gives every grid of the grid's class this interface, then sets the grid's model and
    // makes the grid forget the cells handed out whenever the model is reset, and tell the
    // reader of a tick that changes. Each grid sets its model through it, in its constructor:
    // setting a model tells an active screen reader of the new rows, which makes the grid's
    // interface there and then, and one made before the grid's class is served is Qt's own,
    // kept for the grid's whole life. A grid whose class brings its model (a table widget)
    // gives that model, and one made before is let go.
    static void serve(QTableView* grade, QAbstractItemModel* modelo, Cabecalho cabecalho = Cabecalho::DaVista);

    // What a grid served here sends in place of its view's own focus and selection events
    // (from its currentChanged and selectionChanged, which then skip QTableView's).
    static void focoMudou(QTableView* grade, const QModelIndex& atual);
    static void selecaoMudou(QTableView* grade, const QItemSelection& marcadas, const QItemSelection& desmarcadas);

    QTableView* grade() const;

    void* interface_cast(QAccessible::InterfaceType tipo) override;
    int childCount() const override;
    QAccessibleInterface* child(int indice) const override;
    int indexOfChild(const QAccessibleInterface* filho) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int linha, int coluna) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int coluna) const override;
    QString rowDescription(int linha) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int coluna) const override;
    bool isRowSelected(int linha) const override;
    bool selectRow(int linha) override;
    bool selectColumn(int coluna) override;
    bool unselectRow(int linha) override;
    bool unselectColumn(int coluna) override;
    // Any change of the rows or columns forgets the cells handed out (they are made again on
    // demand); a change of what cells hold keeps them, so that the reader hears it from the
    // cell it knows.
    void modelChange(QAccessibleTableModelChangeEvent* evento) override;

    // The child number of a model cell (row or column -1: the view's header; a row before the
    // table's first: the column's header); -1 for a hidden column, or a row header the grid
    // does not show.
    int indiceDe(int linha, int coluna) const;
    // The model rows before the table's first row: 1 when the first row is the header row.
    int linhasCabecalho() const { return m_linhasCabecalho; }
    // The model columns the table shows, in the order shown.
    QList<int> colunas() const;
    // The header cell of a model column.
    QAccessibleInterface* cabecalhoDe(int coluna) const;

    // Forgets the cells handed out (when the rows change and when the grid closes, whatever
    // else is told of it).
    void esquece() const;
    // The same for a grid, when an interface was made for it.
    static void esquece(const QTableView* grade);

    // The interface of a grid, when one was made for it (nullptr otherwise).
    static AcessoGrade* de(const QTableView* grade);

private:
    static QAccessibleInterface* fabrica(const QString& classe, QObject* objeto);
    // The cell of a model row and column (as indiceDe takes them), made when not yet handed out.
    QAccessibleInterface* celula(int linha, int coluna) const;
    // Tells the reader of the ticks changed among the cells from one corner to the other.
    void marcasMudaram(const QModelIndex& deCima, const QModelIndex& deBaixo) const;
    // 1 when the grid shows its rows' headers.
    int cabecalhosDeLinha() const;

    const QTableView* m_grade;
    const int m_linhasCabecalho;

    // By the model's row and column, so that a column hidden or shown leaves them right.
    mutable QHash<quint64, QAccessible::Id> m_celulas;
};
