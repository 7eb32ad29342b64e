/*
 * Converts numbers, dates and values to text with a decimal comma, a dot for thousands, Portuguese
 * month and weekday names and the R$ sign, and reads such text back. A number pattern is split by
 * secoes into positive, negative and zero sections; leSecao turns a section into placeholder and
 * literal items, and formataSecao fills them from decimalArredondado, which rounds on the number's
 * 15-digit text. formatDate cuts a date pattern into letter runs and literals and renders each,
 * while the two fixed command patterns go to a direct writer. paraNumero and valorDecimal read
 * numbers strictly, numeroInicial reads them leniently, and paraData reads dates and times. The
 * only shared state is constant: the name tables and the function-local static regular
 * expressions.
 */
#include "shell/regional/Regional.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <cmath>
#include <vector>

namespace regional {

namespace {

// In output the comma is the decimal mark and the dot groups thousands; inside a number pattern
// the roles are reversed, with the dot marking decimals and the comma grouping.
constexpr QChar kVirgula = u',';
constexpr QChar kPonto = u'.';

// Indexed by month minus one; nomeMes checks the range 1 to 12 before indexing.
const std::array<const char16_t*, 12> kMeses = {
    u"janeiro", u"fevereiro", u"março", u"abril", u"maio", u"junho",
    u"julho", u"agosto", u"setembro", u"outubro", u"novembro", u"dezembro",
};
const std::array<const char16_t*, 12> kMesesAbrev = {
    u"jan", u"fev", u"mar", u"abr", u"mai", u"jun", u"jul", u"ago", u"set", u"out", u"nov", u"dez",
};
// Indexed by weekday minus one with Sunday as 1, the numbering formatDate derives from Qt's
// Monday-first count.
const std::array<const char16_t*, 7> kDias = {
    u"domingo", u"segunda-feira", u"terça-feira", u"quarta-feira", u"quinta-feira", u"sexta-feira", u"sábado",
};
const std::array<const char16_t*, 7> kDiasAbrev = {u"dom", u"seg", u"ter", u"qua", u"qui", u"sex", u"sáb"};

// The decimal digits of a non-negative number rounded to a number of decimals, a half away
// from zero. Rounding works on the number's 15 significant digits, as its text shows them,
// so 1,005 rounds to 1,01 although its binary value lies a hair below.
struct Decimal {
    QString inteiro; // at least "0"
    QString fracao;  // exactly the number of decimals asked
};

// Works on text, not on the binary value: the number is printed with 15 significant digits, the
// exponent gives how many digits lie left of the point, and the digit just past the last kept one
// decides the rounding. Zero, negatives, NaN and infinities all give "0" with zero decimals, so
// callers pass the magnitude.
Decimal decimalArredondado(double valor, int decimais)
{
    // A negative count acts as 0 decimals, and anything above 30 is cut to 30.
    decimais = std::clamp(decimais, 0, 30);
    if (!(valor > 0) || !std::isfinite(valor))
        return {QStringLiteral("0"), QString(decimais, u'0')};
    const QString e = QString::number(valor, 'e', 14); // d.ddddddddddddddde±XX
    const qsizetype marca = e.indexOf(u'e');
    QString digitos = e.left(marca);
    digitos.remove(kPonto);
    int ponto = e.mid(marca + 1).toInt() + 1; // digits left of the decimal point
    // A value below 1 gets leading zeros so that its integer part is a single "0": 0,005 has
    // exponent -3, so ponto is -2, three zeros go in front giving 000500…, and ponto becomes 1.
    if (ponto <= 0) {
        digitos.prepend(QString(1 - ponto, u'0'));
        ponto = 1;
    }
    const int manter = ponto + decimais;
    // Zeros pad the digits so that the rounding digit at index manter always exists, as for 1E20
    // or for many decimals.
    if (digitos.size() < manter + 1)
        digitos.append(QString(manter + 1 - digitos.size(), u'0'));
    const bool sobe = digitos.at(manter) >= u'5';
    digitos.truncate(manter);
    // A carry walks left turning 9s into 0s; if it runs off the front, a new leading 1 appears and
    // the integer part grows by one digit. For example, 9,995 to 2 decimals keeps 999, carries to
    // 000, then becomes 1000 with ponto 2, read as 10,00.
    if (sobe) {
        int i = manter - 1;
        while (i >= 0 && digitos.at(i) == u'9')
            digitos[i--] = u'0';
        if (i < 0) {
            digitos.prepend(u'1');
            ++ponto;
        } else {
            digitos[i] = QChar(digitos.at(i).unicode() + 1);
        }
    }
    QString inteiro = digitos.left(ponto);
    // Strips leading zeros left by padding but keeps one "0", so inteiro is never empty.
    while (inteiro.size() > 1 && inteiro.at(0) == u'0')
        inteiro.remove(0, 1);
    return {inteiro, digitos.mid(ponto)};
}

// Callers run this on the rounded digits to spot a value that rounds away to nothing, so that no
// minus sign or negative section is shown for it.
bool soZeros(const Decimal& d)
{
    for (QChar c : d.inteiro + d.fracao)
        if (c != u'0')
            return false;
    return true;
}

// Puts the output grouping dot before each run of three digits counted from the right: 1234567
// gives 1.234.567.
QString agrupa(const QString& digitos)
{
    QString saida;
    const qsizetype n = digitos.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            saida.append(kPonto);
        saida.append(digitos.at(i));
    }
    return saida;
}

// One section of a number pattern.
struct Item {
    // Zero and Cerquilha are digit placeholders: "0" always shows a digit, "#" only a needed one.
    // Ponto is the pattern's decimal point, and Literal carries its text in texto.
    enum Tipo { Zero, Cerquilha, Ponto, Literal, Porcento } tipo;
    QString texto;
};

// agrupa is set when the integer part groups thousands, and porcento when a "%" anywhere makes the
// value be multiplied by 100.
struct Secao {
    std::vector<Item> itens;
    bool agrupa = false;
    bool porcento = false;
};

// Splits a pattern at the ";" that stand outside quotes and escapes.
QStringList secoes(const QString& padrao)
{
    QStringList partes;
    QString atual;
    bool aspas = false;
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        const QChar c = padrao.at(i);
        // Quote marks toggle the state and stay in the text, as escapes do, because leSecao reads
        // them again.
        if (c == u'"')
            aspas = !aspas;
        // An escaped ";" is kept together with its backslash and so never splits a section.
        if (!aspas && c == u'\\' && i + 1 < padrao.size()) {
            atual.append(c).append(padrao.at(++i));
            continue;
        }
        if (!aspas && c == u';') {
            partes.append(atual);
            atual.clear();
            continue;
        }
        atual.append(c);
    }
    // The last part is always appended, so a pattern without ";" yields one section, and a
    // trailing ";" yields an empty one that formatNumber treats as absent.
    partes.append(atual);
    return partes;
}

