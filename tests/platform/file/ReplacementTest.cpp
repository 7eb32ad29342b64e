#include "dbengine/DatabaseHandle.h"
#include "dbengine/OpenedDatabases.h"
#include "platform/file/Replacement.h"
#include "platform/report/Definition.h"
#include "support/AsPlainUser.h"
#include "support/DatabaseFixture.h"
#include "support/DiscoPequeno.h"
#include "support/FifoSemLeitor.h"
#include "support/FullDisk.h"
#include "support/ProgramFolderFixture.h"
#include "support/RodaDeNovo.h"
#include "support/TravasDoProcesso.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <thread>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using userfile::Failure;
using userfile::Replacement;

namespace {

// Another user and group, that a file of the test may be given when it runs as the
// superuser.
constexpr uid_t kOtherUser = 4321;
constexpr gid_t kOtherGroup = 4322;

struct stat statOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

void writeAll(Replacement& file, const QByteArray& content)
{
    // In pieces, as the writers of the program write.
    for (qsizetype at = 0; at < content.size(); at += 1000)
        file.write(content.mid(at, 1000));
}

} // namespace

class FileReplacement : public ProgramFolderFixture {
protected:
    void TearDown() override
    {
        QFile::setPermissions(path("fechada"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ProgramFolderFixture::TearDown();
    }

    // A folder holding `file`, where no new file may be made; false when the test cannot
    // close it to itself.
    bool closedFolderWith(const QString& file, const QByteArray& content)
    {
        writeFile("fechada/" + file, content);
        QFile::setPermissions(path("fechada"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        const AsPlainUser plain;
        QFile probe(path("fechada/sonda"));
        return !probe.open(QIODevice::WriteOnly);
    }

    // The hidden files of replacements left anywhere under the folder.
    QStringList leftBeside() const
    {
        QStringList left;
        for (QDirIterator it(folder(), {"*.tmp"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            left << it.next();
        return left;
    }

    void replace(const QString& file, const QByteArray& content)
    {
        Replacement replacement(path(file));
        writeAll(replacement, content);
        replacement.commit();
    }
};

TEST_F(FileReplacement, TheNewContentKeepsWhatTheUserSetOnTheFile)
{
    const bool superuser = ::geteuid() == 0;
    const QByteArray content = QByteArray("novo conteúdo\n").repeated(30000);
    struct Case {
        const char* name;
        // Makes the file and gives the name to write to; empty: the case cannot run here.
        std::function<QString()> prepare;
        std::function<void()> check;
        bool plainUser = false;
        bool sameFile = false; // written in place: the old file is the new one
    };
    struct stat before {};
    const Case cases[] = {
        {"a private file", [&] {
             writeFile("privado.txt", "antes");
             QFile::setPermissions(path("privado.txt"), QFile::ReadOwner | QFile::WriteOwner);
             if (superuser) {
                 EXPECT_EQ(::chown(QFile::encodeName(path("privado.txt")).constData(), kOtherUser, kOtherGroup), 0);
             }
             before = statOf(path("privado.txt"));
             return QString("privado.txt");
         }, [&] {
             const struct stat after = statOf(path("privado.txt"));
             EXPECT_EQ(after.st_mode & 07777, 0600u);
             EXPECT_EQ(after.st_uid, before.st_uid);
             EXPECT_EQ(after.st_gid, before.st_gid);
             EXPECT_EQ(readFile("privado.txt"), content);
         }},
        {"a link to a file of another folder", [&] {
             writeFile("destino/real.txt", "antes");
             QFile::setPermissions(path("destino/real.txt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
             EXPECT_EQ(::symlink("destino/real.txt", QFile::encodeName(path("atalho.txt")).constData()), 0);
             return QString("atalho.txt");
         }, [&] {
             EXPECT_EQ(QFileInfo(path("atalho.txt")).symLinkTarget(), path("destino/real.txt"));
             EXPECT_EQ(readFile("destino/real.txt"), content);
             EXPECT_EQ(statOf(path("destino/real.txt")).st_mode & 07777, 0640u);
         }},
        {"a link to a link that leads nowhere yet", [&] {
             QDir(folder()).mkpath("destino");
             EXPECT_EQ(::symlink("destino/novo.txt", QFile::encodeName(path("meio.txt")).constData()), 0);
             EXPECT_EQ(::symlink("meio.txt", QFile::encodeName(path("primeiro.txt")).constData()), 0);
             return QString("primeiro.txt");
         }, [&] {
             EXPECT_TRUE(QFileInfo(path("primeiro.txt")).isSymLink());
             EXPECT_TRUE(QFileInfo(path("meio.txt")).isSymLink());
             EXPECT_EQ(readFile("destino/novo.txt"), content);
         }},
        {"a file in a folder closed to new files", [&] {
             if (!closedFolderWith("arquivo.txt", QByteArray(3 * content.size(), 'v')))
                 return QString();
             before = statOf(path("fechada/arquivo.txt"));
             return QString("fechada/arquivo.txt");
         }, [&] {
             EXPECT_EQ(readFile("fechada/arquivo.txt"), content) << "the old file's longer end is cut";
             EXPECT_EQ(statOf(path("fechada/arquivo.txt")).st_mode & 07777, before.st_mode & 07777);
         }, true, true},
        {"another user's file that this one may write", [&]() -> QString {
             if (!superuser)
                 return {};
             writeFile("alheio.txt", "antes");
             QFile::setPermissions(path("alheio.txt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                           | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);
             EXPECT_EQ(::chown(QFile::encodeName(path("alheio.txt")).constData(), kOtherUser, kOtherGroup), 0);
             before = statOf(path("alheio.txt"));
             return QString("alheio.txt");
         }, [&] {
             const struct stat after = statOf(path("alheio.txt"));
             EXPECT_EQ(after.st_uid, kOtherUser);
             EXPECT_EQ(after.st_gid, kOtherGroup);
             EXPECT_EQ(after.st_mode & 07777, 0666u);
             EXPECT_EQ(readFile("alheio.txt"), content);
         }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = c.prepare();
        if (file.isEmpty())
            continue;
        const ino_t inode = statOf(path(file)).st_ino;
        {
            std::optional<AsPlainUser> plain;
            if (c.plainUser)
                plain.emplace();
            ASSERT_NO_THROW(replace(file, content));
        }
        c.check();
        if (c.sameFile) {
            EXPECT_EQ(statOf(path(file)).st_ino, inode);
        }
        EXPECT_TRUE(leftBeside().isEmpty()) << leftBeside().join(' ').toStdString();
    }
}

TEST_F(FileReplacement, AFailureOrACancelLeavesTheOldFileAndNothingBeside)
{
    const QByteArray old = "o arquivo de antes";
    const QByteArray content = QByteArray("linha nova\r\n").repeated(50000);
    struct Case {
        const char* name;
        qint64 room; // -1: the disk has room, the user cancels
    };
    const Case cases[] = {{"a full disk", 0}, {"a disk that fills up midway", 300000}, {"a cancel", -1}};
    for (const bool closed : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (closed ? " in a closed folder" : ""));
            const QString file = closed ? "fechada/velho.txt" : "velho.txt";
            if (closed) {
                QFile::setPermissions(path("fechada"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                if (!closedFolderWith("velho.txt", old))
                    GTEST_SKIP() << "the folder could not be closed to the test";
            } else {
                writeFile(file, old);
            }
            std::optional<AsPlainUser> plain;
            if (closed)
                plain.emplace();
            std::optional<FullDisk> disk;
            if (c.room >= 0)
                disk.emplace(c.room);
            try {
                Replacement replacement(path(file));
                writeAll(replacement, content);
                if (c.room >= 0) {
                    EXPECT_EQ(replacement.error(), ENOSPC);
                    replacement.commit();
                    ADD_FAILURE() << "replaced";
                }
            } catch (const Failure& e) {
                EXPECT_EQ(e.stage(), Failure::Stage::Write);
                EXPECT_EQ(e.cause(), QString::fromLocal8Bit(std::strerror(ENOSPC)));
            }
            plain.reset();
            EXPECT_EQ(readFile(file), old);
            EXPECT_TRUE(leftBeside().isEmpty()) << leftBeside().join(' ').toStdString();
        }
    }
}

TEST_F(FileReplacement, TheOldFileIsLetGoOnceReplaced)
{
    // The last descriptor of a large old file is closed on a thread of its own, that of a
    // small one at once: either way none stays open, and the new content is in place.
    const auto openDescriptors = [] {
        return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
    };
    for (const qsizetype oldSize : {qsizetype(1000), qsizetype(3 * 1024 * 1024)}) {
        SCOPED_TRACE(oldSize);
        writeFile("velho.pdf", QByteArray(oldSize, 'v'));
        const qsizetype before = openDescriptors();
        {
            Replacement replacement(path("velho.pdf"));
            writeAll(replacement, "o novo");
            replacement.commit();
        }
        if (oldSize < 1024 * 1024) {
            EXPECT_EQ(openDescriptors(), before) << "a small file is let go at once";
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (openDescriptors() != before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(openDescriptors(), before);
        EXPECT_EQ(readFile("velho.pdf"), "o novo");
        EXPECT_TRUE(leftBeside().isEmpty()) << leftBeside().join(' ').toStdString();
    }
}

TEST_F(FileReplacement, TheHiddenFilesOfProcessesThatEndedAreRemoved)
{
    // A process that has ended, and one that runs: the writers of two other files.
    QProcess ended;
    ended.start("true");
    ASSERT_TRUE(ended.waitForStarted());
    const QString endedPid = QString::number(ended.processId());
    ASSERT_TRUE(ended.waitForFinished());
    QProcess running;
    running.start("sleep", {"60"});
    ASSERT_TRUE(running.waitForStarted());
    const QString host = QSysInfo::machineHostName();
    const QString files[] = {
        ".antigo.txt.quoven-" + endedPid + "@" + host + ".1.tmp",                                // killed: removed
        "antigo.pdf.quoven-" + endedPid + "@" + host + ".part",                                  // an earlier print's: removed
        ".outro.txt.quoven-" + QString::number(running.processId()) + "@" + host + ".3.tmp",     // writing now: kept
        ".mesmo.txt.quoven-" + QString::number(QCoreApplication::applicationPid()) + "@" + host + ".2.tmp", // this program's
        ".rede.txt.quoven-" + endedPid + "@outra-maquina.1.tmp",                                 // another machine's: kept
        "download.pdf.part",                                                                     // someone else's: kept
        ".notas." + endedPid + ".1.tmp",                                                         // someone else's: kept
    };
    for (const QString& file : files)
        writeFile(file, "cortado");
    const auto left = [&] {
        QStringList names = QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        names.removeAll("novo.txt");
        return names;
    };
    const auto expected = [&](std::initializer_list<int> kept) {
        QStringList names;
        for (const int i : kept)
            names << files[i];
        names.sort();
        return names;
    };

    replace("novo.txt", "novo");
    EXPECT_EQ(left(), expected({2, 3, 4, 5, 6}));

    // The program's start clears the same in its batch output folder.
    running.kill();
    running.waitForFinished();
    userfile::removeAbandoned(folder());
    EXPECT_EQ(left(), expected({3, 4, 5, 6}));
}

// A name that is no plain file gets the content as a stream, once it is whole: a FIFO nobody
// reads is refused at once, one with a reader gets nothing of a cancelled write.
TEST_F(FileReplacement, NamesThatAreNoPlainFilesTakeTheWholeContentAsAStream)
{
    const QByteArray content = QByteArray("conteúdo em fluxo\n").repeated(20000); // more than a pipe holds
    // Reads what comes through `fd` until its writers have closed it.
    const auto drain = [](int fd) {
        QByteArray read;
        char block[65536];
        for (ssize_t n; (n = ::read(fd, block, sizeof block)) != 0;) {
            if (n > 0)
                read.append(block, n);
            else if (errno != EINTR)
                break;
        }
        return read;
    };

    {
        SCOPED_TRACE("a FIFO nobody reads");
        const FifoSemLeitor fifo(path("fifo"));
        ASSERT_TRUE(fifo.criada());
        const auto start = std::chrono::steady_clock::now();
        try {
            Replacement replacement(path("fifo"));
            ADD_FAILURE() << "opened";
        } catch (const Failure& e) {
            EXPECT_EQ(e.stage(), Failure::Stage::Open);
            EXPECT_EQ(e.error(), ENXIO);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_FALSE(fifo.atendeu()) << "the write waited for a reader";
        EXPECT_TRUE(fifo.ehFifo());
    }

    ASSERT_EQ(::mkfifo(QFile::encodeName(path("lida")).constData(), 0600), 0);
    for (const bool cancels : {true, false}) {
        SCOPED_TRACE(cancels ? "a FIFO with a reader, the write cancelled" : "a FIFO with a reader");
        const int reader = ::open(QFile::encodeName(path("lida")).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        {
            Replacement replacement(path("lida"));
            writeAll(replacement, content);
            char byte;
            EXPECT_EQ(::read(reader, &byte, 1), -1) << "a part reached the reader";
            EXPECT_EQ(errno, EAGAIN);
            if (!cancels) {
                ::fcntl(reader, F_SETFL, 0);
                std::thread drained([&] { EXPECT_EQ(drain(reader), content); });
                EXPECT_NO_THROW(replacement.commit());
                drained.join();
            }
        }
        if (cancels) {
            ::fcntl(reader, F_SETFL, 0);
            EXPECT_EQ(drain(reader), QByteArray());
        }
        ::close(reader);
    }

    EXPECT_TRUE(leftBeside().isEmpty()) << leftBeside().join(' ').toStdString();
}

// A descriptor the program opened itself (a file, a pipe, a standard stream put on another
// file since the start) is the program's own, not the caller's: naming it writes nothing
// there. The tool's tests write to descriptors a caller hands in.
TEST_F(FileReplacement, TheNameOfADescriptorTheProgramOpenedItselfIsRefused)
{
    writeFile("execucao.log", "linha anterior\n");
    const int log = ::open(QFile::encodeName(path("execucao.log")).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(log, 0);
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
    const int input = ::dup(STDIN_FILENO);
    ASSERT_EQ(::dup2(log, STDIN_FILENO), STDIN_FILENO);
    ASSERT_EQ(::symlink(QStringLiteral("/proc/self/fd/%1").arg(log).toLocal8Bit().constData(),
                        QFile::encodeName(path("ligacao")).constData()),
              0);
    const QString names[] = {QStringLiteral("/dev/fd/%1").arg(log), QStringLiteral("/proc/self/fd/%1").arg(log),
                             QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(log), path("ligacao"),
                             QStringLiteral("/proc/self/fd/%1").arg(ends[1]), QStringLiteral("/dev/stdin")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        try {
            replace(name, "conteúdo novo\n");
            ADD_FAILURE() << "written";
        } catch (const Failure& e) {
            EXPECT_EQ(e.stage(), Failure::Stage::Open);
            EXPECT_EQ(e.error(), EBADF);
        }
    }
    ::dup2(input, STDIN_FILENO);
    ::close(input);
    ::close(log);
    EXPECT_EQ(readFile("execucao.log"), "linha anterior\n");
    char byte;
    EXPECT_EQ(::read(ends[0], &byte, 1), -1) << "a part went through the pipe";
    ::close(ends[0]);
    ::close(ends[1]);
    EXPECT_TRUE(leftBeside().isEmpty()) << leftBeside().join(' ').toStdString();
}

// A file system without a reservation of room (ext2, NFS v3): glibc's stand-in for it reads
// the file through the descriptor, which a write in place opens for writing only. The write
// into a closed folder goes on as elsewhere, and a disk too full keeps the old file. On a
// real ext2 where the test may mount one; the reservation refused as ext2 refuses it
// everywhere.
TEST_F(FileReplacement, AFileSystemWithoutAReservationOfRoomIsWrittenInPlaceAsOthers)
{
    const QByteArray old = "o arquivo de antes, mais curto";
    const QByteArray content = QByteArray("linha nova\r\n").repeated(60000);
    struct Case {
        const char* fileSystem;
        bool ext2;
        bool full;
    };
    const Case cases[] = {
        {"no reservation", false, false},
        {"no reservation, a full disk", false, true},
        {"ext2", true, false},
        {"ext2 too small for the new content", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileSystem);
        QFile::setPermissions(path("fechada"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(path("fechada")).removeRecursively();
        std::optional<DiscoPequeno> disk;
        if (c.ext2) {
            disk.emplace(path("fechada"), c.full ? 512 : 4096, DiscoPequeno::Tipo::Ext2);
            if (!disk->montado())
                continue; // no ext2 for this test here
        } else {
            userfile::setReserveSeam([](int, off_t, off_t) { return EOPNOTSUPP; });
        }
        // Room for the new content where it waits, none for the room it then takes.
        std::optional<FullDisk> full;
        if (c.full && !c.ext2)
            full.emplace(content.size() + 4096);
        if (!closedFolderWith("velho.txt", old)) {
            userfile::setReserveSeam({});
            GTEST_SKIP() << "the folder could not be closed to the test";
        }
        const ino_t inode = statOf(path("fechada/velho.txt")).st_ino;
        {
            const AsPlainUser plain;
            try {
                replace("fechada/velho.txt", content);
                EXPECT_FALSE(c.full) << "written on a full disk";
            } catch (const Failure& e) {
                EXPECT_TRUE(c.full) << e.what();
                EXPECT_EQ(e.stage(), Failure::Stage::Write);
                EXPECT_EQ(e.error(), ENOSPC);
            }
        }
        full.reset();
        userfile::setReserveSeam({});
        EXPECT_EQ(readFile("fechada/velho.txt"), c.full ? old : content);
        EXPECT_EQ(statOf(path("fechada/velho.txt")).st_ino, inode);
        QFile::setPermissions(path("fechada"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

namespace {

class DatabaseFileReplacement : public DatabaseFixture {};

} // namespace

// The program's database and its journals are no user's file, whatever name reaches them: a
// print or an export named so is refused before a byte is written, and again at its end
// for a database opened while it was made.
TEST_F(DatabaseFileReplacement, NoNameOfTheDatabaseOrOfItsJournalsIsWritten)
{
    const auto session = openSession();
    ASSERT_TRUE(session);
    const QString database = databaseFile();
    const int open = databaseDescriptor();
    ASSERT_GE(open, 0);
    ASSERT_TRUE(QFile::exists(database + "-wal"));
    ASSERT_FALSE(QFile::exists(database + "-journal"));
    ASSERT_TRUE(QFile::link(database, path("ligacao.db")));
    ASSERT_EQ(::link(QFile::encodeName(database).constData(), QFile::encodeName(path("dura.db")).constData()), 0);
    ASSERT_TRUE(QFile::link(database + "-journal", path("diario")));
    ASSERT_TRUE(QDir().mkpath(path("pasta")));
    ASSERT_TRUE(QFile::link(path("dados"), path("pasta/dados")));
    // Looked at, never read: a read here would drop the connection's locks itself.
    const struct stat before = statOf(database);
    const QByteArray journal = readFile("dados/quoven.db-wal");
    const QString refused = QStringLiteral("é um arquivo da base de dados em uso");
    // The connection's locks: no check opens and closes a file of the database.
    const QStringList locks = travasDoProcesso();
    ASSERT_TRUE(travaEm(locks, database)) << locks.join('\n').toStdString();
    ASSERT_TRUE(travaEm(locks, database + "-shm")) << locks.join('\n').toStdString();
    struct Case {
        QString name;
        int error;
    };
    const Case cases[] = {
        {database, EBUSY},
        {path("pasta/../dados/./quoven.db"), EBUSY},
        {path("pasta/dados/quoven.db"), EBUSY},
        {path("pasta/dados/quoven.db-journal"), EBUSY}, // not made yet, its folder through a link
        {path("ligacao.db"), EBUSY},
        {path("dura.db"), EBUSY},
        {database + "-wal", EBUSY},
        {database + "-shm", EBUSY},
        {database + "-journal", EBUSY}, // not made yet
        {path("diario"), EBUSY},
        {QStringLiteral("/proc/self/fd/%1").arg(open), EBADF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        try {
            Replacement replacement(c.name);
            replacement.write("%PDF-1.4\n");
            replacement.commit();
            ADD_FAILURE() << "written";
        } catch (const Failure& e) {
            EXPECT_EQ(e.stage(), Failure::Stage::Open);
            EXPECT_EQ(e.error(), c.error);
            if (c.error == EBUSY)
                EXPECT_EQ(e.cause(), refused);
        }
    }
    EXPECT_EQ(statOf(database).st_size, before.st_size);
    EXPECT_EQ(statOf(database).st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(readFile("dados/quoven.db-wal"), journal);
    EXPECT_FALSE(QFile::exists(database + "-journal"));
    // A journal's name beside a journal is no file of the database: written, and the journal
    // beside it never opened to tell.
    try {
        Replacement replacement(database + "-shm-wal");
        replacement.write("%PDF-1.4\n");
        replacement.commit();
    } catch (const Failure& e) {
        ADD_FAILURE() << e.what();
    }
    EXPECT_EQ(travasDoProcesso(), locks);
    EXPECT_NO_THROW(session->execute("SELECT 1"));

    SCOPED_TRACE("a database opened while the new content is made");
    writeFile("outra.db", ""); // a database of no page yet, which its first connection makes
    const QByteArray other = readFile("outra.db");
    try {
        Replacement replacement(path("outra.db"));
        replacement.write("%PDF-1.4\n");
        const auto opened = dbengine::DatabaseHandle::open(path("outra.db"), false);
        ASSERT_TRUE(opened);
        replacement.commit();
        ADD_FAILURE() << "written";
    } catch (const Failure& e) {
        EXPECT_EQ(e.stage(), Failure::Stage::Open);
        EXPECT_EQ(e.cause(), refused);
    }
    EXPECT_EQ(readFile("outra.db"), other);
}

// The database is known by what it is, not by the name it was opened with: after its folder
// was renamed while the program runs, a hard link to it or to a journal, and the journal's
// name in the folder's new place, are the database in use, refused without being opened.
TEST_F(DatabaseFileReplacement, ARenamedFolderIsStillTheDatabasesFolder)
{
    const auto session = openSession();
    ASSERT_TRUE(session);
    const QStringList locks = travasDoProcesso();
    ASSERT_TRUE(travaEm(locks, databaseFile())) << locks.join('\n').toStdString();
    ASSERT_TRUE(QDir().rename(path("dados"), path("movidos")));
    const QString moved = path("movidos/quoven.db");
    ASSERT_TRUE(QDir().mkpath(path("outra")));
    for (const char* suffix : {"", "-wal", "-shm"}) {
        ASSERT_EQ(::link(QFile::encodeName(moved + suffix).constData(),
                         QFile::encodeName(path("outra/copia") + suffix).constData()), 0);
    }
    // Looked at, never read: a read here would drop the locks as well.
    const struct stat before = statOf(moved);
    for (const QString& name : {path("outra/copia"), path("outra/copia-wal"), path("outra/copia-shm"), moved,
                                moved + "-journal"}) {
        SCOPED_TRACE(name.toStdString());
        try {
            Replacement replacement(name);
            replacement.write("%PDF-1.4\n");
            replacement.commit();
            ADD_FAILURE() << "written";
        } catch (const Failure& e) {
            EXPECT_EQ(e.error(), EBUSY);
            EXPECT_EQ(e.cause(), QStringLiteral("é um arquivo da base de dados em uso"));
        }
    }
    EXPECT_EQ(statOf(moved).st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(statOf(moved).st_size, before.st_size);
    EXPECT_EQ(travasDoProcesso(), locks);
    EXPECT_NO_THROW(session->execute("SELECT 1"));
    ASSERT_TRUE(QDir().rename(path("movidos"), path("dados")));
}

// A name that another program makes lead to the database and away again, over and over, while
// files of that name are judged and written: the file judged is the file opened, so the
// database is never opened, and its connection's locks stay.
TEST_F(DatabaseFileReplacement, ANameThatComesToLeadToTheDatabaseMeanwhileChangesNothing)
{
    const auto session = openSession();
    ASSERT_TRUE(session);
    const QStringList locks = travasDoProcesso();
    ASSERT_TRUE(travaEm(locks, databaseFile())) << locks.join('\n').toStdString();
    const struct stat before = statOf(databaseFile());
    writeFile("notas.txt", "texto");
    const QByteArray target = QFile::encodeName(path("alvo.pdf"));
    const QByteArray sources[] = {QFile::encodeName(path("notas.txt")), QFile::encodeName(databaseFile())};
    const QByteArray step = QFile::encodeName(path("passo"));
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        for (unsigned n = 0; !stop; ++n) {
            ::unlink(step.constData());
            if (::link(sources[n % 2].constData(), step.constData()) == 0)
                ::rename(step.constData(), target.constData());
        }
    });
    int written = 0;
    int refused = 0;
    for (int i = 0; i < 2000; ++i) {
        dbengine::databaseFileUse(target);
        try {
            Replacement replacement(QString::fromLocal8Bit(target));
            replacement.write("%PDF-1.4\n");
            replacement.commit();
            ++written;
        } catch (const Failure&) {
            ++refused;
        }
    }
    stop = true;
    swapper.join();
    EXPECT_EQ(travasDoProcesso(), locks) << written << " written, " << refused << " refused";
    EXPECT_EQ(statOf(databaseFile()).st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(statOf(databaseFile()).st_size, before.st_size);
    EXPECT_NO_THROW(session->execute("SELECT 1"));
}

// Another program's database, its write-ahead log, its rollback journal and its log's index
// are no user's file either, though this program never opened them: what they hold says
// what they are, and a journal's name beside a database is one of that database's, made or
// not. Each stays as it was, and nothing is made in a journal's place; a file that is none
// of them is written.
// A report's definition or image that a link makes a file of the database in use is not
// read: reading opens it, and the close would drop the connection's locks.
TEST_F(DatabaseFileReplacement, NoReportFileThatIsTheDatabaseInUseIsOpened)
{
    const auto session = openSession();
    ASSERT_TRUE(session);
    const QString database = databaseFile();
    ASSERT_TRUE(QDir().mkpath(path("fontes")));
    for (const char* name : {"fontes/CONTAS.rpt", "fontes/logo.png", "CONTAS_SQL.rpt"})
        ASSERT_TRUE(QFile::link(database + (QByteArray(name).endsWith("png") ? "-wal" : ""), path(name)));
    const QStringList locks = travasDoProcesso();
    ASSERT_TRUE(travaEm(locks, database)) << locks.join('\n').toStdString();
    ASSERT_TRUE(travaEm(locks, database + "-shm")) << locks.join('\n').toStdString();
    const QString refused = QStringLiteral("é um arquivo da base de dados em uso");
    const auto failure = [](const std::function<void()>& read) {
        try {
            read();
        } catch (const report::DefinitionError& e) {
            return e.message();
        }
        return QStringLiteral("read");
    };
    EXPECT_EQ(failure([&] { report::loadDefinition(path("CONTAS_SQL.rpt")); }),
              QStringLiteral("não foi possível abrir o arquivo: ") + refused);
    EXPECT_EQ(failure([&] { report::installDefinitions(path("fontes"), path("instalados")); }),
              QStringLiteral("CONTAS.rpt: ") + refused);
    ASSERT_TRUE(QFile::remove(path("fontes/CONTAS.rpt")));
    EXPECT_EQ(failure([&] { report::installDefinitions(path("fontes"), path("instalados")); }),
              QStringLiteral("logo.png: ") + refused);
    EXPECT_EQ(travasDoProcesso(), locks);
    EXPECT_NO_THROW(session->execute("SELECT 1"));
}

TEST_F(DatabaseFileReplacement, NoOtherDatabaseLogOrJournalIsWritten)
{
    const QByteArray database = QByteArray("SQLite format 3", 16) + QByteArray(84, '\1');
    const QByteArray log = QByteArray::fromHex("377f0682002de218") + QByteArray(24, '\0');
    const QByteArray journal = QByteArray::fromHex("d9d505f920a163d7") + QByteArray(20, '\0');
    // A log's index: its header (its version first, in the machine's order) twice.
    QByteArray header(48, '\0');
    const quint32 version = 3007000;
    std::memcpy(header.data(), &version, sizeof version);
    header[12] = 1;
    writeFile("outra/quoven.db", database);
    writeFile("outra/quoven.db-wal", ""); // the log of a client that has not written yet
    writeFile("registro.log", log);
    writeFile("diario", journal);
    writeFile("indice", header + header + QByteArray(32, '\0'));
    writeFile("notas.txt", "texto");
    ASSERT_TRUE(QFile::link(path("outra/quoven.db"), path("ligacao.pdf")));
    ASSERT_EQ(::link(QFile::encodeName(path("outra/quoven.db")).constData(), QFile::encodeName(path("dura.pdf")).constData()), 0);
    struct Case {
        const char* name;
        bool refused;
    };
    const Case cases[] = {
        {"outra/quoven.db", true},
        {"ligacao.pdf", true},
        {"dura.pdf", true},
        {"outra/quoven.db-wal", true},
        {"outra/quoven.db-journal", true},
        {"outra/quoven.db-shm", true},
        {"registro.log", true},
        {"diario", true},
        {"indice", true},
        {"notas.txt-wal", false}, // beside a file that is no database
        {"notas.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool existed = QFile::exists(path(c.name));
        const QByteArray before = existed ? readFile(c.name) : QByteArray();
        try {
            Replacement replacement(path(c.name));
            replacement.write("%PDF-1.4\n");
            replacement.commit();
            EXPECT_FALSE(c.refused) << "written";
            EXPECT_EQ(readFile(c.name), "%PDF-1.4\n");
        } catch (const Failure& e) {
            EXPECT_TRUE(c.refused) << e.what();
            EXPECT_EQ(e.stage(), Failure::Stage::Open);
            EXPECT_EQ(e.error(), EBUSY);
            EXPECT_EQ(e.cause(), QStringLiteral("é um arquivo de uma base de dados"));
            EXPECT_EQ(QFile::exists(path(c.name)), existed);
            if (existed) {
                EXPECT_EQ(readFile(c.name), before);
            }
        }
    }
}

// The database's folder mounted elsewhere is the same folder, by its device and inode: a
// journal not made yet, the log and the database, named through the mount, are refused as
// by their own names. A bind mount needs the superuser, in a mount namespace of the test's
// own: the test runs again in one.
TEST_F(DatabaseFileReplacement, TheDatabasesFolderMountedElsewhereIsTheSameFolder)
{
    if (qEnvironmentVariableIsSet("QUOVEN_MONTAGEM")) {
        ASSERT_TRUE(QDir().mkpath(path("montada")));
        ASSERT_EQ(::mount(QFile::encodeName(path("dados")).constData(), QFile::encodeName(path("montada")).constData(), nullptr,
                          MS_BIND, nullptr),
                  0)
            << std::strerror(errno);
        const auto session = openSession();
        ASSERT_TRUE(session);
        session->execute("SELECT 1");
        const QByteArray before = readFile("dados/quoven.db");
        const QByteArray log = readFile("dados/quoven.db-wal");
        for (const char* name : {"montada/quoven.db-journal", "montada/quoven.db-wal", "montada/quoven.db"}) {
            SCOPED_TRACE(name);
            try {
                Replacement replacement(path(name));
                replacement.write("%PDF-1.4\n");
                replacement.commit();
                ADD_FAILURE() << "written";
            } catch (const Failure& e) {
                EXPECT_EQ(e.error(), EBUSY);
                EXPECT_EQ(e.cause(), QStringLiteral("é um arquivo da base de dados em uso"));
            }
        }
        EXPECT_FALSE(QFile::exists(databaseFile() + "-journal"));
        EXPECT_EQ(readFile("dados/quoven.db"), before);
        EXPECT_EQ(readFile("dados/quoven.db-wal"), log);
        EXPECT_EQ(::umount(QFile::encodeName(path("montada")).constData()), 0) << std::strerror(errno);
        return;
    }
    if (::geteuid() != 0)
        GTEST_SKIP() << "a bind mount needs the superuser";
    const QStringList namespaceOfItsOwn = {"unshare", "--mount", "--propagation", "private"};
    QProcess probe;
    probe.start(namespaceOfItsOwn.first(), namespaceOfItsOwn.mid(1) + QStringList{"true"});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        GTEST_SKIP() << "no mount namespace of its own for the test here: " << probe.errorString().toStdString()
                     << probe.readAllStandardError().toStdString();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUOVEN_MONTAGEM", "1");
    QString output;
    EXPECT_TRUE(fnRodaDeNovo(environment, output, namespaceOfItsOwn)) << output.toStdString();
}
