#include "dbengine/FailureHook.h"

#include <QHash>
#include <atomic>
#include <mutex>

namespace dbengine {

namespace {

struct Pending {
    std::mutex mutex;
    QHash<QString, int> calls; // by upper-case name
    std::atomic<bool> any{false}; // spares every call the lock while no test set one
};

Pending& pending()
{
    static Pending p;
    return p;
}

} // namespace

void FailureHook::failNext(const QString& procedure, int calls)
{
    Pending& p = pending();
    std::lock_guard lock(p.mutex);
    p.calls[procedure.trimmed().section(u'.', -1).toUpper()] += calls;
    p.any = true;
}

void FailureHook::clear()
{
    Pending& p = pending();
    std::lock_guard lock(p.mutex);
    p.calls.clear();
    p.any = false;
}

std::optional<QString> FailureHook::take(const QString& procedure)
{
    Pending& p = pending();
    if (!p.any)
        return std::nullopt;
    std::lock_guard lock(p.mutex);
    const auto found = p.calls.find(procedure.toUpper());
    if (found == p.calls.end())
        return std::nullopt;
    if (--*found <= 0)
        p.calls.erase(found);
    p.any = !p.calls.isEmpty();
    return QStringLiteral("Falha provocada pelo teste em %1.").arg(procedure);
}

} // namespace dbengine
