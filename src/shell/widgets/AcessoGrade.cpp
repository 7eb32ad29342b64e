#include "shell/widgets/AcessoGrade.h"

#include <QHeaderView>
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <algorithm>
#include <climits>
#include <utility>

namespace {

// One cell or header of the grid, by row and column (-1 on the header's side); reads the
// grid every time it is asked, so it never holds on to the model.
class CelulaGrade : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CelulaGrade(QTableView* grade, int linha, int coluna)
        : m_grade(grade)
        , m_linha(linha)
        , m_coluna(coluna)
    {
    }

    bool isValid() const override
    {
        if (!m_grade)
            return false;
        const QAbstractItemModel* modelo = m_grade->model();
        return m_linha < modelo->rowCount() && m_coluna < modelo->columnCount() && (m_linha >= 0 || m_coluna >= 0);
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_grade ? m_grade->window()->windowHandle() : nullptr; }

    QAccessible::Role role() const override
    {
        if (m_linha < 0)
            return QAccessible::ColumnHeader;
        return m_coluna < 0 ? QAccessible::RowHeader : QAccessible::Cell;
    }

    QString text(QAccessible::Text tipo) const override
    {
        if (!isValid() || (tipo != QAccessible::Name && tipo != QAccessible::Value))
            return {};
        const QAbstractItemModel* modelo = m_grade->model();
        if (m_linha < 0)
            return modelo->headerData(m_coluna, Qt::Horizontal).toString();
        if (m_coluna < 0)
            return modelo->headerData(m_linha, Qt::Vertical).toString();
        return modelo->index(m_linha, m_coluna).data().toString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid() || !m_grade->isVisible())
            return {};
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
        const QRect visivel = m_grade->viewport()->rect();
        if (role() == QAccessible::Cell) {
            const QModelIndex i = indice();
            estado.selectable = true;
            estado.focusable = true;
            estado.selected = m_grade->selectionModel() && m_grade->selectionModel()->isSelected(i);
            estado.focused = m_grade->hasFocus() && m_grade->currentIndex() == i;
            estado.invisible = !m_grade->isVisible() || !visivel.intersects(m_grade->visualRect(i));
        } else {
            estado.invisible = !m_grade->isVisible()
                || (m_linha < 0 ? m_grade->isColumnHidden(m_coluna) : m_grade->verticalHeader()->isHidden());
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

    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        return tipo == QAccessible::TableCellInterface && role() == QAccessible::Cell
            ? static_cast<QAccessibleTableCellInterface*>(this)
            : nullptr;
    }

    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return cabecalho(-1, m_coluna); }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return cabecalho(m_linha, -1); }
    int columnIndex() const override { return m_coluna; }
    int rowIndex() const override { return m_linha; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    int linha() const { return m_linha; }
    int coluna() const { return m_coluna; }

private:
    QModelIndex indice() const { return m_grade->model()->index(m_linha, m_coluna); }

    QList<QAccessibleInterface*> cabecalho(int linha, int coluna) const
    {
        auto* tabela = m_grade ? static_cast<AcessoGrade*>(QAccessible::queryAccessibleInterface(m_grade.data())) : nullptr;
        QAccessibleInterface* celula = tabela ? tabela->child(tabela->indiceDe(linha, coluna)) : nullptr;
        return celula ? QList<QAccessibleInterface*>{celula} : QList<QAccessibleInterface*>{};
    }

    QPointer<QTableView> m_grade;
    int m_linha;
    int m_coluna;
};

// The interface made for each grid, while it lives.
QHash<const QTableView*, AcessoGrade*>& interfaces()
{
    static QHash<const QTableView*, AcessoGrade*> feitas;
    return feitas;
}

// The classes of the grids served.
QSet<QString>& classes()
{
    static QSet<QString> servidas;
    return servidas;
}

} // namespace

AcessoGrade::AcessoGrade(QTableView* grade)
    : QAccessibleWidget(grade, QAccessible::Table)
    , m_grade(grade)
{
    interfaces().insert(grade, this);
}

AcessoGrade::~AcessoGrade()
{
    interfaces().remove(m_grade);
    esquece();
}

void AcessoGrade::serve(QTableView* grade, QAbstractItemModel* modelo)
{
    static const bool instalada = (QAccessible::installFactory(&AcessoGrade::fabrica), true);
    Q_UNUSED(instalada);
    classes().insert(QString::fromLatin1(grade->metaObject()->className()));
    grade->setModel(modelo);
    QObject::connect(modelo, &QAbstractItemModel::modelReset, grade, [grade] { esquece(grade); });
}

