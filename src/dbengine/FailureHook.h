#pragma once

#include <QString>
#include <optional>

namespace dbengine {

// For tests only: makes a named procedure fail on its next call(s), so that a test can
// prove that a writer failing at any one of its steps leaves the database as it was. The
// procedure runs its statements, then fails as a refusal (native number 50000) with the
// text "Falha provocada pelo teste em <name>.", which undoes the whole call. It counts in
// every dialect, on every connection of the process, and when another procedure calls it.
// Nothing in SQL text reaches it.
class FailureHook {
public:
    static void failNext(const QString& procedure, int calls = 1);
    static void clear();

    // The refusal text when a call of `procedure` must fail now (one pending failure taken).
    static std::optional<QString> take(const QString& procedure);

    // Clears the pending failures when it goes out of scope.
    class Scope {
    public:
        Scope() = default;
        ~Scope() { clear(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
};

} // namespace dbengine
