// quoven-db: makes and upgrades the reconciliation database of a program folder.
//
//   quoven-db init <program folder> [options]
//   quoven-db upgrade <program folder> [options]
//
// init creates "<program folder>/<server>/<catalog>.db" from the database source folder
// with its first login. The password comes from --password or the environment variable
// QUOVEN_DB_PASSWORD; there is no built-in one. upgrade brings that database, with its data,
// up to the source folder (database/README.md). Everything it creates (folders, the
// database with its journal, dbconfig.cfg) is for its owner only, whatever the umask: the
// database holds the logins and every business row.
//
//   quoven-db generate <program folder> --transactions N [--seed S] [--until YYYY-MM-DD]
//
// fills it with a generated business (GenerateCommand.h).

#include "dbengine/Initializer.h"
#include "quoven-db/DemoAliases.h"
#include "quoven-db/GenerateCommand.h"
#include "platform/file/Replacement.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/stat.h>

namespace {

int failWith(const QString& message)
{
    std::fprintf(stderr, "quoven-db: %s\n", qPrintable(message));
    return 1;
}

QString defaultSourceFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("QUOVEN_SOURCE_DIR");
    return QDir(fromEnvironment.isEmpty() ? QStringLiteral(QUOVEN_SOURCE_TREE) : fromEnvironment)
        .filePath(QStringLiteral("database"));
}

} // namespace

int main(int argc, char** argv)
{
    ::umask(077);
    userfile::removeTemporariesOnSignals({SIGINT, SIGTERM, SIGHUP});
    if (argc > 1 && qstrcmp(argv[1], "generate") == 0)
        return generateCommand(argc, argv);
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Makes, upgrades or fills the reconciliation database of a program folder.\n"
        "\n"
        "Commands:\n"
        "  init <program folder> [options]\n"
        "      makes the database with its first login (its password: --password or QUOVEN_DB_PASSWORD).\n"
        "  upgrade <program folder> [--server folder] [--catalog name] [--source folder]\n"
        "      brings the database, with its data, up to the database source folder.\n"
        "  generate <program folder> --transactions N [--seed S] [--until YYYY-MM-DD]\n"
        "      fills the database that init made with a generated business of N card transactions over\n"
        "      the 120 days up to --until (default today); quoven-db generate --help lists its options.\n"
        "\n"
        "The options below are init's."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("init, upgrade or generate."));
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The program folder."));
    const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("Server folder inside the program folder (default dados)."), QStringLiteral("folder"), QStringLiteral("dados"));
    const QCommandLineOption catalog(QStringLiteral("catalog"), QStringLiteral("Database name (default quoven)."), QStringLiteral("name"), QStringLiteral("quoven"));
    const QCommandLineOption login(QStringLiteral("login"), QStringLiteral("The first login (default quoven)."), QStringLiteral("name"), QStringLiteral("quoven"));
    const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("Its password (else QUOVEN_DB_PASSWORD)."), QStringLiteral("text"));
    const QCommandLineOption charset(QStringLiteral("charset"), QStringLiteral("Character set the database reports (default AL32UTF8)."), QStringLiteral("name"), QStringLiteral("AL32UTF8"));
    const QCommandLineOption source(QStringLiteral("source"), QStringLiteral("The database source folder."), QStringLiteral("folder"), defaultSourceFolder());
    const QCommandLineOption replace(QStringLiteral("replace"), QStringLiteral("Replace an existing database."));
    const QCommandLineOption aliases(QStringLiteral("aliases"), QStringLiteral("Add the aliases QUOVEN_SQL and QUOVEN_ORA to dbconfig.cfg."));
    parser.addOptions({server, catalog, login, password, charset, source, replace, aliases});
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    if (args.size() != 2 || (args[0] != QLatin1String("init") && args[0] != QLatin1String("upgrade")))
        return failWith(QStringLiteral("usage: quoven-db init|upgrade|generate <program folder> [options]; see --help"));
    const QString programFolder = QFileInfo(args[1]).absoluteFilePath();
    const QString file = QDir(programFolder).filePath(parser.value(server) + u'/' + parser.value(catalog) + QStringLiteral(".db"));

    if (args[0] == QLatin1String("upgrade")) {
        try {
            const dbengine::UpgradeReport report = dbengine::upgradeDatabase(file, parser.value(source));
            std::printf("%s: %lld migration(s) applied%s%s; %d view(s), %d function(s), %d procedure(s)\n",
                        qPrintable(QDir::toNativeSeparators(file)), qlonglong(report.migrations.size()),
                        report.migrations.isEmpty() ? "" : ": ", qPrintable(report.migrations.join(QStringLiteral(", "))),
                        report.views, report.functions, report.procedures);
        } catch (const dbengine::InitError& error) {
            return failWith(QString::fromUtf8(error.what()));
        }
        return 0;
    }

    const QString secret = parser.isSet(password) ? parser.value(password) : qEnvironmentVariable("QUOVEN_DB_PASSWORD");
    if (secret.isEmpty())
        return failWith(QStringLiteral("no password: give --password or set QUOVEN_DB_PASSWORD"));

    dbengine::InitOptions options;
    options.characterSet = parser.value(charset);
    options.replace = parser.isSet(replace);
    // Stopped on its way, init leaves nothing beside the database: the new one, its journals
    // and the aliases' new file go (a killed one leaves them to the next init).
    const userfile::RemovedOnStop building(dbengine::buildingFiles(file));
    try {
        // The aliases are checked before anything is written, and written last before the new
        // database takes its place: a failed init leaves both as they were.
        std::optional<AliasesFile> aliasesFile;
        if (parser.isSet(aliases)) {
            aliasesFile.emplace(programFolder, parser.value(server), parser.value(catalog), parser.value(login), secret);
            options.beforeInstalling = [&] { aliasesFile->write(); };
        }
        dbengine::initDatabase(file, parser.value(source), parser.value(login), secret, options);
    } catch (const dbengine::InitError& error) {
        return failWith(QString::fromUtf8(error.what()));
    }
    std::printf("%s\n", qPrintable(QDir::toNativeSeparators(file)));
    return 0;
}
