// The rows of a part in the order they print: as the database gives them, block after
// block, or read first, sorted (texts in the order of the language) and summarised ahead
// when the report asks for it.
#include "platform/report/Layout.h"

#include "platform/report/LayoutContext.h"

#include <QHash>
#include <algorithm>
#include <numeric>

namespace report {

namespace {

// A sort key of one row, small enough for millions: its kind, and a number that orders
// values of that kind (texts by their rank in the order of the language).
struct SortCode {
    quint8 kind = 0;
    Decimal::Raw code = 0;
};

// Gives one code per value, at the same index. A text first takes the index of its first
// appearance, and that index is later swapped for its collation rank. For example, "b", "a", "b"
// first give 0, 1, 0; collation puts "a" before "b", so the codes become 1, 0, 1.
std::vector<SortCode> sortCodes(const std::vector<Value>& values)
{
    std::vector<SortCode> codes(values.size());
    // Maps each text to its slot in texts. texts points into values, so only distinct strings
    // reach the collator.
    QHash<QString, int> distinct;
    std::vector<const QString*> texts;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Value& v = values[i];
        SortCode& c = codes[i];
        switch (v.kind) {
        case Value::Kind::Null: c.kind = 0; break;
        case Value::Kind::Bool: c.kind = 1; c.code = v.truth; break;
        case Value::Kind::Number: c.kind = 2; c.code = v.number.raw(); break;
        // Folds the day and the seconds into one number, with the day scaled by 86400.
        case Value::Kind::Date: c.kind = 3; c.code = Decimal::Raw(v.day) * 86400 + v.seconds; break;
        case Value::Kind::Text: {
            c.kind = 4;
            const auto found = distinct.constFind(v.text);
            if (found != distinct.cend()) {
                c.code = *found;
            } else {
                // For now the code is an index into texts; the loop after the ranking replaces it
                // with the text's rank.
                c.code = Decimal::Raw(texts.size());
                distinct.insert(v.text, int(texts.size()));
                texts.push_back(&v.text);
            }
            break;
        }
        }
    }
    // Each distinct text once through the collator; texts it holds equal share a rank.
    std::vector<int> byOrder(texts.size());
    std::iota(byOrder.begin(), byOrder.end(), 0);
    std::stable_sort(byOrder.begin(), byOrder.end(), [&](int a, int b) { return collate(*texts[std::size_t(a)], *texts[std::size_t(b)]) < 0; });
    std::vector<int> rank(texts.size());
    for (std::size_t i = 0; i < byOrder.size(); ++i) {
        // Texts the collator holds equal take the rank of the first one in their run. Ranks can
        // skip, as in 0, 0, 2, which is enough because only their order is compared.
        const bool same = i > 0 && collate(*texts[std::size_t(byOrder[i - 1])], *texts[std::size_t(byOrder[i])]) == 0;
        rank[std::size_t(byOrder[i])] = same ? rank[std::size_t(byOrder[i - 1])] : int(i);
    }
    for (SortCode& c : codes) {
        if (c.kind == 4)
            c.code = rank[std::size_t(c.code)];
    }
    return codes;
}

} // namespace

// Reads the row that m_context is set to, so the caller must call setRow first.
std::vector<Value> Layout::groupKeys(layout::Part& part)
{
    std::vector<Value> keys;
    keys.reserve(part.groups.size());
    for (const layout::Group& g : part.groups)
        keys.push_back(evaluate(g.key));
    return keys;
}

void Layout::load(layout::Part& part)
{
    // Only held rows are loaded, and only once.
    if (!part.materialize || part.loaded)
        return;
    // Rows printed in the order they are read, with nothing summed ahead, are read as they
    // are drawn (and kept, for a second print).
    const bool sorts = !part.sort.empty() || (part.def->sortByGroups && !part.groups.empty());
    // Neither sorted nor summarised ahead: nextRow then reads blocks only as the rows are needed.
    if (!sorts && !part.needsPrepass)
        return;
    while (readBlock(part)) {
    }

    // Group keys come first, when the definition sorts by groups, and the part's own sort follows.
    // This keeps each group together, ordered within by the rest.
    std::vector<std::pair<const layout::Formula*, bool>> keys;
    if (part.def->sortByGroups) {
        for (const layout::Group& g : part.groups)
            keys.emplace_back(&g.key, g.def->descending);
    }
    for (const auto& [formula, descending] : part.sort)
        keys.emplace_back(&formula, descending);
    if (!keys.empty() && part.order.size() > 1) {
        // Setting the part clears the computed-field cache so that fields are worked out for this
        // part.
        m_context->setPart(&part);
        std::vector<std::vector<SortCode>> codes;
        // Each key formula runs once per row and is turned into codes up front, so the comparator
        // never evaluates a formula.
        for (const auto& key : keys) {
            std::vector<Value> values;
            values.reserve(part.order.size());
            RowRef row;
            for (std::size_t position = 0; position < part.order.size(); ++position) {
                part.order.fetch(position, row);
                m_context->setRow(row);
                values.push_back(evaluate(*key.first));
            }
            codes.push_back(sortCodes(values));
            checkCancelled();
        }
        std::vector<int> permutation(part.order.size());
        std::iota(permutation.begin(), permutation.end(), 0);
        // The first key that differs decides: kind first, then code. A descending key inverts
        // both, so nulls, kind 0, go first ascending and last descending. The stable sort keeps
        // read order for rows that tie on every key.
        std::stable_sort(permutation.begin(), permutation.end(), [&](int a, int b) {
            for (std::size_t k = 0; k < keys.size(); ++k) {
                const SortCode& x = codes[k][std::size_t(a)];
                const SortCode& y = codes[k][std::size_t(b)];
                if (x.kind == y.kind && x.code == y.code)
                    continue;
                const bool less = x.kind != y.kind ? x.kind < y.kind : x.code < y.code;
                return keys[k].second ? !less : less;
            }
            return false;
        });
        part.order.reorder(permutation);
    }
    // The prepass runs after the sort because group instances follow the final order.
    if (part.needsPrepass)
        prepass(part);
}