bool ehMarcador(const Item& item)
{
    return item.tipo == Item::Zero || item.tipo == Item::Cerquilha;
}

// Only the first "." is the decimal point; later dots, and any "," after the point, fall through
// to the last branch and print as themselves.
Secao leSecao(const QString& texto)
{
    Secao secao;
    std::vector<Item>& itens = secao.itens;
    bool temPonto = false;
    std::vector<qsizetype> virgulas; // positions in itens where a "," stood in the integer part
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // An unclosed quote takes the rest of the section as literal text.
        if (c == u'"') {
            const qsizetype fim = texto.indexOf(u'"', i + 1);
            const qsizetype ate = fim < 0 ? texto.size() : fim;
            itens.push_back({Item::Literal, texto.mid(i + 1, ate - i - 1)});
            i = ate;
        } else if (c == u'\\' && i + 1 < texto.size()) {
            itens.push_back({Item::Literal, texto.mid(++i, 1)});
        } else if (c == u'0') {
            itens.push_back({Item::Zero, {}});
        } else if (c == u'#') {
            itens.push_back({Item::Cerquilha, {}});
        } else if (c == kPonto && !temPonto) {
            temPonto = true;
            itens.push_back({Item::Ponto, {}});
        } else if (c == kVirgula && !temPonto) {
            // A comma adds no item; only the index where it stood is kept, to be judged once the
            // whole section is read. In "#,##0" the comma is recorded at index 1, between two "#",
            // so agrupa is set; in "0," it lies past the last item and is ignored.
            virgulas.push_back(qsizetype(itens.size()));
        } else if (c == u'%') {
            secao.porcento = true;
            itens.push_back({Item::Porcento, {}});
        } else {
            itens.push_back({Item::Literal, QString(c)});
        }
    }
    // A "," between two digit placeholders groups thousands; elsewhere it is dropped.
    for (qsizetype pos : virgulas)
        if (pos > 0 && pos < qsizetype(itens.size()) && ehMarcador(itens[std::size_t(pos - 1)])
            && ehMarcador(itens[std::size_t(pos)]))
            secao.agrupa = true;
    return secao;
}

