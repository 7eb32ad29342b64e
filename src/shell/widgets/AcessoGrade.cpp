/*
 * Exposes each served QTableView to screen readers as an accessible table, with lightweight cell
 * objects built on demand. Serve marks a grid's class and header style, installs the factory once
 * and sets the model; the factory then builds one AcessoGrade per grid, which records itself in a
 * static map so de() can find it. Children are numbered as the header cell of each shown column,
 * followed by each row's optional row header and its shown cells. Cells are cached by model row
 * and column in m_celulas, up to kCelulasGuardadas, and are deleted on reset, structural change or
 * destruction. Focus, selection and tick events are renumbered through indiceDe before they reach
 * the reader.
 */
#include "shell/widgets/AcessoGrade.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <algorithm>
#include <climits>
#include <utility>

namespace {

// One cell or header of the grid, by the model's row and column (-1 on the view's header
// side); reads the grid every time it is asked, so it never holds on to the model.
class CelulaGrade : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // The grid is held through a QPointer, so once the grid is destroyed isValid turns false
    // instead of touching freed memory.
    CelulaGrade(QTableView* grade, int linha, int coluna)
        : m_grade(grade)
        , m_linha(linha)
        , m_coluna(coluna)
    {
    }

    bool isValid() const override
    {
        // The cell also dies with its table's AcessoGrade: tabela() looks in the registry, which
        // the destructor empties.
        if (!m_grade || !tabela())
            return false;
        const QAbstractItemModel* modelo = m_grade->model();
        // Either index may be -1 for a view header, but not both; e.g. (-1, 3) is column 3's
        // header, (5, -1) is row 5's header, and (-1, -1) is invalid.
        return m_linha < modelo->rowCount() && m_coluna < modelo->columnCount() && (m_linha >= 0 || m_coluna >= 0);
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_grade ? m_grade->window()->windowHandle() : nullptr; }

    QAccessible::Role role() const override
    {
        if (m_coluna < 0)
            return QAccessible::RowHeader;
        // With one header row, model row 0 is a column header; with none, only row -1 is, since
        // noModelo() is 0.
        return m_linha < noModelo() ? QAccessible::ColumnHeader : QAccessible::Cell;
    }

