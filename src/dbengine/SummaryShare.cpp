#include "dbengine/SummaryShare.h"

#include "dbengine/Cents.h"
#include "dbengine/dialect/Comparison.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <new>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace dbengine {

namespace {

// The statement's cache, shared by every call of the function in it (a negative number
// names it for the whole statement, not for one argument) and dropped when it ends.
constexpr int kCacheId = -0x5175;

// The groups a statement keeps the sums of, over all its summaries: some 20 MB.
constexpr std::size_t kMaxGroups = 1 << 16;

constexpr int kKeySize = 5;

// One value of a key as SQLite orders it: Null, then numbers, then texts.
struct KeyValue {
    int rank = 0; // 0 Null, 1 number, 2 text or blob
    double number = 0;
    std::string text;

    static KeyValue of(sqlite3_value* v)
    {
        KeyValue k;
        k.assign(v);
        return k;
    }

    // Takes the value, keeping the room of its text.
    void assign(sqlite3_value* v)
    {
        rank = 0;
        number = 0;
        text.clear();
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            rank = 1;
            number = sqlite3_value_double(v);
            break;
        default:
            rank = 2;
            text.assign(static_cast<const char*>(sqlite3_value_blob(v)), std::size_t(sqlite3_value_bytes(v)));
        }
    }
};

// Whether the value is the key value, byte for byte (no allocation: asked for every call).
bool sameValue(const KeyValue& k, sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return k.rank == 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return k.rank == 1 && k.number == sqlite3_value_double(v);
    default:
        return k.rank == 2 && std::size_t(sqlite3_value_bytes(v)) == k.text.size()
            && std::memcmp(sqlite3_value_blob(v), k.text.data(), k.text.size()) == 0;
    }
}

int compareValues(const KeyValue& a, const KeyValue& b, bool caseInsensitive)
{
    if (a.rank != b.rank)
        return a.rank < b.rank ? -1 : 1;
    if (a.rank == 1)
        return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    if (a.rank == 0)
        return 0;
    if (caseInsensitive)
        return compareText(a.text.data(), int(a.text.size()), b.text.data(), int(b.text.size()), false);
    const int c = std::memcmp(a.text.data(), b.text.data(), std::min(a.text.size(), b.text.size()));
    return c != 0 ? c : a.text.size() < b.text.size() ? -1 : a.text.size() > b.text.size() ? 1 : 0;
}

// A group's key: movement day, due day, instalment, instalments, product (QV_CI).
using GroupKey = std::array<KeyValue, kKeySize>;

struct GroupOrder {
    bool operator()(const GroupKey& a, const GroupKey& b) const
    {
        for (int i = 0; i < kKeySize; ++i)
            if (const int c = compareValues(a[i], b[i], i == kKeySize - 1))
                return c < 0;
        return false;
    }
};

// Sums of a group's parcels, in cents: their count and their positive and negative (as
// positive numbers) gross and net values.
struct Sums {
    long long count = 0;
    long long grossUp = 0;
    long long grossDown = 0;
    long long netUp = 0;
    long long netDown = 0;

    // False when a sum leaves 64 bits.
    bool add(const Sums& o)
    {
        return !__builtin_add_overflow(count, o.count, &count) && !__builtin_add_overflow(grossUp, o.grossUp, &grossUp)
            && !__builtin_add_overflow(grossDown, o.grossDown, &grossDown) && !__builtin_add_overflow(netUp, o.netUp, &netUp)
            && !__builtin_add_overflow(netDown, o.netDown, &netDown);
    }
};

// What a group's part is cut from: the sums of the groups before it, its own, and all.
struct Cut {
    Sums before;
    Sums own;
    Sums all;
};

struct Summary {
    std::string key;
    std::array<KeyValue, 5> summaryKey;
    long long parcels = 0;          // as counted, whether their sales are there or not
    std::vector<GroupKey> groups;   // in the fixed order; none when only counted
    std::vector<Sums> before;       // the sums of the groups before each
    std::vector<Sums> own;
    Sums all;

    bool is(sqlite3_value** key) const
    {
        for (int i = 0; i < 5; ++i)
            if (!sameValue(summaryKey[std::size_t(i)], key[i]))
                return false;
        return true;
    }