// Takes a magnitude and sets *zero when the rounded digits are all zeros; adding a sign is the
// caller's job.
QString formataSecao(double valorAbsoluto, const Secao& secao, bool* zero = nullptr)
{
    const auto& itens = secao.itens;
    std::size_t ponto = itens.size();
    for (std::size_t i = 0; i < itens.size(); ++i)
        if (itens[i].tipo == Item::Ponto)
            ponto = i;

    // maxDecimais counts the placeholders after the point, and minDecimais is the position of the
    // last "0" among them. "0.0#0#" gives 4 and 3, so 1,5 shows as 1,500 and 1,23456 as 1,2346.
    int maxDecimais = 0;
    int minDecimais = 0;
    for (std::size_t i = ponto; i < itens.size(); ++i) {
        if (!ehMarcador(itens[i]))
            continue;
        ++maxDecimais;
        if (itens[i].tipo == Item::Zero)
            minDecimais = maxDecimais;
    }
    int zerosInteiros = 0;
    std::vector<std::size_t> marcadoresInteiros;
    for (std::size_t i = 0; i < ponto; ++i) {
        if (!ehMarcador(itens[i]))
            continue;
        marcadoresInteiros.push_back(i);
        if (itens[i].tipo == Item::Zero)
            ++zerosInteiros;
    }

    const Decimal d = decimalArredondado(secao.porcento ? valorAbsoluto * 100 : valorAbsoluto, maxDecimais);
    if (zero)
        *zero = soZeros(d);
    QString fracao = d.fracao;
    while (fracao.size() > minDecimais && fracao.endsWith(u'0'))
        fracao.chop(1);
    // With no "0" among the integer placeholders, a zero integer part vanishes: "#.00" shows 0,5
    // as ",50".
    QString inteiro = (d.inteiro == QLatin1String("0") && zerosInteiros == 0) ? QString() : d.inteiro;
    // Each integer "0" forces a digit: "000" shows 7 as 007.
    if (inteiro.size() < zerosInteiros)
        inteiro.prepend(QString(zerosInteiros - inteiro.size(), u'0'));
    // The grouping dots become characters of inteiro, so they fill placeholders like digits. With
    // "#,##0" and 1234, the placeholders from the right take 4, 3 and 2, and the leftmost "#"
    // takes "1.", giving "1.234".
    if (secao.agrupa)
        inteiro = agrupa(inteiro);

    // The integer digits fill the placeholders from the right; the leftmost one takes all
    // that remain. Literals between placeholders stand where the pattern puts them.
    std::vector<QString> saidaInteira(ponto);
    qsizetype resta = inteiro.size();
    for (std::size_t k = marcadoresInteiros.size(); k-- > 0;) {
        const std::size_t i = marcadoresInteiros[k];
        if (k == 0) {
            saidaInteira[i] = inteiro.left(resta);
            resta = 0;
        } else if (resta > 0) {
            saidaInteira[i] = inteiro.mid(--resta, 1);
        }
    }
    QString saida;
    for (std::size_t i = 0; i < ponto; ++i) {
        if (ehMarcador(itens[i]))
            saida += saidaInteira[i];
        else
            saida += itens[i].tipo == Item::Porcento ? QStringLiteral("%") : itens[i].texto;
    }
    // A section with no integer placeholder, such as ".00", still shows the integer digits, placed
    // after the integer-part literals.
    if (marcadoresInteiros.empty())
        saida += inteiro;
    // The decimal placeholders take the kept decimals in order; those past fracao's length print
    // nothing, which is how a trailing "#" drops a zero.
    qsizetype proximo = 0;
    for (std::size_t i = ponto; i < itens.size(); ++i) {
        switch (itens[i].tipo) {
        // The pattern's point prints as the output comma.
        case Item::Ponto: saida += kVirgula; break;
        case Item::Zero:
        case Item::Cerquilha:
            if (proximo < fracao.size())
                saida += fracao.at(proximo++);
            break;
        case Item::Porcento: saida += u'%'; break;
        case Item::Literal: saida += itens[i].texto; break;
        }
    }
    return saida;
}

// Turns a pattern written with local marks (comma for decimals, dot for grouping) into the syntax
// leSecao reads, so "#.##0,00" becomes "#,##0.00". Quoted text and the character after a backslash
// are left alone.
QString trocaMarcas(const QString& padrao)
{
    QString saida = padrao;
    bool aspas = false;
    for (qsizetype i = 0; i < saida.size(); ++i) {
        const QChar c = saida.at(i);
        if (c == u'"') {
            aspas = !aspas;
        } else if (aspas) {
            continue;
        } else if (c == u'\\') {
            ++i;
        } else if (c == kPonto) {
            saida[i] = kVirgula;
        } else if (c == kVirgula) {
            saida[i] = kPonto;
        }
    }
    return saida;
}

bool temExpoente(const QString& s, qsizetype i)
{
    return i < s.size() && QStringLiteral("eEdD").contains(s.at(i));
}

// Reads the exponent that starts at s[i] ("E", "D", a sign, digits) into numero as "e..."
// and moves i past it; false, with nothing read, when no digit follows.
bool leExpoente(const QString& s, qsizetype& i, QString& numero)
{
    // Sign and digits are gathered apart, so a failed read leaves both numero and i as they were.
    QString expoente = QStringLiteral("e");
    qsizetype j = i + 1;
    if (j < s.size() && (s.at(j) == u'+' || s.at(j) == u'-'))
        expoente += s.at(j++);
    const qsizetype inicio = j;
    while (j < s.size() && s.at(j).isDigit())
        expoente += s.at(j++);
    if (j == inicio)
        return false;
    numero += expoente;
    i = j;
    return true;
}