    QString text(QAccessible::Text tipo) const override
    {
        if (!isValid())
            return {};
        const QAbstractItemModel* modelo = m_grade->model();
        // Row headers read the vertical header data of the model row.
        if (m_coluna < 0)
            return tipo == QAccessible::Name || tipo == QAccessible::Value
                ? modelo->headerData(m_linha, Qt::Vertical).toString()
                : QString();
        // Column headers, the first-row kind included, read the model's horizontal header data for
        // their column, not that row's cell data.
        if (m_linha < noModelo())
            return tipo == QAccessible::Name || tipo == QAccessible::Value
                ? modelo->headerData(m_coluna, Qt::Horizontal).toString()
                : QString();
        const QModelIndex i = indice();
        switch (tipo) {
        case QAccessible::Name: {
            const QVariant nome = i.data(Qt::AccessibleTextRole);
            // A model-supplied accessible text wins as the name; otherwise the display text serves
            // both as name and value.
            return nome.isValid() ? nome.toString() : i.data().toString();
        }
        case QAccessible::Value: return i.data().toString();
        case QAccessible::Description: return i.data(Qt::AccessibleDescriptionRole).toString();
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid() || !m_grade->isVisible())
            return {};
        // Header cells are placed from their header view's own viewport, cells from the grid's
        // viewport, both mapped to global coordinates.
        if (m_linha < 0) {
            const QHeaderView* cabecalho = m_grade->horizontalHeader();
            const QRect r(cabecalho->sectionViewportPosition(m_coluna), 0, cabecalho->sectionSize(m_coluna),
                          cabecalho->height());
            return QRect(cabecalho->viewport()->mapToGlobal(r.topLeft()), r.size());
        }
        if (m_coluna < 0) {
            const QHeaderView* cabecalho = m_grade->verticalHeader();
            const QRect r(0, cabecalho->sectionViewportPosition(m_linha), cabecalho->width(),
                          cabecalho->sectionSize(m_linha));
            return QRect(cabecalho->viewport()->mapToGlobal(r.topLeft()), r.size());
        }
        const QRect r = m_grade->visualRect(indice());
        return QRect(m_grade->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State estado;
        if (!isValid())
            return estado;
        if (m_linha >= 0 && m_coluna >= 0) {
            // A cell of the model, the header row's included: the user makes it current.
            const QModelIndex i = indice();
            const QRect visivel = m_grade->viewport()->rect();
            estado.selectable = true;
            estado.focusable = true;
            estado.selected = m_grade->selectionModel() && m_grade->selectionModel()->isSelected(i);
            estado.focused = m_grade->hasFocus() && m_grade->currentIndex() == i;
            // A cell scrolled out of the viewport counts as invisible.
            estado.invisible = !m_grade->isVisible() || !visivel.intersects(m_grade->visualRect(i));
            // Only cells whose model answers kPapelMarcada are checkable; any other cell leaves
            // both flags unset.
            if (const QVariant marcada = i.data(AcessoGrade::kPapelMarcada); marcada.isValid()) {
                estado.checkable = true;
                estado.checked = marcada.toBool();
            }
        } else if (m_linha < 0) {
            estado.invisible = !m_grade->isVisible() || m_grade->horizontalHeader()->isHidden()
                || m_grade->isColumnHidden(m_coluna);
        } else {
            estado.invisible = !m_grade->isVisible() || m_grade->verticalHeader()->isHidden();
        }
        return estado;
    }

    QAccessibleInterface* parent() const override
    {
        return m_grade ? QAccessible::queryAccessibleInterface(m_grade.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // A column header answers as a cell too: the header of its own column.
    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        // Row headers offer no table-cell interface; column headers and body cells do.
        return tipo == QAccessible::TableCellInterface && role() != QAccessible::RowHeader
            ? static_cast<QAccessibleTableCellInterface*>(this)
            : nullptr;
    }

    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        if (role() == QAccessible::ColumnHeader)
            return {const_cast<CelulaGrade*>(this)};
        // A body cell's column header comes through the table's cache, so the reader gets the same
        // object each time while it stays cached.
        QAccessibleInterface* cabecalho = isValid() ? tabela()->cabecalhoDe(m_coluna) : nullptr;
        return cabecalho ? QList<QAccessibleInterface*>{cabecalho} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override
    {
        if (role() != QAccessible::Cell || !isValid())
            return {};
        // indiceDe returns -1 when the vertical header is hidden, and child(-1) gives nullptr, so
        // the list comes back empty.
        QAccessibleInterface* cabecalho = tabela()->child(tabela()->indiceDe(m_linha, -1));
        return cabecalho ? QList<QAccessibleInterface*>{cabecalho} : QList<QAccessibleInterface*>{};
    }
    // The position among shown columns, not the model column; a hidden column gives -1.
    int columnIndex() const override { return isValid() ? int(tabela()->colunas().indexOf(m_coluna)) : -1; }
    // Table row = model row minus header rows; e.g. with the first row as header, model row 4 is
    // table row 3.
    int rowIndex() const override { return role() == QAccessible::Cell ? m_linha - noModelo() : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    int linha() const { return m_linha; }
    int coluna() const { return m_coluna; }

private:
    QModelIndex indice() const { return m_grade->model()->index(m_linha, m_coluna); }
    // Resolved from the registry on every call, so it is nullptr once the grid's interface is
    // gone.
    const AcessoGrade* tabela() const { return AcessoGrade::de(m_grade.data()); }
    // The first model row of the table's rows: those before it are headers.
    int noModelo() const
    {
        const AcessoGrade* t = tabela();
        return t ? t->linhasCabecalho() : 0;
    }

    QPointer<QTableView> m_grade;
    int m_linha;
    int m_coluna;
};

// The interface made for each grid, while it lives.
QHash<const QTableView*, AcessoGrade*>& interfaces()
{
    // Filled by the AcessoGrade constructor and emptied by its destructor.
    static QHash<const QTableView*, AcessoGrade*> feitas;
    return feitas;
}

// The classes of the grids served.
QSet<QString>& classes()
{
    // Read by the factory; class names are only ever added.
    static QSet<QString> servidas;
    return servidas;
}

// The grids whose first model row is their header row, while they live.
QSet<const QObject*>& comPrimeiraLinha()
{
    // Read once, when a grid's interface is constructed, and emptied for a grid when it is
    // destroyed.
    static QSet<const QObject*> grades;
    return grades;
}

} // namespace

AcessoGrade::AcessoGrade(QTableView* grade)
    : QAccessibleWidget(grade, QAccessible::Table)
    , m_grade(grade)
    , m_linhasCabecalho(comPrimeiraLinha().contains(grade) ? 1 : 0)
{
    interfaces().insert(grade, this);
}

AcessoGrade::~AcessoGrade()
{
    // Unregisters before forgetting the cells, so cells asked after this point already fail
    // isValid.
    interfaces().remove(m_grade);
    esquece();
}

void AcessoGrade::serve(QTableView* grade, QAbstractItemModel* modelo, Cabecalho cabecalho)
{
    // The static initializer installs the factory exactly once, however many grids are served.
    static const bool instalada = (QAccessible::installFactory(&AcessoGrade::fabrica), true);
    Q_UNUSED(instalada);
    classes().insert(QString::fromLatin1(grade->metaObject()->className()));
    if (cabecalho == Cabecalho::PrimeiraLinha) {
        // Recorded before setModel below, since setting the model may create the interface that
        // reads this set.
        comPrimeiraLinha().insert(grade);
        QObject::connect(grade, &QObject::destroyed, [grade] { comPrimeiraLinha().remove(grade); });
    }
    if (grade->model() != modelo) {
        grade->setModel(modelo);
    } else if (QAccessibleInterface* feita = QAccessible::queryAccessibleInterface(grade);
               feita && !dynamic_cast<AcessoGrade*>(feita)) {
        // A grid whose model came with its class (a table widget) had Qt's own interface
        // made, with a reader active, as its model was set: it makes way for this one.
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(feita));
    }
    // The grid is the connection's context, so the handler goes away with the grid.
    QObject::connect(modelo, &QAbstractItemModel::modelReset, grade, [grade] { esquece(grade); });
    QObject::connect(modelo, &QAbstractItemModel::dataChanged, grade,
                     [grade](const QModelIndex& deCima, const QModelIndex& deBaixo, const QList<int>& papeis) {
                         const AcessoGrade* acesso = de(grade);
                         // An empty role list means any role may have changed, ticks included.
                         if (acesso && QAccessible::isActive() && (papeis.isEmpty() || papeis.contains(kPapelMarcada)))
                             acesso->marcasMudaram(deCima, deBaixo);
                     });
}

void AcessoGrade::focoMudou(QTableView* grade, const QModelIndex& atual)
{
    const AcessoGrade* acesso = QAccessible::isActive() && atual.isValid() ? de(grade) : nullptr;
    if (!acesso)
        return;
    // A hidden column yields -1, and then no focus event is sent.
    if (const int indice = acesso->indiceDe(atual.row(), atual.column()); indice >= 0) {
        QAccessibleEvent evento(grade, QAccessible::Focus);
        evento.setChild(indice);
        QAccessible::updateAccessibility(&evento);
    }
}

void AcessoGrade::selecaoMudou(QTableView* grade, const QItemSelection& marcadas, const QItemSelection& desmarcadas)
{
    const AcessoGrade* acesso = QAccessible::isActive() ? de(grade) : nullptr;
    if (!acesso)
        return;
    // The first cell of each, as Qt's views tell it.
    for (const auto& [selecao, tipo] : {std::pair{&marcadas, QAccessible::SelectionAdd},
                                        std::pair{&desmarcadas, QAccessible::SelectionRemove}}) {
        // An empty selection gives an invalid index from value(0), which is skipped.
        const QModelIndex primeira = selecao->indexes().value(0);
        const int indice = primeira.isValid() ? acesso->indiceDe(primeira.row(), primeira.column()) : -1;
        if (indice < 0)
            continue;
        QAccessibleEvent evento(grade, tipo);
        evento.setChild(indice);
        QAccessible::updateAccessibility(&evento);
    }
}

void AcessoGrade::marcasMudaram(const QModelIndex& deCima, const QModelIndex& deBaixo) const
{
    const QAbstractItemModel* modelo = grade()->model();
    const auto muda = [&](int linha, int coluna) {
        const QModelIndex indice = modelo->index(linha, coluna);
        if (!indice.data(kPapelMarcada).isValid())
            return;
        QAccessible::State estado;
        // The state-change event carries which states changed, here the checked flag; the reader
        // then asks the cell for its value.
        estado.checked = true;
        QAccessibleStateChangeEvent evento(grade(), estado);
        evento.setChild(indiceDe(linha, coluna));
        // A cell in a hidden column has no child number and is not announced.
        if (evento.child() >= 0)
            QAccessible::updateAccessibility(&evento);
    };
    // One tick is the user's: it is told even when the reader was never given its cell. Of
    // many (every row inverted at once), only those the reader was given.
    if (deCima == deBaixo) {
        muda(deCima.row(), deCima.column());
        return;
    }
    // Keys put the row in the high 32 bits, so sorting orders events by row, then by column.
    QList<quint64> dadas = m_celulas.keys();
    std::sort(dadas.begin(), dadas.end());
    for (const quint64 chave : dadas) {
        // Undoes celula's +1 offset; e.g. key (3 << 32) | 1 is row 2, column 0.
        const int linha = int(chave >> 32) - 1;
        const int coluna = int(quint32(chave)) - 1;
        if (linha >= deCima.row() && linha <= deBaixo.row() && coluna >= deCima.column() && coluna <= deBaixo.column())
            muda(linha, coluna);
    }
}

QAccessibleInterface* AcessoGrade::fabrica(const QString& classe, QObject* objeto)
{
    // Only grids whose class went through serve get this interface; other objects fall back to
    // Qt's own.
    if (objeto && objeto->isWidgetType() && classes().contains(classe))
        if (auto* grade = qobject_cast<QTableView*>(objeto))
            return new AcessoGrade(grade);
    return nullptr;
}

AcessoGrade* AcessoGrade::de(const QTableView* grade)
{
    return interfaces().value(grade);
}

void AcessoGrade::esquece(const QTableView* grade)
{
    if (const AcessoGrade* acesso = de(grade))
        acesso->esquece();
}

QTableView* AcessoGrade::grade() const
{
    return static_cast<QTableView*>(widget());
}

void* AcessoGrade::interface_cast(QAccessible::InterfaceType tipo)
{
    if (tipo == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(tipo);
}

// Walks the header in visual order and skips hidden sections; e.g. logical columns 0–3 with 3
// moved first and 1 hidden give [3, 0, 2].
QList<int> AcessoGrade::colunas() const
{
    const QHeaderView* cabecalho = grade()->horizontalHeader();
    QList<int> vistas;
    for (int visual = 0; visual < cabecalho->count(); ++visual)
        if (const int coluna = cabecalho->logicalIndex(visual); !cabecalho->isSectionHidden(coluna))
            vistas << coluna;
    return vistas;
}

int AcessoGrade::cabecalhosDeLinha() const
{
    return grade()->verticalHeader()->isHidden() ? 0 : 1;
}

// Example with 3 shown columns, row headers shown and no header row: cell at model row 2, shown
// position 1, gives 3 + 2×4 + 1 + 1 = 13; that row's header gives 3 + 8 = 11; column position 1's
// header gives 1.
int AcessoGrade::indiceDe(int linha, int coluna) const
{
    const QList<int> vistas = colunas();
    const int posicao = coluna < 0 ? -1 : int(vistas.indexOf(coluna));
    if (coluna >= 0 && posicao < 0)
        return -1;
    // Header rows map to the header cells at the start, numbered by shown position.
    if (linha < m_linhasCabecalho)
        return posicao;
    const int comCabecalho = cabecalhosDeLinha();
    if (coluna < 0 && !comCabecalho)
        return -1;
    // Computed in 64 bits, so a huge model gives -1 instead of a wrapped number.
    const qint64 indice = vistas.size() + qint64(linha - m_linhasCabecalho) * (vistas.size() + comCabecalho)
        + (coluna < 0 ? 0 : comCabecalho + posicao);
    return indice > INT_MAX ? -1 : int(indice);
}

QAccessibleInterface* AcessoGrade::cabecalhoDe(int coluna) const
{
    // Row -1 (the view's header) or row 0 (the first-row header), depending on m_linhasCabecalho.
    return celula(m_linhasCabecalho - 1, coluna);
}

int AcessoGrade::childCount() const
{
    const qint64 colunasVistas = colunas().size();
    const qint64 filhos = colunasVistas + qint64(rowCount()) * (colunasVistas + cabecalhosDeLinha());
    // Clamped to INT_MAX, matching the -1 that indiceDe gives past it.
    return int(std::min<qint64>(filhos, INT_MAX));
}

QAccessibleInterface* AcessoGrade::child(int indice) const
{
    const QList<int> vistas = colunas();
    if (indice < 0 || vistas.isEmpty() || indice >= childCount())
        return nullptr;
    if (indice < vistas.size())
        return cabecalhoDe(vistas[indice]);
    const int comCabecalho = cabecalhosDeLinha();
    const int largura = int(vistas.size()) + comCabecalho;
    const int linha = (indice - int(vistas.size())) / largura + m_linhasCabecalho;
    const int posicao = (indice - int(vistas.size())) % largura - comCabecalho;
    // A negative position is the row's header slot.
    return celula(linha, posicao < 0 ? -1 : vistas[posicao]);
}

QAccessibleInterface* AcessoGrade::celula(int linha, int coluna) const
{
    // Both values are offset by one so that -1 becomes 0 and each half fits an unsigned 32-bit
    // field.
    const quint64 chave = (quint64(quint32(linha + 1)) << 32) | quint32(coluna + 1);
    if (const auto guardada = m_celulas.constFind(chave); guardada != m_celulas.constEnd())
        return QAccessible::accessibleInterface(guardada.value());
    // When the cache is full, every cached cell is deleted before the new one is added, so
    // pointers handed out earlier stop being valid.
    if (m_celulas.size() >= kCelulasGuardadas)
        esquece();
    auto* nova = new CelulaGrade(grade(), linha, coluna);
    // Qt owns the cell through its registered id; the cache keeps only the id.
    m_celulas.insert(chave, QAccessible::registerAccessibleInterface(nova));
    return nova;
}

int AcessoGrade::indexOfChild(const QAccessibleInterface* filho) const
{
    const auto* celula = dynamic_cast<const CelulaGrade*>(filho);
    // Cells of other grids, and objects that are not cells, get -1.
    if (!celula || filho->parent() != this)
        return -1;
    return indiceDe(celula->linha(), celula->coluna());
}

// Only points over the viewport's cells resolve; the headers lie outside it and give nullptr.
QAccessibleInterface* AcessoGrade::childAt(int x, int y) const
{
    const QPoint ponto = grade()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex indice = grade()->indexAt(ponto);
    return indice.isValid() ? child(indiceDe(indice.row(), indice.column())) : nullptr;
}

QAccessibleInterface* AcessoGrade::cellAt(int linha, int coluna) const
{
    const QList<int> vistas = colunas();
    if (linha < 0 || coluna < 0 || coluna >= vistas.size())
        return nullptr;
    if (linha >= rowCount())
        return linha == 0 ? cabecalhoDe(vistas[coluna]) : nullptr;
    return celula(linha + m_linhasCabecalho, vistas[coluna]);
}

int AcessoGrade::selectedCellCount() const
{
    return int(selectedCells().size());
}

QList<QAccessibleInterface*> AcessoGrade::selectedCells() const
{
    QList<QAccessibleInterface*> celulas;
    if (!grade()->selectionModel())
        return celulas;
    const QList<int> vistas = colunas();
    QList<std::pair<int, int>> posicoes;
    for (const QModelIndex& indice : grade()->selectionModel()->selectedIndexes())
        if (const int coluna = int(vistas.indexOf(indice.column())); coluna >= 0 && indice.row() >= m_linhasCabecalho)
            posicoes.append({indice.row() - m_linhasCabecalho, coluna});
    // Room for all of them first, so that none handed out here is forgotten by the next.
    if (m_celulas.size() + posicoes.size() > kCelulasGuardadas)
        esquece();
    for (const auto& [linha, coluna] : posicoes)
        if (QAccessibleInterface* celula = cellAt(linha, coluna))
            celulas << celula;
    return celulas;
}

QString AcessoGrade::columnDescription(int coluna) const
{
    const QList<int> vistas = colunas();
    return coluna >= 0 && coluna < vistas.size() ? grade()->model()->headerData(vistas[coluna], Qt::Horizontal).toString()
                                                 : QString();
}

QString AcessoGrade::rowDescription(int linha) const
{
    // Offset past the header rows so the table row lines up with the model row.
    return grade()->model()->headerData(linha + m_linhasCabecalho, Qt::Vertical).toString();
}

int AcessoGrade::selectedColumnCount() const
{
    return int(selectedColumns().size());
}

int AcessoGrade::selectedRowCount() const
{
    return int(selectedRows().size());
}

int AcessoGrade::columnCount() const
{
    return int(colunas().size());
}

int AcessoGrade::rowCount() const
{
    // Clamped at 0 so a header-only model reports no rows.
    return std::max(grade()->model()->rowCount() - m_linhasCabecalho, 0);
}

QList<int> AcessoGrade::selectedColumns() const
{
    QList<int> selecionadas;
    if (!grade()->selectionModel())
        return selecionadas;
    const QList<int> vistas = colunas();
    for (const QModelIndex& indice : grade()->selectionModel()->selectedColumns())
        if (const int coluna = int(vistas.indexOf(indice.column())); coluna >= 0)
            selecionadas << coluna;
    return selecionadas;
}

QList<int> AcessoGrade::selectedRows() const
{
    QList<int> linhas;
    if (grade()->selectionModel())
        for (const QModelIndex& indice : grade()->selectionModel()->selectedRows())
            if (indice.row() >= m_linhasCabecalho)
                linhas << indice.row() - m_linhasCabecalho;
    return linhas;
}

bool AcessoGrade::isColumnSelected(int coluna) const
{
    const QList<int> vistas = colunas();
    return grade()->selectionModel() && coluna >= 0 && coluna < vistas.size()
        && grade()->selectionModel()->isColumnSelected(vistas[coluna]);
}

bool AcessoGrade::isRowSelected(int linha) const
{
    return grade()->selectionModel() && linha >= 0 && grade()->selectionModel()->isRowSelected(linha + m_linhasCabecalho);
}

bool AcessoGrade::selectRow(int linha)
{
    const QList<int> vistas = colunas();
    if (linha < 0 || linha >= rowCount() || vistas.isEmpty())
        return false;
    // One row at a time, and the recordset follows it as it follows the user.
    const int atual = grade()->currentIndex().column();
    // Keeps the current column when it is shown; otherwise uses the first shown column.
    const int coluna = vistas.contains(atual) ? atual : vistas.first();
    // Only the current index moves; what gets selected is left to the view.
    grade()->setCurrentIndex(grade()->model()->index(linha + m_linhasCabecalho, coluna));
    return true;
}

bool AcessoGrade::selectColumn(int)
{
    // Column selection is not offered; the call always fails.
    return false;
}

bool AcessoGrade::unselectRow(int)
{
    return false; // a grid always keeps its current row selected
}

bool AcessoGrade::unselectColumn(int)
{
    return false;
}

void AcessoGrade::modelChange(QAccessibleTableModelChangeEvent* evento)
{
    // Inserted or removed rows or columns shift child numbers, so all cached cells are deleted and
    // rebuilt on demand.
    if (evento->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
        esquece();
}

void AcessoGrade::esquece() const
{
    // The cache is emptied before deletion starts, so it never holds ids that have already been
    // deleted.
    const auto celulas = std::exchange(m_celulas, {});
    for (const QAccessible::Id id : celulas)
        QAccessible::deleteAccessibleInterface(id);
}
