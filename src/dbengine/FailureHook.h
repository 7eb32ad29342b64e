#pragma once

#include <QString>
#include <optional>

namespace dbengine {

// For tests only: makes a named procedure fail on its next call(s), so that a test can
// prove that a writer failing at any one of its steps leaves the database as it was. The
// procedure runs its statements, then fails. It counts in every dialect, on every
// connection of the process, and when another procedure calls it. Nothing in SQL text
// reaches it.
class FailureHook {
public:
    enum class Kind {
        // A refusal (native number 50000) with the text "Falha provocada pelo teste em
        // <name>.", which undoes the whole call.
        Refusal,
        // A full disk, as SQLite reports it: the database undoes the whole transaction the
        // call ran in, not only the call (for a call inside a caller's transaction).
        DiskFull,
    };
    struct Failure {
        Kind kind;
        QString text; // the refusal's
    };

    static void failNext(const QString& procedure, int calls = 1, Kind kind = Kind::Refusal);
    static void clear();

    // The failure due when a call of `procedure` must fail now (one pending failure taken).
    static std::optional<Failure> take(const QString& procedure);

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
