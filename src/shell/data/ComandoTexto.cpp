#include "shell/data/ComandoTexto.h"

#include "platform/error/RunTimeError.h"
#include "shell/regional/Regional.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

const QString kOrigem = QStringLiteral("cConexaoSQL");

[[noreturn]] void recusar(const QString& descricao)
{
    throw RunTimeError(5, kOrigem, descricao);
}

// The index of the quote that closes the literal opening at `inicio`; -1 when there is none.
qsizetype fimDoLiteral(QStringView texto, qsizetype inicio)
{
    for (qsizetype i = inicio + 1; i < texto.size(); ++i) {
        if (texto[i] != QLatin1Char('\''))
            continue;
        if (i + 1 < texto.size() && texto[i + 1] == QLatin1Char('\'')) {
            ++i; // a doubled quote belongs to the literal
            continue;
        }
        return i;
    }
    return -1;
}

// The first ")" at or after `inicio` that stands outside a string literal; -1 when none.
qsizetype fimDoGrupo(QStringView texto, qsizetype inicio)
{
    for (qsizetype i = inicio; i < texto.size(); ++i) {
        if (texto[i] == QLatin1Char('\'')) {
            i = fimDoLiteral(texto, i);
            if (i < 0)
                return -1;
        } else if (texto[i] == QLatin1Char(')')) {
            return i;
        }
    }
    return -1;
}

// Where "IN(" stands in the text in any case, -1 when nowhere: the answer of indexOf without
// regard to case, since no character outside ASCII folds to I or N. Letter by letter: every
// argument of every command is searched.
qsizetype posicaoDeIn(QStringView texto)
{
    for (qsizetype i = 0; i + 3 <= texto.size(); ++i) {
        if ((texto[i].unicode() | 0x20) == u'i' && (texto[i + 1].unicode() | 0x20) == u'n' && texto[i + 2] == u'(')
            return i;
    }
    return -1;
}

// The text with its string literals blanked out, for word searches.
QString semLiterais(const QString& texto)
{
    QString resultado = texto;
    bool dentro = false;
    for (QChar& c : resultado) {
        if (c == QLatin1Char('\'')) {
            dentro = !dentro; // a doubled quote closes and reopens: the same as staying inside
            continue;
        }
        if (dentro)
            c = QLatin1Char(' ');
    }
    return resultado;
}

} // namespace

ArgumentosDoTexto fnArgumentosDoTexto(QStringView sArgumentos)
{
    // Walked by position, as views: every command of a run over many items comes through here.
    ArgumentosDoTexto argumentos;
    QStringView texto = sArgumentos;
    while (!texto.isEmpty() && texto.front() == u' ')
        texto = texto.sliced(1);
    while (!texto.isEmpty() && texto.back() == u' ')
        texto.chop(1);
    const qsizetype n = texto.size();
    const auto brancos = [&texto, n](qsizetype i) {
        while (i < n && texto[i] == QLatin1Char(' '))
            ++i;
        return i;
    };
    // The next comma at or after `de`, -1 when none: looked for where it stands, as the
    // arguments are short.
    const auto proximaVirgula = [&texto, n](qsizetype de) -> qsizetype {
        for (qsizetype k = de; k < n; ++k) {
            if (texto[k] == u',')
                return k;
        }
        return -1;
    };
    qsizetype i = 0;
    while (i < n) {
        const qsizetype virgula = proximaVirgula(i);
        qsizetype fim; // where the argument ends
        qsizetype depois;
        if (virgula < 0) {
            fim = n;
            depois = n;
        } else if (texto[i] == QLatin1Char('\'')) {
            const qsizetype aspa = fimDoLiteral(texto, i);
            if (aspa < 0)
                recusar(QStringLiteral("Comando inválido: falta a aspa que fecha o texto em %1").arg(texto.mid(i)));
            fim = depois = aspa + 1;
        } else if (const qsizetype in = posicaoDeIn(texto.mid(i, virgula - i)); in >= 0) {
            const qsizetype parentese = fimDoGrupo(texto, i + in + 3);
            if (parentese < 0)
                recusar(QStringLiteral("Comando inválido: falta o parêntese que fecha a lista em %1").arg(texto.mid(i)));
            fim = depois = parentese + 1;
        } else {
            fim = virgula;
            depois = virgula + 1;
        }
        argumentos.append(texto.mid(i, fim - i));
        i = brancos(depois);
        if (i < n && texto[i] == QLatin1Char(','))
            i = brancos(i + 1);
    }
    return argumentos;
}

