// Whole-file reads and writes. Guards against a write that leaves a half-written or emptied file
// when it fails, a failure reported as success, and reads that silently return nothing.

#include "platform/files.h"
#include "support/delvo_error.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Writes the bytes with QFile directly, not through files::, so each test sets up its old contents
// apart from the code under test; a failed ASSERT here ends only this helper, not the calling
// test.
void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields the marker text instead of empty bytes, so a missing
    // file never matches the expected contents.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

TEST(Files, WriteReplacesTheWholeFileAndReadsGiveItBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("preset.spre");
    // Starting from 1000 bytes exposes a write that only overwrote the front: writing 'short' must
    // leave a length of 5, not 1000.
    put(path, QByteArray(1000, 'x'));

    files::writeBytes(path, "short");
    EXPECT_EQ(files::readBytes(path), "short");
    EXPECT_EQ(files::length(path), 5);

    files::writeText(path, QStringLiteral("grün\n"));
    EXPECT_EQ(files::readText(path), QStringLiteral("grün\n"));
    // The text is five characters, but ü takes two bytes in UTF-8, so the length is 6.
    EXPECT_EQ(files::length(path), 6); // UTF-8
}

TEST(Files, ReadHeadGivesAtMostTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("firmware.bin");
    put(path, "abcdef");
    EXPECT_EQ(files::readHead(path, 3), "abc");
    EXPECT_EQ(files::readHead(path, 100), "abcdef");
    // A limit of 0 or a negative limit gives empty bytes rather than an error, and a limit past
    // the end gives all six bytes.
    EXPECT_EQ(files::readHead(path, 0), "");
    EXPECT_EQ(files::readHead(path, -1), "");
}

TEST(Files, ReadsOfWhatIsNotAFileThrowWithThePath)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.cube");
    const QString directory = dir.path();
    const struct {
        const char *what;
        std::function<void()> read;
        QString path;
    } cases[] = {
        {"readBytes missing", [&] { files::readBytes(missing); }, missing},
        {"readText missing", [&] { files::readText(missing); }, missing},
        {"readHead missing", [&] { files::readHead(missing, 4); }, missing},
        {"length missing", [&] { files::length(missing); }, missing},
        {"length of a directory", [&] { files::length(directory); }, directory},
        {"readBytes of a directory", [&] { files::readBytes(directory); }, directory},
    };
    // A read that returns counts as a failure, and a DelvoError must name the path; any other
    // exception leaves the loop and fails the test.
    for (const auto &c : cases) {
        try {
            c.read();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const DelvoError &e) {
            EXPECT_TRUE(e.message().contains(c.path)) << c.what << ": " << e.message().toStdString();
        }
    }
}

TEST(Files, WriteOntoADirectoryThrowsAndLeavesItAlone)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("default.config");
    // A directory holding a file takes the target name, so the failed write can be checked for
    // damage to what was already there.
    ASSERT_TRUE(QDir().mkdir(target));
    put(target + "/inside", "kept");

    EXPECT_THROW(files::writeBytes(target, "new"), DelvoError);
    EXPECT_EQ(contentsOf(target + "/inside"), "kept");
}

// A large write goes to the disk at once; a small one waits in the file's buffer until the commit,
// whose own check misses a flush the disk took only in part.
TEST(Files, WriteThatFailsPartWayKeepsTheOldFileAndLeavesNoTemporary)
{
    const struct {
        rlim_t limit;
        qsizetype size;
    } cases[] = {{4096, 64 * 1024}, {64, 300}};
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("default.config");
        put(path, "old contents");
        {
            // The limit lives only inside these braces, so the checks after them run once it is
            // gone.
            const FileSizeLimit limit(c.limit);
            try {
                files::writeBytes(path, QByteArray(c.size, 'n'));
                ADD_FAILURE() << c.size << " bytes written past a limit of " << c.limit;
            } catch (const DelvoError &e) {
                // The exact message is compared, path and reason included, for both sizes.
                EXPECT_EQ(e.message(), "Cannot write " + path + ": File too large") << c.size;
            }
        }
        EXPECT_EQ(contentsOf(path), "old contents") << c.size;
        // Hidden entries are listed too, so a leftover temporary whose name starts with a dot
        // still fails the check.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"default.config"}) << c.size;
    }
}

TEST(Files, WriteIntoAReadOnlyDirectoryThrowsAndKeepsTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root";
    QTemporaryDir dir;
    const QString path = dir.filePath("default.config");
    put(path, "old contents");
    // Only the directory loses its write bit; the file itself keeps its permissions.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    EXPECT_THROW(files::writeBytes(path, "new"), DelvoError);
    // Write permission is restored before the checks, whatever EXPECT_THROW found, so the
    // temporary directory can still be removed.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(contentsOf(path), "old contents");
}
