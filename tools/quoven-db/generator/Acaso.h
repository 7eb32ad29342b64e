#pragma once

#include <QtGlobal>

namespace volume {

// The generator's source of chance: a small deterministic generator (splitmix64), so that
// one seed gives the same business on every machine and build.
class Acaso {
public:
    explicit Acaso(quint64 semente) : m_estado(semente * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

    quint64 proximo()
    {
        quint64 z = (m_estado += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number from 0 to n - 1.
    int abaixo(int n) { return int(((proximo() >> 32) * quint64(n)) >> 32); }
    int entre(int de, int ate) { return de + abaixo(ate - de + 1); }
    // True with the chance of `porMil` in a thousand.
    bool chance(int porMil) { return abaixo(1000) < porMil; }

private:
    quint64 m_estado;
};

} // namespace volume
