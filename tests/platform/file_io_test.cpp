// Reading and safely writing files: the reasons of failures in Japanese, a failed write
// that keeps the previous file, and replacing files and links.
#include "platform/error.h"
#include "platform/file_io.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pendra {
namespace {

// Root passes every permission check: while this lives, the checks of this thread's file
// calls are those of an ordinary user.
struct OrdinaryUser {
    // Only the ids used for file access change. Leaving file system user 0 also takes away root's
    // power to pass permission checks, and the effective user stays root, so the destructor's same
    // test still holds and it can switch back.
    OrdinaryUser()
    {
        if (geteuid() == 0) {
            setfsgid(65534);
            setfsuid(65534);
        }
    }
    ~OrdinaryUser()
    {
        if (geteuid() == 0) {
            setfsuid(0);
            setfsgid(0);
        }
    }
};

// Returns nothing because ASSERT_TRUE needs a void function. A failure there leaves only this
// helper, and the calling test goes on.
void makeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Reads through QFile directly, so the check on the old contents does not rely on readFile, which
// is itself under test.
QByteArray contents(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

TEST(FileIo, FailuresNameTheFileAndTheReasonInJapanese)
{
    QTemporaryDir dir;
    // A temporary folder is open to its owner only. The added bits let the user that OrdinaryUser
    // switches to enter and list it, so that failures come from the case itself.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther);
    const QString file = dir.filePath("file.vrx");
    const QString locked = dir.filePath("locked");
    makeFile(file, "old");
    QDir(dir.path()).mkdir("locked");
    makeFile(locked + "/secret.vrx", "secret");
    QFile::setPermissions(locked + "/secret.vrx", {});
    // Write permission goes last, once the file inside exists. Without it no new file can be put
    // in the folder, not even a temporary one.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);

    // Each call returns a function that holds its own copy of the path, because it runs later in
    // the loop, after the argument is gone.
    const auto read = [](const QString& path) { return [path] { readFile(path); }; };
    const auto write = [](const QString& path) { return [path] { writeFileAtomically(path, "new"); }; };
    struct Case {
        const char* name;
        std::function<void()> run;
        QString path;
        QString text;  // what cannot be done, then the reason
        ErrorKind kind;
    };
    const QString notFound = QStringLiteral("ファイルまたはフォルダーが見つかりません。");
    const QString notFolder = QStringLiteral("パスの途中にフォルダーでないものがあります。");
    const QString folder = QStringLiteral("ファイルではなくフォルダーです。");
    const QString denied = QStringLiteral("アクセス権がありません。");
    const Case cases[] = {
        {"read a missing file", read(dir.filePath("none.vrx")), dir.filePath("none.vrx"), "を開けません。\n" + notFound,
         ErrorKind::FileNotFound},
        {"read in a missing folder", read(dir.filePath("no/x.vrx")), dir.filePath("no/x.vrx"),
         "を開けません。\n" + notFound, ErrorKind::FileNotFound},
        {"read below a file", read(file + "/x.vrx"), file + "/x.vrx", "を開けません。\n" + notFolder,
         ErrorKind::FileFailed},
        {"read a folder", read(dir.path()), dir.path(), "を開けません。\n" + folder, ErrorKind::FileFailed},
        {"read without permission", read(locked + "/secret.vrx"), locked + "/secret.vrx", "を開けません。\n" + denied,
         ErrorKind::FileFailed},
        {"write in a missing folder", write(dir.filePath("no/x.vrx")), dir.filePath("no/x.vrx"),
         "に書き込めません。\n" + notFound, ErrorKind::FileNotFound},
        {"write below a file", write(file + "/x.vrx"), file + "/x.vrx", "に書き込めません。\n" + notFolder,
         ErrorKind::FileFailed},
        {"write over a folder", write(locked), locked, "に書き込めません。\n" + folder, ErrorKind::FileFailed},
        {"write without permission", write(locked + "/secret.vrx"), locked + "/secret.vrx",
         "に書き込めません。\n" + denied, ErrorKind::FileFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one turn of the loop, so the setup above and the checks below run with the
        // test's own rights.
        OrdinaryUser user;
        try {
            c.run();
            // Reached only when the call did not throw, which is a failure for each of these
            // cases.
            ADD_FAILURE() << "no error";
        } catch (const PendraError& e) {
            EXPECT_EQ(e.userMessage().toStdString(), (QStringLiteral("ファイル %1 ").arg(c.path) + c.text).toStdString());
            EXPECT_EQ(e.kind(), c.kind);
        }
    }
    // Nothing was left behind or changed by the failed writes.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"file.vrx", "locked"}));
    // Hidden and system entries are listed too, so a leftover temporary file would show up
    // whatever its name.
    EXPECT_EQ(QDir(locked).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
              QStringList({"secret.vrx"}));
    EXPECT_EQ(contents(file), "old");
    // Files can be removed only from a folder that is writable, so this lets the temporary folder
    // be deleted at the end.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(FileIo, ReplacesFilesKeepingTheirPermissionsAndWritesThroughLinks)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("label.vrx");
    // There is no file yet, so this first call covers creating one; the later ones replace it.
    writeFileAtomically(file, "first");
    EXPECT_EQ(readFile(file), "first");
    const auto shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto privateOnly = QFile::ReadOwner | QFile::WriteOwner;
    for (auto permissions : {shared, privateOnly}) {
        QFile::setPermissions(file, permissions);
        writeFileAtomically(file, "second");
        // Compared without the bits Qt adds for the user running the test.
        EXPECT_EQ(QFile::permissions(file) & ~QFileDevice::Permissions(0x0F00), permissions);
    }
    const QString link = dir.filePath("link.vrx");
    ASSERT_TRUE(QFile::link(file, link));
    writeFileAtomically(link, "through the link");
    // Had the link itself been replaced by a new file, it would no longer have a target.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), file);
    EXPECT_EQ(readFile(file), "through the link");
    // The second argument limits the bytes read: 7 of "through the link" are "through".
    EXPECT_EQ(readFile(file, 7), "through");
    // This device never ends, so the read has to stop at the limit by itself.
    EXPECT_EQ(readFile("/dev/zero", 100000), QByteArray(100000, '\0'));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
              QStringList({"label.vrx", "link.vrx"}));
}

// A process number that no process has: a child that has ended and been waited for.
pid_t endedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

QStringList entries(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    names.sort();
    return names;
}

// A write removes the temporary files that earlier writes of the same file left, once their
// writer is gone; it leaves those of running writers, those of other files and anything
// else that only looks alike.
TEST(FileIo, AWriteRemovesTheTemporaryFilesEarlierWritesOfItsFileLeft)
{
    QTemporaryDir dir;
    const QString ended = QString::number(endedProcess());
    const QString running = QString::number(getppid());
    // A name near the longest a folder allows: its temporary files carry the part that fits.
    const QString longName = QString(240, QLatin1Char('n')) + QStringLiteral(".vrx");
    const QString longPrefix = QLatin1Char('.') + longName.left(234) + QLatin1Char('.');
    const QStringList abandoned = {".out.vrx." + ended + ".k3j9x.tmp", ".out.vrx." + ended + ".0.tmp",
                                   longPrefix + ended + ".zz.tmp"};
    const QStringList kept = {
        ".out.vrx." + running + ".k3j9x.tmp",      // its writer runs
        ".out.vrx." + ended + ".locked.tmp",       // locked by a writer whose number is not ours to see
        ".other.vrx." + ended + ".k3j9x.tmp",      // another file's
        "out.vrx." + ended + ".k3j9x.tmp",         // not hidden: not one of ours
        ".out.vrx." + ended + ".K3J9X.tmp",        // capitals: not one of ours
        ".out.vrx.-" + ended + ".k3j9x.tmp",       // no number
        ".out.vrx." + ended + ".k3j9x.tmp.bak",
    };
    for (const QString& name : abandoned + kept)
        makeFile(dir.filePath(name), "left over");
    const int lockFd = ::open(QFile::encodeName(dir.filePath(kept[1])).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(lockFd, LOCK_EX), 0);
    QDir(dir.path()).mkdir(".out.vrx." + ended + ".folder.tmp");  // a folder: left alone

    writeFileAtomically(dir.filePath("out.vrx"), "whole");
    writeFileAtomically(dir.filePath(longName), "whole");
    ::close(lockFd);

    QStringList expected = kept;
    expected << "out.vrx" << longName << ".out.vrx." + ended + ".folder.tmp";
    expected.sort();
    EXPECT_EQ(entries(dir.path()), expected);
    EXPECT_EQ(readFile(dir.filePath("out.vrx")), "whole");
}

// A full disk, made by a tiny memory file system in a mount namespace of the child's own
// (where the system allows one): the batch tool says so and the previous file stays.
TEST(FileIo, AFullDiskIsReportedAndKeepsThePreviousFile)
{
    // Tries the namespace with a command that does nothing. Any result but 0, including a failure
    // to start, skips the test.
    if (QProcess::execute(QStringLiteral("unshare"), {"-m", "--propagation", "private", "true"}) != 0)
        GTEST_SKIP() << "no mount namespace for a small file system";
    QTemporaryDir dir;
    QProcess p;
    // After the script come its $0, "sh", then $1 the folder, $2 the tool and $3 the label to
    // convert. The semicolons let the exit code, the contents and the listing be printed even
    // though the conversion fails. The mount goes away with the child's namespace.
    p.start(QStringLiteral("unshare"),
            {"-m", "--propagation", "private", "sh", "-c",
             "mount -t tmpfs -o size=8k tmpfs \"$1\" && printf old > \"$1/out.vrx\" && \"$2\" convert \"$3\" -o "
             "\"$1/out.vrx\"; echo \"exit $?\"; cat \"$1/out.vrx\"; echo; ls -A \"$1\"",
             "sh", dir.path(), test::toolPath(), test::fixturePath("labels/sample.vrx")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()).toStdString(),
              QStringLiteral("pendra-tool: ファイル %1/out.vrx に書き込めません。\nディスクの空き領域が足りません。\n")
                  .arg(dir.path())
                  .toStdString());
    // The old contents have no line end of their own, so the bare echo adds one. The listing names
    // one file only, so no partly written file remains.
    EXPECT_EQ(p.readAllStandardOutput(), "exit 1\nold\nout.vrx\n");
}

}  // namespace
}  // namespace pendra
