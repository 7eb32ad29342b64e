/*
 * Implements the generate command: a Qt command-line parser reads the whole argv, checks the
 * transaction count, the seed and the optional last day, and builds the database path as <program
 * folder>/<server>/<catalog>.db. The path and the options go to volume::gerar, which reports
 * progress through a callback that rewrites one terminal line with the elapsed time. The totals of
 * the returned result are printed on stdout. Every failure, whether bad arguments or an exception
 * thrown by the generator, is written to stderr and gives exit code 1; success gives 0.
 */
#include "quoven-db/GenerateCommand.h"

#include "generator/VolumeGenerator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <stdexcept>

int generateCommand(int argc, char** argv)
{
    // parser.process needs the application object, and it ends the program by itself for --help
    // and for options it does not know.
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Fills the database of a program folder with a generated business."));
    parser.addHelpOption();
    // The command word is declared as a positional argument too, so a valid call has exactly two
    // positionals: "generate" and the folder.
    parser.addPositionalArgument(QStringLiteral("generate"), QStringLiteral("The command: generate."));
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The program folder."));
    const QCommandLineOption transactions(QStringLiteral("transactions"), QStringLiteral("Number of card transactions."),
                                          QStringLiteral("N"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of chance (default 1)."), QStringLiteral("S"),
                                  QStringLiteral("1"));
    const QCommandLineOption until(QStringLiteral("until"), QStringLiteral("Last day of sales (default today)."),
                                   QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("Server folder inside the program folder (default dados)."),
                                    QStringLiteral("folder"), QStringLiteral("dados"));
    const QCommandLineOption catalog(QStringLiteral("catalog"), QStringLiteral("Database name (default quoven)."),
                                     QStringLiteral("name"), QStringLiteral("quoven"));
    parser.addOptions({transactions, seed, until, server, catalog});
    parser.process(app);

    const auto fail = [](const QString& message) {
        std::fprintf(stderr, "quoven-db: %s\n", qPrintable(message));
        return 1;
    };
    const QStringList args = parser.positionalArguments();
    bool ok = false;
    volume::Opcoes opcoes;
    // A missing --transactions gives an empty value, so toLongLong sets ok to false and the call
    // falls into the usage message together with a wrong positional count or a non-positive count.
    opcoes.transacoes = parser.value(transactions).toLongLong(&ok);
    if (args.size() != 2 || !ok || opcoes.transacoes <= 0)
        return fail(QStringLiteral("usage: quoven-db generate <program folder> --transactions N [--seed S] [--until YYYY-MM-DD]; "
                                   "see --help"));
    // --seed has the default "1", so without the option this parses to 1 and ok holds.
    opcoes.semente = parser.value(seed).toULongLong(&ok);
    if (!ok)
        return fail(QStringLiteral("the seed must be a whole number"));
    // Without --until, opcoes.ate keeps the value volume::Opcoes starts it with.
    if (parser.isSet(until)) {
        opcoes.ate = QDate::fromString(parser.value(until), Qt::ISODate);
        if (!opcoes.ate.isValid())
            return fail(QStringLiteral("--until takes a date as YYYY-MM-DD"));
    }
    // QFileInfo makes a relative folder absolute against the current directory. With the defaults
    // and the folder "prog", the result is "<current dir>/prog/dados/quoven.db".
    const QString file = QDir(QFileInfo(args[1]).absoluteFilePath())
                             .filePath(parser.value(server) + u'/' + parser.value(catalog) + QStringLiteral(".db"));
    QElapsedTimer relogio;
    relogio.start();
    // The lambda holds relogio by reference; relogio lives until this function returns, which is
    // after gerar has finished calling it. The percentage uses integer division, so 250 of 1000
    // shows 25%.
    opcoes.progresso = [&relogio](qint64 feitas, qint64 total) {
        std::fprintf(stderr, "\r%lld/%lld transactions (%lld%%), %.0f s", feitas, total, feitas * 100 / total,
                     double(relogio.elapsed()) / 1000.0);
        std::fflush(stderr);
    };
    try {
        const volume::Resultado resultado = volume::gerar(file, opcoes);
        // Ends the progress line, which only ever returned with \r, before the summary is printed.
        std::fprintf(stderr, "\n");
        std::printf("%lld transactions, %lld rows in %.1f s\n", resultado.transacoes, resultado.linhas,
                    double(relogio.elapsed()) / 1000.0);
    } catch (const std::exception& error) {
        // The newline comes first so the error message does not overwrite the last progress line.
        std::fprintf(stderr, "\n");
        return fail(QString::fromUtf8(error.what()));
    }
    return 0;
}