QAccessibleInterface* AcessoGrade::fabrica(const QString& classe, QObject* objeto)
{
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

int AcessoGrade::indiceDe(int linha, int coluna) const
{
    const qint64 indice = qint64(linha + 1) * (grade()->model()->columnCount() + 1) + coluna + 1;
    return indice > INT_MAX ? -1 : int(indice);
}

int AcessoGrade::childCount() const
{
    const qint64 filhos = qint64(rowCount() + 1) * (columnCount() + 1);
    return int(std::min<qint64>(filhos, INT_MAX));
}

QAccessibleInterface* AcessoGrade::child(int indice) const
{
    if (indice <= 0 || indice >= childCount())
        return nullptr; // the corner button is no cell
    if (const auto guardada = m_celulas.constFind(indice); guardada != m_celulas.constEnd())
        return QAccessible::accessibleInterface(guardada.value());
    if (m_celulas.size() >= kCelulasGuardadas)
        esquece();
    const int largura = columnCount() + 1;
    auto* celula = new CelulaGrade(grade(), indice / largura - 1, indice % largura - 1);
    m_celulas.insert(indice, QAccessible::registerAccessibleInterface(celula));
    return celula;
}

int AcessoGrade::indexOfChild(const QAccessibleInterface* filho) const
{
    const auto* celula = dynamic_cast<const CelulaGrade*>(filho);
    if (!celula || filho->parent() != this)
        return -1;
    return indiceDe(celula->linha(), celula->coluna());
}

QAccessibleInterface* AcessoGrade::childAt(int x, int y) const
{
    const QPoint ponto = grade()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex indice = grade()->indexAt(ponto);
    return indice.isValid() ? child(indiceDe(indice.row(), indice.column())) : nullptr;
}

QAccessibleInterface* AcessoGrade::cellAt(int linha, int coluna) const
{
    if (linha < 0 || coluna < 0 || linha >= rowCount() || coluna >= columnCount())
        return nullptr;
    return child(indiceDe(linha, coluna));
}

int AcessoGrade::selectedCellCount() const
{
    return grade()->selectionModel() ? int(grade()->selectionModel()->selectedIndexes().size()) : 0;
}

QList<QAccessibleInterface*> AcessoGrade::selectedCells() const
{
    QList<QAccessibleInterface*> celulas;
    if (!grade()->selectionModel())
        return celulas;
    const QModelIndexList indices = grade()->selectionModel()->selectedIndexes();
    // Room for all of them first, so that none handed out here is forgotten by the next.
    if (m_celulas.size() + indices.size() > kCelulasGuardadas)
        esquece();
    for (const QModelIndex& indice : indices)
        if (QAccessibleInterface* celula = cellAt(indice.row(), indice.column()))
            celulas << celula;
    return celulas;
}

QString AcessoGrade::columnDescription(int coluna) const
{
    return grade()->model()->headerData(coluna, Qt::Horizontal).toString();
}

QString AcessoGrade::rowDescription(int linha) const
{
    return grade()->model()->headerData(linha, Qt::Vertical).toString();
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
    return grade()->model()->columnCount();
}

int AcessoGrade::rowCount() const
{
    return grade()->model()->rowCount();
}

QList<int> AcessoGrade::selectedColumns() const
{
    QList<int> colunas;
    if (grade()->selectionModel())
        for (const QModelIndex& indice : grade()->selectionModel()->selectedColumns())
            colunas << indice.column();
    return colunas;
}

QList<int> AcessoGrade::selectedRows() const
{
    QList<int> linhas;
    if (grade()->selectionModel())
        for (const QModelIndex& indice : grade()->selectionModel()->selectedRows())
            linhas << indice.row();
    return linhas;
}

bool AcessoGrade::isColumnSelected(int coluna) const
{
    return grade()->selectionModel() && grade()->selectionModel()->isColumnSelected(coluna);
}

bool AcessoGrade::isRowSelected(int linha) const
{
    return grade()->selectionModel() && grade()->selectionModel()->isRowSelected(linha);
}

bool AcessoGrade::selectRow(int linha)
{
    if (linha < 0 || linha >= rowCount() || columnCount() == 0)
        return false;
    // One row at a time, and the recordset follows it as it follows the user.
    grade()->setCurrentIndex(grade()->model()->index(linha, qMax(0, grade()->currentIndex().column())));
    return true;
}

bool AcessoGrade::selectColumn(int)
{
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

void AcessoGrade::modelChange(QAccessibleTableModelChangeEvent*)
{
    esquece();
}

void AcessoGrade::esquece() const
{
    const auto celulas = std::exchange(m_celulas, {});
    for (const QAccessible::Id id : celulas)
        QAccessible::deleteAccessibleInterface(id);
}
