// Files the user picks for an upload are read whole only under a cap for their kind: a larger one
// is refused with its name and the limit, before it is read, and a stream that reports no size
// (a device, a pipe) is cut off as soon as it passes the cap instead of filling memory.

#include "assets/asset_error_text.h"
#include "assets/capped_file.h"
#include "platform/file_dialogs.h"
#include "support/delvo_error.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

QString fileOf(const QTemporaryDir &dir, const QString &name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.resize(size)); // sparse: a large file costs no disk
    return path;
}

} // namespace

TEST(CappedFile, ReadsUpToTheCapAndRefusesMoreWithTheNameAndTheLimit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString exact = fileOf(dir, "exact.spre", 1000);
    const struct {
        OpenedFile file;
        qint64 cap;
        std::optional<QString> refusal; // none: the bytes come back
    } cases[] = {
        {{exact, "exact.spre", std::nullopt}, 1000, std::nullopt},
        {{fileOf(dir, "b1g.spre", 2048), "big.spre", std::nullopt}, 1000, // named as the dialog showed it
         "big.spre is 2.0 KB, too large for a preset file (at most 1000 B)"},
        // A device reports no size: the read stops at the cap.
        {{"/dev/zero", "zero", std::nullopt}, 100000, "zero is too large for a preset file (at most 97.7 KB)"},
        // What a dialog delivered is held to the same cap.
        {{"/nowhere/given.spre", "given.spre", QByteArray(1001, 'x')}, 1000,
         "given.spre is 1001 B, too large for a preset file (at most 1000 B)"},
        {{"/nowhere/given.spre", "given.spre", QByteArray(1000, 'x')}, 1000, std::nullopt},
    };
    for (const auto &c : cases) {
        try {
            const QByteArray bytes = capped_file::contentsOf(c.file, c.cap, "preset file");
            EXPECT_FALSE(c.refusal) << c.file.name.toStdString();
            EXPECT_EQ(bytes.size(), c.cap) << c.file.name.toStdString();
        } catch (const AssetNotice &notice) {
            EXPECT_EQ(std::optional<QString>(notice.message()), c.refusal);
        }
    }
}

TEST(CappedFile, AMissingFileFailsWithItsPath)
{
    try {
        capped_file::read("/nowhere/gone.ttf", 100, "font file");
        FAIL() << "read a missing file";
    } catch (const FileSystemError &e) {
        EXPECT_TRUE(e.message().startsWith("Cannot read /nowhere/gone.ttf: ")) << e.message().toStdString();
    }
}
