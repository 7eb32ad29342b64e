#include "shell/data/MascaraSenha.h"
#include "shell/regional/Regional.h"

#include <QHash>
#include <algorithm>
#include <QRegularExpression>

namespace {

const QString kMascara = QStringLiteral("****");

QHash<QString, QList<int>>& senhasPorProcedimento()
{
    static QHash<QString, QList<int>> mapa;
    return mapa;
}

bool palavraSql(const QString& palavra)
{
    static const QStringList palavras = {
        QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
        QStringLiteral("WITH"),   QStringLiteral("CREATE"), QStringLiteral("DROP"),   QStringLiteral("ALTER"),
        QStringLiteral("SET"),    QStringLiteral("DECLARE"), QStringLiteral("BEGIN"), QStringLiteral("MERGE"),
    };
    return palavras.contains(palavra.toUpper());
}

// Whether a comment ("/* … */", or "-- …" to the end of the line) starts at i.
bool comentario(const QString& texto, qsizetype i)
{
    const QStringView dois = QStringView(texto).mid(i, 2);
    return dois == u"/*" || dois == u"--";
}

// Past the comment that starts at i.
qsizetype depoisDoComentario(const QString& texto, qsizetype i)
{
    const bool linha = texto[i] == QLatin1Char('-');
    const qsizetype fim = texto.indexOf(linha ? QStringLiteral("\n") : QStringLiteral("*/"), i + 2);
    return fim < 0 ? texto.size() : fim + (linha ? 1 : 2);
}

// The first index from i on that is neither blank nor inside a comment: a call may begin
// with comments, and the server finds its name after them.
qsizetype depoisDeBrancos(const QString& texto, qsizetype i)
{
    const qsizetype n = texto.size();
    for (;;) {
        while (i < n && texto[i].isSpace())
            ++i;
        if (i >= n || !comentario(texto, i))
            return i;
        i = depoisDoComentario(texto, i);
    }
}

// Where a call's name and argument list stand inside a command text.
struct Chamada {
    QString nome;
    qsizetype inicioArgs = -1; // index of the argument list in the text
    qsizetype fimArgs = -1;    // one past its end
};

Chamada analisar(const QString& texto)
{
    Chamada c;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    auto pularBrancos = [&] { i = depoisDeBrancos(texto, i); };
    auto palavra = [&] {
        const qsizetype inicio = i;
        while (i < n && !texto[i].isSpace() && texto[i] != QLatin1Char('(') && texto[i] != QLatin1Char('{')
               && !comentario(texto, i))
            ++i;
        return texto.mid(inicio, i - inicio);
    };

    pularBrancos();
    bool chaves = false;
    if (i < n && texto[i] == QLatin1Char('{')) {
        chaves = true;
        ++i;
        pularBrancos();
    }
    QString nome = palavra();
    bool parenteses = false;
    const QString primeira = nome.toUpper();
    if (primeira == QLatin1String("CALL") || primeira == QLatin1String("EXEC") || primeira == QLatin1String("EXECUTE")) {
        parenteses = primeira == QLatin1String("CALL");
        pularBrancos();
        nome = palavra();
    }
    static const QRegularExpression identificador(QStringLiteral(R"(^[\w.$#\[\]"]+$)"));
    if (nome.isEmpty() || palavraSql(nome) || !identificador.match(nome).hasMatch())
        return c;
    c.nome = nome;
    pularBrancos();
    if (i < n && texto[i] == QLatin1Char('(')) {
        parenteses = true;
        ++i;
    }
    c.inicioArgs = i;
    c.fimArgs = n;
    if (parenteses || chaves) {
        qsizetype fim = texto.lastIndexOf(chaves ? QLatin1Char('}') : QLatin1Char(')'));
        if (chaves && fim > 0)
            fim = texto.lastIndexOf(QLatin1Char(')'), fim);
        if (fim >= i)
            c.fimArgs = fim;
    }
    return c;
}

// The arguments' spans [begin, end) inside the list, cut at the commas that stand outside
// quotes, parentheses and comments.
QList<std::pair<qsizetype, qsizetype>> argumentos(const QString& texto, qsizetype inicio, qsizetype fim)
{
    QList<std::pair<qsizetype, qsizetype>> spans;
    int nivel = 0;
    bool aspas = false;
    qsizetype comeco = inicio;
    for (qsizetype i = inicio; i < fim; ++i) {
        const QChar c = texto[i];
        if (aspas) {
            if (c == QLatin1Char('\''))
                aspas = false; // a doubled quote reopens at once on the next character
        } else if (c == QLatin1Char('\'')) {
            aspas = true;
        } else if (comentario(texto, i)) {
            i = std::min(depoisDoComentario(texto, i), fim) - 1;
        } else if (c == QLatin1Char('(')) {
            ++nivel;
        } else if (c == QLatin1Char(')')) {
            --nivel;
        } else if (c == QLatin1Char(',') && nivel == 0) {
            spans.append({comeco, i});
            comeco = i + 1;
        }
    }
    spans.append({comeco, fim});
    return spans;
}

} // namespace

