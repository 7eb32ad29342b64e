// Sorting a recordset by one column, the way a grid's header click does, fast enough for a
// million rows: each row's cell becomes a 16-byte key read straight from the stored bytes
// (a number's bits turned to order as the numbers do, a date's digits, the first 8 bytes of
// a text folded as QString folds it to compare, or the rank of the text in a column of few
// distinct texts), the keys are sorted as whole numbers, and texts that tie on their first
// 8 bytes are sorted again by their next 8, and so on, run by run. The order is
// the one compareCells gives (Null first, numbers and dates by value, texts without regard
// to case), ties keeping the rows' order. Columns whose cells do not all fit one of those
// shapes are left to the general sort.

#include "platform/ado/RecordsetView.h"

#include <QChar>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace ado::view {

namespace {

using dbengine::ColumnType;
using dbengine::RawCell;

enum class Forma { Numero, Data, Texto };

// 16 bytes a row while the sort runs.
struct Chave {
    // Numero: the number's bits turned so that they order as the numbers do; Data: the
    // moment's digits; Texto: the first 8 bytes of the text folded to lower case, big-endian.
    std::uint64_t prefixo = 0;
    std::uint32_t posicao = 0; // the row's place before the sort: ties keep it
    bool valor = false;        // false: Null, which comes first
    bool inteiro = false;      // Texto: the whole folded text fits in the prefix
};

std::uint64_t ordemNumero(double numero)
{
    if (numero == 0)
        numero = 0; // -0 and 0 are one value
    std::uint64_t bits;
    std::memcpy(&bits, &numero, sizeof bits);
    return (bits & 0x8000000000000000ULL) ? ~bits : bits | 0x8000000000000000ULL;
}

bool digitos(const char* t, qsizetype inicio, qsizetype quantos, std::uint64_t& valor)
{
    for (qsizetype i = inicio; i < inicio + quantos; ++i) {
        if (t[i] < '0' || t[i] > '9')
            return false;
        valor = valor * 10 + std::uint64_t(t[i] - '0');
    }
    return true;
}

// "YYYY-MM-DD[( |T)HH:MM:SS[.fff...]]" as one number that orders the moments; false for any
// other text.
bool momento(const char* t, qsizetype n, std::uint64_t& valor)
{
    valor = 0;
    if (n < 10 || !digitos(t, 0, 4, valor) || t[4] != '-' || !digitos(t, 5, 2, valor) || t[7] != '-'
        || !digitos(t, 8, 2, valor))
        return false;
    if (n == 10) {
        valor *= 1000000000ULL;
        return true;
    }
    if (n < 19 || (t[10] != ' ' && t[10] != 'T') || !digitos(t, 11, 2, valor) || t[13] != ':'
        || !digitos(t, 14, 2, valor) || t[16] != ':' || !digitos(t, 17, 2, valor))
        return false;
    std::uint64_t milesimos = 0;
    if (n > 19) {
        if (t[19] != '.' || n == 20)
            return false;
        for (qsizetype i = 20; i < n; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return false;
            if (i < 23)
                milesimos = milesimos * 10 + std::uint64_t(t[i] - '0');
        }
        for (qsizetype i = std::min<qsizetype>(n, 23); i < 23; ++i)
            milesimos *= 10;
    }
    valor = valor * 1000 + milesimos;
    return true;
}

// The characters of a UTF-8 text, each folded as QString folds it to compare without
// regard to case. Bytes that are no UTF-8 stand for U+FFFD, as QString reads them.
class Dobrado {
public:
    Dobrado(const char* texto, qsizetype tamanho)
        : m_p(reinterpret_cast<const unsigned char*>(texto))
        , m_fim(m_p + tamanho)
    {
    }

    bool fim() const { return m_p == m_fim; }

