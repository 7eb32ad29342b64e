#include "platform/file/Replacement.h"
#include "support/AsPlainUser.h"
#include "support/FullDisk.h"
#include "support/ProgramFolderFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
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
