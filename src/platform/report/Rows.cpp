#include "platform/report/Rows.h"

#include <utility>

namespace report {

namespace {

class ReadRows : public RowStream {
public:
    explicit ReadRows(dbengine::ResultSetPtr rows) : m_rows(std::move(rows)), m_columns(m_rows->columns()) {}
    const std::vector<dbengine::Column>& columns() const override { return m_columns; }
    dbengine::ResultSetPtr next() override
    {
        if (!m_rows || m_rows->rowCount() == 0)
            return nullptr;
        return std::exchange(m_rows, nullptr);
    }

private:
    dbengine::ResultSetPtr m_rows;
    std::vector<dbengine::Column> m_columns;
};

} // namespace

std::unique_ptr<RowStream> RowStream::of(dbengine::ResultSetPtr rows)
{
    return std::make_unique<ReadRows>(std::move(rows));
}

} // namespace report
