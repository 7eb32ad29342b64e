/*
 * Gives the tick-box list its own accessibility interfaces. A factory, installed when the first
 * list is made, answers for each ListaMarcacao with a list interface whose children are row
 * interfaces made on demand and cached by row number until the model's rows change. Row interfaces
 * look up the tree item by number on every call and never keep an item pointer. The list itself
 * sends focus, selection and tick-change events numbered by row rather than by model cell.
 */
#include "shell/widgets/ListaMarcacao.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>

namespace {

// One row of the list, by its number; reads the list every time it is asked.
class LinhaMarcacao : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // Holds the list by QPointer, so every query turns invalid once the list is destroyed, and the
    // row by number only.
    LinhaMarcacao(ListaMarcacao* lista, int linha)
        : m_lista(lista)
        , m_linha(linha)
    {
    }

    // Valid only while the list lives and a top-level item still sits at that row number.
    bool isValid() const override { return m_lista && item(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_lista ? m_lista->window()->windowHandle() : nullptr; }
    // A check box, by which a reader says whether it is ticked (Qt's bridge to at-spi here
    // does not pass on that a list item is checkable).
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QString text(QAccessible::Text tipo) const override
    {
        return tipo == QAccessible::Name && isValid() ? item()->text(0) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid() || !m_lista->isVisible())
            return {};
        // visualItemRect is in viewport coordinates and the reader wants screen ones, so the
        // top-left corner is mapped and the size kept.
        const QRect r = m_lista->visualItemRect(item());
        return QRect(m_lista->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        // Built afresh from the item and the list on each call; an invalid row reports an empty
        // state.
        QAccessible::State estado;
        if (!isValid())
            return estado;
        const QTreeWidgetItem* linha = item();
        estado.selectable = true;
        estado.focusable = true;
        estado.selected = linha->isSelected();
        // Focused only while the list has the keyboard focus and this row is its current item.
        estado.focused = m_lista->hasFocus() && m_lista->currentItem() == linha;
        // Invisible also when the row has scrolled out of the viewport, not only when the list is
        // hidden.
        estado.invisible = !m_lista->isVisible() || !m_lista->viewport()->rect().intersects(m_lista->visualItemRect(linha));
        estado.disabled = !(linha->flags() & Qt::ItemIsEnabled) || !m_lista->isEnabled();
        estado.checkable = true;
        estado.checked = linha->checkState(0) == Qt::Checked;
        return estado;
    }

    QAccessibleInterface* parent() const override
    {
        // The list's registered interface, which the factory makes an AcessoListaMarcacao, so the
        // parent check in indexOfChild holds for these rows.
        return m_lista ? QAccessible::queryAccessibleInterface(m_lista.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        // Only the action interface is offered; a reader gets no table, text or value interface
        // from a row.
        return tipo == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    // The reader ticks or unticks the row as Space does.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& acao) override
    {
        // Ignored on a disabled list; the new tick fires dataChanged, which the constructor's
        // handler turns into a state-change event.
        if (acao == toggleAction() && isValid() && m_lista->isEnabled())
            item()->setCheckState(0, item()->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int linha() const { return m_linha; }

private:
    // Looked up anew on each call: after rows are inserted or removed, the number may name another
    // item, or none.
    QTreeWidgetItem* item() const { return m_lista->topLevelItem(m_linha); }

    QPointer<ListaMarcacao> m_lista;
    int m_linha;
};

// The list as the reader sees it: its rows, made as they are asked for and forgotten whenever
// the rows change.
class AcessoListaMarcacao : public QAccessibleWidget {
public:
    explicit AcessoListaMarcacao(ListaMarcacao* lista)
        : QAccessibleWidget(lista, QAccessible::List)
    {
        const QAbstractItemModel* modelo = lista->model();
        const auto esqueceTudo = [this] { esquece(); };
        // Each structural change of the model drops every cached row interface, because the row
        // numbers they hold may no longer fit; the list is the connections' context, so they also
        // end with it.
        m_conexoes = {QObject::connect(modelo, &QAbstractItemModel::modelReset, lista, esqueceTudo),
                      QObject::connect(modelo, &QAbstractItemModel::rowsInserted, lista, esqueceTudo),
                      QObject::connect(modelo, &QAbstractItemModel::rowsRemoved, lista, esqueceTudo),
                      QObject::connect(modelo, &QAbstractItemModel::rowsMoved, lista, esqueceTudo),
                      QObject::connect(modelo, &QAbstractItemModel::layoutChanged, lista, esqueceTudo)};
    }
    ~AcessoListaMarcacao() override
    {
        // Disconnecting first keeps the lambdas, which capture this, from running once this
        // interface is gone.
        for (const QMetaObject::Connection& conexao : m_conexoes)
            QObject::disconnect(conexao);
        esquece();
    }

    ListaMarcacao* lista() const { return static_cast<ListaMarcacao*>(widget()); }

    // Its own name or its label's (a frame's title around it too), else its column's title.
    QString text(QAccessible::Text tipo) const override
    {
        const QString texto = QAccessibleWidget::text(tipo);
        return tipo == QAccessible::Name && texto.isEmpty() ? lista()->headerItem()->text(0) : texto;
    }

    int childCount() const override { return lista()->topLevelItemCount(); }
    QAccessibleInterface* child(int indice) const override
    {
        if (indice < 0 || indice >= childCount())
            return nullptr;
        // A cached row is returned through its id; a new one is registered with Qt, which then
        // owns it, and its id kept, so a row keeps the same interface until the next change.
        if (const auto feita = m_linhas.constFind(indice); feita != m_linhas.constEnd())
            return QAccessible::accessibleInterface(feita.value());
        auto* linha = new LinhaMarcacao(lista(), indice);
        m_linhas.insert(indice, QAccessible::registerAccessibleInterface(linha));
        return linha;
    }
    int indexOfChild(const QAccessibleInterface* filho) const override
    {
        const auto* linha = dynamic_cast<const LinhaMarcacao*>(filho);
        // A row interface of another list, or an interface of another kind, gives -1.
        return linha && filho->parent() == this ? linha->linha() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The reader passes screen coordinates; itemAt wants viewport ones.
        QTreeWidgetItem* item = lista()->itemAt(lista()->viewport()->mapFromGlobal(QPoint(x, y)));
        return item ? child(lista()->indexOfTopLevelItem(item)) : nullptr;
    }

private:
    void esquece() const
    {
        // The hash is emptied before the deletes, so no lookup can reach an id already deleted.
        const auto linhas = std::exchange(m_linhas, {});
        for (const QAccessible::Id id : linhas)
            QAccessible::deleteAccessibleInterface(id);
    }

    QList<QMetaObject::Connection> m_conexoes;
    // Mutable because child(), a const override, fills it.
    mutable QHash<int, QAccessible::Id> m_linhas;
};

QAccessibleInterface* fabrica(const QString&, QObject* objeto)
{
    auto* lista = qobject_cast<ListaMarcacao*>(objeto);
    // nullptr for any other object leaves that object to Qt's own interfaces.
    return lista ? new AcessoListaMarcacao(lista) : nullptr;
}

// Tells the reader of the rows, by their numbers.
void avisa(ListaMarcacao* lista, QAccessible::Event tipo, int linha)
{
    // Row -1 comes from an empty selection, where QList::value(0) gives an invalid index.
    if (!QAccessible::isActive() || linha < 0)
        return;
    QAccessibleEvent evento(lista, tipo);
    // setChild takes the row number, matching how the list's child() numbers its rows.
    evento.setChild(linha);
    QAccessible::updateAccessibility(&evento);
}

} // namespace

ListaMarcacao::ListaMarcacao(const QString& tituloTexto, const QString& tituloCodigo, QWidget* parent)
    : QTreeWidget(parent)
{
    // Before anything tells a reader of the list, so that its interface is this one.
    static const bool instalada = (QAccessible::installFactory(&fabrica), true);
    Q_UNUSED(instalada);
    // A reader active while the tree was made had Qt's own interface made for it there and
    // then (setting the tree's model tells the reader): it makes way for the list's.
    if (QAccessibleInterface* feita = QAccessible::queryAccessibleInterface(this);
        feita && !dynamic_cast<AcessoListaMarcacao*>(feita))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(feita));
    setRootIsDecorated(false);
    setColumnCount(2);
    setHeaderLabels({tituloTexto, tituloCodigo});
    // The second column holds the code that codigosMarcados reads, but it is never shown.
    setColumnHidden(1, true);
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& deCima, const QModelIndex& deBaixo, const QList<int>& papeis) {
                // Only changes that reach column 0 and touch the check state are told; an empty
                // role list means any role may have changed.
                if (!QAccessible::isActive() || deCima.column() > 0 || !(papeis.isEmpty() || papeis.contains(Qt::CheckStateRole)))
                    return;
                for (int linha = deCima.row(); linha <= deBaixo.row(); ++linha) {
                    QAccessible::State estado;
                    // The state passed names what changed, not its new value: checked set to true
                    // says the tick changed, and the reader then asks state() for the new tick.
                    estado.checked = true;
                    QAccessibleStateChangeEvent evento(this, estado);
                    evento.setChild(linha);
                    QAccessible::updateAccessibility(&evento);
                }
            });
}

void ListaMarcacao::adiciona(const QString& texto, const QString& codigo, bool marcada)
{
    // Appended as a top-level item the tree owns; the flags leave out ItemIsEditable, so the text
    // cannot be edited in place.
    auto* linha = new QTreeWidgetItem(this, {texto, codigo});
    linha->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    linha->setCheckState(0, marcada ? Qt::Checked : Qt::Unchecked);
}

QStringList ListaMarcacao::codigosMarcados() const
{
    QStringList codigos;
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->checkState(0) == Qt::Checked)
            codigos << topLevelItem(i)->text(1);
    return codigos;
}

void ListaMarcacao::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Calls QAbstractItemView's version, going past QTreeView's override, so the reader gets only
    // the row-numbered event sent below.
    QAbstractItemView::currentChanged(current, previous);
    viewport()->update();
    // A focus event goes out only while the list holds the keyboard focus.
    if (current.isValid() && hasFocus())
        avisa(this, QAccessible::Focus, current.row());
}

void ListaMarcacao::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
    // Only the first index of each set is told; an empty set gives row -1, which avisa skips.
    avisa(this, QAccessible::SelectionAdd, selected.indexes().value(0).row());
    avisa(this, QAccessible::SelectionRemove, deselected.indexes().value(0).row());
}