    char32_t proximo()
    {
        const unsigned char c = *m_p++;
        if (c < 0x80)
            return c >= 'A' && c <= 'Z' ? char32_t(c + ('a' - 'A')) : char32_t(c);
        int seguintes = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
        char32_t cp = c >= 0xF0 ? (c & 0x07) : c >= 0xE0 ? (c & 0x0F) : (c & 0x1F);
        if (seguintes < 0 || c >= 0xF8 || m_fim - m_p < seguintes)
            return 0xFFFD;
        for (; seguintes > 0; --seguintes) {
            if ((*m_p & 0xC0) != 0x80)
                return 0xFFFD;
            cp = (cp << 6) | (*m_p++ & 0x3F);
        }
        return QChar::toCaseFolded(cp);
    }

private:
    const unsigned char* m_p;
    const unsigned char* m_fim;
};

// QString compares the folded texts by their UTF-16 code units: a character beyond U+FFFF
// counts as its two surrogates, which come before U+E000 to U+FFFF.

// Appends one UTF-16 code unit in the UTF-8 byte form, which keeps the units' order.
int unidade(std::uint32_t u, unsigned char* saida)
{
    if (u < 0x80) {
        saida[0] = static_cast<unsigned char>(u);
        return 1;
    }
    if (u < 0x800) {
        saida[0] = static_cast<unsigned char>(0xC0 | (u >> 6));
        saida[1] = static_cast<unsigned char>(0x80 | (u & 0x3F));
        return 2;
    }
    saida[0] = static_cast<unsigned char>(0xE0 | (u >> 12));
    saida[1] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
    saida[2] = static_cast<unsigned char>(0x80 | (u & 0x3F));
    return 3;
}

// Appends a character's code units so that the bytes order as the units do.
int unidades(char32_t cp, unsigned char* saida)
{
    if (cp < 0x10000)
        return unidade(cp, saida);
    const std::uint32_t resto = cp - 0x10000;
    const int n = unidade(0xD800 + (resto >> 10), saida);
    return n + unidade(0xDC00 + (resto & 0x3FF), saida + n);
}

// A character's weight in the order of its code units.
std::uint32_t peso(char32_t cp)
{
    if (cp < 0x10000)
        return std::uint32_t(cp) << 16;
    const std::uint32_t resto = cp - 0x10000;
    return ((0xD800 + (resto >> 10)) << 16) | (0xDC00 + (resto & 0x3FF));
}

// Bytes 8 * nivel to 8 * nivel + 7 of the folded text's units, big-endian, zero past its
// end: two texts that agree before these bytes and differ in them are in their order; two
// that end within them are equal when they agree.
void prefixoTexto(const char* texto, qsizetype tamanho, int nivel, Chave& chave)
{
    const int inicio = 8 * nivel;
    unsigned char janela[8] = {};
    unsigned char bytes[6];
    int emitidos = 0;
    Dobrado d(texto, tamanho);
    while (!d.fim() && emitidos < inicio + 8) {
        const int n = unidades(d.proximo(), bytes);
        for (int i = 0; i < n; ++i, ++emitidos)
            if (emitidos >= inicio && emitidos < inicio + 8)
                janela[emitidos - inicio] = bytes[i];
    }
    chave.inteiro = d.fim() && emitidos <= inicio + 8;
    std::uint64_t p = 0;
    for (const unsigned char b : janela)
        p = (p << 8) | b;
    chave.prefixo = p;
}

// Two texts without regard to case, character by character: byte by byte while both are
// plain ASCII, by their folded characters from the first other byte on.
int comparaTexto(const char* a, qsizetype na, const char* b, qsizetype nb)
{
    qsizetype i = 0;
    for (const qsizetype n = std::min(na, nb); i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca >= 0x80 || cb >= 0x80)
            break;
        const unsigned char fa = ca >= 'A' && ca <= 'Z' ? ca + ('a' - 'A') : ca;
        const unsigned char fb = cb >= 'A' && cb <= 'Z' ? cb + ('a' - 'A') : cb;
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    Dobrado da(a + i, na - i);
    Dobrado db(b + i, nb - i);
    while (!da.fim() && !db.fim()) {
        const std::uint32_t pa = peso(da.proximo());
        const std::uint32_t pb = peso(db.proximo());
        if (pa != pb)
            return pa < pb ? -1 : 1;
    }
    return da.fim() == db.fim() ? 0 : (da.fim() ? -1 : 1);
}

// A column of few distinct texts (names, codes, statuses) is ordered once per distinct text:
// each row's key becomes its text's rank, so the rows sort as whole numbers without a
// single text comparison. A column whose texts are mostly distinct keeps the prefixes.
void ordenaDistintos(std::vector<Chave>& chaves, const std::vector<int>& rows, const dbengine::ResultSet& source, int column)
{
    const std::size_t limite = std::max<std::size_t>(64, chaves.size() / 8);
    std::unordered_map<std::string_view, std::uint32_t> indice;
    std::vector<std::string_view> distintos;
    std::vector<std::uint32_t> grupos(chaves.size());
    for (std::size_t i = 0; i < chaves.size(); ++i) {
        if (!chaves[i].valor)
            continue;
        const RawCell celula = source.raw(rows[i], column);
        const std::string_view texto(celula.text, std::size_t(celula.length));
        const auto [it, novo] = indice.try_emplace(texto, std::uint32_t(distintos.size()));
        if (novo) {
            if (distintos.size() == limite)
                return;
            distintos.push_back(texto);
        }
        grupos[i] = it->second;
    }
    std::vector<std::uint32_t> ordem(distintos.size());
    for (std::uint32_t g = 0; g < ordem.size(); ++g)
        ordem[g] = g;
    std::sort(ordem.begin(), ordem.end(), [&](std::uint32_t a, std::uint32_t b) {
        return comparaTexto(distintos[a].data(), qsizetype(distintos[a].size()), distintos[b].data(),
                            qsizetype(distintos[b].size())) < 0;
    });
    // Texts equal without regard to case share their rank.
    std::vector<std::uint64_t> posto(distintos.size());
    std::uint64_t atual = 0;
    for (std::size_t k = 0; k < ordem.size(); ++k) {
        if (k > 0 && comparaTexto(distintos[ordem[k - 1]].data(), qsizetype(distintos[ordem[k - 1]].size()),
                                  distintos[ordem[k]].data(), qsizetype(distintos[ordem[k]].size())) != 0)
            ++atual;
        posto[ordem[k]] = atual;
    }
    for (std::size_t i = 0; i < chaves.size(); ++i) {
        if (!chaves[i].valor)
            continue;
        chaves[i].prefixo = posto[grupos[i]];
        chaves[i].inteiro = true;
    }
}

} // namespace