// The whole number of the hexadecimal or octal digits at the start of `digitos`, read as the
// language reads "&H" and "&O" literals: 16 bits while the value fits, else 32 bits, the top
// bit giving the sign; a value beyond 32 bits stands as it is. Nothing when no digit is read.
std::optional<double> inteiroNaBase(const QString& digitos, int base, qsizetype* lidos = nullptr)
{
    quint64 n = 0;
    qsizetype i = 0;
    for (; i < digitos.size(); ++i) {
        const int d = QStringLiteral("0123456789abcdef").indexOf(digitos.at(i).toLower());
        if (d < 0 || d >= base)
            break;
        // Accumulation stops growing once n reaches 2^48, which keeps the multiply inside 64 bits;
        // later digits are still counted as read.
        if (n < (quint64(1) << 48))
            n = n * quint64(base) + quint64(d);
    }
    if (lidos)
        *lidos = i;
    if (i == 0)
        return std::nullopt;
    // The casts supply the sign: &HFFFF is 65535, which fits 16 bits and reads as -1, and &H8000
    // reads as -32768. &H10000 takes the 32-bit path and stays 65536, while &HFFFFFFFF reads as
    // -1.
    if (n <= 0xFFFF)
        return double(qint16(quint16(n)));
    if (n <= 0xFFFFFFFFu)
        return double(qint32(quint32(n)));
    return double(n);
}

// The week of the year: weeks begin on Sunday, and the first one holds the first of January.
int semanaDoAno(const QDate& dia)
{
    // If the first of January is a Wednesday, domingoAntes is 3: the 1st falls in week 1, and
    // Sunday the 5th, day 5 of the year, gives (4+3)/7+1 = 2.
    const int domingoAntes = QDate(dia.year(), 1, 1).dayOfWeek() % 7; // Sunday 0 .. Saturday 6
    return (dia.dayOfYear() - 1 + domingoAntes) / 7 + 1;
}

// The twelve-hour clock's marks a pattern may hold at `i`: "AM/PM", "AMPM" or "A/P" in any
// case; the length matched, 0 when none.
qsizetype marcaAmPm(const QString& padrao, qsizetype i)
{
    for (const QLatin1StringView marca : {QLatin1StringView("AM/PM"), QLatin1StringView("AMPM"), QLatin1StringView("A/P")}) {
        if (QStringView(padrao).mid(i).startsWith(marca, Qt::CaseInsensitive))
            return marca.size();
    }
    return 0;
}

// What a twelve-hour mark shows at the given hour, in the case the pattern wrote it.
QString textoAmPm(const QString& marca, int hora)
{
    // Only the "AMPM" form prints fixed capitals. "AM/PM" and "A/P" print the part before or after
    // the slash exactly as the pattern wrote it, so "am/pm" gives "pm" and "A/P" gives "P".
    const bool tarde = hora >= 12;
    if (marca.compare(QLatin1String("AMPM"), Qt::CaseInsensitive) == 0)
        return tarde ? QStringLiteral("PM") : QStringLiteral("AM");
    const qsizetype barra = marca.indexOf(u'/');
    return tarde ? marca.mid(barra + 1) : marca.left(barra);
}

QString doisDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// Rounds the magnitude through decimalArredondado and reads the digits back as a double, then
// restores the sign; -2,675 to 2 decimals gives -2,68, since the 15-digit text shows 2.67500…. NaN
// and infinities come back unchanged.
double arredonda(double valor, int decimais)
{
    if (!std::isfinite(valor))
        return valor;
    const Decimal d = decimalArredondado(std::fabs(valor), decimais);
    const double absoluto = (d.inteiro + kPonto + d.fracao).toDouble();
    return valor < 0 ? -absoluto : absoluto;
}

QString formatNumber(double valor, const QString& padrao)
{
    // An empty pattern falls back to the general number text.
    if (padrao.isEmpty())
        return textoNumero(valor);
    const QStringList partes = secoes(padrao);
    // Sections are positive;negative;zero. The negative section receives the magnitude and carries
    // its own marks, so no minus is added: with "0.00;(0.00)", -3,456 shows as (3,46).
    if (valor < 0 && partes.size() >= 2 && !partes.at(1).isEmpty()) {
        bool zero = false;
        const QString texto = formataSecao(-valor, leSecao(partes.at(1)), &zero);
        if (!zero)
            return texto;
        // A negative that rounds to nothing under its section is no negative: it shows as the
        // same amount above zero does, without the section's marks ("0,00", never "(0,00)").
        valor = -valor;
    }
    // Reached only for an exact zero, since a flipped negative is positive by now; an empty third
    // section falls through to the first.
    if (valor == 0 && partes.size() >= 3 && !partes.at(2).isEmpty())
        return formataSecao(0, leSecao(partes.at(2)));
    bool zero = false;
    // Without a usable negative section, the first section formats the magnitude and a minus goes
    // in front.
    const QString texto = formataSecao(std::fabs(valor), leSecao(partes.at(0)), &zero);
    // A negative that rounds to nothing shows no sign.
    return (valor < 0 && !zero) ? QStringLiteral("-") + texto : texto;
}