    Cut cut(const GroupKey& group) const
    {
        const auto at = std::lower_bound(groups.begin(), groups.end(), group, GroupOrder());
        const std::size_t i = std::size_t(at - groups.begin());
        Cut c;
        c.all = all;
        c.before = i < before.size() ? before[i] : all;
        if (at != groups.end() && !GroupOrder()(group, *at))
            c.own = own[i];
        return c;
    }
};

// A failure of the function; `code` is that of the statement that read the parcels, so that a
// cancelled search or a busy database stays what it is.
struct Failure {
    std::string message;
    int code = SQLITE_ERROR;
};

constexpr const char* kOverflow = "summary_share: amounts beyond 64 bits of cents";

// The statement's summaries, the least recently used first out, and the query that reads
// one summary's parcels.
class Cache {
public:
    explicit Cache(sqlite3* db) : m_db(db) {}
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;
    ~Cache()
    {
        sqlite3_finalize(m_count);
        sqlite3_finalize(m_query);
    }

    // The cut of the group of the summary: `summaryKey` the summary's key, `groupKey` the
    // group's, `ownParcels` the group's count of parcels. A group that holds as many parcels
    // as its summary holds all of them and takes its values as they are: the summary's
    // parcels are only counted then (its sales are not read), as most summaries pay one group.
    Cut cut(sqlite3_value** summaryKey, sqlite3_value** groupKey, long long ownParcels)
    {
        const Summary* summary = find(summaryKey);
        if (!summary) {
            const long long parcels = count(summaryKey);
            if (parcels == ownParcels || parcels == 0) {
                // Kept aside for the row's other amounts, not among the summaries read.
                for (int i = 0; i < 5; ++i)
                    m_counted.summaryKey[std::size_t(i)].assign(summaryKey[i]);
                m_counted.parcels = parcels;
                m_hasCounted = true;
                summary = &m_counted;
            }
        }
        if (summary && summary->groups.empty() && (summary->parcels == ownParcels || summary->parcels == 0)) {
            Cut whole;
            whole.own.count = whole.all.count = summary->parcels;
            return whole;
        }
        m_hasCounted = m_hasCounted && !m_counted.is(summaryKey);
        GroupKey group;
        for (int i = 0; i < kKeySize; ++i)
            group[std::size_t(i)] = KeyValue::of(groupKey[i]);
        if (summary && !summary->groups.empty())
            return summary->cut(group);
        std::map<GroupKey, Sums, GroupOrder> groups;
        read(summaryKey, [&](const GroupKey& g, const Sums& s) {
            if (groups.size() > kMaxGroups)
                return false;
            if (!groups[g].add(s))
                throw Failure{kOverflow};
            return true;
        });
        if (groups.size() > kMaxGroups)
            return cutReading(summaryKey, group);
        Summary read;
        read.key = keyText(summaryKey);
        for (int i = 0; i < 5; ++i)
            read.summaryKey[std::size_t(i)] = KeyValue::of(summaryKey[i]);
        for (const auto& [g, s] : groups) {
            read.groups.push_back(g);
            read.before.push_back(read.all);
            read.own.push_back(s);
            if (!read.all.add(s))
                throw Failure{kOverflow};
        }
        read.parcels = read.all.count;
        return keep(std::move(read))->cut(group);
    }

private:
    // A summary too large to keep: its parcels read again for the one group.
    Cut cutReading(sqlite3_value** summaryKey, const GroupKey& group)
    {
        Cut c;
        read(summaryKey, [&](const GroupKey& g, const Sums& s) {
            const bool fits = c.all.add(s) && (GroupOrder()(g, group) ? c.before.add(s) : GroupOrder()(group, g) || c.own.add(s));
            if (!fits)
                throw Failure{kOverflow};
            return true;
        });
        return c;
    }

    // The summary as kept, the last one asked for first (a row asks for each of its amounts).
    const Summary* find(sqlite3_value** summaryKey)
    {
        if (m_last && m_last->is(summaryKey))
            return m_last;
        if (m_hasCounted && m_counted.is(summaryKey))
            return &m_counted;
        if (m_index.empty())
            return nullptr;
        const auto found = m_index.find(keyText(summaryKey));
        if (found == m_index.end())
            return nullptr;
        m_summaries.splice(m_summaries.end(), m_summaries, found->second);
        return m_last = &*found->second;
    }