bool sortByOneKey(std::vector<int>& rows, const dbengine::ResultSet& source, int column, bool descending)
{
    Forma forma;
    switch (source.columns()[std::size_t(column)].type) {
    case ColumnType::Integer:
    case ColumnType::Decimal:
    case ColumnType::Double: forma = Forma::Numero; break;
    case ColumnType::DateTime: forma = Forma::Data; break;
    case ColumnType::Text: forma = Forma::Texto; break;
    default: return false;
    }

    std::vector<Chave> chaves(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Chave& chave = chaves[i];
        chave.posicao = std::uint32_t(i);
        const RawCell celula = source.raw(rows[i], column);
        if (celula.kind == RawCell::Kind::Null)
            continue;
        chave.valor = true;
        switch (forma) {
        case Forma::Numero:
            if (celula.kind == RawCell::Kind::Integer)
                chave.prefixo = ordemNumero(double(celula.integer));
            else if (celula.kind == RawCell::Kind::Real && !std::isnan(celula.real))
                chave.prefixo = ordemNumero(celula.real);
            else
                return false;
            break;
        case Forma::Data:
            if (celula.kind != RawCell::Kind::Text || !momento(celula.text, celula.length, chave.prefixo))
                return false;
            break;
        case Forma::Texto:
            if (celula.kind != RawCell::Kind::Text)
                return false;
            prefixoTexto(celula.text, celula.length, 0, chave);
            break;
        }
    }

    if (forma == Forma::Texto)
        ordenaDistintos(chaves, rows, source, column);

    // Nulls come first (last when descending), in their order; the other keys sort as whole
    // numbers, the prefix turned over when descending, ties by their place.
    std::vector<std::uint32_t> nulos;
    std::size_t comValor = 0;
    for (const Chave& chave : chaves) {
        if (chave.valor)
            chaves[comValor++] = chave;
        else
            nulos.push_back(chave.posicao);
    }
    chaves.resize(comValor);
    const auto ordena = [descending](std::vector<Chave>::iterator de, std::vector<Chave>::iterator ate) {
        if (descending)
            for (auto it = de; it != ate; ++it)
                it->prefixo = ~it->prefixo;
        std::sort(de, ate, [](const Chave& a, const Chave& b) {
            return a.prefixo != b.prefixo ? a.prefixo < b.prefixo : a.posicao < b.posicao;
        });
        if (descending)
            for (auto it = de; it != ate; ++it)
                it->prefixo = ~it->prefixo;
    };
    ordena(chaves.begin(), chaves.end());

    // Texts that tie on their bytes so far are ordered again by their next 8 bytes, run by
    // run, until every run has ended or holds texts that are equal.
    if (forma == Forma::Texto) {
        struct Trecho {
            std::size_t de, ate;
            int nivel;
        };
        std::vector<Trecho> pendentes{{0, chaves.size(), 0}};
        while (!pendentes.empty()) {
            const Trecho t = pendentes.back();
            pendentes.pop_back();
            for (std::size_t i = t.de; i < t.ate;) {
                std::size_t j = i + 1;
                bool inteiros = chaves[i].inteiro;
                while (j < t.ate && chaves[j].prefixo == chaves[i].prefixo) {
                    inteiros = inteiros && chaves[j].inteiro;
                    ++j;
                }
                if (j - i > 1 && !inteiros) {
                    for (std::size_t k = i; k < j; ++k) {
                        const RawCell celula = source.raw(rows[chaves[k].posicao], column);
                        prefixoTexto(celula.text, celula.length, t.nivel + 1, chaves[k]);
                    }
                    ordena(chaves.begin() + std::ptrdiff_t(i), chaves.begin() + std::ptrdiff_t(j));
                    pendentes.push_back({i, j, t.nivel + 1});
                }
                i = j;
            }
        }
    }

    std::vector<int> ordenadas;
    ordenadas.reserve(rows.size());
    if (!descending)
        for (const std::uint32_t p : nulos)
            ordenadas.push_back(rows[p]);
    for (const Chave& chave : chaves)
        ordenadas.push_back(rows[chave.posicao]);
    if (descending)
        for (const std::uint32_t p : nulos)
            ordenadas.push_back(rows[p]);
    rows.swap(ordenadas);
    return true;
}

} // namespace ado::view