void sbRegistrarSenhas(const QString& sProcedimento, const QList<int>& posicoes)
{
    senhasPorProcedimento().insert(regional::apara(sProcedimento).toUpper(), posicoes);
}

bool fnSenhasConhecidas(const QString& sProcedimento)
{
    return senhasPorProcedimento().contains(regional::apara(sProcedimento).toUpper());
}

bool fnParametroDeSenha(const QString& sNomeParametro)
{
    const QString nome = sNomeParametro.toUpper();
    return nome.contains(QLatin1String("SENHA")) || nome.contains(QLatin1String("PASSWORD"))
        || nome.contains(QLatin1String("PWD"));
}

QString fnProcedimentoDoComando(const QString& sComando)
{
    return analisar(sComando).nome;
}

QString fnMascararConexao(const QString& sTexto)
{
    // The value: a text in double or single quotes (a doubled quote inside is one), one in
    // braces (a doubled "}" inside is one), or the bare text up to ";", a line end or a quote.
    static const QRegularExpression chave(
        QStringLiteral(R"(\b(password|pwd)(\s*=\s*)("(?:[^"]|"")*"?|'(?:[^']|'')*'?|\{(?:[^}]|\}\})*\}?|[^;\r\n'"]*))"),
        QRegularExpression::CaseInsensitiveOption);
    QString texto = sTexto;
    texto.replace(chave, QStringLiteral("\\1\\2") + kMascara);
    return texto;
}

QString fnMascararComando(const QString& sComando)
{
    const Chamada c = analisar(sComando);
    if (c.nome.isEmpty() || c.inicioArgs >= c.fimArgs)
        return fnMascararConexao(sComando);

    const auto& mapa = senhasPorProcedimento();
    const auto conhecido = mapa.constFind(c.nome.toUpper());
    const auto spans = argumentos(sComando, c.inicioArgs, c.fimArgs);

    // A named argument ("@Senha = 'x'", or "p_senha => 'x'" on Oracle) is a password by its
    // name, wherever it stands; the others by their position.
    static const QRegularExpression nomeado(QStringLiteral(R"(^\s*@?([\w$#]+)\s*(=>|=)\s*)"));

    QString texto = sComando;
    // From the last argument backwards, so that the earlier spans keep their places.
    for (qsizetype k = spans.size() - 1; k >= 0; --k) {
        qsizetype inicioValor = std::min(depoisDeBrancos(sComando, spans[k].first), spans[k].second);
        const QRegularExpressionMatch nome = nomeado.match(sComando.mid(inicioValor, spans[k].second - inicioValor));
        const bool porNome = nome.hasMatch()
                             && (nome.captured(2) == QLatin1String("=>") || nome.captured(0).trimmed().startsWith(u'@'));
        if (porNome) {
            inicioValor += nome.capturedLength(0);
            if (conhecido != mapa.constEnd() && !fnParametroDeSenha(nome.captured(1)))
                continue;
        } else if (conhecido != mapa.constEnd() && !conhecido->contains(int(k))) {
            continue;
        }
        const QString arg = regional::apara(sComando.mid(inicioValor, spans[k].second - inicioValor));
        if (arg.isEmpty() || arg.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0 || arg == QLatin1String("?"))
            continue;
        const qsizetype inicio = sComando.indexOf(arg, inicioValor);
        const QString mascara = arg.startsWith(QLatin1Char('\'')) ? QLatin1Char('\'') + kMascara + QLatin1Char('\'') : kMascara;
        texto.replace(inicio, arg.size(), mascara);
    }
    return fnMascararConexao(texto);
}
