/*
 * Shows an ado recordset as a Qt table model whose columns come from a list of ColunaGrade
 * entries. setRecordset resolves each column's field name to a field index once, under a model
 * reset. data and texto then read single cells by row through those cached indices, only when the
 * view asks for them. atualiza and sort repeat the reset, so that views reread the rows after the
 * recordset's contents or order change.
 */
#include "shell/widgets/ModeloRecordset.h"

#include "shell/regional/Regional.h"

ModeloRecordset::ModeloRecordset(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void ModeloRecordset::setRecordset(ado::RecordsetPtr rs, std::vector<ColunaGrade> colunas)
{
    beginResetModel();
    m_rs = std::move(rs);
    m_colunas = std::move(colunas);
    m_indices.clear();
    // Columns and indices are built only for an open recordset; a null or closed one leaves
    // m_colunas as passed and m_indices empty, and rowCount then reports zero.
    if (m_rs && m_rs->isOpen()) {
        // With no columns given, each field becomes a column whose caption and field are both its
        // name: fields A and B give two columns titled A and B.
        if (m_colunas.empty())
            for (int i = 0; i < m_rs->fieldCount(); ++i)
                m_colunas.push_back({m_rs->fieldName(i), m_rs->fieldName(i)});
        // m_indices stays parallel to m_colunas, one entry per column; a negative index makes
        // texto show an empty cell and data give no default alignment.
        for (const auto& coluna : m_colunas)
            m_indices.push_back(m_rs->fieldIndex(coluna.campo));
    }
    endResetModel();
}

void ModeloRecordset::atualiza()
{
    setRecordset(m_rs, m_colunas);
}

int ModeloRecordset::rowCount(const QModelIndex& parent) const
{
    return (parent.isValid() || !m_rs || !m_rs->isOpen()) ? 0 : m_rs->recordCount();
}

int ModeloRecordset::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

QString ModeloRecordset::texto(int linha, int coluna) const
{
    // Order of precedence: a mostra function wins over formato, and with neither, or with a null
    // value, the regional default text is used. A Double with "#.##0,00" goes through
    // formatNumberLocal; the same format on a string falls to textoValor.
    const int campo = m_indices[std::size_t(coluna)];
    if (campo < 0)
        return {};
    const QVariant valor = m_rs->value(linha, campo);
    if (m_colunas[std::size_t(coluna)].mostra)
        return m_colunas[std::size_t(coluna)].mostra(valor);
    const QString& formato = m_colunas[std::size_t(coluna)].formato;
    if (formato.isEmpty() || valor.isNull())
        return regional::textoValor(valor);
    switch (valor.typeId()) {
    case QMetaType::QDateTime: return regional::formatDate(valor.toDateTime(), formato);
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int: return regional::formatNumberLocal(valor.toDouble(), formato);
    default: return regional::textoValor(valor);
    }
}

QVariant ModeloRecordset::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_rs)
        return {};
    if (role == Qt::DisplayRole)
        return texto(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment alinhamento = m_colunas[std::size_t(index.column())].alinhamento;
        // An explicit alignment always gains vertical centring; without one, the field type
        // decides: Integer, Decimal and Double go right, the rest left.
        if (alinhamento != Qt::Alignment())
            return QVariant(alinhamento | Qt::AlignVCenter);
        const int campo = m_indices[std::size_t(index.column())];
        if (campo < 0)
            return {};
        switch (m_rs->fieldType(campo)) {
        case dbengine::ColumnType::Integer:
        case dbengine::ColumnType::Decimal:
        case dbengine::ColumnType::Double: return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        default: return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    return {};
}

QVariant ModeloRecordset::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QVariant();
    return m_colunas[std::size_t(section)].titulo;
}

void ModeloRecordset::sort(int column, Qt::SortOrder)
{
    if (!m_rs || column < 0 || column >= columnCount())
        return;
    // A result set that is not open cannot be sorted: the recordset says so.
    if (!m_rs->isOpen()) {
        m_rs->setSort(m_colunas[std::size_t(column)].campo);
        return;
    }
    beginResetModel();
    try {
        m_rs->setSort(m_colunas[std::size_t(column)].campo);
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}