QStringList fnSepararArgumentos(const QString& sArgumentos)
{
    QStringList argumentos;
    for (const QStringView argumento : fnArgumentosDoTexto(sArgumentos))
        argumentos << argumento.toString();
    return argumentos;
}

QString fnAplicarParametros(const QString& sTemplate, const ArgumentosDoTexto& argumentos)
{
    if (sTemplate.contains(QLatin1Char('#'))) {
        QStringList lista;
        for (const QStringView argumento : argumentos)
            lista << argumento.toString();
        return fnAplicarParametros(sTemplate, &lista);
    }
    // Without placeholders every argument follows the text, as below, written at once into
    // a text of its final size.
    qsizetype tamanho = sTemplate.size();
    for (const QStringView argumento : argumentos)
        tamanho += argumento.size() + 2;
    if (!argumentos.isEmpty())
        --tamanho; // no comma after the last one
    QString texto(tamanho, Qt::Uninitialized);
    QChar* destino = texto.data();
    const auto copia = [&destino](QStringView parte) {
        std::copy(parte.begin(), parte.end(), destino);
        destino += parte.size();
    };
    copia(sTemplate);
    for (qsizetype k = 0; k < argumentos.size(); ++k) {
        *destino++ = u' ';
        copia(argumentos[k]);
        if (k + 1 < argumentos.size())
            *destino++ = u',';
    }
    Q_ASSERT(destino == texto.constData() + tamanho);
    return texto;
}

QString fnAplicarParametros(const QString& sTemplate, QStringList* pArgumentos)
{
    QString texto = sTemplate;
    QStringList semArgumentos;
    QStringList& args = pArgumentos ? *pArgumentos : semArgumentos;
    auto proximo = [&args](const QString& marcador) {
        if (args.isEmpty())
            recusar(QStringLiteral("Comando inválido: falta o argumento de %1").arg(marcador));
        return args.takeFirst();
    };

    if (texto.contains(QLatin1Char('#'))) {
        QStringList nomes;   // placeholders met so far, in order of first appearance
        QStringList valores; // the argument each one took

        // The row-limit placeholder takes the first argument and upper-cases the text.
        const QString maiusculo = texto.toUpper();
        if (maiusculo.contains(QLatin1String("#ORNTOP#"))) {
            QString valor = proximo(QStringLiteral("#ORNTOP#"));
            const qsizetype top = valor.indexOf(QLatin1String("TOP"), 0, Qt::CaseInsensitive);
            if (top >= 0)
                valor = regional::apara(valor.mid(top + 3));
            nomes << QStringLiteral("#ORNTOP#");
            valores << (valor.isEmpty() ? QStringLiteral("NULL") : valor);
            texto = maiusculo;
        } else if (maiusculo.contains(QLatin1String("#NTOP#"))) {
            nomes << QStringLiteral("#NTOP#");
            valores << proximo(QStringLiteral("#NTOP#"));
            texto = maiusculo;
        }

        // One pass over the template: what an argument brings in is never searched again,
        // so a # typed inside a value cannot turn into a placeholder.
        QString resultado;
        qsizetype i = 0;
        while (i < texto.size()) {
            const qsizetype inicio = texto.indexOf(QLatin1Char('#'), i);
            if (inicio < 0) {
                resultado += QStringView(texto).mid(i);
                break;
            }
            const qsizetype fim = texto.indexOf(QLatin1Char('#'), inicio + 1);
            if (fim < 0)
                recusar(QStringLiteral("Comando inválido: marcador sem o # de fechamento em %1").arg(sTemplate));
            resultado += QStringView(texto).mid(i, inicio - i);
            const QString nome = texto.mid(inicio, fim - inicio + 1);
            qsizetype k = nomes.indexOf(nome);
            if (k < 0) {
                nomes << nome;
                valores << proximo(nome);
                k = nomes.size() - 1;
            }
            resultado += valores[k];
            i = fim + 1;
        }
        texto = resultado;
    }

    // The arguments beyond the placeholders follow the text.
    for (qsizetype k = 0; k < args.size(); ++k) {
        texto += QLatin1Char(' ');
        texto += args[k];
        if (k + 1 < args.size())
            texto += QLatin1Char(',');
    }
    args.clear();
    return texto;
}