    // Keeps the summary in place of any kept under its key, dropping the least recently used
    // while too many groups are kept.
    const Summary* keep(Summary&& summary)
    {
        if (const auto old = m_index.find(summary.key); old != m_index.end()) {
            m_kept -= old->second->groups.size() + 1;
            m_summaries.erase(old->second);
            m_index.erase(old);
        }
        m_kept += summary.groups.size() + 1;
        m_summaries.push_back(std::move(summary));
        m_index[m_summaries.back().key] = std::prev(m_summaries.end());
        while (m_kept > kMaxGroups && m_summaries.size() > 1) {
            m_kept -= m_summaries.front().groups.size() + 1;
            m_index.erase(m_summaries.front().key);
            m_summaries.pop_front();
        }
        return m_last = &m_summaries.back();
    }

    // The summary's parcels, counted without reading their sales (counted here, row by row:
    // SQLite leaves out a join that nothing reads only where the query is no aggregate).
    long long count(sqlite3_value** summaryKey)
    {
        sqlite3_stmt* query = prepared(m_count, "SELECT 1 FROM VW_RESUMO_PARCELAS WHERE Loj_Numero_Loja = ?1 "
                                                "AND Adm_Codigo_Admin = ?2 AND CDet_Numero_RV = ?3 AND Data_RV = ?4 "
                                                "AND Data_Pag_RV = ?5",
                                       summaryKey);
        long long parcels = 0;
        int rc;
        while ((rc = sqlite3_step(query)) == SQLITE_ROW)
            ++parcels;
        finish(query, rc);
        return parcels;
    }

    sqlite3_stmt* prepared(sqlite3_stmt*& query, const char* sql, sqlite3_value** summaryKey)
    {
        if (!query && sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &query, nullptr) != SQLITE_OK)
            throw Failure{std::string("summary_share: ") + sqlite3_errmsg(m_db), sqlite3_errcode(m_db)};
        sqlite3_reset(query);
        for (int i = 0; i < 5; ++i)
            sqlite3_bind_value(query, i + 1, summaryKey[i]);
        return query;
    }

    // Resets the query, failing with its error when it ended in one.
    void finish(sqlite3_stmt* query, int rc)
    {
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            const std::string message = sqlite3_errmsg(m_db);
            sqlite3_reset(query);
            throw Failure{message, rc};
        }
        sqlite3_reset(query);
    }

    // Hands each parcel of the summary to `take` as its group and sums, while it says so.
    template <typename Take>
    void read(sqlite3_value** summaryKey, Take take)
    {
        sqlite3_stmt* query = prepared(m_query,
                                       "SELECT data_transacao, data_pagamento, Numero_Parcela, Numero_Parcelas, Prod_Codigo, "
                                       "valor_bruto, valor_liquido FROM VW_RESUMO_PARCELAS WHERE Loj_Numero_Loja = ?1 "
                                       "AND Adm_Codigo_Admin = ?2 AND CDet_Numero_RV = ?3 AND Data_RV = ?4 AND Data_Pag_RV = ?5 "
                                       "AND Conc_Id IS NOT NULL",
                                       summaryKey);
        int rc;
        while ((rc = sqlite3_step(query)) == SQLITE_ROW) {
            GroupKey g;
            for (int i = 0; i < kKeySize; ++i)
                g[std::size_t(i)] = KeyValue::of(sqlite3_column_value(query, i));
            Sums s;
            s.count = 1;
            long long gross = 0;
            long long net = 0;
            if ((sqlite3_column_type(query, 5) != SQLITE_NULL && !cents::of(sqlite3_column_value(query, 5), gross))
                || (sqlite3_column_type(query, 6) != SQLITE_NULL && !cents::of(sqlite3_column_value(query, 6), net)))
                throw Failure{kOverflow};
            (gross > 0 ? s.grossUp : s.grossDown) = gross > 0 ? gross : -gross;
            (net > 0 ? s.netUp : s.netDown) = net > 0 ? net : -net;
            if (!take(g, s)) {
                rc = SQLITE_DONE;
                break;
            }
        }
        finish(query, rc);
    }

    static std::string keyText(sqlite3_value** summaryKey)
    {
        std::string key;
        key.reserve(96);
        for (int i = 0; i < 5; ++i) {
            const int type = sqlite3_value_type(summaryKey[i]);
            if (type == SQLITE_NULL) {
                key += '0';
            } else if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
                const double number = sqlite3_value_double(summaryKey[i]);
                key += '1';
                key.append(reinterpret_cast<const char*>(&number), sizeof number);
            } else {
                const int bytes = sqlite3_value_bytes(summaryKey[i]);
                key += '2';
                key.append(reinterpret_cast<const char*>(&bytes), sizeof bytes);
                key.append(static_cast<const char*>(sqlite3_value_blob(summaryKey[i])), std::size_t(bytes));
            }
        }
        return key;
    }

    sqlite3* m_db;
    sqlite3_stmt* m_count = nullptr;
    sqlite3_stmt* m_query = nullptr;
    std::list<Summary> m_summaries;
    std::unordered_map<std::string, std::list<Summary>::iterator> m_index;
    std::size_t m_kept = 0; // the groups kept, a summary only counted as one
    const Summary* m_last = nullptr;
    Summary m_counted; // the last summary only counted
    bool m_hasCounted = false;
};

