// Sorting a recordset by one column, the way a grid's header click does, fast enough for a
// million rows: each row's cell becomes a small key read straight from the stored bytes
// (a number, a date's digits, the first bytes of a text folded to lower case), the keys
// are sorted, and only texts that tie on their first bytes are compared in full. The order
// is the one compareCells gives (Null first, numbers and dates by value, texts without
// regard to case), ties keeping the rows' order. Columns whose cells do not all fit one
// of those shapes are left to the general sort.

#include "platform/ado/RecordsetView.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace ado::view {

namespace {

using dbengine::ColumnType;
using dbengine::RawCell;

enum class Forma { Numero, Data, Texto };

// 32 bytes a row while the sort runs.
struct Chave {
    // Numero: the number's bits turned so that they order as the numbers do; Data: the
    // moment's digits; Texto: the first 8 bytes folded to lower case, big-endian.
    std::uint64_t prefixo = 0;
    const char* texto = nullptr;
    std::uint32_t tamanho = 0;
    std::uint32_t posicao = 0; // the row's place before the sort: ties keep it
    bool valor = false;        // false: Null, first
    bool prefixoAscii = false; // the text's first bytes are plain ASCII, so the prefix orders it
};

std::uint64_t ordemNumero(double numero)
{
    if (numero == 0)
        numero = 0; // -0 and 0 are one value
    std::uint64_t bits;
    std::memcpy(&bits, &numero, sizeof bits);
    return (bits & 0x8000000000000000ULL) ? ~bits : bits | 0x8000000000000000ULL;
}

char minuscula(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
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

void prefixoTexto(Chave& chave)
{
    chave.prefixoAscii = true;
    std::uint64_t p = 0;
    for (std::uint32_t i = 0; i < 8; ++i) {
        unsigned char c = 0;
        if (i < chave.tamanho) {
            c = static_cast<unsigned char>(chave.texto[i]);
            if (c >= 0x80) {
                chave.prefixoAscii = false;
                return;
            }
            c = static_cast<unsigned char>(minuscula(char(c)));
        }
        p = (p << 8) | c;
    }
    chave.prefixo = p;
}

// Two texts without regard to case: byte by byte while both are plain ASCII, as QString
// would compare them; from the first other byte on, QString itself decides.
int comparaTexto(const Chave& a, const Chave& b)
{
    const std::uint32_t n = std::min(a.tamanho, b.tamanho);
    for (std::uint32_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a.texto[i]);
        const auto cb = static_cast<unsigned char>(b.texto[i]);
        if (ca >= 0x80 || cb >= 0x80)
            return QString::compare(QString::fromUtf8(a.texto, a.tamanho), QString::fromUtf8(b.texto, b.tamanho),
                                    Qt::CaseInsensitive);
        const char fa = minuscula(char(ca));
        const char fb = minuscula(char(cb));
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    return a.tamanho == b.tamanho ? 0 : (a.tamanho < b.tamanho ? -1 : 1);
}

int compara(Forma forma, const Chave& a, const Chave& b)
{
    if (!a.valor || !b.valor)
        return a.valor == b.valor ? 0 : (a.valor ? 1 : -1);
    if (forma != Forma::Texto)
        return a.prefixo < b.prefixo ? -1 : (b.prefixo < a.prefixo ? 1 : 0);
    if (a.prefixoAscii && b.prefixoAscii) {
        if (a.prefixo != b.prefixo)
            return a.prefixo < b.prefixo ? -1 : 1;
        if (a.tamanho <= 8 && b.tamanho <= 8)
            return a.tamanho == b.tamanho ? 0 : (a.tamanho < b.tamanho ? -1 : 1);
    }
    return comparaTexto(a, b);
}

} // namespace

bool sortByOneKey(std::vector<int>& rows, const dbengine::ResultSet& source, int column, bool descending)
{
    const ColumnType tipo = source.columns()[std::size_t(column)].type;
    Forma forma;
    switch (tipo) {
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
            chave.texto = celula.text;
            chave.tamanho = std::uint32_t(celula.length);
            prefixoTexto(chave);
            break;
        }
    }

    std::sort(chaves.begin(), chaves.end(), [forma, descending](const Chave& a, const Chave& b) {
        const int c = compara(forma, a, b);
        if (c != 0)
            return descending ? c > 0 : c < 0;
        return a.posicao < b.posicao;
    });
    std::vector<int> ordenadas(rows.size());
    for (std::size_t i = 0; i < chaves.size(); ++i)
        ordenadas[i] = rows[chaves[i].posicao];
    rows.swap(ordenadas);
    return true;
}

} // namespace ado::view