// Swaps the pattern's marks first, so "#.##0,00" here means what "#,##0.00" means to formatNumber.
QString formatNumberLocal(double valor, const QString& padrao)
{
    return formatNumber(valor, trocaMarcas(padrao));
}

// Gives up to 15 significant digits in general form, so 0,1 + 0,2 prints as 0,3 and 1E20 as 1E+20.
// Zero, negative zero included, is caught first and prints as "0".
QString textoNumero(double valor)
{
    if (valor == 0)
        return QStringLiteral("0");
    QString texto = QString::number(valor, 'g', 15);
    texto.replace(kPonto, kVirgula);
    texto.replace(u'e', u'E');
    return texto;
}

// Uses the fixed pattern "#,##0.00" with "R$ " in front: -1234,5 gives "-R$ 1.234,50", and a
// negative that rounds to 0,00 shows without a sign.
QString moeda(double valor)
{
    bool zero = false;
    const QString texto = formataSecao(std::fabs(valor), leSecao(QStringLiteral("#,##0.00")), &zero);
    return (valor < 0 && !zero ? QStringLiteral("-R$ ") : QStringLiteral("R$ ")) + texto;
}

QString nomeMes(int mes, bool abreviado)
{
    if (mes < 1 || mes > 12)
        return {};
    return QString::fromUtf16((abreviado ? kMesesAbrev : kMeses)[std::size_t(mes - 1)]);
}

// Day 1 is domingo, matching the Sunday-first numbers formatDate passes; a number outside 1 to 7
// gives empty text.
QString nomeDiaSemana(int dia, bool abreviado)
{
    if (dia < 1 || dia > 7)
        return {};
    return QString::fromUtf16((abreviado ? kDiasAbrev : kDias)[std::size_t(dia - 1)]);
}

// Writes dd/mm/yyyy, plus " hh:mm:ss" when comHora is set, straight into texto and returns the
// count written: 10, 19, or 0 for an invalid date or time or a year outside 1000 to 9999. texto
// must hold 19 chars, and no terminating zero is written.
int escreveDiaDoComando(const QDateTime& data, bool comHora, char* texto)
{
    const QDate dia = data.date();
    if (!dia.isValid())
        return 0;
    // One reading of the calendar for the three parts: each of year(), month() and day()
    // reads it again.
    int ano, mes, diaDoMes;
    dia.getDate(&ano, &mes, &diaDoMes);
    // The fixed width needs exactly four year digits; other years give 0, and diaComum's caller
    // then takes the general path.
    if (ano < 1000 || ano > 9999)
        return 0;
    int hora = 0, minuto = 0, segundo = 0;
    if (comHora) {
        const QTime t = data.time();
        if (!t.isValid())
            return 0;
        hora = t.hour();
        minuto = t.minute();
        segundo = t.second();
    }
    const auto dois = [texto](int at, int n) {
        texto[at] = char('0' + n / 10);
        texto[at + 1] = char('0' + n % 10);
    };
    dois(0, diaDoMes);
    texto[2] = '/';
    dois(3, mes);
    texto[5] = '/';
    // The year goes out as two two-digit halves: 2024 gives "20" and "24".
    dois(6, ano / 100);
    dois(8, ano % 100);
    if (!comHora)
        return 10;
    texto[10] = ' ';
    dois(11, hora);
    texto[13] = ':';
    dois(14, minuto);
    texto[16] = ':';
    dois(17, segundo);
    return 19;
}

namespace {

// "dd/mm/yyyy" and "dd/mm/yyyy hh:mm:ss", the days and keys of the commands: the same text
// as the general reading of the pattern gives, made at once. Empty for any other pattern,
// and for a date that has no four-digit year.
QString diaComum(const QDateTime& data, const QString& padrao)
{
    // Matching is exact and case-sensitive, so "DD/MM/YYYY" goes through the general reading.
    const bool comHora = padrao == QLatin1String("dd/mm/yyyy hh:mm:ss");
    if (!comHora && padrao != QLatin1String("dd/mm/yyyy"))
        return {};
    char texto[19];
    // A zero return makes an empty string, which sends formatDate on to the general path.
    return QString::fromLatin1(texto, escreveDiaDoComando(data, comHora, texto));
}

} // namespace

