/*
 * Keeps a process-wide table, guarded by a mutex, of how many coming calls of each procedure must
 * fail and in what way: failNext adds to a name's count, take uses one up and drops the name at
 * zero, and clear empties it all.
 */
#include "dbengine/FailureHook.h"

#include <QHash>
#include <atomic>
#include <mutex>

namespace dbengine {

namespace {

struct Due {
    int calls = 0;
    FailureHook::Kind kind = FailureHook::Kind::Refusal;
};

struct Pending {
    std::mutex mutex;
    QHash<QString, Due> calls; // by upper-case name
    std::atomic<bool> any{false}; // spares every call the lock while no test set one
};

Pending& pending()
{
    static Pending p;
    return p;
}

} // namespace

void FailureHook::failNext(const QString& procedure, int calls, Kind kind)
{
    Pending& p = pending();
    std::lock_guard lock(p.mutex);
    // The key is only the part after the last dot, trimmed and upper-cased, so "dbo.Save" and "
    // SAVE" add to the same count.
    Due& due = p.calls[procedure.trimmed().section(u'.', -1).toUpper()];
    due.calls += calls;
    due.kind = kind;
    p.any = true;
}

void FailureHook::clear()
{
    Pending& p = pending();
    std::lock_guard lock(p.mutex);
    p.calls.clear();
    p.any = false;
}

std::optional<FailureHook::Failure> FailureHook::take(const QString& procedure)
{
    Pending& p = pending();
    // The flag is read without the lock, so with nothing pending a call returns at once.
    if (!p.any)
        return std::nullopt;
    std::lock_guard lock(p.mutex);
    const auto found = p.calls.find(procedure.toUpper());
    if (found == p.calls.end())
        return std::nullopt;
    const Kind kind = found->kind;
    if (--found->calls <= 0)
        p.calls.erase(found);
    p.any = !p.calls.isEmpty();
    return Failure{kind, QStringLiteral("Falha provocada pelo teste em %1.").arg(procedure)};
}

} // namespace dbengine
