#pragma once

#include "platform/report/Layout.h"

// What the formulas of a report read while it prints: the row at hand, its computed
// fields (each worked out once per row), the summaries and the date of the print.
namespace report {

class LayoutContext : public EvalContext {
public:
    explicit LayoutContext(const Layout& layout) : m_layout(layout) {}

    void setPart(const layout::Part* part)
    {
        m_part = part;
        m_cache.assign(part ? part->fields.size() : 0, Value());
        m_state.assign(m_cache.size(), 0);
        m_row = RowRef();
    }
    void setRow(const RowRef& row)
    {
        if (row.block == m_row.block && row.row == m_row.row)
            return;
        if (row.block != m_row.block)
            m_row.block = row.block;
        m_row.row = row.row;
        std::fill(m_state.begin(), m_state.end(), 0);
    }
    const RowRef& row() const { return m_row; }

    Value column(int index, dbengine::ColumnType type) const override;
    Value field(int index) const override;
    Value summary(int index, bool live) const override { return m_layout.summaryValue(index, live); }
    Value today() const override { return Value::of(m_layout.m_values.runAt.date()); }

private:
    const Layout& m_layout;
    const layout::Part* m_part = nullptr;
    RowRef m_row;
    mutable std::vector<Value> m_cache;
    mutable std::vector<char> m_state; // 0 not worked out, 1 working it out, 2 done
};

} // namespace report