bool fnEhInstrucaoSQL(const QString& sTexto)
{
    static const QRegularExpression palavras(QStringLiteral("(INSERT|UPDATE|DELETE|SELECT) "),
                                             QRegularExpression::CaseInsensitiveOption);
    return palavras.match(semLiterais(sTexto)).hasMatch();
}

QString fnChamadaOracle(const QString& sTexto)
{
    const qsizetype branco = sTexto.indexOf(QLatin1Char(' '));
    if (branco < 0)
        return QStringLiteral("CALL ") + sTexto + QStringLiteral("()");
    return QStringLiteral("CALL ") + sTexto.left(branco) + QLatin1Char('(') + regional::apara(sTexto.mid(branco + 1))
        + QLatin1Char(')');
}

QString fnChamadaOraclePreparada(const QString& sTexto, const QString& sMarcadores)
{
    const qsizetype branco = sTexto.indexOf(QLatin1Char(' '));
    if (branco < 0)
        return QStringLiteral("{CALL ") + sTexto + QLatin1Char('(') + sMarcadores + QStringLiteral(")}");
    return QStringLiteral("{CALL ") + sTexto.left(branco) + QLatin1Char('(') + regional::apara(sTexto.mid(branco + 1))
        + QStringLiteral(")}");
}

double fnValorNumerico(QStringView sTexto)
{
    // The number the text starts with (blanks, a sign, digits with a point, an exponent),
    // read by position: every numeric argument of every item of a run comes through here.
    const qsizetype n = sTexto.size();
    const auto digitos = [&sTexto, n](qsizetype i) {
        while (i < n && sTexto[i].isDigit())
            ++i;
        return i;
    };
    qsizetype i = 0;
    while (i < n && sTexto[i].isSpace())
        ++i;
    const qsizetype inicio = i;
    if (i < n && (sTexto[i] == QLatin1Char('+') || sTexto[i] == QLatin1Char('-')))
        ++i;
    const qsizetype inteiros = digitos(i);
    if (inteiros > i) {
        i = inteiros;
        if (i < n && sTexto[i] == QLatin1Char('.'))
            i = digitos(i + 1);
    } else if (i + 1 < n && sTexto[i] == QLatin1Char('.') && sTexto[i + 1].isDigit()) {
        i = digitos(i + 1);
    } else {
        return 0.0;
    }
    if (i < n && (sTexto[i] == QLatin1Char('e') || sTexto[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (sTexto[j] == QLatin1Char('+') || sTexto[j] == QLatin1Char('-')))
            ++j;
        if (const qsizetype fim = digitos(j); fim > j)
            i = fim;
    }
    // A whole number of ASCII digits that a double holds exactly, as ids and keys are.
    if (i == inteiros && inteiros - inicio <= 15) {
        qint64 valor = 0;
        bool ascii = true;
        for (qsizetype k = sTexto[inicio].isDigit() ? inicio : inicio + 1; k < i && ascii; ++k) {
            ascii = sTexto[k] >= QLatin1Char('0') && sTexto[k] <= QLatin1Char('9');
            valor = valor * 10 + (sTexto[k].unicode() - u'0');
        }
        if (ascii)
            return sTexto[inicio] == QLatin1Char('-') ? -double(valor) : double(valor);
    }
    return sTexto.mid(inicio, i - inicio).toDouble();
}

QStringView fnLiteralDoArgumento(QStringView sArgumento, bool* pAspasDobradas)
{
    QStringView valor = sArgumento;
    while (!valor.isEmpty() && valor.front() == u' ')
        valor = valor.sliced(1);
    while (!valor.isEmpty() && valor.back() == u' ')
        valor.chop(1);
    if (valor.size() >= 2 && valor.front() == u'\'' && valor.back() == u'\'')
        valor = valor.sliced(1, valor.size() - 2);
    bool dobradas = false;
    for (qsizetype k = 0; k + 1 < valor.size() && !dobradas; ++k)
        dobradas = valor[k] == u'\'' && valor[k + 1] == u'\'';
    *pAspasDobradas = dobradas;
    return valor;
}

QString fnValorLiteral(QStringView sArgumento)
{
    bool dobradas = false;
    QString texto = fnLiteralDoArgumento(sArgumento, &dobradas).toString();
    if (dobradas)
        texto.replace(QLatin1String("''"), QLatin1String("'"));
    return texto;
}