void dropCache(void* cache)
{
    delete static_cast<Cache*>(cache);
}

// The amount's part, in cents, cut at the group's running weight.
long long part(long long amount, const Cut& c, bool gross)
{
    const auto pick = [&](const Sums& s) {
        const long long up = gross ? s.grossUp : s.netUp;
        const long long down = gross ? s.grossDown : s.netDown;
        return amount < 0 ? down : up;
    };
    const bool weighs = pick(c.all) > 0;
    const __int128 before = weighs ? pick(c.before) : c.before.count;
    const __int128 own = weighs ? pick(c.own) : c.own.count;
    const __int128 all = weighs ? pick(c.all) : c.all.count;
    const __int128 a = amount;
    return static_cast<long long>(cents::roundedQuotient(a * (before + own), all) - cents::roundedQuotient(a * before, all));
}

void summaryPart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const char* weight = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const bool gross = weight && std::strcmp(weight, "gross") == 0;
    if (!gross && !(weight && std::strcmp(weight, "net") == 0))
        return sqlite3_result_error(ctx, "summary_share: the weight is 'gross' or 'net'", -1);
    long long amount = 0;
    if (!cents::of(argv[0], amount))
        return sqlite3_result_error(ctx, kOverflow, -1);
    // A SQLite that keeps no cache for the statement (or no memory for it) gets one for the
    // call: slower, never wrong.
    std::unique_ptr<Cache> ofTheCall;
    auto* cache = static_cast<Cache*>(sqlite3_get_auxdata(ctx, kCacheId));
    if (!cache) {
        sqlite3_set_auxdata(ctx, kCacheId, new (std::nothrow) Cache(sqlite3_context_db_handle(ctx)), dropCache);
        cache = static_cast<Cache*>(sqlite3_get_auxdata(ctx, kCacheId));
    }
    if (!cache) {
        ofTheCall.reset(new (std::nothrow) Cache(sqlite3_context_db_handle(ctx)));
        if (!(cache = ofTheCall.get()))
            return sqlite3_result_error_nomem(ctx);
    }
    try {
        const Cut c = cache->cut(argv + 2, argv + 7, sqlite3_value_int64(argv[12]));
        if (c.all.count == 0)
            return sqlite3_result_null(ctx);
        sqlite3_result_int64(ctx, part(amount, c, gross));
    } catch (const Failure& f) {
        sqlite3_result_error(ctx, f.message.c_str(), -1);
        sqlite3_result_error_code(ctx, f.code);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    }
}

} // namespace

void registerSummaryShare(sqlite3* db)
{
    // Innocuous, so that a view may call it (the schema is not trusted): it writes nothing and
    // reads through a query that the connection's authorizer sees. Not deterministic: it
    // reads the database.
    sqlite3_create_function_v2(db, "summary_share", 13, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr, summaryPart, nullptr, nullptr, nullptr);
}

} // namespace dbengine
