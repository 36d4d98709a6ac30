// Finding the licences folder from the program's own folder, installed or in the build tree, and
// reading a licence text: a missing or oversized file is a note to show, never a failure. The
// build tree's folder holds every licence the page lists.

#include "platform/third_party_licences.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void makeFolder(const QString &path)
{
    ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
}

} // namespace

TEST(ThirdPartyLicences, FoundFromTheProgramsFolderInstalledOrInTheBuildTree)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString installed = root.filePath("usr/share/delvo-controller/licences");
    const QString built = root.filePath("build/share/delvo-controller/licences");
    makeFolder(installed);
    makeFolder(root.filePath("usr/bin"));
    makeFolder(built);
    makeFolder(root.filePath("build/src/runner"));
    makeFolder(root.filePath("elsewhere/bin"));

    EXPECT_EQ(third_party_licences::findFolder(root.filePath("usr/bin")), installed);
    EXPECT_EQ(third_party_licences::findFolder(root.filePath("build/src/runner")), built);
    EXPECT_EQ(third_party_licences::findFolder(root.filePath("build/tests")), built);
    EXPECT_EQ(third_party_licences::findFolder(root.filePath("elsewhere/bin")), std::nullopt);
}

TEST(ThirdPartyLicences, MissingOrOversizedTextsBecomeNotes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ThirdPartyLicence zlib{"zlib", "CRC-32", "zlib.txt"};
    const ThirdPartyLicence big{"Big", "nothing", "big.txt"};
    {
        QFile f(folder.filePath("zlib.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Copyright (C) the zlib authors\n");
        QFile b(folder.filePath("big.txt"));
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        ASSERT_TRUE(b.resize(third_party_licences::kMaxTextBytes + 1));
    }
    const auto text = third_party_licences::read(folder.path(), zlib);
    EXPECT_EQ(text.text, "Copyright (C) the zlib authors\n");
    EXPECT_TRUE(text.problem.isEmpty());

    const auto missing = third_party_licences::read(folder.path(), {"OpenSSL", "SHA-256", "openssl.txt"});
    EXPECT_TRUE(missing.text.isEmpty());
    EXPECT_TRUE(missing.problem.startsWith("The licence text of OpenSSL is missing: ")) << missing.problem.toStdString();
    EXPECT_TRUE(missing.problem.contains(folder.filePath("openssl.txt")));

    const auto oversized = third_party_licences::read(folder.path(), big);
    EXPECT_TRUE(oversized.text.isEmpty());
    EXPECT_FALSE(oversized.problem.isEmpty());
}

// The build copies what the page lists: a name changed on one side only shows up here.
TEST(ThirdPartyLicences, TheBuildTreeHoldsEveryListedText)
{
    const auto folder = third_party_licences::findFolder(QCoreApplication::applicationDirPath());
    ASSERT_TRUE(folder.has_value()) << "no licences folder near " << QCoreApplication::applicationDirPath().toStdString();
    for (const ThirdPartyLicence &licence : third_party_licences::all()) {
        const auto text = third_party_licences::read(*folder, licence);
        EXPECT_TRUE(text.problem.isEmpty()) << text.problem.toStdString();
        EXPECT_TRUE(text.text.contains("Copyright", Qt::CaseInsensitive)) << licence.fileName.toStdString();
    }
}