bool Layout::readBlock(layout::Part& part)
{
    if (part.loaded)
        return false;
    checkCancelled();
    if (dbengine::ResultSetPtr block = part.stream->next()) {
        part.order.add(std::move(block));
        return true;
    }
    // On the end of the stream, the part is marked loaded, so later calls return false without
    // touching the stream.
    part.loaded = true;
    part.order.setComplete();
    return false;
}

void Layout::holdRows(layout::Part& part, std::size_t count)
{
    // Reads blocks until at least count rows are held or the stream ends.
    while (part.order.size() < count && readBlock(part)) {
    }
}

bool Layout::nextRow(layout::Part& part, std::size_t& position, RowRef& row)
{
    // position moves on only when a row is returned. Held rows are fetched by position, and more
    // blocks are read on demand.
    if (part.materialize) {
        holdRows(part, position + 1);
        if (position >= part.order.size())
            return false;
        part.order.fetch(position++, row);
        return true;
    }
    // Blocks with no rows are skipped; a null block ends the stream.
    while (!part.block || part.blockRow >= part.block->rowCount()) {
        part.block = part.stream->next();
        part.blockRow = 0;
        if (!part.block)
            return false;
    }
    row = {part.block, part.blockRow++};
    ++position;
    return true;
}

RowRef Layout::firstRow(layout::Part& part)
{
    if (!part.def->readsData())
        return {};
    if (part.materialize) {
        load(part);
        holdRows(part, 1);
        return part.order.empty() ? RowRef() : part.order.at(0);
    }
    // Takes the first block without moving blockRow, so the next nextRow returns this same row.
    if (!part.block) {
        part.block = part.stream->next();
        part.blockRow = 0;
    }
    return part.block ? RowRef{part.block, part.blockRow} : RowRef();
}

// A first pass over the rows for the summaries read before their rows end: the value of
// each at the end of each instance of its scope.
void Layout::prepass(layout::Part& part)
{
    m_context->setPart(&part);
    std::vector<Accumulator> accumulators;
    for (const layout::Summary& s : part.summaries)
        accumulators.emplace_back(s.kind);
    // finished[s] gets one value per instance of the summary's scope, in print order.
    part.finished.assign(part.summaries.size(), {});
    const std::size_t groups = part.groups.size();
    auto close = [&](int scope) {
        for (std::size_t s = 0; s < part.summaries.size(); ++s) {
            // Running summaries are neither recorded nor reset here.
            if (part.summaries[s].scope == scope && !isRunning(part.summaries[s].kind)) {
                part.finished[s].push_back(accumulators[s].result());
                accumulators[s].reset();
            }
        }
    };
    std::vector<Value> previous;
    RowRef row;
    for (std::size_t position = 0; position < part.order.size(); ++position) {
        if (position % 4096 == 0)
            checkCancelled();
        part.order.fetch(position, row);
        m_context->setRow(row);
        std::vector<Value> keys = groupKeys(part);
        std::size_t level = 0;
        // level becomes the first group whose key changed, and that group and every inner one
        // close. With two groups, (A,x) to (A,y) gives level 1 and closes scope 2 only; (A,y) to
        // (B,y) gives level 0 and closes scopes 2 and 1.
        if (position > 0) {
            level = groups;
            for (std::size_t g = 0; g < groups; ++g) {
                if (compareForOrder(previous[g], keys[g]) != 0) {
                    level = g;
                    break;
                }
            }
            for (std::size_t g = groups; g > level; --g)
                close(int(g));
        }
        // The row is added after the closes, so it counts toward the instances it opens.
        for (std::size_t s = 0; s < part.summaries.size(); ++s)
            add(accumulators[s], part.summaries[s]);
        previous = std::move(keys);
    }
    // Groups close at the end only if some row opened them. Scope 0 always closes, so it gets one
    // value even with no rows.
    if (!part.order.empty()) {
        for (std::size_t g = groups; g > 0; --g)
            close(int(g));
    }
    close(0);
}

} // namespace report