QString formatDate(const QDateTime& data, const QString& padrao)
{
    if (QString comum = diaComum(data, padrao); !comum.isEmpty())
        return comum;
    const QDate dia = data.date();
    const QTime hora = data.time();
    // Qt counts Monday as 1; the old weekday numbers start on Sunday.
    const int diaSemana = dia.dayOfWeek() % 7 + 1;

    struct Pedaco {
        QChar letra; // 0 for a literal
        int vezes;
        QString texto;
    };
    std::vector<Pedaco> pedacos;
    bool dozeHoras = false;
    // The pattern is first cut into pieces: runs of one date letter in any case, with their
    // length; twelve-hour marks under the letter a; and literals with a null letter, from quotes,
    // escapes and any other character.
    for (qsizetype i = 0; i < padrao.size();) {
        const QChar c = padrao.at(i);
        const QChar letra = c.toLower();
        // Twelve-hour marks are tried first at each position, so the "m" of "AM/PM" is never taken
        // for a month or a minute.
        if (const qsizetype marca = marcaAmPm(padrao, i)) {
            pedacos.push_back({u'a', 1, padrao.mid(i, marca)});
            dozeHoras = true;
            i += marca;
        } else if (c == u'"') {
            const qsizetype fim = padrao.indexOf(u'"', i + 1);
            const qsizetype ate = fim < 0 ? padrao.size() : fim;
            pedacos.push_back({QChar(), 0, padrao.mid(i + 1, ate - i - 1)});
            // An unclosed quote runs to the end of the pattern.
            i = ate + 1;
        } else if (c == u'\\' && i + 1 < padrao.size()) {
            pedacos.push_back({QChar(), 0, padrao.mid(i + 1, 1)});
            i += 2;
        } else if (QStringLiteral("dmyhnswq").contains(letra)) {
            qsizetype j = i;
            while (j < padrao.size() && padrao.at(j).toLower() == letra)
                ++j;
            pedacos.push_back({letra, int(j - i), {}});
            i = j;
        } else {
            pedacos.push_back({QChar(), 0, QString(c)});
            ++i;
        }
    }

    // "m" stands for minutes right after an hour or right before seconds.
    auto vizinho = [&](std::size_t k, int passo) -> QChar {
        // Looks past literals in the given direction to the nearest lettered piece, twelve-hour
        // marks included. In "hh:mm" the "m" follows "h" past the ":" and shows minutes, while in
        // "dd/mm/yyyy" it shows the month.
        for (auto j = qsizetype(k) + passo; j >= 0 && j < qsizetype(pedacos.size()); j += passo)
            if (!pedacos[std::size_t(j)].letra.isNull())
                return pedacos[std::size_t(j)].letra;
        return {};
    };

    int horaMostrada = hora.hour();
    // Any twelve-hour mark anywhere switches every h to the twelve-hour clock: hour 0 shows as 12
    // and hour 13 as 1.
    if (dozeHoras) {
        horaMostrada %= 12;
        if (horaMostrada == 0)
            horaMostrada = 12;
    }

    QString saida;
    for (std::size_t k = 0; k < pedacos.size(); ++k) {
        const Pedaco& p = pedacos[k];
        const int n = p.vezes;
        switch (p.letra.unicode()) {
        case 0: saida += p.texto; break;
        // The mark is chosen from the real hour, not from horaMostrada.
        case u'a': saida += textoAmPm(p.texto, hora.hour()); break;
        // d and dd give the day; ddd and dddd the short and full weekday name; ddddd is dataCurta;
        // six or more give the long date, as "5 de março de 2024".
        case u'd':
            if (n == 1) saida += QString::number(dia.day());
            else if (n == 2) saida += doisDigitos(dia.day());
            else if (n == 3) saida += nomeDiaSemana(diaSemana, true);
            else if (n == 4) saida += nomeDiaSemana(diaSemana);
            else if (n == 5) saida += dataCurta(dia);
            else saida += QStringLiteral("%1 de %2 de %3").arg(dia.day()).arg(nomeMes(dia.month())).arg(dia.year());
            break;
        case u'm':
            // Only m and mm can be minutes; mmm is always the short month name, and four or more
            // letters give the full name.
            if (n <= 2 && (vizinho(k, -1) == u'h' || vizinho(k, 1) == u's'))
                saida += n == 1 ? QString::number(hora.minute()) : doisDigitos(hora.minute());
            else if (n == 1) saida += QString::number(dia.month());
            else if (n == 2) saida += doisDigitos(dia.month());
            else saida += nomeMes(dia.month(), n == 3);
            break;
        case u'y':
            // A single y is the day of the year, yy the last two year digits, and three or more
            // the full year.
            if (n == 1) saida += QString::number(dia.dayOfYear());
            else if (n == 2) saida += doisDigitos(dia.year() % 100);
            else saida += QString::number(dia.year());
            break;
        case u'h': saida += n == 1 ? QString::number(horaMostrada) : doisDigitos(horaMostrada); break;
        case u'n': saida += n == 1 ? QString::number(hora.minute()) : doisDigitos(hora.minute()); break;
        case u's': saida += n == 1 ? QString::number(hora.second()) : doisDigitos(hora.second()); break;
        // w is the weekday number with Sunday as 1; ww or longer is the week of the year from
        // semanaDoAno.
        case u'w': saida += QString::number(n == 1 ? diaSemana : semanaDoAno(dia)); break;
        // The quarter: May gives (5-1)/3+1 = 2.
        case u'q': saida += QString::number((dia.month() - 1) / 3 + 1); break;
        }
    }
    return saida;
}

