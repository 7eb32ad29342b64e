#pragma once

#include "generator/Acaso.h"

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;

namespace volume {

// The generated business as the steps of the generator share it: its registers and its
// calendar. Days are Julian day numbers.
struct Produto {
    const char* codigo;
    const char* nome;
    bool tarifa;         // service product: its revenue is the fee
    int diasPagamento;   // days from the sale to the administrator's payment
    int taxaPorMil;      // the administrator's fee, per thousand
    qint64 minimo;       // sale values, in cents
    qint64 maximo;
    bool parcelado;      // sold on the instalment plan too
};

struct Administradora {
    const char* codigo;
    const char* nome;
    int peso;            // its share of the sales
    std::vector<int> produtos;
    int banco;
    const char* bin;     // first digits of its cards
    char resto;          // instalment that takes the remainder: 'P' first, 'U' last
    bool alugaPos;       // rents POS terminals to the stores
    int horaCorte;       // cut-off of its accounting day, HHMM: later sales are booked on the next
};

// The fixed holidays of every year: days without accounting, as Sundays.
struct Feriado {
    int mes, dia;
    const char* nome;
};
extern const std::array<Feriado, 8> kFeriados;

struct Loja {
    int numero;
    std::string nome;
    int superior;        // 0: none
    bool tef;
    bool ativa;
};

struct Negocio {
    std::vector<Produto> produtos;
    std::vector<Administradora> administradoras;
    std::vector<Loja> lojas;
    int pesoTotal = 0;
    int primeiroDia = 0; // first day of sales
    int ultimoDia = 0;   // last day of sales: what lies after it has not happened yet

    // "YYYY-MM-DD 00:00:00" of a day from the year before the sales to two years after;
    // throws std::out_of_range outside.
    const char* dia(int juliano) const;
    // "YYYY-MM-DD HH:MM:SS".
    std::string momento(int juliano, int segundos) const;
    void montaCalendario(int primeiro, int ultimo);

    // The processed files: per day three of each administrator (sales, financial, bank)
    // and one per store (its own) and per TEF store (the terminals').
    int arquivosPorDia() const { return int(3 * administradoras.size() + 2 * lojas.size()); }
    qint64 arquivoAdministradora(int juliano, int adm, int tipo) const
    {
        return 1 + qint64(juliano - primeiroDia) * arquivosPorDia() + adm * 3 + tipo;
    }
    qint64 arquivoLoja(int juliano, int loja, bool tef) const
    {
        return 1 + qint64(juliano - primeiroDia) * arquivosPorDia() + qint64(3 * administradoras.size())
               + (tef ? qint64(lojas.size()) : 0) + loja;
    }
    bool noPeriodo(int juliano) const { return juliano >= primeiroDia && juliano <= ultimoDia; }
    // The accounting day of a sale made at that second of the day through the administrator:
    // the day itself, or the next one after its cut-off; a Sunday or a holiday has no
    // accounting, and its sales go to the next day that has.
    int diaContabil(int juliano, int segundos, const Administradora& adm) const;

private:
    int m_base = 0;
    std::vector<std::array<char, 20>> m_dias;
};

inline bool igual(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

// printf into a text.
std::string formata(const char* formato, ...) __attribute__((format(printf, 1, 2)));

// The registers, sized to the volume: returns the business that the movements use.
Negocio montaNegocio(qint64 transacoes, int primeiroDia, int ultimoDia);
// Writes the registers; returns the rows written.
qint64 gravaCadastros(sqlite3* db, const Negocio& negocio, Acaso& acaso);
// Writes the movements; returns the rows written. `progresso` is called after each day.
qint64 gravaMovimento(sqlite3* db, const Negocio& negocio, qint64 transacoes, Acaso& acaso,
                      const std::function<void(qint64, qint64)>& progresso);

} // namespace volume
