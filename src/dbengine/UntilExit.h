#pragma once

#include <atomic>

namespace dbengine {

// A process-wide object of the engine (the idle connections, the kept blocks, the hooks)
// that the destructors of the program's own static objects may still reach at exit: a
// recordset kept in a global gives its connection back, a result its blocks, after the
// engine's objects made during the run were destroyed (the last made go first). The object
// is made at its first use and destroyed at exit like any static; from then on get() is
// null and the late caller does without it (closes its connection, frees its block).
//
//   Idle* pool = UntilExit<Idle>::get();
//   if (!pool)
//       return; // the program is ending
template <typename T>
class UntilExit {
public:
    static T* get()
    {
        if (s_gone.load(std::memory_order_acquire))
            return nullptr;
        static Holder holder;
        return &holder.value;
    }

private:
    struct Holder {
        T value;
        ~Holder() { s_gone.store(true, std::memory_order_release); } // before value goes
    };

    // Destroyed by nothing (trivially): it can be read until the process ends.
    static constinit inline std::atomic<bool> s_gone{false};
};

} // namespace dbengine