QString formatDate(const QDate& data, const QString& padrao)
{
    // A date alone is taken at midnight, so time letters in the pattern read midnight.
    return formatDate(QDateTime(data, QTime(0, 0)), padrao);
}

QString dataCurta(const QDate& data)
{
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

// Exactly midnight, milliseconds included, counts as a date without time and shows the short date
// alone.
QString dataGeral(const QDateTime& data)
{
    const QTime hora = data.time();
    if (hora == QTime(0, 0))
        return dataCurta(data.date());
    return dataCurta(data.date()) + QLatin1Char(' ') + hora.toString(QStringLiteral("HH:mm:ss"));
}

// An invalid or null variant gives empty text; dates, times, booleans and floating values get the
// regional text, and everything else uses QVariant's own conversion.
QString textoValor(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::QDateTime: return dataGeral(valor.toDateTime());
    case QMetaType::QDate: return dataCurta(valor.toDate());
    case QMetaType::QTime: return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool: return valor.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    case QMetaType::Double:
    case QMetaType::Float: return textoNumero(valor.toDouble());
    default: return valor.toString();
    }
}

// A strict reading: optional parentheses for a negative, at most one sign and one "R$" either
// before or after the digits, dots as group marks, a comma as decimal point, an optional exponent,
// and nothing left over. Anything else gives no value.
std::optional<double> paraNumero(const QString& texto)
{
    QString s = texto.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    if (s.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) || s.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        const QString digitos = s.mid(2);
        qsizetype lidos = 0;
        const std::optional<double> n = inteiroNaBase(digitos, s.at(1).toUpper() == u'H' ? 16 : 8, &lidos);
        // The whole rest must be digits of the base: "&HFF" gives 255, and "&HFG" gives nothing.
        return lidos == digitos.size() ? n : std::nullopt;
    }
    bool negativo = false;
    // Parentheses and a minus cancel out: "(-5)" reads as 5.
    if (s.startsWith(u'(') && s.endsWith(u')')) {
        negativo = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    qsizetype i = 0;
    bool sinal = false;
    bool simbolo = false;
    auto brancos = [&] {
        while (i < s.size() && s.at(i).isSpace())
            ++i;
    };
    auto leSimbolo = [&] {
        if (!simbolo && s.mid(i, 2) == QLatin1String("R$")) {
            simbolo = true;
            i += 2;
            brancos();
        }
    };
    auto leSinal = [&] {
        if (!sinal && i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-')) {
            sinal = true;
            negativo = negativo != (s.at(i) == u'-');
            ++i;
            brancos();
        }
    };
    // "R$" is tried on both sides of the leading sign, so "R$ -5" and "-R$ 5" both read; each
    // lambda acts at most once because of its flag.
    leSimbolo();
    leSinal();
    leSimbolo();
    QString numero;
    bool digito = false;
    // Dots here are dropped wherever they stand, so "1.234" and "12.34" both read as whole
    // numbers.
    while (i < s.size() && (s.at(i).isDigit() || s.at(i) == kPonto)) {
        if (s.at(i) != kPonto) {
            numero += s.at(i);
            digito = true;
        }
        ++i;
    }
    if (i < s.size() && s.at(i) == kVirgula) {
        numero += kPonto;
        ++i;
        while (i < s.size() && s.at(i).isDigit()) {
            numero += s.at(i++);
            digito = true;
        }
    }
    if (!digito)
        return std::nullopt;
    // An exponent letter must be followed by digits, or the text is no number: "1E" fails, while
    // "1,5E2" gives 150.
    if (temExpoente(s, i) && !leExpoente(s, i, numero))
        return std::nullopt;
    brancos();
    // A trailing sign is accepted only when none came before: "5-" reads as -5.
    leSinal();
    leSimbolo();
    if (i != s.size())
        return std::nullopt;
    bool ok = false;
    const double valor = numero.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return negativo ? -valor : valor;
}

