/*
 * Tests the configuration file's path helpers and its save and load flow, with FakeFileDialogs
 * answering from queued replies and recording each request. A save asks once, remembers the chosen
 * path and reuses it. A chosen path that cannot be written falls back to a found folder, and
 * without dialogs the fallback is used directly. Loading parses the chosen file into address
 * entries but applies none of them.
 */
#include "registry/configuration_file.h"

#include "fake_platform.h"
#include "platform/file_dialogs.h"
#include "registry/osc_registry.h"
#include "support/delvo_error.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace configuration_file;

TEST(ConfigurationFile, NamesPathsAndRecognisesBadOnes)
{
    const struct {
        const char *path;
        const char *name;
        bool bad;
    } cases[] = {
        {"/home/ana/show.config", "show.config", false},
        {"C:\\shows\\night.config", "night.config", false},
        {"/home/ana/configs/", "configs", false},
        {"", "configuration", true},
        {"   ", "   ", true},
        {"/", "configuration", true},
        {"//server/share/a.config", "a.config", true},
    };
    // A trailing slash names the last folder. Blank, root-only and double-slash paths count as
    // bad, though each still gets a name.
    for (const auto &c : cases) {
        EXPECT_EQ(displayName(c.path), c.name) << c.path;
        EXPECT_EQ(isClearlyBad(c.path), c.bad) << c.path;
    }
}

TEST(ConfigurationFile, FallbackIsTheFirstFolderThatExists)
{
    QStringList existing;
    // The third member answers whether a folder exists; here it checks the list, which changes
    // between calls.
    FallbackPlaces places{"/home/ana", "/tmp", [&](const QString &f) { return existing.contains(f); }};
    EXPECT_EQ(fallbackPath(places), std::nullopt);
    existing = {"/tmp", "/home/ana", "/home/ana/tmp"};
    // Home itself exists but is not chosen, and with Documents missing, home/tmp wins over /tmp.
    EXPECT_EQ(fallbackPath(places), "/home/ana/tmp/default.config");
    existing << "/home/ana/Documents";
    EXPECT_EQ(fallbackPath(places), "/home/ana/Documents/default.config");
    places.home.clear(); // HOME unset: only the temporary folder
    EXPECT_EQ(fallbackPath(places), "/tmp/default.config");
}

TEST(ConfigurationFile, SavesWhereChosenRemembersItAndFallsBackWhenThatCannotBeWritten)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath("Documents"));
    OscRegistry registry;
    registry.registerAddress("/send/1/gain");
    registry.dispatch("/send/1/gain", {OscValue(0.5)});
    FakeFileDialogs dialogs;
    // The home and temporary folders are both the temporary home here, and existence is checked on
    // the real disk.
    ConfigurationFile file(registry, &dialogs, {home.path(), home.path(), [](const QString &f) { return QDir(f).exists(); }});

    dialogs.queueSave(std::nullopt);
    // A cancelled dialog gives no path but still counts as one request.
    EXPECT_EQ(runTask(file.save()), std::nullopt) << "cancelled";
    ASSERT_EQ(dialogs.saveRequests.size(), 1);
    EXPECT_EQ(dialogs.saveRequests[0], std::make_pair(QString("Save Configuration"), QString("default.config")));

    const QString chosen = home.filePath("show.config");
    dialogs.queueSave(chosen);
    EXPECT_EQ(runTask(file.save()), chosen);
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_EQ(runTask(file.save()), chosen) << "the remembered path is used without asking";
    EXPECT_EQ(dialogs.saveRequests.size(), 2);

    // A fresh file has no remembered path, so it asks. The chosen folder does not exist, so the
    // save lands in home/Documents.
    dialogs.queueSave(home.filePath("no-such-folder/x.config"));
    ConfigurationFile fresh(registry, &dialogs, {home.path(), home.path(), [](const QString &f) { return QDir(f).exists(); }});
    EXPECT_EQ(runTask(fresh.save()), home.filePath("Documents/default.config"));
    EXPECT_TRUE(QFile::exists(home.filePath("Documents/default.config")));
}

TEST(ConfigurationFile, WithoutDialogsSavesToTheFallbackAndLoadsNothing)
{
    QTemporaryDir home;
    OscRegistry registry;
    // With no home and no dialogs, the save goes to the temporary folder, and choosing to load
    // yields nothing.
    ConfigurationFile file(registry, nullptr, {"", home.path(), [](const QString &f) { return QDir(f).exists(); }});
    EXPECT_EQ(runTask(file.save()), home.filePath("default.config"));
    EXPECT_FALSE(runTask(file.chooseToLoad()).has_value());
}

TEST(ConfigurationFile, ReadsTheChosenFileWithoutApplyingIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("in.config");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(R"({"send": {"1": {"gain": 0.25}}})");
    out.close();
    OscRegistry registry;
    FakeFileDialogs dialogs;
    dialogs.queueOpen(OpenedFile{path, "in.config", std::nullopt});
    ConfigurationFile file(registry, &dialogs);
    const std::optional<ChosenConfiguration> chosen = runTask(file.chooseToLoad());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->path, path);
    EXPECT_EQ(dialogs.openRequests.at(0).title, "Load Configuration");
    // The nested JSON object becomes one entry whose address joins the keys with slashes.
    ASSERT_EQ(chosen->entries.size(), 1u);
    EXPECT_EQ(chosen->entries[0].address, "/send/1/gain");
    EXPECT_EQ(chosen->entries[0].args, OscArgs{OscValue(0.25)});
    EXPECT_EQ(registry.param("/send/1/gain"), nullptr) << "nothing is applied before the user agrees";
    // Choosing a file to load does not make it the current path.
    EXPECT_TRUE(file.currentPath().isEmpty());
}