// Gives canonical decimal text with a dot and no grouping. Thousands dots must come in groups of
// three, so "1.234.567,50" gives "1234567.50" while "1.23" gives nothing. Decimals are kept as
// written, leading integer zeros are dropped, and the minus of a zero value such as "-0,00" is
// dropped too.
std::optional<QString> valorDecimal(const QString& texto)
{
    static const QRegularExpression valor(QStringLiteral("^([+-]?)(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d+))?$"));
    const QRegularExpressionMatch m = valor.match(texto.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    QString inteiro = m.captured(2);
    inteiro.remove(kPonto);
    while (inteiro.size() > 1 && inteiro.startsWith(u'0'))
        inteiro.remove(0, 1);
    const QString decimais = m.captured(3);
    const bool zero = inteiro == QLatin1String("0") && !decimais.contains(QRegularExpression(QStringLiteral("[1-9]")));
    const QString sinal = m.captured(1) == QLatin1String("-") && !zero ? QStringLiteral("-") : QString();
    return sinal + inteiro + (decimais.isEmpty() ? QString() : kPonto + decimais);
}

bool ehNumerico(const QString& texto)
{
    return paraNumero(texto).has_value();
}

// A lenient reading of the leading number, with a dot as decimal point: whatever follows is
// ignored, and no number gives 0. Spaces, tabs and line breaks are first removed everywhere, so "1
// 2" reads as 12.
double numeroInicial(const QString& texto)
{
    QString s;
    for (QChar c : texto)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            s += c;
    if (s.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) || s.startsWith(QLatin1String("&O"), Qt::CaseInsensitive))
        return inteiroNaBase(s.mid(2), s.at(1).toUpper() == u'H' ? 16 : 8).value_or(0);
    QString numero;
    qsizetype i = 0;
    // "-3.5E2x" builds "-3.5e2" and returns -350.
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
        numero += s.at(i++);
    bool digito = false;
    while (i < s.size() && s.at(i).isDigit()) {
        numero += s.at(i++);
        digito = true;
    }
    if (i < s.size() && s.at(i) == kPonto) {
        numero += s.at(i++);
        while (i < s.size() && s.at(i).isDigit()) {
            numero += s.at(i++);
            digito = true;
        }
    }
    if (!digito)
        return 0;
    if (temExpoente(s, i))
        leExpoente(s, i, numero); // an exponent without digits is left out
    // A bare trailing point, as in "5.", is dropped before conversion.
    if (numero.endsWith(kPonto))
        numero.chop(1);
    return numero.toDouble();
}

QString apara(const QString& texto)
{
    // Both ends found first and cut once: every command of a run is trimmed.
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    // Only the space character counts here; tabs and line breaks are kept.
    while (inicio < fim && texto.at(inicio) == u' ')
        ++inicio;
    while (fim > inicio && texto.at(fim - 1) == u' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString aparaEsquerda(const QString& texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i) == u' ')
        ++i;
    return texto.mid(i);
}

QString aparaDireita(const QString& texto)
{
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1) == u' ')
        --n;
    return texto.left(n);
}

std::optional<QDateTime> paraData(const QString& texto)
{
    // Three forms are tried in turn: day first (separators "/", "." or "-" in any mix, two- or
    // four-digit year), year first (time after a space or "T"), and a time alone. The first form
    // that matches decides, so a matching text with an impossible date such as 31/02/2024 gives
    // nothing rather than trying the next form.
    static const QRegularExpression dataHora(QStringLiteral(
        R"(^\s*(\d{1,2})[/.-](\d{1,2})[/.-](\d{4}|\d{2})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    static const QRegularExpression iso(QStringLiteral(
        R"(^\s*(\d{4})[/-](\d{1,2})[/-](\d{1,2})(?:(?:\s+|T)(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    static const QRegularExpression soHora(QStringLiteral(R"(^\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*$)"));
    auto momento = [](int ano, int mes, int diaDoMes, const QRegularExpressionMatch& m) -> std::optional<QDateTime> {
        const QDate dia(ano, mes, diaDoMes);
        // Missing seconds leave captured(6) empty, which reads as 0.
        const QTime hora = m.captured(4).isEmpty()
            ? QTime(0, 0)
            : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!dia.isValid() || !hora.isValid())
            return std::nullopt;
        return QDateTime(dia, hora);
    };
    if (const auto m = dataHora.match(texto); m.hasMatch()) {
        int ano = m.captured(3).toInt();
        if (m.captured(3).size() == 2)
            ano += ano < 30 ? 2000 : 1900; // the two-digit window 1930-2029
        // Day comes before month: "03/04/2024" is the 3rd of April.
        return momento(ano, m.captured(2).toInt(), m.captured(1).toInt(), m);
    }
    if (const auto m = iso.match(texto); m.hasMatch())
        return momento(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m);
    if (const auto m = soHora.match(texto); m.hasMatch()) {
        const QTime hora(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!hora.isValid())
            return std::nullopt;
        return QDateTime(QDate(1899, 12, 30), hora); // a time alone lies on the day zero of dates
    }
    return std::nullopt;
}

bool ehData(const QString& texto)
{
    return paraData(texto).has_value();
}

} // namespace regional
